#pragma once

#include "DemoFixtures.h"

#include <QJsonObject>
#include <QString>

class DemoHttpRequest;

// The signed-in user's booking orders of "orders-demo.json", one kind per query type (1 flight,
// 2 hotel, 3 car, 4 train), answered page by page as a bare array.
class DemoOrderDesk
{
public:
    static inline const QString OrdersFixture = QStringLiteral("orders-demo.json");
    static inline const QString OrderListAction = QStringLiteral("queryOrderListApp");

    bool handles(const QString &action) const { return action == OrderListAction; }
    QJsonObject answer(const DemoHttpRequest &request, const DemoFixtures &fixtures) const;
};
