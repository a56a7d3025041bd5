#include "RQScriptBridge.h"

#include "RQWebView.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcScriptBridge, "tvx.web.bridge")

namespace {

// A value as a JavaScript literal (JSON is one).
QString literal(const QJsonValue &value)
{
    const QByteArray array = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(array.mid(1, array.size() - 2));
}

} // namespace

RQScriptBridge::RQScriptBridge(RQWebView *view, QObject *parent) : QObject(parent), m_view(view)
{
    if (!view)
        return;
    connect(view, &RQWebView::scriptMessageReceived, this, &RQScriptBridge::messageFromPage);
    // Every page the view shows gets the bridge once it has loaded.
    connect(view, &RQWebView::loadFinished, this, [this](bool) {
        if (m_view)
            m_view->runJavaScript(pageScript());
    });
}

QString RQScriptBridge::pageScript()
{
    return QStringLiteral(R"JS((function () {
  if (!window.WebViewJavascriptBridge) {
    var handlers = {};
    window.WebViewJavascriptBridge = {
      registerHandler: function (name, handler) { handlers[name] = handler; },
      callHandler: function (name, data) {
        var hubs = window.webkit && window.webkit.messageHandlers;
        if (hubs && hubs[name])
          hubs[name].postMessage(data === undefined ? null : data);
      },
      init: function () {},
      _handleMessageFromNative: function (name, data) {
        var handler = handlers[name];
        if (handler)
          handler(data, function () {});
      }
    };
    var ready = document.createEvent('Events');
    ready.initEvent('WebViewJavascriptBridgeReady');
    ready.bridge = window.WebViewJavascriptBridge;
    document.dispatchEvent(ready);
  }
  var waiting = window.WVJBCallbacks;
  delete window.WVJBCallbacks;
  if (waiting)
    for (var i = 0; i < waiting.length; i++)
      waiting[i](window.WebViewJavascriptBridge);
})();)JS");
}

void RQScriptBridge::registerHandler(const QString &name, Handler handler)
{
    m_handlers.insert(name, std::move(handler));
    if (m_view)
        m_view->addScriptMessageHandler(name);
}

void RQScriptBridge::callHandler(const QString &name, const QJsonValue &data)
{
    if (!m_view)
        return;
    if (m_logging)
        qCInfo(lcScriptBridge) << "to the page:" << name;
    // The page's side first: the call may come before the load's own injection has run.
    m_view->runJavaScript(pageScript()
                          + QStringLiteral("window.WebViewJavascriptBridge._handleMessageFromNative(%1, %2);")
                                .arg(literal(name), literal(data)));
}

void RQScriptBridge::messageFromPage(const QString &name, const QString &bodyJson)
{
    const auto handler = m_handlers.constFind(name);
    if (handler == m_handlers.constEnd())
        return;
    if (m_logging)
        qCInfo(lcScriptBridge) << "from the page:" << name;
    (*handler)(bodyJson);
}

#include "moc_RQScriptBridge.cpp"
