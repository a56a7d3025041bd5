/*
 * Checks ModuleManager and ModulePropertyList against real files on disk. The fixture writes a
 * small catalogue and removes the stored arrangement and history, so its tests begin as a first
 * launch; from there a manager builds its arrangement from catalogue plus stored file and writes
 * the result back. Several managers often live side by side in one test, because they share state
 * only through those files, while each holds its own arrangement in memory. The later tests need
 * no fixture: they cover escaping of file names and how property lists are read, serialized and
 * replaced on disk.
 */
#include "ModuleManager.h"
#include "ModulePropertyList.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QVariantList>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using Arrangement = ModuleManager::Arrangement;

// Builds one catalogue entry. The image name follows from the type (type 9 gives "icon_9"), and
// isDelete marks a module as withdrawn while its entry stays in the catalogue.
QVariantMap module(const QString &name, qint64 type, qint64 section, bool isNew = false, bool isDelete = false,
                   bool canMove = true)
{
    return {{"name", name},       {"imageName", "icon_" + QString::number(type)}, {"isNew", isNew},
            {"canMove", canMove}, {"section", section},                          {"isDelete", isDelete},
            {"type", type}};
}

class ModuleManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QFile::remove(ModuleManager::userModuleFilePath());
        QFile::remove(ModuleManager::userModuleHistoryFilePath());
        m_catalogue = tvx::test::profileDir() + QStringLiteral("/module-catalogue.plist");
        ModuleManager::setBundleModulePath(m_catalogue);
        // Gives the default {{0, 1, 2}, {10, 9}}: types are grouped by section and keep catalogue
        // order, so 10 stays before 9. Type 9 is the only one marked new, which the history test
        // relies on.
        writeCatalogue({module("事项申请", 0, 0), module("费用报销", 1, 0), module("我的行程", 2, 0),
                        module("我的消息", 10, 1), module("我的专票", 9, 1, true)});
    }
    // The catalogue path is static and would otherwise carry over into whatever test runs next.
    void TearDown() override { ModuleManager::setBundleModulePath(QString()); }

    // A failed ASSERT leaves only this helper. From SetUp, gtest then skips the test body; called
    // inside a body, the failure is recorded but the body runs on.
    void writeCatalogue(const QVariantList &modules) { ASSERT_TRUE(ModulePropertyList::write(m_catalogue, modules)); }
    // Reads the arrangement file directly instead of through a manager, so a test can tell what is
    // on disk from what a manager merely holds.
    static Arrangement stored()
    {
        Arrangement arrangement;
        for (const QVariant &section : ModulePropertyList::read(ModuleManager::userModuleFilePath()).toList()) {
            QList<qint64> types;
            for (const QVariant &type : section.toList())
                types << type.toLongLong();
            arrangement << types;
        }
        return arrangement;
    }

    QString m_catalogue;
};

TEST_F(ModuleManagerTest, FirstLaunchWritesTheDefaultAndLaterVersionsMergeIntoIt)
{
    ModuleManager manager;
    EXPECT_TRUE(manager.hasToReloadData());
    // The reload flag starts out true, and the first userModule() call clears it by building the
    // arrangement.
    const Arrangement expected{{0, 1, 2}, {10, 9}};
    EXPECT_EQ(manager.userModule(), expected);
    EXPECT_FALSE(manager.hasToReloadData());
    EXPECT_EQ(stored(), expected);
    EXPECT_EQ(manager.homeModule(), QList<qint64>({0, 1, 2}));

    // The user reorders and saves; a later catalogue adds modules and withdraws one.
    manager.moveItemAtIndexPath({0, 0}, {0, 2});
    ASSERT_TRUE(manager.save());
    writeCatalogue({module("事项申请", 0, 0), module("费用报销", 1, 0, false, true), module("我的行程", 2, 0),
                    module("我的消息", 10, 1), module("我的专票", 9, 1, true), module("我的订单", 3, 0),
                    module("附件管理", 7, 1), module("远方", 20, 5)});
    ModuleManager later;
    // The saved order was {{1, 2, 0}, {10, 9}}. Type 1 is now withdrawn, leaving {2, 0}; new types
    // 3 and 7 go to the end of their sections. Type 20 names section 5 but lands in the third
    // list, as no empty lists are put in for the gap.
    const Arrangement merged{{2, 0, 3}, {10, 9, 7}, {20}};
    EXPECT_EQ(later.userModule(), merged);
    EXPECT_EQ(stored(), merged);

    // Every build writes the arrangement back, also one the catalogue leaves as it is (a write
    // replaces the file, so it has a new inode).
    const auto inode = [] {
        struct stat status{};
        return ::stat(QFile::encodeName(ModuleManager::userModuleFilePath()).constData(), &status) == 0 ? status.st_ino
                                                                                                       : ino_t(0);
    };
    const ino_t before = inode();
    // A failed stat yields 0, which would let the later inequality pass for the wrong reason.
    ASSERT_NE(before, ino_t(0));
    ModuleManager reader;
    EXPECT_EQ(reader.userModule(), merged);
    EXPECT_NE(inode(), before);
    EXPECT_EQ(stored(), merged);

    // The held arrangement stays until a screen asks for a fresh read.
    manager.userModule()[0].append(99);
    // userModule() hands out the held list itself, so the appended 99 is seen by the next call.
    // Setting the flag drops it and brings in the merged order the other managers wrote.
    EXPECT_TRUE(manager.userModule()[0].contains(99));
    manager.setHasToReloadData(true);
    EXPECT_EQ(manager.userModule(), merged);
}

