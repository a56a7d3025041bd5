#pragma once

#include "RQWebContentClient.h"

#include <QColor>
#include <QEvent>
#include <QPointF>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class QLabel;
class RQWebContent;
class RQWebEngine;
class WeakWebViewScriptMessageDelegate;

// The one web view of the application, under the in-app browser, the script-bridged container
// and the notice page. The engine (Qt WebEngine, in the module "torvex_webengine") is loaded
// when the first view is made, so the launch does not pay for it. On top of the engine it gives:
// - script messages: a page posts window.webkit.messageHandlers.NAME.postMessage(body) for a
//   registered NAME; only the main frame of a page from the trusted origin is heard, and the
//   trust follows the server's redirects of the page it was given for;
// - the page's alert, confirm and prompt as the application's own alerts ("HTML的弹出框");
// - windows a page opens load in this view; certificate errors are refused (only the
//   platform's default checks apply); a page goes only to http and https addresses;
// - a page that cannot load says so ("网页加载失败，请检查网络设置");
// - a no-image mode that hides pictures and DIV backgrounds with a style rule.
// Where the engine cannot run, the view says so ("当前环境无法显示网页") instead of staying blank.
// All views share one engine and one in-memory profile.
class RQWebView : public QWidget, private RQWebContentClient
{
    Q_OBJECT
    // Read by the navigation controller when a drag starts at the screen's left edge: while the
    // view's back swipe can go back a page, the page goes back and the screen stays.
    Q_PROPERTY(bool takesBackSwipe READ takesBackSwipe)
public:
    static inline const QString UnavailableText = QStringLiteral("当前环境无法显示网页");
    static inline const QString CrashedText = QStringLiteral("网页意外关闭，请重新打开");
    static inline const QString LoadFailedText = QStringLiteral("网页加载失败，请检查网络设置");
    static inline const QString ModuleName = QStringLiteral("torvex_webengine");
    static inline const QString DialogTitle = QStringLiteral("HTML的弹出框");
    static inline const QString HideImagesStyleId = QStringLiteral("iBrowser_div_hide_css");

    explicit RQWebView(QWidget *parent = nullptr);
    ~RQWebView() override;

    // The engine's module loads and its helper program is there (checked each time a view is made).
    static bool isEngineAvailable(QString *reason = nullptr);
    bool isAvailable() const { return m_content != nullptr; }
    // The notice shown instead of the page, or null while the page shows.
    QLabel *noticeLabel() const { return m_notice; }

    void load(const QUrl &url);
    void setHtml(const QString &html, const QUrl &baseUrl = QUrl());
    QUrl url() const;
    QString title() const;
    // The page's own title: empty for a page that has none (the engine would show its address).
    QString documentTitle() const;
    bool canGoBack() const;
    bool canGoForward() const;
    void goBack();
    void goForward();
    void stop();
    bool isLoading() const { return m_loading; }
    // 0 … 1 while a page loads.
    double estimatedProgress() const { return m_progress; }

    // Runs the script in the page; done gets its result (an invalid value when it failed), on
    // the GUI thread, unless the context is gone.
    void runJavaScript(const QString &script, QObject *context = nullptr,
                       std::function<void(const QVariant &result)> done = {});

    void addScriptMessageHandler(const QString &name);
    void removeScriptMessageHandler(const QString &name);
    // Messages come only from pages of this origin (scheme, host, port); an empty address lets
    // any page of the main frame speak. When the page of this origin that is loading is
    // redirected by its server, the trust moves with it to the new address.
    void setTrustedOrigin(const QUrl &url) { m_trustedOrigin = url; }
    QUrl trustedOrigin() const { return m_trustedOrigin; }

    // What shows where the page paints nothing (white until set; transparent lets the screen
    // behind the view show through).
    QColor backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const QColor &color);

    // Back and forward swipes: a drag from the view's left edge to the right, over a third of
    // its width, goes back a page; one from the right edge to the left goes forward.
    static constexpr int kNavigationGestureEdge = 20;
    bool allowsBackForwardNavigationGestures() const { return m_allowsNavigationGestures; }
    void setAllowsBackForwardNavigationGestures(bool allows) { m_allowsNavigationGestures = allows; }
    bool takesBackSwipe() const { return m_allowsNavigationGestures && canGoBack(); }

    // Each page finished (and the view resized) is scaled down until it is no wider than the
    // view; a page that fits keeps its own size.
    bool scalesPageToFit() const { return m_scalesPageToFit; }
    void setScalesPageToFit(bool scales);
    // The scale the page is shown at (1: its own size).
    double zoomFactor() const;

    bool imagesEnabled() const { return m_imagesEnabled; }
    void setImagesEnabled(bool enabled);

    // Appended to the engine's user agent.
    static QString applicationNameForUserAgent() { return QStringLiteral("Torvex/1.0"); }
    // Only these are opened by a page's links, forms, scripts and redirects.
    static bool isWebScheme(const QUrl &url);

signals:
    void loadStarted();
    // The main frame's new page has begun to arrive (its address is now the page's).
    void navigationCommitted();
    // The server of the page being loaded sent it to another address.
    void serverRedirected(const QUrl &url);
    void loadProgress(double estimate);
    void loadFinished(bool ok);
    void titleChanged(const QString &title);
    void urlChanged(const QUrl &url);
    void scriptMessageReceived(const QString &name, const QString &bodyJson);
    void renderProcessGone();
    // The user's mouse over the page or over the notice shown in its place (view coordinates),
    // for the screens' own gestures; the page gets the events as well. A press is also the
    // second of a quick pair; its time is the event's (milliseconds).
    void pointerPressed(const QPointF &position, quint64 timestamp);
    void pointerReleased(const QPointF &position);

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    static void prepareEngineEnvironment();
    static RQWebEngine *engine(QString *reason);
    void showNotice(const QString &text);
    void hideNotice();
    void installScripts();
    void applyImageMode();
    void fitPageToWidth();
    void navigationGesture(QEvent::Type type, const QPointF &position);
    void messageFromPage(const QString &name, const QString &bodyJson, const QUrl &pageAddress);

    void pageLoadStarted() override;
    void pageLoadProgress(int percent) override;
    void pageLoadEnded(LoadEnd end) override;
    void pageTitleChanged(const QString &title) override;
    void pageUrlChanged(const QUrl &url) override;
    void pageProcessGone() override;
    bool acceptNavigation(const QUrl &url, Navigation navigation, bool mainFrame) override;
    void pageAlert(const QString &message) override;
    bool pageConfirm(const QString &message) override;
    bool pagePrompt(const QString &message, const QString &defaultText, QString *result) override;

    RQWebContent *m_content = nullptr;
    QLabel *m_notice = nullptr;
    WeakWebViewScriptMessageDelegate *m_bridge = nullptr;
    QUrl m_trustedOrigin;
    // The address the main frame is going to, as last accepted.
    QUrl m_navigationTarget;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    QColor m_backgroundColor = Qt::white;
    bool m_imagesEnabled = true;
    bool m_allowsNavigationGestures = false;
    bool m_scalesPageToFit = false;
    // Where a drag that may be a back or forward swipe began; none while no such drag runs.
    std::optional<QPointF> m_gestureStart;
    bool m_loading = false;
    double m_progress = 0;
};
