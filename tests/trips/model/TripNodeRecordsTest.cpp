/*
 * Checks the records of the five trip node kinds (flight, train, hotel, car and other) by filling
 * fields or reading JSON and comparing what the readers derive: status texts, amounts, completion
 * errors, dates and the JSON sent out again. The tests share one fixture that signs in a demo user
 * and pins the clocks to noon on 10 May 2024, so results that depend on the current time can be
 * repeated. A test that needs another moment pins the clocks again, and teardown releases them.
 * Many tests are tables: a loop builds a node for each row or changes one field on a shared node,
 * and prints the row when a check fails.
 */
#include "CarEntity.h"
#include "FlightsEntity.h"
#include "ItineraryEntity.h"
#include "HotelsEntity.h"
#include "OtherEntity.h"
#include "RQHotelEntityList.h"
#include "RQServerTime.h"
#include "TrainEntity.h"
#include "TripTestUser.h"

#include "RequestCommomData.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Local time, since no zone is given. The fixture dates are placed around it: 2024-05-09 has
// passed, 2024-05-11 is tomorrow, and 2024-05-12 12:00 is exactly 48 hours ahead.
const QDateTime kNow(QDate(2024, 5, 10), QTime(12, 0, 0));

// The text is read as UTF-8. Malformed JSON, or JSON whose top level is an array, gives an empty
// object instead of an error, so a slip in a fixture shows up as failed field checks.
QJsonObject json(const char *text)
{
    return QJsonDocument::fromJson(text).object();
}

class TripNodeRecordsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The sharing test compares nodes with this user's login name and document number, and the
        // car test expects the user's details in a newly made node, so the sign-in has to come
        // before the test body.
        signInTripUser(QStringLiteral("demo"));
        pinClocks(kNow);
    }
    // Also runs when an ASSERT has cut the test body short, so a pinned time does not carry over
    // into the next test.
    void TearDown() override { unpinClocks(); }
};

// ---- the node base and the other node ----

TEST_F(TripNodeRecordsTest, FlagReaders)
{
    OtherEntity node;
    // An untouched useflag is not the same as an empty one: the new node gives 3, while the empty
    // string in the loop below gives 0, as the unknown flag "2" does.
    EXPECT_EQ(node.userFlagType(), 3u) << "absent useflag";
    EXPECT_FALSE(node.isCancelStatus());
    // Only the first row names its type. The bare braces after it are converted to that same pair
    // type, so an added row must fit it.
    for (const auto &[flag, kind] : {std::pair{"0", 1u}, {"1", 2u}, {"2", 0u}, {"", 0u}}) {
        node.useflag = QString::fromLatin1(flag);
        EXPECT_EQ(node.userFlagType(), kind) << flag;
    }
    // The comparison is case sensitive: "Y" gives 1, but "y" falls to 3, the result for a flag
    // that is not known. An empty flag has its own result, 2.
    for (const auto &[flag, kind] : {std::pair{"Y", 1u}, {"N", 0u}, {"", 2u}, {"y", 3u}}) {
        EXPECT_EQ(BaseTripEntity::rFlagTypeWithRFlag(QString::fromLatin1(flag)), kind) << flag;
    }
    // Null and empty are treated alike here, unlike the useflag reader above.
    EXPECT_EQ(BaseTripEntity::rFlagTypeWithRFlag(QString()), 2u);
    node.rflag = QStringLiteral("");
    EXPECT_FALSE(node.isBudanFlag());

    EXPECT_EQ(node.overrankflag, "0") << "a new node is within the standard";
    EXPECT_EQ(node.delayflag, "0");

    // The two ids are compared: equal ids mean the node was not moved. Once billmainid is cleared
    // while frombillmainid still holds M1 they differ, and the flag reads true.
    node.frombillmainid = QStringLiteral("M1");
    node.billmainid = QStringLiteral("M1");
    EXPECT_FALSE(node.isMoveNodeFlag());
    node.billmainid = QString();
    EXPECT_TRUE(node.isMoveNodeFlag());
}

// A node's dictionary form (what the plan requests send) carries the kind's own number, whatever
// was stored under "tripType" before: a node made on the device has stored nothing.
TEST_F(TripNodeRecordsTest, EveryKindSendsItsOwnNumber)
{
    FlightsEntity flight;
    TrainEntity train;
    HotelsEntity hotel;
    CarEntity car;
    OtherEntity other;
    // The kinds are separate powers of two. The nodes are reached through base pointers, so the
    // loop checks what a caller that knows only the base class receives.
    const std::pair<BaseTripEntity *, int> kinds[] = {{&flight, 1}, {&train, 2}, {&hotel, 4}, {&car, 8}, {&other, 16}};
    for (const auto &[node, kind] : kinds) {
        EXPECT_EQ(node->jsonDictionary().value(QStringLiteral("tripType")).toInt(), kind) << "made on the device";
        node->mapJsonDictionary(QJsonObject{{QStringLiteral("tripType"), 0}});
        EXPECT_EQ(node->jsonDictionary().value(QStringLiteral("tripType")).toInt(), kind) << "read with a stray number";
    }
    // The flight has a second dictionary form, which must give the same number even though this
    // node has just read a 0 in the loop.
    EXPECT_EQ(flight.flightEntityDictionary().value(QStringLiteral("tripType")).toInt(), 1);
}

TEST_F(TripNodeRecordsTest, ProcessingNodesTurnFailedAfterFiveMinutes)
{
    FlightsEntity flight;
    TrainEntity train;
    HotelsEntity hotel;
    CarEntity car;
    OtherEntity other;
    for (BaseTripEntity *node : std::initializer_list<BaseTripEntity *>{&flight, &train, &hotel, &car, &other}) {
        // Both flags are set for the whole inner loop; only the modification time changes from row
        // to row.
        node->isProccessing = true;
        node->isLocalData = true;
        // Ages are seconds before the pinned clock. The limit lies between 299, still processing,
        // and 301, failed; 301 seconds back is 11:54:59. Age -400 is a time 400 seconds in the
        // future, 12:06:40, and it fails as well, so a time too far ahead is not taken as fresh.
        for (const auto &[age, text] : {std::pair{200, "处理中"}, {299, "处理中"}, {301, "处理失败"}, {-400, "处理失败"}}) {
            node->modifyTimeUI = kNow.addSecs(-age).toString(QStringLiteral("yyyyMMddHHmmss"));
            EXPECT_EQ(node->statusNameDescription(), QString::fromUtf8(text)) << node->tripType() << " at " << age;
        }
        node->modifyTimeUI = QStringLiteral("not a date");
        EXPECT_EQ(node->statusNameDescription(), "处理中") << "an unreadable time counts as no time at all";
    }
}

