#include "HotelListCell.h"

#include "RQColor.h"
#include "RQFont.h"
#include "RQImage.h"
#include "RQImageLoader.h"
#include "RQLinkOpener.h"

#include <QLabel>

namespace {
QPixmap placeholderPicture()
{
    return RQImage::pixmapNamed(QStringLiteral("placeholder_Small"));
}
} // namespace

HotelListCell::HotelListCell(QWidget *parent)
    : BaseTableViewCell(parent)
{
    setObjectName(QStringLiteral("hotelListCell"));
    setSelectionStyle(SelectionStyleNone);
    m_thumb = new QLabel(this);
    m_thumb->setObjectName(QStringLiteral("thumbimageView"));
    m_thumb->setScaledContents(true);
    m_thumb->setPixmap(placeholderPicture());
    m_name = new QLabel(this);
    m_name->setObjectName(QStringLiteral("hotelnameLabel"));
    m_name->setStyleSheet(QStringLiteral("color: %1;").arg(RQColor::importantBlackColor().name()));
    m_rank = new QLabel(this);
    m_rank->setObjectName(QStringLiteral("rankNameLabel"));
    m_wifi = new QLabel(this);
    m_wifi->setObjectName(QStringLiteral("wifiIImageView"));
    m_wifi->setPixmap(RQImage::pixmapNamed(QStringLiteral("hotel_wifi_icon")));
    m_wifi->hide();
    m_address = new QLabel(this);
    m_address->setObjectName(QStringLiteral("hoteladdrLabel"));
    m_distance = new QLabel(this);
    m_distance->setObjectName(QStringLiteral("distanceLabel"));
    for (QLabel *grey : {m_rank, m_address, m_distance})
        grey->setStyleSheet(QStringLiteral("color: %1;").arg(RQColor::ordinaryMiddlingColor().name()));
    m_amount = new QLabel(this);
    m_amount->setObjectName(QStringLiteral("amountLabel"));
    m_amount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_tag = new QLabel(QStringLiteral("曾预订"), this);
    m_tag->setObjectName(QStringLiteral("bookedTag"));
    m_tag->setStyleSheet(QStringLiteral("color: %1; border: 1px solid %1; border-radius: 2px; padding: 0 2px;")
                             .arg(RQColor::importantOrangeColor().name()));
    m_tag->setFont(RQFont::systemFontOfSize(10));
    m_tag->hide();
}

QString HotelListCell::priceText(const SingleHotel &hotel)
{
    if (hotel.minrate.isEmpty())
        return QString();
    return QStringLiteral("¥ %1起").arg(hotel.minrateText());
}

QString HotelListCell::distanceText(const SingleHotel &hotel, qint64 type)
{
    if (hotel.distance.isEmpty())
        return QString();
    const double km = hotel.distance.toDouble();
    switch (type) {
    case 0:
        return QString::asprintf("距您%.2f公里", km);
    case 1:
    case 3:
        return QString::asprintf("距离目的地%.2f公里", km);
    case 2:
        return QString::asprintf("距当前酒店%.2f公里", km);
    default:
        return QString();
    }
}

void HotelListCell::setDataSource(const SingleHotel &hotel, bool needChangeFont)
{
    if (needChangeFont) {
        m_name->setFont(RQFont::systemFontOfSize(17));
        m_amount->setFont(RQFont::systemFontOfSize(17));
        m_address->setFont(RQFont::systemFontOfSize(11));
        m_rank->setFont(RQFont::systemFontOfSize(11));
        m_distance->setFont(RQFont::systemFontOfSize(11));
    }
    // Only http and https pictures are fetched; anything else keeps the placeholder.
    RQImageLoader::setImageURL(m_thumb, RQLinkOpener::openableURL(hotel.thumbimage), placeholderPicture());
    m_name->setText(hotel.hotelname);
    const QString distance = distanceText(hotel, m_type);
    if (m_type == 2) {
        m_address->setText(distance);
    } else {
        m_distance->setText(distance);
        m_address->setText(hotel.businessarea);
    }
    m_rank->setText(hotel.rankName);
    m_wifi->setVisible(hotel.isShowWifiIcon());
    const QString price = priceText(hotel);
    if (price.isEmpty()) {
        m_amount->setText(QString());
    } else {
        m_amount->setTextFormat(Qt::RichText);
        m_amount->setText(QStringLiteral("<span style='color:%1'>%2</span><span style='color:%3; font-size:11px'>起</span>")
                              .arg(RQColor::importantOrangeColor().name(), price.chopped(1).toHtmlEscaped(),
                                   RQColor::ordinaryMiddlingColor().name()));
        m_amount->setAccessibleName(price);
    }
    m_tag->setVisible(hotel.isShowBookingMark());
    layoutSubviews();
}

void HotelListCell::layoutSubviews()
{
    BaseTableViewCell::layoutSubviews();
    const int w = width();
    m_thumb->setGeometry(12, 11, 70, 70);
    m_name->setGeometry(92, 10, w - 104, 22);
    m_rank->setGeometry(92, 36, w - 200, 16);
    // The Wi-Fi icon follows the star text.
    const int rankWidth = m_rank->text().isEmpty() ? 0 : m_rank->fontMetrics().horizontalAdvance(m_rank->text()) + 6;
    m_wifi->setGeometry(92 + qMin(rankWidth, w - 214), 37, 14, 14);
    m_address->setGeometry(92, 56, w - 200, 16);
    m_distance->setGeometry(92, 72, w - 200, 16);
    m_amount->setGeometry(w - 130, 52, 118, 26);
    m_tag->adjustSize();
    m_tag->move(w - 12 - m_tag->width(), 34);
}

#include "moc_HotelListCell.cpp"
