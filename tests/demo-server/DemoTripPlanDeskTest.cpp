// The demo back end's trip plans as a client sees them over loopback: who may send a plan, the
// list's query types and paging, the duplicate check, the travel standards and the lookups.
#include "DemoBackend.h"
#include "DemoEnvelope.h"
#include "DemoTestClient.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

namespace {

// List fields of a request travel as JSON text inside one form field, so an array is turned into
// text before it goes into a field list. An empty array becomes "[]", not an empty string.
QString compact(const QJsonArray &array)
{
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
}

// googletest builds a new fixture object for each test, so a test starts with its own back end and
// client. The tests lean on this: they reuse record ids such as "r1" and "r2" and count on the
// seeded plans, and a shared back end would answer a reused id with the older plan.
class DemoTripPlanDeskTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps googletest from running the test body, so a port that
        // can't be opened shows up here with its error text and not as a row of failed requests.
        ASSERT_TRUE(backend.listen()) << qPrintable(backend.errorString());
        client.setAccount(QStringLiteral("demo"), QStringLiteral("demo123"));
        // The token comes straight from the back end object, not through a sign-in request.
        // Account and token belong to one employee, so a test that switches employees sets both
        // again.
        client.setAccessToken(backend.signIn(QStringLiteral("demo")).value(QLatin1String("accesstoken")).toString());
    }

    // A plan with one flight of the demo employee on that day.
    DemoTestClient::Result send(const QString &recordId, const QString &day, const DemoTestClient::Fields &extra = {})
    {
        // The item's record id is derived from the plan's: "r2" gives "r2-f", which the lookup of
        // known record ids asks for later. Traveller and flight number are fixed, so two plans
        // sent for one day hold the same flight and differ by their record ids and the extra
        // fields.
        const QJsonObject flight{{QStringLiteral("flightnum"), QStringLiteral("MU5101")},
                                 {QStringLiteral("flightdate"), day},
                                 {QStringLiteral("idnumber"), QStringLiteral("110101198806150013")},
                                 {QStringLiteral("passengername"), QStringLiteral("张伟")},
                                 {QStringLiteral("itemrecordid"), recordId + QStringLiteral("-f")}};
        // The plan begins and ends on the day of its flight. None of the optional fields is here
        // (employee, rank, company), so a plain call shows what the back end does without them.
        DemoTestClient::Fields fields{{QStringLiteral("billprefix"), QStringLiteral("A")},
                                      {QStringLiteral("billrecordid"), recordId},
                                      {QStringLiteral("tbegindate"), day},
                                      {QStringLiteral("tenddate"), day},
                                      {QStringLiteral("memo"), QStringLiteral("客户拜访")},
                                      {QStringLiteral("flightinfo"), compact(QJsonArray{flight})}};
        // Extra fields are added behind the fixed ones and replace nothing. A caller should name
        // keys that are not in the list above, or the key goes out twice.
        fields.append(extra);
        return client.post(QStringLiteral("creatTripPlanApp"), fields);
    }

    // Asks for the first page of 50 rows, far more than the seven plans the tests count, so that
    // one page holds the whole list and the size of the array is the number of matching plans.
    // Paging itself is tested with a request of its own.
    QJsonArray list(int queryType, const DemoTestClient::Fields &extra = {})
    {
        DemoTestClient::Fields fields{{QStringLiteral("querytype"), QString::number(queryType)},
                                      {QStringLiteral("pageNo"), QStringLiteral("1")},
                                      {QStringLiteral("pageSize"), QStringLiteral("50")}};
        fields.append(extra);
        return client.post(QStringLiteral("queryTripPlanListApp"), fields).rspData().value(QLatin1String("data")).toArray();
    }

    // The back end has to be declared before the client: members are built in this order and
    // destroyed in reverse, and the client is built from the back end and must not outlive it.
    DemoBackend backend;
    DemoTestClient client{backend};
};

TEST_F(DemoTripPlanDeskTest, OnlyTheSignedInEmployeeSendsPlansAndARepeatIsAnsweredOnce)
{
    // Both refused plans come before the first accepted one. The count of seven further down would
    // be higher if either of them had been stored in spite of the refusal.
    EXPECT_EQ(send(QStringLiteral("r-other"), QStringLiteral("2026-12-10"), {{QStringLiteral("reqUserId"), QStringLiteral("TVX-E0002")}}).rspCode(),
              DemoEnvelope::BadParameter);
    // The rank is checked against the signed-in employee: R05 is refused here, while R03 goes
    // through in the next request. Leaving the field out is accepted too, as the repeat of "r1"
    // shows.
    EXPECT_EQ(send(QStringLiteral("r-rank"), QStringLiteral("2026-12-10"), {{QStringLiteral("rankid"), QStringLiteral("R05")}}).rspCode(),
              DemoEnvelope::BadParameter);

    const DemoTestClient::Result first = send(QStringLiteral("r1"), QStringLiteral("2026-12-10"),
                                              {{QStringLiteral("reqUserId"), QStringLiteral("TVX-E0001")}, {QStringLiteral("rankid"), QStringLiteral("R03")}});
    ASSERT_EQ(first.rspCode(), DemoEnvelope::Success);
    // The repeat is recognised by its plan record id, although it comes without the employee and
    // rank of the first request. The same plan number must come back, and the list size below
    // shows that no second plan was stored.
    const DemoTestClient::Result again = send(QStringLiteral("r1"), QStringLiteral("2026-12-10"));
    EXPECT_EQ(again.rspData().value(QLatin1String("billnumber")), first.rspData().value(QLatin1String("billnumber")));
    // The five fixture plans, the one sent and a colleague's plan delegated to the demo employee.
    const QJsonArray mine = list(0);
    // The three parts are kept apart so that a change in the fixture touches one figure: five
    // seeded plans, one sent here as "r1" and one delegated.
    EXPECT_EQ(mine.size(), 5 + 1 + 1);
    QStringList memos;
    for (const QJsonValue &row : mine)
        memos << row.toObject().value(QLatin1String("memo")).toString();
    EXPECT_TRUE(memos.contains("上海展会布展（代订）"));
    EXPECT_FALSE(memos.contains("广州客户回访")); // that colleague's plan is not delegated

    // Another employee sees none of it.
    client.setAccount(QStringLiteral("emp0002"), QStringLiteral("demo123"));
    // The token is renewed together with the account; with the old token the requests below would
    // still carry the first employee's sign-in.
    client.setAccessToken(backend.signIn(QStringLiteral("emp0002")).value(QLatin1String("accesstoken")).toString());
    EXPECT_TRUE(list(0).isEmpty());
    // The list alone would not show that a plan stays closed to somebody who knows its number, so
    // it is also asked for directly. The test accepts whatever code the refusal has, as long as it
    // is not Success.
    EXPECT_NE(client.post(QStringLiteral("queryTripPlanApp"), {{QStringLiteral("billnumber"), first.rspData().value(QLatin1String("billnumber")).toString()}})
                  .rspCode(),
              DemoEnvelope::Success);
}

