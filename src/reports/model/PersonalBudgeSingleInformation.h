#pragma once

#include "BaseCopyCodingEntity.h"

// One budget subject of the personal budget reply.
class PersonalBudgeSingleInformation : public BaseCopyCodingEntity
{
    Q_GADGET
    Q_PROPERTY(double asum MEMBER asum)
    Q_PROPERTY(QString dimaccountid MEMBER dimaccountid)
    Q_PROPERTY(QString dimaccountname MEMBER dimaccountname)
    TVX_RECORD(PersonalBudgeSingleInformation)
public:
    double asum = 0;
    QString dimaccountid;
    QString dimaccountname;
};
