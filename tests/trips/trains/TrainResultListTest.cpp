/*
 * Tests what the train result list shows for a reply: its order, its filters, its row texts, the
 * day stepping and the choice of a train. Most list tests feed the same four sample trains into a
 * model, set the toggles or a filter predicate, call rebuild() and compare the train numbers in
 * displayList. The filter is a separate object: its option groups are built from the trains, taps
 * change the selection, and the resulting predicate is handed to the model before the rebuild. The
 * day tests pass in a fixed current time, so they do not depend on the real clock.
 */
#include "RQServerTime.h"
#include "RQTrainQueryResultModel.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

namespace {

// The count is stored as text, as the entity holds it, and 0 stands for sold out. A type outside
// the four in the table gets an empty seat name.
RQTrainInfo offer(const QString &type, float price, int left)
{
    RQTrainInfo info;
    info.type = type;
    info.price = price;
    info.num = QString::number(left);
    static const QHash<QString, QString> names = {{QStringLiteral("edz"), QStringLiteral("二等座")},
                                                  {QStringLiteral("yw"), QStringLiteral("硬卧")},
                                                  {QStringLiteral("yz"), QStringLiteral("硬座")},
                                                  {QStringLiteral("ydz"), QStringLiteral("一等座")}};
    info.seatname = names.value(type);
    return info;
}

// The level type is the first letter of the number, so G3 gives G. Any station other than 北京南 gets
// the code BJP.
TrainEntity train(const QString &number, const QString &begin, const QString &runtime, const QString &station,
                  const QList<RQTrainInfo> &offers)
{
    TrainEntity t;
    t.trainnumber = number;
    t.trainleveltype = number.left(1);
    t.begintime = begin;
    t.runtime = runtime;
    t.fromstationname = station;
    t.fromcitycode = station == QStringLiteral("北京南") ? QStringLiteral("VNP") : QStringLiteral("BJP");
    t.train = offers;
    return t;
}

// Only fills in the reply; displayList is not worked out until the caller runs rebuild(), which
// leaves room to set the predicate and the toggles first.
RQTrainQueryResultModel modelWith(const QList<TrainEntity> &trains)
{
    RQTrainQueryResultModel model;
    RQTrainEntityList list;
    list.dataList = trains;
    model.entityList = list;
    return model;
}

QStringList numbers(const QList<TrainEntity> &trains)
{
    QStringList list;
    for (const TrainEntity &t : trains)
        list.append(t.trainnumber);
    return list;
}

// The reply order G3, K1, D7, T9 matches neither the departure order nor the runtime order, so a
// list that was never sorted cannot pass. K1 is the one train with all its offers sold out, and
// two trains leave from each station.
const QList<TrainEntity> &sample()
{
    static const QList<TrainEntity> trains = {
        train(QStringLiteral("G3"), QStringLiteral("10:05"), QStringLiteral("4:48"), QStringLiteral("北京南"),
              {offer(QStringLiteral("edz"), 553, 21), offer(QStringLiteral("ydz"), 933, 3)}),
        train(QStringLiteral("K1"), QStringLiteral("9:30"), QStringLiteral("15:02"), QStringLiteral("北京"),
              {offer(QStringLiteral("yz"), 156, 0), offer(QStringLiteral("yw"), 283, 0)}),
        train(QStringLiteral("D7"), QStringLiteral("21:15"), QStringLiteral("9:30"), QStringLiteral("北京南"),
              {offer(QStringLiteral("edz"), 409, 5)}),
        train(QStringLiteral("T9"), QStringLiteral("18:00"), QStringLiteral("10:05"), QStringLiteral("北京"),
              {offer(QStringLiteral("yw"), 300, 12)}),
    };
    return trains;
}

// The one-digit hours are the point here. By departure 9:30 is 570 minutes and comes before 10:05
// with 605, while as text "9:30" would sort behind "21:15".
TEST(TrainResultList, OrdersCompareTimesNotTexts)
{
    RQTrainQueryResultModel model = modelWith(sample());
    model.rebuild();
    EXPECT_EQ(numbers(model.displayList), (QStringList{QStringLiteral("K1"), QStringLiteral("G3"), QStringLiteral("T9"), QStringLiteral("D7")}));
    // The returned text names the order now in force, and the list is sorted again without another
    // rebuild().
    EXPECT_EQ(model.toggleOrder(), QStringLiteral("耗时 短->长"));
    // 4:48, 9:30, 10:05, 15:02
    EXPECT_EQ(numbers(model.displayList), (QStringList{QStringLiteral("G3"), QStringLiteral("D7"), QStringLiteral("T9"), QStringLiteral("K1")}));
    EXPECT_EQ(model.toggleOrder(), QStringLiteral("出发 早->晚"));
}

TEST(TrainResultList, TimesNoIntHoldsSortLastAsNoTime)
{
    // A leading date is skipped and hours may exceed 24, as in 40:07 = 40 * 60 + 7 = 2407. Signed
    // or missing minutes give no value. At the upper end 35791393:59 is 2147483639 and still an
    // int, whereas 35791394 hours is refused even with minutes 00, although 2147483640 alone would
    // fit; with 59 minutes that hour would pass 2147483647.
    const struct {
        const char *text;
        std::optional<int> minutes;
    } cases[] = {
        {"9:30", 570}, {"2027-01-10 09:05", 545}, {"40:07", 2407}, {"2147483647:59", std::nullopt},
        {"35791393:59", 2147483639}, {"35791394:00", std::nullopt},
        {"9:-5", std::nullopt}, {"9:+5", std::nullopt}, {"9:5", 545}, {"9:", std::nullopt}, {"abc", std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(RQTrainQueryResultModel::minutesOfTimeText(QString::fromLatin1(c.text)), c.minutes) << c.text;

    // The same texts arriving in a reply: the row with the overflowing time goes last in both orders.
    ResponseData reply;
    reply.rspData = QJsonDocument::fromJson(R"([{"trainnumber":"X1","begintime":"2147483647:59","runtime":"2147483647:59"},)"
                                            R"({"trainnumber":"G3","begintime":"10:05","runtime":"4:48"},)"
                                            R"({"trainnumber":"K1","begintime":"9:30","runtime":"15:02"}])")
                        .array();
    RQTrainQueryResultModel model;
    // setReply() only takes the parsed reply over; the rebuild() after it fills the list. K1
    // leaves first but runs 15:02, so the two orders differ in their first two rows while X1 stays
    // last.
    model.setReply(BaseEntityList::dataWithResponseData<RQTrainEntityList>(reply));
    model.rebuild();
    EXPECT_EQ(numbers(model.displayList), (QStringList{QStringLiteral("K1"), QStringLiteral("G3"), QStringLiteral("X1")}));
    model.toggleOrder();
    EXPECT_EQ(numbers(model.displayList), (QStringList{QStringLiteral("G3"), QStringLiteral("K1"), QStringLiteral("X1")}));
}

// The arrival day is the start day plus arrivedays, and the count stops at 4294967295, which is
// 2^32 - 1. Both texts lie above that: the first just past it, the second at the largest signed
// 64-bit number.
TEST(TrainResultList, ArrivalDaysNoDayStepHoldsStayAtTheirEnd)
{
    TrainEntity t = train(QStringLiteral("Z1"), QStringLiteral("07:00"), QStringLiteral("1:00"), QStringLiteral("北京"), {});
    t.trainstartdate = QStringLiteral("2027-01-10");
    t.endtime = QStringLiteral("08:00");
    // 2^32 + 1 days would wrap round to one day; the arrival stays at the furthest day instead.
    for (const char *days : {"4294967297", "9223372036854775807"}) {
        t.arrivedays = QString::fromLatin1(days);
        EXPECT_EQ(t.endDate().daysSinceDate(t.beginDate()), 4294967295) << days;
        EXPECT_TRUE(t.timeIntervalDescriptionWithBeginDateAndEndDate().endsWith(QStringLiteral("小时"))) << days;
    }
    t.arrivedays = QStringLiteral("1");
    EXPECT_EQ(t.endDate().daysSinceDate(t.beginDate()), 1);
    // From 07:00 to 08:00 on the next day is 25 hours. The runtime text 1:00 plays no part, so the
    // description comes from the two dates.
    EXPECT_EQ(t.timeIntervalDescriptionWithBeginDateAndEndDate(), QStringLiteral("25小时"));
}

// Choices inside one group widen the result, while the two groups and the two toggles each narrow
// it. Row 0 of a group is 不限 and empties that group's selection; tapping a chosen row again takes
// it out.
TEST(TrainResultList, TogglesAndFilterNarrowTheReply)
{
    struct Case {
        const char *name;
        bool allTicket;
        bool allType;
        QList<qsizetype> seatRows;    // rows of the seat-class group tapped
        QList<qsizetype> stationRows; // rows of the station group tapped
        QStringList shown;            // in departure order
    };
    const Case cases[] = {
        {"everything", true, true, {}, {}, {"K1", "G3", "T9", "D7"}},
        {"with tickets", false, true, {}, {}, {"G3", "T9", "D7"}},
        {"high-speed", true, false, {}, {}, {"G3", "D7"}},
        {"high-speed with tickets", false, false, {}, {}, {"G3", "D7"}},
        // 硬卧 (row 2) or 二等座 (row 5); sold-out offers count.
        {"seat kinds are or-ed", true, true, {2, 5}, {}, {"K1", "G3", "T9", "D7"}},
        {"硬座 only", true, true, {1}, {}, {"K1"}},
        // and a station (row 1: 北京南, the first station seen) is and-ed
        {"seat and station", true, true, {2, 5}, {1}, {"G3", "D7"}},
        {"tap twice removes", true, true, {1, 1}, {}, {"K1", "G3", "T9", "D7"}},
        {"不限 clears", true, true, {1, 0}, {}, {"K1", "G3", "T9", "D7"}},
    };
    for (const Case &c : cases) {
        // A new model and a new filter for each case keep the taps of one case out of the next.
        RQTrainQueryResultModel model = modelWith(sample());
        RQTrainsFilter filter;
        filter.buildGroupsWithTrains(sample());
        for (qsizetype row : c.seatRows) {
            // leftIndexPath says which group the next tapped row belongs to, 0 for seat classes
            // and 1 for stations, so it has to be set before the tap.
            filter.leftIndexPath = 0;
            filter.updateSlectedDataWithRow(row);
        }
        for (qsizetype row : c.stationRows) {
            filter.leftIndexPath = 1;
            filter.updateSlectedDataWithRow(row);
        }
        // The predicate and both toggles are read when the list is rebuilt, so they are set before
        // it.
        model.predicate = filter.predicate();
        model.isAllTicket = c.allTicket;
        model.isAllType = c.allType;
        model.rebuild();
        EXPECT_EQ(numbers(model.displayList), c.shown) << c.name;
    }
}

// Four trains give two station rows behind 不限, in the order in which the stations first appear.
// Building again with no trains keeps the stations already found, so an empty reply does not take
// options away.
TEST(TrainResultList, StationOptionsComeFromTheFirstTrainsOnce)
{
    RQTrainsFilter filter;
    filter.buildGroupsWithTrains(sample());
    const RQTrainsFilterData *stations = filter.filterDataWithType(RQTrainsFilterData::kStation);
    ASSERT_TRUE(stations);
    ASSERT_EQ(stations->rightArray.size(), 3);
    EXPECT_EQ(stations->rightArray.at(0).name, QStringLiteral("不限"));
    EXPECT_EQ(stations->rightArray.at(1).name, QStringLiteral("北京南"));
    EXPECT_EQ(stations->rightArray.at(2).name, QStringLiteral("北京"));
    filter.buildGroupsWithTrains({});
    EXPECT_EQ(filter.filterDataWithType(RQTrainsFilterData::kStation)->rightArray.size(), 3);

    RQTrainsFilter early; // opened before any reply
    early.buildGroupsWithTrains({});
    // Before any trains are known the station group holds 不限 alone, while the seat classes are a
    // fixed set of 11 rows that needs no reply. With nothing chosen the predicate is empty, which
    // means no filtering.
    EXPECT_EQ(early.filterDataWithType(RQTrainsFilterData::kStation)->rightArray.size(), 1);
    EXPECT_EQ(early.filterDataWithType(RQTrainsFilterData::kSeatClass)->rightArray.size(), 11);
    EXPECT_FALSE(early.predicate());
}

// Price and remaining count describe the same offer: G3 has 二等座 at 553 and 一等座 at 933, so both
// texts speak of 二等座. A train without offers still gets a price of zero and a sold-out text
// without a seat name.
TEST(TrainResultList, RowTextsOfTheLowestOffer)
{
    EXPECT_EQ(RQTrainQueryResultModel::priceText(sample().at(0)), QStringLiteral("￥553.00"));
    EXPECT_EQ(RQTrainQueryResultModel::leftCountText(sample().at(0)), QStringLiteral("二等座21张"));
    EXPECT_EQ(RQTrainQueryResultModel::leftCountText(sample().at(2)), QStringLiteral("二等座5张"));
    // All sold out: the cheapest of all.
    EXPECT_EQ(RQTrainQueryResultModel::priceText(sample().at(1)), QStringLiteral("￥156.00"));
    EXPECT_EQ(RQTrainQueryResultModel::leftCountText(sample().at(1)), QStringLiteral("硬座无票"));
    EXPECT_EQ(RQTrainQueryResultModel::priceText(TrainEntity()), QStringLiteral("￥0.00"));
    EXPECT_EQ(RQTrainQueryResultModel::leftCountText(TrainEntity()), QStringLiteral("无票"));
}

// Fixture for stepping the search day. The server time is set to the same moment as now before
// each test, so code that reads the server clock and code that is handed now agree on what today
// is.
class TrainDaySteps : public ::testing::Test
{
protected:
    static RQDate day(const char *text) { return RQDate::dateWithDateString(QString::fromLatin1(text), QStringLiteral("yyyy-MM-dd HH:mm")); }

    // A rebooking of an issued ticket that leaves at the given time, with the search day starting
    // on the ticket's own day.
    RQTrainData rebookLeaving(const char *departure)
    {
        RQTrainData data = RQTrainData::dataWithTrainCreateType(2);
        TrainEntity old;
        old.isLocalData = false;
        old.begintime = QString::fromLatin1(departure);
        data.oldEntity = old;
        data.trainDate = day(departure);
        return data;
    }

    void SetUp() override { RQServerTime::updateServerTime(now.date()); }

    RQDate now = day("2027-03-01 10:00");
};

// A step returns no text when it moved the day and a message when it refused. Days are compared,
// not moments: midnight of March 1 lies before now at 10:00 and is still allowed. The refused
// second step leaves the date as it was.
TEST_F(TrainDaySteps, PreviousDayStopsAtTheServersToday)
{
    RQTrainData data = RQTrainData::dataWithTrainCreateType(0);
    data.trainDate = day("2027-03-02 00:00");
    EXPECT_EQ(RQTrainQueryResultModel::stepToPreviousDay(data, now), std::nullopt);
    EXPECT_EQ(data.trainDate.dateString(), QStringLiteral("2027-03-01"));
    EXPECT_EQ(RQTrainQueryResultModel::stepToPreviousDay(data, now), QStringLiteral("查询日期不能小于当前时间"));
    EXPECT_EQ(data.trainDate.dateString(), QStringLiteral("2027-03-01"));
}

// With 30 hours left the calendar ends on the ticket's day, and the step beyond it is refused.
// With 72 hours left the step is allowed and the calendar runs from March 1 to March 30, which is
// 30 days counting today.
TEST_F(TrainDaySteps, RebookWithin48HoursKeepsToTheTicketsDay)
{
    RQTrainData soon = rebookLeaving("2027-03-02 16:00"); // 30 hours on
    EXPECT_EQ(RQTrainQueryResultModel::stepToNextDay(soon, now), QStringLiteral("改签日期不能晚于票面日期当日24:00"));
    EXPECT_EQ(soon.trainDate.dateString(), QStringLiteral("2027-03-02"));
    const auto [first, last] = RQTrainQueryResultModel::calendarRange(soon, now, now);
    EXPECT_EQ(first.dateString(), QStringLiteral("2027-03-01"));
    EXPECT_EQ(last.dateString(), QStringLiteral("2027-03-02"));

    RQTrainData later = rebookLeaving("2027-03-04 10:00"); // 72 hours on
    EXPECT_EQ(RQTrainQueryResultModel::stepToNextDay(later, now), std::nullopt);
    const auto [from, to] = RQTrainQueryResultModel::calendarRange(later, now, now);
    EXPECT_EQ(from.dateString(), QStringLiteral("2027-03-01"));
    EXPECT_EQ(to.dateString(), QStringLiteral("2027-03-30"));

    RQTrainData fresh = RQTrainData::dataWithTrainCreateType(0);
    // This day is already past the end of the calendar, which for a new booking is 365 days after
    // today, so the step button is not tied to the calendar's range.
    fresh.trainDate = day("2028-03-01 00:00");
    EXPECT_EQ(RQTrainQueryResultModel::stepToNextDay(fresh, now), std::nullopt) << "no upper bound for a new booking";
    EXPECT_EQ(RQTrainQueryResultModel::calendarRange(fresh, now, now).second.dateString(), QStringLiteral("2028-02-29"));
}

// The sample trains carry no city names, so 北京 and SHH in the result come from the cities of the
// search. Whether the chosen train is local follows the old entity: true while the old one was
// never sent, false once it is an issued ticket.
TEST(TrainChoice, ATrainTakesTheCitiesAndIsLocalUnlessAnIssuedTicketIsRebooked)
{
    RQTrainData data = RQTrainData::dataWithTrainCreateType(2);
    data.fromCityEntity = RQTrainData::defaultCityEntitys().at(0);
    data.toCityEntity = RQTrainData::defaultCityEntitys().at(1);
    TrainEntity never;
    never.isLocalData = true;
    data.oldEntity = never;
    RQTrainQueryResultModel::chooseTrain(data, sample().at(0));
    EXPECT_TRUE(data.entity->isLocalData);
    EXPECT_EQ(data.entity->fromcityname, QStringLiteral("北京"));
    EXPECT_EQ(data.entity->tocitycode, QStringLiteral("SHH"));

    data.oldEntity->isLocalData = false;
    RQTrainQueryResultModel::chooseTrain(data, sample().at(0));
    EXPECT_FALSE(data.entity->isLocalData);
}

} // namespace
