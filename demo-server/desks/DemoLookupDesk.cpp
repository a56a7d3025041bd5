#include "DemoLookupDesk.h"

#include "DemoEnvelope.h"

bool DemoLookupDesk::handles(const QString &action) const
{
    Q_UNUSED(action);
    return false;
}

QJsonObject DemoLookupDesk::answer(const DemoDeskCall &call)
{
    return DemoEnvelope::failure(DemoEnvelope::UnknownAction, QStringLiteral("演示服务器不支持接口 %1").arg(call.action));
}
