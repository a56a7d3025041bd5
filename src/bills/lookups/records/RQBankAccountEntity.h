#pragma once

#include "BaseEntity.h"

// One of the user's bank accounts as the add-account form collects it.
class RQBankAccountEntity : public BaseEntity
{
    Q_GADGET
    Q_PROPERTY(QString bankName MEMBER bankName)
    Q_PROPERTY(QString accountName MEMBER accountName)
    Q_PROPERTY(QString cardNumber MEMBER cardNumber)
    Q_PROPERTY(QString cardType MEMBER cardType)
    Q_PROPERTY(QString AccountAttribute MEMBER AccountAttribute)
    Q_PROPERTY(QString defaultType MEMBER defaultType)
    TVX_RECORD(RQBankAccountEntity)
public:
    QString bankName, accountName, cardNumber, cardType, AccountAttribute, defaultType;
};
