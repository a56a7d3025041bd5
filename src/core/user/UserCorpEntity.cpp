#include "UserCorpEntity.h"

TVX_REGISTER_RECORD(UserCorpEntity)
