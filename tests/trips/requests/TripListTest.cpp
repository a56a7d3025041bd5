#include "DemoEnvelope.h"
#include "MyTripEntityList.h"
#include "TestSupport.h"
#include "TripDataBaseManager.h"
#include "TripRequestsFixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace triptest;
using tvx::test::waitUntil;

namespace {

class TripListTest : public TripRequestsFixture
{
protected:
    ItineraryEntity storeLocal(const QString &billNumber, const QString &begin, const QString &end, const QString &recordId = QString(),
                               bool processing = false)
    {
        ItineraryEntity trip = localTrip(billNumber, begin, end);
        trip.billrecordid = recordId;
        trip.addEntity(*flightNode(begin));
        EXPECT_FALSE(TripDataBaseManager::createDataBaseWithItineraryEntity(trip).has_value());
        if (processing) {
            ItineraryEntity stored = TripDataBaseManager::dataItineraryEntityWithBillNumber(billNumber).value_or(ItineraryEntity());
            TripDataBaseManager::addDatabaseTripEntityListToItineraryEntity(stored);
            EXPECT_FALSE(TripDataBaseManager::updateDataBaseToProcessingWithItineraryEntity(stored).has_value());
        }
        return trip;
    }

    struct Page {
        bool done = false;
        bool success = false;
        MyTripEntityList list;
        RQError error;
    };

    Page request(qint64 queryType, const MyTripEntityParam &param)
    {
        Page page;
        MyTripEntityList::requestMyTripListAtPageIndex(1, 15, queryType, param, nullptr,
                                                       [&](bool ok, const MyTripEntityList &list, const RQError &error) {
                                                           page = {true, ok, list, error};
                                                       });
        EXPECT_TRUE(waitUntil([&] { return page.done; }));
        return page;
    }

