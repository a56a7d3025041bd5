#pragma once

#include "BaseEntity.h"

// A parent field and a field that depends on it, by column key.
class RQDimRefInfo : public BaseEntity
{
    Q_GADGET
    Q_PROPERTY(QString sourceField MEMBER sourceField)
    Q_PROPERTY(QString targetField MEMBER targetField)
    TVX_RECORD(RQDimRefInfo)
public:
    QString sourceField;
    QString targetField;
};
