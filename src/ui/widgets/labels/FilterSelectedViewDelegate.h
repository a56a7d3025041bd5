#pragma once

class FilterSelectedView;

// Asked to delete a chosen-filter chip the user tapped; the chip does not remove itself.
class FilterSelectedViewDelegate
{
public:
    virtual ~FilterSelectedViewDelegate() = default;
    virtual void shouldDeleteSelectedView(FilterSelectedView *view) {}
};
