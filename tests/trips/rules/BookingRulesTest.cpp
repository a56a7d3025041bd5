#include "DemoEnvelope.h"
#include "DemoFault.h"
#include "DemoSession.h"
#include "RQHUDView.h"
#include "RQProgressHUB.h"
#include "TestSupport.h"
#include "TrainEntity.h"
#include "TravelBookingCommonFunction.h"
#include "TripAlertAnswerer.h"
#include "TripDataBaseManager.h"
#include "TripRulesTestPlans.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

using namespace triptest;
using tvx::test::waitUntil;

namespace {

struct Stored {
    bool done = false;
    bool stored = false;
    std::optional<RQError> error;
    TravelBookingCommonFunction::StoredBlock block()
    {
        return [this](bool ok, const std::optional<RQError> &failure) {
            done = true;
            stored = ok;
            error = failure;
        };
    }
};

QList<TripDataBaseManager::NodeRef> storedFlights(const QString &billNumber)
{
    return TripDataBaseManager::dataTripEntityListWithBillNumber(billNumber, 1).value_or(QList<TripDataBaseManager::NodeRef>());
}

QJsonObject standardAnswer(const char *flag, const char *isSubmit, const char *index = "0")
{
    const QJsonObject row{{QStringLiteral("flag"), QString::fromLatin1(flag)},
                          {QStringLiteral("isSubmit"), QString::fromLatin1(isSubmit)},
                          {QStringLiteral("index"), QString::fromLatin1(index)},
                          {QStringLiteral("type"), QStringLiteral("1")}};
    return DemoEnvelope::success(QJsonObject{{QStringLiteral("data"), QJsonArray{row}}});
}

class BookingRulesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(session.isListening());
        ASSERT_FALSE(session.signIn().isEmpty());
        for (const ItineraryEntity &trip : TripDataBaseManager::itineraryEntityList())
            TripDataBaseManager::deleteDataBaseWithBillNumber(trip.billnumber);
    }

    DemoSession session;
    HudLog hud;
};

TEST_F(BookingRulesTest, NodeOutsideTheTripIsStoredOnlyWhenTheUserWidensTheTrip)
{
    const ItineraryEntity trip = storedTrip(QStringLiteral("DEZ_IOS_T1"), QStringLiteral("2026-12-10"), QStringLiteral("2026-12-15"),
                                            {flightNode(QStringLiteral("2026-12-10"))});

    Stored declined;
    TravelBookingCommonFunction::saveNodeWithBookingRules(trip, flightNode(QStringLiteral("2026-12-18"), QStringLiteral("MU5138")),
                                                         QString(), QString(), nullptr, declined.block());
    EXPECT_EQ(alertMessage(QStringLiteral("tripPeriodAlert")), QStringLiteral("节点已超出当前行程单日期，是否修改行程单日期？"));
    ASSERT_TRUE(answerAlert(QStringLiteral("tripPeriodAlert"), QStringLiteral("否")));
    ASSERT_TRUE(waitUntil([&] { return declined.done; }));
    EXPECT_FALSE(declined.stored);
    EXPECT_FALSE(declined.error.has_value());
    EXPECT_EQ(storedFlights(trip.billnumber).size(), 1);

    Stored accepted;
    TravelBookingCommonFunction::saveNodeWithBookingRules(trip, flightNode(QStringLiteral("2026-12-18"), QStringLiteral("MU5138")),
                                                         QString(), QString(), nullptr, accepted.block());
    ASSERT_TRUE(answerAlert(QStringLiteral("tripPeriodAlert"), QStringLiteral("是")));
    ASSERT_TRUE(waitUntil([&] { return accepted.done; }));
    EXPECT_TRUE(accepted.stored);
    EXPECT_EQ(storedFlights(trip.billnumber).size(), 2);
    const auto widened = TripDataBaseManager::dataItineraryEntityWithBillNumber(trip.billnumber);
    ASSERT_TRUE(widened);
    EXPECT_EQ(widened->tbegindateValue(), QStringLiteral("2026-12-10"));
    EXPECT_EQ(widened->tenddateValue(), QStringLiteral("2026-12-18"));
}

