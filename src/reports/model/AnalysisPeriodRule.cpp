#include "AnalysisPeriodRule.h"

QString AnalysisPeriodRule::yearMismatchText()
{
    return QStringLiteral("因您所选的开始时间与结束时间年份不一致,系统已经为您自动调整时间段");
}

QString AnalysisPeriodRule::endBeforeStartText()
{
    return QStringLiteral("因您所选的结束时间月份早于开始时间月份,系统已经为您自动调整时间段");
}

QString AnalysisPeriodRule::startAfterEndText()
{
    return QStringLiteral("因您所选的开始时间月份晚于结束时间月份,系统已经为您自动调整时间段");
}

QString AnalysisPeriodRule::canCommitTimeInfo(qint64 datePickerMode, TimeInformation &timeInfo, bool isStartTime)
{
    if (datePickerMode != 0)
        return QString();
    YQMInformation start = timeInfo.startMonthInfo();
    YQMInformation end = timeInfo.endMonthInfo();
    const qint64 startYear = start.year.toLongLong();
    const qint64 endYear = end.year.toLongLong();
    const qint64 startMonth = start.month.toLongLong();
    const qint64 endMonth = end.month.toLongLong();
    const qint64 thisYear = TimeInformation::currentYear();
    const qint64 thisMonth = TimeInformation::currentMonth();
    if (isStartTime) {
        if (startYear < endYear) {
            timeInfo.setEndMonthInfo(YQMInformation::monthPeriod(start.year, QStringLiteral("12")));
            return yearMismatchText();
        }
        if (startYear > endYear) {
            const QString month = startYear == thisYear ? QString::number(thisMonth) : QStringLiteral("12");
            timeInfo.setEndMonthInfo(YQMInformation::monthPeriod(start.year, month));
            return yearMismatchText();
        }
        if (startMonth > endMonth) {
            const QString month = startYear == thisYear && thisMonth >= startMonth ? QString::number(thisMonth)
                                                                                    : QStringLiteral("12");
            timeInfo.setEndMonthInfo(YQMInformation::monthPeriod(end.year, month));
            return startAfterEndText();
        }
        return QString();
    }
    if (startYear != endYear) {
        timeInfo.setStartMonthInfo(YQMInformation::monthPeriod(end.year, QStringLiteral("1")));
        return yearMismatchText();
    }
    if (startMonth > endMonth) {
        timeInfo.setStartMonthInfo(YQMInformation::monthPeriod(start.year, QStringLiteral("1")));
        return endBeforeStartText();
    }
    return QString();
}
