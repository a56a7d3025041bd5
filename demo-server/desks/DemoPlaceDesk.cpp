#include "DemoPlaceDesk.h"

#include "DemoEnvelope.h"
#include "DemoFixtures.h"
#include "DemoHttpRequest.h"

namespace {

const QString kPlaceMobileCityList = QStringLiteral("queryCityListByUserDemand");
const QString kPlaceGatewayCityList = QStringLiteral("queryCityListNonBookApp");

} // namespace

bool DemoPlaceDesk::handles(const QString &action) const
{
    return action == kPlaceMobileCityList || action == kPlaceGatewayCityList;
}

const QJsonArray *DemoPlaceDesk::rows(const DemoDeskCall &call, const QString &fixture)
{
    auto found = m_rows.find(fixture);
    if (found == m_rows.end()) {
        QString error;
        const QJsonObject object = call.fixtures.object(fixture, &error);
        if (!error.isEmpty())
            return nullptr;
        found = m_rows.insert(fixture, object.value(QLatin1String("rows")).toArray());
    }
    return &found.value();
}

QJsonObject DemoPlaceDesk::answer(const DemoDeskCall &call)
{
    QString fixture;
    if (call.action == kPlaceMobileCityList) {
        const QString queryType = call.request.field(QStringLiteral("querytype"));
        static const QStringList known{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                                       QStringLiteral("4"), QStringLiteral("6")};
        if (!known.contains(queryType))
            return DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("城市类型不正确"));
        fixture = QStringLiteral("places/cities-querytype-%1.json").arg(queryType);
    } else {
        // Hotel and train items ("type" H or none) use the same cities.
        fixture = QStringLiteral("places/cities-nonbook.json");
    }
    const QJsonArray *list = rows(call, fixture);
    if (!list)
        return DemoEnvelope::failure(DemoEnvelope::ServerException, QStringLiteral("城市列表暂不可用"));
    return DemoEnvelope::success(*list);
}
