#pragma once

#include "RQMyTrainCell.h"
#include "RQOrderTrainEntityList.h"
#include "RQOrderKindPage.h"

// The "火车" page of my orders: the user's train tickets.
class RQMyTrainViewController : public RQOrderKindPage<RQOrderTrainEntityList, RQMyTrainCell>
{
    Q_OBJECT
public:
    explicit RQMyTrainViewController(QWidget *parent = nullptr);

protected:
    void addOrderNode(ItineraryEntity &trip, qsizetype row) const override { trip.trainList.append(m_dataSource.dataList.at(row).entity); }
};