TEST_F(DemoTripPlanDeskTest, ListQueryTypesFiltersAndKnownRecordIds)
{
    // The new plan lies in December 2026, outside the June 2024 dates asked for below, so it adds
    // to the counts by state and memo but not to the one by date.
    ASSERT_EQ(send(QStringLiteral("r2"), QStringLiteral("2026-12-10")).rspCode(), DemoEnvelope::Success);
    EXPECT_EQ(list(1).size(), 3);  // in approval: the fixture's one, the new one and the delegated one
    EXPECT_EQ(list(3).size(), 2);  // where a changed ticket may go: the approved fixture plans
    // Plans that may take a node of 5 June 2024 and where a node of A202406000118 may move.
    EXPECT_EQ(list(2, {{QStringLiteral("begintdate"), QStringLiteral("2024-06-05")}, {QStringLiteral("enddate"), QStringLiteral("2024-06-05")}}).size(), 1);
    EXPECT_EQ(list(4, {{QStringLiteral("billnumber"), QStringLiteral("A202406000118")}}).size(), 1);
    // The text is the memo that send() gives its plans, so the single match is the plan sent
    // above, and a filter that was ignored would return all seven.
    EXPECT_EQ(list(0, {{QStringLiteral("formmemo"), QStringLiteral("客户拜访")}}).size(), 1);

    // With seven plans and three to a page, page 2 holds the fourth to the sixth, so it is full,
    // and the total still counts the plans on all pages. Page 3 would have a single row, which is
    // why page 2 is the better proof that the page number is used.
    const DemoTestClient::Result page = client.post(QStringLiteral("queryTripPlanListApp"),
                                                    {{QStringLiteral("querytype"), QStringLiteral("0")},
                                                     {QStringLiteral("pageNo"), QStringLiteral("2")},
                                                     {QStringLiteral("pageSize"), QStringLiteral("3")},
                                                     {QStringLiteral("billrecordidlist"), compact(QJsonArray{QStringLiteral("r2"), QStringLiteral("nope")})}});
    EXPECT_EQ(page.rspData().value(QLatin1String("data")).toArray().size(), 3);
    EXPECT_EQ(page.rspData().value(QLatin1String("total")).toInt(), 7);
    // The list request also answers which of the client's record ids the back end knows: "r2"
    // comes back and "nope" is left out without failing the request.
    EXPECT_EQ(page.rspData().value(QLatin1String("billrecordidlist")).toArray(), QJsonArray{QStringLiteral("r2")});

    // The same question without a list, and for items as well as plans. "r2-f" is the id send()
    // made for the flight of "r2"; the unknown "x" is dropped from the answer.
    const QJsonObject known = client.post(QStringLiteral("queryBillRecordIdListApp"),
                                          {{QStringLiteral("billrecordidlist"), compact(QJsonArray{QStringLiteral("r2")})},
                                           {QStringLiteral("fitemrecordidlist"), compact(QJsonArray{QStringLiteral("r2-f"), QStringLiteral("x")})}})
                                  .rspData();
    EXPECT_EQ(known.value(QLatin1String("billrecordidlist")).toArray(), QJsonArray{QStringLiteral("r2")});
    EXPECT_EQ(known.value(QLatin1String("fitemrecordidlist")).toArray(), QJsonArray{QStringLiteral("r2-f")});
}

