#include "PersonalBudgeSingleInformation.h"

TVX_REGISTER_RECORD(PersonalBudgeSingleInformation)
