#include "XWebViewController.h"

#include "BaseNavigationController.h"
#include "RQClearButton.h"
#include "RQColor.h"
#include "RQFont.h"
#include "RQProgressHUB.h"
#include "RQUserDefaults.h"
#include "RQWebView.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>

namespace {

QString g_lastPageAddress;
bool g_noImageMode = false;

constexpr int kBrowserBarHeight = 44;

constexpr int kBrowserFieldInset = 8;
constexpr int kBrowserFontSize = 14;

QPushButton *browserButton(const QString &title, const QString &name, QWidget *parent)
{
    auto *button = new QPushButton(title, parent);
    button->setObjectName(name);
    button->setFlat(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setFont(RQFont::systemFontOfSize(kBrowserFontSize));
    return button;
}

// The bars look as the search bars of the other screens: a grey band, and in it a white
// rounded field without a frame.
void paintBar(QWidget *bar, const QColor &colour)
{
    bar->setAutoFillBackground(true);
    QPalette palette = bar->palette();
    palette.setColor(QPalette::Window, colour);
    bar->setPalette(palette);
}

// The stored address keeps no query or fragment: they may carry a session token.
QString storableAddress(const QString &address)
{
    QUrl url(address);
    url.setQuery(QString());
    url.setFragment(QString());
    return url.toString();
}

} // namespace

XWebViewController::XWebViewController(QWidget *parent)
    : BaseViewController(parent)
{
    setObjectName(QStringLiteral("XWebViewController"));
}

QString XWebViewController::processLastPage()
{
    return g_lastPageAddress;
}

bool XWebViewController::noImageMode()
{
    return g_noImageMode;
}

void XWebViewController::forgetProcessState()
{
    g_lastPageAddress.clear();
    g_noImageMode = false;
}

QString XWebViewController::homePageAddress()
{
    return QSettings().value(HomePageSettingsKey, DefaultHomePage).toString();
}

QString XWebViewController::testTextAddress()
{
    return QSettings().value(TestTextSettingsKey, DefaultTestTextAddress).toString();
}

void XWebViewController::loadRemoteTxt()
{
    loadRemoteHTML(testTextAddress());
}

void XWebViewController::loadLocalPDF()
{
    m_webView->load(QUrl(TestPdfAddress));
}

void XWebViewController::loadHTMLString()
{
    m_webView->setHtml(TestHtmlString, QUrl(TestHtmlBase));
}

void XWebViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    setTitle(QStringLiteral("双击返回上一页"));

    m_addressBar = new QWidget(this);
    m_addressBar->setObjectName(QStringLiteral("XWebAddressBar"));
    paintBar(m_addressBar, RQColor::grayCellBgColor());
    auto *address = new QHBoxLayout(m_addressBar);
    address->setContentsMargins(kBrowserFieldInset, kBrowserFieldInset, kBrowserFieldInset, kBrowserFieldInset);
    address->setSpacing(kBrowserFieldInset);
    m_urlTextField = new QLineEdit(m_addressBar);
    m_urlTextField->setObjectName(QStringLiteral("urlTextField"));
    m_urlTextField->setPlaceholderText(QStringLiteral("请输入网址"));
    m_urlTextField->setFont(RQFont::systemFontOfSize(kBrowserFontSize));
    RQClearButton::setMode(m_urlTextField, RQClearButton::WhileEditing);
    m_urlTextField->setStyleSheet(QStringLiteral("QLineEdit { background: white; border: none; border-radius: 5px;"
                                                 " padding: 0 6px; }"));
    m_goButton = browserButton(QStringLiteral("前往"), QStringLiteral("goButton"), m_addressBar);
    address->addWidget(m_urlTextField, 1);
    address->addWidget(m_goButton);
    connect(m_urlTextField, &QLineEdit::returnPressed, this, [this] { pressGoButton(nullptr); });
    connect(m_goButton, &QPushButton::clicked, this, [this] { pressGoButton(m_goButton); });

    m_webView = new RQWebView(this);
    m_toolBar = new QWidget(this);
    m_toolBar->setObjectName(QStringLiteral("XWebToolBar"));
    paintBar(m_toolBar, RQColor::whiteColor());
    auto *tools = new QHBoxLayout(m_toolBar);
    tools->setContentsMargins(8, 0, 8, 0);
    m_prePageButton = browserButton(QStringLiteral("后退"), QStringLiteral("prePageButton"), m_toolBar);
    m_nextPageButton = browserButton(QStringLiteral("前进"), QStringLiteral("nextPageButton"), m_toolBar);
    m_homeButton = browserButton(QStringLiteral("主页"), QStringLiteral("homeButton"), m_toolBar);
    m_imageButton = browserButton(QStringLiteral("正常模式"), QStringLiteral("imageButton"), m_toolBar);
    m_imageButton->setCheckable(true);
    for (QPushButton *button : {m_prePageButton, m_nextPageButton, m_homeButton, m_imageButton})
        tools->addWidget(button);
    m_prePageButton->setEnabled(false);
    m_nextPageButton->setEnabled(false);
    connect(m_prePageButton, &QPushButton::clicked, m_webView, &RQWebView::goBack);
    connect(m_nextPageButton, &QPushButton::clicked, m_webView, &RQWebView::goForward);
    connect(m_homeButton, &QPushButton::clicked, this, [this] { pressHomePageButton(m_homeButton); });
    connect(m_imageButton, &QPushButton::clicked, this, [this] { pressImageModeButton(m_imageButton); });
    connect(m_webView, &RQWebView::loadFinished, this, &XWebViewController::webViewDidFinishLoad);

