#include "ApprovalTimeEntity.h"

#include <limits>

TVX_REGISTER_RECORD(ApprovalTimeEntity)

QString ApprovalTimeEntity::companyShowTime() const
{
    if (sumseconds.isNull() || sumtotal.isNull())
        return QStringLiteral("3秒");
    return showTime(sumseconds, sumtotal);
}

QString ApprovalTimeEntity::showTime(const QString &secondsText, const QString &countText)
{
    // Whole seconds per approval, truncated toward zero; none without approvals. The one
    // quotient past the range (INT64_MIN / -1, which traps) reads the largest time instead.
    const qint64 count = countText.toLongLong();
    const qint64 seconds = secondsText.toLongLong();
    if (count == 0)
        return averageText(0);
    if (count == -1 && seconds == std::numeric_limits<qint64>::min())
        return averageText(std::numeric_limits<qint64>::max());
    return averageText(seconds / count);
}

QString ApprovalTimeEntity::averageText(qint64 avg)
{
    if (avg >= 86400) {
        const qint64 days = avg / 86400;
        return QStringLiteral("%1天%2小时").arg(days).arg(avg / 3600 - 24 * days);
    }
    if (avg >= 3600) {
        const qint64 hours = avg / 3600;
        return QStringLiteral("%1小时%2分").arg(hours).arg(avg / 60 - 60 * hours);
    }
    if (avg >= 60) {
        const qint64 minutes = avg / 60;
        return QStringLiteral("%1分%2秒").arg(minutes).arg(avg - 60 * minutes);
    }
    return QStringLiteral("%1秒").arg(avg);
}
