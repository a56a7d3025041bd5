#include "RQTrainHistoryCityEntity.h"

TVX_REGISTER_RECORD(RQTrainHistoryCityEntity)

#include "moc_RQTrainHistoryCityEntity.cpp"
