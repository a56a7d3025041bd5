#pragma once

#include "BaseEntityList.h"
#include "RQCityGroup.h"

#include <QStringList>
#include <optional>

// A city list as the picker shows it: groups in display order, with the lookups the picker and
// the booking screens use (by name, by code, by search text).
class RQCityGroupList : public EntityList<RQCityGroup>
{
    Q_GADGET
    TVX_RECORD(RQCityGroupList)
public:
    qsizetype countOfCitys() const;
    // The groups' letters in order, an empty text for a group without one.
    QStringList firstLetterList() const;
    // Every hot city in group order, in a group marked "热".
    RQCityGroup hotCityGroup() const;
    // For each name in order the city searchCityEntityWithCityName finds; unknown names drop out.
    RQCityGroup searchCityGroupWithCityNameList(const QStringList &names) const;
    // The first city of that name: a trailing "市" (only when it is the name's first "市") and
    // every "特别行政区" are dropped first, then names compare exactly.
    std::optional<RQCityEntity> searchCityEntityWithCityName(const QString &name) const;
    // The first city whose code equals the code ignoring case.
    std::optional<RQCityEntity> searchCityEntityWithCityKey(const QString &key) const;
    // The cities one of whose keywords contains the text, ignoring case and accents; "*" and "?"
    // in the text are wildcards. None for an empty text.
    std::optional<RQCityGroup> searchCityGroupWithKeywords(const QString &text) const;

    // Lower case without accents (Zürich → zurich): the form both sides of a plain search take.
    static QString foldedForSearch(QString text);
};
