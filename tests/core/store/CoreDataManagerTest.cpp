#include "CoreDataManager.h"
#include "FileRights.h"
#include "RQModuleLoader.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using Type = CoreDataEntity::AttributeType;

// A trip with nodes: the nodes keep the trip's bill number under "nodes" and link back to the
// trip through the inverse relationship "billnumber".
CoreDataModel tripModel()
{
    CoreDataModel model;
    CoreDataEntity trip(QStringLiteral("Trip"));
    trip.addAttribute(QStringLiteral("title"))
        .addAttribute(QStringLiteral("number"))
        .addAttribute(QStringLiteral("count"), Type::Integer)
        .addAttribute(QStringLiteral("done"), Type::Boolean)
        .addAttribute(QStringLiteral("extraInfo"), Type::Transformable)
        .addRelationship({QStringLiteral("nodes"), QStringLiteral("Node"), QStringLiteral("billnumber"), true});
    model.addEntity(trip);
    CoreDataEntity node(QStringLiteral("Node"));
    node.addAttribute(QStringLiteral("name"));
    model.addEntity(node);
    return model;
}

// A plan with one owner (to-one; the owner lists its plans) and items (to-many, linked back
// through "plan").
CoreDataModel planModel()
{
    CoreDataModel model;
    CoreDataEntity plan(QStringLiteral("TripPlan"));
    plan.addAttribute(QStringLiteral("title"))
        .addAttribute(QStringLiteral("days"), Type::Integer)
        .addRelationship({QStringLiteral("owner"), QStringLiteral("User"), QStringLiteral("plans"), false})
        .addRelationship({QStringLiteral("items"), QStringLiteral("Item"), QStringLiteral("plan"), true});
    model.addEntity(plan);
    CoreDataEntity user(QStringLiteral("User"));
    user.addAttribute(QStringLiteral("name"))
        .addRelationship({QStringLiteral("plans"), QStringLiteral("TripPlan"), QStringLiteral("owner"), true});
    model.addEntity(user);
    CoreDataEntity item(QStringLiteral("Item"));
    item.addAttribute(QStringLiteral("name"));
    model.addEntity(item);
    return model;
}

class CoreDataManagerTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    QString path() const { return dir.filePath(QStringLiteral("store.sqlite")); }
};

QStringList names(const QVariantList &rows, const QString &key)
{
    QStringList values;
    for (const QVariant &row : rows)
        values.append(row.toMap().value(key).toString());
    values.sort();
    return values;
}

TEST_F(CoreDataManagerTest, InsertSelectUpdateDeleteByCondition)
{
    CoreDataManager store(path(), tripModel());
    ASSERT_EQ(store.state(), CoreDataManager::StoreState::Opened);

    store.insertCoreData(QStringLiteral("Trip"), QVariantList{
        QVariantMap{{"title", "北京出差"}, {"number", "B1"}, {"count", 2}},
        QVariantMap{{"title", "上海出差"}, {"number", "B2"}, {"count", 3}},
        QVariantMap{{"title", "广州出差"}, {"number", "B2"}, {"count", 4}},
    });
    EXPECT_EQ(store.selectCoreData(QStringLiteral("Trip")).size(), 3);

    const QVariantList b2 = store.selectCoreData(QStringLiteral("Trip"), CoreDataCondition::where("number", "B2"));
    EXPECT_EQ(names(b2, "title"), (QStringList{"上海出差", "广州出差"}));
    const QVariantMap first = b2.first().toMap();
    EXPECT_TRUE(first.value("objectID").toString().startsWith("tvx-store:///Trip/p"));
    EXPECT_EQ(first.value("count").metaType().id(), QMetaType::LongLong);

    // Two terms joined by AND; a number given for a text column compares as its text.
    EXPECT_EQ(store.selectCoreData(QStringLiteral("Trip"), {{"number", "B2"}, {"count", "3"}}).size(), 1);

    store.updateCoreData(QStringLiteral("Trip"), CoreDataCondition::where("number", "B2"),
                         QVariantMap{{"done", true}, {"count", QVariant()}});
    for (const QVariant &row : store.selectCoreData(QStringLiteral("Trip"), CoreDataCondition::where("number", "B2"))) {
        EXPECT_EQ(row.toMap().value("done"), QVariant(true));
        EXPECT_FALSE(row.toMap().contains("count")) << "a nil value clears the attribute";
    }
    store.updateCoreData(QStringLiteral("Trip"), CoreDataCondition::where("number", "B1"), QStringLiteral("title"),
                         QStringLiteral("北京返程"));
    EXPECT_EQ(names(store.selectCoreData(QStringLiteral("Trip"), CoreDataCondition::where("number", "B1")), "title"),
              QStringList{"北京返程"});

    store.deleteCoreData(QStringLiteral("Trip"), CoreDataCondition::where("number", "B2"));
    EXPECT_EQ(names(store.selectCoreData(QStringLiteral("Trip")), "number"), QStringList{"B1"});
    store.deleteCoreData(QStringLiteral("Trip"));
    EXPECT_TRUE(store.selectCoreData(QStringLiteral("Trip")).isEmpty());
}

