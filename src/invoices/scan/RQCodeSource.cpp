#include "RQCodeSource.h"

#include "RQCameraCodeSource.h"
#include "RQCameraFeed.h"
#include "RQPictureCodeSource.h"

namespace {

RQCodeSource::Factory &installedFactory()
{
    static RQCodeSource::Factory factory;
    return factory;
}

bool &factoryAvailable()
{
    static bool available = true;
    return available;
}

} // namespace

RQCodeSource *RQCodeSource::create(QObject *owner)
{
    if (installedFactory())
        return factoryAvailable() ? installedFactory()(owner) : nullptr;
    if (RQCameraFeed *feed = RQCameraFeed::create(nullptr))
        return new RQCameraCodeSource(feed, owner);
    return new RQPictureCodeSource(owner);
}

bool RQCodeSource::isAvailable()
{
    return !installedFactory() || factoryAvailable();
}

void RQCodeSource::setFactory(Factory factory)
{
    installedFactory() = std::move(factory);
    factoryAvailable() = true;
}

void RQCodeSource::setAvailable(bool available)
{
    factoryAvailable() = available;
}

#include "moc_RQCodeSource.cpp"