TEST_F(DemoTripPlanDeskTest, DuplicateCheckStandardsAndLookups)
{
    // This plan is what the check below runs into: it puts MU5101 of 2026-12-10 for the same
    // identity number into the back end.
    ASSERT_EQ(send(QStringLiteral("r3"), QStringLiteral("2026-12-10")).rspCode(), DemoEnvelope::Success);
    // Three values describe the flight: traveller, flight number and day. The request carries no
    // record id, so the match has to be made on the flight itself. BadParameter is the answer for
    // a flight that is already planned.
    const QJsonObject asked{{QStringLiteral("idnumber"), QStringLiteral("110101198806150013")},
                            {QStringLiteral("flightnum"), QStringLiteral("MU5101")},
                            {QStringLiteral("flightdate"), QStringLiteral("2026-12-10")}};
    EXPECT_EQ(client.post(QStringLiteral("checkTripPlanItemExistApp"), {{QStringLiteral("flightinfo"), compact(QJsonArray{asked})}}).rspCode(),
              DemoEnvelope::BadParameter);
    // A copy with one value changed. As traveller and flight number stay the same, the Success
    // below shows that the day counts in the comparison.
    QJsonObject otherDay = asked;
    otherDay.insert(QStringLiteral("flightdate"), QStringLiteral("2026-12-11"));
    EXPECT_EQ(client.post(QStringLiteral("checkTripPlanItemExistApp"), {{QStringLiteral("flightinfo"), compact(QJsonArray{otherDay})}}).rspCode(),
              DemoEnvelope::Success);

    // Hotel 600 a night in Shanghai: within a manager's 700, over a clerk's 450, whom an
    // assistant (R02) may not exceed at all.
    auto hotel = [](const char *rank) {
        return QJsonObject{{QStringLiteral("rankid"), QString::fromLatin1(rank)}, {QStringLiteral("type"), QStringLiteral("3")},
                           {QStringLiteral("code"), QStringLiteral("SHA")}, {QStringLiteral("amount"), QStringLiteral("600.000000")}};
    };
    QJsonArray items{hotel("R03"), hotel("R01"), hotel("R02")};
    // QJsonArray::at() returns a copy, so setting the index on it changes nothing in the array
    // until replace() writes the object back.
    for (int i = 0; i < items.size(); ++i) {
        QJsonObject item = items.at(i).toObject();
        item.insert(QStringLiteral("index"), QString::number(i));
        items.replace(i, item);
    }
    const QJsonArray rows = client.post(QStringLiteral("cotrolStandardsValidateApp"), {{QStringLiteral("rankjson"), compact(items)}})
                                .rspData().value(QLatin1String("data")).toArray();
    // The checks below read the rows by position and expect them in the order sent: R03, R01, R02.
    // A wrong count ends the test here, before rows that don't exist are read.
    ASSERT_EQ(rows.size(), 3);
    // 600 is within the 700 of R03, so the flag is "0". For R01 it is above 450, so the flag is
    // "1", yet isSubmit "1" still lets the plan be sent. R02 gets isSubmit "0", which stops it.
    EXPECT_EQ(rows.at(0).toObject().value(QLatin1String("flag")).toString(), QStringLiteral("0"));
    EXPECT_EQ(rows.at(1).toObject().value(QLatin1String("flag")).toString(), QStringLiteral("1"));
    EXPECT_EQ(rows.at(1).toObject().value(QLatin1String("isSubmit")).toString(), QStringLiteral("1"));
    EXPECT_EQ(rows.at(2).toObject().value(QLatin1String("isSubmit")).toString(), QStringLiteral("0"));
    // A rank the back end doesn't know refuses the request as a whole; it is not answered as a row
    // without a limit.
    EXPECT_EQ(client.post(QStringLiteral("cotrolStandardsValidateApp"), {{QStringLiteral("rankjson"), compact(QJsonArray{hotel("R99")})}}).rspCode(),
              DemoEnvelope::BadParameter);

    // The lookups are checked for an answer with content, not for particular entries, so their
    // data can grow without a change here.
    EXPECT_FALSE(client.post(QStringLiteral("queryTravelPlanDetailFiledsApp")).rspData().value(QLatin1String("columnInfo")).toArray().isEmpty());
    EXPECT_FALSE(client.post(QStringLiteral("getHotelBusiAreaAndBrands"), {{QStringLiteral("citycode"), QStringLiteral("SHA")}}, true)
                     .rspData().value(QLatin1String("brands")).toArray().isEmpty());
    EXPECT_EQ(client.post(QStringLiteral("queryTravelCodeApp")).rspCode(), DemoEnvelope::Success);
}

