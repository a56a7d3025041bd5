#pragma once

#include <QPointF>

class RQHorizontalScrollView;

// Listener of a horizontal scroll view; every message is optional.
class RQHorizontalScrollViewDelegate
{
public:
    virtual ~RQHorizontalScrollViewDelegate() = default;
    // On every change of the offset, also during animations.
    virtual void scrollViewDidScroll(RQHorizontalScrollView *scrollView) {}
    virtual void scrollViewWillBeginDragging(RQHorizontalScrollView *scrollView) {}
    // The finger lifts. `velocity` is in points per millisecond, positive when the content moves
    // left; the delegate may move the proposed resting offset.
    virtual void scrollViewWillEndDragging(RQHorizontalScrollView *scrollView, double velocity, double *targetOffsetX) {}
    virtual void scrollViewDidEndDragging(RQHorizontalScrollView *scrollView, bool willDecelerate) {}
    // A drag's glide to its resting offset has ended.
    virtual void scrollViewDidEndDecelerating(RQHorizontalScrollView *scrollView) {}
    // An animated setContentOffset has ended.
    virtual void scrollViewDidEndScrollingAnimation(RQHorizontalScrollView *scrollView) {}
    // A tap that no child took, at a point of the content.
    virtual void scrollViewDidTap(RQHorizontalScrollView *scrollView, const QPointF &contentPosition) {}
};
