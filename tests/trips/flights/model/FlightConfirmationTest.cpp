#include "DemoEnvelope.h"
#include "DemoSession.h"
#include "RQFlightComfirmData.h"
#include "RQFlightEntityList.h"
#include "TestSupport.h"
#include "TripAlertAnswerer.h"
#include "TripDataBaseManager.h"
#include "TripRulesTestPlans.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

using namespace triptest;
using tvx::test::waitUntil;

namespace {

PassengerEntity traveller(const QString &name, const QString &mobile, const QString &idNumber)
{
    PassengerEntity made;
    made.setPassengerName(name);
    made.setMobileNumber(mobile);
    made.setPassengerID(idNumber);
    return made;
}

// An international traveller with every document field filled.
PassengerEntity documented(const QString &name, const QString &mobile)
{
    PassengerEntity made = traveller(name, mobile, QStringLiteral("E12345678"));
    made.certificateEntity.idNumber = QStringLiteral("E12345678");
    made.certificateEntity.type = QStringLiteral("2");
    made.certificateEntity.validityDate = QStringLiteral("2030-01-01");
    made.birthday = QStringLiteral("1990-01-01");
    made.gender = QStringLiteral("1");
    made.familyName = QStringLiteral("ZHANG");
    made.englishName = QStringLiteral("SAN");
    made.nationalityKey = QStringLiteral("CN");
    made.certificateEntity.setIssueate(QStringLiteral("CN"));
    return made;
}

FlightsEntity offered(const QString &day, const QString &flightnum, const QString &price)
{
    FlightsEntity flight = *flightNode(day, flightnum);
    flight.passengername = QString();
    flight.idnumber = QString();
    flight.finallyprice = price;
    flight.adultairportprice = QStringLiteral("50");
    flight.adultfuelprice = QStringLiteral("0");
    return flight;
}

QJsonObject standardRows(int count, const char *flag = "0", const char *isSubmit = "1")
{
    QJsonArray rows;
    for (int i = 0; i < count; ++i)
        rows.append(QJsonObject{{QStringLiteral("flag"), QString::fromLatin1(flag)},
                                {QStringLiteral("isSubmit"), QString::fromLatin1(isSubmit)},
                                {QStringLiteral("index"), QString::number(i)},
                                {QStringLiteral("type"), QStringLiteral("1")}});
    return DemoEnvelope::success(QJsonObject{{QStringLiteral("data"), rows}});
}

struct Step {
    bool done = false;
    bool success = false;
    QString message;
    RQFlightComfirmData::ResponseBlock block()
    {
        return [this](bool ok, const QString &text) {
            done = true;
            success = ok;
            message = text;
        };
    }
};

class FlightConfirmationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(session.isListening());
        ASSERT_FALSE(session.signIn().isEmpty());
        for (const ItineraryEntity &trip : TripDataBaseManager::itineraryEntityList())
            TripDataBaseManager::deleteDataBaseWithBillNumber(trip.billnumber);
    }

    // A booking into a new local trip with the reason, department and dates filled in.
    RQFlightComfirmData booking(quint32 journey, const QList<FlightsEntity> &flights, const QList<PassengerEntity> &travellers)
    {
        RQFlightComfirmData data;
        data.flightData = RQFlightData::dataWithFlightCreateType(RQFlightData::NewTrip);
        data.flightData.tripType = journey;
        for (const FlightsEntity &flight : flights) {
            auto leg = std::make_shared<RQFlightSingleTripData>();
            leg->fromCityEntity.key = flight.fromcity;
            leg->toCityEntity.key = flight.tocity;
            leg->flightdate = RQDate::dateWithDoBestRecognizedDateString(flight.flightdateValue());
            leg->setEntity(flight);
            data.flightData.addFlightSingleTripData(leg);
        }
        ItineraryEntity trip = localTrip(QString(), flights.first().flightdateValue(), flights.last().flightdateValue());
        trip.deptid = QStringLiteral("D001");
        trip.deptname = QStringLiteral("销售部");
        data.flightData.RQItineraryEntity::setItineraryEntity(trip);
        data.passengerEntityArray = travellers;
        return data;
    }

    // Runs the checks as the confirm screen does; true when they let the booking through.
    bool runChecks(RQFlightComfirmData &data)
    {
        Step local;
        data.processSubmitStepByLocalCheckWithResponseBlock(nullptr, local.block());
        if (!local.done || !local.success)
            return false;
        auto server = std::make_shared<Step>();
        data.processSubmitStepByServerCheckWithResponseBlock(nullptr, server->block());
        return waitUntil([&] { return server->done; }, 3000) && server->success;
    }

    DemoSession session;
    HudLog hud;
};

