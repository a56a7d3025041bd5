#include "RQGeoPositionInfoSource.h"

#include "moc_RQGeoPositionInfoSource.cpp"
