#include "ItineraryNodeList.h"

bool ItineraryNodeList::isEqualBeginDate(const RQDate &date) const
{
    return date.dateString() == beginDate.dateString();
}
