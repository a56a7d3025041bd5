#include "PersonalLoanEntity.h"

#include <cmath>

TVX_REGISTER_RECORD(PersonalLoanEntity)

double PersonalLoanEntity::debtRatio() const
{
    const float total = totalamounts().toFloat();
    const float owed = debt().toFloat();
    // Without a total there is no ratio: the ring draws no arc.
    if (total == 0)
        return 0.0;
    const double ratio = double(owed / total);
    if (!std::isfinite(ratio))
        return 0.0;
    // A ratio more than a whole turn below zero ends its arc where its part of a turn does; the
    // ring's drawing, which winds a backward arc forward a turn at a time, then stays finite.
    return ratio < -1 ? std::fmod(ratio, 1.0) : ratio;
}
