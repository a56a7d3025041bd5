#pragma once

#include <QDateTime>
#include <QString>

// Month-calendar arithmetic on system dates: days and week rows of a month, its first and last
// day, neighbouring months and days, weekday numbers (1 = Sunday … 7 = Saturday) and relative
// day names. Gregorian calendar, device time zone.
class RQCalendar
{
public:
    struct YMDComponents
    {
        int year = 0;
        int month = 0;
        int day = 0;
        int weekday = 0; // 1 = Sunday … 7 = Saturday
    };

    static uint numberOfDaysInCurrentMonth(const QDateTime &date);
    // The week rows a month page needs (weeks starting on Sunday).
    static uint numberOfWeeksInCurrentMonth(const QDateTime &date);
    // The position 1 to 7 of the day within its week (1 = Sunday).
    static uint weeklyOrdinality(const QDateTime &date);
    // 00:00 of the first and of the last day of the month.
    static QDateTime firstDayOfCurrentMonth(const QDateTime &date);
    static QDateTime lastDayOfCurrentMonth(const QDateTime &date);
    // One or n calendar months away, the day clamped to the shorter month (31 March gives the
    // last day of February).
    static QDateTime dayInThePreviousMonth(const QDateTime &date);
    static QDateTime dayInTheFollowingMonth(const QDateTime &date);
    static QDateTime dayInTheFollowingMonth(const QDateTime &date, qint32 months);
    static QDateTime dayInTheFollowingDay(const QDateTime &date, qint32 days);
    static YMDComponents ymdComponents(const QDateTime &date);
    static int getWeekIntValueWithDate(const QDateTime &date);
    // "今天", "明天" or "后天" for today and the next two calendar days, else the short weekday
    // name ("周日" … "周六").
    static QString compareIfTodayWithDate(const QDateTime &date);
    // The date written with the pattern in the device's locale.
    static QString toStringFormat(const QDateTime &date, const QString &pattern);
    // "yyyy-MM-dd" in the device's locale; an invalid QDateTime when the text does not match.
    static QDateTime dateFromString(const QString &text);
    static QString stringFromDate(const QDateTime &date);

    // Whole days from the first date to the second (negative when the second is earlier).
    static qint64 getDayNumbertoDay(const QDateTime &from, const QDateTime &to);
    // "周日" for 0 … "周六" for 6; the empty text for any other index.
    static QString getWeekStringFromInteger(int index);
    // The local wall-clock time now, expressed as if it were UTC.
    static QDateTime localeDate();
};