TEST_F(BookingRulesTest, SameFlightForTheSameTravellerIsRefusedLocally)
{
    const ItineraryEntity trip = storedTrip(QStringLiteral("DEZ_IOS_T2"), QStringLiteral("2026-12-10"), QStringLiteral("2026-12-15"),
                                            {flightNode(QStringLiteral("2026-12-12"))});
    // Another trip of the user holding the same flight for the same traveller.
    const ItineraryEntity other = localTrip(QStringLiteral("DEZ_IOS_T3"), QStringLiteral("2026-12-10"), QStringLiteral("2026-12-15"));

    Stored duplicate;
    TravelBookingCommonFunction::saveNodeWithBookingRules(other, flightNode(QStringLiteral("2026-12-12")), QString(), QString(), nullptr,
                                                         duplicate.block());
    ASSERT_TRUE(waitUntil([&] { return duplicate.done; }));
    EXPECT_FALSE(duplicate.stored);
    ASSERT_TRUE(duplicate.error.has_value());
    EXPECT_EQ(duplicate.error->domain(), QStringLiteral("2026-12-12 已存在相同航班的飞机节点!"));
    EXPECT_TRUE(hud.contains(QStringLiteral("2026-12-12 已存在相同航班的飞机节点!")));
    EXPECT_FALSE(TripDataBaseManager::dataItineraryEntityWithBillNumber(other.billnumber).has_value());

    // A colleague on the same flight is no duplicate; an international flight never is.
    Stored colleague;
    TravelBookingCommonFunction::saveNodeWithBookingRules(
        trip, flightNode(QStringLiteral("2026-12-12"), QStringLiteral("MU5101"), QStringLiteral("510107198003228366"), QStringLiteral("孙思洋")),
        QString(), QString(), nullptr, colleague.block());
    ASSERT_TRUE(waitUntil([&] { return colleague.done; }));
    EXPECT_TRUE(colleague.stored);
    auto international = flightNode(QStringLiteral("2026-12-12"));
    international->orderchannel = 6;
    EXPECT_FALSE(TravelBookingCommonFunction::checkLocalExistTripEntity(*international));
}

TEST_F(BookingRulesTest, OverTheStandardAsksForTheReasonAndStoresIt)
{
    const ItineraryEntity trip = storedTrip(QStringLiteral("DEZ_IOS_T4"), QStringLiteral("2026-12-10"), QStringLiteral("2026-12-15"), {});
    session.backend().scriptReply(QStringLiteral("cotrolStandardsValidateApp"), standardAnswer("1", "1"), 1);
    Stored saved;
    TravelBookingCommonFunction::saveNodeWithBookingRules(trip, flightNode(QStringLiteral("2026-12-11")), QString(), QString(), nullptr,
                                                         saved.block());
    // The reason input: a blank reason is refused with its message and the input stays; a long
    // one is refused whole, not cut.
    EXPECT_FALSE(answerReason(QStringLiteral("overStandardReasonAlert"), QString()));
    EXPECT_EQ(RQProgressHUB::hudView() ? RQProgressHUB::hudView()->text() : QString(), QStringLiteral("请填写超标事由"));
    EXPECT_FALSE(answerReason(QStringLiteral("overStandardReasonAlert"), QString(101, QChar(u'超'))));
    EXPECT_EQ(RQProgressHUB::hudView() ? RQProgressHUB::hudView()->text() : QString(), QStringLiteral("事由不能超过100字"));
    EXPECT_FALSE(saved.done);
    ASSERT_TRUE(answerReason(QStringLiteral("overStandardReasonAlert"), QStringLiteral("客户指定航班")));
    ASSERT_TRUE(waitUntil([&] { return saved.done; }));
    EXPECT_TRUE(saved.stored);
    const auto flights = storedFlights(trip.billnumber);
    ASSERT_EQ(flights.size(), 1);
    EXPECT_EQ(flights.first()->overrankflag, QStringLiteral("1"));
    EXPECT_EQ(flights.first()->overmemo, QStringLiteral("客户指定航班"));

    // Not submittable at all: the message, and nothing stored.
    session.backend().scriptReply(QStringLiteral("cotrolStandardsValidateApp"), standardAnswer("1", "0"), 1);
    Stored refused;
    TravelBookingCommonFunction::saveNodeWithBookingRules(trip, flightNode(QStringLiteral("2026-12-13"), QStringLiteral("CA1501")),
                                                         QString(), QString(), nullptr, refused.block());
    ASSERT_TRUE(waitUntil([&] { return hud.contains(QStringLiteral("您的订单已超标，不能提交")); }));
    EXPECT_EQ(storedFlights(trip.billnumber).size(), 1);
}

