/*
 * Sizes the label to the bundled error picture in device-independent points, so a high-density
 * pixmap does not appear enlarged.
 */
#include "PjImageFailureView.h"

#include "RQImage.h"

PjImageFailureView::PjImageFailureView(QWidget *parent) : QLabel(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    const QPixmap failure = RQImage::pixmapNamed(QStringLiteral("PjPhotoBrowser.bundle/ImageError"));
    setPixmap(failure);
    resize(failure.deviceIndependentSize().toSize());
}
