#pragma once

#include <QObject>
#include <QUrl>
#include <functional>

class QWidget;
class RQCameraDevice;
class RQSoundPlayer;
class RQVideoPlayback;

// What the multimedia module gives the application: sounds, video playback and the camera on Qt
// Multimedia, which the executable does not link (RQMediaModule loads it on first use).
class RQMediaEngine
{
public:
    virtual ~RQMediaEngine() = default;

    // The machine has a sound output to play through.
    virtual bool hasAudioOutput() const = 0;
    // A short sound of the source at the volume (0 … 1); the owner deletes it.
    virtual RQSoundPlayer *createSoundPlayer(const QUrl &source, float volume, QObject *owner) = 0;
    // A video surface in the parent, which owns it; ended runs once, when the video has played
    // to its end (false) or cannot play (true).
    virtual RQVideoPlayback *createVideoPlayback(QWidget *parent, std::function<void(bool failed)> ended) = 0;
    // The machine has a camera; the caller owns the device made for it.
    virtual bool hasCamera() const = 0;
    virtual RQCameraDevice *createCameraDevice() = 0;
};

#define RQMediaEngine_iid "com.torvex.RQMediaEngine/1.1"
Q_DECLARE_INTERFACE(RQMediaEngine, RQMediaEngine_iid)
