#include "RQSwitchControl.h"

#include <QPainter>

RQSwitchControl::RQSwitchControl(QWidget *parent) : QAbstractButton(parent)
{
    setCheckable(true);
    // Sliding the thumb sideways flips it, also in a list row (RQTableView).
    setProperty("takesSidewaysDrags", true);
    resize(sizeHint());
}

void RQSwitchControl::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF track = QRectF(rect()).adjusted(1, 1, -1, -1);
    const double radius = track.height() / 2;
    painter.setPen(isChecked() ? Qt::NoPen : QPen(QColor(229, 229, 234), 1.5));
    painter.setBrush(isChecked() ? QColor(76, 217, 100) : QColor(Qt::white));
    painter.drawRoundedRect(track, radius, radius);
    const double knob = track.height() - 2;
    const double x = isChecked() ? track.right() - knob - 1 : track.left() + 1;
    painter.setPen(QPen(QColor(0, 0, 0, 40), 0.5));
    painter.setBrush(Qt::white);
    painter.drawEllipse(QRectF(x, track.top() + 1, knob, knob));
}

#include "moc_RQSwitchControl.cpp"
