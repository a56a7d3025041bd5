#include "RQOrderCarEntity.h"

TVX_REGISTER_RECORD(RQOrderCarEntity)

void RQOrderCarEntity::updateEntityWithJsonDictionary(const QJsonObject &dictionary)
{
    RQOrderBaseEntity::updateEntityWithJsonDictionary(dictionary);
    entity = CarEntity();
    entity.mapJsonDictionary(dictionary);
}

#include "moc_RQOrderCarEntity.cpp"
