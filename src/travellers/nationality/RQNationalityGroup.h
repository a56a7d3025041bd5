#pragma once

#include "BaseEntity.h"
#include "RQNationalityEntity.h"

#include <QList>

// The entries under one letter ("历" for the recently chosen).
class RQNationalityGroup : public BaseEntity
{
    Q_GADGET
    Q_PROPERTY(QString firstLetter MEMBER firstLetter)
    Q_PROPERTY(QList<RQNationalityEntity> dataList MEMBER dataList)
    TVX_RECORD(RQNationalityGroup)
public:
    static inline const QString kHistoryLetter = QStringLiteral("历");

    QString firstLetter;
    QList<RQNationalityEntity> dataList;

    bool isHistory() const { return firstLetter == kHistoryLetter; }
    // The first group holding an entry of the letter; -1 for none, an empty letter or no groups.
    static qsizetype containFirstLetter(const QString &letter, const QList<RQNationalityGroup> &groups);
};
