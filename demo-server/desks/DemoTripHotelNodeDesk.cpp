/*
 * Cancels one hotel stay of the signed-in user's plans, named by "hotelorderid", once the shared
 * plans are ready.
 */
#include "DemoTripHotelNodeDesk.h"

#include "DemoHttpRequest.h"
#include "DemoTripDesk.h"
#include "DemoTripPlans.h"

QJsonObject DemoTripHotelNodeDesk::answer(const DemoDeskCall &call)
{
    DemoTripPlans *plans = DemoTripDesk::readyPlans(call);
    if (!plans)
        return DemoTripPlans::unavailable();
    return plans->cancelNode(call, QStringLiteral("hotelinfoList"), call.request.field(QStringLiteral("hotelorderid")));
}