// A ticket the server holds often comes without a "flightdate" of its own (the demo's plans send
// none): every step of its change takes the day of its take-off instead, never no day at all.
TEST_F(FlightConfirmationTest, AServerTicketWithoutItsOwnDayIsChangedOnItsTakeOffDay)
{
    const auto serverTicket = [] {
        FlightsEntity ticket;
        ticket.mapJsonDictionary(QJsonObject{{"id", "F9001"}, {"flightnum", "MU5101"}, {"airline", "MU"}, {"basecabin", "Y"},
                                             {"finallyprice", "1130"}, {"fromcity", "BJS"}, {"fromcityname", "北京"},
                                             {"tocity", "SHA"}, {"tocityname", "上海"}, {"takeofftime", "20261220080000"},
                                             {"landingtime", "20261220101500"}, {"status", 40000}});
        return ticket;
    };
    ItineraryEntity trip = localTrip(QStringLiteral("A202406000118"), QStringLiteral("2026-12-20"), QStringLiteral("2026-12-20"));
    trip.isLocalData = false;

    // The search form opens on the ticket's day.
    RQFlightData change = RQFlightData::dataWithFlightCreateType(RQFlightData::ChangeTicket);
    change.setItineraryEntity(trip, serverTicket());
    ASSERT_EQ(change.entityList().size(), 1);
    EXPECT_EQ(change.entityList().first()->flightdate.dateString(), QStringLiteral("2026-12-20"));

    // The change search names the ticket's day.
    RQFlightSingleTripData leg;
    leg.isLocalData = false;
    leg.setEntity(serverTicket());
    const auto [action, form] = RQFlightEntityList::domesticSearchForm(leg, change);
    EXPECT_EQ(action, QStringLiteral("getFlightChangeSearchApp"));
    EXPECT_EQ(form.value(QStringLiteral("flightdate")).toString(), QStringLiteral("2026-12-20"));

    // The same flight on the same day (the result list stamps the searched day on it) skips the
    // server's duplicate check; another day does not.
    for (const auto &[day, same] : {std::pair{"2026-12-20", true}, {"2026-12-21", false}}) {
        RQFlightComfirmData data;
        data.flightData = RQFlightData::dataWithFlightCreateType(RQFlightData::ChangeTicket);
        data.flightData.oldEntity = serverTicket();
        auto chosen = std::make_shared<RQFlightSingleTripData>();
        chosen->isLocalData = false;
        FlightsEntity flight = serverTicket();
        flight.setFlightdate(QString::fromLatin1(day));
        chosen->setEntity(flight);
        data.flightData.addFlightSingleTripData(chosen);
        EXPECT_EQ(data.checkIsGaiqianSameFlightAndSameDay(), same) << day;
    }
}

