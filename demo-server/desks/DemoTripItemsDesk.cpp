/*
 * Builds the home header's trips by asking the back end for the signed-in user's own plan list and
 * reducing each approved plan to its numbers and kind letters. The static travelList() does the
 * work and answer() wraps it, so the array can also be had without a desk object.
 */
#include "DemoTripItemsDesk.h"

#include "DemoBackend.h"
#include "DemoEnvelope.h"
#include "DemoHttpRequest.h"

#include <QJsonObject>

QJsonObject DemoTripItemsDesk::answer(const DemoDeskCall &call)
{
    return DemoEnvelope::success(travelList(call, this));
}

QJsonArray DemoTripItemsDesk::travelList(const DemoDeskCall &call, const DemoDesk *asking)
{
    // One very large page takes the place of a paging loop.
    const DemoHttpRequest ask = DemoHttpRequest::formPost({{QStringLiteral("querytype"), QStringLiteral("0")},
                                                           {QStringLiteral("pageNo"), QStringLiteral("1")},
                                                           {QStringLiteral("pageSize"), QStringLiteral("100000")}});
    const QJsonObject listed = call.backend.answerAs(QStringLiteral("queryTripPlanListApp"), ask, call.loginName, call.corpId, asking);
    // An answer without these keys reads as an empty array, so the result is then no trips, not an
    // error.
    const QJsonArray plans = listed.value(QLatin1String("rspData")).toObject().value(QLatin1String("data")).toArray();
    // The kinds the header has pictures for; other items are notes ("N").
    const std::pair<const char *, const char *> kinds[] = {
        {"flightinfoList", "F"}, {"hotelinfoList", "H"}, {"carinfoList", "C"}, {"otherList", "N"}};
    QJsonArray trips;
    for (const QJsonValue &value : plans) {
        const QJsonObject plan = value.toObject();
        // Going through QVariant accepts both 2 and "2".
        if (plan.value(QLatin1String("finishflag")).toVariant().toInt() != 2)
            continue;
        QJsonArray types;
        // A kind gives one letter however many nodes it has: two flights and a hotel give "F",
        // "H".
        for (const auto &[list, letter] : kinds) {
            if (!plan.value(QLatin1String(list)).toArray().isEmpty())
                types.append(QJsonObject{{QStringLiteral("type"), QLatin1String(letter)}});
        }
        if (types.isEmpty())
            continue;
        trips.append(QJsonObject{{QStringLiteral("billnumber"), plan.value(QLatin1String("billnumber"))},
                                 {QStringLiteral("billmainid"), plan.value(QLatin1String("billmainid"))},
                                 {QStringLiteral("types"), types}});
    }
    return trips;
}
