/*
 * Evaluates a cubic Bézier with fixed ends; controls 0 and 1 give 0.375 + 0.125 = 0.5 at t 0.5.
 */
#include "BezierEvaluator.h"

BezierEvaluator::BezierEvaluator(double first, double second)
    : firstControlPoint(first)
    , secondControlPoint(second)
{
}

double BezierEvaluator::evaluateAt(double t) const
{
    const double u = 1 - t;
    return 3 * t * u * u * firstControlPoint + 3 * t * t * u * secondControlPoint + t * t * t;
}
