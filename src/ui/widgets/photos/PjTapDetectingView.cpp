/*
 * Fills itself black and passes finished taps on to a delegate, choosing the call by tap count and
 * leaving the place in view coordinates.
 */
#include "PjTapDetectingView.h"

#include "PjTapDetectingViewDelegate.h"

#include <QPainter>

PjTapDetectingView::PjTapDetectingView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("PjTapDetectingView"));
}

void PjTapDetectingView::touchesEnded(int tapCount, const QPointF &location)
{
    switch (tapCount) {
    case 1:
        handleSingleTap(location);
        break;
    case 2:
        handleDoubleTap(location);
        break;
    case 3:
        handleTripleTap(location);
        break;
    default:
        break;
    }
}

void PjTapDetectingView::handleSingleTap(const QPointF &touch)
{
    // The delegate is optional: without one the tap is dropped. The pointer is not owned, so a
    // delegate that goes away first has to be unset with setTapDelegate(nullptr).
    if (m_tapDelegate)
        m_tapDelegate->viewSingleTapDetected(this, touch);
}

void PjTapDetectingView::handleDoubleTap(const QPointF &touch)
{
    if (m_tapDelegate)
        m_tapDelegate->viewDoubleTapDetected(this, touch);
}

void PjTapDetectingView::handleTripleTap(const QPointF &touch)
{
    if (m_tapDelegate)
        m_tapDelegate->viewTripleTapDetected(this, touch);
}

void PjTapDetectingView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
}

#include "moc_PjTapDetectingView.cpp"
