/*
 * Registers the PassengerEntityList record; no other behaviour is defined here.
 */
#include "PassengerEntityList.h"

TVX_REGISTER_RECORD(PassengerEntityList)
