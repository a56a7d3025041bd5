#include "RQQtWebContent.h"

#include "RQQtWebPage.h"
#include "RQWebContentClient.h"

#include <QWebChannel>
#include <QWebEngineHistory>
#include <QWebEngineLoadingInfo>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>

RQQtWebContent::RQQtWebContent(QWebEngineProfile *profile, RQWebContentClient *client, QWidget *parent)
    : QWebEngineView(parent)
    , m_page(new RQQtWebPage(profile, client, this))
    , m_client(client)
{
    setObjectName(QStringLiteral("RQWebEngineView"));
    setPage(m_page);
    QWebEngineSettings *settings = m_page->settings();
    settings->setAttribute(QWebEngineSettings::JavascriptEnabled, true);
    settings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, true);
    settings->setAttribute(QWebEngineSettings::PlaybackRequiresUserGesture, true);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    // A failed page is worded by the application, in Chinese, not by the engine's own page.
    settings->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
    // The engine's own PDF viewer (no other plugin is there) shows a PDF instead of leaving it
    // to a download nobody receives.
    settings->setAttribute(QWebEngineSettings::PluginsEnabled, true);
    settings->setAttribute(QWebEngineSettings::PdfViewerEnabled, true);
    // Addresses of other applications (mailto:, weixin: …) are never handed to the desktop.
    settings->setUnknownUrlSchemePolicy(QWebEngineSettings::DisallowUnknownUrlSchemes);
    settings->setFontSize(QWebEngineSettings::MinimumFontSize, 0);

    connect(m_page, &QWebEnginePage::loadStarted, this, [this] { m_client->pageLoadStarted(); });
    connect(m_page, &QWebEnginePage::loadProgress, this, [this](int percent) { m_client->pageLoadProgress(percent); });
    connect(m_page, &QWebEnginePage::loadingChanged, this, [this](const QWebEngineLoadingInfo &info) {
        using End = RQWebContentClient::LoadEnd;
        switch (info.status()) {
        case QWebEngineLoadingInfo::LoadStartedStatus:
            return;
        case QWebEngineLoadingInfo::LoadSucceededStatus:
            m_client->pageLoadEnded(End::Succeeded);
            return;
        case QWebEngineLoadingInfo::LoadStoppedStatus:
            m_client->pageLoadEnded(End::Stopped);
            return;
        case QWebEngineLoadingInfo::LoadFailedStatus:
            m_client->pageLoadEnded(info.errorDomain() == QWebEngineLoadingInfo::HttpStatusCodeDomain ? End::HttpStatusFailed
                                                                                                      : End::Failed);
            return;
        }
    });
    connect(m_page, &QWebEnginePage::titleChanged, this, [this](const QString &title) { m_client->pageTitleChanged(title); });
    connect(m_page, &QWebEnginePage::urlChanged, this, [this](const QUrl &url) { m_client->pageUrlChanged(url); });
    connect(m_page, &QWebEnginePage::renderProcessTerminated, this,
            [this](QWebEnginePage::RenderProcessTerminationStatus status, int) {
                if (status != QWebEnginePage::NormalTerminationStatus)
                    m_client->pageProcessGone();
            });
}

RQQtWebContent::~RQQtWebContent()
{
    // A page going away answers its pending scripts and may still signal; the client is being
    // taken down by then and must hear nothing.
    m_page->forgetClient();
    m_page->disconnect(this);
    m_page->setWebChannel(nullptr);
}

void RQQtWebContent::load(const QUrl &url)
{
    QWebEngineView::load(url);
}

void RQQtWebContent::setBackgroundColor(const QColor &color)
{
    m_page->setBackgroundColor(color);
    // A see-through page lets the widgets behind the view show.
    setAttribute(Qt::WA_TranslucentBackground, color.alpha() < 255);
    setAutoFillBackground(false);
}

double RQQtWebContent::zoomFactor() const
{
    return m_page->zoomFactor();
}

void RQQtWebContent::setZoomFactor(double factor)
{
    // The engine takes 0.25 … 5.
    m_page->setZoomFactor(qBound(0.25, factor, 5.0));
}

void RQQtWebContent::setHtml(const QString &html, const QUrl &baseUrl)
{
    QWebEngineView::setHtml(html, baseUrl);
}

QUrl RQQtWebContent::url() const
{
    return QWebEngineView::url();
}

QString RQQtWebContent::title() const
{
    return QWebEngineView::title();
}

bool RQQtWebContent::canGoBack() const
{
    return history()->canGoBack();
}

bool RQQtWebContent::canGoForward() const
{
    return history()->canGoForward();
}

void RQQtWebContent::goBack()
{
    back();
}

void RQQtWebContent::goForward()
{
    forward();
}

void RQQtWebContent::stop()
{
    QWebEngineView::stop();
}

void RQQtWebContent::runJavaScript(const QString &script, World world, std::function<void(const QVariant &)> done)
{
    const quint32 worldId = world == ApplicationWorld ? QWebEngineScript::ApplicationWorld : QWebEngineScript::MainWorld;
    if (done)
        m_page->runJavaScript(script, worldId, [done](const QVariant &result) { done(result); });
    else
        m_page->runJavaScript(script, worldId);
}

void RQQtWebContent::setDocumentScript(const QString &name, const QString &source, World world)
{
    QWebEngineScriptCollection &scripts = m_page->scripts();
    for (const QWebEngineScript &old : scripts.find(name))
        scripts.remove(old);
    QWebEngineScript script;
    script.setName(name);
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setWorldId(world == ApplicationWorld ? QWebEngineScript::ApplicationWorld : QWebEngineScript::MainWorld);
    script.setRunsOnSubFrames(false);
    script.setSourceCode(source);
    scripts.insert(script);
}

void RQQtWebContent::registerChannelObject(const QString &name, QObject *object)
{
    if (!m_channel) {
        m_channel = new QWebChannel(this);
        m_page->setWebChannel(m_channel, QWebEngineScript::ApplicationWorld);
    }
    m_channel->registerObject(name, object);
}

#include "moc_RQQtWebContent.cpp"
