#include "GetUserBusiessOtherInfo.h"

TVX_REGISTER_RECORD(GetUserBusiessOtherInfo)

#include "moc_GetUserBusiessOtherInfo.cpp"
