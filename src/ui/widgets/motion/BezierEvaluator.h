#pragma once

#include "Evaluate.h"

// The cubic Bézier from 0 to 1 with two inner control values.
class BezierEvaluator : public Evaluate
{
public:
    BezierEvaluator(double first, double second);
    double evaluateAt(double t) const override;

    double firstControlPoint = 0;
    double secondControlPoint = 0;
};
