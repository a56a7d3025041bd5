#include "MachineEntity.h"

TVX_REGISTER_RECORD(MachineEntity)

#include "moc_MachineEntity.cpp"
