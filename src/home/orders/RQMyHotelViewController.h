#pragma once

#include "RQOrderHotelEntityList.h"
#include "RQOrderPageViewController.h"

// The "酒店" page of my orders: the user's hotel stays.
class RQMyHotelViewController : public RQOrderPageViewController
{
    Q_OBJECT
public:
    explicit RQMyHotelViewController(QWidget *parent = nullptr);

    const RQOrderHotelEntityList &dataSource() const { return m_dataSource; }

protected:
    void requestOrderPage(qint64 page, PageArrived arrived) override;
    qsizetype orderCount() const override { return m_dataSource.dataList.size(); }
    BaseTableViewCell *orderCell(RQTableView *tableView, qsizetype row) override;
    double orderRowHeight(qsizetype row) const override;
    ItineraryEntity orderPlan(qsizetype row) const override { return m_dataSource.dataList.at(row).itineraryEntity; }
    void addOrderNode(ItineraryEntity &trip, qsizetype row) const override { trip.hotelinfoList.append(m_dataSource.dataList.at(row).entity); }

private:
    RQOrderHotelEntityList m_dataSource;
};
