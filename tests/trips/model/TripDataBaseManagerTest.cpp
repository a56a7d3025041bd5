#include "CoreDataManager.h"
#include "TripDataBaseManager.h"
#include "TripTestUser.h"
#include "RQSearchFieldOther.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>
#include <gtest/gtest.h>

namespace {

class TripDataBaseManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        signInTripUser(QStringLiteral("demo"));
        pinClocks(QDateTime(QDate(2024, 6, 5), QTime(10, 0)));
        openStore();
    }
    void TearDown() override
    {
        TripDataBaseManager::setOperationLogger({});
        CoreDataManager::setSharedInstance(nullptr);
        unpinClocks();
    }
    void openStore()
    {
        CoreDataManager::setSharedInstance(nullptr);
        store = std::make_unique<CoreDataManager>(dir.filePath(QStringLiteral("trips.sqlite")));
        CoreDataManager::setSharedInstance(store.get());
    }

    static ItineraryEntity localPlan(const QString &billNumber)
    {
        ItineraryEntity plan;
        plan.billnumber = billNumber;
        plan.setTbegindate(QStringLiteral("2024-06-10"));
        plan.setTenddate(QStringLiteral("2024-06-12"));
        plan.memo = QStringLiteral("杭州客户拜访");
        FlightsEntity flight;
        flight.flightnum = QStringLiteral("MU5461");
        flight.takeofftime = QStringLiteral("20240610081000");
        flight.landingtime = QStringLiteral("20240610092000");
        flight.passengername = QStringLiteral("张三");
        flight.idnumber = QStringLiteral("310101199001011234");
        flight.fromcityname = QStringLiteral("北京");
        flight.tocityname = QStringLiteral("杭州");
        plan.addEntity(flight);
        HotelsEntity hotel;
        hotel.hotelname = QStringLiteral("杭州西湖国宾馆");
        hotel.intime = QStringLiteral("2024-06-10");
        hotel.outtime = QStringLiteral("2024-06-12");
        hotel.cityname = QStringLiteral("杭州");
        plan.addEntity(hotel);
        CarEntity car;
        car.gettime = QStringLiteral("2024-06-10 09:40:00");
        car.fromaddr = QStringLiteral("萧山国际机场");
        car.toaddr = QStringLiteral("杭州西湖国宾馆");
        plan.addEntity(car);
        OtherEntity other;
        other.amount = QStringLiteral("60");
        other.begintime = QStringLiteral("2024-06-11");
        other.rflag = QStringLiteral("Y");
        plan.addEntity(other);
        return plan;
    }

    QTemporaryDir dir;
    std::unique_ptr<CoreDataManager> store;
};

TEST_F(TripDataBaseManagerTest, NewLocalTripWithItsNodes)
{
    QStringList logged;
    TripDataBaseManager::setOperationLogger(
        [&](const QString &code, const QString &, const QString &description) { logged.append(code + QLatin1Char(' ') + description); });
    ItineraryEntity plan = localPlan(QStringLiteral("DEZ_IOS_E1_20240605100000000"));
    ASSERT_FALSE(TripDataBaseManager::createDataBaseWithItineraryEntity(plan));
    EXPECT_EQ(plan.reqUser, "张三");
    EXPECT_EQ(plan.createrId, "demo-emp");
    EXPECT_EQ(plan.deptname, "市场部");

    auto stored = TripDataBaseManager::dataItineraryEntityWithBillNumber(plan.billnumber);
    ASSERT_TRUE(stored);
    EXPECT_TRUE(stored->isLocalData);
    EXPECT_FALSE(stored->objectID.isEmpty());
    EXPECT_EQ(stored->tbegindateValue(), "2024-06-10");
    EXPECT_EQ(stored->billrecordid.size(), 32);
    EXPECT_EQ(stored->createtime, "20240605100000");
    EXPECT_EQ(QJsonDocument::fromJson(stored->maindetailarry.toUtf8()).object(),
              QJsonDocument::fromJson(R"({"fid":"1","hid":"1","cid":"1","oid":"1"})").object());
    EXPECT_TRUE(stored->allEntityList().isEmpty()) << "the plan row holds no nodes";

    TripDataBaseManager::addDatabaseTripEntityListToItineraryEntity(*stored);
    ASSERT_EQ(stored->allEntityList().size(), 4);
    for (const BaseTripEntity *node : stored->allEntityList()) {
        EXPECT_TRUE(node->isLocalData);
        EXPECT_EQ(node->itemrecordid.size(), 32);
        EXPECT_TRUE(node->loginname.isEmpty()) << "the row is written before the node takes the user's login name";
        EXPECT_EQ(node->statusNameDescription(), "未提交");
    }
    EXPECT_EQ(stored->flightinfoList.first().flightnum, "MU5461");
    EXPECT_EQ(TripDataBaseManager::flightRowsWithIdNumber(QStringLiteral("310101199001011234"), QStringLiteral("2024-06-10")).size(), 1);

    // The bookings are logged with the traveller and the route, never the document number; a
    // local plan's number is left out.
    ASSERT_EQ(logged.size(), 4);
    EXPECT_EQ(logged.first(), "T00004 预订张三20240610北京到杭州的机票");
    EXPECT_EQ(logged.last(), "T00014 在行程规划单中增加20240611的其他类型的补单节点");
    for (const QString &line : logged)
        EXPECT_FALSE(line.contains(QLatin1String("310101"))) << line.toStdString();
}

