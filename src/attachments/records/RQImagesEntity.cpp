#include "RQImagesEntity.h"

TVX_REGISTER_RECORD(RQImagesEntity)

#include "moc_RQImagesEntity.cpp"
