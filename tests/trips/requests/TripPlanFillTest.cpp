#include "DimensionGroup.h"
#include "RQTravelPlanDetailFiledsApp.h"
#include "TestSupport.h"
#include "TripDataBaseManager.h"
#include "TripPlanRequests.h"
#include "TripRequestsFixture.h"

#include <QJsonDocument>

using namespace triptest;
using tvx::test::waitUntil;

namespace {

// The fixture plan being carried out, 3 to 7 June 2024, as read from the demo back end.
ItineraryEntity carriedOutPlan(TripRequestsFixture *, const QString &billNumber)
{
    std::optional<ItineraryEntity> plan;
    TripPlanRequests::requestDataWithBillNumber(billNumber, 1, QString(), nullptr,
                                                [&](bool, const std::optional<ItineraryEntity> &read, const RQError &) { plan = read; });
    EXPECT_TRUE(waitUntil([&] { return plan.has_value(); }));
    return plan.value_or(ItineraryEntity());
}

} // namespace

TEST_F(TripRequestsFixture, NodesAddedToAServerPlanCarryTheirDelayAndTheLocalEdit)
{
    ItineraryEntity plan = carriedOutPlan(this, QStringLiteral("A202406000118"));
    ASSERT_EQ(plan.finishflag, 2);
    // A flight two days after the plan, booked with a delay reason, and a new trip reason.
    auto late = flightNode(QStringLiteral("2024-06-09"), QStringLiteral("MU5139"));
    late->delayflag = QStringLiteral("1");
    late->delaymemo = QStringLiteral("客户会议延期");
    ASSERT_FALSE(TripDataBaseManager::insertDataBaseNodeWithBillNumber(plan.billnumber, *late, false).has_value());
    ASSERT_FALSE(TripDataBaseManager::updateServerItineraryWithBillNumber(plan.billnumber, std::nullopt, std::nullopt,
                                                                          QStringLiteral("上海客户年中回访及会议"), false)
                     .has_value());
    plan = carriedOutPlan(this, plan.billnumber);
    ASSERT_EQ(plan.allLocalEntityList().size(), 1);

    Answer added;
    TripPlanRequests::requestSubmitAddTripNodeWithResponseBlock(plan, nullptr, added.block());
    ASSERT_TRUE(wait(added));
    ASSERT_TRUE(added.success) << added.error.domain().toStdString();
    const DemoRequestRecord sent = session.backend().lastRequest(QStringLiteral("addTripPlanItemApp"));
    EXPECT_EQ(sent.field(QStringLiteral("delayflag")), QStringLiteral("1"));
    EXPECT_EQ(sent.field(QStringLiteral("delaydateafter")), QStringLiteral("2024-06-09"));
    EXPECT_FALSE(sent.hasField(QStringLiteral("delaydatebefore")));
    EXPECT_EQ(sent.field(QStringLiteral("action")), QStringLiteral("addTripPlanItemApp"));
    const QJsonArray maininfo = QJsonDocument::fromJson(sent.field(QStringLiteral("maininfo")).toUtf8()).array();
    ASSERT_EQ(maininfo.size(), 1);
    EXPECT_EQ(maininfo.first().toObject().value(QLatin1String("memo")).toString(), QStringLiteral("上海客户年中回访及会议"));
    EXPECT_FALSE(maininfo.first().toObject().contains(QLatin1String("objectID")));
    // Sent: the local edit is done with; the server now holds the node and the reason.
    EXPECT_FALSE(TripDataBaseManager::dataItineraryUpdateEntityWithBillNumber(plan.billnumber).has_value());
    const QJsonObject server = serverPlan(plan.billnumber);
    EXPECT_EQ(server.value(QLatin1String("flightinfoList")).toArray().size(), 3);
    EXPECT_EQ(server.value(QLatin1String("memo")).toString(), QStringLiteral("上海客户年中回访及会议"));

    // The next read finds the node on the server and drops the phone's copy.
    const ItineraryEntity reread = carriedOutPlan(this, plan.billnumber);
    EXPECT_TRUE(reread.allLocalEntityList().isEmpty());
    EXPECT_EQ(reread.flightinfoList.size(), 3);
    EXPECT_TRUE(TripDataBaseManager::dataTripEntityListWithBillNumber(plan.billnumber, 1).value_or(QList<TripDataBaseManager::NodeRef>()).isEmpty());
}

