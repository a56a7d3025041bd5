// The calendar and the locator in the running application: the calendar opened by its name as
// a booking screen opens it and picked with taps on the window; the locator as the root set it
// up from the settings.
#include "BaiduMapManager.h"
#include "BaseNavigationController.h"
#include "CalendarCollectionView.h"
#include "CalendarCollectionViewCell.h"
#include "CalendarLogic.h"
#include "E2EApplication.h"
#include "LocationServices.h"
#include "RQCalendarViewController.h"
#include "RQClock.h"
#include "RQLocationSetting.h"
#include "RQScreenRegistry.h"
#include "TestSupport.h"

#include <QLabel>
#include <QTimeZone>

using tvx::test::tapOnWindow;
using tvx::test::waitUntil;

namespace {

class DatesE2E : public E2EApplication
{
protected:
    void TearDown() override
    {
        BaiduMapManager::resetShare();
        LocationServices::setSourceFactory({});
        RQClock::reset();
        E2EApplication::TearDown();
    }

    // A fresh start with the intro pages swiped away, so taps reach the screens under them.
    void startPastIntro()
    {
        startApplication();
        swipeThroughIntro();
    }

    // Opens the calendar by its name on the application's navigation, as a booking screen does.
    CalendarViewController *openCalendar(const QVariantMap &arguments)
    {
        EXPECT_TRUE(RQScreenRegistry::pushScreen(navigation(), RQCalendarViewController::kScreenName, arguments));
        EXPECT_TRUE(waitUntil([&] { return qobject_cast<CalendarViewController *>(topScreen()) != nullptr; }));
        auto *calendar = qobject_cast<CalendarViewController *>(topScreen());
        if (calendar) {
            calendar->setSelectedBlock([this](const RQDate &begin, const RQDate &end) {
                m_picked = {begin.dateString(), end.hasDate() ? end.dateString() : QString()};
            });
        }
        return calendar;
    }

    static CalendarCollectionViewCell *cellOf(CalendarViewController *calendar, const QDate &date)
    {
        const QList<CalendarMonth> &months = calendar->calendarMonth();
        for (int section = 0; section < months.size(); ++section) {
            for (int item = 0; item < months[section].size(); ++item) {
                if (months[section][item]->style == CalendarDay::StyleFiller || months[section][item]->qdate() != date)
                    continue;
                calendar->calendarCollectionView()->scrollToItemCentredVertically(section, item);
                return calendar->calendarCollectionView()->cellForItem(section, item);
            }
        }
        return nullptr;
    }

