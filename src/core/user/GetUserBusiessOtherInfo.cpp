#include "GetUserBusiessOtherInfo.h"

TVX_REGISTER_RECORD(GetUserBusiessOtherInfo)
