#include "FuzzRecords.h"

TVX_REGISTER_RECORD(FuzzCityEntity)
TVX_REGISTER_RECORD(FuzzRowEntity)
TVX_REGISTER_RECORD(FuzzRowEntityList)
