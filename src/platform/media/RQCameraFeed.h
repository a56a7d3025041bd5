#pragma once

#include <QImage>
#include <QObject>
#include <functional>
#include <memory>

class RQCameraDevice;

// The machine's camera for a screen: its live preview frames and stills as signals on the GUI
// thread. The camera lives in the multimedia module, loaded on first use.
class RQCameraFeed : public QObject
{
    Q_OBJECT
public:
    using Factory = std::function<RQCameraDevice *()>;

    ~RQCameraFeed() override;

    // The camera of this machine, or the installed factory's; null when there is none.
    static RQCameraFeed *create(QObject *owner);
    static bool isAvailable();
    // Replaces the machine's camera (tests script frames); an empty function restores it.
    static void setFactory(Factory factory);
    // Only while a factory is installed: whether it gives a camera.
    static void setAvailable(bool available);

    void start();
    void stop();
    bool isActive() const;
    // Takes a still; stillCaptured follows, with a null image when none could be taken.
    void captureStill();
    bool isAccessDenied() const;
    bool followsLensPosition() const;
    bool hasTorch() const;
    bool hasFlash() const;
    void setTorch(bool on);
    void setFlash(bool on);

signals:
    void frameReady(const QImage &frame);
    void stillCaptured(const QImage &still);
    void failed();
    void focusingChanged(bool adjusting);
    void lensPositionChanged(float position);

private:
    RQCameraFeed(RQCameraDevice *device, QObject *owner);

    std::unique_ptr<RQCameraDevice> m_device;
};