TEST_F(TripDataBaseManagerTest, NewTripIsAllOrNothing)
{
    ItineraryEntity plan = localPlan(QStringLiteral("DEZ_IOS_E1_1"));
    // A node the store cannot take (a kind without a table) fails the whole trip.
    struct Unknown : OtherEntity {
        quint32 tripType() const override { return 32; }
        Unknown *clone() const override { return new Unknown(*this); }
    };
    plan.otherList.clear();
    ItineraryEntity broken(plan);
    const auto error = [&] {
        // A plan cannot hold a node of kind 32 in its lists, so the node insert is driven directly
        // inside a transaction the way trip creation runs it.
        std::optional<RQError> result;
        CoreDataManager::sharedInstance()->performTransaction([&] {
            if (TripDataBaseManager::createDataBaseWithItineraryEntity(broken))
                return false;
            Unknown node;
            result = TripDataBaseManager::insertDataBaseNodeWithBillNumber(broken.billnumber, node, false);
            return !result;
        });
        return result;
    }();
    ASSERT_TRUE(error);
    EXPECT_EQ(error->domain(), "参数不正确");
    EXPECT_FALSE(TripDataBaseManager::dataItineraryEntityWithBillNumber(plan.billnumber)) << "the trip row went back too";
    EXPECT_FALSE(TripDataBaseManager::dataTripEntityListWithBillNumber(plan.billnumber, 1));

    ItineraryEntity noNumber;
    const auto missing = TripDataBaseManager::createDataBaseWithItineraryEntity(noNumber);
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->domain(), "参数不正确");
}

TEST_F(TripDataBaseManagerTest, LookUpsAreExactAndBound)
{
    const QString tricky = QStringLiteral("DEZ_IOS_O'Brien\" OR '1'='1");
    ItineraryEntity plan = localPlan(tricky);
    ASSERT_FALSE(TripDataBaseManager::createDataBaseWithItineraryEntity(plan));
    ItineraryEntity other = localPlan(QStringLiteral("DEZ_IOS_other"));
    ASSERT_FALSE(TripDataBaseManager::createDataBaseWithItineraryEntity(other));

    const auto stored = TripDataBaseManager::dataItineraryEntityWithBillNumber(tricky);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->billnumber, tricky);
    EXPECT_EQ(TripDataBaseManager::dataTripEntityListWithBillNumber(tricky, 1)->size(), 1);
    EXPECT_FALSE(TripDataBaseManager::dataItineraryEntityWithBillNumber(QStringLiteral("DEZ_IOS_O'Brien")));
    EXPECT_FALSE(TripDataBaseManager::dataTripEntityListWithBillNumber(tricky, 3)) << "no such kind";
    EXPECT_FALSE(TripDataBaseManager::dataTripEntityListWithBillNumber(tricky, 2)) << "no trains stored";

    ASSERT_FALSE(TripDataBaseManager::deleteDataBaseWithBillNumber(tricky));
    EXPECT_FALSE(TripDataBaseManager::dataItineraryEntityWithBillNumber(tricky));
    EXPECT_FALSE(TripDataBaseManager::dataTripEntityListWithBillNumber(tricky, 8));
    EXPECT_TRUE(TripDataBaseManager::dataItineraryEntityWithBillNumber(QStringLiteral("DEZ_IOS_other")));
    EXPECT_EQ(TripDataBaseManager::dataTripEntityListWithBillNumber(QStringLiteral("DEZ_IOS_other"), 8)->size(), 1);
}

