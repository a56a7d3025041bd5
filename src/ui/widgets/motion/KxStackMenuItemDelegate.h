#pragma once

class KxStackMenuItem;

// Told when a stack menu item is tapped.
class KxStackMenuItemDelegate
{
public:
    virtual ~KxStackMenuItemDelegate() = default;
    virtual void didTouchStackMenuItem(KxStackMenuItem *item) = 0;
};
