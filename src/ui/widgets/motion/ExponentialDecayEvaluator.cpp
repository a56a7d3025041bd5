/*
 * Scales an exponential decay to run from 0 to 1; the coefficient must not be 0, which would make
 * scale divide by zero.
 */
#include "ExponentialDecayEvaluator.h"

#include <cmath>

ExponentialDecayEvaluator::ExponentialDecayEvaluator(double coefficient)
    : coeff(coefficient)
    , offset(std::exp(-coefficient))
    , scale(1 / (1 - std::exp(-coefficient)))
{
}

double ExponentialDecayEvaluator::evaluateAt(double t) const
{
    return 1 - scale * (std::exp(-coeff * t) - offset);
}