TEST_F(TripDataBaseManagerTest, AnotherUserSeesNone)
{
    ItineraryEntity plan = localPlan(QStringLiteral("DEZ_IOS_shared"));
    ASSERT_FALSE(TripDataBaseManager::createDataBaseWithItineraryEntity(plan));
    ASSERT_FALSE(TripDataBaseManager::updateServerItineraryWithBillNumber(QStringLiteral("A1"), QStringLiteral("2024-06-01"),
                                                                          QStringLiteral("2024-06-02"), std::nullopt, false));
    ASSERT_FALSE(TripDataBaseManager::updateServerItineraryVersionToLocalWithBillnumber(QStringLiteral("A1"), QStringLiteral("4")));
    ASSERT_FALSE(TripDataBaseManager::updateFailedTripDataWithUUID(plan.billrecordid + QStringLiteral("x"), 1));
    const auto nodes = TripDataBaseManager::dataTripEntityListWithBillNumber(plan.billnumber, 1);
    ASSERT_TRUE(nodes);
    const QString flightObjectID = nodes->first()->objectID;

    signInTripUser(QStringLiteral("manager"), QStringLiteral("110101197001010011"));
    EXPECT_TRUE(TripDataBaseManager::dataItineraryEntityList().isEmpty());
    EXPECT_FALSE(TripDataBaseManager::dataItineraryEntityWithBillNumber(plan.billnumber));
    EXPECT_FALSE(TripDataBaseManager::dataTripEntityListWithBillNumber(plan.billnumber, 1));
    EXPECT_FALSE(TripDataBaseManager::dataItineraryUpdateEntityWithBillNumber(QStringLiteral("A1")));
    EXPECT_FALSE(TripDataBaseManager::versionOfServerItineraryEntityWithBillnumber(QStringLiteral("A1")));
    // Nor can they delete any of it.
    EXPECT_FALSE(TripDataBaseManager::deleteDataBaseWithBillNumber(plan.billnumber));
    const auto refused = TripDataBaseManager::deleteDataBaseNodeWithObjectID(flightObjectID, 1);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->domain(), "删除失败");

    signInTripUser(QStringLiteral("demo"));
    EXPECT_EQ(TripDataBaseManager::dataItineraryEntityList().size(), 1);
    EXPECT_EQ(TripDataBaseManager::dataTripEntityListWithBillNumber(plan.billnumber, 1)->size(), 1);
    EXPECT_EQ(TripDataBaseManager::versionOfServerItineraryEntityWithBillnumber(QStringLiteral("A1")).value_or(QString()), "4");
}