TEST_F(BookingRulesTest, StandardCheckFailuresNeverPassAsWithinTheStandard)
{
    const ItineraryEntity trip = storedTrip(QStringLiteral("DEZ_IOS_T5"), QStringLiteral("2026-12-10"), QStringLiteral("2026-12-15"), {});
    session.backend().scriptReply(QStringLiteral("cotrolStandardsValidateApp"),
                                  DemoEnvelope::failure(DemoEnvelope::ServerException, QStringLiteral("差旅标准服务不可用")), 1);
    Stored failed;
    TravelBookingCommonFunction::saveNodeWithBookingRules(trip, flightNode(QStringLiteral("2026-12-11")), QString(), QString(), nullptr,
                                                         failed.block());
    ASSERT_TRUE(waitUntil([&] { return failed.done; }));
    EXPECT_FALSE(failed.stored);
    ASSERT_TRUE(failed.error.has_value());
    EXPECT_TRUE(hud.contains(failed.error->domain()));
    EXPECT_TRUE(storedFlights(trip.billnumber).isEmpty());

    // A result row pointing at no item sent is a broken reply, not a verdict.
    session.backend().scriptReply(QStringLiteral("cotrolStandardsValidateApp"), standardAnswer("1", "1", "5"), 1);
    bool done = false;
    bool success = true;
    std::optional<RQError> error;
    const auto node = flightNode(QStringLiteral("2026-12-11"));
    TravelBookingCommonFunction::checkOverStandardWithCheckInformations(
        RQCheckInfo::checkInfosWithTripEntitys({node.get()}, {QStringLiteral("R03")}, QString()), nullptr,
        [&](bool ok, const QList<RQCheckResult> &, const std::optional<RQError> &failure) {
            done = true;
            success = ok;
            error = failure;
        });
    ASSERT_TRUE(waitUntil([&] { return done; }));
    EXPECT_FALSE(success);
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->domain(), QStringLiteral("服务器返回数据异常"));
}

// The demo corporation's standards, checked for the traveller's rank, not the signed-in user's
// (the demo employee is a manager, R03).
TEST_F(BookingRulesTest, StandardFollowsTheTravellersRank)
{
    struct Case {
        const char *rank;
        const char *cabin;
        int checkType;
    } cases[] = {{"R01", "C", 1}, {"R03", "C", 0}, {"", "C", 0}, {"R05", "F", 0}, {"R03", "F", 1}};
    for (const Case &c : cases) {
        auto node = flightNode(QStringLiteral("2026-12-11"));
        node->basecabin = QString::fromLatin1(c.cabin);
        std::optional<int> checkType;
        TravelBookingCommonFunction::checkOverStandardWithTheTripEntity(*node, QString(), QString::fromLatin1(c.rank), nullptr,
                                                                       [&](bool, int value, const auto &) { checkType = value; });
        ASSERT_TRUE(waitUntil([&] { return checkType.has_value(); })) << c.rank << c.cabin;
        EXPECT_EQ(*checkType, c.checkType) << c.rank << c.cabin;
        const QJsonArray sent = QJsonDocument::fromJson(session.backend().lastRequest(QStringLiteral("cotrolStandardsValidateApp"))
                                                            .field(QStringLiteral("rankjson")).toUtf8()).array();
        EXPECT_EQ(sent.first().toObject().value(QLatin1String("rankid")).toString(),
                  *c.rank ? QString::fromLatin1(c.rank) : QStringLiteral("R03"));
    }
}

