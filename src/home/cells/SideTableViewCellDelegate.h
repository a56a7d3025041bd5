#pragma once

#include "SWTableViewCell.h"

class RQBaseButton;
class SideTableViewCell;

// A swipe row's delegate that also hears which right button was pressed, after the index.
class SideTableViewCellDelegate : public SWTableViewCellDelegate
{
public:
    virtual void swippableTableViewCellDidTriggerRightUtilityButton(SideTableViewCell *cell, RQBaseButton *button) {}
};
