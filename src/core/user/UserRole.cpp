#include "UserRole.h"

TVX_REGISTER_RECORD(UserRole)
