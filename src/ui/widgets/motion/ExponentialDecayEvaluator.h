#pragma once

#include "Evaluate.h"

// A normalised exponential decay: 0 at the start, 1 at the end, fastest at first (the more so
// the larger the coefficient).
class ExponentialDecayEvaluator : public Evaluate
{
public:
    explicit ExponentialDecayEvaluator(double coefficient);
    double evaluateAt(double t) const override;

    double coeff = 0;
    double offset = 0;
    double scale = 0;
};
