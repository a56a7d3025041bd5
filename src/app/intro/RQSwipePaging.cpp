#include "RQSwipePaging.h"

#include <cmath>

int RQSwipePaging::pageAfterSwipe(double pressOffset, double releaseOffset, double pageWidth)
{
    const double start = std::round(pressOffset / pageWidth);
    if (releaseOffset - pressOffset > pageWidth / 5)
        return int(start + 1);
    if (pressOffset - releaseOffset > pageWidth / 5)
        return int(start - 1);
    return int(start);
}
