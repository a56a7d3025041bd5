/*
 * Registers the record type and compiles in its moc-generated meta-object code.
 */
#include "RQNetworkIPInfo.h"

TVX_REGISTER_RECORD(RQNetworkIPInfo)

#include "moc_RQNetworkIPInfo.cpp"
