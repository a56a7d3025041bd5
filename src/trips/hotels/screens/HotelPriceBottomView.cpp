#include "HotelPriceBottomView.h"

#include "RQColor.h"
#include "RQFont.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

HotelPriceBottomView::HotelPriceBottomView(const QString &buttonTitle, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("hotelPriceBottomView"));
    setFixedHeight(49);
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(QStringLiteral("#hotelPriceBottomView { background: white; border-top: 1px solid #e5e5e5; }"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(15, 0, 0, 0);
    row->setSpacing(0);
    m_price = new QLabel(this);
    m_price->setObjectName(QStringLiteral("hotelTotalPrice"));
    m_price->setFont(RQFont::systemFontOfSize(18));
    m_price->setStyleSheet(QStringLiteral("color: %1;").arg(RQColor::importantOrangeColor().name()));
    m_button = new QPushButton(buttonTitle, this);
    m_button->setObjectName(QStringLiteral("hotelBookingButton"));
    m_button->setFixedSize(120, 49);
    // A tap does not take the keyboard from a field being typed in: the screen's action ends the
    // typing itself, while the bar (which stands above the keyboard) stays under the finger.
    m_button->setFocusPolicy(Qt::NoFocus);
    m_button->setFont(RQFont::systemFontOfSize(17));
    m_button->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border: none; }")
                                .arg(RQColor::importantOrangeColor().name()));
    row->addWidget(m_price, 1);
    row->addWidget(m_button);
    connect(m_button, &QPushButton::clicked, this, &HotelPriceBottomView::pressed);
}

void HotelPriceBottomView::setPrice(double price)
{
    m_price->setText(QString::asprintf("¥ %.2f", price));
}

#include "moc_HotelPriceBottomView.cpp"
