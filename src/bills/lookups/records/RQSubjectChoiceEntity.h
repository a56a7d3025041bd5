#pragma once

#include "BaseEntity.h"

// One budget subject of the report filters.
class RQSubjectChoiceEntity : public BaseEntity
{
    Q_GADGET
    Q_PROPERTY(QString ID MEMBER ID)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString dimid MEMBER dimid)
    Q_PROPERTY(bool isSelect MEMBER isSelect)
    TVX_RECORD(RQSubjectChoiceEntity)
public:
    QString ID;
    QString name;
    QString dimid;
    bool isSelect = false;
};
