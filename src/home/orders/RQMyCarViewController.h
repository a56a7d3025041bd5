#pragma once

#include "RQMyCarCell.h"
#include "RQOrderCarEntityList.h"
#include "RQOrderKindPage.h"

// The "租车" page of my orders: the user's car orders.
class RQMyCarViewController : public RQOrderKindPage<RQOrderCarEntityList, RQMyCarCell>
{
    Q_OBJECT
public:
    explicit RQMyCarViewController(QWidget *parent = nullptr);

protected:
    // Each order's page keeps the plan it belongs to, with that car as its node.
    ItineraryEntity orderPlan(qsizetype row) const override;
    void addOrderNode(ItineraryEntity &trip, qsizetype row) const override { trip.carinfoList.append(m_dataSource.dataList.at(row).entity); }
    // Only a change to a plan of a listed order reloads the list.
    bool reloadsForPlan(const QVariant &billNumber) const override { return m_dataSource.containBillNumber(billNumber); }
};
