#pragma once

#include "BaseEntity.h"

// One approval state offered by the bill-status popup.
class RQBillStatusSubEntity : public BaseEntity
{
    Q_GADGET
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString ID MEMBER ID)
    Q_PROPERTY(bool selected MEMBER selected)
    TVX_RECORD(RQBillStatusSubEntity)
public:
    QString name;
    QString ID;
    bool selected = false;
};
