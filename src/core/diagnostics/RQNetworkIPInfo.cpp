#include "RQNetworkIPInfo.h"

TVX_REGISTER_RECORD(RQNetworkIPInfo)