TEST_F(TripDataBaseManagerTest, LocalEditsOfAServerTripOnlyWiden)
{
    const QString bill = QStringLiteral("A202406000118");
    ASSERT_FALSE(TripDataBaseManager::updateServerItineraryWithBillNumber(bill, QStringLiteral("2024-05-03"), QStringLiteral("2024-05-06"),
                                                                          QStringLiteral("原因"), false));
    struct Case {
        const char *begin;
        const char *end;
        bool ignoreCheckDate;
        const char *storedBegin;
        const char *storedEnd;
    };
    for (const Case &c : {Case{"2024-05-04", "2024-05-05", false, "2024-05-03", "2024-05-06"},
                          Case{"2024-05-01", "2024-05-08", false, "2024-05-01", "2024-05-08"},
                          Case{"2024-05-04", "2024-05-05", true, "2024-05-04", "2024-05-05"}}) {
        ASSERT_FALSE(TripDataBaseManager::updateServerItineraryWithBillNumber(bill, QString::fromLatin1(c.begin),
                                                                              QString::fromLatin1(c.end), std::nullopt, c.ignoreCheckDate));
        const auto edit = TripDataBaseManager::dataItineraryUpdateEntityWithBillNumber(bill);
        ASSERT_TRUE(edit);
        EXPECT_EQ(edit->tbegindateValue(), QString::fromLatin1(c.storedBegin)) << c.begin;
        EXPECT_EQ(edit->tenddateValue(), QString::fromLatin1(c.storedEnd)) << c.end;
        EXPECT_EQ(edit->memo, "原因");
    }
    // Without dates only the reason changes.
    ASSERT_FALSE(TripDataBaseManager::updateServerItineraryWithBillNumber(bill, std::nullopt, std::nullopt, QStringLiteral("新原因"), false));
    EXPECT_EQ(TripDataBaseManager::dataItineraryUpdateEntityWithBillNumber(bill)->tbegindateValue(), "2024-05-04");
    EXPECT_EQ(TripDataBaseManager::dataItineraryUpdateEntityWithBillNumber(bill)->memo, "新原因");
    ASSERT_FALSE(TripDataBaseManager::deleteItineraryUpdateEntityWithBillNumber(bill));
    EXPECT_FALSE(TripDataBaseManager::dataItineraryUpdateEntityWithBillNumber(bill));
}

TEST_F(TripDataBaseManagerTest, LocalTripDatesKindsAndProcessing)
{
    ItineraryEntity plan = localPlan(QStringLiteral("DEZ_IOS_p"));
    plan.hotelinfoList.clear();
    ASSERT_FALSE(TripDataBaseManager::createDataBaseWithItineraryEntity(plan));
    EXPECT_FALSE(TripDataBaseManager::updateDataBaseItineraryWithBillNumber(QStringLiteral("DEZ_IOS_none"), QStringLiteral("2024-06-01"),
                                                                           QStringLiteral("2024-06-02")))
        << "no trip: nothing happens";
    ASSERT_FALSE(TripDataBaseManager::updateDataBaseItineraryWithBillNumber(plan.billnumber, QStringLiteral("2024-06-09"),
                                                                           QStringLiteral("2024-06-13"), QStringLiteral("改期")));
    auto stored = TripDataBaseManager::dataItineraryEntityWithBillNumber(plan.billnumber);
    EXPECT_EQ(stored->tbegindateValue(), "2024-06-09");
    EXPECT_EQ(stored->memo, "改期");

    // A second flight leaves the kinds as they were; deleting all flights keeps "fid".
    FlightsEntity second;
    second.takeofftime = QStringLiteral("20240612180000");
    ASSERT_FALSE(TripDataBaseManager::insertDataBaseNodeWithBillNumber(plan.billnumber, second, true));
    EXPECT_EQ(second.itemrecordid.size(), 32);
    EXPECT_EQ(second.loginname, "demo");
    ASSERT_FALSE(TripDataBaseManager::deleteDataBaseNodeWithBillNumber(plan.billnumber, 1));
    stored = TripDataBaseManager::dataItineraryEntityWithBillNumber(plan.billnumber);
    const QJsonObject kinds = QJsonDocument::fromJson(stored->maindetailarry.toUtf8()).object();
    EXPECT_EQ(kinds.value("fid").toString(), "1");
    EXPECT_FALSE(kinds.contains("hid"));

    TripDataBaseManager::addDatabaseTripEntityListToItineraryEntity(*stored);
    ASSERT_FALSE(TripDataBaseManager::updateDataBaseToProcessingWithItineraryEntity(*stored));
    auto processing = TripDataBaseManager::dataItineraryEntityWithBillNumber(plan.billnumber);
    TripDataBaseManager::addDatabaseTripEntityListToItineraryEntity(*processing);
    EXPECT_TRUE(processing->isProccessing);
    EXPECT_EQ(processing->billStatusName(), "处理中");
    ASSERT_EQ(processing->allEntityList().size(), 2);
    for (const BaseTripEntity *node : processing->allEntityList())
        EXPECT_EQ(node->statusNameDescription(), "处理中");
    pinClocks(QDateTime(QDate(2024, 6, 5), QTime(10, 5, 1)));
    EXPECT_EQ(processing->billStatusName(), "处理失败");

    // A node whose row went away fails the mark, and nothing of it is kept.
    ItineraryEntity gone(*processing);
    gone.carinfoList.first().objectID = QStringLiteral("tvx-store:///Car/p999");
    gone.carinfoList.first().isLocalData = true;
    EXPECT_TRUE(TripDataBaseManager::updateDataBaseToProcessingWithItineraryEntity(gone));
    EXPECT_EQ(TripDataBaseManager::dataTripEntityListWithBillNumber(plan.billnumber, 8)->size(), 1);

    const auto missing = TripDataBaseManager::updateDataBaseToProcessingWithItineraryEntity(ItineraryEntity());
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->domain(), "参数不正确");
}

