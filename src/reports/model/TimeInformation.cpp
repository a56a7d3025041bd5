#include "TimeInformation.h"

#include "RQClock.h"

TVX_REGISTER_RECORD(TimeInformation)

qint64 TimeInformation::currentYear()
{
    return RQClock::now().date().year();
}

qint64 TimeInformation::currentMonth()
{
    return RQClock::now().date().month();
}

YQMInformation TimeInformation::yearInfo() const
{
    if (!m_hasYear) {
        m_yearInfo = YQMInformation::yearPeriod(QString::number(currentYear()));
        m_hasYear = true;
    }
    return m_yearInfo;
}

YQMInformation TimeInformation::quarterInfo() const
{
    if (!m_hasQuarter) {
        m_quarterInfo = YQMInformation::quarterPeriod(QString::number(currentYear()), QString::number((currentMonth() - 1) / 3 + 1));
        m_hasQuarter = true;
    }
    return m_quarterInfo;
}

YQMInformation TimeInformation::startMonthInfo() const
{
    if (!m_hasStart) {
        m_startMonthInfo = YQMInformation::monthPeriod(QString::number(currentYear()), QStringLiteral("1"));
        m_hasStart = true;
    }
    return m_startMonthInfo;
}

YQMInformation TimeInformation::endMonthInfo() const
{
    if (!m_hasEnd) {
        m_endMonthInfo = YQMInformation::monthPeriod(QString::number(currentYear()),
                                                     QStringLiteral("%1").arg(currentMonth(), 2, 10, QLatin1Char('0')));
        m_hasEnd = true;
    }
    return m_endMonthInfo;
}