TEST_F(TripNodeRecordsTest, OtherNodeCompletionAndAmount)
{
    OtherEntity other;
    other.amount = QStringLiteral("88.5");
    other.begintime = QStringLiteral("2024-05-12");
    other.rflag = QStringLiteral("Y");
    other.useflag = QStringLiteral("0");
    auto error = other.canCompelteNode();
    // An ASSERT and not an EXPECT, because the next line dereferences the optional and must not
    // run when it is empty.
    ASSERT_TRUE(error);
    // The whole message is read from domain(). It has two lines: the kind of trip, then the reason
    // with the node's own date.
    EXPECT_EQ(error->domain(), "存在未完成的其他行程\n原因: 2024-05-12 大于当前时间");

    other.begintime = QStringLiteral("2024-05-09");
    EXPECT_FALSE(other.canCompelteNode()) << "a supplementary item whose day came";
    // The day has passed, yet changing only this flag from "Y" to "N" brings the refusal back, so
    // for this kind a past date alone is not enough.
    other.rflag = QStringLiteral("N");
    error = other.canCompelteNode();
    ASSERT_TRUE(error);
    // The comparison is exact, and this text has no space after the colon, unlike the date message
    // above.
    EXPECT_EQ(error->domain(), "存在未完成的其他行程\n原因:2024-05-09 暂不支持当前类型行程");

    EXPECT_DOUBLE_EQ(other.displayMoney(), 88.5);
    // With useflag "1" the node drops out of the trip: its amount becomes 0, and it no longer
    // blocks completion although rflag is still "N".
    other.useflag = QStringLiteral("1");
    EXPECT_DOUBLE_EQ(other.displayMoney(), 0.0);
    EXPECT_FALSE(other.canCompelteNode());
    // Text that is no number counts as 0. The useflag is put back to "0" in the next line so that
    // the 0 comes from the text and not from the cancelled state.
    other.amount = QStringLiteral("abc");
    other.useflag = QStringLiteral("0");
    EXPECT_DOUBLE_EQ(other.displayMoney(), 0.0);
}

TEST_F(TripNodeRecordsTest, JsonKeysOfTheNodeKinds)
{
    FlightsEntity flight;
    flight.ID = QStringLiteral("F1");
    // Both flags are set to true so that their absence from the dictionary shows they are left out
    // on purpose, and not merely because they are false.
    flight.isDelegateTask = true;
    flight.isLocalData = true;
    const QJsonObject flightJson = flight.jsonDictionary();
    EXPECT_EQ(flightJson.value("id").toString(), "F1");
    EXPECT_FALSE(flightJson.contains("isDelegateTask"));
    EXPECT_FALSE(flightJson.contains("isLocalData"));

    // Train and hotel nodes carry the delegate flag like any other field.
    TrainEntity train;
    train.isDelegateTask = true;
    EXPECT_TRUE(train.jsonDictionary().value("isDelegateTask").toBool());
    HotelsEntity hotel;
    // The status arrives as the text "1" and must still be read as the number 1. The guests come
    // in under "guestsarray" and are read back through passengerEntityList().
    hotel.mapJsonDictionary(json(R"({"isDelegateTask": true, "status": "1", "guestsarray": [{"passengername": "李四"}]})"));
    EXPECT_TRUE(hotel.isDelegateTask);
    EXPECT_EQ(hotel.status, 1);
    // Stops the test before first() would be called on an empty list.
    ASSERT_EQ(hotel.passengerEntityList().size(), 1);
    EXPECT_EQ(hotel.passengerEntityList().first().passengerName(), "李四");
}

// ---- flights ----

TEST_F(TripNodeRecordsTest, FlightStatusTexts)
{
    FlightsEntity flight;
    // The texts of 10000 and 20000 differ in one character, 预订中 against 预定中, so the two must not
    // be merged. A status that is not known, such as 12345, gives an empty text.
    for (const auto &[status, text] : {std::pair{0u, "未提交"}, {10000u, "预订中"}, {20000u, "预定中"}, {20100u, "预订失败"},
                                       {40000u, "已出票"}, {50303u, "改签失败"}, {90000u, "票已售罄"}, {12345u, ""}}) {
        flight.status = status;
        EXPECT_EQ(flight.statusNameDescription(), QString::fromUtf8(text)) << status;
    }
    // One node is changed step by step to show which rule wins. Status 40000 alone would read 已出票;
    // the supplementary flag blanks it; useflag "1" then gives the cancelled text; and a local
    // node reads as not submitted even with all of these still set.
    flight.status = 40000;
    flight.rflag = QStringLiteral("Y");
    flight.useflag = QStringLiteral("0");
    EXPECT_EQ(flight.statusNameDescription(), "") << "a supplementary node shows no status";
    flight.useflag = QStringLiteral("1");
    EXPECT_EQ(flight.statusNameDescription(), "已取消");
    flight.isLocalData = true;
    EXPECT_EQ(flight.statusNameDescription(), "未提交");
}

TEST_F(TripNodeRecordsTest, FlightShownAmount)
{
    struct Case {
        const char *ordertype;
        quint32 status;
        const char *useflag;
        double money;
    };
    // Price 1000, airport 50, fuel 20, fee 30, refund 600.
    const Case cases[] = {
        {"G", 20000, "0", 0},    {"G", 40000, "0", 1100}, {"", 40000, "0", 1070}, {"", 20000, "0", 1070},
        {"T", 10000, "0", 1070}, {"", 50202, "0", 630},   {"", 50202, "1", 630},  {"", 40000, "1", 0},
        {"", 30000, "0", 0},     {"", 99999, "0", 0},
    };
    // With no order type, status 40000 shows 1000 + 50 + 20 = 1070 and leaves the fee out, while
    // type "G" adds it: 1070 + 30 = 1100. Type "G" at 20000 shows 0. Status 50202 shows 600 + 30 =
    // 630, the refund and the fee, and keeps doing so with useflag "1", which brings an ordinary
    // 40000 ticket to 0. Status 30000 and the unknown 99999 show 0.
    for (const Case &c : cases) {
        FlightsEntity flight;
        flight.finallyprice = QStringLiteral("1000");
        flight.airportprice = QStringLiteral("50");
        flight.fuelprice = QStringLiteral("20");
        flight.fee = QStringLiteral("30");
        flight.refundamount = QStringLiteral("600");
        flight.ordertype = QString::fromLatin1(c.ordertype);
        flight.status = c.status;
        flight.useflag = QString::fromLatin1(c.useflag);
        EXPECT_DOUBLE_EQ(flight.displayMoney(), c.money) << c.ordertype << " " << c.status << " " << c.useflag;
    }
    // The plain airport and fuel prices are left unset here, so the adult ones step in: 500 + 50 +
    // 10 = 560.
    FlightsEntity adultFees;
    adultFees.finallyprice = QStringLiteral("500");
    adultFees.adultairportprice = QStringLiteral("50");
    adultFees.adultfuelprice = QStringLiteral("10");
    adultFees.status = 20200;
    EXPECT_DOUBLE_EQ(adultFees.displayMoney(), 560) << "adult fees when the ticket's own sum to 0";
}

