#pragma once

#include "BaseTripEntity.h"
#include "RQDate.h"

#include <QList>

// One day group of a trip plan: the nodes of one day in display order. The nodes are pointers
// into the plan that built the group.
class ItineraryNodeList
{
public:
    QList<const BaseTripEntity *> dataList;
    RQDate beginDate;
    RQDate endDate;
    bool isCompelete = false;

    // Whether the date falls on the group's day ("yyyy-MM-dd" texts compared).
    bool isEqualBeginDate(const RQDate &date) const;
};
