#pragma once

#include "BaseEntity.h"

// One row of a travel-standard check reply, and the outcome the booking rule reads from it:
// `checkType` 0 within the standard, 1 over it with a reason needed, 2 over it with a reason given.
class RQCheckResult : public BaseEntity
{
    Q_GADGET
    Q_PROPERTY(QString code MEMBER code)
    Q_PROPERTY(QString type MEMBER type)
    Q_PROPERTY(QString flag MEMBER flag)
    Q_PROPERTY(QString isSubmit MEMBER isSubmit)
    Q_PROPERTY(QString index MEMBER index)
    Q_PROPERTY(qint64 checkType MEMBER checkType)
    TVX_RECORD(RQCheckResult)
public:
    QString code;
    QString type;
    QString flag;
    QString isSubmit;
    QString index;
    qint64 checkType = 0;
};