TEST_F(TripNodeRecordsTest, FlightDurations)
{
    // Both spellings of a duration, with Chinese units and with a colon, must give the same
    // result: 13 h 40 min is 13 × 3600 + 40 × 60 = 49200 seconds. Minutes of zero are dropped from
    // the shown text, so "13:00" becomes "13h".
    for (const auto &[text, shown, seconds] : {std::tuple{"45分钟", "45m", 2700.0}, {"13:00", "13h", 46800.0},
                                               {"13小时40分钟", "13h40m", 49200.0}, {"13:40", "13h40m", 49200.0}}) {
        FlightsEntity flight;
        // These rows set no take-off or landing time, so the duration text is the only source. The
        // domestic flight below is the reverse case: 08:10 to 09:00 gives 50 minutes, or 3000
        // seconds.
        flight.orderchannel = 6;
        flight.duration = QString::fromUtf8(text);
        EXPECT_EQ(flight.timeIntervalDescriptionWithBeginDateAndEndDate(), QString::fromLatin1(shown)) << text;
        EXPECT_DOUBLE_EQ(flight.timeIntervalWithBeginDateAndEndDate(), seconds) << text;
    }
    FlightsEntity domestic;
    domestic.takeofftime = QStringLiteral("20240501081000");
    domestic.landingtime = QStringLiteral("20240501090000");
    EXPECT_EQ(domestic.timeIntervalDescriptionWithBeginDateAndEndDate(), "50m");
    EXPECT_DOUBLE_EQ(domestic.timeIntervalWithBeginDateAndEndDate(), 3000.0);
}

TEST_F(TripNodeRecordsTest, FlightLandingDay)
{
    // Calendar days are counted, not spans of 24 hours: 22:00 to 06:00 is only 8 hours but gives
    // +1, and 23:00 to 01:00 two dates later is 26 hours but gives +2. A landing dated before the
    // take-off, as happens across the date line, gives -1. The same day gives an empty text and
    // not "0". Both time spellings are accepted.
    for (const auto &[takeoff, landing, days, text] :
         {std::tuple{"20240501220000", "20240502060000", 1, "+1"}, {"20240501010000", "20240430230000", -1, "-1"},
          {"20240501080000", "20240501100000", 0, ""}, {"2024-05-01 23:00", "2024-05-03 01:00", 2, "+2"}}) {
        FlightsEntity flight;
        flight.takeofftime = QString::fromLatin1(takeoff);
        flight.landingtime = QString::fromLatin1(landing);
        EXPECT_EQ(flight.daysBetweenTakeoffTimeAndLandingTime(), days) << takeoff;
        EXPECT_EQ(flight.daysStringBetweenTakeoffTimeAndLandingTime(), QString::fromLatin1(text)) << takeoff;
    }
}

TEST_F(TripNodeRecordsTest, InternationalOrderOfThreeLegs)
{
    // The legs come under "flightDetails" and end up in cabingroups. The first leg alone has
    // take-off data and the last alone has landing data, so the checks below show which leg each
    // summary field is taken from.
    const FlightsEntity flight = FlightsEntity::flightWithDictionary(json(R"({
        "tocityname": "", "issueat": "CN", "familyname": "ZHANG", "gender": "M",
        "flightDetails": [
          {"flightnum": "MU587", "airlinename": "东方航空", "airline": "MU", "takeoffport": "PVG",
           "takeofftime": "20240601130000", "takeoffportname": "浦东国际机场", "tocityname": "洛杉矶",
           "landingport": "LAX", "baggagePieces": "2", "baggageWeight": "23", "codeshare": "false"},
          {"flightnum": "AA100", "airlinename": "美国航空", "airline": "AA", "tocityname": "纽约",
           "codeshare": "true"},
          {"flightnum": "AA200", "airlinename": "美国航空", "airline": "AA", "tocityname": "波士顿",
           "landingport": "BOS", "landingtime": "20240602090000", "landingportname": "洛根国际机场"}
        ]})"));
    EXPECT_TRUE(flight.isChinaOutFlight());
    ASSERT_EQ(flight.cabingroups.size(), 3);
    EXPECT_FALSE(flight.isDirectFlight());
    // With more than one stop a count stands in place of a city: three legs make two stops, "2次".
    // The value_or keeps an absent value from being dereferenced, so the check fails instead of
    // crashing.
    EXPECT_EQ(flight.transferCityName().value_or(QString()), "2次");
    EXPECT_EQ(flight.transferCityString(), "中转 2次");
    // The legs name two airlines, so the summary shows the text for several airlines. The node's
    // own flight number stays empty, and flightnumString() lists the legs' numbers instead.
    EXPECT_EQ(flight.airlinename, "多个航空公司");
    EXPECT_EQ(flight.flightnum, "");
    // The first leg says "false" and the last says nothing, so one leg marked "true" is enough to
    // mark the whole flight.
    EXPECT_EQ(flight.codeshare, "true");
    EXPECT_EQ(flight.takeoffport, "PVG");
    EXPECT_EQ(flight.landingport, "BOS");
    EXPECT_EQ(flight.tocityname, "波士顿") << "an empty arrival city is taken from the last leg";
    EXPECT_EQ(flight.flightdateValue(), "2024-06-01");
    // The order uses other key names than the record: "issueat" fills certificateCountry and
    // "familyname" fills surName.
    EXPECT_EQ(flight.certificateCountry, "CN");
    EXPECT_EQ(flight.surName, "ZHANG");
    EXPECT_EQ(flight.flightnumString(), "MU587,AA100,AA200");
    EXPECT_EQ(flight.cabingroups.first().baggages.baggagepieces, "2") << "baggage from the flat keys";
    EXPECT_EQ(flight.cabingroups.first().xilingLimitRole(), "最多允许携带2件行李。行李的重量每件不能超过23kg。");
    // The JSON gives no channel, so the value is set while the legs are read.
    EXPECT_EQ(flight.cabingroups.at(1).orderchannel, 6u);

    // A flight without legs counts as direct. Its transfer city is then an absent value, not an
    // empty name, while the display string is empty.
    FlightsEntity domestic;
    domestic.flightnum = QStringLiteral("CA1501");
    EXPECT_TRUE(domestic.isDirectFlight());
    EXPECT_FALSE(domestic.transferCityName());
    EXPECT_EQ(domestic.transferCityString(), "");
}

