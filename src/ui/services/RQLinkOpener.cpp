/*
 * Checks an address and hands it to the installed handler or, without one, to the desktop.
 */
#include "RQLinkOpener.h"

#include <QDesktopServices>

namespace {

RQLinkOpener::Handler &linkOpenerHandler()
{
    static RQLinkOpener::Handler handler;
    return handler;
}

} // namespace

QUrl RQLinkOpener::openableURL(const QString &text)
{
    // Outer spaces are trimmed first; strict parsing then rejects malformed text instead of
    // repairing it.
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    // Text without a scheme is refused too, since its scheme is empty.
    if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return QUrl();
    return url;
}

bool RQLinkOpener::openURL(const QString &text)
{
    const QUrl url = openableURL(text);
    if (!url.isValid())
        return false;
    if (const Handler &handler = linkOpenerHandler())
        return handler(url);
    return QDesktopServices::openUrl(url);
}

void RQLinkOpener::setHandler(Handler handler)
{
    linkOpenerHandler() = std::move(handler);
}
