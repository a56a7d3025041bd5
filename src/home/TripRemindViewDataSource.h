#pragma once

#include <QString>

// What the trip reminder strip asks of its host, and what it tells it.
class TripRemindViewDataSource
{
public:
    virtual ~TripRemindViewDataSource() = default;
    virtual qsizetype numberOfItemsInTripRemindView() const = 0;
    virtual qint64 tripRemindViewTypeAtIndex(qsizetype index) const = 0;
    virtual QString tripRemindViewBadgeStringAtIndex(qsizetype index) const = 0;
    virtual void tripRemindViewDidSelectItemAtIndex(qsizetype index) = 0;
};
