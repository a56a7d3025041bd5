#pragma once

#include "RQCodeSource.h"

#include <QPointer>

class RQCameraFeed;

// Codes from the machine's camera: each frame is shown, and the frame (or the part of it under the
// rectangle of interest) is searched for a code on a worker; frames that come while one is
// searched are only shown. Corners are reported
// where the scanner shows them (the frame fills the scanner's view, centred).
class RQCameraCodeSource : public RQCodeSource
{
    Q_OBJECT
public:
    // Takes the feed over.
    RQCameraCodeSource(RQCameraFeed *feed, QObject *owner);

    void start() override;
    void stop() override;
    bool showsPicture() const override { return true; }
    void setViewSize(const QSizeF &size) override { m_viewSize = size; }
    bool hasTorchAndFlash() const override;
    void setTorchAndFlash(bool on) override;
    // Where a point of a frame of that size shows in the scanner's view.
    QPointF viewPoint(const QPointF &framePoint, const QSizeF &frameSize) const;
    // The part of a frame of that size shown under the rectangle of interest; the whole frame
    // without one.
    QRect frameRectOfInterest(const QSize &frameSize) const;

private:
    void frameArrived(const QImage &frame);

    RQCameraFeed *m_feed = nullptr;
    QSizeF m_viewSize;
    bool m_running = false;
    bool m_busy = false;
};