// A suite can't mix TEST and TEST_F, and this one uses no fixture class, so each of its tests
// builds its own back end and client. They edit a seeded plan, and a back end shared between them
// would let one test see the edits of another.
TEST(DemoTripPlanDeskUpdate, OnlyItemsBookedElsewhereChangeAndEachRequestAllOrNothing)
{
    DemoBackend backend;
    ASSERT_TRUE(backend.listen()) << qPrintable(backend.errorString());
    DemoTestClient client{backend};
    client.setAccount(QStringLiteral("demo"), QStringLiteral("demo123"));
    client.setAccessToken(backend.signIn(QStringLiteral("demo")).value(QLatin1String("accesstoken")).toString());
    const QString plan = QStringLiteral("A202406000118");
    // The field name selects the kind of node, such as "otherinfo" or "flightinfo". The client is
    // captured by reference, so the request goes out as whoever is signed in at the time of the
    // call; the last check of this test relies on that.
    auto update = [&](const char *field, const QJsonArray &nodes) {
        return client.post(QStringLiteral("updateTripPlanItemApp"),
                           {{QStringLiteral("billnumber"), plan}, {QString::fromLatin1(field), compact(nodes)}});
    };
    // Reads the plan anew on each call, so the checks compare what the back end has stored and not
    // what it answered to the update. With an empty list the object is empty and the comparisons
    // fail.
    auto other = [&] {
        return client.post(QStringLiteral("queryTripPlanApp"), {{QStringLiteral("billnumber"), plan}})
            .rspData().value(QLatin1String("otherList")).toArray().first().toObject();
    };

    // The supplementary node takes the sent fields, its texts kept as sent.
    const QJsonObject edited{{QStringLiteral("id"), QStringLiteral("O5501")},
                             {QStringLiteral("amount"), QStringLiteral("150")},
                             {QStringLiteral("memo"), QStringLiteral("停车#:=费")}};
    EXPECT_EQ(update("otherinfo", {edited}).rspCode(), DemoEnvelope::Success);
    EXPECT_EQ(other().value(QLatin1String("amount")).toString(), QStringLiteral("150"));
    EXPECT_EQ(other().value(QLatin1String("memo")).toString(), QStringLiteral("停车#:=费"));

    // Refused, nothing changes: a node booked here, an unknown node in the same request, text
    // that is no array.
    const QJsonArray flights = client.post(QStringLiteral("queryTripPlanApp"), {{QStringLiteral("billnumber"), plan}})
                                   .rspData().value(QLatin1String("flightinfoList")).toArray();
    // The next step takes a node id from this list. Without a flight it would send no id, and the
    // refusal would then prove nothing about nodes booked here.
    ASSERT_FALSE(flights.isEmpty());
    const QJsonObject booked{{QStringLiteral("id"), flights.first().toObject().value(QLatin1String("id"))},
                             {QStringLiteral("amount"), QStringLiteral("1")}};
    EXPECT_EQ(update("flightinfo", {booked}).rspCode(), DemoEnvelope::BadParameter);
    // The good node, with 99 in place of 150, comes before the unknown one. A back end that stored
    // nodes while still checking the rest would leave 99 behind; the amount read afterwards must
    // still be 150.
    QJsonObject again = edited;
    again.insert(QStringLiteral("amount"), QStringLiteral("99"));
    EXPECT_EQ(update("otherinfo", {again, QJsonObject{{QStringLiteral("id"), QStringLiteral("nope")}}}).rspCode(), DemoEnvelope::BadParameter);
    // The helper can only send well-formed arrays, so this request is written out to carry the
    // broken text.
    EXPECT_EQ(client.post(QStringLiteral("updateTripPlanItemApp"), {{QStringLiteral("billnumber"), plan}, {QStringLiteral("otherinfo"), QStringLiteral("{")}})
                  .rspCode(),
              DemoEnvelope::BadParameter);
    EXPECT_EQ(other().value(QLatin1String("amount")).toString(), QStringLiteral("150"));
    // Another employee's plan is not found.
    client.setAccessToken(backend.signIn(QStringLiteral("manager")).value(QLatin1String("accesstoken")).toString());
    client.setAccount(QStringLiteral("manager"), QStringLiteral("demo123"));
    // The owner sent this same edit with Success above, so the employee is the one thing that can
    // make it fail here.
    EXPECT_NE(update("otherinfo", {edited}).rspCode(), DemoEnvelope::Success);
}

TEST(DemoTripPlanDeskUpdate, ACarNodeChangesOnlyInTheCallersOwnPlan)
{
    DemoBackend backend;
    ASSERT_TRUE(backend.listen()) << qPrintable(backend.errorString());
    DemoTestClient client{backend};
    const QString plan = QStringLiteral("A202406000118");
    // Account and token are set together, since a request made with one employee's account and
    // another's token would test neither of them.
    const auto signIn = [&](const QString &login) {
        client.setAccount(login, QStringLiteral("demo123"));
        client.setAccessToken(backend.signIn(login).value(QLatin1String("accesstoken")).toString());
    };
    // The car is read as its owner, because others can't open the plan. This leaves the client
    // signed in as "demo": whoever calls car() and then needs another employee has to sign in
    // again.
    const auto car = [&] {
        signIn(QStringLiteral("demo"));
        return client.post(QStringLiteral("queryTripPlanApp"), {{QStringLiteral("billnumber"), plan}})
            .rspData().value(QLatin1String("carinfoList")).toArray().first().toObject();
    };
    const auto update = [&](const QJsonObject &node) {
        return client.post(QStringLiteral("updateTripPlanItemApp"),
                           {{QStringLiteral("billnumber"), plan}, {QStringLiteral("carinfo"), compact(QJsonArray{node})}});
    };
    // Makes sure that the node the checks read is the one the edit names. If the fixture's first
    // car were another, an untouched pickup time would be no proof of a refusal.
    ASSERT_EQ(car().value(QLatin1String("id")).toString(), QStringLiteral("C3301"));
    const QJsonObject edited{{QStringLiteral("id"), QStringLiteral("C3301")},
                             {QStringLiteral("gettime"), QStringLiteral("2024-06-03 11:00:00")},
                             {QStringLiteral("passengername"), QStringLiteral("李娜")}};

    // Another employee's plan is not found and stays as it was.
    signIn(QStringLiteral("manager"));
    EXPECT_NE(update(edited).rspCode(), DemoEnvelope::Success);
    EXPECT_EQ(car().value(QLatin1String("gettime")).toString(), QStringLiteral("2024-06-03 10:30:00"));

    // The owner's car takes the sent fields, though it was booked here.
    signIn(QStringLiteral("demo"));
    EXPECT_EQ(update(edited).rspCode(), DemoEnvelope::Success);
    EXPECT_EQ(car().value(QLatin1String("gettime")).toString(), QStringLiteral("2024-06-03 11:00:00"));
    EXPECT_EQ(car().value(QLatin1String("passengername")).toString(), QStringLiteral("李娜"));
    // The order number was not part of the edit. That it is still there shows that the sent fields
    // are laid over the node and do not replace it as a whole.
    EXPECT_EQ(car().value(QLatin1String("orderid")).toString(), QStringLiteral("CAR20240603001"));
}

