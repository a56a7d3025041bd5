/*
 * Plays one sound through a QSoundEffect that is set up once in the constructor and deleted with
 * the player.
 */
#include "RQQtSoundPlayer.h"

#include <QSoundEffect>
#include <QUrl>

RQQtSoundPlayer::RQQtSoundPlayer(const QUrl &source, float volume, QObject *owner)
    : QObject(owner)
    , m_effect(new QSoundEffect(this))
{
    m_effect->setSource(source);
    m_effect->setVolume(volume);
}

void RQQtSoundPlayer::play()
{
    m_effect->play();
}

#include "moc_RQQtSoundPlayer.cpp"
