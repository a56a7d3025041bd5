/*
 * Registers the booking node record, whose fields and defaults stand in its class.
 */
#include "RQTrainSumbitNodeData.h"

TVX_REGISTER_RECORD(RQTrainSumbitNodeData)

#include "moc_RQTrainSumbitNodeData.cpp"
