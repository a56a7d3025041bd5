#include "UserCorpEntity.h"

TVX_REGISTER_RECORD(UserCorpEntity)

#include "moc_UserCorpEntity.cpp"
