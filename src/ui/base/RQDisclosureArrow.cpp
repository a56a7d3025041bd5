#include "RQDisclosureArrow.h"

#include "RQColor.h"

#include <QPainter>
#include <QWidget>

void RQDisclosureArrow::paint(QPainter &painter, const QWidget *row)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(RQColor::weakDeepColor(), 1.5));
    const double x = row->width() - 20;
    const double y = row->height() / 2.0;
    painter.drawLine(QPointF(x - 4, y - 6), QPointF(x + 2, y));
    painter.drawLine(QPointF(x + 2, y), QPointF(x - 4, y + 6));
    painter.restore();
}
