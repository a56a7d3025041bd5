#include "RQOrderBaseEntity.h"

TVX_REGISTER_RECORD(RQOrderBaseEntity)
