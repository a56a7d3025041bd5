#pragma once

#include "TripPlanBaseCell.h"

class QLabel;

// A hotel node: the latest arrival, the hotel and the length of the stay.
class TripPlanHotelCell : public TripPlanBaseCell
{
    Q_OBJECT
public:
    TripPlanHotelCell(RQTableView *tableView, const QList<RQBaseButton *> &buttons);
    void setDataSource(const BaseTripEntity &node) override;
    QLabel *beginTimeLabel() const { return m_beginTimeLabel; }
    QLabel *hotelNameLabel() const { return m_hotelNameLabel; }
    QLabel *stayTimeLabel() const { return m_stayTimeLabel; }

protected:
    void layoutNodeViews(int width, int height) override;

private:
    QLabel *m_beginTimeLabel = nullptr;
    QLabel *m_hotelNameLabel = nullptr;
    QLabel *m_stayTimeLabel = nullptr;
};
