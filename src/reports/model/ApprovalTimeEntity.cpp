#include "ApprovalTimeEntity.h"

TVX_REGISTER_RECORD(ApprovalTimeEntity)

QString ApprovalTimeEntity::companyShowTime() const
{
    if (sumseconds.isNull() || sumtotal.isNull())
        return QStringLiteral("3秒");
    return showTime(sumseconds, sumtotal);
}

QString ApprovalTimeEntity::showTime(const QString &secondsText, const QString &countText)
{
    // A negative count or time is no figure (and INT64_MIN / -1 would trap): it reads 0 like a
    // missing one.
    const qint64 count = countText.toLongLong();
    const qint64 seconds = secondsText.toLongLong();
    return averageText(count <= 0 || seconds < 0 ? 0 : seconds / count);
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
