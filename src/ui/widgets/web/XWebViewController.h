#pragma once

#include "BaseViewController.h"

#include <QString>
#include <QUrl>

class QLabel;
class QLineEdit;
class QPushButton;
class RQWebView;

// The small in-app browser: an address field with a go button, back, forward, home and a switch
// for a no-image mode, and "关闭" in the bar. It remembers the last page that finished loading,
// for the process and (without its query, which may carry a token) across starts, and opens it
// when it is shown without an address. Only http and https addresses are opened.
class XWebViewController : public BaseViewController
{
    Q_OBJECT
public:
    static inline const QString HomePageSettingsKey = QStringLiteral("Browser/homePage");
    static inline const QString DefaultHomePage = QStringLiteral("https://www.baidu.com/");
    static inline const QString BadAddressText = QStringLiteral("请输入正确的网址");
    // The three test loaders' fixed places: a text file on a test server (a setting may name
    // another), a PDF among the application's resources, and a snippet showing a picture of the
    // resources by its relative path.
    static inline const QString TestTextSettingsKey = QStringLiteral("Browser/testText");
    static inline const QString DefaultTestTextAddress = QStringLiteral("https://www.w3.org/TR/PNG/iso_8859-1.txt");
    static inline const QString TestPdfAddress = QStringLiteral("qrc:/web/browser-test.pdf");
    static inline const QString TestHtmlBase = QStringLiteral("qrc:/web/");
    static inline const QString TestHtmlString =
        QStringLiteral("<html><head><title>Torvex</title></head><body><img src=\"browser-test.png\"></body></html>");

    explicit XWebViewController(QWidget *parent = nullptr);

    QString openUrl() const { return m_openUrl; }
    void setOpenUrl(const QString &address) { m_openUrl = address; }

    // The address the screen opens with: openUrl, the last page of this process, the stored
    // last page, the home page; the first that is not empty.
    QString lastPageUrl() const;
    // Opens a typed address: without a scheme it is taken as http; anything but http and https
    // is refused (false).
    bool loadRemoteHTML(const QString &address);
    // The address the typed text stands for; invalid when it is refused.
    static QUrl addressForText(const QString &text);
    static QString homePageAddress();
    static QString testTextAddress();

    // Test loaders, which no screen calls.
    void loadRemoteTxt();
    void loadLocalPDF();
    void loadHTMLString();

    void updateImageMode();
    void pressGoButton(QObject *sender);
    void pressHomePageButton(QObject *sender);
    void pressImageModeButton(QObject *sender);
    void pressLeftBarButton(QObject *sender) override;
    void pressRightBarButton(QObject *sender) override;

    RQWebView *webView() const { return m_webView; }
    QLineEdit *urlTextField() const { return m_urlTextField; }
    QPushButton *goButton() const { return m_goButton; }
    QPushButton *prePageButton() const { return m_prePageButton; }
    QPushButton *nextPageButton() const { return m_nextPageButton; }
    QPushButton *homeButton() const { return m_homeButton; }
    QPushButton *imageButton() const { return m_imageButton; }

    // What every browser screen of this process shares.
    static QString processLastPage();
    static bool noImageMode();
    // Forgets both, as a new process starts.
    static void forgetProcessState();

protected:
    void viewDidLoad() override;
    void updateSubviews() override;

private:
    void webViewDidFinishLoad(bool ok);
    void closeBrowser();
    void pagePressed(quint64 timestamp);

    QString m_openUrl;
    RQWebView *m_webView = nullptr;
    QWidget *m_addressBar = nullptr;
    QWidget *m_toolBar = nullptr;
    QLineEdit *m_urlTextField = nullptr;
    QPushButton *m_goButton = nullptr;
    QPushButton *m_prePageButton = nullptr;
    QPushButton *m_nextPageButton = nullptr;
    QPushButton *m_homeButton = nullptr;
    QPushButton *m_imageButton = nullptr;
    QList<quint64> m_tapTimes;
    bool m_closing = false;
};
