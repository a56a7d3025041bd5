#include "PassengerEntityList.h"

TVX_REGISTER_RECORD(PassengerEntityList)

#include "moc_PassengerEntityList.cpp"
