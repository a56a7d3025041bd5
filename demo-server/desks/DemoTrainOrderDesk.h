#pragma once

#include "DemoDesk.h"

#include <QSet>

// The signed-in employee's train orders ("queryOrderListApp" with "querytype" 4): one order per
// train ticket of the employee's trip plans that the trip desk holds, newest plan first, the
// plan's header and the ticket in one object. The refund, rebook and withdrawal of these
// tickets are the trip desk's, so an order always shows the ticket's state now.
//
// At the first such request of a login it files, through the trip desk, an approved plan of
// tickets dated from the server's today: G101 北京南→上海虹桥 in three days (issued), G1 the day
// after (issued, order type "G": refund only) and G103 yesterday (issued, departed). Each
// carries its seat code and the traveller's identity card, so that a rebook finds both.
class DemoTrainOrderDesk : public DemoDesk
{
public:
    static inline const QString OrderListAction = QStringLiteral("queryOrderListApp");
    static inline const QString TrainQueryType = QStringLiteral("4");

    bool handles(const QString &action) const override { return action == OrderListAction; }
    bool takes(const QString &action, const DemoHttpRequest &request) const override;
    QJsonObject answer(const DemoDeskCall &call) override;
    void reset() override { m_seeded.clear(); }

    // A page of the employee's orders of one node list ("trainList", "carinfoList"): one order
    // per node, the plan's header and the node in one object, newest plan first; items booked
    // elsewhere are left out.
    static QJsonObject pageOfOrders(const DemoDeskCall &call, const QString &nodeList, const DemoDesk *asking);

private:
    void seed(const DemoDeskCall &call);

    QSet<QString> m_seeded;
};