    QStringList m_picked;
};

struct DatesE2ELabelRow
{
    QDate date;
    const char *shown;
    const char *lunar;
};

TEST_F(DatesE2E, CalendarShowsLunarDaysFestivalsAndToday)
{
    RQClock::setFixedNow(QDateTime(QDate(2020, 3, 2), QTime(10, 0), QTimeZone("Asia/Shanghai")));
    startPastIntro();
    CalendarViewController *calendar = openCalendar({{QStringLiteral("earliestDate"), QStringLiteral("2020-01-01")},
                                                     {QStringLiteral("latestDate"), QStringLiteral("2021-02-28")},
                                                     {QStringLiteral("beginDate"), QStringLiteral("2020-01-02")}});
    ASSERT_TRUE(calendar);
    const DatesE2ELabelRow rows[] = {
        {QDate(2020, 1, 25), "春节", "初一"}, {QDate(2020, 5, 23), "23", "初一"}, {QDate(2021, 2, 11), "除夕", "三十"},
        {QDate(2020, 10, 1), "国庆节", "十五"}, {QDate(2020, 4, 4), "清明", "十二"}, {QDate(2020, 3, 2), "今天", "初九"},
    };
    for (const DatesE2ELabelRow &row : rows) {
        CalendarCollectionViewCell *cell = cellOf(calendar, row.date);
        ASSERT_TRUE(cell) << row.date.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(cell->DateLabel()->text(), QString::fromUtf8(row.shown)) << row.date.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(cell->LunarCalendar()->text(), QString::fromUtf8(row.lunar)) << row.date.toString(Qt::ISODate).toStdString();
    }
    // The month of the lunar dates, which the cells leave out.
    EXPECT_EQ(CalendarLogic::LunarForSolarYear(2020, 1, 25), QStringLiteral("正-初一"));
    EXPECT_EQ(CalendarLogic::LunarForSolarYear(2020, 5, 23), QStringLiteral("闰四-初一"));
    EXPECT_EQ(CalendarLogic::LunarForSolarYear(2021, 2, 11), QStringLiteral("腊-三十"));

    calendar = openCalendar({{QStringLiteral("earliestDate"), QStringLiteral("2026-02-01")},
                             {QStringLiteral("latestDate"), QStringLiteral("2026-02-28")}});
    ASSERT_TRUE(calendar);
    CalendarCollectionViewCell *springFestival = cellOf(calendar, QDate(2026, 2, 17));
    ASSERT_TRUE(springFestival);
    EXPECT_EQ(springFestival->DateLabel()->text(), QStringLiteral("春节"));
}

TEST_F(DatesE2E, FebruaryOf2015HasFourWeeksAndADayIsPickedByATap)
{
    startPastIntro();
    CalendarViewController *calendar = openCalendar({{QStringLiteral("earliestDate"), QStringLiteral("2015-02-01")},
                                                     {QStringLiteral("latestDate"), QStringLiteral("2015-02-28")},
                                                     {QStringLiteral("beginDate"), QStringLiteral("2015-02-01")}});
    ASSERT_TRUE(calendar);
    EXPECT_EQ(calendar->calendarMonth().first().size(), 28);
    CalendarCollectionViewCell *cell = cellOf(calendar, QDate(2015, 2, 10));
    ASSERT_TRUE(cell);
    ASSERT_TRUE(tapOnWindow(cell));
    ASSERT_TRUE(waitUntil([&] { return !m_picked.isEmpty(); }));
    EXPECT_EQ(m_picked, QStringList({QStringLiteral("2015-02-10"), QString()}));
    ASSERT_TRUE(waitUntil([&] { return !qobject_cast<CalendarViewController *>(topScreen()); }));
}

TEST_F(DatesE2E, RangeSelectionReturnsBothDates)
{
    RQClock::setFixedNow(QDateTime(QDate(2024, 3, 13), QTime(10, 0), QTimeZone("Asia/Shanghai")));
    startPastIntro();
    CalendarViewController *calendar = openCalendar({{QStringLiteral("earliestDate"), QStringLiteral("2024-03-13")},
                                                     {QStringLiteral("latestDate"), QStringLiteral("2024-06-11")},
                                                     {QStringLiteral("beginDate"), QStringLiteral("2024-03-15")},
                                                     {QStringLiteral("endDate"), QStringLiteral("2024-03-17")},
                                                     {QStringLiteral("title"), QStringLiteral("入住日期")},
                                                     {QStringLiteral("beginTips"), QStringLiteral("请选择入住日期")},
                                                     {QStringLiteral("endTips"), QStringLiteral("请选择离店日期")},
                                                     {QStringLiteral("beginAnnotation"), QStringLiteral("入住")},
                                                     {QStringLiteral("endAnnotation"), QStringLiteral("离店")}});
    ASSERT_TRUE(calendar);
    EXPECT_EQ(cellOf(calendar, QDate(2024, 3, 13))->DateLabel()->text(), QStringLiteral("今天"));
    EXPECT_EQ(cellOf(calendar, QDate(2024, 3, 15))->LunarCalendar()->text(), QStringLiteral("入住"));
    ASSERT_TRUE(tapOnWindow(cellOf(calendar, QDate(2024, 3, 21))));
    ASSERT_TRUE(tapOnWindow(cellOf(calendar, QDate(2024, 3, 24))));
    ASSERT_TRUE(waitUntil([&] { return !m_picked.isEmpty(); }));
    EXPECT_EQ(m_picked, QStringList({QStringLiteral("2024-03-21"), QStringLiteral("2024-03-24")}));
}

TEST_F(DatesE2E, LocatorFollowsTheLocationSettings)
{
    RQLocationSetting::setNmeaFile(QStringLiteral(":/places/demo-position.nmea"));
    startApplication();
    BaiduMapManager::setPositionTimeout(500);
    BaiduMapManager::share()->startLocation();
    ASSERT_TRUE(waitUntil([] { return !BaiduMapManager::geoCodeResult().isEmpty(); }));
    EXPECT_EQ(BaiduMapManager::geoCodeResult().addressDetail.city, QStringLiteral("上海市"));

    RQLocationSetting::setPermission(RQLocationSetting::Off);
    RQLocationSetting::apply();
    EXPECT_EQ(BaiduMapManager::share()->startLocationAndCheckLocationService().domain(), QStringLiteral("定位失败(定位服务未打开)"));
}

} // namespace
