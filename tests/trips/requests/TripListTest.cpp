#include "DemoEnvelope.h"
#include "MyTripEntityList.h"
#include "TestSupport.h"
#include "TripDataBaseManager.h"
#include "TripRequestsFixture.h"

#include <QJsonDocument>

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

} // namespace
