/*
 * Plays one video in a page that closes itself. On load it first looks for the media framework's
 * plugin files and then asks for an engine; if either is lacking, a notice takes the player's
 * place. Otherwise the player starts at once and reports its end or failure to finished, which
 * pops the page from its navigation controller.
 */
#include "PjVideoPlayerViewController.h"

#include "BaseNavigationController.h"
#include "QrnOverlay.h"
#include "RQMediaEngine.h"
#include "RQMediaModule.h"
#include "RQVideoPlayback.h"

#include <QDebug>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>

PjVideoPlayerViewController::PjVideoPlayerViewController(const QUrl &url, QWidget *parent)
    : BaseViewController(parent)
    , m_url(url)
{
    setObjectName(QStringLiteral("PjVideoPlayerViewController"));
}

bool PjVideoPlayerViewController::isPlaybackAvailable(QString *reason)
{
    QStringList folders;
    // The first variable that is set wins, even if its value is empty. A value of /a:/b gives the
    // two folders /a and /b.
    for (const char *variable : {"GST_PLUGIN_SYSTEM_PATH_1_0", "GST_PLUGIN_SYSTEM_PATH"}) {
        if (qEnvironmentVariableIsSet(variable)) {
            folders = qEnvironmentVariable(variable).split(QLatin1Char(':'), Qt::SkipEmptyParts);
            break;
        }
    }
    // A variable set to nothing means no system folders, so an empty list alone is not enough to
    // bring in the usual places; both variables must be unset.
    if (folders.isEmpty() && !qEnvironmentVariableIsSet("GST_PLUGIN_SYSTEM_PATH_1_0")
        && !qEnvironmentVariableIsSet("GST_PLUGIN_SYSTEM_PATH")) {
        folders = {QStringLiteral("/usr/lib/x86_64-linux-gnu/gstreamer-1.0"),
                   QStringLiteral("/usr/lib/aarch64-linux-gnu/gstreamer-1.0"), QStringLiteral("/usr/lib64/gstreamer-1.0"),
                   QStringLiteral("/usr/lib/gstreamer-1.0"), QStringLiteral("/usr/local/lib/gstreamer-1.0")};
    }
    // These folders are added to whichever list was chosen above.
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
    // Every row must be met, but the names within a row are alternatives: one of them in one
    // folder is enough.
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
    // The engine is requested only after the file check passes, and the same string takes the
    // reason from whichever step fails.
    RQMediaEngine *engine = isPlaybackAvailable(&reason) ? RQMediaModule::engine(&reason) : nullptr;
    if (!engine) {
        // Without its parts the platform's player fails as it is made: say so instead.
        qWarning().noquote() << reason;
        m_notice = new QLabel(UnavailableText, this);
        m_notice->setObjectName(QStringLiteral("PjVideoPlayerNotice"));
        m_notice->setAlignment(Qt::AlignCenter);
        QPalette notice = m_notice->palette();
        notice.setColor(QPalette::WindowText, Qt::white);
        m_notice->setPalette(notice);
        m_notice->setGeometry(rect());
        // Leaving here keeps m_player null, which updateSubviews checks before resizing.
        return;
    }
    // The callback may arrive after the page is gone, so it holds a guarded pointer instead of
    // this.
    QPointer<PjVideoPlayerViewController> guard(this);
    m_player = engine->createVideoPlayback(this, [guard](bool failed) {
        if (guard)
            guard->finished(failed);
    });
    m_player->widget()->setGeometry(rect());
    m_player->play(m_url);
}

void PjVideoPlayerViewController::updateSubviews()
{
    BaseViewController::updateSubviews();
    if (m_player)
        m_player->widget()->setGeometry(rect());
    if (m_notice)
        m_notice->setGeometry(rect());
}

void PjVideoPlayerViewController::finished(bool failed)
{
    // Only the first report counts; a second one would schedule another pop.
    if (m_finished)
        return;
    m_finished = true;
    QPointer<PjVideoPlayerViewController> guard(this);
    // A failed video stays a moment, so the closing does not look like a flicker.
    QrnOverlay::after(failed ? 1.0 : 0.0, this, [guard] {
        // The page may have been covered or removed during the wait. Popping without this check
        // would take away whichever page is on top by then.
        if (guard && guard->navigationController()
            && guard->navigationController()->topViewController() == guard)
            guard->navigationController()->popViewControllerAnimated(true);
    });
}

#include "moc_PjVideoPlayerViewController.cpp"
