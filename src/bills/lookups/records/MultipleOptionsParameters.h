#pragma once

#include "BaseEntity.h"

// The body of an option list request; empty fields are not sent.
class MultipleOptionsParameters : public BaseEntity
{
    Q_GADGET
    Q_PROPERTY(QString deptid MEMBER deptid)
    Q_PROPERTY(QString corpId MEMBER corpId)
    Q_PROPERTY(QString accountId MEMBER accountId)
    Q_PROPERTY(QString type MEMBER type)
    TVX_RECORD(MultipleOptionsParameters)
public:
    QString deptid;
    QString corpId;
    QString accountId;
    QString type;
};
