#pragma once

#include "YQMInformation.h"

// The four periods of an analysis screen: the year, the quarter, and the start and end month of
// a month range. Each starts at today (RQClock) the first time it is read and keeps that value
// until it is replaced.
class TimeInformation : public BaseCopyCodingEntity
{
    Q_GADGET
    TVX_RECORD(TimeInformation)
public:
    YQMInformation yearInfo() const;
    YQMInformation quarterInfo() const;
    YQMInformation startMonthInfo() const;
    YQMInformation endMonthInfo() const;
    void setYearInfo(const YQMInformation &info) { m_yearInfo = info; m_hasYear = true; }
    void setQuarterInfo(const YQMInformation &info) { m_quarterInfo = info; m_hasQuarter = true; }
    void setStartMonthInfo(const YQMInformation &info) { m_startMonthInfo = info; m_hasStart = true; }
    void setEndMonthInfo(const YQMInformation &info) { m_endMonthInfo = info; m_hasEnd = true; }

    // Today's year and month, read from the clock every time.
    static qint64 currentYear();
    static qint64 currentMonth();

private:
    void fill() const;

    mutable YQMInformation m_yearInfo;
    mutable YQMInformation m_quarterInfo;
    mutable YQMInformation m_startMonthInfo;
    mutable YQMInformation m_endMonthInfo;
    mutable bool m_hasYear = false;
    mutable bool m_hasQuarter = false;
    mutable bool m_hasStart = false;
    mutable bool m_hasEnd = false;
};