TEST_F(DemoTripPlanDeskTest, ANodeMovesOnlyBetweenPlansOfOneCompany)
{
    // Three plans with the same flight on the same day; the record id keeps them apart and the
    // company is the one difference that matters for the move.
    const auto planOf = [&](const QString &recordId, const QString &corp) {
        return send(recordId, QStringLiteral("2026-12-10"), {{QStringLiteral("corpid"), corp}}).rspData().value(QLatin1String("billnumber")).toString();
    };
    const QString home = planOf(QStringLiteral("m1"), QStringLiteral("TVX-C001"));
    const QString sameCompany = planOf(QStringLiteral("m2"), QStringLiteral("TVX-C001"));
    const QString otherCompany = planOf(QStringLiteral("m3"), QStringLiteral("TVX-C002"));
    const QJsonObject sent = client.post(QStringLiteral("queryTripPlanApp"), {{QStringLiteral("billnumber"), home}}).rspData();
    // Going through a variant gives the id as text whether the reply holds it as a number or as a
    // string.
    const QString nodeId = sent.value(QLatin1String("flightinfoList")).toArray().first().toObject().value(QLatin1String("id")).toVariant().toString();
    ASSERT_FALSE(nodeId.isEmpty());
    const auto move = [&](const QString &to) {
        // Here "flightinfo" is an array of bare node ids, not of node objects as when a plan is
        // sent or updated.
        return client.post(QStringLiteral("changeTripPlanItemApp"), {{QStringLiteral("oldbillnumber"), home},
                                                                    {QStringLiteral("billnumber"), to},
                                                                    {QStringLiteral("flightinfo"), compact(QJsonArray{nodeId})}});
    };
    // The refused move has to come first. After a successful one the node is no longer in the
    // first plan, and the move to the other company would fail for that reason. The later Success
    // also shows that the refusal left the node where it was.
    const DemoTestClient::Result refused = move(otherCompany);
    EXPECT_EQ(refused.rspCode(), DemoEnvelope::BadParameter);
    // BadParameter stands for many refusals, so the message is compared as well to pin this one to
    // the company.
    EXPECT_EQ(refused.json().value(QLatin1String("rspMsg")).toString(), "只能改签到相同公司下的行程单中");
    EXPECT_EQ(move(sameCompany).rspCode(), DemoEnvelope::Success);
}

TEST_F(DemoTripPlanDeskTest, ATicketChangesOnlyIntoAPlanOfItsOwnCompany)
{
    // The issued G7 ticket of the fixture plan A202406000118 (the demo corporation TVX-C001).
    const QString otherCompany =
        send(QStringLiteral("r1"), QStringLiteral("2026-12-10"), {{QStringLiteral("corpid"), QStringLiteral("TVX-C002")}}).rspData().value(QLatin1String("billnumber")).toString();
    // The other plan is of the same company as the ticket's plan and gets its own record id; with
    // "r1" again the back end would answer the first plan, which is of the other company.
    const QString sameCompany =
        send(QStringLiteral("r2"), QStringLiteral("2026-12-11"), {{QStringLiteral("corpid"), QStringLiteral("TVX-C001")}}).rspData().value(QLatin1String("billnumber")).toString();
    ASSERT_FALSE(otherCompany.isEmpty());
    // Order, ticket and source plan stay fixed and the target alone varies. The same ticket is
    // therefore used twice, which works because a refused change must leave it as it was.
    const auto change = [&](const QString &to) {
        return client.post(QStringLiteral("trainChangeApplyAfterApp"), {{QStringLiteral("orderid"), QStringLiteral("TR20240605001")},
                                                                        {QStringLiteral("ticketno"), QStringLiteral("E123456789")},
                                                                        {QStringLiteral("frombillnumber"), QStringLiteral("A202406000118")},
                                                                        {QStringLiteral("tobillnumber"), to},
                                                                        {QStringLiteral("trainnumber"), QStringLiteral("G101")}});
    };
    const DemoTestClient::Result refused = change(otherCompany);
    EXPECT_EQ(refused.rspCode(), DemoEnvelope::BadParameter);
    EXPECT_EQ(refused.json().value(QLatin1String("rspMsg")).toString(), "只能改签到相同公司下的行程单中");
    EXPECT_EQ(change(sameCompany).rspCode(), DemoEnvelope::Success);

    // A flight ticket of the same plan likewise.
    const auto changeFlight = [&](const QString &to) {
        // The flight request names its order and ticket with other keys than the train request, so
        // it needs a helper of its own. Just the refusal is checked here; the accepted change of
        // this ticket is in the next test.
        return client.post(QStringLiteral("flightChangeApplyAfterApp"), {{QStringLiteral("billNum"), QStringLiteral("FB0005101")},
                                                                         {QStringLiteral("ticketNum"), QStringLiteral("781-2406035101")},
                                                                         {QStringLiteral("frombillnumber"), QStringLiteral("A202406000118")},
                                                                         {QStringLiteral("tobillnumber"), to},
                                                                         {QStringLiteral("toflightnum"), QStringLiteral("MU5103")}});
    };
    const DemoTestClient::Result flightRefused = changeFlight(otherCompany);
    EXPECT_EQ(flightRefused.json().value(QLatin1String("rspMsg")).toString(), "只能改签到相同公司下的行程单中");
}

