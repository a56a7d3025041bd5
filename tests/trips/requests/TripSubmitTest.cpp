#include "DemoFault.h"
#include "OtherEntity.h"
#include "TestSupport.h"
#include "TravelBookingCommonFunction.h"
#include "TripDataBaseManager.h"
#include "TripPlanRequests.h"
#include "TripRequestsFixture.h"

#include <QJsonDocument>

using namespace triptest;
using tvx::test::waitUntil;

namespace {

// Whether an "objectID" key sits anywhere in the value, JSON held in texts included.
bool holdsObjectID(const QJsonValue &value)
{
    if (value.isObject()) {
        const QJsonObject object = value.toObject();
        if (object.contains(QLatin1String("objectID")))
            return true;
        for (const QJsonValue &inner : object) {
            if (holdsObjectID(inner))
                return true;
        }
    } else if (value.isArray()) {
        for (const QJsonValue &inner : value.toArray()) {
            if (holdsObjectID(inner))
                return true;
        }
    } else if (value.isString()) {
        const QJsonDocument document = QJsonDocument::fromJson(value.toString().toUtf8());
        if (document.isObject())
            return holdsObjectID(document.object());
        if (document.isArray())
            return holdsObjectID(document.array());
    }
    return false;
}

ItineraryEntity tripWith(const QList<std::shared_ptr<BaseTripEntity>> &nodes)
{
    ItineraryEntity trip = localTrip(QStringLiteral("DEZ_IOS_S1"), QStringLiteral("2026-12-10"), QStringLiteral("2026-12-15"));
    trip.billrecordid = BaseEntity::createBillRecordId();
    int stored = 0;
    for (const auto &node : nodes) {
        // As read back from the trip store: every node carries its row id.
        node->objectID = QStringLiteral("tvx-store:///Nodes/p%1").arg(++stored);
        node->itemrecordid = BaseEntity::createBillRecordId();
        trip.addEntity(*node);
    }
    return trip;
}

} // namespace

