#include "RQWebView.h"

#include "AlertViewController.h"
#include "RQAlertView.h"
#include "RQColor.h"
#include "TmvAlertInputView.h"
#include "WeakWebViewScriptMessageDelegate.h"

#include <QChildEvent>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLibraryInfo>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QPointer>
#include <QResizeEvent>
#include <QWebChannel>
#include <QWebEngineCertificateError>
#include <QWebEngineHistory>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <unistd.h>

namespace {

Q_LOGGING_CATEGORY(lcWebView, "tvx.web")

const QString kWebBridgeObject = QStringLiteral("tvxNativeBridge");
const QString kWebMessageEvent = QStringLiteral("tvx-native-message");

// The page of one view: its script dialogs become the application's alerts, windows it opens
// load here, and certificate errors are refused.
class RQWebViewPage : public QWebEnginePage
{
public:
    RQWebViewPage(QWebEngineProfile *profile, QObject *parent)
        : QWebEnginePage(profile, parent)
    {
        connect(this, &QWebEnginePage::certificateError, this, [](QWebEngineCertificateError error) {
            // Only the platform's own checks: a certificate it does not trust is refused.
            qCWarning(lcWebView) << "certificate refused for" << error.url().host() << error.description();
            error.rejectCertificate();
        });
    }

protected:
    QWebEnginePage *createWindow(WebWindowType) override { return this; }

    void javaScriptAlert(const QUrl &, const QString &message) override
    {
        QEventLoop wait;
        AlertViewController *alert = AlertViewController::alertWithTitle(
            RQWebView::DialogTitle, message, QStringLiteral("OK"), [&wait](AlertAction *) { wait.quit(); });
        QPointer<AlertViewController> guard(alert);
        connect(alert, &QObject::destroyed, &wait, &QEventLoop::quit);
        alert->show();
        if (guard)
            wait.exec();
    }

    bool javaScriptConfirm(const QUrl &, const QString &message) override
    {
        QEventLoop wait;
        bool accepted = false;
        AlertViewController *alert = AlertViewController::alertWithTitle(
            RQWebView::DialogTitle, message, QStringLiteral("Cancel"), [&wait](AlertAction *) { wait.quit(); },
            QStringLiteral("OK"), [&wait, &accepted](AlertAction *) {
                accepted = true;
                wait.quit();
            });
        connect(alert, &QObject::destroyed, &wait, &QEventLoop::quit);
        alert->show();
        wait.exec();
        return accepted;
    }

    bool javaScriptPrompt(const QUrl &, const QString &message, const QString &defaultValue, QString *result) override
    {
        QEventLoop wait;
        bool accepted = false;
        QString answer;
        auto *input = new TmvAlertInputView(message, defaultValue, 0, [&accepted, &answer](const QString &text) {
            accepted = true;
            answer = text;
        });
        connect(input, &QObject::destroyed, &wait, &QEventLoop::quit);
        input->show();
        wait.exec();
        // The default text stands when the user typed nothing over it.
        if (accepted && result)
            *result = answer.isEmpty() ? defaultValue : answer;
        return accepted;
    }
};

// In the page's own world, main frame only: the message handlers a page posts to.
QString webMessageShimScript(const QStringList &names)
{
    QStringList quoted;
    for (const QString &name : names)
        quoted.append(QLatin1Char('"') + name + QLatin1Char('"'));
    return QStringLiteral(R"JS(
(function () {
  var names = [%1];
  var handlers = (window.webkit && window.webkit.messageHandlers) || {};
  names.forEach(function (name) {
    handlers[name] = { postMessage: function (body) {
      document.dispatchEvent(new CustomEvent("%2", { detail: JSON.stringify({ name: name, body: body === undefined ? null : body }) }));
    } };
  });
  window.webkit = window.webkit || {};
  window.webkit.messageHandlers = handlers;
})();
)JS")
        .arg(quoted.join(QLatin1Char(',')), kWebMessageEvent);
}

// In the application's own world, main frame only: hands the messages to the channel, which
// the page's own scripts cannot reach.
QString webMessageBridgeScript()
{
    QFile file(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
    const QString channelScript = file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    return channelScript + QStringLiteral(R"JS(
(function () {
  var bridge = null;
  var waiting = [];
  function send(message) {
    bridge.receive(message.name, JSON.stringify(message.body), window.location.href);
  }
  new QWebChannel(qt.webChannelTransport, function (channel) {
    bridge = channel.objects.%1;
    waiting.forEach(send);
    waiting = [];
  });
  document.addEventListener("%2", function (event) {
    if (window !== window.top)
      return;
    var message;
    try { message = JSON.parse(event.detail); } catch (e) { return; }
    if (bridge) send(message); else waiting.push(message);
  });
})();
)JS")
                               .arg(kWebBridgeObject, kWebMessageEvent);
}

} // namespace

// ---- engine

void RQWebView::prepareEngineEnvironment()
{
    static bool prepared = false;
    if (prepared)
        return;
    prepared = true;
    // The engine reads these once, when it starts: before the first page of the process.
    if (::geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX")) {
        // The engine's sandbox refuses to start as root; there it runs without one.
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    }
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
        QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
        if (!flags.contains("--disable-gpu"))
            flags += flags.isEmpty() ? "--disable-gpu" : " --disable-gpu";
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags);
    }
}