// An unsent car whose pickup has passed goes out as failed, but its row keeps the stored
// status: moved to a later pickup, it is no longer failed.
TEST_F(TripDataBaseManagerTest, APastCarsRowKeepsItsStoredStatus)
{
    ItineraryEntity plan = localPlan(QStringLiteral("DEZ_IOS_pastcar"));
    plan.carinfoList.first().gettime = QStringLiteral("2024-06-04 09:40:00");
    plan.carinfoList.first().isLocalData = true;
    EXPECT_EQ(plan.carinfoList.first().jsonDictionary().value(QStringLiteral("status")).toInteger(), 9);
    ASSERT_FALSE(TripDataBaseManager::createDataBaseWithItineraryEntity(plan));
    const auto cars = TripDataBaseManager::dataTripEntityListWithBillNumber(plan.billnumber, 8);
    ASSERT_TRUE(cars && cars->size() == 1);
    CarEntity stored = static_cast<const CarEntity &>(*cars->first());
    EXPECT_EQ(stored.status, 0);
    EXPECT_EQ(stored.currentStatus(), 9);
    stored.gettime = QStringLiteral("2024-06-08 09:40:00");
    EXPECT_EQ(stored.currentStatus(), 0);
}

TEST_F(TripDataBaseManagerTest, EverythingSurvivesARestart)
{
    ItineraryEntity plan = localPlan(QStringLiteral("DEZ_IOS_restart"));
    ASSERT_FALSE(TripDataBaseManager::createDataBaseWithItineraryEntity(plan));
    ASSERT_FALSE(TripDataBaseManager::updateFailedTripDataWithUUID(QStringLiteral("u1"), 1));
    ASSERT_FALSE(TripDataBaseManager::updateFailedTripDataWithUUID(QStringLiteral("u1"), 2));
    store.reset();
    openStore();
    auto stored = TripDataBaseManager::dataItineraryEntityWithBillNumber(plan.billnumber);
    ASSERT_TRUE(stored);
    TripDataBaseManager::addDatabaseTripEntityListToItineraryEntity(*stored);
    EXPECT_EQ(stored->allEntityList().size(), 4);
    EXPECT_EQ(stored->hotelinfoList.first().hotelname, "杭州西湖国宾馆");
    EXPECT_EQ(TripDataBaseManager::failedCountWithUUID(QStringLiteral("u1")).value_or(0), 2);
    ASSERT_FALSE(TripDataBaseManager::deleteDataBaseWithBillRecordID(stored->billrecordid));
    EXPECT_FALSE(TripDataBaseManager::dataItineraryEntityWithBillNumber(plan.billnumber));

    // Only the owner may read the file.
    const QFile::Permissions permissions = QFileInfo(dir.filePath(QStringLiteral("trips.sqlite"))).permissions();
    EXPECT_TRUE(permissions.testFlag(QFileDevice::ReadOwner));
    EXPECT_FALSE(permissions & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup | QFileDevice::WriteOther));
}

