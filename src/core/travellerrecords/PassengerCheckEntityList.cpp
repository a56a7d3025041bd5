#include "PassengerCheckEntityList.h"

TVX_REGISTER_RECORD(PassengerCheckEntityList)

#include "moc_PassengerCheckEntityList.cpp"
