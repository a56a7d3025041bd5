#pragma once

#include "RQOrderCarEntityList.h"
#include "RQOrderPageViewController.h"

// The "租车" page of my orders: the user's car orders.
class RQMyCarViewController : public RQOrderPageViewController
{
    Q_OBJECT
public:
    explicit RQMyCarViewController(QWidget *parent = nullptr);

    const RQOrderCarEntityList &dataSource() const { return m_dataSource; }

protected:
    void requestOrderPage(qint64 page, PageArrived arrived) override;
    qsizetype orderCount() const override { return m_dataSource.dataList.size(); }
    BaseTableViewCell *orderCell(RQTableView *tableView, qsizetype row) override;
    double orderRowHeight(qsizetype row) const override;
    // Each order's page keeps the plan it belongs to, with that car as its node.
    ItineraryEntity orderPlan(qsizetype row) const override;
    void addOrderNode(ItineraryEntity &trip, qsizetype row) const override { trip.carinfoList.append(m_dataSource.dataList.at(row).entity); }
    // Only a change to a plan of a listed order reloads the list.
    bool reloadsForPlan(const QVariant &billNumber) const override { return m_dataSource.containBillNumber(billNumber); }

private:
    RQOrderCarEntityList m_dataSource;
};