TEST_F(TripRequestsFixture, FlightsTravelByBookingInTheSubmitBody)
{
    struct Case {
        const char *name;
        std::function<QList<std::shared_ptr<BaseTripEntity>>()> nodes;
        int flightinfo, gobackflightinfo, interflightinfo;
    };
    const Case cases[] = {
        {"one way for two travellers",
         [] {
             return QList<std::shared_ptr<BaseTripEntity>>{
                 flightNode(QStringLiteral("2026-12-10")),
                 flightNode(QStringLiteral("2026-12-10"), QStringLiteral("MU5101"), QStringLiteral("510107198003228366"), QStringLiteral("孙思洋"))};
         },
         2, 0, 0},
        {"round trip",
         [] {
             const auto legs = roundTrip(QStringLiteral("20261201093000123-0"), QStringLiteral("张伟"), kDemoIdCard);
             return QList<std::shared_ptr<BaseTripEntity>>{legs.at(1), legs.at(0)}; // legs out of order in the list
         },
         0, 1, 0},
        {"round trip for two travellers",
         [] {
             auto a = roundTrip(QStringLiteral("20261201093000123-0"), QStringLiteral("张伟"), kDemoIdCard);
             auto b = roundTrip(QStringLiteral("20261201093000123-1"), QStringLiteral("孙思洋"), QStringLiteral("510107198003228366"));
             return QList<std::shared_ptr<BaseTripEntity>>{a.at(0), b.at(0), a.at(1), b.at(1)};
         },
         0, 2, 0},
        {"round trip whose return leg was deleted",
         [] { return QList<std::shared_ptr<BaseTripEntity>>{roundTrip(QStringLiteral("20261201093000123-0"), QStringLiteral("张伟"), kDemoIdCard).at(0)}; },
         1, 0, 0},
        {"international flight", [] { return QList<std::shared_ptr<BaseTripEntity>>{internationalFlight()}; }, 0, 0, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ItineraryEntity trip = tripWith(c.nodes());
        const Answer answer = create(trip);
        ASSERT_TRUE(answer.success) << answer.error.domain().toStdString();
        const DemoRequestRecord sent = session.backend().lastRequest(QStringLiteral("creatTripPlanApp"));
        EXPECT_EQ(sentArray(QStringLiteral("creatTripPlanApp"), QStringLiteral("flightinfo")).size(), c.flightinfo);
        EXPECT_EQ(sent.hasField(QStringLiteral("flightinfo")), c.flightinfo > 0);
        EXPECT_EQ(sentArray(QStringLiteral("creatTripPlanApp"), QStringLiteral("gobackflightinfo")).size(), c.gobackflightinfo);
        EXPECT_EQ(sentArray(QStringLiteral("creatTripPlanApp"), QStringLiteral("interflightinfo")).size(), c.interflightinfo);
        EXPECT_EQ(sent.field(QStringLiteral("billprefix")), QStringLiteral("A"));
        EXPECT_EQ(sent.field(QStringLiteral("billrecordid")), trip.billrecordid);
        for (auto it = sent.fields.cbegin(); it != sent.fields.cend(); ++it)
            EXPECT_FALSE(holdsObjectID(QJsonValue(it.value()))) << it.key().toStdString() << " " << it.value().toStdString();
        for (const QJsonValue &entry : sentArray(QStringLiteral("creatTripPlanApp"), QStringLiteral("gobackflightinfo"))) {
            // The outbound leg under its own keys, the return leg's keys ending in "1".
            const QJsonObject merged = entry.toObject();
            EXPECT_EQ(merged.value(QLatin1String("flightnum")).toString(), QStringLiteral("MU5101"));
            EXPECT_EQ(merged.value(QLatin1String("flightnum1")).toString(), QStringLiteral("MU5138"));
        }
        // The demo back end keeps what it was sent: each leg is a node of the new plan.
        const QJsonObject plan = serverPlan(answer.response.rspData.toObject().value(QLatin1String("billnumber")).toString());
        EXPECT_EQ(plan.value(QLatin1String("flightinfoList")).toArray().size(), c.nodes().size());
        EXPECT_EQ(plan.value(QLatin1String("finishflag")).toInt(), 1);
    }
}

TEST_F(TripRequestsFixture, EveryNodeGoesOutWithItsOwnKindNumber)
{
    auto other = std::make_shared<OtherEntity>();
    other->begintime = QStringLiteral("2026-12-11");
    other->amount = QStringLiteral("88");
    other->rflag = QStringLiteral("Y");
    other->memo = QStringLiteral("会务费");
    other->isLocalData = true;
    ItineraryEntity trip = tripWith({flightNode(QStringLiteral("2026-12-10")), hotelNode(QStringLiteral("2026-12-10"), QStringLiteral("2026-12-12")), other});
    ASSERT_TRUE(create(trip).success);
    for (const auto &[key, kind] : {std::pair{"flightinfo", 1}, {"hotelinfo", 4}, {"otherinfo", 16}}) {
        const QJsonArray sent = sentArray(QStringLiteral("creatTripPlanApp"), QString::fromLatin1(key));
        ASSERT_EQ(sent.size(), 1) << key;
        EXPECT_EQ(sent.first().toObject().value(QLatin1String("tripType")).toInt(), kind) << key;
    }
}

TEST_F(TripRequestsFixture, SubmitBodyCarriesHotelPricesAsJsonAndTheFixedAccountCode)
{
    auto hotel = hotelNode(QStringLiteral("2026-12-10"), QStringLiteral("2026-12-12"));
    hotel->roomPrices = QStringLiteral(R"([{"date":"2026-12-10","price":"600"},{"date":"2026-12-11","price":"600"}])");
    PassengerEntity guest;
    guest.mapJsonDictionary(QJsonObject{{QStringLiteral("passengername"), QStringLiteral("张伟")}, {QStringLiteral("idcard"), kDemoIdCard}});
    hotel->guestinfoarray = {guest};
    ItineraryEntity trip = tripWith({hotel});
    ASSERT_TRUE(create(trip).success);
    const QJsonObject sentHotel = sentArray(QStringLiteral("creatTripPlanApp"), QStringLiteral("hotelinfo")).first().toObject();
    EXPECT_TRUE(sentHotel.value(QLatin1String("roomPrices")).isArray());
    EXPECT_EQ(sentHotel.value(QLatin1String("roomPrices")).toArray().size(), 2);
    EXPECT_TRUE(sentHotel.value(QLatin1String("guestinfoarray")).isArray());
    EXPECT_EQ(session.backend().lastRequest(QStringLiteral("creatTripPlanApp")).field(QStringLiteral("dimaccount")), QStringLiteral("66021200"));
}

TEST_F(TripRequestsFixture, InternationalTravellerIsSentAsHeldAndNeverInvented)
{
    ItineraryEntity complete = tripWith({internationalFlight()});
    ASSERT_TRUE(create(complete).success);
    const QJsonObject entry = sentArray(QStringLiteral("creatTripPlanApp"), QStringLiteral("interflightinfo")).first().toObject();
    EXPECT_EQ(entry.value(QLatin1String("secretkey")).toString(), QStringLiteral("0123456789abcdef0123456789abcdef"));
    const QJsonObject pnr = QJsonDocument::fromJson(entry.value(QLatin1String("pnrinfo")).toString().toUtf8()).array().first().toObject();
    EXPECT_EQ(pnr.value(QLatin1String("journeyType")).toString(), QStringLiteral("OW"));
    EXPECT_EQ(pnr.value(QLatin1String("basecabin")).toString(), QStringLiteral("C"));
    EXPECT_EQ(pnr.value(QLatin1String("overrankflag")).toString(), QStringLiteral("0"));
    const QJsonObject passenger = QJsonDocument::fromJson(pnr.value(QLatin1String("passenger")).toString().toUtf8()).array().first().toObject();
    EXPECT_EQ(passenger.value(QLatin1String("surName")).toString(), QStringLiteral("ZHANG"));
    EXPECT_EQ(passenger.value(QLatin1String("birth")).toString(), QStringLiteral("1988-06-15"));
    EXPECT_EQ(passenger.value(QLatin1String("passengertype")).toString(), QStringLiteral("ADT"));

    // A missing document item stops the submission, named, before anything is sent.
    auto missing = internationalFlight();
    missing->birth.clear();
    missing->nationality.clear();
    ItineraryEntity incomplete = tripWith({missing});
    const int before = session.backend().requestCount(QStringLiteral("creatTripPlanApp"));
    const Answer refused = create(incomplete);
    EXPECT_FALSE(refused.success);
    EXPECT_EQ(refused.error.domain(), QStringLiteral("国际机票乘机人张伟缺少出生日期"));
    EXPECT_EQ(session.backend().requestCount(QStringLiteral("creatTripPlanApp")), before);
}

// The demo back end stores the plan and drops the connection: the phone sees a failure, sends
// again, and the plan is answered once, not stored twice; the resubmit guard then finds it.
TEST_F(TripRequestsFixture, LostReplyNeitherDuplicatesNorLosesThePlan)
{
    ItineraryEntity trip = storedTrip(QStringLiteral("DEZ_IOS_S2"), QStringLiteral("2026-12-10"), QStringLiteral("2026-12-15"),
                                      {flightNode(QStringLiteral("2026-12-10"))});
    session.backend().injectFault(QStringLiteral("creatTripPlanApp"), DemoFault::closeAfterAction(), 1);
    const Answer lost = create(trip);
    EXPECT_FALSE(lost.success);

    const Answer again = create(trip);
    ASSERT_TRUE(again.success) << again.error.domain().toStdString();
    Answer list;
    RQHTTPManager::postURL(QStringLiteral("queryTripPlanListApp"),
                           {{QStringLiteral("querytype"), 0}, {QStringLiteral("pageNo"), 1}, {QStringLiteral("pageSize"), 50}}, nullptr,
                           list.block());
    ASSERT_TRUE(wait(list));
    int copies = 0;
    for (const QJsonValue &row : list.response.rspData.toObject().value(QLatin1String("data")).toArray())
        copies += row.toObject().value(QLatin1String("billrecordid")).toString() == trip.billrecordid;
    EXPECT_EQ(copies, 1);

    // The stored copy, marked as sent, is dropped once the server names it.
    ASSERT_FALSE(TripDataBaseManager::updateDataBaseToProcessingWithItineraryEntity(trip).has_value());
    std::optional<QString> guard;
    TravelBookingCommonFunction::checkLocalProccessingTripIfExistInServerWithResponseBlock(
        nullptr, [&](bool, const std::optional<RQError> &error) { guard = error ? error->domain() : QString(); });
    ASSERT_TRUE(waitUntil([&] { return guard.has_value(); }));
    EXPECT_EQ(*guard, QStringLiteral("当前行程已经在服务器存在"));
    EXPECT_FALSE(TripDataBaseManager::dataItineraryEntityWithBillNumber(trip.billnumber).has_value());
}

TEST_F(TripRequestsFixture, ApprovalBooksTheNodesAndWithdrawalReturnsThePlan)
{
    ItineraryEntity trip = tripWith({flightNode(QStringLiteral("2026-12-10")), hotelNode(QStringLiteral("2026-12-10"), QStringLiteral("2026-12-12"))});
    const Answer created = create(trip);
    ASSERT_TRUE(created.success);
    const QString billNumber = created.response.rspData.toObject().value(QLatin1String("billnumber")).toString();
    const QString mainId = created.response.rspData.toObject().value(QLatin1String("billmainid")).toString();

    // Withdrawn from approval, the plan can take nodes again.
    trip.billnumber = billNumber;
    trip.billmainid = mainId;
    Answer withdrawn;
    TripPlanRequests::requestChehuiWithResponseBlock(trip, nullptr, withdrawn.block());
    ASSERT_TRUE(wait(withdrawn));
    ASSERT_TRUE(withdrawn.success) << withdrawn.error.domain().toStdString();
    EXPECT_EQ(serverPlan(billNumber).value(QLatin1String("finishflag")).toInt(), 3);

    ItineraryEntity server;
    server.billnumber = billNumber;
    server.billmainid = mainId;
    server.finishflag = 3;
    auto extra = flightNode(QStringLiteral("2026-12-12"), QStringLiteral("CA1501"));
    extra->itemrecordid = BaseEntity::createBillRecordId();
    server.addEntity(*extra);
    Answer resubmitted;
    TripPlanRequests::requestSubmitTuihuiCheHuiWithTaskId(server, QString(), nullptr, resubmitted.block());
    ASSERT_TRUE(wait(resubmitted));
    ASSERT_TRUE(resubmitted.success) << resubmitted.error.domain().toStdString();
    EXPECT_EQ(session.backend().lastRequest(QStringLiteral("submitTripPlanItemApp")).field(QStringLiteral("awaken")), QString());
    EXPECT_TRUE(session.backend().lastRequest(QStringLiteral("submitTripPlanItemApp")).hasField(QStringLiteral("awaken")));

    // The approver agrees in the workflow: the flights are issued, the hotel booked.
    DemoBillLedger::Bill *bill = session.backend().bills().find(mainId);
    ASSERT_NE(bill, nullptr);
    EXPECT_EQ(bill->status, QStringLiteral("approving"));
    bill->status = QStringLiteral("approved");
    const QJsonObject approved = serverPlan(billNumber);
    EXPECT_EQ(approved.value(QLatin1String("finishflag")).toInt(), 2);
    const QJsonArray flights = approved.value(QLatin1String("flightinfoList")).toArray();
    ASSERT_EQ(flights.size(), 2);
    for (const QJsonValue &flight : flights)
        EXPECT_EQ(flight.toObject().value(QLatin1String("status")).toInt(), 40000);
    EXPECT_EQ(approved.value(QLatin1String("hotelinfoList")).toArray().first().toObject().value(QLatin1String("status")).toInt(), 1);
}
