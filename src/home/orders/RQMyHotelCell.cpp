#include "RQMyHotelCell.h"

#include "RQColor.h"
#include "RQFont.h"
#include "RQLabelLayoutView.h"

#include <QLabel>

RQMyHotelCell::RQMyHotelCell(QWidget *parent)
    : BaseTableViewCell(parent)
{
    setReuseIdentifier(identifier<RQMyHotelCell>());
    setSelectionStyle(SelectionStyleNone);
    m_typeView = new RQLabelLayoutView(this);
    m_typeView->setObjectName(QStringLiteral("hotelOrderTypeView"));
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

QString RQMyHotelCell::delegateTagWithOrder(const RQOrderHotelEntity &order)
{
    switch (order.itineraryEntity.delegateTaskType()) {
    case 2:
        return QStringLiteral("委托");
    case 1:
        return QStringLiteral("代办");
    default:
        return QString();
    }
}

double RQMyHotelCell::heightWithOrder(const RQOrderHotelEntity &order)
{
    return order.itineraryEntity.delegateTaskType() != 0 ? kDelegatedRowHeight : kRowHeight;
}

void RQMyHotelCell::setEntity(const RQOrderHotelEntity &order)
{
    const QString tag = delegateTagWithOrder(order);
    m_tagged = !tag.isEmpty();
    m_typeView->setTextArray(m_tagged ? QStringList{tag} : QStringList{});
    m_typeView->setVisible(m_tagged);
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
        m_typeView->setGeometry(15, 6, w - 30, 18);
        y += 20;
    }
    m_hotelName->setGeometry(15, y, w - 30, 22);
    m_cityName->setGeometry(15, y + 24, (w - 30) / 3, 18);
    m_dayNum->setGeometry(15 + (w - 30) / 3, y + 24, (w - 30) / 3, 18);
    m_date->setGeometry(15 + 2 * (w - 30) / 3, y + 24, (w - 30) / 3, 18);
}

#include "moc_RQMyHotelCell.cpp"
