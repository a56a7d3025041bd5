#pragma once

#include <QString>

class ZqSwipeMainView;

// Told each finished pattern (none for the first prompt); answers the grid state.
class ZqSwipeMainViewDelegate
{
public:
    virtual ~ZqSwipeMainViewDelegate() = default;
    virtual quint64 swipeViewDidEndSwipeWithPassword(ZqSwipeMainView *mainView, const QString &password) = 0;
};
