/*
 * Makes the Qt Multimedia objects behind the engine interface and asks Qt for the current devices
 * on each query, keeping no state of its own. Sounds and videos get a parent that deletes them;
 * the camera device gets none, so its caller must.
 */
#include "RQQtMediaEngine.h"

#include "RQQtCameraDevice.h"
#include "RQQtSoundPlayer.h"
#include "RQQtVideoPlayback.h"

#include <QAudioDevice>
#include <QCameraDevice>
#include <QMediaDevices>

bool RQQtMediaEngine::hasAudioOutput() const
{
    return !QMediaDevices::audioOutputs().isEmpty();
}

RQSoundPlayer *RQQtMediaEngine::createSoundPlayer(const QUrl &source, float volume, QObject *owner)
{
    return new RQQtSoundPlayer(source, volume, owner);
}

RQVideoPlayback *RQQtMediaEngine::createVideoPlayback(QWidget *parent, std::function<void(bool failed)> ended)
{
    return new RQQtVideoPlayback(parent, std::move(ended));
}

bool RQQtMediaEngine::hasCamera() const
{
    return !QMediaDevices::videoInputs().isEmpty();
}

RQCameraDevice *RQQtMediaEngine::createCameraDevice()
{
    return new RQQtCameraDevice();
}

#include "moc_RQQtMediaEngine.cpp"
