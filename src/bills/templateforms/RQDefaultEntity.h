#pragma once

#include "BaseEntity.h"

// A caption and a value as the server names them: the default of a template column, and one
// button of a bill's action bar (caption and action name).
class RQDefaultEntity : public BaseEntity
{
    Q_GADGET
    Q_PROPERTY(QString LABEL MEMBER LABEL)
    Q_PROPERTY(QString VALUE MEMBER VALUE)
    Q_PROPERTY(bool isdeduction MEMBER isdeduction)
    TVX_RECORD(RQDefaultEntity)
public:
    QString LABEL;
    QString VALUE;
    bool isdeduction = false;
};
