#include "WeakWebViewScriptMessageDelegate.h"

WeakWebViewScriptMessageDelegate::WeakWebViewScriptMessageDelegate(QObject *scriptDelegate, QObject *parent)
    : QObject(parent)
    , m_scriptDelegate(scriptDelegate)
{
}

void WeakWebViewScriptMessageDelegate::addHandlerName(const QString &name)
{
    if (!m_names.contains(name))
        m_names.append(name);
}

void WeakWebViewScriptMessageDelegate::removeHandlerName(const QString &name)
{
    m_names.removeAll(name);
}

void WeakWebViewScriptMessageDelegate::receive(const QString &name, const QString &bodyJson, const QString &pageAddress)
{
    if (!m_scriptDelegate || !m_names.contains(name))
        return;
    emit messageReceived(name, bodyJson, QUrl(pageAddress));
}

#include "moc_WeakWebViewScriptMessageDelegate.cpp"
