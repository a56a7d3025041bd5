#include "RQComfirmPriceBottomView.h"

#include "RQFlightData.h"
#include "RQTrainData.h"

RQComfirmPriceBottomView::RQComfirmPriceBottomView(QWidget *parent) : BaseView(parent)
{
    setObjectName(QStringLiteral("comfirmPriceBottomView"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("RQComfirmPriceBottomView { background: white; border-top: 1px solid #E5E5E5; }"));
    setFixedHeight(49);
    m_priceLabel = new QLabel(this);
    m_priceLabel->setObjectName(QStringLiteral("priceLabel"));
    m_priceLabel->setStyleSheet(QStringLiteral("color: #FF8A00; font-size: 20px;"));
    m_button = new RQButton(this);
    m_button->setTitle(QStringLiteral("确认"));
    m_button->setCornerRadius(0);
    // A tap does not take the keyboard from a field being typed in: the bar, which stands above
    // the keyboard, stays under the finger and the screen's action ends the typing itself.
    m_button->setFocusPolicy(Qt::NoFocus);
    m_button->setObjectName(QStringLiteral("confirmButton"));
}

double RQComfirmPriceBottomView::flightTotalPrice(const RQFlightData &data)
{
    double total = 0;
    for (const RQFlightData::Leg &leg : data.entityList()) {
        if (leg->entity())
            total += leg->entity()->finallyprice.toDouble() + leg->entity()->otherPirce();
    }
    return total;
}

void RQComfirmPriceBottomView::setFlightDataSource(const RQFlightData &data)
{
    setPrice(flightTotalPrice(data));
}

double RQComfirmPriceBottomView::trainTotalPrice(const RQTrainData &data)
{
    return data.entity ? data.entity->price + data.entity->otherPirce() : 0;
}

void RQComfirmPriceBottomView::setTrainDataSource(const RQTrainData &data)
{
    setPrice(trainTotalPrice(data));
}

void RQComfirmPriceBottomView::setPrice(double price)
{
    m_priceLabel->setText(QStringLiteral("¥ %1").arg(QString::number(price, 'f', 2)));
}

void RQComfirmPriceBottomView::resizeEvent(QResizeEvent *event)
{
    BaseView::resizeEvent(event);
    m_priceLabel->setGeometry(15, 0, width() - 140, height());
    m_button->setGeometry(width() - 120, 0, 120, height());
}

#include "moc_RQComfirmPriceBottomView.cpp"
