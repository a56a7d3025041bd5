#pragma once

#include "BaseCopyCodingEntity.h"

#include <QStringList>

// A set of role codes excluded for the user.
class UserRole : public BaseCopyCodingEntity
{
    Q_GADGET
    Q_PROPERTY(QStringList userRoles MEMBER userRoles)
    TVX_RECORD(UserRole)
public:
    QStringList userRoles;
};
