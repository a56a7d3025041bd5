#include "ExecutiveInformation.h"

#include "TimeInformation.h"

#include <QJsonArray>
#include <algorithm>

ExecutiveInformation ExecutiveInformation::fromJson(const QJsonObject &rspData)
{
    ExecutiveInformation info;
    for (const QJsonValue &row : rspData.value(QLatin1String("arrData")).toArray()) {
        if (row.isObject())
            info.storedYears << YearAnalysisInformation::fromJson(row.toObject());
    }
    return info;
}

qint64 ExecutiveInformation::thisYear()
{
    return TimeInformation::currentYear();
}

QList<YearAnalysisInformation> ExecutiveInformation::yearsArray() const
{
    if (storedYears.isEmpty())
        return {};
    const qint64 y = thisYear();
    const auto has = [this](qint64 wanted) {
        return std::any_of(storedYears.begin(), storedYears.end(),
                           [wanted](const YearAnalysisInformation &r) { return r.year() == wanted; });
    };
    const bool hasTwoBefore = has(y - 2), hasLastYear = has(y - 1), hasThisYear = has(y);
    // The missing years go to the front at fixed places, which gives year order when the server
    // lists its years ascending from two years ago; any other order is kept as it came.
    QList<YearAnalysisInformation> years = storedYears;
    if (!hasTwoBefore)
        years.insert(0, YearAnalysisInformation::placeholder(y - 2));
    if (!hasLastYear)
        years.insert(std::min<qsizetype>(1, years.size()), YearAnalysisInformation::placeholder(y - 1));
    if (!hasThisYear)
        years.insert(std::min<qsizetype>(2, years.size()), YearAnalysisInformation::placeholder(y));
    return years;
}

qint64 ExecutiveInformation::maxYear() const
{
    qint64 largest = 0;
    for (const YearAnalysisInformation &r : yearsArray())
        largest = std::max(largest, r.year());
    return std::max(largest, thisYear());
}

const YearAnalysisInformation *ExecutiveInformation::recordOfYear(const QList<YearAnalysisInformation> &years, qint64 year) const
{
    for (const YearAnalysisInformation &r : years) {
        if (r.year() == year)
            return &r;
    }
    return nullptr;
}
