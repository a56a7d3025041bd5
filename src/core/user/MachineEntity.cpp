#include "MachineEntity.h"

TVX_REGISTER_RECORD(MachineEntity)
