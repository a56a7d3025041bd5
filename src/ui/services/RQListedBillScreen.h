#pragma once

#include <QString>

// A screen that shows one listed bill: the road that opens such a bill goes back to it rather
// than stacking a second screen of the same bill.
class RQListedBillScreen
{
public:
    virtual ~RQListedBillScreen() = default;
    // Whether the bill shown has this number and this id.
    virtual bool showsListedBill(const QString &billNo, const QString &billId) const = 0;
};
