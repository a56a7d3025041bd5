#pragma once

#include "BaseEntity.h"

// The value a bill field holds: id and name, with the deductible and contract marks that some
// lookup values carry along.
class RQRightData : public BaseEntity
{
    Q_GADGET
    Q_PROPERTY(QString ID MEMBER ID)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString deductible MEMBER deductible)
    Q_PROPERTY(QString contractFlag MEMBER contractFlag)
    TVX_RECORD(RQRightData)
public:
    QString ID;
    QString name;
    QString deductible;
    QString contractFlag;

    // "1" marks the chosen item as deductible.
    bool canDeductible() const { return deductible == QLatin1String("1"); }
};
