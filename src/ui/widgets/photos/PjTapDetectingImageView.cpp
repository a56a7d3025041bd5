/*
 * Paints one image stretched over the widget and turns finished taps into delegate calls.
 * touchesEnded converts the place through imagePoint once and picks the handler by tap count, so
 * the handlers expect image coordinates already.
 */
#include "PjTapDetectingImageView.h"

#include "PjTapDetectingImageViewDelegate.h"

#include <QPaintEvent>
#include <QPainter>

PjTapDetectingImageView::PjTapDetectingImageView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("PjTapDetectingImageView"));
}

PjTapDetectingImageView::PjTapDetectingImageView(const QImage &image, QWidget *parent)
    : PjTapDetectingImageView(parent)
{
    m_image = image;
}

void PjTapDetectingImageView::setImage(const QImage &image)
{
    // The widget keeps its size when the image changes; whoever places it must also set the
    // geometry.
    m_image = image;
    update();
}

QPointF PjTapDetectingImageView::imagePoint(const QPointF &location) const
{
    // Without an image or an area there is no scale to divide by, so the place is passed back
    // unchanged.
    if (m_image.isNull() || width() <= 0 || height() <= 0)
        return location;
    // Each axis has its own ratio: an image 800 wide shown 400 wide turns x = 100 into 200.
    return QPointF(location.x() * m_image.width() / width(), location.y() * m_image.height() / height());
}

void PjTapDetectingImageView::touchesEnded(int tapCount, const QPointF &location)
{
    const QPointF point = imagePoint(location);
    switch (tapCount) {
    case 1:
        handleSingleTap(point);
        break;
    case 2:
        handleDoubleTap(point);
        break;
    case 3:
        handleTripleTap(point);
        break;
    default:
        break;
    }
}

void PjTapDetectingImageView::handleSingleTap(const QPointF &touch)
{
    if (m_tapDelegate)
        m_tapDelegate->imageViewSingleTapDetected(this, touch);
}

void PjTapDetectingImageView::handleDoubleTap(const QPointF &touch)
{
    if (m_tapDelegate)
        m_tapDelegate->imageViewDoubleTapDetected(this, touch);
}

void PjTapDetectingImageView::handleTripleTap(const QPointF &touch)
{
    if (m_tapDelegate)
        m_tapDelegate->imageViewTripleTapDetected(this, touch);
}

void PjTapDetectingImageView::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), Qt::black);
    // With no image the black fill is the whole picture.
    if (m_image.isNull())
        return;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(rect()), m_image);
}

#include "moc_PjTapDetectingImageView.cpp"
