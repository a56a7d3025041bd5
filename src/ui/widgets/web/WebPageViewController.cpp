#include "WebPageViewController.h"

#include "BaseNavigationController.h"
#include "RQNavigationBar.h"
#include "RQNavigationItem.h"
#include "RQScreen.h"
#include "RQWebProgressView.h"
#include "RQWebView.h"

#include <QLabel>
#include <QPointer>
#include <QUrl>
#include <cmath>

WebPageViewController::WebPageViewController(const QVariantMap &urlDic, QWidget *parent)
    : BaseViewController(parent)
    , m_dataDic(urlDic)
{
    setObjectName(QStringLiteral("WebPageViewController"));
    setTitle(urlDic.value(QStringLiteral("title")).toString());
}

WebPageViewController::~WebPageViewController()
{
    // The bar may sit in the navigation bar, which outlives the screen.
    delete m_progressView;
}

RQWebProgressView *WebPageViewController::progressView() const
{
    return m_progressView;
}

void WebPageViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    initControl();
}

void WebPageViewController::initControl()
{
    const QSizeF screen = RQScreen::mainScreenBounds().size();
    m_backdrop = new QWidget(this);
    m_backdrop->setObjectName(QStringLiteral("WebPageBackdrop"));
    m_backdrop->setAutoFillBackground(true);
    QPalette backdrop = m_backdrop->palette();
    backdrop.setColor(QPalette::Window, QColor(34, 37, 36, 230));
    m_backdrop->setPalette(backdrop);

    const QUrl address(m_dataDic.value(QStringLiteral("adurl")).toString());
    m_footerLabel = new QLabel(m_backdrop);
    m_footerLabel->setObjectName(QStringLiteral("WebPageFooter"));
    m_footerLabel->setAlignment(Qt::AlignCenter);
    QFont font = m_footerLabel->font();
    font.setPixelSize(12);
    m_footerLabel->setFont(font);
    QPalette footer = m_footerLabel->palette();
    footer.setColor(QPalette::WindowText, QColor(107, 107, 107));
    m_footerLabel->setPalette(footer);
    m_footerLabel->setText(address.host().isEmpty() ? QString()
                                                    : QStringLiteral("网页由 %1 提供").arg(address.host()));

    m_webView = new RQWebView(this);
    // The backdrop and its footer show where the page does not cover them.
    m_webView->setBackgroundColor(Qt::transparent);
    m_webView->setScalesPageToFit(true);
    m_progressView = new RQWebProgressView;
    connect(m_webView, &RQWebView::loadProgress, this, &WebPageViewController::progressChanged);
    connect(m_webView, &RQWebView::pointerPressed, this, [this](const QPointF &position) { m_pressPosition = position; });
    connect(m_webView, &RQWebView::pointerReleased, this, [this](const QPointF &position) {
        const QPointF delta = position - m_pressPosition;
        // A swipe: mostly sideways and long enough.
        if (std::fabs(delta.x()) > 60 && std::fabs(delta.y()) < std::fabs(delta.x()) / 2)
            swiped(delta.x() > 0);
    });
    Q_UNUSED(screen);
    updateSubviews();
    if (address.isValid() && !address.isEmpty())
        m_webView->load(address);
}

void WebPageViewController::updateSubviews()
{
    BaseViewController::updateSubviews();
    if (!m_webView)
        return;
    const QSizeF screen = RQScreen::mainScreenBounds().size();
    const int height = int(screen.height()) - 64;
    m_backdrop->setGeometry(0, 0, int(screen.width()), height);
    m_footerLabel->setGeometry(0, 10, int(screen.width()), 20);
    m_webView->setGeometry(0, 0, int(screen.width()), height);
}

void WebPageViewController::swiped(bool right)
{
    if (right)
        m_webView->goBack();
    else
        m_webView->goForward();
}

void WebPageViewController::progressChanged(double progress)
{
    m_progressView->setProgress(progress, true);
    QPointer<WebPageViewController> guard(this);
    m_webView->runJavaScript(QStringLiteral("document.title"), this, [guard](const QVariant &title) {
        if (guard)
            guard->setTitle(title.toString());
    });
}

void WebPageViewController::viewWillAppear(bool animated)
{
    BaseViewController::viewWillAppear(animated);
    if (BaseNavigationController *nav = navigationController(); nav && m_progressView) {
        RQNavigationBar *bar = nav->navigationBar();
        m_progressView->setParent(bar);
        m_progressView->setGeometry(0, bar->height() - 2, bar->width(), 2);
        m_progressView->show();
        m_progressView->raise();
    }
}

void WebPageViewController::viewWillDisappear(bool animated)
{
    BaseViewController::viewWillDisappear(animated);
    if (m_progressView) {
        m_progressView->hide();
        m_progressView->setParent(nullptr);
    }
}

#include "moc_WebPageViewController.cpp"
