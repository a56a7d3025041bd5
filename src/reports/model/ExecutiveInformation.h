#pragma once

#include "YearAnalysisInformation.h"

// The budget execution reply: one record per year ("arrData"). Reading the years fills in the
// two years before this one and this year when the server left them out.
class ExecutiveInformation
{
public:
    static ExecutiveInformation fromJson(const QJsonObject &rspData);

    QList<YearAnalysisInformation> storedYears;

    // The stored years with placeholders for the missing ones at the places 0, 1 and 2; empty
    // when nothing is stored.
    QList<YearAnalysisInformation> yearsArray() const;
    static qint64 thisYear();
    qint64 minYear() const { return thisYear() - 2; }
    qint64 maxYear() const;
    // The first year record of the filled years for the year, or none.
    const YearAnalysisInformation *recordOfYear(const QList<YearAnalysisInformation> &years, qint64 year) const;
};
