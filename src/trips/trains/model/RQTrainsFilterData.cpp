/*
 * Keeps the choices of one filter group and answers them as values or as ticks on rows. An empty
 * choice list stands for the unlimited option, so a tap on that option only clears the others and
 * is not stored itself.
 */
#include "RQTrainsFilterData.h"

TVX_REGISTER_RECORD(RQTrainsFilterData)

QVariantList RQTrainsFilterData::selectedCodesOrTypes() const
{
    QVariantList values;
    for (const RQFilterRightInfo &info : selectedArray) {
        if (info.code)
            values.append(*info.code);
        if (info.type)
            values.append(*info.type);
    }
    return values;
}

bool RQTrainsFilterData::isSelectedWithRow(qsizetype row) const
{
    if (row == 0)
        return selectedArray.isEmpty();
    if (row < 0 || row >= rightArray.size())
        return false;
    const RQFilterRightInfo &option = rightArray.at(row);
    return std::any_of(selectedArray.begin(), selectedArray.end(), [&option](const RQFilterRightInfo &chosen) { return chosen.sameOption(option); });
}

void RQTrainsFilterData::updateSlectedDataWithRow(qsizetype row)
{
    if (row < 0 || row >= rightArray.size())
        return;
    const RQFilterRightInfo option = rightArray.at(row);
    if (option.isUnlimited()) {
        selectedArray.clear();
        return;
    }
    // Single choice applies to options with a code; those with only a type still add up. As the
    // list is cleared before the search below, a second tap on the single chosen option selects it
    // again instead of removing it.
    if (option.code && !canMultiSelect)
        selectedArray.clear();
    // With multiple choice a second tap takes the option out: tapping A, B and A again leaves B.
    // Removing the last one brings back the unlimited state.
    const auto found = std::find_if(selectedArray.begin(), selectedArray.end(),
                                    [&option](const RQFilterRightInfo &chosen) { return chosen.sameOption(option); });
    if (found != selectedArray.end())
        selectedArray.erase(found);
    else
        selectedArray.append(option);
}

#include "moc_RQTrainsFilterData.cpp"
