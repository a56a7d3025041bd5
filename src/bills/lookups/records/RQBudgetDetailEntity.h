#pragma once

#include "BaseEntity.h"

// One budget line of a bill's period.
class RQBudgetDetailEntity : public BaseEntity
{
    Q_GADGET
    Q_PROPERTY(QString structureid MEMBER structureid)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString adjustment MEMBER adjustment)
    Q_PROPERTY(QString general MEMBER general)
    Q_PROPERTY(QString balance MEMBER balance)
    Q_PROPERTY(QString actual MEMBER actual)
    Q_PROPERTY(QString occupy MEMBER occupy)
    TVX_RECORD(RQBudgetDetailEntity)
public:
    QString structureid, name, adjustment, general, balance, actual, occupy;
};
