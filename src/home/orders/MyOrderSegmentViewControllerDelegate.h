#pragma once

#include <QtGlobal>

class MyOrderSegmentViewController;

// Told which page the my-orders container shows after it changed.
class MyOrderSegmentViewControllerDelegate
{
public:
    virtual ~MyOrderSegmentViewControllerDelegate() = default;
    virtual void segmentViewControllerDidSelectedIndex(MyOrderSegmentViewController *controller, qint64 index) {}
};
