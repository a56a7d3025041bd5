#pragma once

#include <QString>

// Prices and fares as the car screens write them: C's fixed notation with that many decimals
// ("%.0f", "%.1f", "%.2f"), whatever the locale. An amount exactly half way goes to the even
// neighbour as there (12.5 gives "12", 0.25 gives "0.2"); Qt's own formatting would round it up.
class CarFareText
{
public:
    static QString fixed(double value, int decimals);
};
