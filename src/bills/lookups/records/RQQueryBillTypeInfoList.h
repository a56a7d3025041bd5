/*
 * Holds the bill types of one classification and hands them out by row with a range check.
 */
#pragma once

#include "BaseEntityList.h"
#include "RQQueryBillTypeInfo.h"

#include <optional>

// The bill types of one classification.
class RQQueryBillTypeInfoList : public EntityList<RQQueryBillTypeInfo>
{
    Q_GADGET
    TVX_RECORD(RQQueryBillTypeInfoList)
public:
    // None for a negative row or one at or past the end; otherwise the entry at that row.
    std::optional<RQQueryBillTypeInfo> rspDataAtIndexPath(qsizetype row) const;
};
