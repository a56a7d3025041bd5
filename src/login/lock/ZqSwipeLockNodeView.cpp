#include "ZqSwipeLockNodeView.h"

#include <QPainter>

ZqSwipeLockNodeView::ZqSwipeLockNodeView(QWidget *parent) : QWidget(parent)
{
    // The grid follows the finger; the nodes only show.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ZqSwipeLockNodeView::setNodeViewStatus(quint64 status)
{
    m_status = status;
    if (status > StatusSelected)
        return;
    m_look = status;
    update();
}

void ZqSwipeLockNodeView::setNodeColor(const QColor &color)
{
    m_nodeColor = color;
    update();
}

void ZqSwipeLockNodeView::setNodeSelectedColor(const QColor &color)
{
    m_nodeSelectedColor = color;
    update();
}

void ZqSwipeLockNodeView::setNodeWarningColor(const QColor &color)
{
    m_nodeWarningColor = color;
    update();
}

QColor ZqSwipeLockNodeView::ringColor() const
{
    switch (m_look) {
    case StatusWarning:
        return m_nodeWarningColor;
    case StatusSelected:
        return m_nodeSelectedColor;
    default:
        return m_nodeColor;
    }
}

double ZqSwipeLockNodeView::ringWidth() const
{
    return m_look == StatusWarning || m_look == StatusSelected ? 2.0 : 1.0;
}

QColor ZqSwipeLockNodeView::dotColor() const
{
    if (m_look == StatusWarning)
        return m_nodeWarningColor;
    if (m_look == StatusSelected)
        return m_nodeSelectedColor;
    return QColor(0, 0, 0, 0);
}

void ZqSwipeLockNodeView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double lineWidth = ringWidth();
    const QRectF ring = QRectF(rect()).adjusted(lineWidth / 2, lineWidth / 2, -lineWidth / 2, -lineWidth / 2);
    painter.setPen(QPen(ringColor(), lineWidth));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(ring);
    const QColor dot = dotColor();
    if (dot.alpha() > 0) {
        const double inset = width() / 4.0;
        painter.setPen(Qt::NoPen);
        painter.setBrush(dot);
        painter.drawEllipse(QRectF(rect()).adjusted(inset, inset, -inset, -inset));
    }
}

#include "moc_ZqSwipeLockNodeView.cpp"
