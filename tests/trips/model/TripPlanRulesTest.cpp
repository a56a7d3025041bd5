#include "ItineraryEntity.h"
#include "RQCheckInfo.h"
#include "RQCheckInformation.h"
#include "RQCheckResultList.h"
#include "TripTestUser.h"

#include <QJsonDocument>
#include <gtest/gtest.h>

namespace {

class TripPlanRulesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        signInTripUser(QStringLiteral("demo"));
        pinClocks(QDateTime(QDate(2024, 6, 5), QTime(10, 0)));
    }
    void TearDown() override { unpinClocks(); }

    static FlightsEntity serverFlight(quint32 status, const char *useflag = "0")
    {
        FlightsEntity flight;
        flight.status = status;
        flight.useflag = QString::fromLatin1(useflag);
        flight.approvalflag = 1;
        flight.flightnum = QStringLiteral("MU5101");
        flight.takeofftime = QStringLiteral("20240603080000");
        flight.landingtime = QStringLiteral("20240603101500");
        return flight;
    }
};

TEST_F(TripPlanRulesTest, Submitting)
{
    ItineraryEntity empty;
    auto error = empty.canSubmitDataNeedPermission();
    ASSERT_TRUE(error);
    EXPECT_EQ(error->domain(), "没有节点可以提交");
    empty.awaken = QStringLiteral("Y");
    EXPECT_FALSE(empty.canSubmitDataNeedPermission()) << "a rebook-delay plan always passes";

    ItineraryEntity cancelled;
    cancelled.addEntity(serverFlight(30000, "1"));
    cancelled.addEntity(serverFlight(40000, "1"));
    error = cancelled.canSubmitDataNeedPermission(true);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->domain(), "当前所有节点无效");
    EXPECT_TRUE(cancelled.isAllNodeCanceled());

    OtherEntity local;
    local.isLocalData = true;
    local.begintime = QStringLiteral("2024-06-06");
    cancelled.addEntity(local);
    EXPECT_FALSE(cancelled.canSubmitDataNeedPermission());
}

TEST_F(TripPlanRulesTest, CompletingAndEnding)
{
    ItineraryEntity plan;
    FlightsEntity unfinished = serverFlight(20200);
    unfinished.approvalflag = 0;
    plan.addEntity(unfinished);
    TrainEntity train;
    train.approvalflag = 1;
    train.orderstatus = 3;
    train.trainnumber = QStringLiteral("G7");
    train.begintime = QStringLiteral("2024-06-04 08:00");
    train.endtime = QStringLiteral("2024-06-04 08:59");
    plan.addEntity(train);
    auto error = plan.canCompleteTrip();
    ASSERT_TRUE(error);
    EXPECT_EQ(error->domain(), "服务端存在未完成的行程节点数据,请到PC端完成操作") << "the first node decides";

    plan.flightinfoList.first().approvalflag = 1;
    plan.flightinfoList.first().status = 80000;
    error = plan.canCompleteTrip();
    ASSERT_TRUE(error);
    EXPECT_EQ(error->domain(), "存在未完成的火车行程\n原因: 2024-06-04 G7列车 \"出票中\"状态不能完成行程");
    plan.trainList.first().orderstatus = 4;
    EXPECT_FALSE(plan.canCompleteTrip());

    error = plan.canCloseTrip();
    ASSERT_TRUE(error);
    EXPECT_EQ(error->domain(), "存在不能结束的行程");
    plan.flightinfoList.first().status = 30000;
    plan.trainList.first().orderstatus = -2;
    EXPECT_FALSE(plan.canCloseTrip());
}

TEST_F(TripPlanRulesTest, PeriodRebookAndDelegation)
{
    ItineraryEntity plan;
    plan.finishflag = 3;
    EXPECT_TRUE(plan.canChangeTripBeginEndDate());
    plan.isZhitui = true;
    EXPECT_FALSE(plan.canChangeTripBeginEndDate());
    plan.isZhitui = false;
    plan.approvalflag = 2;
    EXPECT_FALSE(plan.canChangeTripBeginEndDate());
    plan.isLocalData = true;
    EXPECT_TRUE(plan.canChangeTripBeginEndDate());

    ItineraryEntity executing;
    executing.finishflag = 2;
    const FlightsEntity rebooking = serverFlight(50301);
    EXPECT_FALSE(executing.isCanCancelGaiqianStatusWithEntity(rebooking));
    executing.awaken = QStringLiteral("Y");
    EXPECT_TRUE(executing.isCanCancelGaiqianStatusWithEntity(rebooking));
    TrainEntity train;
    train.orderstatus = 7;
    EXPECT_TRUE(executing.isCanCancelGaiqianStatusWithEntity(train));
    train.orderstatus = 4;
    EXPECT_FALSE(executing.isCanCancelGaiqianStatusWithEntity(train));
    EXPECT_FALSE(executing.isCanCancelGaiqianStatusWithEntity(OtherEntity()));

    // The signed-in user's employee id is "demo-emp".
    for (const auto &[requester, creator, type] : {std::tuple{"E9", "demo-emp", 1}, {"demo-emp", "E9", 2}, {"E9", "E9", 0},
                                                   {"demo-emp", "demo-emp", 0}, {"E8", "E9", 0}, {"", "demo-emp", 0}}) {
        ItineraryEntity delegated;
        delegated.reqUserId = QString::fromLatin1(requester);
        delegated.createrId = QString::fromLatin1(creator);
        delegated.loginname = QStringLiteral("someone");
        EXPECT_EQ(delegated.delegateTaskType(), type) << requester << " " << creator;
        EXPECT_EQ(delegated.isMyself(), type != 0);
    }
}

