#include "WebViewController.h"

#include "BaseNavigationController.h"
#include "DeviceManager.h"
#include "IndicatorView.h"
#include "QrnOverlay.h"
#include "RQColor.h"
#include "RQNotificationCenter.h"
#include "RQScreen.h"
#include "RQWebProgressView.h"
#include "RQWebView.h"

#include <QFile>
#include <QPointer>

WebViewController::WebViewController(QWidget *parent)
    : BaseViewController(parent)
{
    setObjectName(QStringLiteral("WebViewController"));
}

RQWebView *WebViewController::webView()
{
    if (!m_webView) {
        m_webView = new RQWebView(this);
        m_webView->setAllowsBackForwardNavigationGestures(true);
        m_webView->addScriptMessageHandler(CloseMessage);
        connect(m_webView, &RQWebView::scriptMessageReceived, this, [this](const QString &name, const QString &) {
            if (name == CloseMessage)
                pressRightBarButton(nullptr);
        });
        connect(m_webView, &RQWebView::loadProgress, this, &WebViewController::progressChanged);
        // The page's title, also an empty one (a page without a title leaves the bar empty).
        connect(m_webView, &RQWebView::titleChanged, this, [this] { setTitle(m_webView->documentTitle()); });
        connect(m_webView, &RQWebView::loadStarted, this, [this] { activityView()->startAnimating(); });
        connect(m_webView, &RQWebView::navigationCommitted, this, [this] { activityView()->stopAnimating(); });
        connect(m_webView, &RQWebView::serverRedirected, this, [this] { activityView()->stopAnimating(); });
        connect(m_webView, &RQWebView::loadFinished, this, [this](bool) {
            activityView()->stopAnimating();
            progressView()->setProgress(0);
        });
    }
    return m_webView;
}

RQWebProgressView *WebViewController::progressView()
{
    if (!m_progressView) {
        m_progressView = new RQWebProgressView(this);
        m_progressView->setProgressTintColor(RQColor::importantBlueColor());
    }
    return m_progressView;
}

IndicatorView *WebViewController::activityView()
{
    if (!m_activityView) {
        m_activityView = IndicatorView::defaultIndicatorView(this);
        m_activityView->setHidesWhenStop(true);
    }
    return m_activityView;
}

void WebViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    setTitle(QStringLiteral("商旅预订"));
    webView();
    progressView()->raise();
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, RQColor::grayCellBgColor());
    setPalette(palette);
    webView()->setBackgroundColor(RQColor::grayCellBgColor());
    activityView()->startAnimating();
    updateSubviews();
    loadRemoteHTML(m_htmlString);
    setRightBarButtonWithTitle(QStringLiteral("关闭"), QString());
}

void WebViewController::updateSubviews()
{
    BaseViewController::updateSubviews();
    if (!m_webView)
        return;
    const QSizeF screen = RQScreen::mainScreenBounds().size();
    int height = int(screen.height()) - 64;
    // The tall phones keep 40 more points clear at the bottom.
    if (DeviceManager::deviceType() == 5)
        height -= 40;
    m_webView->setGeometry(0, 0, int(screen.width()), qMin(height, this->height()));
    // The parts are made on first use, maybe by an opener before the screen is laid out.
    if (m_progressView)
        m_progressView->setGeometry(0, 1, int(screen.width()), 2);
    if (m_activityView) {
        m_activityView->move((width() - m_activityView->width()) / 2, (this->height() - m_activityView->height()) / 2);
        m_activityView->raise();
    }
}

void WebViewController::loadRemoteHTML(const QString &address)
{
    if (address.isEmpty())
        return;
    const QUrl url(address);
    // Only the page opened here may speak to the application.
    webView()->setTrustedOrigin(url);
    webView()->load(url);
}

void WebViewController::progressChanged(double estimate)
{
    progressView()->setProgress(estimate);
    if (estimate >= 1.0) {
        QPointer<RQWebProgressView> bar = progressView();
        QrnOverlay::after(0.3, bar, [bar] {
            if (bar)
                bar->setProgress(0);
        });
    }
}

void WebViewController::postJSMessage()
{
    QPointer<WebViewController> guard(this);
    // Whatever the page answers, or if it has no such function, the screen goes on after it.
    webView()->runJavaScript(GoBackScript, this, [guard](const QVariant &) {
        if (!guard)
            return;
        if (guard->webView()->canGoBack())
            guard->webView()->goBack();
        else
            guard->pressRightBarButton(nullptr);
    });
}

void WebViewController::loadLocalFile(const QString &)
{
    QFile page(LocalTestPage);
    if (!page.open(QIODevice::ReadOnly))
        return;
    const QUrl base(QStringLiteral("qrc:/web/"));
    webView()->setTrustedOrigin(base);
    webView()->setHtml(QString::fromUtf8(page.readAll()), base);
}

QString WebViewController::base64EncodeString(const QString &text)
{
    return QString::fromLatin1(text.toUtf8().toBase64());
}

void WebViewController::pressLeftBarButton(QObject *)
{
    postJSMessage();
}

void WebViewController::pressRightBarButton(QObject *)
{
    if (m_closing)
        return;
    m_closing = true;
    RQNotificationCenter::postNotificationName(QString::fromLatin1(kNotificationInvoiceVettingSearch));
    if (BaseNavigationController *nav = navigationController())
        nav->popViewControllerAnimated(true);
}

#include "moc_WebViewController.cpp"
