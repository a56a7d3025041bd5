#include "RQWebView.h"

#include "AlertViewController.h"
#include "RQAlertView.h"
#include "RQColor.h"
#include "RQModuleLoader.h"
#include "RQWebContent.h"
#include "RQWebEngine.h"
#include "RQFont.h"
#include "RQTextField.h"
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
#include <QOpenGLContext>
#include <QPointer>
#include <QRegularExpression>
#include <QResizeEvent>
#include <QSurfaceFormat>
#include <algorithm>
#include <cmath>
#include <unistd.h>
#include <utility>

QT_BEGIN_NAMESPACE
// Qt Gui's own (exported, not in a public header): the context every OpenGL context of the
// process shares with, which Qt WebEngine reads when it starts.
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext *context);
QT_END_NAMESPACE

namespace {

Q_LOGGING_CATEGORY(lcWebView, "tvx.web")

const QString kWebBridgeObject = QStringLiteral("tvxNativeBridge");
const QString kWebMessageEvent = QStringLiteral("tvx-native-message");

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
// the page's own scripts cannot reach. The channel's script comes with the engine's module.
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

QString originOf(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return scheme + QStringLiteral("://") + url.host().toLower() + QLatin1Char(':')
           + QString::number(url.port(scheme == QLatin1String("https") ? 443 : 80));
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
    // The engine needs the process's shared OpenGL context. Qt::AA_ShareOpenGLContexts would make
    // the application create it as it starts, which on X costs the launch the OpenGL driver; the
    // engine is loaded long after, so the context is made here, as the engine itself would.
    if (!QOpenGLContext::globalShareContext()) {
        auto *shared = new QOpenGLContext(QCoreApplication::instance());
        shared->setFormat(QSurfaceFormat::defaultFormat());
        if (!shared->create())
            qCWarning(lcWebView) << "no OpenGL context to share; pages draw in software";
        qt_gl_set_global_share_context(shared);
    }
}

RQWebEngine *RQWebView::engine(QString *reason)
{
    QString helper = qEnvironmentVariable("QTWEBENGINEPROCESS_PATH");
    if (helper.isEmpty())
        helper = QLibraryInfo::path(QLibraryInfo::LibraryExecutablesPath) + QStringLiteral("/QtWebEngineProcess");
    const QFileInfo info(helper);
    if (!info.isFile() || !info.isExecutable()) {
        if (reason)
            *reason = QStringLiteral("web engine helper missing: %1").arg(helper);
        return nullptr;
    }
    prepareEngineEnvironment();
    return RQModuleLoader::interface<RQWebEngine>(ModuleName, reason);
}

bool RQWebView::isEngineAvailable(QString *reason)
{
    return engine(reason) != nullptr;
}

bool RQWebView::isWebScheme(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

// ---- view

RQWebView::RQWebView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("RQWebView"));
    QString reason;
    RQWebEngine *webEngine = engine(&reason);
    if (!webEngine) {
        qCWarning(lcWebView).noquote() << reason;
        showNotice(UnavailableText);
        return;
    }
    m_content = webEngine->createContent(this, this, applicationNameForUserAgent());
    m_bridge = new WeakWebViewScriptMessageDelegate(this, this);
    connect(m_bridge, &WeakWebViewScriptMessageDelegate::messageReceived, this, &RQWebView::messageFromPage);
    m_content->registerChannelObject(kWebBridgeObject, m_bridge);
    m_content->setDocumentScript(QStringLiteral("tvx-message-bridge"), webMessageBridgeScript(), RQWebContent::ApplicationWorld);
    installScripts();

    QWidget *view = m_content->widget();
    view->installEventFilter(this);
    for (QWidget *child : view->findChildren<QWidget *>())
        child->installEventFilter(this);
    view->setGeometry(rect());
}

RQWebView::~RQWebView()
{
    // A page going away answers its pending scripts and may still signal; the screen that owns
    // this view is being taken down by then and must hear nothing.
    *m_alive = false;
    // The page goes before the go-between it speaks to. Its widgets stop reporting to this
    // view first: the page view hides while it is taken down, its interface half already gone,
    // and the filter must not reach it through m_content then.
    RQWebContent *content = std::exchange(m_content, nullptr);
    if (!content)
        return;
    QWidget *view = content->widget();
    view->removeEventFilter(this);
    for (QWidget *child : view->findChildren<QWidget *>())
        child->removeEventFilter(this);
    delete content;
}