TEST_F(BookingRulesTest, ServerDuplicateCheckCountsAFailureAsDuplicate)
{
    const auto node = flightNode(QStringLiteral("2026-12-11"));
    session.backend().injectFault(QStringLiteral("checkTripPlanItemExistApp"), DemoFault::httpError(), 1);
    std::optional<std::pair<bool, bool>> answer;
    TravelBookingCommonFunction::checkServerExistTripEntity(*node, nullptr,
                                                           [&](bool ok, bool exists, const auto &) { answer = std::pair{ok, exists}; });
    ASSERT_TRUE(waitUntil([&] { return answer.has_value(); }));
    EXPECT_EQ(*answer, std::pair(false, true));
    EXPECT_FALSE(hud.texts.isEmpty());

    answer.reset();
    TravelBookingCommonFunction::checkServerExistTripEntity(*node, nullptr,
                                                           [&](bool ok, bool exists, const auto &) { answer = std::pair{ok, exists}; });
    ASSERT_TRUE(waitUntil([&] { return answer.has_value(); }));
    EXPECT_EQ(*answer, std::pair(true, false));
    const QJsonObject asked = QJsonDocument::fromJson(session.backend().lastRequest(QStringLiteral("checkTripPlanItemExistApp"))
                                                          .field(QStringLiteral("flightinfo")).toUtf8()).array().first().toObject();
    EXPECT_EQ(asked.value(QLatin1String("idnumber")).toString(), kDemoIdCard);
    EXPECT_FALSE(asked.contains(QLatin1String("id")));
}

// A value the node does not have is left out of its entry rather than asked about as "".
TEST_F(BookingRulesTest, ServerDuplicateCheckLeavesOutKeysWithoutAValue)
{
    auto flight = flightNode(QStringLiteral("2026-12-11"));
    flight->flightnum = QString();
    auto hotel = hotelNode(QStringLiteral("2026-12-11"), QStringLiteral("2026-12-12"));
    hotel->citycode = QString();
    PassengerEntity guest;
    guest.setPassengerID(kDemoIdCard);
    hotel->guestinfoarray = {guest};
    TrainEntity train;
    train.idcard = kDemoIdCard;
    train.trainnumber = QStringLiteral("G101");
    struct Case {
        const BaseTripEntity *node;
        const char *parameter;
        const char *present;
        const char *missing;
    } cases[] = {{flight.get(), "flightinfo", "flightdate", "flightnum"},
                 {hotel.get(), "hotelinfo", "intime", "cityCode"},
                 {&train, "traininfo", "idcard", "begintime"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.parameter);
        bool answered = false;
        TravelBookingCommonFunction::checkServerExistTripEntity(*c.node, nullptr, [&](bool, bool, const auto &) { answered = true; });
        ASSERT_TRUE(waitUntil([&] { return answered; }));
        const QJsonObject asked = QJsonDocument::fromJson(session.backend().lastRequest(QStringLiteral("checkTripPlanItemExistApp"))
                                                              .field(QString::fromLatin1(c.parameter)).toUtf8()).array().first().toObject();
        EXPECT_TRUE(asked.contains(QLatin1String(c.present))) << QJsonDocument(asked).toJson().toStdString();
        EXPECT_FALSE(asked.contains(QLatin1String(c.missing))) << QJsonDocument(asked).toJson().toStdString();
    }
}

} // namespace
