#include "RQPageControl.h"

#include <QPainter>

RQPageControl::RQPageControl(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("pageControl"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void RQPageControl::setNumberOfPages(int pages)
{
    m_pages = std::max(0, pages);
    m_current = std::clamp(m_current, 0, std::max(0, m_pages - 1));
    update();
}

void RQPageControl::setCurrentPage(int page)
{
    m_current = std::clamp(page, 0, std::max(0, m_pages - 1));
    update();
}

void RQPageControl::paintEvent(QPaintEvent *)
{
    if (m_pages <= 0)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const double dot = 7;
    const double gap = 9;
    const double total = m_pages * dot + (m_pages - 1) * gap;
    double x = (width() - total) / 2;
    const double y = (height() - dot) / 2;
    for (int i = 0; i < m_pages; ++i) {
        painter.setBrush(i == m_current ? QColor(255, 255, 255) : QColor(255, 255, 255, 110));
        painter.drawEllipse(QRectF(x, y, dot, dot));
        x += dot + gap;
    }
}

#include "moc_RQPageControl.cpp"
