#pragma once

#include <QtGlobal>

class OrderSegmentHeaderView;

// Told which segment of the my-orders header was tapped.
class OrderSegmentHeaderViewDelegate
{
public:
    virtual ~OrderSegmentHeaderViewDelegate() = default;
    virtual void viewDidSelectedAtIndex(OrderSegmentHeaderView *view, qint64 index) {}
};
