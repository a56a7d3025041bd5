#include "DemoEnvelope.h"
#include "DemoSession.h"
#include "FailedTripOrNodeEntity.h"
#include "RQHUDView.h"
#include "RQProgressHUB.h"
#include "TestSupport.h"
#include "TravelBookingCommonFunction.h"
#include "TripAlertAnswerer.h"
#include "TripDataBaseManager.h"
#include "TripRulesTestPlans.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QWidget>
#include <gtest/gtest.h>

using namespace triptest;
using tvx::test::waitUntil;

namespace {

class ResubmitGuardTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(session.isListening());
        ASSERT_FALSE(session.signIn().isEmpty());
        for (const ItineraryEntity &trip : TripDataBaseManager::itineraryEntityList())
            TripDataBaseManager::deleteDataBaseWithBillNumber(trip.billnumber);
    }

    // A stored local trip with a flight and a hotel, marked as sent.
    ItineraryEntity processingTrip(const QString &billNumber)
    {
        ItineraryEntity trip = storedTrip(billNumber, QStringLiteral("2026-12-10"), QStringLiteral("2026-12-15"),
                                          {flightNode(QStringLiteral("2026-12-10")),
                                           hotelNode(QStringLiteral("2026-12-10"), QStringLiteral("2026-12-12"))});
        EXPECT_FALSE(TripDataBaseManager::updateDataBaseToProcessingWithItineraryEntity(trip).has_value());
        ItineraryEntity marked = TripDataBaseManager::dataItineraryEntityWithBillNumber(billNumber).value_or(ItineraryEntity());
        TripDataBaseManager::addDatabaseTripEntityListToItineraryEntity(marked);
        return marked;
    }

    std::pair<int, QString> guard()
    {
        std::optional<std::pair<int, QString>> answer;
        TravelBookingCommonFunction::checkLocalProccessingTripIfExistInServerWithResponseBlock(
            nullptr, [&](bool, const std::optional<RQError> &error) { answer = std::pair{0, error ? error->domain() : QString()}; });
        EXPECT_TRUE(waitUntil([&] { return answer.has_value(); }));
        return answer.value_or(std::pair{-1, QString()});
    }

    DemoSession session;
    HudLog hud;
};

QJsonObject known(const char *key, const QString &id)
{
    return DemoEnvelope::success(QJsonObject{{QString::fromLatin1(key), QJsonArray{id}}});
}

TEST_F(ResubmitGuardTest, TripTheServerHasIsDeletedWithItsNodes)
{
    const ItineraryEntity trip = processingTrip(QStringLiteral("DEZ_IOS_G1"));
    const QString flightId = trip.flightinfoList.first().itemrecordid;
    ASSERT_FALSE(TripDataBaseManager::updateFailedTripDataWithUUID(trip.billrecordid, 1).has_value());
    ASSERT_FALSE(TripDataBaseManager::updateFailedTripDataWithUUID(flightId, 1).has_value());
    session.backend().scriptReply(QStringLiteral("queryBillRecordIdListApp"), known("billrecordidlist", trip.billrecordid), 1);
    EXPECT_EQ(guard().second, QStringLiteral("当前行程已经在服务器存在"));
    EXPECT_FALSE(TripDataBaseManager::dataItineraryEntityWithBillNumber(trip.billnumber).has_value());
    EXPECT_TRUE(TripDataBaseManager::dataTripEntityListWithBillNumber(trip.billnumber, 1).value_or(QList<TripDataBaseManager::NodeRef>()).isEmpty());

    // The waiting trips are asked about by their own ids.
    const DemoRequestRecord asked = session.backend().lastRequest(QStringLiteral("queryBillRecordIdListApp"));
    EXPECT_EQ(QJsonDocument::fromJson(asked.field(QStringLiteral("billrecordidlist")).toUtf8()).array().first().toString(),
              trip.billrecordid);
}

TEST_F(ResubmitGuardTest, NodeTheServerHasIsDeletedAlone)
{
    const ItineraryEntity trip = processingTrip(QStringLiteral("DEZ_IOS_G2"));
    const QString hotelId = trip.hotelinfoList.first().itemrecordid;
    const QString flightId = trip.flightinfoList.first().itemrecordid;
    ASSERT_FALSE(TripDataBaseManager::updateFailedTripDataWithUUID(hotelId, 1).has_value());
    ASSERT_FALSE(TripDataBaseManager::updateFailedTripDataWithUUID(flightId, 1).has_value());
    session.backend().scriptReply(QStringLiteral("queryBillRecordIdListApp"), known("hitemrecordidlist", hotelId), 1);
    std::optional<std::pair<int, QString>> answer;
    FailedTripOrNodeEntity::checkExistItineraryEntityArray(
        {trip}, false, nullptr, [&](int result, const std::optional<RQError> &error) { answer = std::pair{result, error ? error->domain() : QString()}; });
    ASSERT_TRUE(waitUntil([&] { return answer.has_value(); }));
    EXPECT_EQ(*answer, std::pair(2, QStringLiteral("当前节点已经在服务器存在")));
    // Every local node's id went, by kind.
    const DemoRequestRecord asked = session.backend().lastRequest(QStringLiteral("queryBillRecordIdListApp"));
    EXPECT_TRUE(asked.hasField(QStringLiteral("fitemrecordidlist")));
    EXPECT_TRUE(asked.hasField(QStringLiteral("hitemrecordidlist")));
    EXPECT_FALSE(asked.hasField(QStringLiteral("citemrecordidlist")));
    EXPECT_TRUE(TripDataBaseManager::dataItineraryEntityWithBillNumber(trip.billnumber).has_value());
    EXPECT_TRUE(TripDataBaseManager::dataTripEntityListWithBillNumber(trip.billnumber, 4).value_or(QList<TripDataBaseManager::NodeRef>()).isEmpty());
    EXPECT_EQ(TripDataBaseManager::dataTripEntityListWithBillNumber(trip.billnumber, 1).value_or(QList<TripDataBaseManager::NodeRef>()).size(), 1);
}

