#pragma once

#include "RQMyHotelCell.h"
#include "RQOrderHotelEntityList.h"
#include "RQOrderKindPage.h"

// The "酒店" page of my orders: the user's hotel stays.
class RQMyHotelViewController : public RQOrderKindPage<RQOrderHotelEntityList, RQMyHotelCell>
{
    Q_OBJECT
public:
    explicit RQMyHotelViewController(QWidget *parent = nullptr);

protected:
    void addOrderNode(ItineraryEntity &trip, qsizetype row) const override { trip.hotelinfoList.append(m_dataSource.dataList.at(row).entity); }
};
