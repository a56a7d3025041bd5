#pragma once

#include "RQNationalityGroup.h"

#include <QString>
#include <QStringList>
#include <optional>

// The entries grouped by letter, A to Z, with the recently chosen ones first; searches by name,
// pinyin, initials and code; and the history of choices, kept for the whole application in
// "saveHistoryNationalityList.plist" (newest first, one entry per code).
class RQNationalityGroupList
{
public:
    QList<RQNationalityGroup> dataList;

    // The letters of the groups in order ("" for a group without one).
    QStringList firstLetterList() const;

    static RQNationalityGroupList groupListWithNationalityEntityList(const QList<RQNationalityEntity> &entries);
    // The entries whose keywords contain the text (case-insensitive; "*" and "?" typed act as
    // wildcards), each once, the history left out; none for an empty text.
    std::optional<RQNationalityGroup> searchGroupWithKeywords(const QString &text) const;

    static void saveNationalityEntity(const RQNationalityEntity &entry);
    static RQNationalityGroup loadHistoryNationalityGroup();
    static void deleteHistoryNationalityData();
    static QString getFileName();

    // The history file's form: an XML property list of dictionaries.
    static QByteArray propertyListWithEntries(const QList<RQNationalityEntity> &entries);
    static QList<RQNationalityEntity> entriesWithPropertyList(const QByteArray &data);
};
