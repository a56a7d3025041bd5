#pragma once

#include "BaseEntity.h"

// One hotel photo: its address under `value`.
class Images : public BaseEntity
{
    Q_GADGET
    Q_PROPERTY(QString key MEMBER key)
    Q_PROPERTY(QString value MEMBER value)
    TVX_RECORD(Images)
public:
    QString key;
    QString value;
};
