#pragma once

#include "RQTripDetailBaseView.h"

#include <QLabel>
#include <QPointer>


// A car ride booked elsewhere: its traveller, day, places, class and price; no action.
class RQTripDetailCarDelayView : public RQTripDetailBaseView
{
    Q_OBJECT
public:
    explicit RQTripDetailCarDelayView(QWidget *parent = nullptr);

    QLabel *priceLabel() const { return m_priceLabel; }

protected:
    void addRowsOnLabelView() override;

private:
    QPointer<QLabel> m_priceLabel;
};
