#pragma once

#include "BaseView.h"
#include "RQButton.h"

#include <QLabel>
#include <QPointer>

class RQFlightData;
class RQTrainData;

// The bottom bar of the booking confirmations: the price of one traveller and the confirm button.
class RQComfirmPriceBottomView : public BaseView
{
    Q_OBJECT
public:
    explicit RQComfirmPriceBottomView(QWidget *parent = nullptr);

    // The chosen flights of all legs with their other charges, for one ticket.
    void setFlightDataSource(const RQFlightData &data);
    // The chosen train's ticket and its service fee, for one ticket.
    void setTrainDataSource(const RQTrainData &data);
    void setPrice(double price);
    static double flightTotalPrice(const RQFlightData &data);
    static double trainTotalPrice(const RQTrainData &data);

    QLabel *priceLabel() const { return m_priceLabel; }
    // The application's button in its orange style, square: highlighted while pressed, a second
    // touch close after the first swallowed.
    RQButton *button() const { return m_button; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QPointer<QLabel> m_priceLabel;
    QPointer<RQButton> m_button;
};
