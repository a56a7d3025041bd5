#include "DemoEnvelope.h"

#include <QDateTime>

QJsonObject DemoEnvelope::success(const QJsonValue &rspData, const QString &rspMsg)
{
    QJsonObject envelope{{QStringLiteral("msgType"), QStringLiteral("N")},
                         {QStringLiteral("rspCode"), Success},
                         {QStringLiteral("rspMsg"), rspMsg}};
    if (!rspData.isUndefined() && !rspData.isNull())
        envelope.insert(QStringLiteral("rspData"), rspData);
    return stamped(envelope);
}

QJsonObject DemoEnvelope::failure(const QString &rspCode, const QString &rspMsg, const QJsonValue &rspData)
{
    QJsonObject envelope{{QStringLiteral("msgType"), QStringLiteral("E")},
                         {QStringLiteral("rspCode"), rspCode},
                         {QStringLiteral("rspMsg"), rspMsg}};
    if (!rspData.isUndefined() && !rspData.isNull())
        envelope.insert(QStringLiteral("rspData"), rspData);
    return stamped(envelope);
}

QJsonObject DemoEnvelope::storage(const QString &code, const QString &msg, const QJsonValue &data)
{
    QJsonObject reply{{QStringLiteral("code"), code}, {QStringLiteral("msg"), msg}};
    if (!data.isUndefined() && !data.isNull())
        reply.insert(QStringLiteral("data"), data);
    return reply;
}

QJsonObject DemoEnvelope::stamped(QJsonObject envelope)
{
    if (!envelope.contains(QStringLiteral("rspTime")))
        envelope.insert(QStringLiteral("rspTime"), double(QDateTime::currentMSecsSinceEpoch()));
    return envelope;
}
