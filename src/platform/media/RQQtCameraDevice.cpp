/*
 * Runs a camera through a Qt capture session and passes preview frames, stills and failures to the
 * handlers set by the caller. Preview frames may arrive on another thread: frameArrived() stores
 * the newest under a lock and queues deliverFrame(), which hands it on in this object's thread.
 * Stills go through captureStill(), where a null image tells the handler that the capture failed.
 */
#include "RQQtCameraDevice.h"

#include <QCamera>
#include <QCameraDevice>
#include <QImageCapture>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QMutexLocker>
#include <QVideoFrame>
#include <QVideoSink>

namespace {

QCameraDevice backCamera()
{
    // With several back cameras the last one listed wins; with none, the null device makes the
    // default input the choice.
    QCameraDevice found;
    for (const QCameraDevice &device : QMediaDevices::videoInputs()) {
        if (device.position() == QCameraDevice::BackFace)
            found = device;
    }
    return found.isNull() ? QMediaDevices::defaultVideoInput() : found;
}

} // namespace

RQQtCameraDevice::RQQtCameraDevice()
    : m_camera(new QCamera(backCamera(), this))
    , m_session(new QMediaCaptureSession(this))
    , m_sink(new QVideoSink(this))
    , m_capture(new QImageCapture(this))
{
    m_capture->setFileFormat(QImageCapture::JPEG);
    m_session->setCamera(m_camera);
    m_session->setVideoSink(m_sink);
    m_session->setImageCapture(m_capture);
    // Direct, so the slot runs in whichever thread the sink emits from; that is why the pending
    // frame needs a lock.
    connect(m_sink, &QVideoSink::videoFrameChanged, this, &RQQtCameraDevice::frameArrived, Qt::DirectConnection);
    connect(m_capture, &QImageCapture::imageCaptured, this, [this](int, const QImage &image) {
        // Clearing the flag before the call means one request is answered once, by either the
        // image or the error.
        if (std::exchange(m_stillWanted, false) && m_handlers.still)
            m_handlers.still(image);
    });
    connect(m_capture, &QImageCapture::errorOccurred, this, [this](int, QImageCapture::Error, const QString &) {
        if (std::exchange(m_stillWanted, false) && m_handlers.still)
            m_handlers.still(QImage());
    });
    connect(m_camera, &QCamera::errorOccurred, this, [this](QCamera::Error error, const QString &) {
        if (error != QCamera::NoError && m_handlers.failed)
            m_handlers.failed();
    });
}

RQQtCameraDevice::~RQQtCameraDevice()
{
    // The camera stops first, so that no frame arrives while the device goes.
    m_camera->stop();
    // The sink is a child, deleted only after this class's members are gone, so it must no longer
    // be able to call frameArrived() and its mutex.
    m_session->setVideoSink(nullptr);
    disconnect(m_sink, nullptr, this, nullptr);
}

void RQQtCameraDevice::start()
{
    m_camera->start();
}

void RQQtCameraDevice::stop()
{
    m_camera->stop();
}

bool RQQtCameraDevice::isActive() const
{
    return m_camera->isActive();
}

void RQQtCameraDevice::captureStill()
{
    if (!m_capture->isReadyForCapture()) {
        // The refusal is reported at once, from inside this call, so the handler must be ready for
        // that.
        if (m_handlers.still)
            m_handlers.still(QImage());
        return;
    }
    // Set before capture(), so that a signal emitted during that call already finds the request
    // open.
    m_stillWanted = true;
    m_capture->capture();
}

bool RQQtCameraDevice::hasTorch() const
{
    return m_camera->isTorchModeSupported(QCamera::TorchOn);
}

bool RQQtCameraDevice::hasFlash() const
{
    return m_camera->isFlashModeSupported(QCamera::FlashOn);
}

void RQQtCameraDevice::setTorch(bool on)
{
    m_camera->setTorchMode(on ? QCamera::TorchOn : QCamera::TorchOff);
}

void RQQtCameraDevice::setFlash(bool on)
{
    m_camera->setFlashMode(on ? QCamera::FlashOn : QCamera::FlashOff);
}

void RQQtCameraDevice::frameArrived(const QVideoFrame &frame)
{
    // Converted where the frame arrives; an older frame still waiting is replaced.
    const QImage image = frame.toImage();
    if (image.isNull())
        return;
    QMutexLocker locker(&m_frameLock);
    m_pendingFrame = image;
    // A delivery already queued will pick up the newer image: three frames arriving before it runs
    // cause one call, with the third.
    if (m_deliveryQueued)
        return;
    m_deliveryQueued = true;
    QMetaObject::invokeMethod(this, &RQQtCameraDevice::deliverFrame, Qt::QueuedConnection);
}

void RQQtCameraDevice::deliverFrame()
{
    QImage frame;
    {
        QMutexLocker locker(&m_frameLock);
        // Taken under the lock but handed on after it is released, so a slow handler does not hold
        // up the sink's thread.
        frame = std::exchange(m_pendingFrame, QImage());
        m_deliveryQueued = false;
    }
    if (!frame.isNull() && m_handlers.frame)
        m_handlers.frame(frame);
}

#include "moc_RQQtCameraDevice.cpp"
