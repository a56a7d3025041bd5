#include "PjVideoPlayerViewController.h"

#include "BaseNavigationController.h"
#include "QrnOverlay.h"

#include <QAudioOutput>
#include <QDebug>
#include <QFileInfo>
#include <QLabel>
#include <QMediaPlayer>
#include <QPointer>
#include <QVideoWidget>

PjVideoPlayerViewController::PjVideoPlayerViewController(const QUrl &url, QWidget *parent)
    : BaseViewController(parent)
    , m_url(url)
{
    setObjectName(QStringLiteral("PjVideoPlayerViewController"));
}

bool PjVideoPlayerViewController::isPlaybackAvailable(QString *reason)
{
    QStringList folders;
    for (const char *variable : {"GST_PLUGIN_SYSTEM_PATH_1_0", "GST_PLUGIN_SYSTEM_PATH"}) {
        if (qEnvironmentVariableIsSet(variable)) {
            folders = qEnvironmentVariable(variable).split(QLatin1Char(':'), Qt::SkipEmptyParts);
            break;
        }
    }
    if (folders.isEmpty() && !qEnvironmentVariableIsSet("GST_PLUGIN_SYSTEM_PATH_1_0")
        && !qEnvironmentVariableIsSet("GST_PLUGIN_SYSTEM_PATH")) {
        folders = {QStringLiteral("/usr/lib/x86_64-linux-gnu/gstreamer-1.0"),
                   QStringLiteral("/usr/lib/aarch64-linux-gnu/gstreamer-1.0"), QStringLiteral("/usr/lib64/gstreamer-1.0"),
                   QStringLiteral("/usr/lib/gstreamer-1.0"), QStringLiteral("/usr/local/lib/gstreamer-1.0")};
    }
    folders += qEnvironmentVariable("GST_PLUGIN_PATH").split(QLatin1Char(':'), Qt::SkipEmptyParts);
    const auto present = [&folders](const QStringList &names) {
        for (const QString &folder : std::as_const(folders)) {
            for (const QString &name : names) {
                if (QFileInfo::exists(folder + QLatin1Char('/') + name))
                    return true;
            }
        }
        return false;
    };
    const QList<QStringList> needed = {
        {QStringLiteral("libgstplayback.so")},
        {QStringLiteral("libgstaudioconvert.so")},
        {QStringLiteral("libgstautodetect.so")},
        {QStringLiteral("libgstvideoconvertscale.so"), QStringLiteral("libgstvideoconvert.so")},
    };
    for (const QStringList &names : needed) {
        if (!present(names)) {
            if (reason)
                *reason = QStringLiteral("media framework part missing: %1").arg(names.first());
            return false;
        }
    }
    return true;
}

void PjVideoPlayerViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::black);
    setPalette(palette);
    QString reason;
    if (!isPlaybackAvailable(&reason)) {
        // Without its parts the platform's player fails as it is made: say so instead.
        qWarning().noquote() << reason;
        m_notice = new QLabel(UnavailableText, this);
        m_notice->setObjectName(QStringLiteral("PjVideoPlayerNotice"));
        m_notice->setAlignment(Qt::AlignCenter);
        QPalette notice = m_notice->palette();
        notice.setColor(QPalette::WindowText, Qt::white);
        m_notice->setPalette(notice);
        m_notice->setGeometry(rect());
        return;
    }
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
    if (m_notice)
        m_notice->setGeometry(rect());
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

#include "moc_PjVideoPlayerViewController.cpp"