TEST_F(ModuleManagerTest, MovesAndLookups)
{
    writeCatalogue({module("a", 1, 0), module("b", 2, 0), module("c", 3, 0), module("d", 4, 0), module("x", 5, 1)});
    struct Row
    {
        RQIndexPath from, to;
        Arrangement result;
    };
    // A target row counts after the item has been taken out: moving row 0 to 2 in {1, 2, 3, 4}
    // leaves {2, 3, 4}, then inserts 1 at index 2, giving {2, 3, 1, 4}. A target past the end,
    // such as 9, appends.
    const Row rows[] = {
        {{0, 0}, {0, 2}, {{2, 3, 1, 4}, {5}}},
        {{0, 3}, {0, 0}, {{4, 1, 2, 3}, {5}}},
        {{0, 1}, {1, 0}, {{1, 3, 4}, {2, 5}}},
        {{0, 0}, {0, 9}, {{2, 3, 4, 1}, {5}}},
        {{0, 7}, {0, 0}, {{1, 2, 3, 4}, {5}}},   // no such item: nothing moves
        {{0, 0}, {4, 0}, {{1, 2, 3, 4}, {5}}},   // no such section
        {{-1, 0}, {0, 0}, {{1, 2, 3, 4}, {5}}},
    };
    for (const Row &row : rows) {
        QFile::remove(ModuleManager::userModuleFilePath());
        ModuleManager manager;
        // The move comes before any userModule() call, so it has to load the arrangement itself; a
        // build afterwards would undo it.
        manager.moveItemAtIndexPath(row.from, row.to);
        EXPECT_EQ(manager.userModule(), row.result) << row.from.section << "," << row.from.row;
        // Nothing is written before save.
        EXPECT_EQ(stored(), (Arrangement{{1, 2, 3, 4}, {5}}));
    }

    ModuleManager manager;
    EXPECT_EQ(manager.moduleInformationWithIndexPath({0, 1})->name, "b");
    // A row past the end falls back to the last item, whereas a negative row or an unknown section
    // gives no result.
    EXPECT_EQ(manager.moduleInformationWithIndexPath({0, 40})->name, "d");
    EXPECT_EQ(manager.moduleInformationWithIndexPath({1, 0})->type, 5);
    EXPECT_FALSE(manager.moduleInformationWithIndexPath({2, 0}));
    EXPECT_FALSE(manager.moduleInformationWithIndexPath({0, -1}));
    // An emptied section has no last item to fall back to, so the lookup must come back empty too.
    manager.userModule()[1].clear();
    EXPECT_FALSE(manager.moduleInformationWithIndexPath({1, 0}));
    EXPECT_FALSE(manager.moduleInformationWithType(42));
    const ModuleInformation all = ModuleInformation::allModuleInformaton();
    EXPECT_EQ(all.name, "全部");
    EXPECT_EQ(all.type, 999);
    EXPECT_FALSE(all.canMove);
}

