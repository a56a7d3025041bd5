/*
 * Reads a bill type by row and answers nothing for a row outside the list.
 */
#include "RQQueryBillTypeInfoList.h"

TVX_REGISTER_RECORD(RQQueryBillTypeInfoList)

std::optional<RQQueryBillTypeInfo> RQQueryBillTypeInfoList::rspDataAtIndexPath(qsizetype row) const
{
    if (row < 0 || row >= dataList.size())
        return std::nullopt;
    return dataList.at(row);
}

#include "moc_RQQueryBillTypeInfoList.cpp"
