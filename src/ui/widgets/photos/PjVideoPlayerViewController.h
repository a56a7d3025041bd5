#pragma once

#include "BaseViewController.h"

#include <QUrl>

class QMediaPlayer;
class QVideoWidget;

// The player a video item of the photo browser opens: it plays the video at once, fitted to
// the screen, and closes when the video ends (a second after a playback error).
class PjVideoPlayerViewController : public BaseViewController
{
    Q_OBJECT
public:
    explicit PjVideoPlayerViewController(const QUrl &url, QWidget *parent = nullptr);

    QUrl url() const { return m_url; }
    QMediaPlayer *player() const { return m_player; }

protected:
    void viewDidLoad() override;
    void updateSubviews() override;

private:
    void finished(bool failed);

    QUrl m_url;
    QMediaPlayer *m_player = nullptr;
    QVideoWidget *m_videoWidget = nullptr;
    bool m_finished = false;
};
