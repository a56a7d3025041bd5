#pragma once

#include "RQBillSingleArea.h"

class RQBillAreaCell;

// What a bill area row cell asks of its screen: a pick or date field was tapped (by its line in
// the cell), a link value was tapped, an amount was typed, or a row operation was asked for
// (0 delete the row, 1 add a row, 2 the invoice fields were shown or hidden).
class RQBillAreaCellDelegate
{
public:
    virtual ~RQBillAreaCellDelegate() = default;
    virtual void billAreaCellDidSelectRow(RQBillAreaCell *cell, qsizetype fieldIndex) = 0;
    virtual void billAreaCellInfo(RQBillAreaCell *, const RQColumnInfoRef &) {}
    virtual void billAreaCellChangeText(RQBillAreaCell *, const QString &) {}
    virtual void billAreaCellAreaOperationalType(RQBillAreaCell *, quint64) {}
};
