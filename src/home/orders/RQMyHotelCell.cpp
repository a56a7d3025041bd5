#include "RQMyHotelCell.h"

#include "RQColor.h"
#include "RQFont.h"
#include "RQLabelLayoutView.h"

#include <QLabel>

RQMyHotelCell::RQMyHotelCell(QWidget *parent)
    : RQOrderRowCell(parent, QStringLiteral("hotelOrderTypeView"), false)
{
    setReuseIdentifier(identifier<RQMyHotelCell>());
    setSelectionStyle(SelectionStyleNone);
    m_hotelName = new QLabel(this);
    m_hotelName->setObjectName(QStringLiteral("hotelNameLabel"));
    m_hotelName->setFont(RQFont::UIFontSizeOften1());
    m_hotelName->setStyleSheet(QStringLiteral("color: %1;").arg(RQColor::importantBlackColor().name()));
    m_cityName = new QLabel(this);
    m_dayNum = new QLabel(this);
    m_date = new QLabel(this);
    m_date->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (QLabel *small : {m_cityName, m_dayNum, m_date}) {
        small->setFont(RQFont::UIFontSizeOften3());
        small->setStyleSheet(QStringLiteral("color: %1;").arg(RQColor::ordinaryDeepColor().name()));
    }
}

double RQMyHotelCell::heightWithOrder(const RQOrderHotelEntity &order)
{
    return order.itineraryEntity.delegateTaskType() != 0 ? kDelegatedRowHeight : kRowHeight;
}

void RQMyHotelCell::setEntity(const RQOrderHotelEntity &order)
{
    m_tagged = setDelegateTaskType(order.itineraryEntity.delegateTaskType());
    const HotelsEntity &stay = order.entity;
    m_hotelName->setText(stay.hotelname.isNull() ? QString(QLatin1String("")) : stay.hotelname);
    m_cityName->setText(QStringLiteral("地点:%1").arg(stay.cityname));
    m_dayNum->setText(QStringLiteral("入住(%1)").arg(stay.stayDays()));
    m_date->setText(stay.beginDate().dateString());
    layoutSubviews();
}

void RQMyHotelCell::layoutSubviews()
{
    BaseTableViewCell::layoutSubviews();
    const int w = width();
    int y = 6;
    if (m_tagged) {
        typeView()->setGeometry(15, 6, w - 30, 18);
        y += 20;
    }
    m_hotelName->setGeometry(15, y, w - 30, 22);
    m_cityName->setGeometry(15, y + 24, (w - 30) / 3, 18);
    m_dayNum->setGeometry(15 + (w - 30) / 3, y + 24, (w - 30) / 3, 18);
    m_date->setGeometry(15 + 2 * (w - 30) / 3, y + 24, (w - 30) / 3, 18);
}

#include "moc_RQMyHotelCell.cpp"
