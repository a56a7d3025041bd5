#include "PersonalLoanEntity.h"

#include <algorithm>

TVX_REGISTER_RECORD(PersonalLoanEntity)

double PersonalLoanEntity::debtRatio() const
{
    const float total = totalamounts().toFloat();
    const float owed = debt().toFloat();
    if (!(total > 0))
        return 0.0;
    return std::clamp(double(owed / total), 0.0, 1.0);
}
