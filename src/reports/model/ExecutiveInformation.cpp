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
    QList<YearAnalysisInformation> years = storedYears;
    const qint64 y = thisYear();
    for (qint64 wanted : {y - 2, y - 1, y}) {
        const bool present = std::any_of(storedYears.begin(), storedYears.end(),
                                         [wanted](const YearAnalysisInformation &r) { return r.year() == wanted; });
        if (present)
            continue;
        years.append(YearAnalysisInformation::placeholder(wanted));
    }
    // In year order, whatever order the server listed its years in.
    std::stable_sort(years.begin(), years.end(),
                     [](const YearAnalysisInformation &a, const YearAnalysisInformation &b) { return a.year() < b.year(); });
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
