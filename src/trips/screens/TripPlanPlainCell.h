#pragma once

#include "TripPlanBaseCell.h"

class QLabel;

// A flight node: the two cities with their airports, the take-off and landing times (none for a
// flight booked elsewhere), the flight number and the day.
class TripPlanPlainCell : public TripPlanBaseCell
{
    Q_OBJECT
public:
    TripPlanPlainCell(RQTableView *tableView, const QList<RQBaseButton *> &buttons);
    void setDataSource(const BaseTripEntity &node) override;
    QLabel *beginCityLabel() const { return m_beginCityLabel; }
    QLabel *endCityLabel() const { return m_endCityLabel; }
    QLabel *beginTimeLabel() const { return m_beginTimeLabel; }
    QLabel *endTimeLabel() const { return m_endTimeLabel; }
    QLabel *plainIDLabel() const { return m_plainIDLabel; }
    QLabel *flyDateLabel() const { return m_flyDateLabel; }

protected:
    void layoutNodeViews(int width, int height) override;

private:
    QLabel *m_beginCityLabel = nullptr;
    QLabel *m_endCityLabel = nullptr;
    QLabel *m_beginTimeLabel = nullptr;
    QLabel *m_endTimeLabel = nullptr;
    QLabel *m_plainIDLabel = nullptr;
    QLabel *m_flyDateLabel = nullptr;
};
