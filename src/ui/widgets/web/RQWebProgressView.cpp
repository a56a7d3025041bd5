#include "RQWebProgressView.h"

#include "QrnOverlay.h"
#include "RQColor.h"

#include <QPainter>

RQWebProgressView::RQWebProgressView(QWidget *parent)
    : QWidget(parent)
    , m_tint(RQColor::importantBlueColor())
{
    setObjectName(QStringLiteral("RQWebProgressView"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void RQWebProgressView::setProgress(double progress, bool animated)
{
    const double target = qBound(0.0, progress, 1.0);
    m_progress = target;
    const quint64 run = ++m_animation;
    if (!animated || target < m_shown) {
        m_shown = target;
        update();
        return;
    }
    const double from = m_shown;
    QrnOverlay::animate(this, 200, [this, from, target, run](double t) {
        if (run != m_animation)
            return;
        m_shown = from + (target - from) * t;
        update();
    });
}

void RQWebProgressView::setProgressTintColor(const QColor &color)
{
    m_tint = color;
    update();
}

void RQWebProgressView::paintEvent(QPaintEvent *)
{
    if (m_shown <= 0)
        return;
    QPainter painter(this);
    painter.fillRect(QRectF(0, 0, width() * m_shown, height()), m_tint);
}

#include "moc_RQWebProgressView.cpp"
