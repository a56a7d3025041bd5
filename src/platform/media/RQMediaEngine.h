#pragma once

#include <QObject>
#include <QUrl>
#include <functional>

class QWidget;
class RQSoundPlayer;
class RQVideoPlayback;

// What the multimedia module gives the application: sounds and video playback on Qt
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
};

#define RQMediaEngine_iid "com.torvex.RQMediaEngine/1.0"
Q_DECLARE_INTERFACE(RQMediaEngine, RQMediaEngine_iid)
