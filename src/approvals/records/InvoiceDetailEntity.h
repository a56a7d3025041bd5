#pragma once

#include "BaseEntity.h"

// One detail line of a bill as the lists show it: its subject and its amount before conversion.
class InvoiceDetailEntity : public BaseEntity
{
    Q_GADGET
    Q_PROPERTY(QString subject MEMBER subject)
    Q_PROPERTY(QString originalCurrencySum MEMBER originalCurrencySum)
    TVX_RECORD(InvoiceDetailEntity)
public:
    QString subject;
    QString originalCurrencySum;
};
