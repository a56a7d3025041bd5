#include "RQTripDetailHotelDelayView.h"

#include "LayoutLeftRightLabelView.h"
#include "RQColor.h"

#include <QLabel>

RQTripDetailHotelDelayView::RQTripDetailHotelDelayView(QWidget *parent) : RQTripDetailBaseView(parent)
{
    setObjectName(QStringLiteral("tripDetailHotelDelayView"));
    m_beginDateLabel = new QLabel(this);
    m_beginDateLabel->setObjectName(QStringLiteral("beginDateLabel"));
    m_endDateLabel = new QLabel(this);
    m_endDateLabel->setObjectName(QStringLiteral("endDateLabel"));
    m_stayDaysLabel = new QLabel(this);
    m_stayDaysLabel->setObjectName(QStringLiteral("stayDaysLabel"));
    QPalette palette = m_stayDaysLabel->palette();
    palette.setColor(QPalette::WindowText, RQColor::importantOrangeColor());
    m_stayDaysLabel->setPalette(palette);
    addFixedLabelsStrip({m_beginDateLabel, m_stayDaysLabel, m_endDateLabel});
    m_totalPriceLabel = new QLabel(this);
    m_totalPriceLabel->setObjectName(QStringLiteral("totalPriceLabel"));
    setPriceLabel(m_totalPriceLabel);
}

void RQTripDetailHotelDelayView::addRowsOnLabelView()
{
    const auto *hotel = dynamic_cast<const HotelsEntity *>(dataSource());
    if (!hotel)
        return;
    m_beginDateLabel->setText(detailDayText(hotel->intime));
    m_endDateLabel->setText(detailDayText(hotel->outtime));
    m_stayDaysLabel->setText(hotel->stayDays()); // already ends in "天"
    // The guests as the booked hotel page lists them; the booker's name when they give none.
    QString guests;
    const QList<PassengerEntity> people = hotel->passengerEntityList();
    for (qsizetype i = 0; i < people.size(); ++i) {
        const QString name = people.at(i).passengerName();
        if (name.isEmpty())
            continue;
        guests += name;
        if (i + 1 < people.size())
            guests += QStringLiteral(", ");
    }
    labelView()->addLeftLabelText(QStringLiteral("入住人员"), guests.isEmpty() ? hotel->personname : guests);
    labelView()->addLeftLabelText(QStringLiteral("入住地址"), hotel->hoteladdr);
    m_totalPriceLabel->setText(priceText(hotel->amount));
}

#include "moc_RQTripDetailHotelDelayView.cpp"
