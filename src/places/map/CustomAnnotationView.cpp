/*
 * A repeating timer advances a frame index over a list of pictures, and the paint handler draws
 * the picture at that index.
 */
#include "CustomAnnotationView.h"

#include <QPainter>

CustomAnnotationView::CustomAnnotationView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("annotationView"));
    resize(32, 32);
    setAttribute(Qt::WA_TranslucentBackground);
    m_timer.setInterval(kFrameMs);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        if (m_annotationImages.isEmpty())
            return;
        m_frame = (m_frame + 1) % int(m_annotationImages.size());
        update();
    });
}

void CustomAnnotationView::setAnnotationImages(const QList<QImage> &images)
{
    m_timer.stop();
    m_annotationImages = images;
    // An index left over from a longer list could lie past the end of this one.
    m_frame = 0;
    if (!m_annotationImages.isEmpty())
        m_timer.start();
    update();
}

void CustomAnnotationView::paintEvent(QPaintEvent *)
{
    if (m_annotationImages.isEmpty())
        return;
    QPainter painter(this);
    const QImage &image = m_annotationImages.at(m_frame);
    // Centred, never stretched.
    QSize size = image.size();
    // The limit is the smaller of view and picture: in a 32 × 32 view a 64 × 32 picture shrinks to
    // 32 × 16.
    size.scale(this->size().boundedTo(image.size()), Qt::KeepAspectRatio);
    QRect target(QPoint(), size);
    target.moveCenter(rect().center());
    painter.drawImage(target, image);
}

#include "moc_CustomAnnotationView.cpp"