bool RQWebView::isEngineAvailable(QString *reason)
{
    QString helper = qEnvironmentVariable("QTWEBENGINEPROCESS_PATH");
    if (helper.isEmpty())
        helper = QLibraryInfo::path(QLibraryInfo::LibraryExecutablesPath) + QStringLiteral("/QtWebEngineProcess");
    const QFileInfo info(helper);
    const bool available = info.isFile() && info.isExecutable();
    if (!available && reason)
        *reason = QStringLiteral("web engine helper missing: %1").arg(helper);
    return available;
}

QWebEngineProfile *RQWebView::sharedProfile()
{
    static QPointer<QWebEngineProfile> profile;
    if (!profile) {
        // In memory only: nothing a page stores outlives the process.
        profile = new QWebEngineProfile(QCoreApplication::instance());
        profile->setHttpUserAgent(profile->httpUserAgent() + QLatin1Char(' ') + applicationNameForUserAgent());
    }
    return profile;
}

// ---- view

RQWebView::RQWebView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("RQWebView"));
    QString reason;
    if (!isEngineAvailable(&reason)) {
        qCWarning(lcWebView) << reason;
        showNotice(UnavailableText);
        return;
    }
    prepareEngineEnvironment();
    m_view = new QWebEngineView(this);
    m_view->setObjectName(QStringLiteral("RQWebEngineView"));
    auto *page = new RQWebViewPage(sharedProfile(), m_view);
    m_view->setPage(page);
    QWebEngineSettings *settings = page->settings();
    settings->setAttribute(QWebEngineSettings::JavascriptEnabled, true);
    settings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, true);
    settings->setAttribute(QWebEngineSettings::PlaybackRequiresUserGesture, true);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    settings->setFontSize(QWebEngineSettings::MinimumFontSize, 0);

    m_bridge = new WeakWebViewScriptMessageDelegate(this, this);
    connect(m_bridge, &WeakWebViewScriptMessageDelegate::messageReceived, this, &RQWebView::messageFromPage);
    m_channel = new QWebChannel(this);
    m_channel->registerObject(kWebBridgeObject, m_bridge);
    page->setWebChannel(m_channel, QWebEngineScript::ApplicationWorld);
    installScripts();

    connect(page, &QWebEnginePage::loadStarted, this, [this] {
        m_loading = true;
        m_progress = 0;
        emit loadStarted();
    });
    connect(page, &QWebEnginePage::loadProgress, this, [this](int percent) {
        m_progress = percent / 100.0;
        emit loadProgress(m_progress);
    });
    connect(page, &QWebEnginePage::loadFinished, this, [this](bool ok) {
        m_loading = false;
        applyImageMode();
        emit loadFinished(ok);
    });
    connect(page, &QWebEnginePage::titleChanged, this, &RQWebView::titleChanged);
    connect(page, &QWebEnginePage::urlChanged, this, &RQWebView::urlChanged);
    connect(page, &QWebEnginePage::renderProcessTerminated, this,
            [this](QWebEnginePage::RenderProcessTerminationStatus status, int code) {
                if (status == QWebEnginePage::NormalTerminationStatus)
                    return;
                qCWarning(lcWebView) << "page process ended" << status << code;
                showNotice(CrashedText);
                emit renderProcessGone();
            });
    m_view->installEventFilter(this);
    for (QWidget *child : m_view->findChildren<QWidget *>())
        child->installEventFilter(this);
    m_view->setGeometry(rect());
}

