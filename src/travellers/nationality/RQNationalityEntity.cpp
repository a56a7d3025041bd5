/*
 * Registers the nationality record and scans a list, ignoring case, for an entry whose first
 * letter is the one asked for.
 */
#include "RQNationalityEntity.h"

TVX_REGISTER_RECORD(RQNationalityEntity)

bool RQNationalityEntity::containFirstLetter(const QString &letter, const QList<RQNationalityEntity> &entries)
{
    if (letter.isEmpty())
        return false;
    for (const RQNationalityEntity &entry : entries) {
        if (entry.firstLetter.toUpper() == letter.toUpper())
            return true;
    }
    return false;
}

#include "moc_RQNationalityEntity.cpp"