TEST_F(CoreDataManagerTest, ValuesHoldingSqlAreStoredAndMatchedVerbatim)
{
    CoreDataManager store(path(), tripModel());
    const QStringList hostile = {
        QStringLiteral("x' OR '1'='1"),
        QStringLiteral("'; DROP TABLE \"Trip\"; --"),
        QStringLiteral("O'Brien \"quoted\" \\ % _ *"),
    };
    for (const QString &value : hostile)
        store.insertCoreData(QStringLiteral("Trip"), QVariantMap{{"title", value}, {"number", value}, {"note", value}});
    store.insertCoreData(QStringLiteral("Trip"), QVariantMap{{"title", "plain"}, {"number", "1"}});

    ASSERT_EQ(store.selectCoreData(QStringLiteral("Trip")).size(), 4);
    for (const QString &value : hostile) {
        const QVariantList rows = store.selectCoreData(QStringLiteral("Trip"), CoreDataCondition::where("number", value));
        ASSERT_EQ(rows.size(), 1) << qPrintable(value);
        EXPECT_EQ(rows.first().toMap().value("title").toString(), value);
        EXPECT_EQ(rows.first().toMap().value("note").toString(), value);
    }
    store.deleteCoreData(QStringLiteral("Trip"), CoreDataCondition::where("number", hostile.first()));
    EXPECT_EQ(store.selectCoreData(QStringLiteral("Trip")).size(), 3);
}

TEST_F(CoreDataManagerTest, NamesOutsideTheModelTouchNothing)
{
    CoreDataManager store(path(), tripModel());
    store.insertCoreData(QStringLiteral("Trip"), QVariantMap{{"title", "a"}, {"number", "1"}, {"note", "n"}});

    // Only declared attributes can select rows; anything else is refused, not pasted into SQL.
    EXPECT_TRUE(store.selectCoreData(QStringLiteral("Trip"), CoreDataCondition::where("note", "n")).isEmpty());
    EXPECT_TRUE(store.selectCoreData(QStringLiteral("Trip"), CoreDataCondition::where("1=1 OR number", "x")).isEmpty());
    store.deleteCoreData(QStringLiteral("Trip"), CoreDataCondition::where("number\" OR 1=1 --", "x"));
    EXPECT_TRUE(store.selectCoreData(QStringLiteral("Trip; DROP TABLE Trip")).isEmpty());
    store.insertCoreData(QStringLiteral("Nope"), QVariantMap{{"a", 1}});
    EXPECT_TRUE(store.selectCoreData(QStringLiteral("Trip"), QStringLiteral("note"), true).isEmpty());
    EXPECT_EQ(store.selectCoreData(QStringLiteral("Trip")).size(), 1);
}

