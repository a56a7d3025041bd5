#pragma once

#include "RQMediaEngine.h"

#include <QObject>

// The multimedia module's root object: sounds and video playback on Qt Multimedia.
class RQQtMediaEngine : public QObject, public RQMediaEngine
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID RQMediaEngine_iid)
    Q_INTERFACES(RQMediaEngine)
public:
    bool hasAudioOutput() const override;
    RQSoundPlayer *createSoundPlayer(const QUrl &source, float volume, QObject *owner) override;
    RQVideoPlayback *createVideoPlayback(QWidget *parent, std::function<void(bool failed)> ended) override;
    bool hasCamera() const override;
    RQCameraDevice *createCameraDevice() override;
};
