#pragma once

#include "Evaluate.h"

// The step response of an underdamped second-order system: from 0, past 1, settling on 1.
// omega sets the speed, zeta (0 ≤ zeta < 1) the damping; other dampings give no number.
class SecondOrderResponseEvaluator : public Evaluate
{
public:
    SecondOrderResponseEvaluator(double omega, double zeta);
    double evaluateAt(double t) const override;

    double omega = 0;
    double zeta = 0;
};