    static QStringList billNumbers(const MyTripEntityList &list)
    {
        QStringList numbers;
        for (const MyTripEntity &row : list.dataList)
            numbers.append(row.itineraryEntity.billnumber);
        return numbers;
    }
};

TEST_F(TripListTest, ServerKnownProcessingTripLeavesTheListAndTheStore)
{
    storeLocal(QStringLiteral("DEZ_IOS_L1"), QStringLiteral("2026-12-10"), QStringLiteral("2026-12-12"), QStringLiteral("R1"), true);
    storeLocal(QStringLiteral("DEZ_IOS_L2"), QStringLiteral("2026-12-20"), QStringLiteral("2026-12-22"));
    session.backend().scriptReply(QStringLiteral("queryTripPlanListApp"),
                                  DemoEnvelope::success(QJsonObject{{QStringLiteral("data"), QJsonArray()},
                                                                    {QStringLiteral("billrecordidlist"), QJsonArray{QStringLiteral("R1")}}}),
                                  1);
    MyTripEntityParam param;
    param.needLocalData = true;
    const Page page = request(0, param);
    EXPECT_TRUE(page.success);
    const DemoRequestRecord sent = session.backend().lastRequest(QStringLiteral("queryTripPlanListApp"));
    EXPECT_EQ(QJsonDocument::fromJson(sent.field(QStringLiteral("billrecordidlist")).toUtf8()).array(), QJsonArray{QStringLiteral("R1")});
    EXPECT_EQ(sent.field(QStringLiteral("querytime")), QStringLiteral("2026-12-10"));
    EXPECT_EQ(billNumbers(page.list), QStringList{QStringLiteral("DEZ_IOS_L2")});
    EXPECT_FALSE(TripDataBaseManager::dataItineraryEntityWithBillNumber(QStringLiteral("DEZ_IOS_L1")).has_value());
    EXPECT_TRUE(TripDataBaseManager::dataItineraryEntityWithBillNumber(QStringLiteral("DEZ_IOS_L2")).has_value());
}

TEST_F(TripListTest, DateQuestionLeavesProcessingTripsOutButStillAsksAboutThem)
{
    storeLocal(QStringLiteral("DEZ_IOS_L3"), QStringLiteral("2026-12-09"), QStringLiteral("2026-12-14"), QStringLiteral("R3"), true);
    storeLocal(QStringLiteral("DEZ_IOS_L4"), QStringLiteral("2026-12-09"), QStringLiteral("2026-12-14"));
    storeLocal(QStringLiteral("DEZ_IOS_L5"), QStringLiteral("2026-12-11"), QStringLiteral("2026-12-14"));
    Page page;
    MyTripEntityList::requestCheckTripIfExistCrossWithBeginDate(QStringLiteral("20261210"), QStringLiteral("2026-12-12 18:00:00"), true, nullptr,
                                                                [&](bool ok, const MyTripEntityList &list, const RQError &error) {
                                                                    page = {true, ok, list, error};
                                                                });
    ASSERT_TRUE(waitUntil([&] { return page.done; }));
    // Only the unsent trip that covers 10 to 12 December, and that is not waiting for the server.
    EXPECT_EQ(billNumbers(page.list), QStringList{QStringLiteral("DEZ_IOS_L4")});
    const DemoRequestRecord sent = session.backend().lastRequest(QStringLiteral("queryTripPlanListApp"));
    EXPECT_EQ(sent.field(QStringLiteral("querytype")), QStringLiteral("2"));
    EXPECT_EQ(sent.field(QStringLiteral("begintdate")), QStringLiteral("2026-12-10"));
    EXPECT_EQ(QJsonDocument::fromJson(sent.field(QStringLiteral("billrecordidlist")).toUtf8()).array(), QJsonArray{QStringLiteral("R3")});
    EXPECT_TRUE(TripDataBaseManager::dataItineraryEntityWithBillNumber(QStringLiteral("DEZ_IOS_L3")).has_value());
}

TEST_F(TripListTest, UnreachableServerReportsFailureAndKeepsTheLocalTrips)
{
    storeLocal(QStringLiteral("DEZ_IOS_L6"), QStringLiteral("2026-12-10"), QStringLiteral("2026-12-12"));
    session.backend().close();
    MyTripEntityParam param;
    param.needLocalData = true;
    const Page page = request(0, param);
    EXPECT_FALSE(page.success);
    EXPECT_FALSE(page.error.domain().isEmpty());
    EXPECT_EQ(billNumbers(page.list), QStringList{QStringLiteral("DEZ_IOS_L6")});
}

TEST_F(TripListTest, SentPlansAreListedWithTheirNodeKinds)
{
    ItineraryEntity trip = localTrip(QStringLiteral("DEZ_IOS_L7"), QStringLiteral("2026-12-10"), QStringLiteral("2026-12-12"));
    trip.billrecordid = BaseEntity::createBillRecordId();
    trip.addEntity(*flightNode(QStringLiteral("2026-12-10")));
    trip.addEntity(*hotelNode(QStringLiteral("2026-12-10"), QStringLiteral("2026-12-12")));
    ASSERT_TRUE(create(trip).success);
    const Page page = request(1, MyTripEntityParam());
    ASSERT_TRUE(page.success);
    MyTripEntityList list = page.list;
    // The list also holds a colleague's plan delegated to the employee: find the one sent.
    const auto sent = std::find_if(list.dataList.cbegin(), list.dataList.cend(), [&](const MyTripEntity &listed) {
        return listed.itineraryEntity.billrecordid == trip.billrecordid;
    });
    ASSERT_NE(sent, list.dataList.cend());
    MyTripEntity row = *sent;
    EXPECT_FALSE(row.itineraryEntity.isLocalData);
    EXPECT_EQ(row.tripType(), 1u | 4u);
    EXPECT_EQ(row.tripImageArray(), (QStringList{QStringLiteral("flight"), QStringLiteral("hotel")}));
    // The first page holds at least 15 rows' room.
    EXPECT_EQ(list.pageSize(), 15u);
}

// A server row's node-kind flags come as a JSON object's text or as the object itself; either
// gives the row its kind icons when its node lists are empty, and a flag or a node list is enough.
TEST_F(TripListTest, NodeKindFlagsAreReadAsTextOrAsTheDecodedObject)
{
    const QJsonObject flight{{QStringLiteral("id"), QStringLiteral("F1")}, {QStringLiteral("flightdate"), QStringLiteral("2026-12-10")}};
    struct Case
    {
        const char *name;
        QJsonValue flags; // undefined: no key at all
        QJsonArray flights;
        QStringList icons;
    };
    const QList<Case> cases = {
        {"text", QStringLiteral(R"({"fid":"1"})"), {}, {QStringLiteral("flight")}},
        {"object", QJsonObject{{QStringLiteral("fid"), true}}, {}, {QStringLiteral("flight")}},
        {"object of texts and numbers", QJsonObject{{QStringLiteral("oid"), QStringLiteral("1")}, {QStringLiteral("hid"), 1},
                                                    {QStringLiteral("tid"), QStringLiteral("0")}},
         {}, {QStringLiteral("other1"), QStringLiteral("hotel")}},
        {"every kind as an object", QJsonObject{{QStringLiteral("fid"), true}, {QStringLiteral("tid"), true}, {QStringLiteral("hid"), true},
                                                {QStringLiteral("cid"), true}, {QStringLiteral("oid"), true}},
         {}, {QStringLiteral("other1"), QStringLiteral("flight"), QStringLiteral("hotel"), QStringLiteral("train"), QStringLiteral("car")}},
        {"object with every flag off", QJsonObject{{QStringLiteral("fid"), false}, {QStringLiteral("hid"), QStringLiteral("0")}}, {}, {}},
        {"flag off but a flight listed", QJsonObject{{QStringLiteral("fid"), false}}, {flight}, {QStringLiteral("flight")}},
        {"empty text", QStringLiteral(""), {}, {}},
        {"garbage text", QStringLiteral("fid"), {}, {}},
        {"array", QJsonArray{QStringLiteral("fid")}, {}, {}},
        {"number", 1, {}, {}},
        {"no flags", QJsonValue(QJsonValue::Undefined), {}, {}},
    };
    QJsonArray rows;
    for (const Case &c : cases) {
        QJsonObject row{{QStringLiteral("billnumber"), QString::fromUtf8(c.name)}, {QStringLiteral("flightinfoList"), c.flights}};
        if (!c.flags.isUndefined())
            row.insert(QStringLiteral("maindetailarry"), c.flags);
        rows.append(row);
    }
    session.backend().scriptReply(QStringLiteral("queryTripPlanListApp"),
                                  DemoEnvelope::success(QJsonObject{{QStringLiteral("data"), rows}}), 1);
    const Page page = request(0, MyTripEntityParam());
    ASSERT_TRUE(page.success);
    ASSERT_EQ(page.list.dataList.size(), cases.size());
    for (qsizetype i = 0; i < cases.size(); ++i) {
        MyTripEntity row = page.list.dataList.at(i);
        EXPECT_EQ(row.itineraryEntity.billnumber, QString::fromUtf8(cases.at(i).name));
        EXPECT_EQ(row.tripImageArray(), cases.at(i).icons) << cases.at(i).name;
    }
}

} // namespace
