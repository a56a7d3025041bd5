/*
 * Finds a group by the letters of its entries, not by its own letter, so a group without entries
 * is never matched.
 */
#include "RQNationalityGroup.h"

TVX_REGISTER_RECORD(RQNationalityGroup)

qsizetype RQNationalityGroup::containFirstLetter(const QString &letter, const QList<RQNationalityGroup> &groups)
{
    if (letter.isEmpty())
        return -1;
    for (qsizetype i = 0; i < groups.size(); ++i) {
        if (RQNationalityEntity::containFirstLetter(letter, groups.at(i).dataList))
            return i;
    }
    return -1;
}

#include "moc_RQNationalityGroup.cpp"
