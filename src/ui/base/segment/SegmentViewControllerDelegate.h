#pragma once

#include <QtGlobal>

class SegmentViewController;

// Told which page a segment container shows after the shown page changed.
class SegmentViewControllerDelegate
{
public:
    virtual ~SegmentViewControllerDelegate() = default;
    virtual void segmentViewControllerDidSelectedIndex(SegmentViewController *controller, quint64 index) {}
};
