#pragma once

#include <QImage>
#include <functional>

// A camera made by the multimedia module (RQMediaEngine), or a scripted one in tests. It calls
// its handlers on the thread that made it; of the preview frames only the newest is handed on
// (frames arriving while one waits replace it).
class RQCameraDevice
{
public:
    struct Handlers
    {
        std::function<void(const QImage &frame)> frame;
        // A null image when no still could be taken.
        std::function<void(const QImage &still)> still;
        // The camera stopped working (unplugged, taken by another program, refused).
        std::function<void()> failed;
        // Focus reports, where the camera gives them: it started or stopped adjusting its focus,
        // and (with phase-detection focus) its lens moved to a new position.
        std::function<void(bool adjusting)> focusing;
        std::function<void(float position)> lensMoved;
    };

    virtual ~RQCameraDevice() = default;
    virtual void setHandlers(Handlers handlers) = 0;
    virtual void start() = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;
    virtual void captureStill() = 0;
    // The user refused or the system restricts the camera.
    virtual bool isAccessDenied() const { return false; }
    // The camera has phase-detection focus and reports its lens position.
    virtual bool followsLensPosition() const { return false; }
    // The light of the camera: its torch (lit while the preview runs) and its flash (for stills).
    virtual bool hasTorch() const { return false; }
    virtual bool hasFlash() const { return false; }
    virtual void setTorch(bool on) { (void)on; }
    virtual void setFlash(bool on) { (void)on; }
};
