#include "RQPagingScrollView.h"

#include "RQScrollViewDelegate.h"
#include "RQSwipePaging.h"
#include "RQViewTween.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>

RQPagingScrollView::RQPagingScrollView(const QRect &frame, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("RQPagingScrollView"));
    // A list around it leaves its sideways drags to it (RQTableView).
    setProperty("takesSidewaysDrags", true);
    setGeometry(frame);
    m_contentView = new QWidget(this);
    m_contentView->setObjectName(QStringLiteral("contentView"));
    m_contentView->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_contentView->setGeometry(rect());
}

void RQPagingScrollView::setContentSize(const QSizeF &size)
{
    m_contentSize = size;
    m_contentView->resize(size.toSize());
    setContentOffset(m_offset);
}

void RQPagingScrollView::setDelegate(QObject *delegateObject, RQScrollViewDelegate *delegate)
{
    m_delegateObject = delegateObject;
    m_delegate = delegate;
}

RQScrollViewDelegate *RQPagingScrollView::delegate() const
{
    return m_delegateObject ? m_delegate : nullptr;
}

double RQPagingScrollView::maxOffset() const
{
    return qMax(0.0, m_contentSize.width() - width());
}

void RQPagingScrollView::setContentOffset(double x)
{
    const double offset = qBound(0.0, x, maxOffset());
    if (offset == m_offset && m_contentView->x() == -qRound(offset))
        return;
    m_offset = offset;
    m_contentView->move(-qRound(offset), 0);
    if (RQScrollViewDelegate *target = delegate())
        target->scrollViewDidScroll(this);
}

void RQPagingScrollView::scrollToPage(int page, bool animated)
{
    if (m_settle) {
        m_settle->stop();
        m_settle->deleteLater();
    }
    const double from = m_offset;
    const double to = qBound(0.0, double(page) * width(), maxOffset());
    if (!animated) {
        setContentOffset(to);
        didEndDecelerating();
        return;
    }
    QPointer<RQPagingScrollView> guard(this);
    m_settle = RQViewTween::animate(
        this, 0.3, [guard, from, to](double t) { if (guard) guard->setContentOffset(RQViewTween::mix(from, to, t)); },
        [guard] { if (guard) guard->didEndDecelerating(); });
}

void RQPagingScrollView::didEndDecelerating()
{
    if (RQScrollViewDelegate *target = delegate())
        target->scrollViewDidEndDecelerating(this);
}

void RQPagingScrollView::setZoom(double zoom)
{
    if (zoom != 1 && m_zoom == 1) {
        m_snapshot = grab();
        m_contentView->hide();
    } else if (zoom == 1) {
        m_snapshot = QPixmap();
        m_contentView->show();
    }
    m_zoom = zoom;
    update();
}

void RQPagingScrollView::paintEvent(QPaintEvent *)
{
    if (m_zoom == 1 || m_snapshot.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QPointF centre = QRectF(rect()).center();
    painter.translate(centre);
    painter.scale(m_zoom, m_zoom);
    painter.translate(-centre);
    painter.drawPixmap(rect(), m_snapshot);
}

void RQPagingScrollView::mousePressEvent(QMouseEvent *event)
{
    if (m_settle) {
        m_settle->stop();
        m_settle->deleteLater();
    }
    m_dragging = true;
    m_pressPosition = event->position().toPoint();
    m_pressOffset = m_offset;
}

void RQPagingScrollView::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragging)
        setContentOffset(m_pressOffset - (event->position().x() - m_pressPosition.x()));
}

void RQPagingScrollView::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_dragging)
        return;
    m_dragging = false;
    const double moved = m_pressOffset - (event->position().x() - m_pressPosition.x());
    if (!m_pagingEnabled) {
        if (moved != m_pressOffset)
            didEndDecelerating();
        return;
    }
    const double w = qMax(1, width());
    const int page = RQSwipePaging::pageAfterSwipe(m_pressOffset, moved, w);
    // A tap that moved nothing is no scroll.
    if (m_offset == m_pressOffset && page == int(std::round(m_pressOffset / w)))
        return;
    scrollToPage(page);
}

#include "moc_RQPagingScrollView.cpp"
