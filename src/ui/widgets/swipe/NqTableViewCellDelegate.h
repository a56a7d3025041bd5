#pragma once

#include <QtGlobal>

class NqTableViewCell;

// Told of a swipe row's button presses and of the state it settles in; every message is
// optional. States: 0 closed, 1 open on the left, 2 open on the right.
class NqTableViewCellDelegate
{
public:
    virtual ~NqTableViewCellDelegate() = default;
    // Left buttons count from the row's left edge.
    virtual void swippableTableViewCellDidTriggerLeftUtilityButtonWithIndex(NqTableViewCell *cell, qint64 index) {}
    // Right buttons count from the row's right edge: the last button of the list is 0.
    virtual void swippableTableViewCellDidTriggerRightUtilityButtonWithIndex(NqTableViewCell *cell, qint64 index) {}
    virtual void swippableTableViewCellScrollingToState(NqTableViewCell *cell, int state) {}
};
