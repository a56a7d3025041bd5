#include "RQDate.h"

#include "RQClock.h"
#include "RQDateFormatter.h"

#include <QTimeZone>
#include <cmath>

namespace {

const QDate referenceDay(2000, 1, 1);

const QStringList &bestRecognizedPatterns()
{
    static const QStringList patterns = {
        QStringLiteral("yyyyMMdd"),
        QStringLiteral("yyyyMMddHHmmss"),
        QStringLiteral("yyyyMMddHHmm"),
        QStringLiteral("yyyyMMddHH"),
    };
    return patterns;
}

// The text without its "-", ":", "." and blanks. Every run of digits a separator ends must end
// on a field of "yyyyMMddHHmmss": once the separators are gone "2026-12-3 1:00" would read as
// 2026-12-31 00:00, so a text whose fields are cut elsewhere gives the empty text, which no
// pattern reads.
QString cleanedDateText(const QString &text)
{
    QString cleaned;
    cleaned.reserve(text.size());
    bool afterDigit = false;
    for (const QChar c : text) {
        if (c == u'-' || c == u':' || c == u'.' || c == u' ') {
            if (afterDigit) {
                const qsizetype digits = cleaned.size();
                if (digits != 4 && digits != 6 && digits != 8 && digits != 10 && digits != 12 && digits != 14)
                    return QString();
            }
            afterDigit = false;
            continue;
        }
        afterDigit = c.isDigit();
        cleaned += c;
    }
    return cleaned;
}

QDateTime onReferenceDay(const QDateTime &moment)
{
    const QTime time = moment.time();
    return QDateTime(referenceDay, QTime(time.hour(), time.minute(), time.second()));
}

// The record form: a date field of a reply or of a stored record.
bool textToDate(const void *from, void *to)
{
    const QString &text = *static_cast<const QString *>(from);
    RQDate &date = *static_cast<RQDate *>(to);
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) {
        date = RQDate();
        return true;
    }
    const QString cleaned = cleanedDateText(trimmed);
    QStringList patterns = bestRecognizedPatterns();
    patterns.append(QStringLiteral("yyyyMMddHHmmssSSS"));
    for (const QString &pattern : patterns) {
        const QDateTime parsed = RQDateFormatter::parse(cleaned, pattern);
        if (parsed.isValid()) {
            date = RQDate(parsed);
            return true;
        }
    }
    return false; // an unreadable text leaves the field without a date
}

bool dateToText(const void *from, void *to)
{
    const RQDate &date = *static_cast<const RQDate *>(from);
    if (!date.hasDate())
        return false;
    *static_cast<QString *>(to) = date.dateStringWithFormatyyyyMMddHHmmss();
    return true;
}

const bool metaTypeRegistered = [] {
    RQDate::registerMetaType();
    return true;
}();

} // namespace

void RQDate::registerMetaType()
{
    static const bool once = [] {
        qRegisterMetaType<RQDate>();
        const QMetaType text = QMetaType::fromType<QString>();
        const QMetaType date = QMetaType::fromType<RQDate>();
        if (!QMetaType::hasRegisteredConverterFunction(text, date))
            QMetaType::registerConverterFunction(textToDate, text, date);
        if (!QMetaType::hasRegisteredConverterFunction(date, text))
            QMetaType::registerConverterFunction(dateToText, date, text);
        return true;
    }();
    Q_UNUSED(once);
    Q_UNUSED(metaTypeRegistered);
}

RQDate::RQDate() = default;

RQDate::RQDate(const QDateTime &date)
{
    setDate(date);
}

void RQDate::setDate(const QDateTime &date)
{
    m_date = date.isValid() ? date.toLocalTime() : QDateTime();
}

RQDate RQDate::today()
{
    return RQDate(RQClock::now());
}

RQDate RQDate::dateWithDate(const QDateTime &date)
{
    return RQDate(date);
}

RQDate RQDate::dateWithCurrentyyyyMMddDate()
{
    return RQDate(RQClock::now().date().startOfDay());
}

RQDate RQDate::dateWithDateString(const QString &text, const QString &dateFormat)
{
    const QString pattern = dateFormat.isEmpty() ? QStringLiteral("yyyy-MM-dd HH:mm:ss") : dateFormat;
    return RQDate(RQDateFormatter::parse(text, pattern));
}

RQDate RQDate::dateWithDoBestRecognizedDateString(const QString &text)
{
    const RQDate recognized = dateWithBestRecognizedDateStringIfAny(text);
    return recognized.hasDate() ? recognized : today();
}