// The flight nodes of a trip plan reply take the order and offer shapes as any reply's node does,
// whether the reply is read from its text or from a parsed object.
TEST_F(TripNodeRecordsTest, ATripPlansFlightNodesTakeTheirShapesOnEveryRoad)
{
    // Three shapes in one reply: an order with its legs under "flightDetails", an offer that
    // already has "cabingroups", and a plain flight without legs, which must come through
    // unchanged.
    const QByteArray plan = QByteArrayLiteral(R"({"billnumber": "A202405000412", "flightinfoList": [
        {"id": "F0412", "status": 80000, "passengername": "张伟", "finallyprice": "5860", "taxamount": "920",
         "birthday": "1988-05-05", "gender": "MALE", "issueat": "CN", "familyname": "ZHANG", "englishname": "WEI",
         "validitydate": "2031-03-01", "nationality": "CN",
         "flightDetails": [
           {"flightnum": "CX365", "airline": "CX", "airlinename": "国泰航空", "fromcity": "SHA", "fromcityname": "上海",
            "tocity": "HKG", "tocityname": "香港", "takeoffport": "PVG", "takeoffportname": "浦东国际机场",
            "takeofftime": "20240506083000", "landingport": "HKG", "landingtime": "20240506111000",
            "baggagePieces": "2", "baggageWeight": "23"},
           {"flightnum": "SQ861", "airline": "SQ", "airlinename": "新加坡航空", "fromcity": "HKG", "tocity": "SIN",
            "tocityname": "新加坡", "takeoffport": "HKG", "takeofftime": "20240506133000", "landingport": "SIN",
            "landingportname": "樟宜机场", "landingtime": "20240506172000", "toterminal": "T3"}]},
        {"id": "F0413", "availableJourney": "{\"journeys\":[]}", "ticketingcarrier": "CX",
         "cabingroups": [
           {"flightnum": "CX712", "airlinename": "国泰航空", "takeoffport": "SIN", "takeofftime": "20240510090000"},
           {"flightnum": "CX366", "airlinename": "国泰航空", "landingport": "PVG", "landingtime": "20240510203000"}]},
        {"id": "F0414", "flightnum": "MU5101", "takeofftime": "20240603080000"}]})");
    // The plan's bytes are pasted in as the value of "rspData", and the closing brace ends the
    // envelope, so each road reads the same data.
    const QByteArray envelope = QByteArrayLiteral(R"({"msgType": "N", "rspCode": "000000", "rspData": )") + plan + "}";

    // The readers are lambdas of different types; std::function lets them share one array, with a
    // name to tell them apart in failure output.
    struct Road {
        const char *name;
        std::function<ItineraryEntity()> read;
    };
    // The lambdas capture plan and envelope by reference and are called only in the loop below,
    // while both are still alive.
    const Road roads[] = {
        {"reply text", [&] {
             const ResponseData reply = ResponseData::dataWithResponseBody(envelope);
             // Makes sure this road really has the reply's text to read from; without it the row
             // could end up testing the same thing as the parsed reply.
             EXPECT_TRUE(reply.rspData.hasText());
             return ItineraryEntity::dataWithResponseData(reply);
         }},
        {"parsed reply", [&] {
             ResponseData reply;
             reply.rspData = QJsonDocument::fromJson(plan).object();
             return ItineraryEntity::dataWithResponseData(reply);
         }},
        {"plan dictionary", [&] {
             // Goes around ResponseData altogether and maps the dictionary straight onto the plan.
             ItineraryEntity read;
             read.mapJsonDictionary(QJsonDocument::fromJson(plan).object());
             return read;
         }},
    };
    for (const Road &road : roads) {
        // The same checks run once for each road, so a failure without this name would not tell
        // which road broke.
        SCOPED_TRACE(road.name);
        // Held by value for the whole pass, because order, offer and domestic below are references
        // into its list.
        const ItineraryEntity read = road.read();
        // A wrong size ends the whole test, so the remaining roads are not run after it; going on
        // would index past the end of the list.
        ASSERT_EQ(read.flightinfoList.size(), 3);
        const FlightsEntity &order = read.flightinfoList.at(0);
        EXPECT_TRUE(order.isChinaOutFlight());
        ASSERT_EQ(order.cabingroups.size(), 2);
        // The order's keys are translated on reading: "birthday" to birth, "gender" to sex,
        // "englishname" to givenName and "validitydate" to identityVaildDate.
        EXPECT_EQ(order.birth, "1988-05-05");
        EXPECT_EQ(order.sex, "MALE");
        EXPECT_EQ(order.certificateCountry, "CN");
        EXPECT_EQ(order.surName, "ZHANG");
        EXPECT_EQ(order.givenName, "WEI");
        EXPECT_EQ(order.identityVaildDate, "2031-03-01");
        // The order itself has none of these fields. Departure values come from the first leg and
        // arrival values, terminal included, from the last.
        EXPECT_EQ(order.takeoffport, "PVG");
        EXPECT_EQ(order.takeofftime, "20240506083000");
        EXPECT_EQ(order.landingport, "SIN");
        EXPECT_EQ(order.landingportname, "樟宜机场");
        EXPECT_EQ(order.toterminal, "T3");
        EXPECT_EQ(order.fromcityname, "上海");
        EXPECT_EQ(order.tocityname, "新加坡");
        EXPECT_EQ(order.airlinename, "多个航空公司");
        EXPECT_EQ(order.flightnum, "");
        EXPECT_EQ(order.flightdateValue(), "2024-05-06");
        // With a single stop the city itself is named, the arrival city of the first leg, where
        // three legs gave a count.
        EXPECT_EQ(order.transferCityString(), "中转 香港");
        EXPECT_EQ(order.flightnumString(), "CX365,SQ861");
        EXPECT_EQ(order.cabingroups.first().baggages.baggagepieces, "2");
        EXPECT_EQ(order.cabingroups.at(1).orderchannel, 6u);
        // The leading space belongs to the text.
        EXPECT_EQ(order.tuigaiqianDisplayText(), " 退改及行李");

        // The offer's ends are filled from its legs in the same way, and its flight number stays
        // empty although both legs name the same airline.
        const FlightsEntity &offer = read.flightinfoList.at(1);
        EXPECT_EQ(offer.takeoffport, "SIN");
        EXPECT_EQ(offer.landingport, "PVG");
        EXPECT_EQ(offer.landingtime, "20240510203000");
        EXPECT_EQ(offer.flightnum, "");
        // The carrier is given once, on the offer, and is handed down to the legs, which do not
        // have the key themselves.
        EXPECT_EQ(offer.cabingroups.at(1).ticketingcarrier, "CX");

        const FlightsEntity &domestic = read.flightinfoList.at(2);
        EXPECT_FALSE(domestic.isChinaOutFlight());
        EXPECT_TRUE(domestic.cabingroups.isEmpty());
        EXPECT_EQ(domestic.flightnum, "MU5101");
    }
}

// A leg's day and baggage travel in its dictionary form: the day filled from the take-off when the
// reply left it out, the baggage under both spellings that replies use.
TEST_F(TripNodeRecordsTest, ALegsDictionaryCarriesItsDayAndBothBaggageSpellings)
{
    struct Case {
        const char *name;
        const char *baggage;
    };
    // The input differs in spelling and type, but the output must be the same for each row.
    // Numbers become text, so 2 is sent as "2". In the last row the empty "baggagepieces" must not
    // hide the filled "baggagePieces".
    const Case cases[] = {
        {"lower case", R"({"baggagepieces": "2", "baggageweight": "23", "baggageweightunit": "KG"})"},
        {"camel case as numbers", R"({"baggagePieces": 2, "baggageWeight": 23, "baggageWeightUnit": "KG"})"},
        {"empty lower case, camel case filled", R"({"baggagepieces": "", "baggagePieces": "2", "baggageWeight": "23", "baggageweightunit": "KG"})"},
    };
    for (const Case &each : cases) {
        SCOPED_TRACE(each.name);
        const QByteArray text = QByteArrayLiteral(R"({"flightnum": "CA925", "takeofftime": "20261216121000", "baggages": )") + each.baggage
                                + QByteArrayLiteral("}");
        FlightsEntity leg;
        leg.mapJsonDictionary(json(text));
        // Taken before the take-off changes below, since building it also settles the day from the
        // take-off of 16 December.
        const QJsonObject dictionary = leg.jsonDictionary();
        EXPECT_EQ(dictionary.value(QStringLiteral("flightdate")).toString(), QStringLiteral("2026-12-16"));
        // Moving the take-off to the 18th does not move the day, which stays at the 16th. Code
        // that changes takeofftime on a node already read must reset the day too, as the
        // completion test does with setFlightdate(QString()).
        leg.takeofftime = QStringLiteral("20261218121000");
        EXPECT_EQ(leg.flightdateValue(), QStringLiteral("2026-12-16")) << "kept once read";
        const QJsonObject baggages = dictionary.value(QStringLiteral("baggages")).toObject();
        // Whichever spelling came in, all six keys go out, so a receiver may read either.
        for (const auto &[key, value] : {std::pair{"baggagepieces", "2"}, {"baggagePieces", "2"}, {"baggageweight", "23"},
                                         {"baggageWeight", "23"}, {"baggageweightunit", "KG"}, {"baggageWeightUnit", "KG"}})
            EXPECT_EQ(baggages.value(QLatin1String(key)).toString(), QLatin1String(value)) << key;
    }
    // A stored day stays as it is; without a take-off there is no day to fill.
    FlightsEntity stored;
    stored.setFlightdate(QStringLiteral("2026-12-20"));
    stored.takeofftime = QStringLiteral("20261216121000");
    EXPECT_EQ(stored.jsonDictionary().value(QStringLiteral("flightdate")).toString(), QStringLiteral("2026-12-20"));
    // The key is missing altogether and not sent with an empty value.
    EXPECT_FALSE(FlightsEntity().jsonDictionary().contains(QStringLiteral("flightdate")));
}

