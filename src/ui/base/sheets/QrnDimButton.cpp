#include "QrnDimButton.h"

#include "RQColor.h"

#include <QPainter>

QrnDimButton::QrnDimButton(QWidget *parent)
    : QPushButton(parent)
{
    setFlat(true);
    setFocusPolicy(Qt::NoFocus);
}

void QrnDimButton::setAlpha(double alpha)
{
    m_alpha = qBound(0.0, alpha, 1.0);
    update();
}

void QrnDimButton::paintEvent(QPaintEvent *)
{
    QColor color = RQColor::blackColor();
    color.setAlphaF(m_alpha);
    QPainter(this).fillRect(rect(), color);
}

#include "moc_QrnDimButton.cpp"
