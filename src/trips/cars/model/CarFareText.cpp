#include "CarFareText.h"

#include <charconv>

QString CarFareText::fixed(double value, int decimals)
{
    // Room for the largest double written out in full.
    char text[400];
    const auto [end, error] = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
    if (error != std::errc())
        return QString::number(value, 'f', decimals);
    return QString::fromLatin1(text, int(end - text));
}
