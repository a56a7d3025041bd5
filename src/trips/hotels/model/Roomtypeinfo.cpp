/*
 * Picks the room's default offer by narrowing from vendor to rate plan to night. The sorts reorder
 * the stored lists, so the order seen by later readers changes too.
 */
#include "Roomtypeinfo.h"

#include <algorithm>

TVX_REGISTER_RECORD(Roomtypeinfo)

std::optional<VendorList> Roomtypeinfo::sortedArrayUsingComparatorByVendorMinRate()
{
    // An empty or unreadable rate gives 0, which places that vendor ahead of priced ones.
    const auto rate = [](const VendorList &vendor) { return vendor.vendorMinRate.trimmed().toDouble(); };
    std::stable_sort(vendorList.begin(), vendorList.end(),
                     [&](const VendorList &a, const VendorList &b) { return rate(a) < rate(b); });
    if (vendorList.isEmpty())
        return std::nullopt;
    return vendorList.first();
}

void Roomtypeinfo::selectCheapest()
{
    // Clearing everything first keeps an early return from leaving parts of a previous selection;
    // the flags then show how far this one got.
    vendorListEntity = VendorList();
    rateplanEntity = Rateplan();
    roomrateEntity = Roomrate();
    hasVendor = hasRateplan = hasRoomrate = false;
    if (!sortedArrayUsingComparatorByVendorMinRate())
        return;
    // The plan order is written back into the listed vendor, so the chosen one is its copy.
    VendorList &vendor = vendorList.first();
    const std::optional<Rateplan> plan = vendor.sortedArrayUsingComparatorByRoomrate();
    vendorListEntity = vendor;
    hasVendor = true;
    if (!plan)
        return;
    rateplanEntity = *plan;
    hasRateplan = true;
    if (plan->roomrate.isEmpty())
        return;
    roomrateEntity = plan->roomrate.first();
    hasRoomrate = true;
}

#include "moc_Roomtypeinfo.cpp"
