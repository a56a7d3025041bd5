#pragma once

#include "TripPlanRouteCell.h"

class QLabel;

// A flight node: the two cities with their airports, the take-off and landing times (none for a
// flight booked elsewhere), the flight number and the day it takes off.
class TripPlanPlainCell : public TripPlanRouteCell
{
    Q_OBJECT
public:
    TripPlanPlainCell(RQTableView *tableView, const QList<RQBaseButton *> &buttons);
    void setDataSource(const BaseTripEntity &node) override;
    QLabel *plainIDLabel() const { return m_numberLabel; }
    QLabel *flyDateLabel() const { return m_flyDateLabel; }
    // Cities, times and the day of take-off.
    static constexpr int kLineCount = 3;

protected:
    void layoutNodeViews(int width, int height) override;
    int lineCount() const override { return kLineCount; }

private:
    QLabel *m_flyDateLabel = nullptr;
};