TEST_F(TripPlanRulesTest, CheckItemsFromNodes)
{
    FlightsEntity go;
    go.basecabin = QStringLiteral("Y+C");
    go.overrankflag = QStringLiteral("1");
    go.overmemo = QStringLiteral("临时改期");
    FlightsEntity back;
    back.basecabin = QStringLiteral("F+Y");
    auto items = RQCheckInfo::checkInfosWithTripEntitys({&go, &back}, {QStringLiteral("R1"), QStringLiteral("R2")},
                                                       QStringList{QStringLiteral("D1"), QStringLiteral("D2")});
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items.at(0).code, "C");
    EXPECT_EQ(items.at(0).type, "1");
    EXPECT_EQ(items.at(0).overmemo, "临时改期");
    EXPECT_EQ(items.at(1).code, "F");
    EXPECT_EQ(items.at(1).deptid, "D2");
    EXPECT_EQ(RQCheckInfo::findMaxCabin(QString()), "Y");

    HotelsEntity hotel;
    hotel.citycode = QStringLiteral("HGH");
    hotel.amount = QStringLiteral("900");
    hotel.intime = QStringLiteral("2024-06-10");
    hotel.outtime = QStringLiteral("2024-06-13");
    items = RQCheckInfo::checkInfosWithTripEntitys({&hotel}, {QStringLiteral("R1"), QStringLiteral("R2"), QStringLiteral("R3")}, QString());
    ASSERT_EQ(items.size(), 3);
    for (qsizetype i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items.at(i).index, QString::number(i));
        EXPECT_EQ(items.at(i).amount, "300.000000");
        EXPECT_EQ(items.at(i).type, "3");
        EXPECT_EQ(items.at(i).code, "HGH");
        EXPECT_EQ(items.at(i).deptid, "D01") << "the user's department when none is given";
    }
    hotel.outtime = QStringLiteral("2024-06-11");
    EXPECT_EQ(RQCheckInfo::checkInfosWithTripEntitys({&hotel}, {QStringLiteral("R1")}, QString()).first().amount, "900");

    CarEntity car;
    car.cartypeid = QStringLiteral("2");
    TrainEntity train;
    train.traintype = QStringLiteral("5");
    items = RQCheckInfo::checkInfosWithTripEntitys({&car, &train}, {QStringLiteral("R1"), QStringLiteral("R2")}, QStringLiteral("D9"));
    EXPECT_EQ(items.at(0).type + items.at(0).code, "22");
    EXPECT_EQ(items.at(1).type + items.at(1).code, "45");
    EXPECT_TRUE(RQCheckInfo::checkInfosWithTripEntitys({&car}, {}, QString()).isEmpty());
    EXPECT_EQ(items.at(0).jsonDictionary().value("index").toString(), "0");
    EXPECT_FALSE(items.at(0).jsonDictionary().contains("amount")) << "only fields with a value are sent";

    // The older items: the hotel per night with its city name, a train by its seat type and id.
    HotelsEntity stay = hotel;
    stay.outtime = QStringLiteral("2024-06-13");
    stay.cityname = QStringLiteral("杭州");
    train.traintypeid = QStringLiteral("T5");
    const auto older = RQCheckInformation::checkArrayWithTripEntityArray({&stay, &train}, {QStringLiteral("R1"), QStringLiteral("R2")});
    ASSERT_EQ(older.size(), 2);
    EXPECT_EQ(older.at(0).amount + older.at(0).city, "300.000000杭州");
    EXPECT_EQ(older.at(1).type + older.at(1).code, "5T5");
    EXPECT_EQ(RQCheckInformation::checkArrayWithTripEntity(stay).first().dimaccountcode, "3");

    ResponseData reply;
    reply.rspData = QJsonDocument::fromJson(R"({"data": [{"index": "0", "flag": "1", "isSubmit": "1"}, {"index": "1", "flag": "0"}]})").object();
    const auto results = BaseEntityList::dataWithResponseData<RQCheckResultList>(reply);
    ASSERT_EQ(results.dataList.size(), 2);
    EXPECT_EQ(results.dataList.first().flag, "1");
}

} // namespace