TEST_F(TripRequestsFixture, NodesMoveBetweenPlansByKind)
{
    const ItineraryEntity from = carriedOutPlan(this, QStringLiteral("A202406000118"));
    const ItineraryEntity to = carriedOutPlan(this, QStringLiteral("A202406000305"));
    ItineraryEntity moving;
    moving.billnumber = from.billnumber;
    moving.billmainid = from.billmainid;
    moving.addEntity(from.flightinfoList.first());
    moving.addEntity(from.hotelinfoList.first());
    Answer moved;
    TripPlanRequests::requestTripNodeMoveWithOldItineraryEntity(moving, to, true, nullptr, moved.block());
    ASSERT_TRUE(wait(moved));
    ASSERT_TRUE(moved.success) << moved.error.domain().toStdString();
    const DemoRequestRecord sent = session.backend().lastRequest(QStringLiteral("changeTripPlanItemApp"));
    EXPECT_EQ(sent.field(QStringLiteral("oldbillnumber")), from.billnumber);
    EXPECT_EQ(QJsonDocument::fromJson(sent.field(QStringLiteral("flightinfo")).toUtf8()).array(), QJsonArray{from.flightinfoList.first().ID});
    EXPECT_FALSE(sent.hasField(QStringLiteral("interflightinfo")));
    EXPECT_FALSE(sent.hasField(QStringLiteral("isStopOldTrip")));
    EXPECT_EQ(serverPlan(from.billnumber).value(QLatin1String("flightinfoList")).toArray().size(), from.flightinfoList.size() - 1);
    EXPECT_EQ(serverPlan(to.billnumber).value(QLatin1String("hotelinfoList")).toArray().size(), to.hotelinfoList.size() + 1);
}

TEST_F(TripRequestsFixture, TripFormAndBookingDimensions)
{
    bool done = false;
    RQBillSingleAreaRef row;
    RQTravelPlanDetailFiledsApp::requestTravelPlanDetailResponseBlock(nullptr, [&](bool ok, const RQBillSingleAreaRef &area, const RQError &) {
        EXPECT_TRUE(ok);
        row = area;
        done = true;
    });
    ASSERT_TRUE(waitUntil([&] { return done; }));
    ASSERT_TRUE(row);
    EXPECT_TRUE(row->searchColumnInfoWithKey(QStringLiteral("detail_dimAccount")));

    const DimensionGroup group = DimensionGroup::dimensionGroupWithData(tvx::test::parseJson(R"([
        {"datakey": "k1", "datatype": "000", "name": "航班用途"},
        {"datakey": "k2", "datatype": "002", "name": "用车事由"},
        {"datakey": "k3", "name": "无类型"},
        {"datakey": "k4", "datatype": "009", "name": "其他"},
        {"datakey": "k5", "datatype": "000", "name": "出行目的"},
        {"datakey": "k6", "datatype": "001", "name": "车次用途"}])"));
    auto keys = [](const QList<DimensionInformation> &options) {
        QStringList out;
        for (const DimensionInformation &option : options)
            out.append(option.datakey);
        return out;
    };
    EXPECT_EQ(keys(group.flightArray), (QStringList{QStringLiteral("k1"), QStringLiteral("k5")}));
    EXPECT_EQ(keys(group.trainArray), QStringList{QStringLiteral("k6")});
    EXPECT_EQ(keys(group.carArray), QStringList{QStringLiteral("k2")});
}
