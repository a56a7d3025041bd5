#include "HotelDetailHeadView.h"

#include "HotelDetailHeadImageView.h"
#include "RQFont.h"
#include "RQImage.h"
#include "RQImageLoader.h"
#include "RQLinkOpener.h"

#include <QEvent>
#include <QLabel>
#include <QPointer>

namespace {
constexpr int kStripHeight = 36;
}

HotelDetailHeadView::HotelDetailHeadView(QWidget *parent) : BaseView(parent)
{
    setObjectName(QStringLiteral("hotelDetailHead"));
    auto *image = new HotelDetailHeadImageView(this);
    m_imageView = image;
    connect(m_imageView, &QAbstractButton::clicked, this, &HotelDetailHeadView::imageTapped);
    m_bgView = new QWidget(this);
    m_bgView->setObjectName(QStringLiteral("hotelDetailHeadStrip"));
    m_bgView->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_bgView->setAttribute(Qt::WA_StyledBackground);
    m_bgView->setStyleSheet(QStringLiteral("#hotelDetailHeadStrip { background: rgba(0, 0, 0, 110); }"));
    m_nameLabel = new QLabel(m_bgView);
    m_nameLabel->setObjectName(QStringLiteral("hotelDetailName"));
    m_nameLabel->setFont(RQFont::systemFontOfSize(16));
    m_nameLabel->setStyleSheet(QStringLiteral("color: white;"));
    m_countLabel = new QLabel(m_bgView);
    m_countLabel->setObjectName(QStringLiteral("hotelDetailImageCount"));
    m_countLabel->setFont(RQFont::systemFontOfSize(13));
    m_countLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_countLabel->setStyleSheet(QStringLiteral("color: white;"));
    resize(375, 250);
}

void HotelDetailHeadView::setDataSource(const SingleHotel &hotel)
{
    const QString picture = hotel.images.isEmpty() ? hotel.thumbimage : hotel.images.first().value;
    const QUrl url = RQLinkOpener::openableURL(picture);
    if (url != m_imageURL || url.isEmpty()) {
        m_imageURL = url;
        QPointer<HotelDetailHeadImageView> image(static_cast<HotelDetailHeadImageView *>(m_imageView));
        RQImageLoader::setImageURL(m_imageView, url, RQImage::pixmapNamed(QStringLiteral("placeholder_Big")),
                                   [image](const QPixmap &pixmap) {
                                       if (image)
                                           image->setPixmap(pixmap);
                                   });
    }
    m_nameLabel->setText(hotel.hotelname);
    m_countLabel->setText(hotel.imageCountStringWithInteger());
}

void HotelDetailHeadView::stretchWith(QWidget *header)
{
    setParent(header);
    setGeometry(header->rect());
    header->installEventFilter(this);
    show();
}

bool HotelDetailHeadView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return BaseView::eventFilter(watched, event);
}

void HotelDetailHeadView::resizeEvent(QResizeEvent *event)
{
    BaseView::resizeEvent(event);
    m_imageView->setGeometry(rect());
    m_bgView->setGeometry(0, height() - kStripHeight, width(), kStripHeight);
    m_countLabel->setGeometry(width() - 90, 0, 78, kStripHeight);
    m_nameLabel->setGeometry(12, 0, width() - 110, kStripHeight);
}

#include "moc_HotelDetailHeadView.cpp"
