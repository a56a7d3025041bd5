#include "SecondOrderResponseEvaluator.h"

#include <cmath>

SecondOrderResponseEvaluator::SecondOrderResponseEvaluator(double omegaValue, double zetaValue)
    : omega(omegaValue)
    , zeta(zetaValue)
{
}

double SecondOrderResponseEvaluator::evaluateAt(double t) const
{
    const double s = std::sqrt(1 - zeta * zeta);
    const double phi = std::atan(s / zeta);
    return 1 - (1 / s) * std::exp(-zeta * omega * t) * std::sin(omega * s * t + phi);
}