TEST_F(CoreDataManagerTest, ParentAndChildRows)
{
    CoreDataManager store(path(), tripModel());
    store.insertCoreData(QStringLiteral("Trip"), QVariantMap{
        {"title", "行程"},
        {"billnumber", "DEZ_IOS_1"},
        {"nodes", QVariantList{QVariantMap{{"name", "航班"}, {"junk", QVariantList{1, 2}}}, QVariantMap{{"name", "酒店"}}}},
    });

    const QVariantList trips = store.selectCoreData(QStringLiteral("Trip"));
    ASSERT_EQ(trips.size(), 1);
    const QVariantMap trip = trips.first().toMap();
    const QVariantList nodes = store.selectCoreData(QStringLiteral("Node"));
    ASSERT_EQ(nodes.size(), 2);
    for (const QVariant &value : nodes) {
        const QVariantMap node = value.toMap();
        EXPECT_EQ(node.value("nodes").toString(), "DEZ_IOS_1") << "the child keeps the parent's key value";
        EXPECT_EQ(node.value("billnumber").toMap().value("objectID"), trip.value("objectID")) << "and links to it";
        EXPECT_FALSE(node.contains("junk")) << "arrays under no relationship of a child are dropped";
    }

    EXPECT_EQ(names(trip.value("nodes").toList(), "name"), (QStringList{"航班", "酒店"}));
    EXPECT_EQ(store.recursiveChildren(trip.value("objectID").toString()).value("nodes").toList().size(), 2);

    // Children are found by the key value they hold.
    EXPECT_EQ(store.selectCoreData(QStringLiteral("Node"), CoreDataCondition::where("nodes", "DEZ_IOS_1")).size(), 2);

    // Updating through the parent reaches each child by its own object id.
    QVariantList edited;
    for (const QVariant &value : trip.value("nodes").toList()) {
        QVariantMap node = value.toMap();
        node.insert("name", node.value("name").toString() + "-改");
        edited.append(node);
    }
    store.updateCoreData(QStringLiteral("Trip"), CoreDataCondition::where("title", "行程"), QVariantMap{{"nodes", edited}});
    EXPECT_EQ(names(store.selectCoreData(QStringLiteral("Node")), "name"), (QStringList{"航班-改", "酒店-改"}));

    // Deleting the parent leaves its children, unlinked.
    store.deleteCoreData(QStringLiteral("Trip"));
    const QVariantList orphans = store.selectCoreData(QStringLiteral("Node"));
    ASSERT_EQ(orphans.size(), 2);
    EXPECT_FALSE(orphans.first().toMap().contains("billnumber"));
}

TEST_F(CoreDataManagerTest, DeleteAndUpdateByObjectID)
{
    CoreDataManager store(path(), tripModel());
    EXPECT_FALSE(store.deleteCoreDataConditionID(QStringLiteral("Trip"), QStringLiteral("tvx-store:///Trip/p1")))
        << "an empty entity answers no error";

    store.insertCoreData(QStringLiteral("Trip"), QVariantList{QVariantMap{{"title", "a"}}, QVariantMap{{"title", "b"}}});
    const QVariantList rows = store.selectCoreData(QStringLiteral("Trip"), QStringLiteral("title"), true);
    ASSERT_EQ(rows.size(), 2);
    const QString idA = rows.at(0).toMap().value("objectID").toString();

    for (const QString &unknown : {QStringLiteral("tvx-store:///Trip/p999"), QStringLiteral("tvx-store:///Node/p1"),
                                   QStringLiteral("garbage")}) {
        const auto error = store.deleteCoreDataConditionID(QStringLiteral("Trip"), unknown);
        ASSERT_TRUE(error.has_value()) << qPrintable(unknown);
        EXPECT_EQ(error->code(), -1);
        EXPECT_EQ(error->domain(), "删除失败");
    }
    EXPECT_EQ(store.selectCoreData(QStringLiteral("Trip")).size(), 2);

    store.updateCoreDataConditionID(QStringLiteral("Trip"), idA, QVariantMap{{"objectID", idA}, {"title", "a2"}});
    QVariantMap rowB = rows.at(1).toMap();
    rowB.insert("title", "b2");
    store.updateCoreData(QStringLiteral("Trip"), QVariantList{rowB});
    EXPECT_EQ(names(store.selectCoreData(QStringLiteral("Trip")), "title"), (QStringList{"a2", "b2"}));

    EXPECT_FALSE(store.deleteCoreDataConditionID(QStringLiteral("Trip"), idA));
    EXPECT_EQ(names(store.selectCoreData(QStringLiteral("Trip")), "title"), QStringList{"b2"});
}

