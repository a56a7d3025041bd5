#include "VendorList.h"

#include <algorithm>

TVX_REGISTER_RECORD(VendorList)

std::optional<Rateplan> VendorList::sortedArrayUsingComparatorByRoomrate()
{
    if (rateplan.size() >= 2) {
        for (Rateplan &plan : rateplan)
            plan.sortedArrayUsingComparatorByPrice();
        const auto cheapest = [](const Rateplan &plan) {
            return plan.roomrate.isEmpty() ? 0.0 : plan.roomrate.first().priceValue();
        };
        std::stable_sort(rateplan.begin(), rateplan.end(),
                         [&](const Rateplan &a, const Rateplan &b) { return cheapest(a) < cheapest(b); });
    }
    if (rateplan.isEmpty())
        return std::nullopt;
    return rateplan.first();
}

#include "moc_VendorList.cpp"
