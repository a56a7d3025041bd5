#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>

// The go-between the page's script messages reach through the web channel: it holds the web
// view only weakly, so the view can go while the page engine still holds the go-between; a
// message that comes then, or with a name nobody listens to, is dropped.
class WeakWebViewScriptMessageDelegate : public QObject
{
    Q_OBJECT
public:
    explicit WeakWebViewScriptMessageDelegate(QObject *scriptDelegate, QObject *parent = nullptr);

    QObject *scriptDelegate() const { return m_scriptDelegate; }
    QStringList handlerNames() const { return m_names; }
    void addHandlerName(const QString &name);
    void removeHandlerName(const QString &name);

    // Called by the page's bridge script (main frame only) with the message's name, its body
    // as JSON text and the page's address.
    Q_INVOKABLE void receive(const QString &name, const QString &bodyJson, const QString &pageAddress);

signals:
    void messageReceived(const QString &name, const QString &bodyJson, const QUrl &pageAddress);

private:
    QPointer<QObject> m_scriptDelegate;
    QStringList m_names;
};