TEST_F(ModuleManagerTest, HistoryDecidesTheNewMarkAcrossManagers)
{
    ModuleManager home;
    ModuleManager management;
    EXPECT_TRUE(home.moduleHistory().isEmpty());
    // A module counts as new when the catalogue marks it so and the history does not hold its type
    // yet.
    EXPECT_TRUE(home.isNewModuleWithType(9));
    EXPECT_FALSE(home.isNewModuleWithType(10)); // not marked new in the catalogue
    EXPECT_TRUE(ModuleManager::isExistHiddenNew());

    // Both managers read the history, then each records a module: neither loses the other's.
    home.moduleHistory();
    management.moduleHistory();
    management.addHistoryModuleWithType(9);
    home.addHistoryModuleWithType(2);
    home.addHistoryModuleWithType(2);
    // home read an empty history before management stored 9, so adding 2 must start from the file
    // and not from the held copy. The second 2 adds nothing. A temporary manager is used to see
    // what was really written.
    EXPECT_EQ(ModuleManager().moduleHistory(), QList<qint64>({9, 2}));
    EXPECT_FALSE(home.isNewModuleWithType(9));
    EXPECT_FALSE(ModuleManager::isExistHiddenNew());

    // A manager that never read the history still records.
    ModuleManager fresh;
    fresh.addHistoryModuleWithType(3);
    EXPECT_EQ(ModuleManager().moduleHistory(), QList<qint64>({9, 2, 3}));
}

