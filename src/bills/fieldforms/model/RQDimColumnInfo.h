#pragma once

#include "BaseEntity.h"

// Which budget-dimension column a form field feeds.
class RQDimColumnInfo : public BaseEntity
{
    Q_GADGET
    Q_PROPERTY(QString reDbColumn MEMBER reDbColumn)
    Q_PROPERTY(QString budDbColumn MEMBER budDbColumn)
    TVX_RECORD(RQDimColumnInfo)
public:
    QString reDbColumn;
    QString budDbColumn;
};
