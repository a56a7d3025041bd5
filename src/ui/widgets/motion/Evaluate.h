#pragma once

// An easing curve: maps an animation's progress t (0 at the start, 1 at the end) to a value.
class Evaluate
{
public:
    virtual ~Evaluate() = default;
    virtual double evaluateAt(double t) const = 0;
};