TEST_F(FlightConfirmationTest, InputChecksNameTheFirstMissingItem)
{
    const FlightsEntity flight = offered(QStringLiteral("2026-12-20"), QStringLiteral("MU5101"), QStringLiteral("800"));
    struct Case {
        std::function<void(ItineraryEntity &, QList<PassengerEntity> &)> change;
        QString message;
    };
    const Case cases[] = {
        {[](ItineraryEntity &trip, QList<PassengerEntity> &) { trip.memo.clear(); }, QStringLiteral("请输入出差事由")},
        {[](ItineraryEntity &trip, QList<PassengerEntity> &) { trip.memo = QString(101, QChar(u'差')); },
         QStringLiteral("出差事由不能超过100个字")},
        {[](ItineraryEntity &trip, QList<PassengerEntity> &) { trip.memo = QString(100, QChar(u'差')); }, QString()},
        {[](ItineraryEntity &trip, QList<PassengerEntity> &) { trip.setTenddate(QString()); }, QStringLiteral("请选择返程日期")},
        {[](ItineraryEntity &, QList<PassengerEntity> &travellers) { travellers.clear(); }, QStringLiteral("请至少添加一位乘机人")},
    };
    for (const Case &each : cases) {
        RQFlightComfirmData data = booking(RQFlightData::OneWay, {flight}, {traveller(QStringLiteral("张三"), QStringLiteral("13800000000"), kDemoIdCard)});
        ItineraryEntity trip = data.flightData.itineraryEntity();
        each.change(trip, data.passengerEntityArray);
        data.flightData.RQItineraryEntity::setItineraryEntity(trip);
        EXPECT_EQ(data.processSubmitStepIsValidSubmitData().value_or(QString()), each.message);
    }
    EXPECT_TRUE(hud.contains(QStringLiteral("请输入出差事由")));
}

TEST_F(FlightConfirmationTest, InternationalTravellersNeedDocumentsAndAreNeverTheSamePersonTwice)
{
    FlightsEntity flight = offered(QStringLiteral("2026-12-20"), QStringLiteral("CA937"), QStringLiteral("4200"));
    flight.orderchannel = 6;
    const PassengerEntity a = documented(QStringLiteral("张三"), QStringLiteral("13800000001"));
    const PassengerEntity b = documented(QStringLiteral("李四"), QStringLiteral("13800000002"));
    PassengerEntity undocumented = a;
    undocumented.familyName.clear();

    struct Case {
        QList<PassengerEntity> travellers;
        QString message;
    };
    const Case cases[] = {
        {{a, b}, QString()},
        {{a, b, a}, QStringLiteral("乘机人:张三 重复")},
        {{a, a, b}, QStringLiteral("乘机人:张三 重复")},
        {{undocumented, a}, QStringLiteral("乘机人: \"张三\" \n证件资料不全(如:英文姓等), 请补全后重新添加。")},
    };
    for (const Case &each : cases) {
        RQFlightComfirmData data = booking(RQFlightData::OneWay, {flight}, each.travellers);
        data.flightData.entityList().first()->toCityEntity.isChinaOut = true;
        EXPECT_EQ(data.processSubmitStepIsValidSubmitData().value_or(QString()), each.message);
    }
}

TEST_F(FlightConfirmationTest, ARoundTripForTwoGivesFourNodesInTravellerOrder)
{
    RQFlightComfirmData data = booking(RQFlightData::RoundTrip,
                                       {offered(QStringLiteral("2026-12-20"), QStringLiteral("MU5101"), QStringLiteral("800")),
                                        offered(QStringLiteral("2026-12-22"), QStringLiteral("MU5102"), QStringLiteral("800"))},
                                       {traveller(QStringLiteral("张三"), QStringLiteral("13800000001"), QStringLiteral("110101199001011234")),
                                        traveller(QStringLiteral("李四"), QStringLiteral("13800000002"), QStringLiteral("110101199202022345"))});
    data.processSubmitStepInitItineraryEntity();
    const auto &nodes = data.nodeDataList();
    ASSERT_EQ(nodes.size(), 4);
    const QStringList order{nodes[0].entity.passengername + nodes[0].entity.flightnum, nodes[1].entity.passengername + nodes[1].entity.flightnum,
                            nodes[2].entity.passengername + nodes[2].entity.flightnum, nodes[3].entity.passengername + nodes[3].entity.flightnum};
    EXPECT_EQ(order, (QStringList{QStringLiteral("张三MU5101"), QStringLiteral("张三MU5102"), QStringLiteral("李四MU5101"), QStringLiteral("李四MU5102")}));
    EXPECT_EQ(nodes[0].entity.itemrecordid, nodes[1].entity.itemrecordid);
    EXPECT_NE(nodes[0].entity.itemrecordid, nodes[2].entity.itemrecordid);
    EXPECT_EQ(nodes[0].entity.ticketTypeNumberUI, nodes[1].entity.ticketTypeNumberUI);
    EXPECT_NE(nodes[0].entity.ticketTypeNumberUI, nodes[2].entity.ticketTypeNumberUI);
    EXPECT_TRUE(nodes[2].entity.ticketTypeNumberUI.endsWith(QStringLiteral("-1")));
    EXPECT_EQ(nodes[1].entity.ticketIndexUI, 1u);
    EXPECT_EQ(nodes[3].entity.amount, QStringLiteral("850"));
    EXPECT_EQ(nodes[3].entity.paymentflag, QStringLiteral("N"));

    RQFlightComfirmData oneWay = booking(RQFlightData::OneWay, {offered(QStringLiteral("2026-12-20"), QStringLiteral("MU5101"), QStringLiteral("800"))},
                                         {traveller(QStringLiteral("张三"), QStringLiteral("13800000001"), kDemoIdCard)});
    EXPECT_TRUE(oneWay.nodeDataList().first().entity.ticketTypeNumberUI.isEmpty());
}