RQDate RQDate::dateWithBestRecognizedDateStringIfAny(const QString &text)
{
    const QString cleaned = cleanedDateText(text);
    for (const QString &pattern : bestRecognizedPatterns()) {
        const QDateTime parsed = RQDateFormatter::parse(cleaned, pattern);
        if (parsed.isValid())
            return RQDate(parsed);
    }
    return RQDate();
}

RQDate RQDate::dateWithHourMinuteDateString(const QString &text)
{
    if (text.isEmpty())
        return RQDate();
    QString cleaned = text;
    cleaned.replace(QStringLiteral(":"), QStringLiteral("时"));
    cleaned.replace(QStringLiteral("小时"), QStringLiteral("时"));
    cleaned.replace(QStringLiteral("h"), QStringLiteral("时"));
    cleaned.remove(QStringLiteral("分钟"));
    cleaned.remove(QStringLiteral("分"));
    cleaned.remove(QStringLiteral("m"));
    static const QStringList patterns = {
        QStringLiteral("HH时mm"), QStringLiteral("H时mm"), QStringLiteral("H时m"),
        QStringLiteral("HH时"), QStringLiteral("mm"),
        // hours and minutes written with one digit, which the standard reader takes for "HH"
        // and "mm" as well
        QStringLiteral("H时"), QStringLiteral("m"),
    };
    for (const QString &pattern : patterns) {
        const QDateTime parsed = RQDateFormatter::parse(cleaned, pattern);
        if (parsed.isValid())
            return RQDate(onReferenceDay(parsed));
    }
    return RQDate();
}

QString RQDate::currentDateTime()
{
    return RQDateFormatter::format(RQClock::now(), QStringLiteral("yyyyMMddHHmmssSSS"));
}

QString RQDate::weekdayWithDate(const QDateTime &date)
{
    if (!date.isValid())
        return QStringLiteral("");
    static const QStringList names = {
        QStringLiteral("周日"), QStringLiteral("周一"), QStringLiteral("周二"), QStringLiteral("周三"),
        QStringLiteral("周四"), QStringLiteral("周五"), QStringLiteral("周六"),
    };
    // Qt counts Monday 1 … Sunday 7; the names start on Sunday
    const int dayOfWeek = date.toLocalTime().date().dayOfWeek();
    return names.value(dayOfWeek % 7);
}

RQDate RQDate::earliestDateWithLatestNodeDate(int type, const RQDate &latestNodeDate, const QString &tbegindate)
{
    const RQDate yearAgo = dateWithCurrentyyyyMMddDate().previousDays(365);
    if (type == 0)
        return yearAgo;
    if (latestNodeDate.hasDate())
        return latestNodeDate;
    if (!tbegindate.isEmpty())
        return dateWithDoBestRecognizedDateString(tbegindate);
    return yearAgo;
}

RQDate RQDate::latestDateWithEarliestNodeDate(int type, const RQDate &earliestNodeDate, const QString &tenddate)
{
    const RQDate yearAhead = dateWithCurrentyyyyMMddDate().nextDays(365);
    if (type != 0)
        return yearAhead;
    if (earliestNodeDate.hasDate())
        return earliestNodeDate;
    if (!tenddate.isEmpty())
        return dateWithDoBestRecognizedDateString(tenddate);
    return yearAhead;
}

double RQDate::timeIntervalSinceNow() const
{
    if (!hasDate())
        return 0;
    return RQClock::now().msecsTo(m_date) / 1000.0;
}

double RQDate::timeIntervalSince1970() const
{
    return hasDate() ? m_date.toMSecsSinceEpoch() / 1000.0 : 0;
}

QString RQDate::description() const
{
    if (!hasDate())
        return QStringLiteral("(null)");
    return m_date.toUTC().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + QStringLiteral(" +0000");
}

void RQDate::removeTime()
{
    if (hasDate())
        m_date = m_date.date().startOfDay();
}

void RQDate::removeDate()
{
    if (hasDate())
        m_date = onReferenceDay(m_date);
}

QString RQDate::dateString() const
{
    return dateStringWithDateFormat(QStringLiteral("yyyy-MM-dd"));
}

QString RQDate::timeString() const
{
    return dateStringWithDateFormat(QStringLiteral("HH:mm"));
}

QString RQDate::dateStringWithFormatMMdd() const
{
    return dateStringWithDateFormat(QStringLiteral("MM-dd"));
}

