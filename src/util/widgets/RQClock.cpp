#include "RQClock.h"

#include <QDateTime>

namespace {
std::function<double()> &source()
{
    static std::function<double()> s;
    return s;
}
} // namespace

double RQClock::now()
{
    if (source())
        return source()();
    return double(QDateTime::currentMSecsSinceEpoch()) / 1000.0;
}

void RQClock::setSource(std::function<double()> s)
{
    source() = std::move(s);
}
