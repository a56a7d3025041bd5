#pragma once

#include <QColor>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <functional>

class QObject;
class QWidget;

// One page view of the web engine module (RQWebEngine). Its widget belongs to the parent it
// was made in; deleting the content deletes the widget.
class RQWebContent
{
public:
    // The script worlds: the page's own, and one the page's scripts cannot reach.
    enum World { MainWorld = 0, ApplicationWorld = 1 };

    virtual ~RQWebContent() = default;

    virtual QWidget *widget() = 0;
    virtual void load(const QUrl &url) = 0;
    virtual void setHtml(const QString &html, const QUrl &baseUrl) = 0;
    virtual QUrl url() const = 0;
    virtual QString title() const = 0;
    virtual bool canGoBack() const = 0;
    virtual bool canGoForward() const = 0;
    virtual void goBack() = 0;
    virtual void goForward() = 0;
    virtual void stop() = 0;
    // What shows where the page paints nothing, also before a page has arrived (transparent:
    // the widgets behind the view).
    virtual void setBackgroundColor(const QColor &color) = 0;
    // The page's scale: 1 shows it at its own size, 0.5 at half (its layout twice as wide).
    virtual double zoomFactor() const = 0;
    virtual void setZoomFactor(double factor) = 0;

    // done gets the script's result (an invalid value when it failed).
    virtual void runJavaScript(const QString &script, World world, std::function<void(const QVariant &)> done) = 0;
    // A script run in every new document of the main frame; a script of the same name is replaced.
    virtual void setDocumentScript(const QString &name, const QString &source, World world) = 0;
    // The object the application world's scripts reach under the name through a web channel
    // (qt.webChannelTransport, with the engine's ":/qtwebchannel/qwebchannel.js").
    virtual void registerChannelObject(const QString &name, QObject *object) = 0;
};
