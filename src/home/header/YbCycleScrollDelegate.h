#pragma once

#include <QtGlobal>

class QWidget;

// Told of a tap on a banner, by its position (the first real banner is 1); both optional.
class YbCycleScrollDelegate
{
public:
    virtual ~YbCycleScrollDelegate() = default;
    virtual void didScrollSelect(qint64 position) {}
    virtual void didScrollSelectSelectView(qint64 position, QWidget *selectView) {}
};
