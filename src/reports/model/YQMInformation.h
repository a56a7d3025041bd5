#pragma once

#include "BaseCopyCodingEntity.h"

#include <QString>

// One report period held as text: a year, a quarter of a year, or a month of a year. A month
// wins over a quarter, a quarter over the plain year.
class YQMInformation : public BaseCopyCodingEntity
{
    Q_GADGET
    Q_PROPERTY(QString year MEMBER year)
    Q_PROPERTY(QString quarter MEMBER quarter)
    Q_PROPERTY(QString month MEMBER month)
    TVX_RECORD(YQMInformation)
public:
    QString year;
    QString quarter; // "1" … "4"
    QString month;   // "1" … "12", or "03" when made from today

    static YQMInformation yearPeriod(const QString &year);
    static YQMInformation quarterPeriod(const QString &year, const QString &quarter);
    static YQMInformation monthPeriod(const QString &year, const QString &month);

    bool isMonth() const { return !month.isEmpty(); }
    bool isQuarter() const { return !isMonth() && !quarter.isEmpty(); }
    // A month as the period boxes show it: the month as held, "2026年03月" when made from today,
    // "2026年3月" when picked.
    QString monthTitle() const;
    // The first day of the period, "yyyy-MM-dd".
    QString fromDateWithInfo() const;
    // The first day after the period: the range is half-open.
    QString toDateWithInfo() const;
};
