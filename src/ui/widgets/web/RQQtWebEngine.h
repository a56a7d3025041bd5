#pragma once

#include "RQWebEngine.h"

#include <QObject>

// The web engine module's root object: page views on Qt WebEngine sharing one in-memory profile.
class RQQtWebEngine : public QObject, public RQWebEngine
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID RQWebEngine_iid)
    Q_INTERFACES(RQWebEngine)
public:
    RQWebContent *createContent(QWidget *parent, RQWebContentClient *client, const QString &applicationName) override;
};
