#pragma once

#include "BaseEntity.h"
#include "RQCityEntity.h"

#include <QList>

class RQCityGroupList;

// One group of cities: a letter group ("A"…"Z"), a marked section of the picker ("#" location,
// "历" history, "热" hot) or, without a letter, a search result.
class RQCityGroup : public BaseEntity
{
    Q_GADGET
    Q_PROPERTY(QString firstLetter MEMBER firstLetter)
    Q_PROPERTY(QList<RQCityEntity> dataList MEMBER dataList)
    TVX_RECORD(RQCityGroup)
public:
    QString firstLetter;
    QList<RQCityEntity> dataList;

    // The index of the first group holding a city of that first letter (ignoring case); -1 when
    // the letter is empty or no group matches.
    static qsizetype containFirstLetter(const QString &letter, const RQCityGroupList &groupList);
};
