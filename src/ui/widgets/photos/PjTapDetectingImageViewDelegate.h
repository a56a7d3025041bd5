#pragma once

#include <QPointF>

class PjTapDetectingImageView;

// Told of the taps on a tap-detecting image view, with the place of the lift in the image.
class PjTapDetectingImageViewDelegate
{
public:
    virtual ~PjTapDetectingImageViewDelegate() = default;
    virtual void imageViewSingleTapDetected(PjTapDetectingImageView *view, const QPointF &touch)
    {
        Q_UNUSED(view) Q_UNUSED(touch)
    }
    virtual void imageViewDoubleTapDetected(PjTapDetectingImageView *view, const QPointF &touch)
    {
        Q_UNUSED(view) Q_UNUSED(touch)
    }
    virtual void imageViewTripleTapDetected(PjTapDetectingImageView *view, const QPointF &touch)
    {
        Q_UNUSED(view) Q_UNUSED(touch)
    }
};