void RQWebView::showNotice(const QString &text)
{
    if (!m_notice) {
        m_notice = new QLabel(this);
        m_notice->setObjectName(QStringLiteral("RQWebViewNotice"));
        m_notice->setAlignment(Qt::AlignCenter);
        m_notice->setWordWrap(true);
        m_notice->setAutoFillBackground(true);
        QPalette palette = m_notice->palette();
        palette.setColor(QPalette::WindowText, RQColor::colorFromHexCode(QStringLiteral("999999")));
        palette.setColor(QPalette::Window, Qt::white);
        m_notice->setPalette(palette);
        // The notice lies over the page: the screens' taps and swipes are heard on it as well.
        m_notice->installEventFilter(this);
    }
    m_notice->setText(text);
    m_notice->setGeometry(rect());
    m_notice->show();
    m_notice->raise();
}

void RQWebView::hideNotice()
{
    if (m_notice && m_content)
        m_notice->hide();
}

void RQWebView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_content)
        m_content->widget()->setGeometry(rect());
    if (m_notice)
        m_notice->setGeometry(rect());
    if (event->size().width() != event->oldSize().width() && !m_loading)
        fitPageToWidth();
}

void RQWebView::setScalesPageToFit(bool scales)
{
    m_scalesPageToFit = scales;
    if (!scales && m_content)
        m_content->setZoomFactor(1);
    else if (!m_loading)
        fitPageToWidth();
}

double RQWebView::zoomFactor() const
{
    return m_content ? m_content->zoomFactor() : 1;
}

void RQWebView::fitPageToWidth()
{
    if (!m_content || !m_scalesPageToFit)
        return;
    const QPointer<RQWebView> self(this);
    m_content->runJavaScript(
        QStringLiteral("[Math.max(document.documentElement.scrollWidth, document.body ? document.body.scrollWidth : 0),"
                       " document.documentElement.clientWidth]"),
        RQWebContent::ApplicationWorld, [self](const QVariant &result) {
            if (!self || !self->m_content || !self->m_scalesPageToFit)
                return;
            const QVariantList widths = result.toList();
            const double content = widths.value(0).toDouble();
            const double shown = widths.value(1).toDouble();
            if (content <= 0 || shown <= 0)
                return;
            // Both in the page's own units at the present scale; the view's width is shown × scale.
            const double zoom = self->m_content->zoomFactor();
            const double fit = std::min(1.0, shown * zoom / content);
            if (std::abs(fit - zoom) > 0.001)
                self->m_content->setZoomFactor(fit);
        });
}

void RQWebView::navigationGesture(QEvent::Type type, const QPointF &position)
{
    if (!m_allowsNavigationGestures)
        return;
    if (type == QEvent::MouseButtonPress) {
        const bool atEdge = position.x() < kNavigationGestureEdge || position.x() >= width() - kNavigationGestureEdge;
        m_gestureStart = atEdge ? std::optional<QPointF>(position) : std::nullopt;
        return;
    }
    if (type != QEvent::MouseButtonRelease || !m_gestureStart)
        return;
    const QPointF start = *m_gestureStart;
    m_gestureStart.reset();
    const QPointF moved = position - start;
    if (std::abs(moved.x()) <= width() / 3.0 || std::abs(moved.x()) <= std::abs(moved.y()))
        return;
    if (start.x() < kNavigationGestureEdge && moved.x() > 0 && canGoBack())
        goBack();
    else if (start.x() >= width() - kNavigationGestureEdge && moved.x() < 0 && canGoForward())
        goForward();
}

