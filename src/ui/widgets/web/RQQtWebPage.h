#pragma once

#include <QWebEnginePage>

class RQWebContentClient;

// The page of one view on Qt WebEngine: its dialogs and navigations go to the client, windows
// it opens load in this page, and certificate errors are refused.
class RQQtWebPage : public QWebEnginePage
{
    Q_OBJECT
public:
    RQQtWebPage(QWebEngineProfile *profile, RQWebContentClient *client, QObject *parent);
    // Stops asking the client, which is going away.
    void forgetClient() { m_client = nullptr; }

protected:
    QWebEnginePage *createWindow(WebWindowType type) override;
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;
    void javaScriptAlert(const QUrl &securityOrigin, const QString &message) override;
    bool javaScriptConfirm(const QUrl &securityOrigin, const QString &message) override;
    bool javaScriptPrompt(const QUrl &securityOrigin, const QString &message, const QString &defaultValue,
                          QString *result) override;

private:
    RQWebContentClient *m_client = nullptr;
};
