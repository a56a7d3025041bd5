#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <memory>

// One cell of a month grid: a Gregorian day, its lunar text and labels, and how it is drawn.
// Style 0 fills the first or last week from a neighbouring month, 1 lies outside the window,
// 2 a weekday and 3 a weekend day in the window, 4 the chosen begin or end day.
class CalendarDay
{
public:
    enum Style : qint64 { StyleFiller = 0, StyleOutside = 1, StyleWeekday = 2, StyleWeekend = 3, StyleSelected = 4 };

    quint64 Year = 0;
    quint64 Month = 0;
    quint64 Day = 0;
    // 1 = Sunday … 7 = Saturday; 0 for the neighbouring months' days.
    quint64 Week = 0;
    QString LunarCalendar;
    QString Annotation;
    QString Holidays;
    qint64 style = StyleFiller;

    // A day of the month that `components` names (its year and month).
    static std::shared_ptr<CalendarDay> calendarDayWithDateComponents(const QDate &components, int day);

    QDate qdate() const;
    // Midnight of the day, local time.
    QDateTime date() const;
    // "yyyy-MM-dd".
    QString toString() const;
    // "今天", "明天", "后天", else the short weekday name.
    QString getWeek() const;
    bool isEqualTo(const CalendarDay &other) const;
    bool isWeekend() const { return Week == 1 || Week == 7; }
};

using CalendarDayRef = std::shared_ptr<CalendarDay>;
