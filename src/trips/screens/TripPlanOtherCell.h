#pragma once

#include "TripPlanBaseCell.h"

class QLabel;

// An other node: its reason.
class TripPlanOtherCell : public TripPlanBaseCell
{
    Q_OBJECT
public:
    TripPlanOtherCell(RQTableView *tableView, const QList<RQBaseButton *> &buttons);
    void setDataSource(const BaseTripEntity &node) override;
    QLabel *delayReasonLabel() const { return m_delayReasonLabel; }

protected:
    void layoutNodeViews(int width, int height) override;

private:
    QLabel *m_delayReasonLabel = nullptr;
};