TEST_F(TripDataBaseManagerTest, ANewPlansFormValuesSurviveItsEditsAndARestart)
{
    ItineraryEntity plan = localPlan(QStringLiteral("DEZ_FORM"));
    // Fields as the trip form sends them: no area code of their own.
    const auto field = [](const char *column, const QString &name, quint32 kind) {
        auto made = std::make_shared<RQColumnInfo>();
        made->dbColumn = QLatin1String(column);
        made->fieldName = name;
        made->billShowType = kind;
        made->isShow = made->isEdit = QStringLiteral("000");
        return made;
    };
    RQColumnInfoRef project = field("detail_project", QStringLiteral("项目"), RQColumnInfo::ShowTypeSelected);
    RQColumnInfoRef note = field("detail_remark", QStringLiteral("行程说明"), RQColumnInfo::ShowTypeText);
    plan.billSingleArea = RQBillSingleArea::initWithColumnInfos({project, note});
    RQSearchFieldOther chosen;
    chosen.ID = QStringLiteral("PRJ0001");
    chosen.name = QStringLiteral("智慧园区项目01期");
    plan.billSingleArea->updateTripDetailAreaWithInfo(*project, chosen);
    plan.billSingleArea->updateAreaDataWithInfo(*note, QStringLiteral("拜访三家门店"));
    const QVariantMap expected = plan.billSingleArea->submitDictionary();
    ASSERT_FALSE(TripDataBaseManager::createDataBaseWithItineraryEntity(plan));
    // A later edit of the row's dates and reason keeps the values, and so does a restart.
    ASSERT_FALSE(TripDataBaseManager::updateDataBaseItineraryWithBillNumber(plan.billnumber, QStringLiteral("2024-06-09"),
                                                                            QStringLiteral("2024-06-13"), QStringLiteral("杭州项目")));
    openStore();
    const auto read = TripDataBaseManager::dataItineraryEntityWithBillNumber(plan.billnumber);
    ASSERT_TRUE(read && read->billSingleArea);
    EXPECT_EQ(read->billSingleArea->submitDictionary(), expected);
    EXPECT_EQ(read->billSingleArea->searchColumnInfoWithKey(QStringLiteral("detail_project"))->showContent(), chosen.name);
    EXPECT_EQ(read->memo, QStringLiteral("杭州项目"));
}

TEST_F(TripDataBaseManagerTest, SavedTripSurvivesAKilledProcess)
{
    const QString path = dir.filePath(QStringLiteral("killed.sqlite"));
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // The child saves a trip on its own connection and is killed without any clean-up.
        CoreDataManager own(path);
        CoreDataManager::setSharedInstance(&own);
        ItineraryEntity plan = localPlan(QStringLiteral("DEZ_IOS_killed"));
        const bool saved = !TripDataBaseManager::createDataBaseWithItineraryEntity(plan);
        raise(saved ? SIGKILL : SIGTERM);
        _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(WTERMSIG(status), SIGKILL) << "the child could not save its trip";

    CoreDataManager::setSharedInstance(nullptr);
    CoreDataManager reopened(path);
    CoreDataManager::setSharedInstance(&reopened);
    EXPECT_EQ(reopened.state(), CoreDataManager::StoreState::Opened);
    auto stored = TripDataBaseManager::dataItineraryEntityWithBillNumber(QStringLiteral("DEZ_IOS_killed"));
    ASSERT_TRUE(stored);
    TripDataBaseManager::addDatabaseTripEntityListToItineraryEntity(*stored);
    EXPECT_EQ(stored->allEntityList().size(), 4);
    CoreDataManager::setSharedInstance(store.get());
}

