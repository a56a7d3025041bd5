#include "RQSearchFieldOtherList.h"

TVX_REGISTER_RECORD(RQSearchFieldOtherList)

std::optional<RQSearchFieldOther> RQSearchFieldOtherList::dataAtIndex(qsizetype index) const
{
    if (index < 0 || index >= dataList.size())
        return std::nullopt;
    return dataList.at(index);
}

#include "moc_RQSearchFieldOtherList.cpp"