QString RQDate::dateStringWithFormatyyyyMMddHHmmss() const
{
    return dateStringWithDateFormat(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString RQDate::dateStringWithFormatMMddHHmm() const
{
    return dateStringWithDateFormat(QStringLiteral("MM-dd HH:mm"));
}

QString RQDate::dateStringWithDateFormat(const QString &dateFormat) const
{
    return RQDateFormatter::format(m_date, dateFormat);
}

double RQDate::timeIntervalSinceDate(const RQDate &other, bool ignoreDate) const
{
    if (!hasDate() || !other.hasDate())
        return 0;
    if (!ignoreDate)
        return other.m_date.msecsTo(m_date) / 1000.0;
    return onReferenceDay(other.m_date).secsTo(onReferenceDay(m_date));
}

double RQDate::timeIntervalIgnoreTimeSinceDate(const RQDate &other) const
{
    const QString pattern = QStringLiteral("yyyyMMdd");
    const RQDate mine = dateWithDateString(dateStringWithDateFormat(pattern), pattern);
    const RQDate theirs = dateWithDateString(other.dateStringWithDateFormat(pattern), pattern);
    return mine.timeIntervalSince1970() - theirs.timeIntervalSince1970();
}

double RQDate::timeIntervalNotIgnoreTimeSinceDate(const RQDate &other) const
{
    return timeIntervalSince1970() - other.timeIntervalSince1970();
}

QString RQDate::hourMinuteText(const RQDate &other, const char *hourFormat, const char *minuteFormat) const
{
    double t = timeIntervalSinceDate(other, false);
    QString text;
    if (std::isfinite(t) && std::fabs(t) >= 3600) {
        // Dates lie within ±2^63 ms of each other, so the hours fit in 64 bits (not in 32).
        const qint64 hours = qint64(std::trunc(t / 3600));
        text += QString::asprintf(hourFormat, static_cast<long long>(hours));
        t -= double(hours) * 3600;
    }
    if (std::fabs(t) >= 60 && std::fabs(t) < 3600)
        text += QString::asprintf(minuteFormat, qint32(std::trunc(t / 60)));
    return text;
}

QString RQDate::descripHourAndMinuteSinceDate(const RQDate &other) const
{
    return hourMinuteText(other, "%lldh", "%dm");
}

QString RQDate::descriptionTimeIntervalSinceDate(const RQDate &other) const
{
    return hourMinuteText(other, "%lld小时", "%d分钟");
}

qint64 RQDate::daysSinceDate(const RQDate &other) const
{
    if (!hasDate() || !other.hasDate())
        return 0;
    // whole calendar days: 23:59 to 00:00 of the next day is 0, as a day component is
    qint64 days = other.m_date.date().daysTo(m_date.date());
    const QDateTime stepped = other.m_date.addDays(days);
    if (days > 0 && stepped > m_date)
        --days;
    else if (days < 0 && stepped < m_date)
        ++days;
    return days;
}

bool RQDate::isSameDayWithDate(const RQDate &other) const
{
    RQDate mine = *this;
    RQDate theirs = other;
    mine.removeTime();
    theirs.removeTime();
    return mine.timeIntervalSince1970() == theirs.timeIntervalSince1970();
}

QString RQDate::weekday() const
{
    return weekdayWithDate(m_date);
}

QString RQDate::weekday2() const
{
    return weekday().replace(QStringLiteral("周"), QStringLiteral("星期"));
}

QString RQDate::dateAndWeekday() const
{
    return dateStringWithDateFormat(QStringLiteral("yyy-MM-dd")) + QLatin1Char(' ') + weekday();
}

QString RQDate::dateAndWeekday2() const
{
    return dateStringWithDateFormat(QStringLiteral("yyy-MM-dd")) + QLatin1Char(' ') + weekday2();
}

RQDate RQDate::previousDays(quint32 days) const
{
    return dateByAddingTimeInterval(-double(days) * 86400);
}

RQDate RQDate::nextDays(quint32 days) const
{
    return dateByAddingTimeInterval(double(days) * 86400);
}

RQDate RQDate::dateByAddingTimeInterval(double seconds) const
{
    if (!hasDate())
        return RQDate();
    return RQDate(m_date.addMSecs(qint64(std::llround(seconds * 1000))));
}

bool RQDate::operator==(const RQDate &other) const
{
    if (!hasDate() || !other.hasDate())
        return hasDate() == other.hasDate();
    return m_date == other.m_date;
}
