/*
 * Builds a day from a year and month plus a separate day number, and turns the stored numbers back
 * into a date on demand for text, weekday and midnight.
 */
#include "CalendarDay.h"

#include "RQCalendar.h"

std::shared_ptr<CalendarDay> CalendarDay::calendarDayWithDateComponents(const QDate &components, int day)
{
    auto calendarDay = std::make_shared<CalendarDay>();
    calendarDay->Year = quint64(components.year());
    calendarDay->Month = quint64(components.month());
    // The field is unsigned, so a negative day is held at 0, which makes qdate() invalid, rather
    // than wrapping to a huge number.
    calendarDay->Day = quint64(qMax(0, day));
    return calendarDay;
}

QDate CalendarDay::qdate() const
{
    return QDate(int(Year), int(Month), int(Day));
}

QDateTime CalendarDay::date() const
{
    return QDateTime(qdate(), QTime(0, 0));
}

QString CalendarDay::toString() const
{
    return qdate().toString(QStringLiteral("yyyy-MM-dd"));
}

QString CalendarDay::getWeek() const
{
    return RQCalendar::compareIfTodayWithDate(date());
}

bool CalendarDay::isEqualTo(const CalendarDay &other) const
{
    return Year == other.Year && Month == other.Month && Day == other.Day;
}
