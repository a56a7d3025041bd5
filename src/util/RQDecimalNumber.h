#pragma once

#include <QString>

// Two-decimal amount arithmetic. Doubles are taken at their shortest decimal form (0.1 is 0.1,
// not the binary value just below it), computed in decimal and rounded plain: halves away from
// zero, at two decimals unless a scale is given. Results are handed back as doubles.
class RQDecimalNumber
{
public:
    // The value rounded half away from zero at `scale` decimals (up to 20; a negative scale
    // rounds to tens, hundreds…).
    static double roundedAmount(double value, int scale = 2);
    // The rounded value written with exactly `scale` decimals, digits only ("-1234.50").
    static QString roundedText(double value, int scale = 2);

    // a rounded to two decimals, plus (minus) b, the result rounded to two decimals.
    static double resultWithAmountByAdding(double amount, double adding);
    static double resultWithAmountBySubtracting(double amount, double subtracting);
    // Both rounded to two decimals: -1 when a is smaller, 0 when equal, 1 when larger.
    static int compareAmount(double amount, double otherAmount);
    static bool isSameAmount(double amount, double otherAmount);
    static bool isAscendingAmount(double amount, double otherAmount);
    static bool isDescendingAmount(double amount, double otherAmount);
};
