#include "DemoPlaceDesk.h"

#include "DemoEnvelope.h"

bool DemoPlaceDesk::handles(const QString &action) const
{
    Q_UNUSED(action);
    return false;
}

QJsonObject DemoPlaceDesk::answer(const DemoDeskCall &call)
{
    return DemoEnvelope::failure(DemoEnvelope::UnknownAction, QStringLiteral("演示服务器不支持接口 %1").arg(call.action));
}
