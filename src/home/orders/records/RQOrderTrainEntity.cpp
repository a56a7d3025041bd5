#include "RQOrderTrainEntity.h"

TVX_REGISTER_RECORD(RQOrderTrainEntity)

void RQOrderTrainEntity::updateEntityWithJsonDictionary(const QJsonObject &dictionary)
{
    RQOrderBaseEntity::updateEntityWithJsonDictionary(dictionary);
    entity = TrainEntity();
    entity.mapJsonDictionary(dictionary);
}

#include "moc_RQOrderTrainEntity.cpp"