// Every plan of the demo employee names its company, the one the application files plans for,
// so the issued MU5101 of A202406000118 changes into the fixture's other approved plan.
TEST_F(DemoTripPlanDeskTest, TheDemoPlansNameTheirCompanyAndATicketChangesIntoAnother)
{
    // A plan sent without a company belongs to the corporation signed in.
    const QString sent = send(QStringLiteral("r3"), QStringLiteral("2026-12-12")).rspData().value(QLatin1String("billnumber")).toString();
    ASSERT_FALSE(sent.isEmpty());
    // The list holds the seeded plans, the one just sent and the delegated one. Code and id of the
    // company are both compared, and the trace names the plan in a failure message, as the rows
    // would otherwise look alike.
    for (const QJsonValue &row : list(0)) {
        const QJsonObject plan = row.toObject();
        SCOPED_TRACE(plan.value(QLatin1String("billnumber")).toString().toStdString());
        EXPECT_EQ(plan.value(QLatin1String("companycode")).toString(), "TVX-C001");
        EXPECT_EQ(plan.value(QLatin1String("companyid")).toString(), "TVX-C001");
    }
    const DemoTestClient::Result changed =
        client.post(QStringLiteral("flightChangeApplyAfterApp"), {{QStringLiteral("billNum"), QStringLiteral("FB0005101")},
                                                                  {QStringLiteral("ticketNum"), QStringLiteral("781-2406035101")},
                                                                  {QStringLiteral("frombillnumber"), QStringLiteral("A202406000118")},
                                                                  {QStringLiteral("tobillnumber"), QStringLiteral("A202406000305")},
                                                                  {QStringLiteral("toflightnum"), QStringLiteral("MU5103")},
                                                                  {QStringLiteral("flightnum"), QStringLiteral("MU5103")},
                                                                  {QStringLiteral("delayflag"), QStringLiteral("0")}});
    ASSERT_EQ(changed.rspCode(), DemoEnvelope::Success) << changed.json().value(QLatin1String("rspMsg")).toString().toStdString();
    const QJsonObject target = client.post(QStringLiteral("queryTripPlanApp"), {{QStringLiteral("billnumber"), QStringLiteral("A202406000305")}}).rspData();
    // Collects the flights of the target plan with status 40100. The list must be exactly MU5103,
    // so a missing node, a second one or one that kept the old MU5101 all fail.
    QStringList waiting;
    for (const QJsonValue &flight : target.value(QLatin1String("flightinfoList")).toArray()) {
        if (flight.toObject().value(QLatin1String("status")).toInt() == 40100)
            waiting << flight.toObject().value(QLatin1String("flightnum")).toString();
    }
    EXPECT_EQ(waiting, QStringList{QStringLiteral("MU5103")});
}

// A flight booked in the run is listed under my orders with its plan's number, though its node
// came with an empty one, so a change started there names the right plan.
TEST_F(DemoTripPlanDeskTest, AFlightBookedInTheRunIsListedWithItsPlansNumber)
{
    // The node carries an empty plan number because the plan has none until it is created. The
    // back end must put in the number it gives out and not hand the empty text on to the order
    // list.
    const QJsonObject flight{{QStringLiteral("flightnum"), QStringLiteral("MU5137")},
                             {QStringLiteral("flightdate"), QStringLiteral("2026-12-18")},
                             {QStringLiteral("idnumber"), QStringLiteral("110101198806150013")},
                             {QStringLiteral("passengername"), QStringLiteral("张伟")},
                             {QStringLiteral("billnumber"), QString()},
                             {QStringLiteral("itemrecordid"), QStringLiteral("order-f")}};
    const QString number = client
                               .post(QStringLiteral("creatTripPlanApp"), {{QStringLiteral("billprefix"), QStringLiteral("A")},
                                                                          {QStringLiteral("billrecordid"), QStringLiteral("order-plan")},
                                                                          {QStringLiteral("tbegindate"), QStringLiteral("2026-12-18")},
                                                                          {QStringLiteral("tenddate"), QStringLiteral("2026-12-18")},
                                                                          {QStringLiteral("memo"), QStringLiteral("客户拜访")},
                                                                          {QStringLiteral("flightinfo"), compact(QJsonArray{flight})}})
                               .rspData()
                               .value(QLatin1String("billnumber"))
                               .toString();
    ASSERT_FALSE(number.isEmpty());
    // This reply has the array directly in rspData, not under "data" within an object, so it is
    // read from the whole JSON. The page field is "pageNum" here, while the plan list takes
    // "pageNo".
    const QJsonArray orders = client
                                  .post(QStringLiteral("queryOrderListApp"), {{QStringLiteral("querytype"), QStringLiteral("1")},
                                                                              {QStringLiteral("pageNum"), QStringLiteral("1")},
                                                                              {QStringLiteral("pageSize"), QStringLiteral("50")}})
                                  .json()
                                  .value(QLatin1String("rspData"))
                                  .toArray();
    // MU5137 is used by no other flight in these tests, so it picks out the order made here.
    // Comparing the whole list also fails if the booking is listed twice.
    QStringList numbers;
    for (const QJsonValue &order : orders) {
        if (order.toObject().value(QLatin1String("flightnum")).toString() == QLatin1String("MU5137"))
            numbers << order.toObject().value(QLatin1String("billnumber")).toString();
    }
    EXPECT_EQ(numbers, QStringList{number});
}

