#pragma once

#include "CalendarDay.h"

#include <QDate>
#include <QList>
#include <QString>
#include <functional>

using CalendarMonth = QList<CalendarDayRef>;

// The model behind the calendar screen: one grid per month of a window of selectable days
// (Sunday first, 28, 35 or 42 days), the style and labels of every day, and the user's taps
// applied to the selection of one day or of a begin and an end day. The begin and end days are
// the grids' own day objects.
class CalendarLogic
{
public:
    // Builds the grids of the window [beginDate, beginDate + needDays); a null beginDate is
    // today, a null selectDate the first day.
    QList<CalendarMonth> reloadCalendarView(const QDate &beginDate, const QDate &selectDate, int needDays);
    // The same for a range: endDate is kept as the end of the range.
    QList<CalendarMonth> reloadCalendarView(const QDate &beginDate, const QDate &rangeBegin, const QDate &endDate, int needDays);

    // Applies one tap on a day of style 2, 3 or 4; the block hears, once and before this
    // returns, whether the selection is finished.
    void selectLogic(const CalendarDayRef &day, const std::function<void(bool finished)> &completion);

    void setCalendarBeginDayAnnotation(const QString &annotation) { m_beginAnnotation = annotation; }
    void setCalendarEndDayAnnotation(const QString &annotation) { m_endAnnotation = annotation; }
    QString calendarBeginDayAnnotation() const { return m_beginAnnotation; }
    QString calendarEndDayAnnotation() const { return m_endAnnotation; }

    int OptionDayNumber() const { return m_optionDayNumber; }
    void setOptionDayNumber(int number) { m_optionDayNumber = number; }

    QDate beginDate() const { return m_first; }
    void setBeginDate(const QDate &date) { m_first = date; }
    QDate EndDate() const { return m_endDate; }
    void setEndDate(const QDate &date) { m_endDate = date; }

    CalendarDayRef calendarBeginDay() const { return m_beginDay; }
    CalendarDayRef calendarEndDay() const { return m_endDay; }
    void setCalendarBeginDay(const CalendarDayRef &day) { m_beginDay = day; }
    void setCalendarEndDay(const CalendarDayRef &day) { m_endDay = day; }

    // Lunar month and day of a Gregorian date, "正-初一", "闰四-初一", "腊-三十"; empty for a date
    // the lunar table does not reach (before 1921-02-08, after lunar year 2100).
    static QString LunarForSolarYear(int year, int month, int day);
    // Sets the day's lunar day name and its lunar-festival, New Year's Eve or Qingming label.
    static void LunarForSolarYear(CalendarDay &day);
    // The relative-day ("今天", "明天", "后天") or Gregorian-festival label of a day, empty when
    // none applies; `today` is the device's date.
    static QString relativeOrFestivalLabel(const CalendarDay &day, const QDate &today);

private:
    QList<CalendarMonth> calendarMoths();
    void calculateDaysInPreviousMonthWithDate(const QDate &month, CalendarMonth &days) const;
    void calculateDaysInCurrentMonthWithDate(const QDate &month, CalendarMonth &days);
    void calculateDaysInFollowingMonthWithDate(const QDate &month, CalendarMonth &days) const;
    void changStyle(const CalendarDayRef &day);
    // Gives `day` the label of the previous day of that role and clears the previous day's.
    void Annotation(const CalendarDayRef &day, const CalendarDayRef &previous, const QString &fallback);
    // Forgets the end day and its label.
    void NullAnnotation();

    QDate m_first;
    QDate m_afterWindow;
    QDate m_selected;
    QDate m_endDate;
    QDate m_today;
    CalendarDayRef m_beginDay;
    CalendarDayRef m_endDay;
    QString m_beginAnnotation;
    QString m_endAnnotation;
    int m_optionDayNumber = 1;
};