bool RQWebView::eventFilter(QObject *watched, QEvent *event)
{
    // The engine puts its own widget into the view when a page first shows; watch whatever
    // arrives there.
    QWidget *view = m_content ? m_content->widget() : nullptr;
    if (watched == view && event->type() == QEvent::ChildAdded) {
        if (auto *child = static_cast<QChildEvent *>(event)->child(); child && child->isWidgetType())
            child->installEventFilter(this);
    } else if (((view && watched != view) || watched == m_notice)
               && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick
                   || event->type() == QEvent::MouseButtonRelease)) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        const QPointF position = static_cast<QWidget *>(watched)->mapTo(this, mouse->position().toPoint());
        // The second press of a quick pair reaches widgets as a double click only.
        navigationGesture(event->type() == QEvent::MouseButtonDblClick ? QEvent::MouseButtonPress : event->type(), position);
        if (event->type() == QEvent::MouseButtonRelease)
            emit pointerReleased(position);
        else
            emit pointerPressed(position, mouse->timestamp());
        // The notice keeps the press, as the page under it would: passed on to the screen, it
        // would start the screen's own back-swipe where the view's swipe goes back a page.
        if (watched == m_notice) {
            event->accept();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void RQWebView::load(const QUrl &url)
{
    if (!m_content)
        return;
    m_navigationTarget = url;
    m_content->load(url);
}

void RQWebView::setHtml(const QString &html, const QUrl &baseUrl)
{
    if (m_content)
        m_content->setHtml(html, baseUrl);
}

QUrl RQWebView::url() const
{
    return m_content ? m_content->url() : QUrl();
}

QString RQWebView::title() const
{
    return m_content ? m_content->title() : QString();
}

QString RQWebView::documentTitle() const
{
    const QString shown = title();
    const QUrl address = url();
    if (shown.isEmpty() || address.isEmpty())
        return shown;
    // For a page without a title the engine names it by its address, whole or without the scheme.
    const QString whole = address.toString();
    const QString display = address.toDisplayString();
    const QString noScheme = address.toString(QUrl::RemoveScheme).remove(QRegularExpression(QStringLiteral("^//")));
    if (shown == whole || shown == display || shown == noScheme)
        return QString();
    return shown;
}

bool RQWebView::canGoBack() const
{
    return m_content && m_content->canGoBack();
}

bool RQWebView::canGoForward() const
{
    return m_content && m_content->canGoForward();
}

void RQWebView::goBack()
{
    if (m_content)
        m_content->goBack();
}

void RQWebView::goForward()
{
    if (m_content)
        m_content->goForward();
}

void RQWebView::stop()
{
    if (m_content)
        m_content->stop();
}

void RQWebView::runJavaScript(const QString &script, QObject *context, std::function<void(const QVariant &)> done)
{
    if (!m_content) {
        if (done)
            QMetaObject::invokeMethod(context ? context : this, [done] { done(QVariant()); }, Qt::QueuedConnection);
        return;
    }
    const QPointer<QObject> guard(context);
    const bool hasContext = context != nullptr;
    const std::shared_ptr<bool> alive = m_alive;
    m_content->runJavaScript(script, RQWebContent::MainWorld, [guard, hasContext, done, alive](const QVariant &result) {
        if (!done || !*alive || (hasContext && !guard))
            return;
        done(result);
    });
}

// ---- what the page tells

void RQWebView::pageLoadStarted()
{
    hideNotice();
    m_loading = true;
    m_progress = 0;
    emit loadStarted();
}

void RQWebView::pageLoadProgress(int percent)
{
    m_progress = percent / 100.0;
    emit loadProgress(m_progress);
}

void RQWebView::pageLoadEnded(LoadEnd end)
{
    m_loading = false;
    // No answer at all (no network, no server, a refused certificate): said in Chinese where the
    // engine would show its own page. A server's error page shows as the server sent it.
    if (end == LoadEnd::Failed) {
        showNotice(LoadFailedText);
    } else {
        applyImageMode();
        fitPageToWidth();
    }
    emit loadFinished(end == LoadEnd::Succeeded);
}

void RQWebView::pageTitleChanged(const QString &title)
{
    emit titleChanged(title);
}

void RQWebView::pageUrlChanged(const QUrl &url)
{
    emit urlChanged(url);
    // While a page loads, the main frame takes the new address when the navigation commits.
    if (m_loading) {
        // A new page is measured afresh at its own size once it has arrived.
        if (m_scalesPageToFit && m_content)
            m_content->setZoomFactor(1);
        emit navigationCommitted();
    }
}

void RQWebView::pageProcessGone()
{
    qCWarning(lcWebView) << "page process ended";
    showNotice(CrashedText);
    emit renderProcessGone();
}

bool RQWebView::acceptNavigation(const QUrl &url, Navigation navigation, bool mainFrame)
{
    if (!mainFrame)
        return true;
    // What the application opens itself, and its history, goes; a page's links, forms, scripts
    // and redirects go only to web addresses, never to files or other applications.
    const bool fromPage = navigation == Navigation::LinkClicked || navigation == Navigation::FormSubmitted
                          || navigation == Navigation::Redirect || navigation == Navigation::Other;
    if (fromPage && !isWebScheme(url)) {
        qCWarning(lcWebView) << "navigation refused:" << url.scheme();
        return false;
    }
    // The server of the trusted page sends it elsewhere: that is still the page the view was
    // given, so the trust goes with it. Pages reached otherwise are not trusted.
    if (navigation == Navigation::Redirect && !m_trustedOrigin.isEmpty() && !m_navigationTarget.isEmpty()
        && originOf(m_navigationTarget) == originOf(m_trustedOrigin)) {
        m_trustedOrigin = url;
    }
    m_navigationTarget = url;
    if (navigation == Navigation::Redirect)
        emit serverRedirected(url);
    return true;
}

void RQWebView::pageAlert(const QString &message)
{
    QEventLoop wait;
    AlertViewController *alert = AlertViewController::alertWithTitle(DialogTitle, message, QStringLiteral("OK"),
                                                                     [&wait](AlertAction *) { wait.quit(); });
    QPointer<AlertViewController> guard(alert);
    connect(alert, &QObject::destroyed, &wait, &QEventLoop::quit);
    alert->show();
    if (guard)
        wait.exec();
}

bool RQWebView::pageConfirm(const QString &message)
{
    QEventLoop wait;
    bool accepted = false;
    AlertViewController *alert = AlertViewController::alertWithTitle(
        DialogTitle, message, QStringLiteral("Cancel"), [&wait](AlertAction *) { wait.quit(); }, QStringLiteral("OK"),
        [&wait, &accepted](AlertAction *) {
            accepted = true;
            wait.quit();
        });
    connect(alert, &QObject::destroyed, &wait, &QEventLoop::quit);
    alert->show();
    wait.exec();
    return accepted;
}

bool RQWebView::pagePrompt(const QString &message, const QString &defaultText, QString *result)
{
    QEventLoop wait;
    bool answered = false;
    QString answer;
    QPointer<RQTextField> field;
    // The page's question as the title, no message, one field with the page's default text and
    // a single "OK" that answers what the field holds (an emptied field answers an empty text).
    AlertViewController *alert = AlertViewController::alertWithTitle(
        message, QString(), QStringLiteral("OK"), [&wait, &answered, &answer, &field](AlertAction *) {
            answered = true;
            answer = field ? field->text() : QString();
            wait.quit();
        });
    field = new RQTextField(alert);
    field->setObjectName(QStringLiteral("RQWebViewPromptField"));
    field->setText(defaultText);
    field->setFont(RQFont::systemFontOfSize(RQFont::kOften2));
    field->setStyleSheet(QStringLiteral("QLineEdit { border: 1px solid %1; border-radius: 4px; padding: 0 6px; background: white; }")
                             .arg(RQColor::separatorColor().name()));
    connect(alert, &QObject::destroyed, &wait, &QEventLoop::quit);
    alert->show();
    // The field goes between the title and the button row; the alert grows by its height and
    // its container centres it again.
    constexpr int kFieldMargin = 15;
    constexpr int kFieldHeight = 34;
    const int top = alert->titleLabel()->text().isEmpty() ? 10 : alert->titleLabel()->geometry().bottom() + 1;
    field->setGeometry(kFieldMargin, top, alert->width() - 2 * kFieldMargin, kFieldHeight);
    alert->resize(alert->width(), top + kFieldHeight + 10 + AlertViewController::kButtonRowHeight);
    field->show();
    field->setFocus();
    field->selectAll();
    wait.exec();
    if (answered && result)
        *result = answer;
    return answered;
}

// ---- script messages

void RQWebView::installScripts()
{
    if (m_content)
        m_content->setDocumentScript(QStringLiteral("tvx-message-shim"), webMessageShimScript(m_bridge->handlerNames()),
                                     RQWebContent::MainWorld);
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
    if (originOf(pageAddress) != originOf(url())) {
        qCWarning(lcWebView) << "script message from another page dropped:" << name;
        return;
    }
    if (!m_trustedOrigin.isEmpty() && originOf(pageAddress) != originOf(m_trustedOrigin)) {
        qCWarning(lcWebView) << "script message from an untrusted origin dropped:" << name;
        return;
    }
    emit scriptMessageReceived(name, bodyJson);
}

// ---- looks

void RQWebView::setBackgroundColor(const QColor &color)
{
    m_backgroundColor = color;
    if (m_content)
        m_content->setBackgroundColor(color);
}

// ---- images

void RQWebView::setImagesEnabled(bool enabled)
{
    m_imagesEnabled = enabled;
    applyImageMode();
}

void RQWebView::applyImageMode()
{
    if (!m_content)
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
    m_content->runJavaScript(script, RQWebContent::ApplicationWorld, {});
}

#include "moc_RQWebView.cpp"
