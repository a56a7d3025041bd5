#pragma once

#include <QString>

class ZqSwipeLockView;

// Told the finished pattern; answers the state the grid shows it in (0 normal, 1 warning,
// 2 left as drawn).
class ZqSwipeLockViewDelegate
{
public:
    virtual ~ZqSwipeLockViewDelegate() = default;
    virtual quint64 swipeViewDidEndSwipeWithPassword(ZqSwipeLockView *swipeView, const QString &password) = 0;
};
