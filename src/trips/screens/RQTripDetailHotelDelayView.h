#pragma once

#include "RQTripDetailBaseView.h"

#include <QLabel>
#include <QPointer>


// A hotel stay booked elsewhere: its dates, nights, guests, address and price; no action.
class RQTripDetailHotelDelayView : public RQTripDetailBaseView
{
    Q_OBJECT
public:
    explicit RQTripDetailHotelDelayView(QWidget *parent = nullptr);

    QLabel *beginDateLabel() const { return m_beginDateLabel; }
    QLabel *endDateLabel() const { return m_endDateLabel; }
    QLabel *stayDaysLabel() const { return m_stayDaysLabel; }
    QLabel *totalPriceLabel() const { return m_totalPriceLabel; }

protected:
    void addRowsOnLabelView() override;

private:
    QPointer<QLabel> m_beginDateLabel;
    QPointer<QLabel> m_endDateLabel;
    QPointer<QLabel> m_stayDaysLabel;
    QPointer<QLabel> m_totalPriceLabel;
};
