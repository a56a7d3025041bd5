/*
 * Declares a video widget that is also its own playback object, so deleting the widget ends the
 * surface and the player together.
 */
#pragma once

#include "RQVideoPlayback.h"

#include <QVideoWidget>
#include <functional>

class QMediaPlayer;

// A video on QMediaPlayer in its own QVideoWidget.
class RQQtVideoPlayback : public QVideoWidget, public RQVideoPlayback
{
    Q_OBJECT
public:
    RQQtVideoPlayback(QWidget *parent, std::function<void(bool failed)> ended);

    QWidget *widget() override { return this; }
    void play(const QUrl &source) override;

private:
    void end(bool failed);

    QMediaPlayer *m_player = nullptr;
    // Empty once the outcome has been reported.
    std::function<void(bool failed)> m_ended;
};