TEST_F(TripNodeRecordsTest, FlightTextsAndSeats)
{
    FlightsEntity flight;
    flight.airlinename = QStringLiteral("中国国航");
    flight.flightnum = QStringLiteral("CA1501");
    flight.planetype = QStringLiteral("大型机");
    flight.punctualityrate = QStringLiteral("85");
    flight.takeoffportname = QStringLiteral("首都国际机场");
    flight.fromterminal = QStringLiteral("T3");
    EXPECT_EQ(flight.detailFlightInfo(), "中国国航 CA1501 | 大型机 | 准点率85%");
    EXPECT_EQ(flight.fromPortFullName(), "首都国际机场T3");
    // The short name drops the trailing 机场 before the terminal is added; the full name above keeps
    // it.
    EXPECT_EQ(flight.fromPortName(), "首都国际T3");

    flight.type = QStringLiteral("F");
    EXPECT_EQ(flight.seatType(), 3u);
    // The setter stores a letter in basecabin, 0 giving "A", and the cabin name is checked against
    // that field: "C" reads as 商务舱.
    flight.setSeatType(0);
    EXPECT_EQ(flight.basecabin, "A");
    flight.basecabin = QStringLiteral("C");
    EXPECT_EQ(flight.seatTypeName(), "商务舱");

    FlightsEntity bare;
    // The sentence grows with what is known: 无 when nothing is, the piece count alone, then the
    // weight limit added after it.
    EXPECT_EQ(bare.xilingLimitRole(), "无");
    bare.baggages.baggagepieces = QStringLiteral("2");
    EXPECT_EQ(bare.xilingLimitRole(), "最多允许携带2件行李。");
    // A weight is read as the number its text begins with.
    bare.baggages.baggageweight = QStringLiteral("23KG");
    EXPECT_EQ(bare.xilingLimitRole(), "最多允许携带2件行李。行李的重量每件不能超过23kg。");
    bare.baggages.baggageweight = QString();
    // With no rules stored, each of the three sections falls back to the same advice to ask the
    // airline.
    EXPECT_EQ(bare.tuiGaiQianRole(),
              "退票规定：请参考航空公司相关规定。\n\n改期规定：请参考航空公司相关规定。\n\n转签规定：请参考航空公司相关规定。");
}

// The logo is named by the carrier code in lower case; a code that is no plain name cannot reach
// another path of the service.
TEST_F(TripNodeRecordsTest, FlightLogoAddressNamesTheCarrierCodeAsOneFile)
{
    // This changes the settings object shared by the whole process, so the reload at the end of
    // the test is needed to keep the address out of later tests.
    RequestCommomData::share()->serviceDvmobileURL = QStringLiteral("http://127.0.0.1:8686");
    const QString base = QStringLiteral("http://127.0.0.1:8686/dvmobile/userpic/airpng/");
    // Dots pass unchanged, but "/", "?" and "=" are percent-encoded, so "../../x" stays one file
    // name, image..%2F..%2Fx.png. An empty code leaves the bare image.png.
    for (const auto &[airline, file] : {std::pair{"MU", "imagemu.png"}, {"3U", "image3u.png"}, {"ABCD", "imageabcd.png"},
                                        {"../../x", "image..%2F..%2Fx.png"}, {"MU?a=1", "imagemu%3Fa%3D1.png"}, {"", "image.png"}}) {
        FlightsEntity flight;
        flight.airline = QString::fromLatin1(airline);
        EXPECT_EQ(flight.plainCompanyLogoURL(), base + QString::fromLatin1(file)) << airline;
    }
    RequestCommomData::reloadShare();
}

TEST_F(TripNodeRecordsTest, FlightCompletionAndPredicates)
{
    FlightsEntity flight;
    flight.flightnum = QStringLiteral("CA1501");
    flight.takeofftime = QStringLiteral("20240511080000");
    flight.landingtime = QStringLiteral("20240511100000");
    flight.status = 20200;
    // Both times lie on the day after the pinned clock, so the flight is refused for its date and
    // the message names no status.
    auto error = flight.canCompelteNode();
    ASSERT_TRUE(error);
    EXPECT_EQ(error->domain(), "存在未完成的飞机行程\n原因: 2024-05-11 CA1501航班 不能完成行程");

    flight.takeofftime = QStringLiteral("20240509080000");
    flight.landingtime = QStringLiteral("20240509100000");
    flight.setFlightdate(QString()); // the first read kept the earlier day
    error = flight.canCompelteNode();
    ASSERT_TRUE(error);
    // Now the date has passed and the status is what blocks: 20200 is quoted in the message as
    // 已预订. Status 40000 below removes the last obstacle.
    EXPECT_EQ(error->domain(), "存在未完成的飞机行程\n原因: 2024-05-09 CA1501航班 \"已预订\"状态不能完成行程");
    flight.status = 40000;
    EXPECT_FALSE(flight.canCompelteNode());

    // The order type decides here: at the same status 20000 a "G" order cannot be cancelled, and
    // an order without a type can.
    flight.ordertype = QStringLiteral("G");
    flight.status = 20000;
    EXPECT_FALSE(flight.canCancelNodeStatus());
    flight.ordertype = QString();
    EXPECT_TRUE(flight.canCancelNodeStatus());
    flight.status = 30000;
    EXPECT_TRUE(flight.isCancelStatus());
    EXPECT_TRUE(flight.canCloseNodeStatus());
    EXPECT_TRUE(flight.canMoveNodeStatus());
    // A node that exists only on the device cannot be moved, even in a status that otherwise
    // allows it.
    flight.isLocalData = true;
    EXPECT_FALSE(flight.canMoveNodeStatus());
}

