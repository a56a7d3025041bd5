#pragma once

#include "RQTripDetailBaseView.h"

class QLabel;

// A flight booked outside the application: its cities, traveller, day, cabin class and price;
// no actions.
class RQTripDetailPlainDelayView : public RQTripDetailBaseView
{
    Q_OBJECT
public:
    explicit RQTripDetailPlainDelayView(QWidget *parent = nullptr);

    void setDataSource(const BaseTripEntity &node) override;

    QLabel *fromCityLabel() const { return m_fromCityLabel; }
    QLabel *toCityLabel() const { return m_toCityLabel; }
    QLabel *totalPriceLabel() const { return m_totalPriceLabel; }

private:
    QLabel *m_fromCityLabel = nullptr;
    QLabel *m_toCityLabel = nullptr;
    QLabel *m_totalPriceLabel = nullptr;
};
