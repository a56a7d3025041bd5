#include "RQPushNotice.h"

namespace {
// Payload values may arrive as numbers; they are read as texts.
QString text(const QVariantMap &payload, const char *key)
{
    const QVariant value = payload.value(QString::fromLatin1(key));
    if (!value.isValid() || value.isNull())
        return QString();
    return value.toString();
}
} // namespace

RQPushNotice RQPushNotice::fromPayload(const QVariantMap &payload)
{
    RQPushNotice notice;
    notice.billnumber = text(payload, "billnumber");
    notice.billId = text(payload, "billId");
    notice.tmId = text(payload, "tmId");
    notice.taskId = text(payload, "taskId");
    notice.nodeId = text(payload, "nodeId");
    notice.pageStatus = text(payload, "pageStatus");
    notice.notiType = text(payload, "notiType");
    if (notice.pageStatus.isEmpty())
        notice.pageStatus = pageStatusForNotiType(notice.notiType);
    return notice;
}

QString RQPushNotice::pageStatusForNotiType(const QString &notiType)
{
    if (notiType == QLatin1String("A") || notiType == QLatin1String("B"))
        return QStringLiteral("flowTask");
    if (notiType == QLatin1String("C") || notiType == QLatin1String("E"))
        return QStringLiteral("billView");
    if (notiType == QLatin1String("U"))
        return QStringLiteral("copyTask");
    return QString();
}

bool RQPushNotice::opensMessageList() const
{
    return notiType.size() == 1 && QStringLiteral("DFHJNP").contains(notiType);
}
