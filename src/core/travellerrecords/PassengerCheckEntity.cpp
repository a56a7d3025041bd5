#include "PassengerCheckEntity.h"

TVX_REGISTER_RECORD(PassengerCheckEntity)

#include "moc_PassengerCheckEntity.cpp"
