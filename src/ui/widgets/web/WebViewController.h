#pragma once

#include "BaseViewController.h"

#include <QString>
#include <functional>

class IndicatorView;
class RQWebProgressView;
class RQWebView;

// One web page that takes part in the application's navigation: the page closes the screen by
// posting the script message "nativeCloseWebview", and the back button first lets the page
// handle it with "jsGoBack()". The title is "商旅预订" until the page gives its own. Closing
// posts "kNotificationInvoiceVettingSearch" (the approval list reloads on it). Messages are
// heard only from the main frame of the page the screen opened (its origin).
class WebViewController : public BaseViewController
{
    Q_OBJECT
public:
    static inline const QString CloseMessage = QStringLiteral("nativeCloseWebview");
    static inline const QString GoBackScript = QStringLiteral("jsGoBack()");
    // The page that tries the bridge by hand, among the application's resources.
    static inline const QString LocalTestPage = QStringLiteral(":/web/JStoOC.html");

    explicit WebViewController(QWidget *parent = nullptr);

    QString htmlString() const { return m_htmlString; }
    void setHtmlString(const QString &address) { m_htmlString = address; }
    // Kept for the opener; the screen never calls it.
    std::function<void()> block() const { return m_block; }
    void setBlock(const std::function<void()> &block) { m_block = block; }

    RQWebView *webView();
    RQWebProgressView *progressView();
    IndicatorView *activityView();

    // Loads the address as given (no scheme is added); an empty one loads nothing.
    void loadRemoteHTML(const QString &address);
    // Loads the bridge's test page ("JStoOC.html") from the resources; the argument is not read.
    void loadLocalFile(const QString &unused = QString());
    // The back button: the page's "jsGoBack()" first, then history, then closing.
    void postJSMessage();
    static QString base64EncodeString(const QString &text);

    void pressLeftBarButton(QObject *sender) override;
    // Posts "kNotificationInvoiceVettingSearch" and closes the screen (once).
    void pressRightBarButton(QObject *sender) override;

protected:
    void viewDidLoad() override;
    void updateSubviews() override;

private:
    void progressChanged(double estimate);

    QString m_htmlString;
    std::function<void()> m_block;
    RQWebView *m_webView = nullptr;
    RQWebProgressView *m_progressView = nullptr;
    IndicatorView *m_activityView = nullptr;
    bool m_closing = false;
};
