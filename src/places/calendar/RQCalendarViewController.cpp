#include "RQCalendarViewController.h"

#include "RQClock.h"
#include "RQScreenRegistry.h"

#include <QPointer>

namespace {

RQDate calendarTodayAtMidnight()
{
    return RQDate::dateWithCurrentyyyyMMddDate();
}

// The days from the first to the last, both included. An end before the start leaves no day
// to pick: offering the first day instead would hand back a day past the caller's last one.
int calendarWindowDays(const RQDate &from, const RQDate &to)
{
    if (!from.hasDate() || !to.hasDate())
        return 1;
    return int(from.date().date().daysTo(to.date().date()) + 1);
}

RQDate calendarArgumentDate(const QVariantMap &arguments, const QString &key)
{
    const QString text = arguments.value(key).toString();
    return text.isEmpty() ? RQDate() : RQDate::dateWithDateString(text, QStringLiteral("yyyy-MM-dd"));
}

} // namespace

RQCalendarViewController::RQCalendarViewController(QWidget *parent)
    : CalendarViewController(parent)
{
}

RQCalendarViewController *RQCalendarViewController::initWithEarliestDate(const RQDate &earliest, const RQDate &latest,
                                                                         const RQDate &selectedBeginDate,
                                                                         const RQDate &selectedEndDate)
{
    auto *screen = new RQCalendarViewController();
    screen->setStartDate(earliest);
    screen->setDayNumber(calendarWindowDays(earliest, latest));
    screen->setOptionDayNumber(1);
    const RQDate selected = selectedBeginDate.hasDate() ? selectedBeginDate : calendarTodayAtMidnight();
    screen->setSelectedDate(selected);
    if (selectedEndDate.hasDate()) {
        screen->setOptionDayNumber(2);
        screen->setEndDate(selectedEndDate);
    }
    screen->setMonthScollTo(monthsBetween(earliest.date().date(), selected.date().date()));
    return screen;
}

RQCalendarViewController *RQCalendarViewController::initWithTotalDayStartDateString(int days, const QString &startText)
{
    auto *screen = new RQCalendarViewController();
    screen->setDayNumber(days);
    const RQDate start = RQDate::dateWithDoBestRecognizedDateString(startText);
    screen->setStartDate(start);
    screen->setMonthScollTo(monthsBetween(start.date().date(), RQClock::now().date()));
    return screen;
}

RQCalendarViewController *RQCalendarViewController::initWithStartDateString(const QString &startText, const QString &endText)
{
    auto *screen = new RQCalendarViewController();
    const RQDate start = RQDate::dateWithDoBestRecognizedDateString(startText);
    const RQDate end = RQDate::dateWithDoBestRecognizedDateString(endText);
    screen->setDayNumber(calendarWindowDays(start, end));
    screen->setStartDate(start);
    screen->setMonthScollTo(monthsBetween(start.date().date(), RQClock::now().date()));
    return screen;
}

RQCalendarViewController *RQCalendarViewController::initWithEndDateString(const QString &endText)
{
    auto *screen = new RQCalendarViewController();
    const RQDate today = calendarTodayAtMidnight();
    screen->setStartDate(today);
    screen->setDayNumber(calendarWindowDays(today, RQDate::dateWithDoBestRecognizedDateString(endText)));
    screen->setMonthScollTo(0);
    return screen;
}

RQScreenRegistry::Arguments RQCalendarViewController::screenArguments()
{
    return {{"earliestDate", QMetaType::QString},  {"latestDate", QMetaType::QString},
            {"beginDate", QMetaType::QString},     {"endDate", QMetaType::QString},
            {"title", QMetaType::QString},         {"beginTips", QMetaType::QString},
            {"endTips", QMetaType::QString},       {"beginAnnotation", QMetaType::QString},
            {"endAnnotation", QMetaType::QString}};
}

BaseViewController *RQCalendarViewController::makeWithArguments(const QVariantMap &arguments)
{
    const RQDate earliest = calendarArgumentDate(arguments, QStringLiteral("earliestDate"));
    const RQDate latest = calendarArgumentDate(arguments, QStringLiteral("latestDate"));
    const RQDate begin = calendarArgumentDate(arguments, QStringLiteral("beginDate"));
    const RQDate end = calendarArgumentDate(arguments, QStringLiteral("endDate"));
    RQCalendarViewController *screen = nullptr;
    if (earliest.hasDate() && latest.hasDate()) {
        screen = initWithEarliestDate(earliest, latest, begin, end);
    } else {
        const RQDate today = calendarTodayAtMidnight();
        screen = initWithEarliestDate(today, today.nextDays(364), begin, end);
    }
    screen->setTitle(arguments.value(QStringLiteral("title"), QStringLiteral("选择日期")).toString());
    const QString beginTips = arguments.value(QStringLiteral("beginTips")).toString();
    if (!beginTips.isEmpty()) {
        screen->setNeedTips(true);
        screen->setBeinTips(beginTips);
        if (screen->tipPanel(kEndTipsTag))
            screen->setEndTips(arguments.value(QStringLiteral("endTips")).toString());
    }
    screen->setBeginAnnotation(arguments.value(QStringLiteral("beginAnnotation")).toString());
    screen->setEndAnnotation(arguments.value(QStringLiteral("endAnnotation")).toString());
    QPointer<RQCalendarViewController> opened(screen);
    screen->setSelectedBlock([opened](const RQDate &begin, const RQDate &end) {
        if (opened)
            RQScreenRegistry::handBack(opened, resultOfDays(begin, end));
    });
    return screen;
}

QVariantMap RQCalendarViewController::resultOfDays(const RQDate &begin, const RQDate &end)
{
    QVariantMap days{{QStringLiteral("beginDate"), begin.dateString()}};
    if (end.hasDate())
        days.insert(QStringLiteral("endDate"), end.dateString());
    return days;
}

void RQCalendarViewController::registerScreen()
{
    RQScreenRegistry::registerScreen(kScreenName, screenArguments(), [](const QVariantMap &arguments) { return makeWithArguments(arguments); });
}

RQDate RQCalendarViewController::dayOfResult(const QVariant &result, const QString &key)
{
    return calendarArgumentDate(result.toMap(), key);
}

bool RQCalendarViewController::pushDayCalendar(BaseNavigationController *navigation, const RQDate &earliest, const RQDate &latest,
                                               const RQDate &selected, const QString &title,
                                               std::function<void(const RQDate &day)> chosen)
{
    QVariantMap arguments{{QStringLiteral("earliestDate"), earliest.dateString()},
                          {QStringLiteral("latestDate"), latest.dateString()},
                          {QStringLiteral("title"), title}};
    if (selected.hasDate())
        arguments.insert(QStringLiteral("beginDate"), selected.dateString());
    return RQScreenRegistry::pushScreen(navigation, kScreenName, arguments, [chosen = std::move(chosen)](const QVariant &result) {
        const RQDate day = dayOfResult(result);
        if (day.hasDate() && chosen)
            chosen(day);
    });
}

#include "moc_RQCalendarViewController.cpp"
