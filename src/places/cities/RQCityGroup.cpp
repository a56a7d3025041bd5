/*
 * Finds the section for a letter by asking each group's cities in turn; the letter stored on the
 * group itself is not consulted.
 */
#include "RQCityGroup.h"

#include "RQCityGroupList.h"

TVX_REGISTER_RECORD(RQCityGroup)

qsizetype RQCityGroup::containFirstLetter(const QString &letter, const RQCityGroupList &groupList)
{
    if (letter.isEmpty())
        return -1;
    for (qsizetype i = 0; i < groupList.dataList.size(); ++i) {
        if (RQCityEntity::containFirstLetter(letter, groupList.dataList.at(i).dataList))
            return i;
    }
    return -1;
}

#include "moc_RQCityGroup.cpp"
