#include "RQCalendar.h"

#include "RQClock.h"
#include "RQDate.h"
#include "RQDateFormatter.h"

#include <QLocale>

namespace {

QDateTime atMidnight(const QDate &day)
{
    return day.startOfDay();
}

// Moves by calendar months and days, keeping the time of day.
QDateTime moved(const QDateTime &date, int months, int days)
{
    if (!date.isValid())
        return {};
    const QDateTime local = date.toLocalTime();
    return QDateTime(local.date().addMonths(months).addDays(days), local.time());
}

} // namespace

uint RQCalendar::numberOfDaysInCurrentMonth(const QDateTime &date)
{
    return date.isValid() ? uint(date.toLocalTime().date().daysInMonth()) : 0;
}

uint RQCalendar::numberOfWeeksInCurrentMonth(const QDateTime &date)
{
    if (!date.isValid())
        return 0;
    const uint first = weeklyOrdinality(firstDayOfCurrentMonth(date));
    const uint days = numberOfDaysInCurrentMonth(date);
    if (first > 1) {
        const uint rest = days + first - 8; // days after the first, partial week
        return rest / 7 + 1 + (rest % 7 ? 1 : 0);
    }
    return days / 7 + (days % 7 ? 1 : 0);
}

uint RQCalendar::weeklyOrdinality(const QDateTime &date)
{
    return uint(getWeekIntValueWithDate(date));
}

QDateTime RQCalendar::firstDayOfCurrentMonth(const QDateTime &date)
{
    if (!date.isValid())
        return {};
    const QDate day = date.toLocalTime().date();
    return atMidnight(QDate(day.year(), day.month(), 1));
}

QDateTime RQCalendar::lastDayOfCurrentMonth(const QDateTime &date)
{
    if (!date.isValid())
        return {};
    const QDate day = date.toLocalTime().date();
    return atMidnight(QDate(day.year(), day.month(), day.daysInMonth()));
}

QDateTime RQCalendar::dayInThePreviousMonth(const QDateTime &date)
{
    return moved(date, -1, 0);
}

QDateTime RQCalendar::dayInTheFollowingMonth(const QDateTime &date)
{
    return moved(date, 1, 0);
}

QDateTime RQCalendar::dayInTheFollowingMonth(const QDateTime &date, qint32 months)
{
    return moved(date, months, 0);
}

QDateTime RQCalendar::dayInTheFollowingDay(const QDateTime &date, qint32 days)
{
    return moved(date, 0, days);
}

RQCalendar::YMDComponents RQCalendar::ymdComponents(const QDateTime &date)
{
    if (!date.isValid())
        return {};
    const QDate day = date.toLocalTime().date();
    return {day.year(), day.month(), day.day(), getWeekIntValueWithDate(date)};
}

int RQCalendar::getWeekIntValueWithDate(const QDateTime &date)
{
    if (!date.isValid())
        return 0;
    return date.toLocalTime().date().dayOfWeek() % 7 + 1; // Qt counts Monday 1 … Sunday 7
}

QString RQCalendar::compareIfTodayWithDate(const QDateTime &date)
{
    if (!date.isValid())
        return QStringLiteral("");
    // calendar days apart, so a tomorrow in the next month is still "明天"
    const qint64 days = RQClock::now().date().daysTo(date.toLocalTime().date());
    if (days == 0)
        return QStringLiteral("今天");
    if (days == 1)
        return QStringLiteral("明天");
    if (days == 2)
        return QStringLiteral("后天");
    return getWeekStringFromInteger(getWeekIntValueWithDate(date) - 1);
}

QString RQCalendar::toStringFormat(const QDateTime &date, const QString &pattern)
{
    return RQDateFormatter::format(date, pattern, QLocale::system());
}

QDateTime RQCalendar::dateFromString(const QString &text)
{
    return RQDateFormatter::parse(text, QStringLiteral("yyyy-MM-dd"), QLocale::system());
}

QString RQCalendar::stringFromDate(const QDateTime &date)
{
    return RQDateFormatter::format(date, QStringLiteral("yyyy-MM-dd"), QLocale::system());
}

qint64 RQCalendar::getDayNumbertoDay(const QDateTime &from, const QDateTime &to)
{
    return RQDate(to).daysSinceDate(RQDate(from));
}

QString RQCalendar::getWeekStringFromInteger(int index)
{
    static const QStringList names = {
        QStringLiteral("周日"), QStringLiteral("周一"), QStringLiteral("周二"), QStringLiteral("周三"),
        QStringLiteral("周四"), QStringLiteral("周五"), QStringLiteral("周六"),
    };
    return (index >= 0 && index < names.size()) ? names.at(index) : QStringLiteral("");
}

QDateTime RQCalendar::localeDate()
{
    const QDateTime now = RQClock::now();
    return now.toUTC().addSecs(now.offsetFromUtc());
}
