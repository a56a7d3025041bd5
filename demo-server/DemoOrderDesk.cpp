#include "DemoOrderDesk.h"

#include "DemoEnvelope.h"
#include "DemoHttpRequest.h"

#include <QJsonArray>
#include <algorithm>

QJsonObject DemoOrderDesk::answer(const DemoHttpRequest &request, const DemoFixtures &fixtures) const
{
    const QString type = request.field(QStringLiteral("querytype"));
    if (type.isEmpty())
        return DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("缺少查询类型"));
    const int pageNum = std::max(1, request.field(QStringLiteral("pageNum")).toInt());
    const int pageSize = std::max(1, request.field(QStringLiteral("pageSize")).toInt());
    const QJsonArray orders = fixtures.object(OrdersFixture).value(QLatin1String("orders")).toObject().value(type).toArray();
    QJsonArray page;
    for (qsizetype i = qsizetype(pageNum - 1) * pageSize; i < orders.size() && page.size() < pageSize; ++i)
        page.append(orders.at(i));
    return DemoEnvelope::success(page);
}