TEST_F(CoreDataManagerTest, PagingAndSorting)
{
    CoreDataManager store(path(), tripModel());
    for (int i = 1; i <= 5; ++i)
        store.insertCoreData(QStringLiteral("Trip"), QVariantMap{{"title", QString::number(i)}, {"number", "P"}, {"count", 10 - i}});

    EXPECT_EQ(store.selectCoreData(QStringLiteral("Trip"), 2, 1).size(), 2);
    EXPECT_EQ(store.selectCoreData(QStringLiteral("Trip"), 2, 4).size(), 1);
    EXPECT_EQ(store.selectCoreData(QStringLiteral("Trip"), 0, 0).size(), 5);
    // With a condition, paging applies only when both numbers are non-zero.
    EXPECT_EQ(store.selectCoreData(QStringLiteral("Trip"), CoreDataCondition::where("number", "P"), 2, 0).size(), 5);
    EXPECT_EQ(store.selectCoreData(QStringLiteral("Trip"), CoreDataCondition::where("number", "P"), 2, 1).size(), 2);

    const QVariantList sorted = store.selectCoreData(QStringLiteral("Trip"), QStringLiteral("count"), true);
    QStringList order;
    for (const QVariant &row : sorted)
        order.append(row.toMap().value("title").toString());
    EXPECT_EQ(order, (QStringList{"5", "4", "3", "2", "1"}));
}

TEST_F(CoreDataManagerTest, ValuesKeepTheirTypes)
{
    CoreDataManager store(path(), tripModel());
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::red);
    const QVariantMap nested{{"城市", "北京"}, {"list", QVariantList{1, "two"}}};
    store.insertCoreData(QStringLiteral("Trip"), QVariantMap{
        {"extraInfo", nested},
        {"picture", image},
        {"flag", true},
        {"amount", 12.5},
        {"empty", QString("")},
        {"missing", QVariant()},
        {"count", "not a number"},
    });
    const QVariantMap row = store.selectCoreData(QStringLiteral("Trip")).first().toMap();
    EXPECT_EQ(row.value("extraInfo").toMap(), nested);
    EXPECT_EQ(row.value("picture").value<QImage>().size(), QSize(4, 3));
    EXPECT_EQ(row.value("flag"), QVariant(true));
    EXPECT_DOUBLE_EQ(row.value("amount").toDouble(), 12.5);
    EXPECT_TRUE(row.contains("empty"));
    EXPECT_FALSE(row.contains("missing"));
    EXPECT_EQ(row.value("count").toString(), "not a number") << "a value that fits no column is still kept";
}

TEST_F(CoreDataManagerTest, UnreadableFileIsMovedAsideNotDeleted)
{
    const QByteArray unsent = QByteArrayLiteral("these bytes are not a database but may be someone's unsent trip");
    {
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(unsent.repeated(64));
    }
    CoreDataManager store(path(), tripModel());
    EXPECT_EQ(store.state(), CoreDataManager::StoreState::Reopened);
    EXPECT_EQ(store.tryCount(), 1u);
    ASSERT_EQ(store.movedAsideFiles().size(), 1);
    QFile kept(store.movedAsideFiles().first());
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), unsent.repeated(64));

    store.insertCoreData(QStringLiteral("Trip"), QVariantMap{{"title", "new"}});
    EXPECT_EQ(store.selectCoreData(QStringLiteral("Trip")).size(), 1);
}