TEST_F(TripNodeRecordsTest, SharedNodesMatchWholeDocumentNumbers)
{
    // The signed-in user's document number is 310101199001011234.
    FlightsEntity flight;
    flight.loginname = QStringLiteral("someone");
    TrainEntity train;
    train.loginname = QStringLiteral("someone");
    CarEntity car;
    car.loginname = QStringLiteral("someone");
    // A field may list several numbers separated by commas, and a number matches only as a whole.
    // One with an extra leading digit and one cut short both fail, so a plain substring search
    // would not do. An empty field matches nobody.
    for (const auto &[ids, shared] : {std::pair{"310101199001011234", true}, {"440101198001010000,310101199001011234", true},
                                      {"9310101199001011234", false}, {"31010119900101123", false}, {"", false}}) {
        flight.idnumber = train.idcard = car.idcard = QString::fromLatin1(ids);
        EXPECT_EQ(train.isShareNode(), shared) << ids;
        EXPECT_EQ(car.isShareNode(), shared) << ids;
        EXPECT_EQ(flight.isShareNode(), shared) << ids;
    }
    train.idcard = QStringLiteral("310101199001011234");
    train.loginname = QStringLiteral("demo");
    EXPECT_FALSE(train.isShareNode()) << "the user's own node is never shared";

    // A hotel is matched through its guest list instead of a field of its own, and the delegate
    // flag switches sharing off even though the guest still matches.
    HotelsEntity hotel;
    hotel.loginname = QStringLiteral("someone");
    PassengerEntity guest;
    guest.setPassengerID(QStringLiteral("310101199001011234"));
    hotel.guestsarray = {guest};
    EXPECT_TRUE(hotel.isShareNode());
    hotel.isDelegateTask = true;
    EXPECT_FALSE(hotel.isShareNode());
}

// ---- trains ----

RQTrainInfo offer(const char *type, float price, const char *left)
{
    // The count of tickets left is stored as text; the lowest-offer test uses "0" for a sold-out
    // kind.
    RQTrainInfo info;
    info.type = QString::fromLatin1(type);
    info.price = price;
    info.num = QString::fromLatin1(left);
    return info;
}

TEST_F(TripNodeRecordsTest, TrainSeatKinds)
{
    // Case matters: "WZ" gives 101, as an empty type does, while "wz" gives 0.
    for (const auto &[type, kind] : {std::pair{"ydz", 4u}, {"gjrw", 9u}, {"WZ", 101u}, {"wz", 0u}, {"", 101u}}) {
        EXPECT_EQ(offer(type, 1, "1").seatType(), kind) << type;
    }
}

TEST_F(TripNodeRecordsTest, TrainLowestOffer)
{
    struct Case {
        QList<RQTrainInfo> offers;
        const char *lowest;
        float price;
        const char *outWz;
    };
    const Case cases[] = {
        {{offer("wz", 10.5f, "5"), offer("yz", 10.5f, "3"), offer("yw", 60, "0")}, "wz", 10.5f, "wz"},
        {{offer("yz", 10.5f, "3"), offer("wz", 10.5f, "5")}, "yz", 10.5f, "yz"},
        {{offer("wz", 10.5f, "5"), offer("yw", 8, "2")}, "yw", 8, "wz"},
        {{offer("yw", 60, "0"), offer("rw", 90, "0"), offer("yz", 30, "0")}, "yz", 30, "yz"},
        {{offer("rw", 90, "0"), offer("edz", 40, "2"), offer("wz", 5, "9")}, "edz", 40, "wz"},
    };
    // At equal prices the offer that stands first wins, as the first two rows show with wz and yz
    // both at 10.5. When everything is sold out the cheapest is still returned: 30 out of 60, 90
    // and 30. The two readers can disagree: in the last row lowestTrainInfo() gives edz at 40,
    // while lowestTrainOutWZ() gives wz at 5.
    for (const Case &c : cases) {
        TrainEntity train;
        train.train = c.offers;
        const auto lowest = train.lowestTrainInfo();
        ASSERT_TRUE(lowest);
        EXPECT_EQ(lowest->type, QString::fromLatin1(c.lowest)) << c.lowest;
        EXPECT_FLOAT_EQ(lowest->price, c.price);
        // Dereferenced without a check of its own, which holds only because each row has at least
        // one offer. The empty train below shows that both readers return no value then.
        EXPECT_EQ(train.lowestTrainOutWZ()->type, QString::fromLatin1(c.outWz)) << c.outWz;
    }
    TrainEntity empty;
    EXPECT_FALSE(empty.lowestTrainInfo());
    EXPECT_FALSE(empty.lowestTrainOutWZ());
    EXPECT_FALSE(empty.isHaveTicket());
}

TEST_F(TripNodeRecordsTest, TrainClassRuntimeAndStatus)
{
    // A lower-case letter is accepted, so "g1" is a fast train. Numbers without a letter are told
    // apart by their value: 6001 is a slow train and 7601 a commuter train, while 5999 has no
    // class. An unknown letter gives an empty text.
    for (const auto &[number, name] : {std::pair{"g1", "高速动车"}, {"1461", "普通旅客快车（普快）"}, {"5999", ""},
                                       {"7601", "通勤列车"}, {"6001", "普通旅客慢车（普客、普慢）"}, {"K1234", "快速"},
                                       {"", ""}, {"X12", ""}}) {
        TrainEntity train;
        train.trainnumber = QString::fromLatin1(number);
        EXPECT_EQ(train.trainCodeFirstLetterDescription(), QString::fromUtf8(name)) << number;
    }
    TrainEntity train;
    // Leading zeros are dropped, but zero minutes stay, giving 12时0分, where a flight's duration
    // would leave them out.
    for (const auto &[runtime, text] : {std::pair{"05:08", "5时8分"}, {"5:38", "5时38分"}, {"12:00", "12时0分"}}) {
        train.runtime = QString::fromLatin1(runtime);
        EXPECT_EQ(train.runtimeFormat(), QString::fromUtf8(text));
    }
    // The status is signed, and -2 is a real value meaning cancelled. An unknown one, 17, gives an
    // empty text.
    for (const auto &[status, text] : {std::pair{1, "预定中"}, {2, "预订失败"}, {-2, "已取消"}, {16, "已线下改签"}, {17, ""}}) {
        train.orderstatus = status;
        EXPECT_EQ(train.statusNameDescription(), QString::fromUtf8(text)) << status;
    }
    // The runs of spaces are part of the name and are compared exactly.
    EXPECT_EQ(TrainEntity::displayNameWithTrainType(2), "火车         软卧");
    EXPECT_EQ(TrainEntity::displayNameWithTrainType(5), "高铁     二等座");
}

TEST_F(TripNodeRecordsTest, TrainDatesAndLeadTime)
{
    // The arrival is built from the start date, the day count and the end time: 2024-05-12 plus 1
    // day at 06:30 is 2024-05-13 06:30.
    TrainEntity train;
    train.trainstartdate = QStringLiteral("2024-05-12");
    train.begintime = QStringLiteral("12:00");
    train.endtime = QStringLiteral("06:30");
    train.arrivedays = QStringLiteral("1");
    EXPECT_EQ(train.beginDate().dateStringWithFormatyyyyMMddHHmmss(), "2024-05-12 12:00:00");
    EXPECT_EQ(train.endDate().dateStringWithFormatyyyyMMddHHmmss(), "2024-05-13 06:30:00");
    EXPECT_EQ(train.arriveDate().dateString(), "2024-05-13");
    // The days move the arrival either way: a count below 0 moves it back.
    train.arrivedays = QStringLiteral("-1");
    EXPECT_EQ(train.endDate().dateStringWithFormatyyyyMMddHHmmss(), "2024-05-11 06:30:00");
    EXPECT_EQ(train.arriveDate().dateString(), "2024-05-11");
    train.arrivedays = QStringLiteral("1");
    // Departure exactly 48 h after the server time is not more than 48 h ahead.
    EXPECT_FALSE(train.isGreatThan48h());
    // This time has its own date, so it is not joined to trainstartdate. It is one minute past the
    // 48 hours, 172860 seconds ahead of noon.
    train.begintime = QStringLiteral("2024-05-12 12:01");
    EXPECT_TRUE(train.isGreatThan48h()) << "a 16-character time is read alone";
    pinClocks(kNow.addSecs(59));
    EXPECT_TRUE(train.isGreatThan48h()) << "172801 s ahead";
    // At 12:01:00 the gap is exactly 172800 seconds again, which is not more than 48 hours; one
    // second earlier it still was.
    pinClocks(kNow.addSecs(60));
    EXPECT_FALSE(train.isGreatThan48h());
}

