#pragma once

#include "BaseViewController.h"
#include "RQScriptBridge.h"
#include "RQWebView.h"

#include <QJsonObject>
#include <QPointer>
#include <QUrl>


// The tax authority's check page as the mobile service hosts it ("validastion/index.html"): over
// the script bridge the page gets the invoice fields read from the QR code (its handler
// "getInitValue", the JSON as text) and hands back the check's result (the application's handler
// "sendResult"), which goes to the mobile service ("handleInvoiceInfo"). Only the main
// frame of the page it was given is heard, and one result only; certificates get the platform's
// own checks. Once the service has answered the result, accepted ("N") or refused ("E", its text
// shown), the page returns to the list the scan started from and refreshes the invoice lists.
class InvoiceWebViewController : public BaseViewController
{
    Q_OBJECT
public:
    static inline const QString kResultHandler = QStringLiteral("sendResult");
    static inline const QString kInitValueHandler = QStringLiteral("getInitValue");
    static constexpr int kReturnDelayMs = 1500;

    explicit InvoiceWebViewController(QWidget *parent = nullptr);

    // The check page of the mobile service at that base address.
    static QUrl checkPageUrl(const QString &mobileServiceBase);
    // The page's initial value: the fields read and "IP", nothing of the request's credentials.
    static QString initialValueJson(const QVariantMap &fields, const QString &mobileServiceBase);

    QUrl requestUrl() const { return m_requestUrl; }
    void setRequestUrl(const QUrl &url) { m_requestUrl = url; }
    QString jsonString() const { return m_jsonString; }
    void setJsonString(const QString &json) { m_jsonString = json; }
    RQWebView *webview() const { return m_webview; }
    // A script message of the page (what the view hands over).
    void scriptMessage(const QString &name, const QString &bodyJson);
    void postInvoiceDataWithDictionary(const QJsonObject &message);
    void popAction();

protected:
    void viewDidLoad() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QUrl m_requestUrl;
    QString m_jsonString;
    QPointer<RQWebView> m_webview;
    QPointer<RQScriptBridge> m_bridge;
    bool m_resultTaken = false;
};
