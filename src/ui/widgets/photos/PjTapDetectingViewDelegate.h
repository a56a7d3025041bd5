#pragma once

#include <QPointF>

class PjTapDetectingView;

// Told of the taps on a tap-detecting view, with the place of the lift in the view.
class PjTapDetectingViewDelegate
{
public:
    virtual ~PjTapDetectingViewDelegate() = default;
    virtual void viewSingleTapDetected(PjTapDetectingView *view, const QPointF &touch) { Q_UNUSED(view) Q_UNUSED(touch) }
    virtual void viewDoubleTapDetected(PjTapDetectingView *view, const QPointF &touch) { Q_UNUSED(view) Q_UNUSED(touch) }
    virtual void viewTripleTapDetected(PjTapDetectingView *view, const QPointF &touch) { Q_UNUSED(view) Q_UNUSED(touch) }
};
