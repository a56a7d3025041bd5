/*
 * Orders a plan's nights by price, in place, so "300", "", "280" becomes "", "280", "300"; equal
 * prices keep their order.
 */
#include "Rateplan.h"

#include <algorithm>

TVX_REGISTER_RECORD(Rateplan)

std::optional<Roomrate> Rateplan::sortedArrayUsingComparatorByPrice()
{
    std::stable_sort(roomrate.begin(), roomrate.end(),
                     [](const Roomrate &a, const Roomrate &b) { return a.priceValue() < b.priceValue(); });
    if (roomrate.isEmpty())
        return std::nullopt;
    return roomrate.first();
}

#include "moc_Rateplan.cpp"
