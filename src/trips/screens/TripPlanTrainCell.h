#pragma once

#include "TripPlanRouteCell.h"

class QLabel;

// A train node: the two cities, the departure and arrival times (emptied for a train booked
// elsewhere) and the train number.
class TripPlanTrainCell : public TripPlanRouteCell
{
    Q_OBJECT
public:
    TripPlanTrainCell(RQTableView *tableView, const QList<RQBaseButton *> &buttons);
    void setDataSource(const BaseTripEntity &node) override;
    QLabel *checiLabel() const { return m_numberLabel; }
};
