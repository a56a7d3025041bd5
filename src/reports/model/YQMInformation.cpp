#include "YQMInformation.h"

TVX_REGISTER_RECORD(YQMInformation)

namespace {

QString twoDigits(qint64 value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

} // namespace

YQMInformation YQMInformation::yearPeriod(const QString &year)
{
    YQMInformation period;
    period.year = year;
    return period;
}

YQMInformation YQMInformation::quarterPeriod(const QString &year, const QString &quarter)
{
    YQMInformation period;
    period.year = year;
    period.quarter = quarter;
    return period;
}

YQMInformation YQMInformation::monthPeriod(const QString &year, const QString &month)
{
    YQMInformation period;
    period.year = year;
    period.month = month;
    return period;
}

QString YQMInformation::monthTitle() const
{
    return year + QStringLiteral("年") + month + QStringLiteral("月");
}

QString YQMInformation::fromDateWithInfo() const
{
    if (isMonth())
        return year + QLatin1Char('-') + twoDigits(month.toLongLong()) + QStringLiteral("-01");
    if (isQuarter())
        return year + QLatin1Char('-') + twoDigits(3 * quarter.toLongLong() - 2) + QStringLiteral("-01");
    return year + QStringLiteral("-01-01");
}

QString YQMInformation::toDateWithInfo() const
{
    const QString nextYear = QString::number(year.toLongLong() + 1) + QStringLiteral("-01-01");
    if (isMonth()) {
        const qint64 m = month.toLongLong();
        return m >= 12 ? nextYear : year + QLatin1Char('-') + twoDigits(m + 1) + QStringLiteral("-01");
    }
    const qint64 q = quarter.toLongLong();
    if (q != 0)
        return q >= 4 ? nextYear : year + QLatin1Char('-') + twoDigits(3 * q + 1) + QStringLiteral("-01");
    return nextYear;
}
