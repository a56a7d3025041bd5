#include "RQQtWebEngine.h"

#include "RQQtWebContent.h"

#include <QCoreApplication>
#include <QPointer>
#include <QWebEngineProfile>

namespace {

QWebEngineProfile *sharedWebProfile(const QString &applicationName)
{
    static QPointer<QWebEngineProfile> profile;
    if (!profile) {
        // In memory only: nothing a page stores outlives the process.
        profile = new QWebEngineProfile(QCoreApplication::instance());
        profile->setHttpUserAgent(profile->httpUserAgent() + QLatin1Char(' ') + applicationName);
    }
    return profile;
}

} // namespace

RQWebContent *RQQtWebEngine::createContent(QWidget *parent, RQWebContentClient *client, const QString &applicationName)
{
    return new RQQtWebContent(sharedWebProfile(applicationName), client, parent);
}

#include "moc_RQQtWebEngine.cpp"
