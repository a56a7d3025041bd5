#pragma once

class LayoutLeftRightLabelView;

// Told when the rows of a left-right label view have been laid out (its height is final).
class LayoutLeftRightLabelViewDelegate
{
public:
    virtual ~LayoutLeftRightLabelViewDelegate() = default;
    virtual void labelViewDidEndLayout(LayoutLeftRightLabelView *view) { (void)view; }
};
