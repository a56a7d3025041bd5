/*
 * Cancels flights in trip plans by turning three cancel actions into one cancelNode call on the
 * trip desk's plans. The same table decides which actions are accepted and which request field
 * names the flight, so a new action needs only a new row.
 */
#include "DemoTripFlightNodeDesk.h"

#include "DemoHttpRequest.h"
#include "DemoTripDesk.h"
#include "DemoTripPlans.h"

#include <QHash>

namespace {

// Each cancel action with the request field that names the flight.
const QHash<QString, QString> &flightCancelFields()
{
    static const QHash<QString, QString> fields = {
        {QStringLiteral("flightOrderCancelApp"), QStringLiteral("billNum")},
        {QStringLiteral("cancelInterFlightApp"), QStringLiteral("billnum")},
        {QStringLiteral("cancelInterFlightBeforeApprovalApp"), QStringLiteral("id")},
    };
    return fields;
}

} // namespace

bool DemoTripFlightNodeDesk::handles(const QString &action) const
{
    return flightCancelFields().contains(action);
}

QJsonObject DemoTripFlightNodeDesk::answer(const DemoDeskCall &call)
{
    DemoTripPlans *plans = DemoTripDesk::readyPlans(call);
    if (!plans)
        return DemoTripPlans::unavailable();
    // For cancelInterFlightApp, say, the flight is the one named in "billnum".
    return plans->cancelNode(call, QStringLiteral("flightinfoList"), call.request.field(flightCancelFields().value(call.action)));
}
