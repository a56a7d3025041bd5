#include "InvoiceWebViewController.h"

#include "BaseNavigationController.h"
#include "RQHTTPManager.h"
#include "RQNotificationCenter.h"
#include "RQProgressHUB.h"
#include "RQWebView.h"
#include "RequestCommomData.h"
#include "UserInfo.h"

#include <QJsonDocument>
#include <QTimer>

InvoiceWebViewController::InvoiceWebViewController(QWidget *parent) : BaseViewController(parent)
{
    setObjectName(QStringLiteral("InvoiceWebViewController"));
}

QUrl InvoiceWebViewController::checkPageUrl(const QString &mobileServiceBase)
{
    return QUrl(RQHTTPManager::requestHttpHead() + mobileServiceBase + QStringLiteral("/validastion/index.html"));
}

QString InvoiceWebViewController::initialValueJson(const QVariantMap &fields, const QString &mobileServiceBase)
{
    // The page is outside this application: it gets the invoice and the service's address, none
    // of the request's common parameters (account, ids, machine code, token, signature).
    QJsonObject value = QJsonObject::fromVariantMap(fields);
    value.insert(QStringLiteral("IP"), mobileServiceBase);
    return QString::fromUtf8(QJsonDocument(value).toJson(QJsonDocument::Compact));
}

void InvoiceWebViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    m_webview = new RQWebView(this);
    m_webview->setGeometry(rect());
    m_webview->show();
    m_webview->setTrustedOrigin(m_requestUrl);
    m_bridge = new RQScriptBridge(m_webview, this);
    m_bridge->setLogging(true);
    m_bridge->registerHandler(kResultHandler, [this](const QString &dataJson) { scriptMessage(kResultHandler, dataJson); });
    connect(m_webview, &RQWebView::loadStarted, this, [] { RQProgressHUB::showLoadingWithText(QStringLiteral("正在加载...")); });
    connect(m_webview, &RQWebView::loadFinished, this, [this](bool) {
        // The page's handler gets the JSON as text, as the page reads it.
        if (!m_jsonString.isEmpty())
            m_bridge->callHandler(kInitValueHandler, m_jsonString);
        setTitle(m_webview->title());
        RQProgressHUB::dismiss();
    });
    connect(m_webview, &RQWebView::titleChanged, this, [this](const QString &title) { setTitle(title); });
    if (m_requestUrl.isValid())
        m_webview->load(m_requestUrl);
}

void InvoiceWebViewController::resizeEvent(QResizeEvent *event)
{
    BaseViewController::resizeEvent(event);
    if (m_webview)
        m_webview->setGeometry(rect());
}

void InvoiceWebViewController::scriptMessage(const QString &name, const QString &bodyJson)
{
    if (name != kResultHandler || m_resultTaken)
        return;
    const QJsonDocument body = QJsonDocument::fromJson(bodyJson.toUtf8());
    if (!body.isObject())
        return;
    const QJsonObject message = body.object();
    const QJsonValue type = message.value(QLatin1String("invoiceType"));
    const QJsonValue data = message.value(QLatin1String("data"));
    // A result names its invoice type (text or number) and carries its data (text or object).
    if (!(type.isString() || type.isDouble()) || !(data.isString() || data.isObject() || data.isArray()))
        return;
    postInvoiceDataWithDictionary(message);
}

void InvoiceWebViewController::postInvoiceDataWithDictionary(const QJsonObject &message)
{
    m_resultTaken = true;
    const QJsonValue type = message.value(QLatin1String("invoiceType"));
    const QJsonValue data = message.value(QLatin1String("data"));
    QVariantMap parameters{
        {QStringLiteral("invoicetype"), type.isDouble() ? QString::number(type.toDouble()) : type.toString()},
        {QStringLiteral("data"), data.isString() ? data.toString()
                                                 : QString::fromUtf8(data.isObject() ? QJsonDocument(data.toObject()).toJson(QJsonDocument::Compact)
                                                                                     : QJsonDocument(data.toArray()).toJson(QJsonDocument::Compact))}};
    if (const auto user = UserInfo::userInfo(); user && !user->employeeId.isEmpty())
        parameters.insert(QStringLiteral("employeeid"), user->employeeId);
    RQProgressHUB::showLoadingWithText(QStringLiteral("正在加载..."));
    QPointer<InvoiceWebViewController> self(this);
    RQHTTPManager::postURL(RequestCommomData::kDvmobilePrefix + QStringLiteral("handleInvoiceInfo"), parameters, this,
                           [self](bool, const ResponseData &response, const RQError &error) {
                               if (!self)
                                   return;
                               // The page has done its check: whatever the service answers, the
                               // answer is shown and the page closes, as a verified one does.
                               if (response.msgType == QLatin1String("N"))
                                   RQProgressHUB::showWithText(QStringLiteral("发票验证成功"));
                               else if (response.msgType == QLatin1String("E"))
                                   RQProgressHUB::showWithText(response.rspMsg);
                               else
                                   RQProgressHUB::showWithText(error.domain());
                               QTimer::singleShot(kReturnDelayMs, self, [self] {
                                   if (self)
                                       self->popAction();
                               });
                           });
}

void InvoiceWebViewController::popAction()
{
    if (BaseNavigationController *navigation = navigationController()) {
        const QList<BaseViewController *> stack = navigation->viewControllers();
        const qsizetype index = stack.indexOf(this);
        // Back below the scan screen that opened this page.
        if (index >= 2)
            navigation->popToViewController(stack.at(index - 2), true);
        else if (index == 1)
            navigation->popViewControllerAnimated(true);
    }
    RQNotificationCenter::postNotificationName(QString::fromLatin1(kNotificationRefresh));
}

#include "moc_InvoiceWebViewController.cpp"
