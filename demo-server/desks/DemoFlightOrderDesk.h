#pragma once

#include "DemoDesk.h"

#include <QJsonObject>
#include <optional>

// The signed-in employee's flight tickets after booking: the flight page of my orders (query
// type 1: the flight nodes of the employee's trip plans as they stand, then the older tickets of
// "orders-demo.json"), refunds, changes within the ticket's plan or into another of the
// employee's plans, and the withdrawal of a pending change. Only the owner's issued ticket of an
// approved or returned plan is refunded or changed; another employee's ticket is "订单不存在".
class DemoFlightOrderDesk : public DemoDesk
{
public:
    bool handles(const QString &action) const override;
    bool takes(const QString &action, const DemoHttpRequest &request) const override;
    QJsonObject answer(const DemoDeskCall &call) override;
    void reset() override { m_counter = 0; }

private:
    struct At
    {
        qsizetype plan;
        qsizetype node;
    };
    std::optional<At> findTicket(const QJsonArray &plans, const QString &loginName, const QString &billNum,
                                 const QString &ticketNum) const;
    QJsonObject answerOrders(const DemoDeskCall &call, const QJsonArray &plans) const;
    QJsonObject answerRefund(const DemoDeskCall &call, QJsonArray &plans);
    QJsonObject answerChange(const DemoDeskCall &call, QJsonArray &plans);
    QJsonObject answerRevoke(const DemoDeskCall &call, QJsonArray &plans);

    int m_counter = 0;
};