TEST_F(TripNodeRecordsTest, TrainAmountAndRequests)
{
    struct Case {
        const char *ordertype;
        qint64 status;
        double money;
    };
    // Price 100, service fee 5, handling fee 10, refund 60.
    for (const Case &c : {Case{"G", 1, 0}, {"G", 4, 115}, {"", 4, 105}, {"", 13, 75}, {"", 0, 105}, {"", 10, 0}}) {
        // Status 4 shows 100 + 5 = 105, and type "G" adds the handling fee for 115. Status 13
        // shows 60 + 5 + 10 = 75, the refund with both fees. Status 10, and "G" at status 1, show
        // 0.
        TrainEntity train;
        train.price = 100;
        train.orderfee = QStringLiteral("5");
        train.fee = QStringLiteral("10");
        train.refundamount = QStringLiteral("60");
        train.ordertype = QString::fromLatin1(c.ordertype);
        train.orderstatus = c.status;
        EXPECT_DOUBLE_EQ(train.displayMoney(), c.money) << c.ordertype << c.status;
    }
    TrainEntity train;
    train.orderid = QStringLiteral("O1");
    train.ticketno = QStringLiteral("E123");
    // A missing reason is replaced by a standard text; a given one is passed on as it is.
    EXPECT_EQ(train.tuipiaoParametersWithReason(std::nullopt).value("explain").toString(), "火车票退票");
    EXPECT_EQ(train.tuipiaoParametersWithReason(QStringLiteral("行程取消")).value("explain").toString(), "行程取消");
    // The whole key list is compared, so an extra parameter would fail too. The keys come back
    // sorted, which fixes the order expected here.
    EXPECT_EQ(train.cancelGaiqianParameters().keys(), (QStringList{"orderid", "ticketno"}));
}

// ---- hotels ----

TEST_F(TripNodeRecordsTest, HotelStayAndUsedStatus)
{
    HotelsEntity hotel;
    hotel.intime = QStringLiteral("2024-05-01");
    hotel.outtime = QStringLiteral("2024-05-04");
    // The time is stored without a colon and shown as 18:00. When it is missing, only the time
    // drops out, and the two spaces around it remain in the text.
    hotel.latearrivetime = QStringLiteral("1800");
    EXPECT_EQ(hotel.stayDays(), "3天");
    EXPECT_EQ(hotel.arriveUITime(), "2024-05-01 18:00 以前");
    hotel.outtime = QStringLiteral("2024-05-01");
    // Leaving on the day of arrival still counts as one day and not zero.
    EXPECT_EQ(hotel.stayDays(), "1天");
    hotel.latearrivetime = QString();
    EXPECT_EQ(hotel.arriveUITime(), "2024-05-01  以前");

    hotel.intime = QStringLiteral("2024-05-08");
    hotel.outtime = QStringLiteral("2024-05-11");
    hotel.status = 1;
    hotel.hotelname = QStringLiteral("静安假日酒店");
    // One second before the check-out day begins the booking still reads as booked and cannot be
    // completed. At midnight it turns to used and completion is allowed, so the day decides and
    // not an hour of departure.
    pinClocks(QDateTime(QDate(2024, 5, 10), QTime(23, 59, 59)));
    EXPECT_EQ(hotel.statusNameDescription(), "已预订");
    auto error = hotel.canCompelteNode();
    ASSERT_TRUE(error);
    EXPECT_EQ(error->domain(), "存在未完成的酒店行程\n原因: 2024-05-08 静安假日酒店 不能完成行程");
    pinClocks(QDateTime(QDate(2024, 5, 11), QTime(0, 0, 0)));
    EXPECT_EQ(hotel.statusNameDescription(), "已使用");
    EXPECT_FALSE(hotel.canCompelteNode());
    // The stay is over, but status 9 still blocks completion, and this time the message quotes the
    // status.
    hotel.status = 9;
    error = hotel.canCompelteNode();
    ASSERT_TRUE(error);
    EXPECT_EQ(error->domain(), "存在未完成的酒店行程\n原因: 2024-05-08 静安假日酒店 \"预订中\"状态不能完成行程");
}

TEST_F(TripNodeRecordsTest, HotelAmount)
{
    // Status 2 counts only for a supplementary node: 900 with "Y" and 0 with "N". Status 7 shows
    // 0, as does a useflag of "1" on an otherwise counted booking, while 9 still shows the full
    // amount.
    for (const auto &[status, rflag, useflag, money] :
         {std::tuple{1, "N", "0", 900.0}, {2, "Y", "0", 900.0}, {2, "N", "0", 0.0}, {7, "N", "0", 0.0},
          {1, "N", "1", 0.0}, {9, "N", "0", 900.0}}) {
        HotelsEntity hotel;
        hotel.amount = QStringLiteral("900");
        hotel.status = status;
        hotel.rflag = QString::fromLatin1(rflag);
        hotel.useflag = QString::fromLatin1(useflag);
        EXPECT_DOUBLE_EQ(hotel.displayMoney(), money) << status << rflag << useflag;
        EXPECT_EQ(hotel.status, status) << "reading the amount writes nothing";
    }
}

// An older reply read as hotel nodes: its "data" in order, nothing when it is no success.
TEST_F(TripNodeRecordsTest, HotelListFromAnOlderReply)
{
    RQError error;
    const auto read = RQHotelEntityList::dataWithJavaJsonDictonary(
        json(R"({"result":"0","data":[{"hotelname":"A","status":1},{"hotelname":"B","status":"2"}]})"), &error);
    ASSERT_TRUE(read);
    ASSERT_EQ(read->dataList.size(), 2);
    EXPECT_EQ(read->dataList.at(0).hotelname, "A");
    EXPECT_EQ(read->dataList.at(0).status, 1);
    EXPECT_EQ(read->dataList.at(1).hotelname, "B");
    EXPECT_EQ(read->dataList.at(1).status, 2);

    // A successful reply with no hotels gives an empty list, which is not the same as no value.
    // The error argument may be left out.
    const auto empty = RQHotelEntityList::dataWithJavaJsonDictonary(json(R"({"result":"0","data":[]})"));
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->dataList.isEmpty());

    // A "result" other than "0" gives no value, and the reply's "msg" becomes the error's domain.
    EXPECT_FALSE(RQHotelEntityList::dataWithJavaJsonDictonary(json(R"({"result":"1","msg":"无权限"})"), &error));
    EXPECT_EQ(error.domain(), "无权限");
}

// ---- cars ----

