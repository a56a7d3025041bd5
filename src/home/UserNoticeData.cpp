#include "UserNoticeData.h"

TVX_REGISTER_RECORD(UserNoticeData)

#include "moc_UserNoticeData.cpp"
