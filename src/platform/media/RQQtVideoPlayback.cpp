/*
 * Plays a video in its own widget and brings the player's status and error signals together in
 * end(), which reports the outcome through the callback. The callback is spent by the first
 * outcome, so a later play() on the same object reports nothing.
 */
#include "RQQtVideoPlayback.h"

#include <QAudioOutput>
#include <QMediaPlayer>

RQQtVideoPlayback::RQQtVideoPlayback(QWidget *parent, std::function<void(bool failed)> ended)
    : QVideoWidget(parent)
    , m_player(new QMediaPlayer(this))
    , m_ended(std::move(ended))
{
    setAspectRatioMode(Qt::KeepAspectRatio);
    // In Qt 6 a player without an audio output plays silently.
    m_player->setAudioOutput(new QAudioOutput(m_player));
    m_player->setVideoOutput(this);
    connect(m_player, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
        if (status == QMediaPlayer::EndOfMedia)
            end(false);
        else if (status == QMediaPlayer::InvalidMedia)
            end(true);
    });
    connect(m_player, &QMediaPlayer::errorOccurred, this, [this](QMediaPlayer::Error error) {
        if (error != QMediaPlayer::NoError)
            end(true);
    });
}

void RQQtVideoPlayback::play(const QUrl &source)
{
    m_player->setSource(source);
    m_player->play();
}

void RQQtVideoPlayback::end(bool failed)
{
    // Once: an invalid video reports both its status and an error.
    if (auto ended = std::exchange(m_ended, nullptr))
        ended(failed);
}

#include "moc_RQQtVideoPlayback.cpp"
