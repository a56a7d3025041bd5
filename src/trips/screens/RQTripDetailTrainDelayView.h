#pragma once

#include "RQTripDetailBaseView.h"

#include <QLabel>
#include <QPointer>


// A train journey booked elsewhere: its cities, traveller, day, seat and price; no action.
class RQTripDetailTrainDelayView : public RQTripDetailBaseView
{
    Q_OBJECT
public:
    explicit RQTripDetailTrainDelayView(QWidget *parent = nullptr);

    QLabel *fromCityLabel() const { return m_fromCityLabel; }
    QLabel *toCityLabel() const { return m_toCityLabel; }
    QLabel *totalPriceLabel() const { return m_totalPriceLabel; }

protected:
    void addRowsOnLabelView() override;

private:
    QPointer<QLabel> m_fromCityLabel;
    QPointer<QLabel> m_toCityLabel;
    QPointer<QLabel> m_totalPriceLabel;
};
