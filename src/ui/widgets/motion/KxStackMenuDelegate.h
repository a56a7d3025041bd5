#pragma once

class KxStackMenu;
class KxStackMenuItem;

// Told of a stack menu's opening and closing and of a tapped item; every message is optional.
class KxStackMenuDelegate
{
public:
    virtual ~KxStackMenuDelegate() = default;
    virtual void stackMenuWillOpen(KxStackMenu *menu) { Q_UNUSED(menu) }
    virtual void stackMenuDidOpen(KxStackMenu *menu) { Q_UNUSED(menu) }
    virtual void stackMenuWillClose(KxStackMenu *menu) { Q_UNUSED(menu) }
    virtual void stackMenuDidClose(KxStackMenu *menu) { Q_UNUSED(menu) }
    virtual void stackMenuDidTouchItem(KxStackMenu *menu, KxStackMenuItem *item, quint64 index)
    {
        Q_UNUSED(menu) Q_UNUSED(item) Q_UNUSED(index)
    }
};