TEST_F(ModuleManagerTest, BrokenOrEmptyFilesStopNothing)
{
    // An arrangement file that is no arrangement is replaced by the default.
    for (const QByteArray &content : {QByteArray("garbage"), QByteArray(""),
                                      ModulePropertyList::serialize(QVariantList{QString("x")}),
                                      ModulePropertyList::serialize(QVariantMap{{"a", 1}})}) {
        // The four contents fail at different depths: no property list, no bytes, a list holding a
        // string where a section list belongs, and a dictionary instead of a list.
        QFile file(ModuleManager::userModuleFilePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        // Closing flushes the buffered bytes, so the manager below reads the full content.
        file.close();
        ModuleManager manager;
        EXPECT_EQ(manager.userModule(), (Arrangement{{0, 1, 2}, {10, 9}}));
    }
    // A broken history counts as none.
    QFile history(ModuleManager::userModuleHistoryFilePath());
    ASSERT_TRUE(history.open(QIODevice::WriteOnly));
    // This one is a well-formed list, but its entry is a string and not a module type.
    history.write("<plist><array><string>x</string></array></plist>");
    history.close();
    EXPECT_TRUE(ModuleManager().moduleHistory().isEmpty());

    // An empty catalogue and an empty arrangement.
    writeCatalogue({});
    // The loop above left a default arrangement on disk, which would keep this case from starting
    // empty.
    QFile::remove(ModuleManager::userModuleFilePath());
    ModuleManager empty;
    EXPECT_TRUE(empty.userModule().isEmpty());
    EXPECT_TRUE(empty.homeModule().isEmpty());
    EXPECT_FALSE(empty.moduleInformationWithIndexPath({0, 0}));
    empty.moveItemAtIndexPath({0, 0}, {0, 1});
    EXPECT_FALSE(ModuleManager::isExistHiddenNew());
    EXPECT_TRUE(empty.save());
    // Type 9 was new in the fixture's catalogue; once it has no entry there, it is no longer new.
    EXPECT_FALSE(ModuleManager().isNewModuleWithType(9));
}

TEST(ModuleFileNames, OutsideNamesStayInsideTheirFolder)
{
    struct Row
    {
        QString name;
        QString safe;
    };
    // Separators, a leading run of dots and the UTF-8 bytes of non-ASCII characters become percent
    // escapes. Dots further in may stay, as in "..%2Fsecret", because without a separator they are
    // no path step.
    const Row rows[] = {
        {"home_apply", "home_apply"},
        {"home_message_t", "home_message_t"},
        {"../../secret", "%2E%2E%2F..%2Fsecret"},
        {"..", "%2E%2E"},
        {".hidden", "%2Ehidden"},
        {"a/b\\c", "a%2Fb%5Cc"},
        {"我的消息", "%E6%88%91%E7%9A%84%E6%B6%88%E6%81%AF"},
        {"", ""},
    };
    for (const Row &row : rows) {
        const QString safe = ModuleManager::safeFileName(row.name);
        EXPECT_EQ(safe, row.safe) << row.name.toStdString();
        EXPECT_FALSE(safe.contains('/'));
        EXPECT_FALSE(safe.contains('\\'));
        EXPECT_NE(safe, "..");
        // cleanPath resolves any ".." steps, and section 1 is the first folder after the root. A
        // raw "../../secret" would climb out and no longer give "icons".
        EXPECT_EQ(QDir::cleanPath("/icons/" + safe + ".svg").section('/', 1, 1), "icons");
    }
}

TEST(ModulePropertyListTest, RoundTripsTheShippedCatalogue)
{
    const QVariant catalogue = ModulePropertyList::read(QStringLiteral(":/home/module.plist"));
    const QVariantList modules = catalogue.toList();
    ASSERT_EQ(modules.size(), 10);
    int home = 0;
    bool message = false;
    for (const QVariant &entry : modules) {
        const QVariantMap map = entry.toMap();
        // A missing section also converts to 0, so such an entry would be counted here as well.
        home += map.value("section").toInt() == 0 ? 1 : 0;
        message = message || (map.value("name") == "我的消息" && map.value("type").toLongLong() == 10);
    }
    EXPECT_EQ(home, 6);
    EXPECT_TRUE(message);
    EXPECT_EQ(ModulePropertyList::parse(ModulePropertyList::serialize(catalogue)), catalogue);
}

// A write replaces the whole file and leaves no partial file beside it; a folder that is not
// there fails the write and leaves the old file as it was.
TEST(ModulePropertyListTest, AWriteReplacesTheFileWholeOrNotAtAll)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("module.plist"));
    const QVariantList first{QVariantList{1, 2, 3}, QVariantList{4}};
    // The empty inner list has to survive the round trip, since dropping it would shift the
    // sections after it.
    const QVariantList second{QVariantList{3, 2}, QVariantList{}};
    ASSERT_TRUE(ModulePropertyList::write(path, first));
    ASSERT_TRUE(ModulePropertyList::write(path, second));
    EXPECT_EQ(ModulePropertyList::read(path), QVariant(second));
    // Hidden entries are listed so that a leftover temporary file with a dot name would show up.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("module.plist")});

    EXPECT_FALSE(ModulePropertyList::write(folder.filePath(QStringLiteral("gone/module.plist")), first));
    EXPECT_EQ(ModulePropertyList::read(path), QVariant(second));
    // Folders are listed here too, which proves the failed write did not create "gone".
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("module.plist")});

    // The file keeps its permissions.
    const QFileDevice::Permissions own = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser;
    // Owner and user bits are both named because Qt reports both for a file the current user owns,
    // and the whole set is compared.
    ASSERT_TRUE(QFile::setPermissions(path, own));
    ASSERT_TRUE(ModulePropertyList::write(path, first));
    EXPECT_EQ(QFile::permissions(path), own);
    // A chain of links is written through, also one to a file not made yet: that file is made
    // and the links are kept.
    struct LinkChain
    {
        QString end;
        const char *middle;
        const char *link;
        QVariantList written;
    };
    // Each chain runs link to middle to end. The first ends at the existing file and leaves second
    // in it, which the last check of this test depends on.
    const LinkChain chains[] = {
        {path, "middle.plist", "link.plist", second},
        {folder.filePath(QStringLiteral("end.plist")), "dmiddle.plist", "dlink.plist", first},
    };
    for (const LinkChain &chain : chains) {
        SCOPED_TRACE(chain.link);
        const QString middle = folder.filePath(QString::fromLatin1(chain.middle));
        const QString link = folder.filePath(QString::fromLatin1(chain.link));
        ASSERT_TRUE(QFile::link(chain.end, middle));
        ASSERT_TRUE(QFile::link(middle, link));
        ASSERT_TRUE(ModulePropertyList::write(link, chain.written));
        // Renaming a new file over the link itself would turn it into a regular file and leave the
        // target untouched.
        EXPECT_TRUE(QFileInfo(link).isSymLink());
        EXPECT_TRUE(QFileInfo(middle).isSymLink());
        EXPECT_EQ(ModulePropertyList::read(chain.end), QVariant(chain.written));
    }

    // A new file follows the umask, as files made anew do.
    const mode_t before = ::umask(077);
    const QString fresh = folder.filePath(QStringLiteral("fresh.plist"));
    // The result is kept and asserted only after the umask is restored: a failing ASSERT returns
    // at once and would leave the process-wide mask at 077.
    const bool written = ModulePropertyList::write(fresh, first);
    ::umask(before);
    ASSERT_TRUE(written);
    EXPECT_EQ(QFile::permissions(fresh), own);

    // A file the user may not write is refused (the superuser may write any).
    if (::geteuid() != 0) {
        // Replacing a file by rename needs write permission on the folder only, so the refusal has
        // to come from the file's own permissions.
        ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadUser));
        EXPECT_FALSE(ModulePropertyList::write(path, first));
        EXPECT_EQ(ModulePropertyList::read(path), QVariant(second));
    }
}

} // namespace
