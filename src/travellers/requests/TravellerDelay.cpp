#include "TravellerDelay.h"

#include <QTimer>
#include <cmath>

namespace {

double &travellerDelayScale()
{
    static double scale = 1.0;
    return scale;
}

} // namespace

void TravellerDelay::singleShot(QObject *context, int delayMs, std::function<void()> call)
{
    const int scaled = int(std::lround(delayMs * travellerDelayScale()));
    QTimer::singleShot(std::max(0, scaled), context, std::move(call));
}

void TravellerDelay::setScale(double scale)
{
    travellerDelayScale() = scale;
}

double TravellerDelay::scale()
{
    return travellerDelayScale();
}