TEST_F(FlightConfirmationTest, ABookingWithinTheRulesBecomesANewLocalTrip)
{
    session.backend().scriptReply(QStringLiteral("cotrolStandardsValidateApp"), standardRows(1));
    RQFlightComfirmData data = booking(RQFlightData::OneWay, {offered(QStringLiteral("2026-12-20"), QStringLiteral("MU5101"), QStringLiteral("800"))},
                                       {traveller(QStringLiteral("张三"), QStringLiteral("13800000001"), QStringLiteral("110101199001011234"))});
    ASSERT_FALSE(data.processSubmitStepIsValidSubmitData().has_value());
    data.processSubmitStepInitItineraryEntity();
    ASSERT_TRUE(runChecks(data));

    const QJsonArray sent = QJsonDocument::fromJson(
        session.backend().lastRequest(QStringLiteral("checkTripPlanItemExistApp")).field(QStringLiteral("flightinfo")).toUtf8()).array();
    EXPECT_EQ(sent, (QJsonArray{QJsonObject{{QStringLiteral("idnumber"), QStringLiteral("110101199001011234")},
                                            {QStringLiteral("flightnum"), QStringLiteral("MU5101")},
                                            {QStringLiteral("flightdate"), QStringLiteral("2026-12-20")}}}));

    QString billNumber;
    ASSERT_FALSE(data.storeCheckedNodes(&billNumber).has_value());
    const auto stored = TripDataBaseManager::dataTripEntityListWithBillNumber(billNumber, 1).value_or(QList<TripDataBaseManager::NodeRef>());
    ASSERT_EQ(stored.size(), 1);
    const auto &node = static_cast<const FlightsEntity &>(*stored.first());
    EXPECT_EQ(node.displayMoney(), 850.0);
    EXPECT_EQ(node.paymentflag, QStringLiteral("N"));
    EXPECT_EQ(node.overrankflag, QStringLiteral("0"));
    EXPECT_EQ(node.delayflag, QStringLiteral("0"));
    EXPECT_EQ(node.statusNameDescription(), QStringLiteral("未提交"));

    // Booking the same flight again is refused before anything is asked.
    RQFlightComfirmData again = booking(RQFlightData::OneWay, {offered(QStringLiteral("2026-12-20"), QStringLiteral("MU5101"), QStringLiteral("800"))},
                                        {traveller(QStringLiteral("张三"), QStringLiteral("13800000001"), QStringLiteral("110101199001011234"))});
    again.processSubmitStepInitItineraryEntity();
    Step refused;
    again.processSubmitStepByLocalCheckWithResponseBlock(nullptr, refused.block());
    ASSERT_TRUE(refused.done);
    EXPECT_FALSE(refused.success);
    EXPECT_EQ(refused.message, QStringLiteral("2026-12-20 已有相同航班的飞机节点!"));
}

