#pragma once

class RQBaseButton;

// Told which booking button of the travel drawer was pressed (its tag is the booking kind).
class TravelAnimationViewDelegate
{
public:
    virtual ~TravelAnimationViewDelegate() = default;
    virtual void travelAnimationViewButtonPressed(RQBaseButton *button) {}
};
