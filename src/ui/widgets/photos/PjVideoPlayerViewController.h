#pragma once

#include "BaseViewController.h"

#include <QUrl>

class QLabel;
class RQVideoPlayback;

// The player a video item of the photo browser opens: it plays the video at once, fitted to
// the screen, and closes when the video ends (a second after a playback error).
class PjVideoPlayerViewController : public BaseViewController
{
    Q_OBJECT
public:
    explicit PjVideoPlayerViewController(const QUrl &url, QWidget *parent = nullptr);

    static inline const QString UnavailableText = QStringLiteral("当前环境无法播放视频");

    QUrl url() const { return m_url; }
    // Null where the machine cannot play videos (the notice shows instead).
    RQVideoPlayback *player() const { return m_player; }
    QLabel *noticeLabel() const { return m_notice; }
    // The machine's media framework has what playing a video needs. Its player cannot even be
    // made without it, so this is asked first.
    static bool isPlaybackAvailable(QString *reason = nullptr);

protected:
    void viewDidLoad() override;
    void updateSubviews() override;

private:
    void finished(bool failed);

    QUrl m_url;
    RQVideoPlayback *m_player = nullptr;
    QLabel *m_notice = nullptr;
    bool m_finished = false;
};
