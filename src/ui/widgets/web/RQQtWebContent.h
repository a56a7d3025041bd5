#pragma once

#include "RQWebContent.h"

#include <QWebEngineView>

class QWebChannel;
class QWebEngineProfile;
class RQQtWebPage;
class RQWebContentClient;

// One page view on Qt WebEngine, reporting to its client.
class RQQtWebContent : public QWebEngineView, public RQWebContent
{
    Q_OBJECT
public:
    RQQtWebContent(QWebEngineProfile *profile, RQWebContentClient *client, QWidget *parent);
    ~RQQtWebContent() override;

    QWidget *widget() override { return this; }
    void load(const QUrl &url) override;
    void setHtml(const QString &html, const QUrl &baseUrl) override;
    QUrl url() const override;
    QString title() const override;
    bool canGoBack() const override;
    bool canGoForward() const override;
    void goBack() override;
    void goForward() override;
    void stop() override;
    void setBackgroundColor(const QColor &color) override;
    double zoomFactor() const override;
    void setZoomFactor(double factor) override;
    void runJavaScript(const QString &script, World world, std::function<void(const QVariant &)> done) override;
    void setDocumentScript(const QString &name, const QString &source, World world) override;
    void registerChannelObject(const QString &name, QObject *object) override;

private:
    RQQtWebPage *m_page = nullptr;
    QWebChannel *m_channel = nullptr;
    RQWebContentClient *m_client = nullptr;
};
