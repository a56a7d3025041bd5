/*
 * Opens a camera from the installed factory or the multimedia module and turns the device's
 * handler calls into Qt signals, while commands are forwarded to the device. The factory and its
 * availability flag are shared by the whole process. Creating a feed and asking whether one is
 * available choose between factory and module in the same way.
 */
#include "RQCameraFeed.h"

#include "RQCameraDevice.h"
#include "RQMediaEngine.h"
#include "RQMediaModule.h"

#include <QPointer>

namespace {

RQCameraFeed::Factory &installedFactory()
{
    static RQCameraFeed::Factory factory;
    return factory;
}

bool &factoryAvailable()
{
    static bool available = true;
    return available;
}

} // namespace

RQCameraFeed::RQCameraFeed(RQCameraDevice *device, QObject *owner) : QObject(owner), m_device(device)
{
    // A QPointer instead of a bare this, so a handler that outlives the feed finds null and emits
    // nothing.
    QPointer<RQCameraFeed> self(this);
    // Matched to the fields of Handlers by position: frame, still, failed, focusing, lensMoved.
    // Frame and still have the same signature, so swapping them would still compile.
    m_device->setHandlers({
        [self](const QImage &frame) {
            if (self)
                emit self->frameReady(frame);
        },
        [self](const QImage &still) {
            if (self)
                emit self->stillCaptured(still);
        },
        [self] {
            if (self)
                emit self->failed();
        },
        [self](bool adjusting) {
            if (self)
                emit self->focusingChanged(adjusting);
        },
        [self](float position) {
            if (self)
                emit self->lensPositionChanged(position);
        },
    });
}

// Defaulted here because deleting the device needs the complete RQCameraDevice.
RQCameraFeed::~RQCameraFeed() = default;

RQCameraFeed *RQCameraFeed::create(QObject *owner)
{
    RQCameraDevice *device = nullptr;
    // An installed factory marked unavailable gives null; the machine's camera does not step in
    // for it.
    if (installedFactory()) {
        device = factoryAvailable() ? installedFactory()() : nullptr;
    } else if (RQMediaEngine *engine = RQMediaModule::engine(); engine && engine->hasCamera()) {
        device = engine->createCameraDevice();
    }
    // The feed deletes its device, so a factory must return a heap object that nothing else owns.
    return device ? new RQCameraFeed(device, owner) : nullptr;
}

bool RQCameraFeed::isAvailable()
{
    if (installedFactory())
        return factoryAvailable();
    RQMediaEngine *engine = RQMediaModule::engine();
    return engine && engine->hasCamera();
}

void RQCameraFeed::setFactory(Factory factory)
{
    installedFactory() = std::move(factory);
    // A new factory starts as available, whatever was set for the one before.
    factoryAvailable() = true;
}

void RQCameraFeed::setAvailable(bool available)
{
    factoryAvailable() = available;
}

void RQCameraFeed::start()
{
    m_device->start();
}

void RQCameraFeed::stop()
{
    m_device->stop();
}

bool RQCameraFeed::isActive() const
{
    return m_device->isActive();
}

void RQCameraFeed::captureStill()
{
    m_device->captureStill();
}

bool RQCameraFeed::isAccessDenied() const
{
    return m_device->isAccessDenied();
}

bool RQCameraFeed::followsLensPosition() const
{
    return m_device->followsLensPosition();
}

bool RQCameraFeed::hasTorch() const
{
    return m_device->hasTorch();
}

bool RQCameraFeed::hasFlash() const
{
    return m_device->hasFlash();
}

void RQCameraFeed::setTorch(bool on)
{
    m_device->setTorch(on);
}

void RQCameraFeed::setFlash(bool on)
{
    m_device->setFlash(on);
}

#include "moc_RQCameraFeed.cpp"
