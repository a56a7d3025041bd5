#include "UserNoticeData.h"

TVX_REGISTER_RECORD(UserNoticeData)
