#pragma once

#include "BaseEntity.h"

// One corporation of the account, offered for choice at login.
class UserCorpEntity : public BaseEntity
{
    Q_GADGET
    Q_PROPERTY(QString ID MEMBER ID)
    Q_PROPERTY(QString name MEMBER name)
    TVX_RECORD(UserCorpEntity)
public:
    QString ID;
    QString name;
};
