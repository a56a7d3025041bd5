#pragma once

#include "BaseEntity.h"

// The device of the account's last login, as the login reply names it.
class MachineEntity : public BaseEntity
{
    Q_GADGET
    Q_PROPERTY(QString accountId MEMBER accountId)
    Q_PROPERTY(QString ID MEMBER ID)
    Q_PROPERTY(QString loginTime MEMBER loginTime)
    Q_PROPERTY(QString machine MEMBER machine)
    Q_PROPERTY(QString machineCode MEMBER machineCode)
    TVX_RECORD(MachineEntity)
public:
    QString accountId;
    QString ID;
    QString loginTime;
    QString machine;     // device model name
    QString machineCode; // that device's machine code
};
