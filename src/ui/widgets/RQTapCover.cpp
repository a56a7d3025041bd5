#include "RQTapCover.h"

RQTapCover::RQTapCover(const QString &name, std::function<void()> onTap, QWidget *parent)
    : QWidget(parent), m_onTap(std::move(onTap))
{
    setObjectName(name);
    setAttribute(Qt::WA_NoSystemBackground);
}

void RQTapCover::mousePressEvent(QMouseEvent *) {}

void RQTapCover::mouseReleaseEvent(QMouseEvent *)
{
    if (m_onTap)
        m_onTap();
}