TEST_F(FlightConfirmationTest, OverTheStandardAsksForAReasonOrRefusesWhenItMayNotBeSubmitted)
{
    const auto make = [this] {
        RQFlightComfirmData data = booking(RQFlightData::RoundTrip,
                                           {offered(QStringLiteral("2026-12-20"), QStringLiteral("MU5101"), QStringLiteral("3800")),
                                            offered(QStringLiteral("2026-12-21"), QStringLiteral("MU5102"), QStringLiteral("3800"))},
                                           {traveller(QStringLiteral("张三"), QStringLiteral("13800000001"), QStringLiteral("110101199001011234"))});
        data.processSubmitStepInitItineraryEntity();
        return data;
    };

    // One result for two nodes: the second node stays within the standard.
    session.backend().scriptReply(QStringLiteral("cotrolStandardsValidateApp"), standardRows(1, "1", "1"), 1);
    RQFlightComfirmData data = make();
    Step server;
    data.processSubmitStepByServerCheckWithResponseBlock(nullptr, server.block());
    ASSERT_TRUE(answerReason(QStringLiteral("overStandardReasonAlert"), QStringLiteral("会议改期")));
    ASSERT_TRUE(waitUntil([&] { return server.done; }));
    EXPECT_TRUE(server.success);
    EXPECT_EQ(data.overStandardReason, QStringLiteral("会议改期"));
    const QList<FlightsEntity> flights = data.flightinfoList();
    ASSERT_EQ(flights.size(), 2);
    EXPECT_EQ(flights[0].overrankflag, QStringLiteral("1"));
    EXPECT_EQ(flights[0].overmemo, QStringLiteral("会议改期"));
    EXPECT_EQ(flights[1].overrankflag, QStringLiteral("0"));
    EXPECT_EQ(flights[1].overmemo, QString(""));

    session.backend().scriptReply(QStringLiteral("cotrolStandardsValidateApp"), standardRows(2, "1", "0"), 1);
    RQFlightComfirmData refused = make();
    EXPECT_FALSE(runChecks(refused));
    EXPECT_TRUE(hud.contains(QStringLiteral("您的订单已超标，不能提交")));
    EXPECT_TRUE(TripDataBaseManager::itineraryEntityList().isEmpty());
}

TEST_F(FlightConfirmationTest, OnlyTheLegOutsideATripBeingCarriedOutCarriesTheDelayReason)
{
    session.backend().scriptReply(QStringLiteral("cotrolStandardsValidateApp"), standardRows(2));
    RQFlightComfirmData data = booking(RQFlightData::RoundTrip,
                                       {offered(QStringLiteral("2026-12-20"), QStringLiteral("MU5101"), QStringLiteral("800")),
                                        offered(QStringLiteral("2026-12-26"), QStringLiteral("MU5102"), QStringLiteral("800"))},
                                       {traveller(QStringLiteral("张三"), QStringLiteral("13800000001"), QStringLiteral("110101199001011234"))});
    ItineraryEntity trip = data.flightData.itineraryEntity();
    trip.isLocalData = false;
    trip.billnumber = QStringLiteral("TP-SERVER-1");
    trip.finishflag = 2;
    trip.setTbegindate(QStringLiteral("2026-12-19"));
    trip.setTenddate(QStringLiteral("2026-12-22"));
    data.flightData.RQItineraryEntity::setItineraryEntity(trip);
    data.processSubmitStepInitItineraryEntity();

    Step local;
    data.processSubmitStepByLocalCheckWithResponseBlock(nullptr, local.block());
    ASSERT_TRUE(answerReason(QStringLiteral("delayReasonAlert"), QStringLiteral("客户临时延期")));
    ASSERT_TRUE(waitUntil([&] { return local.done; }));
    EXPECT_TRUE(local.success);
    const QList<FlightsEntity> flights = data.flightinfoList();
    EXPECT_EQ(flights[0].delayflag, QStringLiteral("0"));
    EXPECT_EQ(flights[1].delayflag, QStringLiteral("1"));
    EXPECT_EQ(flights[1].delaymemo, QStringLiteral("客户临时延期"));
}

