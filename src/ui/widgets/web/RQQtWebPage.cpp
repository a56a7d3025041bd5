#include "RQQtWebPage.h"

#include "RQWebContentClient.h"

#include <QLoggingCategory>
#include <QWebEngineCertificateError>

namespace {

Q_LOGGING_CATEGORY(lcWebPage, "tvx.web")

RQWebContentClient::Navigation navigationKind(QWebEnginePage::NavigationType type)
{
    using N = RQWebContentClient::Navigation;
    switch (type) {
    case QWebEnginePage::NavigationTypeLinkClicked: return N::LinkClicked;
    case QWebEnginePage::NavigationTypeTyped: return N::Typed;
    case QWebEnginePage::NavigationTypeFormSubmitted: return N::FormSubmitted;
    case QWebEnginePage::NavigationTypeBackForward: return N::BackForward;
    case QWebEnginePage::NavigationTypeReload: return N::Reload;
    case QWebEnginePage::NavigationTypeRedirect: return N::Redirect;
    default: return N::Other;
    }
}

} // namespace

RQQtWebPage::RQQtWebPage(QWebEngineProfile *profile, RQWebContentClient *client, QObject *parent)
    : QWebEnginePage(profile, parent)
    , m_client(client)
{
    connect(this, &QWebEnginePage::certificateError, this, [](QWebEngineCertificateError error) {
        // Only the platform's own checks: a certificate it does not trust is refused.
        qCWarning(lcWebPage) << "certificate refused for" << error.url().host() << error.description();
        error.rejectCertificate();
    });
}

QWebEnginePage *RQQtWebPage::createWindow(WebWindowType)
{
    return this;
}

bool RQQtWebPage::acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame)
{
    return m_client && m_client->acceptNavigation(url, navigationKind(type), isMainFrame);
}

void RQQtWebPage::javaScriptAlert(const QUrl &, const QString &message)
{
    if (m_client)
        m_client->pageAlert(message);
}

bool RQQtWebPage::javaScriptConfirm(const QUrl &, const QString &message)
{
    return m_client && m_client->pageConfirm(message);
}

bool RQQtWebPage::javaScriptPrompt(const QUrl &, const QString &message, const QString &defaultValue, QString *result)
{
    return m_client && m_client->pagePrompt(message, defaultValue, result);
}

#include "moc_RQQtWebPage.cpp"
