#include "StoreImage.h"

TVX_REGISTER_RECORD(StoreImage)

#include "moc_StoreImage.cpp"
