#pragma once

#include "RQCameraDevice.h"

#include <QImage>
#include <QMutex>
#include <QObject>

class QCamera;
class QImageCapture;
class QMediaCaptureSession;
class QVideoFrame;
class QVideoSink;

// The machine's back camera (else its default one) on Qt Multimedia: preview frames through a
// video sink, stills through an image capture.
class RQQtCameraDevice : public QObject, public RQCameraDevice
{
    Q_OBJECT
public:
    RQQtCameraDevice();
    ~RQQtCameraDevice() override;

    void setHandlers(Handlers handlers) override { m_handlers = std::move(handlers); }
    void start() override;
    void stop() override;
    bool isActive() const override;
    void captureStill() override;
    bool hasTorch() const override;
    bool hasFlash() const override;
    void setTorch(bool on) override;
    void setFlash(bool on) override;

private:
    void frameArrived(const QVideoFrame &frame);
    void deliverFrame();

    Handlers m_handlers;
    QCamera *m_camera = nullptr;
    QMediaCaptureSession *m_session = nullptr;
    QVideoSink *m_sink = nullptr;
    QImageCapture *m_capture = nullptr;
    // The newest frame not yet handed on; the sink may call from its own thread.
    QMutex m_frameLock;
    QImage m_pendingFrame;
    bool m_deliveryQueued = false;
    bool m_stillWanted = false;
};
