#pragma once

#include "BaseEntity.h"

// A cancel-policy entry of a rate plan, carried unchanged.
class Cancelpolicy : public BaseEntity
{
    Q_GADGET
    Q_PROPERTY(QString endDate MEMBER endDate)
    Q_PROPERTY(QString feeValue1 MEMBER feeValue1)
    Q_PROPERTY(QString feeValue2 MEMBER feeValue2)
    Q_PROPERTY(QString feeValue3 MEMBER feeValue3)
    Q_PROPERTY(QString hotelCode MEMBER hotelCode)
    Q_PROPERTY(QString longDesc MEMBER longDesc)
    Q_PROPERTY(QString periodDate1 MEMBER periodDate1)
    TVX_RECORD(Cancelpolicy)
public:
    QString endDate;
    QString feeValue1;
    QString feeValue2;
    QString feeValue3;
    QString hotelCode;
    QString longDesc;
    QString periodDate1;
};
