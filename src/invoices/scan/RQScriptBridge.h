#pragma once

#include <QHash>
#include <QJsonValue>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class RQWebView;

// The message bridge between a web view and its page's script, in the form pages written for
// the phone's bridge expect: the page reaches it as window.WebViewJavascriptBridge (directly,
// through window.WVJBCallbacks queued before it was there, or on the document's
// "WebViewJavascriptBridgeReady" event), registers its own handlers with registerHandler(name,
// fn(data, responseCallback)) and calls the application's with callHandler(name, data). The
// application registers its handlers here and calls the page's with callHandler. Messages ride
// on the view's script messages, so only the view's trusted page is heard.
class RQScriptBridge : public QObject
{
    Q_OBJECT
public:
    using Handler = std::function<void(const QString &dataJson)>;

    explicit RQScriptBridge(RQWebView *view, QObject *parent = nullptr);

    // Logs the names of the messages that pass (never their data).
    void setLogging(bool on) { m_logging = on; }
    bool isLogging() const { return m_logging; }

    // A handler the page may call; it gets the data the page sent as JSON text.
    void registerHandler(const QString &name, Handler handler);
    // Calls the page's handler of that name with the data (no answer is awaited); a page without
    // such a handler ignores it.
    void callHandler(const QString &name, const QJsonValue &data);

    // The page's side of the bridge, which the view gets after every finished load.
    static QString pageScript();

private:
    void messageFromPage(const QString &name, const QString &bodyJson);

    QPointer<RQWebView> m_view;
    QHash<QString, Handler> m_handlers;
    bool m_logging = false;
};
