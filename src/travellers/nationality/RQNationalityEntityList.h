#pragma once

#include "BaseEntityList.h"
#include "RQError.h"
#include "RQNationalityEntity.h"

#include <QObject>
#include <functional>

// The server's list of countries and regions, and its preparation for grouping and search.
class RQNationalityEntityList : public EntityList<RQNationalityEntity>
{
    Q_GADGET
    TVX_RECORD(RQNationalityEntityList)
public:
    using ListBlock = std::function<void(bool success, const RQNationalityEntityList &list, const RQError &error)>;

    // "getNationalitiesApp".
    static void queryNationalities(const QObject *context, ListBlock block);
    // The entries with a name, each with its pinyin, initials, first letter and keywords.
    QList<RQNationalityEntity> integrationNationalityList() const;
    // The text in Latin letters without tones; a null text for an empty one.
    static QString hanziToPinyin(const QString &text);
};