// A file that is only out of reach is no damaged file: it is neither moved nor replaced, and
// the store says which folder to look at. The rows are all there once the rights are back.
TEST_F(CoreDataManagerTest, AStoreOutOfReachIsLeftAsItIs)
{
    {
        CoreDataManager store(path(), tripModel());
        ASSERT_TRUE(store.insertCoreData(QStringLiteral("Trip"), QVariantMap{{"title", "unsent"}}));
    }
    QFile file(path());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    struct Row
    {
        const char *name;
        QString changed;
        QFileDevice::Permissions rights;
    };
    const QList<Row> rows = {
        {"file unreadable", path(), {}},
        {"file read-only", path(), QFileDevice::ReadOwner},
        {"folder read-only", dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner},
        {"folder closed", dir.path(), {}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        QList<CoreDataManager::StoreState> told;
        CoreDataManager::setTroubleHandler([&](const CoreDataManager &store) { told.append(store.state()); });
        {
            const tvx::test::PermissionsChanged rights(row.changed, row.rights);
            const tvx::test::FileRightsEnforced asAUser;
            CoreDataManager store(path(), tripModel());
            EXPECT_EQ(store.state(), CoreDataManager::StoreState::Inaccessible);
            EXPECT_EQ(store.folderWithoutRights(), dir.path());
            EXPECT_TRUE(store.movedAsideFiles().isEmpty());
            EXPECT_TRUE(store.selectCoreData(QStringLiteral("Trip")).isEmpty());
        }
        CoreDataManager::setTroubleHandler({});
        EXPECT_EQ(told, QList<CoreDataManager::StoreState>{CoreDataManager::StoreState::Inaccessible});
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"store.sqlite"});
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), before);
        file.close();
    }
    CoreDataManager store(path(), tripModel());
    EXPECT_EQ(store.state(), CoreDataManager::StoreState::Opened);
    EXPECT_EQ(names(store.selectCoreData(QStringLiteral("Trip")), "title"), QStringList{"unsent"});
}

// A damaged file moved aside is told once, and the rows it still holds can be counted from it.
TEST_F(CoreDataManagerTest, ADamagedStoreIsToldOnceAndItsRowsCounted)
{
    {
        CoreDataManager store(path(), tripModel());
        for (const char *title : {"a", "b", "c"})
            ASSERT_TRUE(store.insertCoreData(QStringLiteral("Trip"), QVariantMap{{"title", title}}));
    }
    EXPECT_EQ(CoreDataManager::rowCountInFile(path(), QStringLiteral("Trip")), 3);
    EXPECT_EQ(CoreDataManager::rowCountInFile(path(), QStringLiteral("Missing")), std::nullopt);
    EXPECT_EQ(CoreDataManager::rowCountInFile(path(), QStringLiteral("Trip\"; DROP TABLE Trip; --")), std::nullopt);
    EXPECT_EQ(CoreDataManager::rowCountInFile(dir.filePath(QStringLiteral("none.sqlite")), QStringLiteral("Trip")), std::nullopt);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("none.sqlite")))) << "counting makes no file";

    // The first page (the file's header) overwritten: no database any more.
    QFile file(path());
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    file.write(QByteArray(64, '\x7f'));
    file.close();
    int told = 0;
    CoreDataManager::setTroubleHandler([&](const CoreDataManager &store) {
        ++told;
        EXPECT_EQ(store.state(), CoreDataManager::StoreState::Reopened);
    });
    {
        CoreDataManager store(path(), tripModel());
        ASSERT_EQ(store.movedAsideFiles().size(), 1);
        EXPECT_EQ(CoreDataManager::rowCountInFile(store.movedAsideFiles().first(), QStringLiteral("Trip")), std::nullopt);
        EXPECT_EQ(told, 1);
        store.showCrashAlertView();
        EXPECT_EQ(told, 1);
        // A store made before the handler is told about when one is installed.
        CoreDataManager::setTroubleHandler({});
        CoreDataManager::setSharedInstance(&store);
        CoreDataManager::setTroubleHandler([&](const CoreDataManager &) { ++told; });
        EXPECT_EQ(told, 1) << "already told";
        CoreDataManager::setSharedInstance(nullptr);
    }
    CoreDataManager::setTroubleHandler({});
    ASSERT_TRUE(file.open(QIODevice::ReadWrite | QIODevice::Truncate));
    file.write("not a database at all");
    file.close();
    CoreDataManager untold(path(), tripModel());
    CoreDataManager::setSharedInstance(&untold);
    CoreDataManager::setTroubleHandler([&](const CoreDataManager &store) { told += store.state() == CoreDataManager::StoreState::Reopened ? 10 : 100; });
    EXPECT_EQ(told, 11);
    CoreDataManager::setTroubleHandler({});
    CoreDataManager::setSharedInstance(nullptr);
}

