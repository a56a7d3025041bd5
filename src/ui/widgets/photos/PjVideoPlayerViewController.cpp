#include "PjVideoPlayerViewController.h"

#include "BaseNavigationController.h"
#include "QrnOverlay.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QPointer>
#include <QVideoWidget>

PjVideoPlayerViewController::PjVideoPlayerViewController(const QUrl &url, QWidget *parent)
    : BaseViewController(parent)
    , m_url(url)
{
    setObjectName(QStringLiteral("PjVideoPlayerViewController"));
}

void PjVideoPlayerViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::black);
    setPalette(palette);
    m_videoWidget = new QVideoWidget(this);
    m_videoWidget->setAspectRatioMode(Qt::KeepAspectRatio);
    m_player = new QMediaPlayer(this);
    m_player->setAudioOutput(new QAudioOutput(m_player));
    m_player->setVideoOutput(m_videoWidget);
    connect(m_player, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
        if (status == QMediaPlayer::EndOfMedia)
            finished(false);
        else if (status == QMediaPlayer::InvalidMedia)
            finished(true);
    });
    connect(m_player, &QMediaPlayer::errorOccurred, this, [this](QMediaPlayer::Error error) {
        if (error != QMediaPlayer::NoError)
            finished(true);
    });
    m_player->setSource(m_url);
    m_player->play();
}

void PjVideoPlayerViewController::updateSubviews()
{
    BaseViewController::updateSubviews();
    if (m_videoWidget)
        m_videoWidget->setGeometry(rect());
}

void PjVideoPlayerViewController::finished(bool failed)
{
    if (m_finished)
        return;
    m_finished = true;
    QPointer<PjVideoPlayerViewController> guard(this);
    // A failed video stays a moment, so the closing does not look like a flicker.
    QrnOverlay::after(failed ? 1.0 : 0.0, this, [guard] {
        if (guard && guard->navigationController()
            && guard->navigationController()->topViewController() == guard)
            guard->navigationController()->popViewControllerAnimated(true);
    });
}
