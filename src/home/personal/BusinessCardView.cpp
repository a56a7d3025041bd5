#include "BusinessCardView.h"

#include "RQColor.h"

#include <QPainter>
#include <QPainterPath>

BusinessCardView::BusinessCardView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("cardView"));
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void BusinessCardView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath outline;
    outline.addRoundedRect(QRectF(rect()), 5, 5);
    painter.setClipPath(outline);
    painter.fillRect(rect(), Qt::white);
    const QColor notch = RQColor::colorFromHexCode(QStringLiteral("51BCFF"));
    painter.setPen(notch);
    painter.setBrush(notch);
    const double w = width();
    painter.drawPolygon(QPolygonF({QPointF(0, 107), QPointF(5, 112), QPointF(0, 117)}));
    painter.drawPolygon(QPolygonF({QPointF(w, 107), QPointF(w - 5, 112), QPointF(w, 117)}));
}

#include "moc_BusinessCardView.cpp"