TEST_F(CoreDataManagerTest, StoreThatCannotOpenAtAllStaysQuiet)
{
    QFile blocker(dir.filePath(QStringLiteral("blocker")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    CoreDataManager store(dir.filePath(QStringLiteral("blocker/store.sqlite")), tripModel());
    EXPECT_EQ(store.state(), CoreDataManager::StoreState::Unavailable);
    EXPECT_FALSE(CoreDataManager::crashAlertMessage().isEmpty());
    store.insertCoreData(QStringLiteral("Trip"), QVariantMap{{"title", "x"}});
    EXPECT_TRUE(store.selectCoreData(QStringLiteral("Trip")).isEmpty());
    EXPECT_TRUE(store.deleteCoreDataConditionID(QStringLiteral("Trip"), QStringLiteral("tvx-store:///Trip/p1")));
}

// Without the SQL module nothing can be read, but the file is not damaged: it stays where it is,
// untouched, the store says it is unavailable, and it opens as before once the module is back.
TEST_F(CoreDataManagerTest, AMissingSqlModuleLeavesTheFileAlone)
{
    {
        CoreDataManager store(path(), tripModel());
        ASSERT_TRUE(store.insertCoreData(QStringLiteral("Trip"), QVariantMap{{"title", "unsent"}}));
    }
    QFile file(path());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();

    QList<CoreDataManager::StoreState> told;
    CoreDataManager::setTroubleHandler([&](const CoreDataManager &store) { told.append(store.state()); });
    RQModuleLoader::setSearchFolders({dir.filePath(QStringLiteral("no-modules"))});
    {
        CoreDataManager store(path(), tripModel());
        EXPECT_EQ(store.state(), CoreDataManager::StoreState::Unavailable);
        EXPECT_EQ(store.tryCount(), 0u);
        EXPECT_TRUE(store.movedAsideFiles().isEmpty());
        EXPECT_TRUE(store.selectCoreData(QStringLiteral("Trip")).isEmpty());
        EXPECT_FALSE(store.insertCoreData(QStringLiteral("Trip"), QVariantMap{{"title", "lost"}}));
        EXPECT_EQ(CoreDataManager::rowCountInFile(path(), QStringLiteral("Trip")), std::nullopt);
    }
    RQModuleLoader::setSearchFolders({});
    CoreDataManager::setTroubleHandler({});
    EXPECT_EQ(told, QList<CoreDataManager::StoreState>{CoreDataManager::StoreState::Unavailable});
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"store.sqlite"});
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
    file.close();

    CoreDataManager store(path(), tripModel());
    EXPECT_EQ(store.state(), CoreDataManager::StoreState::Opened);
    EXPECT_EQ(names(store.selectCoreData(QStringLiteral("Trip")), "title"), QStringList{"unsent"});
}

TEST_F(CoreDataManagerTest, NewAttributesJoinAnExistingFile)
{
    {
        CoreDataManager store(path(), tripModel());
        store.insertCoreData(QStringLiteral("Trip"), QVariantMap{{"title", "old"}, {"city", "北京"}});
    }
    CoreDataModel grown = tripModel();
    CoreDataEntity trip = grown.entity(QStringLiteral("Trip"));
    trip.addAttribute(QStringLiteral("city"));
    grown.addEntity(trip);
    CoreDataManager store(path(), grown);
    EXPECT_EQ(store.state(), CoreDataManager::StoreState::Opened);
    const QVariantList rows = store.selectCoreData(QStringLiteral("Trip"));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.first().toMap().value("city").toString(), "北京");
    store.insertCoreData(QStringLiteral("Trip"), QVariantMap{{"title", "new"}, {"city", "上海"}});
    EXPECT_EQ(store.selectCoreData(QStringLiteral("Trip"), CoreDataCondition::where("city", "上海")).size(), 1);
}

