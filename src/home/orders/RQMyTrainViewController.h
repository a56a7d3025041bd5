#pragma once

#include "RQOrderTrainEntityList.h"
#include "RQOrderPageViewController.h"

// The "火车" page of my orders: the user's train tickets.
class RQMyTrainViewController : public RQOrderPageViewController
{
    Q_OBJECT
public:
    explicit RQMyTrainViewController(QWidget *parent = nullptr);

    const RQOrderTrainEntityList &dataSource() const { return m_dataSource; }

protected:
    void requestOrderPage(qint64 page, PageArrived arrived) override;
    qsizetype orderCount() const override { return m_dataSource.dataList.size(); }
    BaseTableViewCell *orderCell(RQTableView *tableView, qsizetype row) override;
    double orderRowHeight(qsizetype row) const override;
    ItineraryEntity orderPlan(qsizetype row) const override { return m_dataSource.dataList.at(row).itineraryEntity; }
    void addOrderNode(ItineraryEntity &trip, qsizetype row) const override { trip.trainList.append(m_dataSource.dataList.at(row).entity); }

private:
    RQOrderTrainEntityList m_dataSource;
};
