#pragma once

#include <QDateTime>
#include <QMetaType>
#include <QString>

// The application's date value: one moment (or none) with the server's date parsers, the
// screens' fixed formats, weekdays, day steps and intervals. Dates are read with the "en_US"
// locale and written with "zh_CN", always in the device's time zone.
//
// A default-constructed RQDate holds no date, like a record field that was never set; use
// RQDate::today() for the current moment. "Now" comes from RQClock, so tests can pin it.
// Texts convert to and from RQDate through QMetaType, so records may declare RQDate fields.
class RQDate
{
public:
    // Defined out of line: a record that only declares an RQDate field still brings in the
    // text conversions registered next to it.
    RQDate();
    explicit RQDate(const QDateTime &date);

    // The current moment (not midnight).
    static RQDate today();
    // Wraps exactly that moment; an invalid QDateTime gives a value without a date.
    static RQDate dateWithDate(const QDateTime &date);
    // Today at 00:00.
    static RQDate dateWithCurrentyyyyMMddDate();
    // The text read with the pattern ("yyyy-MM-dd HH:mm:ss" when it is empty); a value without
    // a date when the pattern does not match the whole text.
    static RQDate dateWithDateString(const QString &text, const QString &dateFormat = QString());
    // The server's loosely written dates: "-", ":", "." and blanks are dropped, then "yyyyMMdd",
    // "yyyyMMddHHmmss", "yyyyMMddHHmm" and "yyyyMMddHH" are tried. Holds the current moment when
    // none of them reads; never without a date.
    static RQDate dateWithDoBestRecognizedDateString(const QString &text);
    // The same reading, but a value without a date when none of the patterns reads.
    static RQDate dateWithBestRecognizedDateStringIfAny(const QString &text);
    // Times and durations written by people ("10:30", "2小时30分钟", "2h30m", "45分钟"), as that
    // time of day on the reference day 2000-01-01; a value without a date when nothing reads.
    static RQDate dateWithHourMinuteDateString(const QString &text);
    // The current moment as "yyyyMMddHHmmssSSS" (17 digits).
    static QString currentDateTime();
    // "周日" … "周六"; the empty text for an invalid moment.
    static QString weekdayWithDate(const QDateTime &date);

    // Bounds of the trip-plan editor's date pickers. type 0 picks the departure date, any other
    // value the return date. The trip model passes its latest (earliest) node date, cut to 00:00,
    // or a value without a date when no node gives one, and the plan's begin (end) date text.
    static RQDate earliestDateWithLatestNodeDate(int type, const RQDate &latestNodeDate, const QString &tbegindate);
    static RQDate latestDateWithEarliestNodeDate(int type, const RQDate &earliestNodeDate, const QString &tenddate);

    QDateTime date() const { return m_date; }
    void setDate(const QDateTime &date);
    bool hasDate() const { return m_date.isValid(); }
    bool isNull() const { return !m_date.isValid(); }

    // Seconds from now to the date (negative in the past); 0 without a date.
    double timeIntervalSinceNow() const;
    // Seconds since 1970-01-01 00:00 UTC; 0 without a date.
    double timeIntervalSince1970() const;
    // The moment in UTC ("2024-01-15 02:30:00 +0000"), "(null)" without a date.
    QString description() const;

    // In place: 00:00 of the same day.
    void removeTime();
    // In place: the same time of day (whole seconds) on the reference day 2000-01-01.
    void removeDate();

    QString dateString() const;                          // "yyyy-MM-dd"
    QString timeString() const;                          // "HH:mm"
    QString dateStringWithFormatMMdd() const;            // "MM-dd"
    QString dateStringWithFormatyyyyMMddHHmmss() const;  // "yyyy-MM-dd HH:mm:ss"
    QString dateStringWithFormatMMddHHmm() const;        // "MM-dd HH:mm"
    // Written with the pattern ("zh_CN"); the empty text without a date.
    QString dateStringWithDateFormat(const QString &dateFormat) const;

    // This date minus the other, in seconds; with ignoreDate only the times of day count.
    double timeIntervalSinceDate(const RQDate &other, bool ignoreDate) const;
    // Seconds between the two calendar days (both taken at 00:00).
    double timeIntervalIgnoreTimeSinceDate(const RQDate &other) const;
    double timeIntervalNotIgnoreTimeSinceDate(const RQDate &other) const;
    // "1h30m", and "1小时30分钟"; the empty text under a minute.
    QString descripHourAndMinuteSinceDate(const RQDate &other) const;
    QString descriptionTimeIntervalSinceDate(const RQDate &other) const;
    // Whole days from the other date to this one (negative when the other is later).
    qint64 daysSinceDate(const RQDate &other) const;
    bool isSameDayWithDate(const RQDate &other) const;

    QString weekday() const;         // "周一"
    QString weekday2() const;        // "星期一"
    QString dateAndWeekday() const;  // "2024-01-15 周一"
    QString dateAndWeekday2() const; // "2024-01-15 星期一"

    // New values moved by n × 86400 seconds (no calendar arithmetic) or by the seconds given.
    RQDate previousDays(quint32 days) const;
    RQDate nextDays(quint32 days) const;
    RQDate dateByAddingTimeInterval(double seconds) const;

    bool operator==(const RQDate &other) const;

    // Registers the text conversions; runs once at start-up, safe to call again.
    static void registerMetaType();

private:
    QString hourMinuteText(const RQDate &other, const char *hourFormat, const char *minuteFormat) const;

    QDateTime m_date;
};

Q_DECLARE_METATYPE(RQDate)