// The home header's coming trips are the signed-in employee's own approved plans with bookings,
// in the home data and on their own: each opens; a colleague sees none of them.
TEST_F(DemoTripPlanDeskTest, ComingTripsNameTheEmployeesOwnApprovedPlans)
{
    // Keeps the order and any repeats, so comparing two of these lists also compares the order of
    // the trips.
    const auto numbersOf = [](const QJsonArray &trips) {
        QStringList numbers;
        for (const QJsonValue &trip : trips)
            numbers << trip.toObject().value(QLatin1String("billnumber")).toString();
        return numbers;
    };
    const DemoTestClient::Result items = client.post(QStringLiteral("queryUserTripItemApp"), {{QStringLiteral("deptid"), QString()}});
    const QJsonArray trips = items.document().object().value(QLatin1String("rspData")).toArray();
    const QStringList numbers = numbersOf(trips);
    EXPECT_TRUE(numbers.contains(QStringLiteral("A202406000118"))) << numbers.join(',').toStdString();
    EXPECT_FALSE(numbers.contains(QStringLiteral("A202406000231"))) << "a plan in approval is no coming trip";
    // Opens each trip by its number, as a tap on it would. The number in the answer must be the
    // one asked for.
    for (const QJsonValue &trip : trips) {
        const QString number = trip.toObject().value(QLatin1String("billnumber")).toString();
        const DemoTestClient::Result read = client.post(QStringLiteral("queryTripPlanApp"), {{QStringLiteral("billnumber"), number}, {QStringLiteral("querytype"), QStringLiteral("1")}});
        EXPECT_EQ(read.rspData().value(QLatin1String("billnumber")).toString(), number);
        if (number == QLatin1String("A202406000118")) {
            // Array comparison depends on order, so the kinds must come as F, H, C, N, each once.
            // The outer parentheses keep the commas within the braces from being taken as further
            // arguments of the macro.
            EXPECT_EQ(trip.toObject().value(QLatin1String("types")).toArray(),
                      (QJsonArray{QJsonObject{{"type", "F"}}, QJsonObject{{"type", "H"}}, QJsonObject{{"type", "C"}},
                                  QJsonObject{{"type", "N"}}}));
        }
    }
    const QJsonObject home = client.post(QStringLiteral("queryMainPageDataApp"), {{QStringLiteral("deptid"), QString()}}).rspData();
    // The home data and the separate request must agree in content and order.
    EXPECT_EQ(numbersOf(home.value(QLatin1String("travelList")).toArray()), numbers);

    client.setAccount(QStringLiteral("manager"), QStringLiteral("demo123"));
    client.setAccessToken(backend.signIn(QStringLiteral("manager")).value(QLatin1String("accesstoken")).toString());
    const QJsonArray theirs = client.post(QStringLiteral("queryUserTripItemApp"), {{QStringLiteral("deptid"), QString()}})
                                  .document().object().value(QLatin1String("rspData")).toArray();
    // The check above that A202406000118 is among the numbers keeps this loop from passing on an
    // empty list.
    for (const QString &number : numbers)
        EXPECT_FALSE(numbersOf(theirs).contains(number)) << number.toStdString();
}

} // namespace