    setRightBarButtonWithTitle(QStringLiteral("关闭"), QString());
    // Three quick taps anywhere on the page close the browser, alongside the page's own gestures.
    connect(m_webView, &RQWebView::pointerPressed, this,
            [this](const QPointF &, quint64 timestamp) { pagePressed(timestamp); });
    m_webView->setImagesEnabled(!g_noImageMode);
    updateSubviews();
    loadRemoteHTML(lastPageUrl());
}

void XWebViewController::updateSubviews()
{
    BaseViewController::updateSubviews();
    if (!m_webView)
        return;
    m_addressBar->setGeometry(0, 0, width(), kBrowserBarHeight);
    m_webView->setGeometry(0, kBrowserBarHeight, width(), qMax(0, height() - 2 * kBrowserBarHeight));
    m_toolBar->setGeometry(0, height() - kBrowserBarHeight, width(), kBrowserBarHeight);
}

QString XWebViewController::lastPageUrl() const
{
    for (const QString &candidate : {m_openUrl, g_lastPageAddress, RQUserDefaults::testString(), homePageAddress()}) {
        if (!candidate.isEmpty())
            return candidate;
    }
    return QString();
}

QUrl XWebViewController::addressForText(const QString &text)
{
    const QString address = text.trimmed();
    if (address.isEmpty())
        return QUrl();
    // Judged by the scheme the text begins with, wherever else "http://" may appear in it.
    static const QRegularExpression schemePattern(QStringLiteral("^([A-Za-z][A-Za-z0-9+.-]*):(.*)$"),
                                                  QRegularExpression::DotMatchesEverythingOption);
    QString full = address;
    const QRegularExpressionMatch match = schemePattern.match(address);
    if (match.hasMatch()) {
        const QString scheme = match.captured(1).toLower();
        const QString rest = match.captured(2);
        const bool hostAndPort = !rest.isEmpty() && rest.at(0).isDigit();
        if (rest.startsWith(QLatin1String("//"))) {
            if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
                return QUrl();
        } else if (!hostAndPort) {
            return QUrl(); // "javascript:", "data:", "mailto:" …
        } else {
            full = QStringLiteral("http://") + address;
        }
    } else {
        full = QStringLiteral("http://") + address;
    }
    const QUrl url(full, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return QUrl();
    return url;
}

bool XWebViewController::loadRemoteHTML(const QString &address)
{
    if (address.trimmed().isEmpty())
        return false;
    const QUrl url = addressForText(address);
    if (!url.isValid()) {
        RQProgressHUB::showWithText(BadAddressText);
        return false;
    }
    m_webView->load(url);
    return true;
}

void XWebViewController::webViewDidFinishLoad(bool ok)
{
    if (!ok)
        return; // a failed page changes nothing that is remembered
    const QUrl url = m_webView->url();
    const QString address = url.toString();
    // Only web addresses are remembered: the test loaders' pages of the application's own
    // resources could not be opened again from the address.
    if (RQWebView::isWebScheme(url)) {
        g_lastPageAddress = address;
        RQUserDefaults::setTestString(storableAddress(address));
    }
    m_urlTextField->setText(address);
    // The field shows where the page is from: the start of the address, not its tail.
    m_urlTextField->setCursorPosition(0);
    m_prePageButton->setEnabled(m_webView->canGoBack());
    m_nextPageButton->setEnabled(m_webView->canGoForward());
    QPointer<XWebViewController> guard(this);
    m_webView->runJavaScript(QStringLiteral("document.title"), this, [guard](const QVariant &title) {
        if (guard)
            guard->setTitle(title.toString());
    });
    updateImageMode();
}

void XWebViewController::updateImageMode()
{
    m_webView->setImagesEnabled(!g_noImageMode);
    m_imageButton->setText(g_noImageMode ? QStringLiteral("无图模式") : QStringLiteral("正常模式"));
}

void XWebViewController::pressGoButton(QObject *)
{
    resignViewFirstResponder();
    loadRemoteHTML(m_urlTextField->text());
}

void XWebViewController::pressHomePageButton(QObject *)
{
    loadRemoteHTML(homePageAddress());
}

void XWebViewController::pressImageModeButton(QObject *sender)
{
    if (auto *button = qobject_cast<QAbstractButton *>(sender))
        g_noImageMode = button->isChecked();
    else
        g_noImageMode = !g_noImageMode;
    updateImageMode();
}

void XWebViewController::pressLeftBarButton(QObject *)
{
    if (m_webView->canGoBack())
        m_webView->goBack();
    else
        closeBrowser();
}

void XWebViewController::pressRightBarButton(QObject *)
{
    closeBrowser();
}

void XWebViewController::closeBrowser()
{
    if (m_closing)
        return;
    m_closing = true;
    // Closed before any page finished in this run, it stores an empty address: the next browser
    // opened without one starts on the home page.
    RQUserDefaults::setTestString(storableAddress(g_lastPageAddress));
    BaseViewController::pressLeftBarButton(nullptr);
}

void XWebViewController::pagePressed(quint64 timestamp)
{
    // Timed by the events themselves: three taps within two double-click intervals.
    const quint64 window = 2 * quint64(QApplication::doubleClickInterval());
    m_tapTimes.append(timestamp);
    while (!m_tapTimes.isEmpty() && (timestamp < m_tapTimes.first() || timestamp - m_tapTimes.first() > window))
        m_tapTimes.removeFirst();
    if (m_tapTimes.size() >= 3) {
        m_tapTimes.clear();
        closeBrowser();
    }
}

#include "moc_XWebViewController.cpp"
