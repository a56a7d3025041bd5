#include "HotelDetailRoomInfoCell.h"

#include "RQColor.h"
#include "RQFont.h"
#include "RQImage.h"
#include "RQImageLoader.h"
#include "RQLinkOpener.h"

#include <QLabel>
#include <QPushButton>

HotelDetailRoomInfoCell::HotelDetailRoomInfoCell(QWidget *parent)
    : BaseTableViewCell(parent)
{
    setObjectName(QStringLiteral("hotelRoomCell"));
    setSelectionStyle(SelectionStyleNone);
    m_image = new QLabel(this);
    m_image->setScaledContents(true);
    m_image->setStyleSheet(QStringLiteral("background: #eeeeee;"));
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("roomTitleLabel"));
    m_title->setFont(RQFont::systemFontOfSize(16));
    m_title->setStyleSheet(QStringLiteral("color: %1;").arg(RQColor::importantBlackColor().name()));
    m_content = new QLabel(this);
    m_content->setObjectName(QStringLiteral("roomContentLabel"));
    m_minor = new QLabel(this);
    for (QLabel *grey : {m_content, m_minor}) {
        grey->setFont(RQFont::systemFontOfSize(12));
        grey->setStyleSheet(QStringLiteral("color: %1;").arg(RQColor::ordinaryMiddlingColor().name()));
    }
    m_price = new QLabel(this);
    m_price->setObjectName(QStringLiteral("roomPriceLabel"));
    m_price->setFont(RQFont::systemFontOfSize(17));
    m_price->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_price->setStyleSheet(QStringLiteral("color: %1;").arg(RQColor::importantOrangeColor().name()));
    m_button = new QPushButton(QStringLiteral("预订"), this);
    m_button->setObjectName(QStringLiteral("roomBookingButton"));
    m_button->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border-radius: 5px; }"
                                           "QPushButton:disabled { background: #cccccc; }")
                                .arg(RQColor::importantOrangeColor().name()));
    connect(m_button, &QPushButton::clicked, this, &HotelDetailRoomInfoCell::bookingPressed);
}

QString HotelDetailRoomInfoCell::priceText(const Roomtypeinfo &room)
{
    if (room.vendorListEntity.vendorMinRate.isEmpty())
        return QString();
    return QStringLiteral("¥ ") + room.vendorListEntity.vendorMinRate;
}

void HotelDetailRoomInfoCell::setDataSource(const Roomtypeinfo &room)
{
    m_title->setText(room.roomtypename);
    m_content->setText(room.bedtype);
    m_minor->setText(QString());
    m_price->setText(priceText(room));
    const QString picture = room.imageList.isEmpty() ? QString() : room.imageList.first().uRL;
    RQImageLoader::setImageURL(m_image, RQLinkOpener::openableURL(picture), RQImage::pixmapNamed(QStringLiteral("placeholder_Small")));
}

void HotelDetailRoomInfoCell::layoutSubviews()
{
    BaseTableViewCell::layoutSubviews();
    const int w = width();
    m_image->setGeometry(12, 11, 70, 70);
    m_title->setGeometry(92, 14, w - 220, 22);
    m_content->setGeometry(92, 42, w - 220, 18);
    m_minor->setGeometry(92, 62, w - 220, 18);
    m_price->setGeometry(w - 190, 30, 100, 30);
    m_button->setGeometry(w - 80, 30, 64, 32);
}

#include "moc_HotelDetailRoomInfoCell.cpp"
