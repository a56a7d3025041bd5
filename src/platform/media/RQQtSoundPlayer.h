#pragma once

#include "RQSoundPlayer.h"

#include <QObject>

class QSoundEffect;

// A short sound on QSoundEffect, deleted with its owner.
class RQQtSoundPlayer : public QObject, public RQSoundPlayer
{
    Q_OBJECT
public:
    RQQtSoundPlayer(const QUrl &source, float volume, QObject *owner);
    void play() override;

private:
    QSoundEffect *m_effect = nullptr;
};
