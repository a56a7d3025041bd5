/*
 * Checks how the server time is set, read and compared, and how parsed replies update it. The
 * fixture freezes the device clock and then sets a known server time, so each test starts from the
 * same state and can compare exact values. Tests then feed in texts, dates, variants or reply JSON
 * and read the time back. The server time is shared state, which is why the baseline is set again
 * before each test.
 */
#include "RQClock.h"
#include "RQServerTime.h"
#include "ResponseData.h"

#include <QJsonDocument>
#include <QTimeZone>
#include <gtest/gtest.h>

namespace {

const QDateTime deviceNow(QDate(2026, 1, 2), QTime(9, 0, 0));

class ServerTime : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The device clock is fixed first, so the baseline is set against a known device time.
        RQClock::setFixedNow(deviceNow);
        RQServerTime::updateServerTime(QDateTime(QDate(2020, 1, 1), QTime(0, 0)));
    }
    void TearDown() override { RQClock::reset(); }
};

TEST_F(ServerTime, UpdatesFromTextsDatesAndNothingElse)
{
    RQServerTime::updateServerTime("2018-03-05 08:09:10");
    EXPECT_EQ(RQServerTime::currentTime(), QDateTime(QDate(2018, 3, 5), QTime(8, 9, 10)));

    RQServerTime::updateServerTime(QVariant(12345));
    EXPECT_EQ(RQServerTime::currentTime(), QDateTime(QDate(2018, 3, 5), QTime(8, 9, 10))) << "a number changes nothing";

    // An invalid variant is not treated like an unsupported type: it resets to the device time,
    // while the number above is ignored.
    RQServerTime::updateServerTime(QVariant());
    EXPECT_EQ(RQServerTime::currentTime(), deviceNow) << "nil gives the device time";

    const RQDate date(QDateTime(QDate(2019, 6, 1), QTime(12, 0)));
    RQServerTime::updateServerTime(QVariant::fromValue(date));
    EXPECT_EQ(RQServerTime::currentTime(), date.date());
    // A compact date without a time part is read as midnight of that day.
    RQServerTime::updateServerTime(QVariant(QStringLiteral("20190602")));
    EXPECT_EQ(RQServerTime::currentTime(), QDateTime(QDate(2019, 6, 2), QTime(0, 0)));
}

TEST_F(ServerTime, Intervals)
{
    RQServerTime::updateServerTime(QDateTime(QDate(2018, 3, 5), QTime(9, 0, 0)));
    // The result is server time minus the argument, in seconds: 09:00 minus 08:00 is 3600, and a
    // later argument gives a negative value.
    EXPECT_DOUBLE_EQ(RQServerTime::timeIntervalSinceDate("2018-03-05 08:00:00"), 3600);
    EXPECT_DOUBLE_EQ(RQServerTime::timeIntervalSinceDate(QDateTime(QDate(2018, 3, 5), QTime(10, 0))), -3600);
    EXPECT_DOUBLE_EQ(RQServerTime::timeIntervalSinceDate(RQDate(QDateTime(QDate(2018, 3, 5), QTime(8, 59, 30)))), 30);
    // An unsupported type gives 0, the same result as two equal times, so callers cannot tell the
    // two apart.
    EXPECT_DOUBLE_EQ(RQServerTime::timeIntervalSinceDate(QVariant(7)), 0);
    EXPECT_DOUBLE_EQ(RQServerTime::timeIntervalSinceDate(QVariant(QStringLiteral("2018-03-05 08:00:00"))), 3600);

    // Here the device time is subtracted from the server time, so a server 90 seconds behind reads
    // as -90.
    RQServerTime::updateServerTime(deviceNow.addSecs(-90));
    EXPECT_DOUBLE_EQ(RQServerTime::timeIntervalSinceNow(), -90);
}

TEST_F(ServerTime, EveryReplyWithATimeMovesTheClock)
{
    // The reply time is in milliseconds since the epoch: 1.5e12 ms is 1500000000 s, or 2017-07-14
    // 02:40 UTC. Comparing in UTC keeps the result independent of the machine's time zone.
    ResponseData::dataWithResponseJson(QJsonDocument::fromJson(R"({"msgType":"N","rspTime":1.5e12})").object());
    EXPECT_EQ(RQServerTime::currentTime().toUTC(), QDateTime(QDate(2017, 7, 14), QTime(2, 40), QTimeZone::utc()));

    // A zero time counts as absent. If it were applied, the clock would jump to 1970; instead the
    // time from the first reply has to survive all three.
    for (const char *reply : {R"({"msgType":"N","rspTime":0})", R"({"msgType":"E"})", R"({"code":"0"})"}) {
        ResponseData::dataWithResponseJson(QJsonDocument::fromJson(reply).object());
        EXPECT_EQ(RQServerTime::currentTime().toUTC(), QDateTime(QDate(2017, 7, 14), QTime(2, 40), QTimeZone::utc())) << reply;
    }
    ResponseData::dataWithResponseUploadImageJson(QJsonDocument::fromJson(R"({"code":0})").object());
    EXPECT_EQ(RQServerTime::currentTime().toUTC(), QDateTime(QDate(2017, 7, 14), QTime(2, 40), QTimeZone::utc()));
}

} // namespace
