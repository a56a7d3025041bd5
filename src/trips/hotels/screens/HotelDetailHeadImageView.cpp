#include "HotelDetailHeadImageView.h"

#include <QPainter>

HotelDetailHeadImageView::HotelDetailHeadImageView(QWidget *parent) : QAbstractButton(parent)
{
    setObjectName(QStringLiteral("hotelDetailHeadImage"));
    setFocusPolicy(Qt::NoFocus);
}

void HotelDetailHeadImageView::setPixmap(const QPixmap &pixmap)
{
    m_pixmap = pixmap;
    update();
}

void HotelDetailHeadImageView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0xed, 0xed, 0xed));
    if (m_pixmap.isNull())
        return;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QSizeF picture = m_pixmap.deviceIndependentSize();
    const double scale = qMax(width() / picture.width(), height() / picture.height());
    const QSizeF shown(width() / scale, height() / scale);
    const QPointF origin((picture.width() - shown.width()) / 2, (picture.height() - shown.height()) / 2);
    const double ratio = m_pixmap.devicePixelRatio();
    painter.drawPixmap(QRectF(rect()), m_pixmap,
                       QRectF(origin * ratio, shown * ratio));
}

#include "moc_HotelDetailHeadImageView.cpp"