RQWebView::~RQWebView()
{
    // A page going away answers its pending scripts and may still signal; the screen that owns
    // this view is being taken down by then and must hear nothing.
    *m_alive = false;
    if (m_view) {
        QWebEnginePage *page = m_view->page();
        if (page) {
            page->disconnect(this);
            page->setWebChannel(nullptr);
        }
        m_view->disconnect(this);
        // The page goes before the view and its channel, while the profile still stands.
        delete m_view;
        m_view = nullptr;
    }
}

void RQWebView::showNotice(const QString &text)
{
    if (!m_notice) {
        m_notice = new QLabel(this);
        m_notice->setObjectName(QStringLiteral("RQWebViewNotice"));
        m_notice->setAlignment(Qt::AlignCenter);
        m_notice->setWordWrap(true);
        QPalette palette = m_notice->palette();
        palette.setColor(QPalette::WindowText, RQColor::colorFromHexCode(QStringLiteral("999999")));
        m_notice->setPalette(palette);
    }
    m_notice->setText(text);
    m_notice->setGeometry(rect());
    m_notice->show();
    m_notice->raise();
}

void RQWebView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_view)
        m_view->setGeometry(rect());
    if (m_notice)
        m_notice->setGeometry(rect());
}

QWebEnginePage *RQWebView::page() const
{
    return m_view ? m_view->page() : nullptr;
}

bool RQWebView::eventFilter(QObject *watched, QEvent *event)
{
    // The engine puts its own widget into the view when a page first shows; watch whatever
    // arrives there.
    if (watched == m_view && event->type() == QEvent::ChildAdded) {
        if (auto *child = static_cast<QChildEvent *>(event)->child(); child && child->isWidgetType())
            child->installEventFilter(this);
    } else if (watched != m_view && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease)) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        const QPointF position = static_cast<QWidget *>(watched)->mapTo(this, mouse->position().toPoint());
        if (event->type() == QEvent::MouseButtonPress)
            emit pointerPressed(position);
        else
            emit pointerReleased(position);
    }
    return QWidget::eventFilter(watched, event);
}

void RQWebView::load(const QUrl &url)
{
    if (m_view)
        m_view->load(url);
}

void RQWebView::setHtml(const QString &html, const QUrl &baseUrl)
{
    if (m_view)
        m_view->setHtml(html, baseUrl);
}

QUrl RQWebView::url() const
{
    return m_view ? m_view->url() : QUrl();
}

QString RQWebView::title() const
{
    return m_view ? m_view->title() : QString();
}

bool RQWebView::canGoBack() const
{
    return m_view && m_view->history()->canGoBack();
}

bool RQWebView::canGoForward() const
{
    return m_view && m_view->history()->canGoForward();
}

void RQWebView::goBack()
{
    if (m_view)
        m_view->back();
}

void RQWebView::goForward()
{
    if (m_view)
        m_view->forward();
}

void RQWebView::stop()
{
    if (m_view)
        m_view->stop();
}

