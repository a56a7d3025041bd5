#pragma once

#include "TripPlanBaseCell.h"

class QLabel;

// A car node: the pickup time (none for a car booked elsewhere), the pickup address and whether
// the order may be sent again.
class TripPlanCarCell : public TripPlanBaseCell
{
    Q_OBJECT
public:
    TripPlanCarCell(RQTableView *tableView, const QList<RQBaseButton *> &buttons);
    void setDataSource(const BaseTripEntity &node) override;
    QLabel *dateLabel() const { return m_dateLabel; }
    QLabel *fromAddressLabel() const { return m_fromAddressLabel; }
    QLabel *tryAgainLabel() const { return m_tryAgainLabel; }

protected:
    void layoutNodeViews(int width, int height) override;

private:
    QLabel *m_dateLabel = nullptr;
    QLabel *m_fromAddressLabel = nullptr;
    QLabel *m_tryAgainLabel = nullptr;
};