namespace {

// One traveller's round trip as the application sends it: the outward leg's keys, then the
// return leg's with "1" appended, one client record id for both.
QJsonObject tripPlanDeskRoundTrip(const QString &recordId, const QString &passenger, const QString &idNumber)
{
    QJsonObject entry;
    const QJsonObject out{{QStringLiteral("flightnum"), QStringLiteral("MF6001")}, {QStringLiteral("flightdate"), QStringLiteral("2026-12-20")},
                          {QStringLiteral("fromcity"), QStringLiteral("PEK")},     {QStringLiteral("tocity"), QStringLiteral("SHA")},
                          {QStringLiteral("finallyprice"), QStringLiteral("700")}, {QStringLiteral("airportprice"), QStringLiteral("50")},
                          {QStringLiteral("fuelprice"), QStringLiteral("100")}};
    const QJsonObject back{{QStringLiteral("flightnum"), QStringLiteral("MF6002")}, {QStringLiteral("flightdate"), QStringLiteral("2026-12-22")},
                           {QStringLiteral("fromcity"), QStringLiteral("SHA")},     {QStringLiteral("tocity"), QStringLiteral("PEK")},
                           {QStringLiteral("finallyprice"), QStringLiteral("600")}, {QStringLiteral("airportprice"), QStringLiteral("50")},
                           {QStringLiteral("fuelprice"), QStringLiteral("100")}};
    const QJsonObject traveller{{QStringLiteral("passengername"), passenger},
                                {QStringLiteral("idnumber"), idNumber},
                                {QStringLiteral("itemrecordid"), recordId}};
    // The outward leg and the traveller go in under their plain names.
    for (const QJsonObject &leg : {out, traveller})
        for (auto it = leg.begin(); it != leg.end(); ++it)
            entry.insert(it.key(), it.value());
    // The traveller is written a second time with the suffix, so the entry has "flightnum1" as
    // MF6002 beside "passengername1" and "itemrecordid1". Both record ids are the same text: a
    // back end that told legs apart by that id alone would drop the return flight as a repeat.
    for (const QJsonObject &leg : {back, traveller})
        for (auto it = leg.begin(); it != leg.end(); ++it)
            entry.insert(it.key() + QLatin1Char('1'), it.value());
    return entry;
}


TEST_F(DemoTripPlanDeskTest, ARoundTripKeepsEveryLegAndAResendStoresNothingTwice)
{
    // Two travellers on the same two flights, with a record id each, so neither flight number nor
    // record id alone is enough to tell the four legs apart.
    const QString roundTrips = compact(QJsonArray{tripPlanDeskRoundTrip(QStringLiteral("rt-a"), QStringLiteral("张伟"), QStringLiteral("110101198806150013")),
                                                  tripPlanDeskRoundTrip(QStringLiteral("rt-b"), QStringLiteral("李娜"), QStringLiteral("110101199001010027"))});
    const auto flightsOf = [&](const QString &number) {
        return client.post(QStringLiteral("queryTripPlanApp"), {{QStringLiteral("billnumber"), number}}).rspData();
    };
    // Gives one line of "name flight" pairs. They are sorted because the order in which the back
    // end stores the legs is not part of the test; a lost or doubled leg changes the line.
    const auto legs = [](const QJsonObject &plan) {
        QStringList shown;
        for (const QJsonValue &node : plan.value(QLatin1String("flightinfoList")).toArray())
            shown << node.toObject().value(QLatin1String("passengername")).toString() + QLatin1Char(' ')
                         + node.toObject().value(QLatin1String("flightnum")).toString();
        shown.sort();
        return shown.join(QStringLiteral(", ")).toStdString();
    };
    // Written in the order QString sorts by, the character code: 张 is U+5F20 and comes before 李,
    // U+674E.
    const std::string everyLeg = QStringLiteral("张伟 MF6001, 张伟 MF6002, 李娜 MF6001, 李娜 MF6002").toStdString();

    // A new plan: both travellers' outward and return legs, and the sum of all four.
    const DemoTestClient::Fields plan{{QStringLiteral("billprefix"), QStringLiteral("A")},
                                      {QStringLiteral("billrecordid"), QStringLiteral("rt-plan")},
                                      {QStringLiteral("tbegindate"), QStringLiteral("2026-12-20")},
                                      {QStringLiteral("tenddate"), QStringLiteral("2026-12-22")},
                                      {QStringLiteral("memo"), QStringLiteral("上海往返")},
                                      {QStringLiteral("gobackflightinfo"), roundTrips}};
    const DemoTestClient::Result created = client.post(QStringLiteral("creatTripPlanApp"), plan);
    ASSERT_EQ(created.rspCode(), DemoEnvelope::Success);
    const QString number = created.rspData().value(QLatin1String("billnumber")).toString();
    EXPECT_EQ(legs(flightsOf(number)), everyLeg);
    // Two travellers at 850 + 750 each make 3200. The value is read by way of text so that a
    // number and a string in the reply both work.
    EXPECT_EQ(flightsOf(number).value(QLatin1String("billamount")).toVariant().toString().toDouble(), 3200.0);
    // Sent again, the plan is answered and holds no more.
    EXPECT_EQ(client.post(QStringLiteral("creatTripPlanApp"), plan).rspData().value(QLatin1String("billnumber")).toString(), number);
    EXPECT_EQ(legs(flightsOf(number)), everyLeg);

    // Added to a plan under way (it has no flights yet): four legs, and nothing more when the
    // same nodes come again.
    const QString underWay = QStringLiteral("A202406000305");
    // The entries are those already stored in the first plan, with the same record ids. They are
    // still expected in this one, so a repeat has to be looked for within the plan and not across
    // all plans.
    const DemoTestClient::Fields add{{QStringLiteral("billnumber"), underWay}, {QStringLiteral("gobackflightinfo"), roundTrips}};
    const DemoTestClient::Result first = client.post(QStringLiteral("addTripPlanItemApp"), add);
    ASSERT_EQ(first.rspCode(), DemoEnvelope::Success) << first.body.toStdString();
    EXPECT_EQ(legs(flightsOf(underWay)), everyLeg);
    // A repeat is answered with Success, so a client that lost the first answer can send again;
    // the unchanged legs show that it stored nothing.
    EXPECT_EQ(client.post(QStringLiteral("addTripPlanItemApp"), add).rspCode(), DemoEnvelope::Success);
    EXPECT_EQ(legs(flightsOf(underWay)), everyLeg);
}

TEST_F(DemoTripPlanDeskTest, AnInternationalBookingKeepsItsTaxesInThePlan)
{
    // The passenger name record names its taxes "totalTax"; the plan's node and amount keep them.
    const QJsonObject pnr{{QStringLiteral("finallyprice"), QStringLiteral("3200")},
                          {QStringLiteral("totalTax"), QStringLiteral("410")},
                          {QStringLiteral("amount"), 3610},
                          {QStringLiteral("fromCity"), QStringLiteral("SHA")},
                          {QStringLiteral("toCity"), QStringLiteral("SIN")},
                          {QStringLiteral("flightInfo"), QStringLiteral("[]")},
                          {QStringLiteral("passenger"), QStringLiteral("[{\"passengername\":\"张伟\"}]")},
                          {QStringLiteral("itemrecordid"), QStringLiteral("intl-a")}};
    const QJsonObject entry{{QStringLiteral("pnrinfo"), compact(QJsonArray{pnr})}, {QStringLiteral("secretkey"), QStringLiteral("k")}};
    const DemoTestClient::Result created =
        client.post(QStringLiteral("creatTripPlanApp"), {{QStringLiteral("billprefix"), QStringLiteral("A")},
                                                         {QStringLiteral("billrecordid"), QStringLiteral("intl-plan")},
                                                         {QStringLiteral("tbegindate"), QStringLiteral("2026-12-20")},
                                                         {QStringLiteral("tenddate"), QStringLiteral("2026-12-22")},
                                                         {QStringLiteral("memo"), QStringLiteral("新加坡会议")},
                                                         {QStringLiteral("interflightinfo"), compact(QJsonArray{entry})}});
    ASSERT_EQ(created.rspCode(), DemoEnvelope::Success) << created.body.toStdString();
    const QJsonObject plan = client.post(QStringLiteral("queryTripPlanApp"),
                                         {{QStringLiteral("billnumber"), created.rspData().value(QLatin1String("billnumber")).toString()}})
                                 .rspData();
    const QJsonArray flights = plan.value(QLatin1String("flightinfoList")).toArray();
    // One record makes one node, even though its own flight list is empty.
    ASSERT_EQ(flights.size(), 1);
    // The tax arrives as "totalTax" and is read back as "taxamount", so the back end has to carry
    // it over to the name the plan's nodes use.
    EXPECT_EQ(flights.first().toObject().value(QLatin1String("taxamount")).toString(), QStringLiteral("410"));
    // 3200 would mean that the tax was lost and 4020 that it was added to an amount that already
    // held it.
    EXPECT_EQ(plan.value(QLatin1String("billamount")).toVariant().toString().toDouble(), 3610.0);
}

} // namespace
