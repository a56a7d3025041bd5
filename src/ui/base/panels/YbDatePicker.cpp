/*
 * A date-time edit whose minimum is the moment of its construction.
 */
#include "YbDatePicker.h"

#include "RQClock.h"

#include <QPainterPath>
#include <QRegion>

namespace {
constexpr double kCornerRadius = 5;
}

YbDatePicker::YbDatePicker(QWidget *parent) : QDateTimeEdit(parent)
{
    const QDateTime now = RQClock::now();
    setMinimumDateTime(now);
    setDateTime(now);
}

QDateTime YbDatePicker::getLocale()
{
    const QDateTime now = RQClock::now();
    // At UTC+8, 12:00 UTC becomes 20:00 UTC, which reads like the local clock.
    QDateTime shifted = now.toUTC().addSecs(now.offsetFromUtc());
    shifted.setTimeSpec(Qt::UTC);
    return shifted;
}

void YbDatePicker::resizeEvent(QResizeEvent *event)
{
    QDateTimeEdit::resizeEvent(event);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), kCornerRadius, kCornerRadius);
    // A mask does not follow the widget's size, so it is rebuilt on resize.
    setMask(QRegion(path.toFillPolygon().toPolygon()));
}

#include "moc_YbDatePicker.cpp"