TEST_F(TripDataBaseManagerTest, BookingsWidenThePlanPeriod)
{
    FlightsEntity late;
    late.takeofftime = QStringLiteral("20240614080000");
    late.landingtime = QStringLiteral("20240614100000");
    const QList<const BaseTripEntity *> nodes{&late};

    // A local plan stores the wider period in its row.
    ItineraryEntity local = localPlan(QStringLiteral("DEZ_IOS_w"));
    ASSERT_FALSE(TripDataBaseManager::createDataBaseWithItineraryEntity(local));
    local = *TripDataBaseManager::dataItineraryEntityWithBillNumber(local.billnumber);
    ASSERT_FALSE(local.updateItineraryTimeWithNodeDataList(nodes));
    const auto stored = TripDataBaseManager::dataItineraryEntityWithBillNumber(local.billnumber);
    EXPECT_EQ(stored->tbegindateValue(), "2024-06-10");
    EXPECT_EQ(stored->tenddateValue(), "2024-06-14");

    // A server plan keeps it as a local edit, which the plan takes when read again; a plan whose
    // period may not change only records the reason.
    ItineraryEntity server;
    server.billnumber = QStringLiteral("A202406000231");
    server.setTbegindate(QStringLiteral("2024-06-12"));
    server.setTenddate(QStringLiteral("2024-06-13"));
    server.finishflag = 1;
    ASSERT_FALSE(server.updateItineraryWithNodeDataList(nodes, QStringLiteral("展会延期")));
    ItineraryEntity reread = server;
    reread.memo = QStringLiteral("深圳展会");
    reread.addUpdateItineraryEntityFromDataBase();
    EXPECT_EQ(reread.memo, "展会延期");
    EXPECT_EQ(reread.tenddateValue(), "2024-06-13");
    ASSERT_FALSE(server.updateItineraryTimeWithNodeDataList(nodes));
    reread.addUpdateItineraryEntityFromDataBase();
    EXPECT_EQ(reread.tbegindateValue(), "2024-06-12");
    EXPECT_EQ(reread.tenddateValue(), "2024-06-14");
}

TEST_F(TripDataBaseManagerTest, MissingArgumentsChangeNothing)
{
    FlightsEntity flight;
    for (const auto &error : {TripDataBaseManager::insertDataBaseNodeWithBillNumber(QString(), flight, false),
                              TripDataBaseManager::insertDataBaseNodeWithBillNumber(QStringLiteral("B"), QList<TripDataBaseManager::NodeRef>{}, false),
                              TripDataBaseManager::updateDataBaseItineraryWithBillNumber(QStringLiteral("B"), QString(), QStringLiteral("x")),
                              TripDataBaseManager::updateItineraryEntityIconListWithBillnumber(QStringLiteral("B"), 0),
                              TripDataBaseManager::updateServerItineraryWithBillNumber(QString(), std::nullopt, std::nullopt, std::nullopt, false),
                              TripDataBaseManager::deleteDataBaseNodeWithBillNumber(QStringLiteral("B"), 0),
                              TripDataBaseManager::deleteDataBaseWithBillNumber(QString()),
                              TripDataBaseManager::deleteFailedTripUUID(QString())}) {
        ASSERT_TRUE(error);
        EXPECT_EQ(error->code(), -1);
        EXPECT_EQ(error->domain(), "参数不正确");
    }
    EXPECT_TRUE(flight.itemrecordid.isEmpty());
}

TEST_F(TripDataBaseManagerTest, IdentityNumbersNeverReachALog)
{
    TrainEntity train;
    train.idcard = QStringLiteral("310101199001011234");
    train.orderpersonmobile = QStringLiteral("13800138000");
    CarEntity car;
    car.idcard = QStringLiteral("310101199001011234");
    FlightsEntity flight;
    flight.idnumber = QStringLiteral("310101199001011234");
    flight.identity = QStringLiteral("E12345678");
    flight.passengermobile = QStringLiteral("13800138000");
    for (const BaseCopyCodingEntity *record : std::initializer_list<const BaseCopyCodingEntity *>{&train, &car, &flight}) {
        const QString text = record->description();
        EXPECT_FALSE(text.contains(QLatin1String("310101199001011234"))) << text.toStdString();
        EXPECT_FALSE(text.contains(QLatin1String("E12345678"))) << text.toStdString();
        EXPECT_FALSE(text.contains(QLatin1String("13800138000"))) << text.toStdString();
    }
}

} // namespace
