#include "Cancelpolicy.h"

TVX_REGISTER_RECORD(Cancelpolicy)

#include "moc_Cancelpolicy.cpp"
