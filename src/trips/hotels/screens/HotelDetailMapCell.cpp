#include "HotelDetailMapCell.h"

#include "RQColor.h"
#include "RQDisclosureArrow.h"
#include "RQFont.h"
#include "RQStringSize.h"

#include <QPainter>

HotelDetailMapCell::HotelDetailMapCell(quint64 type, QWidget *parent)
    : BaseTableViewCell(QStringLiteral("HotelDetailMapCell"), parent), m_type(type)
{
    setObjectName(type == AddressType ? QStringLiteral("hotelAddressCell") : QStringLiteral("hotelTelephoneCell"));
    m_titleLabel = new QLabel(this);
    m_titleLabel->setObjectName(QStringLiteral("titleLabel"));
    m_titleLabel->setFont(RQFont::systemFontOfSize(15));
    m_titleLabel->setWordWrap(true);
    m_titleLabel->setStyleSheet(QStringLiteral("color: %1;").arg(RQColor::importantBlackColor().name()));
    m_nameLabel = new QLabel(this);
    m_nameLabel->setObjectName(QStringLiteral("nameLabel"));
    m_nameLabel->setFont(RQFont::systemFontOfSize(14));
    m_nameLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_nameLabel->setStyleSheet(QStringLiteral("color: %1;").arg(RQColor::ordinaryMiddlingColor().name()));
    m_contentLabel = new QLabel(this);
    m_contentLabel->setObjectName(QStringLiteral("contentLabel"));
    m_contentLabel->hide();
}

void HotelDetailMapCell::setDataSource(const SingleHotel &hotel)
{
    m_nameLabel->setText(m_type == AddressType ? QStringLiteral("地图") : QStringLiteral("详情"));
    m_titleLabel->setText(m_type == AddressType ? hotel.hoteladdr : hotel.telephoneText());
    m_contentLabel->clear();
    m_contentLabelHeight = 0;
    // The row's default texts follow, for a reader of the row as a whole.
    textLabel()->setText(m_titleLabel->text());
    detailTextLabel()->setText(m_nameLabel->text());
    textLabel()->hide();
    detailTextLabel()->hide();
}

double HotelDetailMapCell::cellHeight(double rowWidth) const
{
    const double title = RQStringSize::textSizeWithFont(m_titleLabel->text(), m_titleLabel->font(), titleWidth(rowWidth)).height();
    return qMax(44.0, title + 20 + m_contentLabelHeight);
}

void HotelDetailMapCell::layoutSubviews()
{
    BaseTableViewCell::layoutSubviews();
    const int w = width();
    m_titleLabel->setGeometry(15, 0, int(titleWidth(w)), height());
    m_nameLabel->setGeometry(w - 90, 0, 55, height());
    m_contentLabel->setGeometry(15, height() - int(m_contentLabelHeight), int(titleWidth(w)), int(m_contentLabelHeight));
}

void HotelDetailMapCell::paintEvent(QPaintEvent *event)
{
    BaseTableViewCell::paintEvent(event);
    QPainter painter(this);
    RQDisclosureArrow::paint(painter, this);
}

#include "moc_HotelDetailMapCell.cpp"
