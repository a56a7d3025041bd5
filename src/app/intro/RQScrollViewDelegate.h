#pragma once

class RQPagingScrollView;

// Listener of a paging scroll view; both messages are optional.
class RQScrollViewDelegate
{
public:
    virtual ~RQScrollViewDelegate() = default;
    // On every change of the scroll offset.
    virtual void scrollViewDidScroll(RQPagingScrollView *scrollView) {}
    // When a scroll has come to rest.
    virtual void scrollViewDidEndDecelerating(RQPagingScrollView *scrollView) {}
};
