#include "RQOrderHotelEntity.h"

TVX_REGISTER_RECORD(RQOrderHotelEntity)

void RQOrderHotelEntity::updateEntityWithJsonDictionary(const QJsonObject &dictionary)
{
    RQOrderBaseEntity::updateEntityWithJsonDictionary(dictionary);
    entity = HotelsEntity();
    entity.mapJsonDictionary(dictionary);
}

#include "moc_RQOrderHotelEntity.cpp"
