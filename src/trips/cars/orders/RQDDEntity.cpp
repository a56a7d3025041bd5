#include "RQDDEntity.h"

#include "UserInfo.h"

TVX_REGISTER_RECORD(RQDDEntity)

RQDDEntity RQDDEntity::entityLeavingNowForSignedInUser()
{
    RQDDEntity entity;
    if (const auto user = UserInfo::userInfo()) {
        entity.proposer = user->name;
        entity.passenger = user->name;
        entity.passengerPhone = user->empMobileNo;
    }
    entity.departureTime = QStringLiteral("即刻出发");
    return entity;
}

void RQDDEntity::takePlace(quint64 selectedtype, const QString &placeName)
{
    if (selectedtype != 0)
        toAddr = placeName;
    else
        fromAddr = placeName;
}

#include "moc_RQDDEntity.cpp"