TEST(CoreDataManagerSharedTest, DefaultStoreLivesInTheDataFolder)
{
    CoreDataManager *shared = CoreDataManager::sharedInstance();
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(shared, CoreDataManager::sharedInstance());
    EXPECT_EQ(shared->storePath(), CoreDataManager::sqliteURL());
    EXPECT_TRUE(shared->isOpen());
    EXPECT_TRUE(shared->managedObjectModel().hasEntity(QStringLiteral("AttachUpload")));
    EXPECT_TRUE(CoreDataManager::pathForDocuments(QStringLiteral("a.txt"), QStringLiteral("uploadInfo"))
                    .endsWith(QStringLiteral("/uploadInfo/a.txt")));
    EXPECT_TRUE(QFileInfo(CoreDataManager::directoryForDocuments(QStringLiteral("uploadInfo"))).isDir());
}

// The import reads the entity from "class" (never stored as a field), makes a to-one row from a
// nested dictionary and one to-many row per dictionary of a list; a dictionary that cannot be
// imported leaves nothing behind.
TEST_F(CoreDataManagerTest, ImportBuildsRowsFromClassNamedDictionaries)
{
    CoreDataManager store(path(), planModel());
    ASSERT_TRUE(store.isOpen());
    const QVariantMap plan{
        {"class", "TripPlan"},
        {"title", "x"},
        {"days", 3},
        {"owner", QVariantMap{{"class", "User"}, {"name", "y"}}},
        {"items", QVariantList{QVariantMap{{"class", "Item"}, {"name", "a"}}, QVariantMap{{"name", "b"}}}},
    };
    const auto objectID = store.createManagedObjectFromDictionary(plan);
    ASSERT_TRUE(objectID.has_value());
    const QVariantMap row = store.recursiveChildren(*objectID);
    EXPECT_EQ(row.value("title").toString(), QStringLiteral("x"));
    EXPECT_EQ(row.value("days").toInt(), 3);
    EXPECT_FALSE(row.contains("class"));
    EXPECT_EQ(row.value("owner").toMap().value("name").toString(), QStringLiteral("y"));
    EXPECT_FALSE(row.value("owner").toMap().contains("class"));
    EXPECT_EQ(names(row.value("items").toList(), "name"), (QStringList{"a", "b"}));
    EXPECT_EQ(store.selectCoreData(QStringLiteral("TripPlan")).size(), 1);
    EXPECT_EQ(store.selectCoreData(QStringLiteral("User")).size(), 1);
    EXPECT_EQ(store.selectCoreData(QStringLiteral("Item")).size(), 2);

    // Filling the stored row: a value is set, a list adds rows, "class" is skipped.
    EXPECT_TRUE(store.populateFromDictionary(
        *objectID, {{"class", "Ignored"}, {"title", "z"}, {"items", QVariantList{QVariantMap{{"name", "c"}}}}}));
    const QVariantMap filled = store.recursiveChildren(*objectID);
    EXPECT_EQ(filled.value("title").toString(), QStringLiteral("z"));
    // Each read starts afresh: the owner exported by the first read is still there.
    EXPECT_EQ(filled.value("owner").toMap().value("name").toString(), QStringLiteral("y"));
    EXPECT_EQ(names(filled.value("items").toList(), "name"), (QStringList{"a", "b", "c"}));

    const struct {
        const char *what;
        QVariantMap dictionary;
    } refused[] = {
        {"no class", {{"title", "x"}}},
        {"unknown class", {{"class", "Nothing"}, {"title", "x"}}},
        {"nested row of the wrong entity",
         {{"class", "TripPlan"}, {"title", "x"}, {"owner", QVariantMap{{"class", "Item"}, {"name", "y"}}}}},
        {"a dictionary under a to-many relationship",
         {{"class", "TripPlan"}, {"items", QVariantMap{{"class", "Item"}, {"name", "y"}}}}},
        {"an item of the wrong entity",
         {{"class", "TripPlan"}, {"items", QVariantList{QVariantMap{{"class", "User"}, {"name", "y"}}}}}},
    };
    for (const auto &c : refused) {
        EXPECT_FALSE(store.createManagedObjectFromDictionary(c.dictionary).has_value()) << c.what;
        EXPECT_EQ(store.selectCoreData(QStringLiteral("TripPlan")).size(), 1) << c.what;
        EXPECT_EQ(store.selectCoreData(QStringLiteral("User")).size(), 1) << c.what;
        EXPECT_EQ(store.selectCoreData(QStringLiteral("Item")).size(), 3) << c.what;
    }
}

} // namespace
