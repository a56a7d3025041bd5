#pragma once

#include "BaseEntity.h"
#include "UserPermission.h"

// The user's business information: the booking permissions and the version of the server's
// city-code data.
class GetUserBusiessOtherInfo : public BaseEntity
{
    Q_GADGET
    Q_PROPERTY(UserPermission permissiondata MEMBER permissiondata)
    Q_PROPERTY(QString dvtcitycodeversion MEMBER dvtcitycodeversion)
    TVX_RECORD(GetUserBusiessOtherInfo)
public:
    UserPermission permissiondata;
    QString dvtcitycodeversion;
};
