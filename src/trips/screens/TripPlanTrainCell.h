#pragma once

#include "TripPlanBaseCell.h"

class QLabel;

// A train node: the two cities, the departure and arrival times (emptied for a train booked
// elsewhere) and the train number.
class TripPlanTrainCell : public TripPlanBaseCell
{
    Q_OBJECT
public:
    TripPlanTrainCell(RQTableView *tableView, const QList<RQBaseButton *> &buttons);
    void setDataSource(const BaseTripEntity &node) override;
    QLabel *beginCityLabel() const { return m_beginCityLabel; }
    QLabel *endCityLabel() const { return m_endCityLabel; }
    QLabel *beginTimeLabel() const { return m_beginTimeLabel; }
    QLabel *endTimeLabel() const { return m_endTimeLabel; }
    QLabel *checiLabel() const { return m_checiLabel; }

protected:
    void layoutNodeViews(int width, int height) override;

private:
    QLabel *m_beginCityLabel = nullptr;
    QLabel *m_endCityLabel = nullptr;
    QLabel *m_beginTimeLabel = nullptr;
    QLabel *m_endTimeLabel = nullptr;
    QLabel *m_checiLabel = nullptr;
};
