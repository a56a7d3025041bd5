#pragma once

#include <QObject>
#include <QString>

class QWidget;
class RQWebContent;
class RQWebContentClient;

// What the web engine module gives the application: page views on Qt WebEngine, which the
// executable does not link. RQWebView loads the module when the first page view is made.
class RQWebEngine
{
public:
    virtual ~RQWebEngine() = default;

    // A page view in the parent, which owns it; it tells the client what happens and asks it
    // about navigations and the page's dialogs. All views share one engine and one in-memory
    // profile whose user agent ends with the application's name.
    virtual RQWebContent *createContent(QWidget *parent, RQWebContentClient *client, const QString &applicationName) = 0;
};

#define RQWebEngine_iid "com.torvex.RQWebEngine/1.0"
Q_DECLARE_INTERFACE(RQWebEngine, RQWebEngine_iid)