TEST_F(TripNodeRecordsTest, CarAmount)
{
    // The full amount includes the cancellation fee: 120.50 + 20 = 140.5. Statuses 8 and 9, and a
    // useflag of "1", leave only the fee of 20.
    for (const auto &[status, useflag, money] :
         {std::tuple{9, "0", 20.0}, {4, "0", 140.5}, {4, "1", 20.0}, {8, "0", 20.0}, {7, "0", 140.5}}) {
        CarEntity car;
        car.amount = QStringLiteral("120.50");
        car.cancelfee = QStringLiteral("20");
        car.status = status;
        car.useflag = QString::fromLatin1(useflag);
        EXPECT_DOUBLE_EQ(car.displayMoney(), money) << status << useflag;
    }
}

TEST_F(TripNodeRecordsTest, LocalCarWhosePickupPassedCountsAsFailed)
{
    CarEntity car;
    car.isLocalData = true;
    car.gettime = kNow.addSecs(-60).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // The pickup was at 11:59, a minute before the pinned noon, so the status counts as 9 although
    // the stored one is still 0. The text does not follow it and stays at not submitted.
    EXPECT_EQ(car.currentStatus(), 9);
    EXPECT_EQ(car.statusNameDescription(), "未提交");
    EXPECT_EQ(car.status, 0) << "the reader stores nothing";
    // It goes out as failed: the JSON form carries the status as it counts now.
    EXPECT_EQ(car.jsonDictionary().value(QStringLiteral("status")).toInteger(), 9);
    // It counts in the plan's total as a failed car: its cancellation fee only.
    car.amount = QStringLiteral("56.80");
    car.cancelfee = QStringLiteral("0");
    EXPECT_DOUBLE_EQ(car.displayMoney(), 0.0);

    car.rflag = QStringLiteral("Y");
    EXPECT_EQ(car.currentStatus(), 0) << "a supplementary node keeps its status";
    // Put back so that the next check depends on the clock alone; with "Y" the stored status would
    // be returned anyway.
    car.rflag = QStringLiteral("N");
    // The server clock decides, not the device clock.
    RQServerTime::updateServerTime(kNow.addSecs(-3600));
    // The server clock now stands at 11:00, so the 11:59 pickup is still ahead and the stored
    // status counts again.
    EXPECT_EQ(car.currentStatus(), 0);
}

TEST_F(TripNodeRecordsTest, CarCompletionAndOrderActions)
{
    CarEntity car;
    car.gettime = QStringLiteral("2024-05-12 09:00:00");
    car.fromaddr = QStringLiteral("虹桥火车站");
    car.toaddr = QStringLiteral("陆家嘴");
    car.startlatitude = QStringLiteral("31.194");
    car.city = QStringLiteral("上海");
    car.delayflag = QStringLiteral("1");
    // Has to run after the pickup fields are set, because it copies them into the order's own
    // fields. It fills in rflag but leaves the delayflag set above alone.
    car.initCreateCarNode();
    EXPECT_EQ(car.delayflag, "1");
    EXPECT_EQ(car.rflag, "N");
    // The expected seconds are worked out from the same local time, so the check holds in whatever
    // zone the tests run.
    EXPECT_EQ(car.expectstarttimeValue(), QString::number(QDateTime(QDate(2024, 5, 12), QTime(9, 0)).toSecsSinceEpoch()));
    EXPECT_EQ(car.startdetailaddr, "虹桥火车站");
    EXPECT_EQ(car.toaddressdetail, "陆家嘴");
    EXPECT_EQ(car.expectstartlatitudeValue(), "31.194");
    // The passenger's details were not set by the test; they are filled in while the node is
    // initialised.
    EXPECT_EQ(car.idcard, "310101199001011234");
    EXPECT_EQ(car.passengerphone, "13800138000");
    EXPECT_EQ(car.cityname, "上海");

    CarEntity noTime;
    noTime.initCreateCarNode();
    // Without a pickup time the value is the text "0", not an empty string.
    EXPECT_EQ(noTime.expectstarttimeValue(), "0");

    // A node from the server without the expected pickup reads the pickup's own time and place,
    // in the record and in the JSON it is sent with.
    CarEntity server;
    server.gettime = QStringLiteral("2024-06-20 07:30:00");
    server.startlongitude = QStringLiteral("121.4");
    server.startlatitude = QStringLiteral("31.2");
    // The fallback returns the pickup time as it is written, while initCreateCarNode() stores
    // seconds since the epoch, so a reader of this value can meet either form.
    EXPECT_EQ(server.expectstarttimeValue(), server.gettime);
    EXPECT_EQ(server.expectstartlongitudeValue(), "121.4");
    EXPECT_EQ(server.expectstartlatitudeValue(), "31.2");
    const QJsonObject sent = server.jsonDictionary();
    EXPECT_EQ(sent.value(QStringLiteral("expectstarttime")).toString(), server.gettime);
    EXPECT_EQ(sent.value(QStringLiteral("expectstartlongitude")).toString(), "121.4");
    EXPECT_EQ(sent.value(QStringLiteral("expectstartlatitude")).toString(), "31.2");
    server.setExpectstarttime(QStringLiteral("1718839800"));
    // Once an expected time is stored, it is sent in place of the pickup time.
    EXPECT_EQ(server.jsonDictionary().value(QStringLiteral("expectstarttime")).toString(), "1718839800");

    car.status = 4;
    car.useflag = QStringLiteral("1");
    EXPECT_FALSE(car.canCancelOrder());
    car.useflag = QStringLiteral("0");
    EXPECT_TRUE(car.canCancelOrder());
    car.orderid = QStringLiteral("C100");
    car.amount = QStringLiteral("88");
    const QVariantMap cancel = car.cancelOrderParameters();
    EXPECT_EQ(cancel.value("order_id").toString(), "C100");
    EXPECT_EQ(cancel.value("reason_id").toString(), "58");
    EXPECT_FALSE(cancel.contains("channelcarid"));

    auto error = car.canCompelteNode();
    ASSERT_TRUE(error);
    // This reason has only the date, as the pickup is still ahead. After it has passed, the
    // message below quotes the status that blocks instead.
    EXPECT_EQ(error->domain(), "存在未完成的租车行程\n原因: 2024-05-12 不能完成行程");
    car.gettime = QStringLiteral("2024-05-09 09:00:00");
    error = car.canCompelteNode();
    ASSERT_TRUE(error);
    EXPECT_EQ(error->domain(), "存在未完成的租车行程\n原因: 2024-05-09 \"司机已确认\"状态不能完成行程");

    car.status = 9;
    EXPECT_FALSE(car.canBookTryAgainWithFinishType(2)) << "the pickup passed on the server clock";
    car.gettime = QStringLiteral("2024-05-12 09:00:00");
    // With the pickup ahead again, finish type 2 may be booked once more; type 1 is refused for
    // the same car and time.
    EXPECT_TRUE(car.canBookTryAgainWithFinishType(2));
    EXPECT_FALSE(car.canBookTryAgainWithFinishType(1));
    EXPECT_EQ(CarEntity().cartypeIdName(), std::nullopt);
    car.cartypeid = QStringLiteral("5");
    EXPECT_EQ(car.cartypeIdName().value_or(QString()), "商务型");
    car.cartypeid = QStringLiteral("4");
    // An id without a name, like a missing id, gives no value and not an empty name.
    EXPECT_FALSE(car.cartypeIdName());
}

} // namespace