void RQWebView::runJavaScript(const QString &script, QObject *context, std::function<void(const QVariant &)> done)
{
    if (!m_view) {
        if (done)
            QMetaObject::invokeMethod(context ? context : this, [done] { done(QVariant()); }, Qt::QueuedConnection);
        return;
    }
    const QPointer<QObject> guard(context);
    const bool hasContext = context != nullptr;
    const std::shared_ptr<bool> alive = m_alive;
    m_view->page()->runJavaScript(script, [guard, hasContext, done, alive](const QVariant &result) {
        if (!done || !*alive || (hasContext && !guard))
            return;
        done(result);
    });
}

// ---- script messages

void RQWebView::installScripts()
{
    if (!m_view)
        return;
    QWebEngineScriptCollection &scripts = m_view->page()->scripts();
    for (const QWebEngineScript &old : scripts.find(QStringLiteral("tvx-message-shim")))
        scripts.remove(old);
    QWebEngineScript shim;
    shim.setName(QStringLiteral("tvx-message-shim"));
    shim.setInjectionPoint(QWebEngineScript::DocumentCreation);
    shim.setWorldId(QWebEngineScript::MainWorld);
    shim.setRunsOnSubFrames(false);
    shim.setSourceCode(webMessageShimScript(m_bridge->handlerNames()));
    scripts.insert(shim);

    if (scripts.find(QStringLiteral("tvx-message-bridge")).isEmpty()) {
        QWebEngineScript bridge;
        bridge.setName(QStringLiteral("tvx-message-bridge"));
        bridge.setInjectionPoint(QWebEngineScript::DocumentCreation);
        bridge.setWorldId(QWebEngineScript::ApplicationWorld);
        bridge.setRunsOnSubFrames(false);
        bridge.setSourceCode(webMessageBridgeScript());
        scripts.insert(bridge);
    }
}

void RQWebView::addScriptMessageHandler(const QString &name)
{
    if (!m_bridge)
        return;
    m_bridge->addHandlerName(name);
    installScripts();
}

void RQWebView::removeScriptMessageHandler(const QString &name)
{
    if (!m_bridge)
        return;
    m_bridge->removeHandlerName(name);
    installScripts();
}

void RQWebView::messageFromPage(const QString &name, const QString &bodyJson, const QUrl &pageAddress)
{
    // Heard only from the page the view shows, and only from the trusted origin.
    const QUrl shown = url();
    const auto origin = [](const QUrl &u) {
        return u.scheme().toLower() + QStringLiteral("://") + u.host().toLower() + QLatin1Char(':')
               + QString::number(u.port(u.scheme() == QLatin1String("https") ? 443 : 80));
    };
    if (origin(pageAddress) != origin(shown)) {
        qCWarning(lcWebView) << "script message from another page dropped:" << name;
        return;
    }
    if (!m_trustedOrigin.isEmpty() && origin(pageAddress) != origin(m_trustedOrigin)) {
        qCWarning(lcWebView) << "script message from an untrusted origin dropped:" << name;
        return;
    }
    emit scriptMessageReceived(name, bodyJson);
}

// ---- images

void RQWebView::setImagesEnabled(bool enabled)
{
    m_imagesEnabled = enabled;
    if (!m_view)
        return;
    // No picture is even asked for; a style rule hides what the page already shows.
    m_view->page()->settings()->setAttribute(QWebEngineSettings::AutoLoadImages, enabled);
    applyImageMode();
}

void RQWebView::applyImageMode()
{
    if (!m_view)
        return;
    const QString script = m_imagesEnabled
                               ? QStringLiteral("(function(){var s=document.getElementById('%1');if(s)s.parentNode.removeChild(s);})();")
                                     .arg(HideImagesStyleId)
                               : QStringLiteral("(function(){var s=document.getElementById('%1');"
                                                "if(!s){s=document.createElement('style');s.id='%1';"
                                                "(document.head||document.documentElement).appendChild(s);}"
                                                "s.textContent='img{visibility:hidden !important;}"
                                                "div{background-image:none !important;}';"
                                                "if(document.body)document.body.style.background='#FFFFFF';})();")
                                     .arg(HideImagesStyleId);
    m_view->page()->runJavaScript(script, QWebEngineScript::ApplicationWorld);
}

#include "moc_RQWebView.cpp"
