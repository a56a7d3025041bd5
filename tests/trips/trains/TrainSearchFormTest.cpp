/*
 * Tests the form that starts a train search: its initial cities and day, the rules for changing
 * the cities, the words for a day and the chips with earlier routes. The form model is built from
 * an optional booking state and a given current time; without a state it is a new booking, with an
 * old ticket it is a rebooking that may lock the cities. City choices report a refusal as a
 * message and leave the form unchanged. Only the history test needs a signed-in session, because
 * its routes come from the back end.
 */
#include "DemoSession.h"
#include "RQServerTime.h"
#include "RQTrainHistoryCityEntityList.h"
#include "RQTrainSearchModel.h"
#include "RQUserDefaults.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

using tvx::test::waitUntil;

namespace {

RQDate at(const char *text)
{
    return RQDate::dateWithDateString(QString::fromLatin1(text), QStringLiteral("yyyy-MM-dd HH:mm"));
}

// No state passed in means a new booking, type 0, with the day after now preset. Storing writes
// the names in the order departure, arrival.
TEST(TrainSearchForm, NewBookingStartsFromTheLastCitiesTomorrowAllTrains)
{
    const RQDate now = at("2027-03-01 10:00");
    const auto model = RQTrainSearchModel::modelWithTrainData(std::nullopt, now);
    ASSERT_TRUE(model);
    EXPECT_EQ(model->trainData.createType, 0u);
    EXPECT_EQ(model->trainData.fromCityEntity.name, QStringLiteral("北京"));
    EXPECT_EQ(model->trainData.toCityEntity.name, QStringLiteral("上海"));
    EXPECT_EQ(model->trainData.traindate(), QStringLiteral("2027-03-02"));
    EXPECT_EQ(model->trainData.gdtype, QStringLiteral("0"));
    EXPECT_TRUE(model->changeCityEnable());
    model->storeLastCities();
    EXPECT_EQ(RQUserDefaults::lastTrainCityNames(), (QStringList{QStringLiteral("北京"), QStringLiteral("上海")}));
}

// Each refusal is worded from the end being changed, and the check on the departure shows that a
// refused choice is not stored.
TEST(TrainSearchForm, SameCityAtBothEndsIsRefusedAndSwapExchanges)
{
    auto model = *RQTrainSearchModel::modelWithTrainData(std::nullopt, at("2027-03-01 10:00"));
    RQCityEntity shanghai = model.trainData.toCityEntity;
    EXPECT_EQ(model.chooseFromCity(shanghai), QStringLiteral("出发城市不能与到达城市相同"));
    EXPECT_EQ(model.trainData.fromCityEntity.name, QStringLiteral("北京"));
    EXPECT_EQ(model.chooseToCity(model.trainData.fromCityEntity), QStringLiteral("到达城市不能与出发城市相同"));
    model.switchFromCityAndToCity();
    EXPECT_EQ(model.trainData.fromCityEntity.name, QStringLiteral("上海"));
    EXPECT_EQ(model.trainData.toCityEntity.name, QStringLiteral("北京"));
    // The train city list keys 北京 by its division code, which the train list is asked with.
    EXPECT_EQ(model.trainData.toCityEntity.key, QStringLiteral("110000"));
}

// An issued ticket leaving in 30 hours, inside the 48-hour limit, locks both cities; with 72 hours
// left only the departure city stays locked. A node that was never sent leaves both free even at
// 30 hours, so the local flag outweighs the time.
TEST(TrainSearchForm, RebookFixesTheCitiesByTheTicketsDeparture)
{
    const RQDate now = at("2027-03-01 10:00");
    // Set to the same moment as now, so that the hours left come out the same whichever clock the
    // model reads.
    RQServerTime::updateServerTime(now.date());
    struct Case {
        const char *name;
        const char *departure;
        bool local;
        bool fromEnabled;
        bool toEnabled;
    };
    const Case cases[] = {
        {"issued, leaving in 30 h", "2027-03-02 16:00", false, false, false},
        {"issued, leaving in 72 h", "2027-03-04 10:00", false, false, true},
        {"never sent", "2027-03-02 16:00", true, true, true},
    };
    for (const Case &c : cases) {
        RQTrainData data = RQTrainData::dataWithTrainCreateType(2);
        TrainEntity old;
        old.fromcityname = QStringLiteral("北京");
        old.tocityname = QStringLiteral("上海");
        old.begintime = QString::fromLatin1(c.departure);
        old.isLocalData = c.local;
        data.oldEntity = old;
        const auto model = RQTrainSearchModel::modelWithTrainData(data, now);
        if (!RQTrainData::cityEntityWithCityName(QStringLiteral("北京"))) {
            // Without a train city list the issued ticket's cities are unknown: "数据有误".
            EXPECT_EQ(model.has_value(), c.local) << c.name;
            continue;
        }
        ASSERT_TRUE(model) << c.name;
        EXPECT_EQ(model->fromCityEnable, c.fromEnabled) << c.name;
        EXPECT_EQ(model->toCityEnable, c.toEnabled) << c.name;
        // The preset day is the ticket's departure day, the first ten characters of the text, and
        // not tomorrow as for a new booking.
        EXPECT_EQ(model->trainData.traindate(), QString::fromLatin1(c.departure).left(10)) << c.name;
    }
}

// The flag is true for the three relative words and false for a weekday. Calendar days are
// compared: midnight of March 1 is ten hours before now and still counts as today. March 4, 2027
// is a Thursday.
TEST(TrainSearchForm, DayWords)
{
    const RQDate now = at("2027-03-01 10:00");
    EXPECT_EQ(RQTrainSearchModel::dayWord(at("2027-03-01 00:00"), now), (std::pair{QStringLiteral("今天"), true}));
    EXPECT_EQ(RQTrainSearchModel::dayWord(at("2027-03-02 00:00"), now), (std::pair{QStringLiteral("明天"), true}));
    EXPECT_EQ(RQTrainSearchModel::dayWord(at("2027-03-03 00:00"), now), (std::pair{QStringLiteral("后天"), true}));
    EXPECT_EQ(RQTrainSearchModel::dayWord(at("2027-03-04 00:00"), now), (std::pair{QStringLiteral("周四"), false}));
}

TEST(TrainSearchForm, HistoryChipsComeFromTheServer)
{
    DemoSession session;
    ASSERT_TRUE(session.isListening());
    ASSERT_FALSE(session.signIn().isEmpty());
    bool done = false;
    std::optional<RQTrainHistoryCityEntityList> history;
    // The callback fills done and history by reference, so nothing may be read from them until the
    // wait below has ended.
    RQTrainHistoryCityEntityList::queryTravelHisCityResponseBlock(nullptr, [&](bool ok, const auto &list, const RQError &) {
        done = true;
        EXPECT_TRUE(ok);
        history = list;
    });
    ASSERT_TRUE(waitUntil([&done] { return done; }));
    EXPECT_EQ(session.backend().lastRequest(QStringLiteral("queryTravelHisCity")).field(QStringLiteral("type")), QStringLiteral("4"));
    ASSERT_TRUE(history);
    ASSERT_GE(history->dataList.size(), 3);
    EXPECT_EQ(RQTrainSearchModel::chipText(history->dataList.at(0), false), QStringLiteral("北京 - 上海"));
    // The flag selects the compact form without spaces around the dash.
    EXPECT_EQ(RQTrainSearchModel::chipText(history->dataList.at(1), true), QStringLiteral("上海-杭州"));
}

} // namespace
