#pragma once

#include "BaseEntity.h"

// The copy-to list's filter: chosen states and bill names (ids joined by ","), a typed bill
// number and person. Each is null until set.
class RQCopyFilterEntity : public BaseEntity
{
    Q_GADGET
    Q_PROPERTY(QString billStatusIDs MEMBER billStatusIDs)
    Q_PROPERTY(QString billNameIDs MEMBER billNameIDs)
    Q_PROPERTY(QString billNumber MEMBER billNumber)
    Q_PROPERTY(QString billPerson MEMBER billPerson)
    TVX_RECORD(RQCopyFilterEntity)
public:
    QString billStatusIDs;
    QString billNameIDs;
    QString billNumber;
    QString billPerson;
};