TEST_F(FlightConfirmationTest, DecliningToWidenALocalTripStopsWhileAcceptingWidensIt)
{
    const auto make = [this] {
        RQFlightComfirmData data = booking(RQFlightData::RoundTrip,
                                           {offered(QStringLiteral("2026-12-20"), QStringLiteral("MU5101"), QStringLiteral("800")),
                                            offered(QStringLiteral("2026-12-28"), QStringLiteral("MU5102"), QStringLiteral("800"))},
                                           {traveller(QStringLiteral("张三"), QStringLiteral("13800000001"), QStringLiteral("110101199001011234"))});
        ItineraryEntity trip = data.flightData.itineraryEntity();
        trip.setTenddate(QStringLiteral("2026-12-22"));
        data.flightData.RQItineraryEntity::setItineraryEntity(trip);
        data.processSubmitStepInitItineraryEntity();
        return data;
    };
    RQFlightComfirmData declined = make();
    Step no;
    declined.processSubmitStepByLocalCheckWithResponseBlock(nullptr, no.block());
    EXPECT_EQ(alertMessage(QStringLiteral("tripPeriodAlert")), QStringLiteral("节点已超出当前行程单日期，是否修改行程单日期？"));
    ASSERT_TRUE(answerAlert(QStringLiteral("tripPeriodAlert"), QStringLiteral("否")));
    EXPECT_FALSE(waitUntil([&] { return no.done; }, 300));

    RQFlightComfirmData accepted = make();
    Step yes;
    accepted.processSubmitStepByLocalCheckWithResponseBlock(nullptr, yes.block());
    ASSERT_TRUE(answerAlert(QStringLiteral("tripPeriodAlert"), QStringLiteral("是")));
    ASSERT_TRUE(waitUntil([&] { return yes.done; }));
    EXPECT_EQ(accepted.flightData.itineraryEntity().tbegindateValue(), QStringLiteral("2026-12-20"));
    EXPECT_EQ(accepted.flightData.itineraryEntity().tenddateValue(), QStringLiteral("2026-12-28"));
    for (const FlightsEntity &flight : accepted.flightinfoList())
        EXPECT_EQ(flight.delayflag, QStringLiteral("0"));
}

TEST_F(FlightConfirmationTest, ChangingALocalFlightReplacesItsNodeAllOrNothing)
{
    struct Case {
        bool knownRow;
        QStringList flightsAfter;
    };
    // The old node's row goes and the new one comes in one write; an unknown row stops both.
    for (const Case &each : {Case{true, {QStringLiteral("MU5105")}}, Case{false, {QStringLiteral("MU5101")}}}) {
        for (const ItineraryEntity &trip : TripDataBaseManager::itineraryEntityList())
            TripDataBaseManager::deleteDataBaseWithBillNumber(trip.billnumber);
        const ItineraryEntity trip = storedTrip(QStringLiteral("DEZ_CHANGE_1"), QStringLiteral("2026-12-20"), QStringLiteral("2026-12-21"),
                                                {flightNode(QStringLiteral("2026-12-20"), QStringLiteral("MU5101"))});
        ASSERT_EQ(trip.flightinfoList.size(), 1);
        FlightsEntity changed = offered(QStringLiteral("2026-12-20"), QStringLiteral("MU5105"), QStringLiteral("900"));
        changed.objectID = each.knownRow ? trip.flightinfoList.first().objectID : QStringLiteral("no-such-row");
        RQFlightComfirmData data = booking(RQFlightData::OneWay, {changed}, {traveller(QStringLiteral("张伟"), QStringLiteral("13800000000"), kDemoIdCard)});
        data.flightData.RQItineraryEntity::setItineraryEntity(trip);
        data.flightData.updateFlightCreateType(RQFlightData::ChangeTicket);
        data.processSubmitStepInitItineraryEntity();
        QString billNumber;
        const auto error = data.storeCheckedNodes(&billNumber);
        EXPECT_EQ(error.has_value(), !each.knownRow);
        ItineraryEntity stored = TripDataBaseManager::dataItineraryEntityWithBillNumber(QStringLiteral("DEZ_CHANGE_1")).value_or(ItineraryEntity());
        TripDataBaseManager::addDatabaseTripEntityListToItineraryEntity(stored);
        QStringList flights;
        for (const FlightsEntity &flight : stored.flightinfoList)
            flights.append(flight.flightnum);
        EXPECT_EQ(flights, each.flightsAfter) << each.knownRow;
        if (each.knownRow) {
            EXPECT_EQ(billNumber, QStringLiteral("DEZ_CHANGE_1"));
        }
    }
}

} // namespace
