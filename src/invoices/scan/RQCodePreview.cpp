#include "RQCodePreview.h"

#include "RQCodeSource.h"

#include <QPainter>

RQCodePreview::RQCodePreview(RQCodeSource *source, QWidget *parent) : QWidget(parent), m_source(source)
{
    setObjectName(QStringLiteral("codePreview"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_OpaquePaintEvent);
    connect(source, &RQCodeSource::frameShown, this, [this](const QImage &frame) {
        m_frame = frame;
        update();
    });
    if (parent)
        setGeometry(parent->rect());
    source->setViewSize(size());
}

void RQCodePreview::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_source)
        m_source->setViewSize(size());
}

void RQCodePreview::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(40, 40, 40));
    if (m_frame.isNull())
        return;
    const QSizeF filled = QSizeF(m_frame.size()).scaled(size(), Qt::KeepAspectRatioByExpanding);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(QPointF((width() - filled.width()) / 2, (height() - filled.height()) / 2), filled), m_frame);
}

#include "moc_RQCodePreview.cpp"
