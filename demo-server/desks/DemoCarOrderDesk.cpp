#include "DemoCarOrderDesk.h"

#include "DemoHttpRequest.h"
#include "DemoTrainOrderDesk.h"

bool DemoCarOrderDesk::takes(const QString &action, const DemoHttpRequest &request) const
{
    return action == OrderListAction && request.field(QStringLiteral("querytype")) == CarQueryType;
}

QJsonObject DemoCarOrderDesk::answer(const DemoDeskCall &call)
{
    return DemoTrainOrderDesk::pageOfOrders(call, QStringLiteral("carinfoList"), this);
}