TEST_F(ResubmitGuardTest, NothingKnownOrNothingToAsk)
{
    // Nothing waiting: no request at all.
    const int before = session.backend().requestCount(QStringLiteral("queryBillRecordIdListApp"));
    EXPECT_EQ(guard().second, QString());
    EXPECT_EQ(session.backend().requestCount(QStringLiteral("queryBillRecordIdListApp")), before);

    // The demo back end has never seen this trip: it is kept.
    const ItineraryEntity trip = processingTrip(QStringLiteral("DEZ_IOS_G3"));
    EXPECT_EQ(guard().second, QString());
    EXPECT_EQ(session.backend().requestCount(QStringLiteral("queryBillRecordIdListApp")), before + 1);
    EXPECT_TRUE(TripDataBaseManager::dataItineraryEntityWithBillNumber(trip.billnumber).has_value());

    // A server trip without local nodes has nothing to ask.
    ItineraryEntity server = localTrip(QStringLiteral("A202406000118"), QStringLiteral("2024-06-03"), QStringLiteral("2024-06-07"));
    server.isLocalData = false;
    server.billrecordid = QStringLiteral("5f1c2a9e");
    std::optional<int> result;
    FailedTripOrNodeEntity::checkExistItineraryEntityArray({server}, false, nullptr, [&](int value, const auto &) { result = value; });
    EXPECT_EQ(result, 0);
}

TEST_F(ResubmitGuardTest, FailedCountFilterAsksOnlyAboutFailedSubmissions)
{
    ItineraryEntity trip = storedTrip(QStringLiteral("DEZ_IOS_G4"), QStringLiteral("2026-12-10"), QStringLiteral("2026-12-15"),
                                      {flightNode(QStringLiteral("2026-12-11"))});
    std::optional<int> result;
    const int before = session.backend().requestCount(QStringLiteral("queryBillRecordIdListApp"));
    FailedTripOrNodeEntity::checkExistItineraryEntityArray({trip}, true, nullptr, [&](int value, const auto &) { result = value; });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(session.backend().requestCount(QStringLiteral("queryBillRecordIdListApp")), before);

    // One node failed once: the trip is asked about.
    ASSERT_FALSE(TripDataBaseManager::updateFailedTripDataWithUUID(trip.flightinfoList.first().itemrecordid, 1).has_value());
    result.reset();
    FailedTripOrNodeEntity::checkExistItineraryEntityArray({trip}, true, nullptr, [&](int value, const auto &) { result = value; });
    ASSERT_TRUE(waitUntil([&] { return result.has_value(); }));
    EXPECT_EQ(session.backend().requestCount(QStringLiteral("queryBillRecordIdListApp")), before + 1);
}

TEST_F(ResubmitGuardTest, FailedRequestShowsItsTextAndAnswersNothing)
{
    processingTrip(QStringLiteral("DEZ_IOS_G5"));
    session.backend().scriptReply(QStringLiteral("queryBillRecordIdListApp"),
                                  DemoEnvelope::failure(DemoEnvelope::ServerException, QStringLiteral("服务繁忙")), 1);
    bool answered = false;
    TravelBookingCommonFunction::checkLocalProccessingTripIfExistInServerWithResponseBlock(nullptr, [&](bool, const auto &) { answered = true; });
    ASSERT_TRUE(waitUntil([&] { return !hud.texts.isEmpty(); }));
    EXPECT_FALSE(answered);
    EXPECT_TRUE(TripDataBaseManager::dataItineraryEntityWithBillNumber(QStringLiteral("DEZ_IOS_G5")).has_value());
}

TEST_F(ResubmitGuardTest, ShownProgressTurnsIntoTheCheckingText)
{
    QWidget window;
    window.resize(375, 667);
    window.show();
    RQProgressHUB::setMainWindow(&window);
    const ItineraryEntity trip = processingTrip(QStringLiteral("DEZ_IOS_G6"));
    struct Case {
        bool progressShown;
        QString expected;
    };
    for (const Case &row : {Case{true, QStringLiteral("校验数据中....")}, Case{false, QString()}}) {
        RQProgressHUB::dismiss();
        if (row.progressShown)
            RQProgressHUB::showLoadingWithText(QStringLiteral("创建行程中..."));
        std::optional<int> result;
        FailedTripOrNodeEntity::checkExistItineraryEntityArray({trip}, false, nullptr, [&](int value, const auto &) { result = value; });
        // While the server is asked.
        RQHUDView *shown = RQProgressHUB::hudView();
        const bool showing = shown && shown->isShowing();
        EXPECT_EQ(showing ? shown->text() : QString(), row.expected) << row.progressShown;
        if (row.progressShown) {
            EXPECT_EQ(shown->maskType(), int(RQProgressHUB::MaskTypeClear));
        }
        ASSERT_TRUE(waitUntil([&] { return result.has_value(); }));
    }
    RQProgressHUB::dismiss();
    RQProgressHUB::setMainWindow(nullptr);
}

} // namespace
