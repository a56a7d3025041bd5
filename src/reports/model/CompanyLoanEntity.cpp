#include "CompanyLoanEntity.h"

TVX_REGISTER_RECORD(CompanyLoanEntity)
