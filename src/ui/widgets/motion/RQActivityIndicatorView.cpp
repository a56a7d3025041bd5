#include "RQActivityIndicatorView.h"

#include <QPainter>

namespace {
constexpr int kRays = 12;
}

RQActivityIndicatorView::RQActivityIndicatorView(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents, true);
    m_timer.setInterval(80);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        m_step = (m_step + 1) % kRays;
        update();
    });
    hide();
}

void RQActivityIndicatorView::startAnimating()
{
    if (!m_timer.isActive())
        m_timer.start();
    show();
}

void RQActivityIndicatorView::stopAnimating()
{
    m_timer.stop();
    hide();
}

void RQActivityIndicatorView::setColor(const QColor &color)
{
    m_color = color;
    update();
}

void RQActivityIndicatorView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double side = qMin(width(), height());
    painter.translate(width() / 2.0, height() / 2.0);
    const double outer = side / 2.0 - 1;
    const double inner = outer * 0.45;
    for (int ray = 0; ray < kRays; ++ray) {
        // The newest ray is the darkest; the ones behind it fade.
        const int age = (m_step - ray + kRays) % kRays;
        QColor colour = m_color;
        colour.setAlphaF(1.0 - age / double(kRays) * 0.85);
        QPen pen(colour, qMax(1.5, side / 10.0), Qt::SolidLine, Qt::RoundCap);
        painter.setPen(pen);
        painter.save();
        painter.rotate(ray * 360.0 / kRays);
        painter.drawLine(QPointF(0, -inner), QPointF(0, -outer));
        painter.restore();
    }
}

#include "moc_RQActivityIndicatorView.cpp"
