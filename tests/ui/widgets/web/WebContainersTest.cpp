/*
 * Drives the application's web screens, which are the in-app browser, the bridge container and the
 * notice page, through the web engine, with pages served from loopback. The tests built on the
 * shared fixture push a screen, usually wait until its view has stopped loading under an expected
 * title, and then act on it and check. Page loads, script answers and closing screens arrive
 * through the event loop, so checks on them wait for a condition instead of reading a value once.
 * The last page is remembered both in the process and in the settings, and tests on it depend on
 * both starting out empty. Many tests walk a table of rows in one window, so a row has to leave
 * the navigation stack as it found it before the next begins.
 */
#include "AlertViewController.h"
#include "RQAlertView.h"
#include "RQNavigationItem.h"
#include "BaseNavigationController.h"
#include "DemoMediaLibrary.h"
#include "desks/DemoHotelPhotos.h"
#include "IndicatorView.h"
#include "MediaTestServer.h"
#include "MediaTestWindow.h"
#include "RQHUDView.h"
#include "RQModuleLoader.h"
#include "RQNavigationBar.h"
#include "RQNotificationCenter.h"
#include "RQProgressHUB.h"
#include "RQUserDefaults.h"
#include "RQWebProgressView.h"
#include "RQWebView.h"
#include "TestReset.h"
#include "TestScreenshot.h"
#include "TestSupport.h"
#include "WebPageViewController.h"
#include "TestDesktopHandler.h"
#include "WebViewController.h"
#include "XWebViewController.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDesktopServices>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QFile>
#include <QSettings>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <utility>

namespace {

// The engine shares its graphics contexts with the application; that is set before the
// application object exists.
const bool webTestsShareContexts = [] {
    // The constant exists only so that this lambda runs during static initialisation, ahead of
    // main; nothing reads its value.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    return true;
}();

// The browser's process-wide memory of the last page goes with the test, as a new process
// starts without it.
const tvx::test::ResetHookRegistration webTestsForgetBrowserState([] { XWebViewController::forgetProcessState(); });

// The first page of the engine takes seconds to start.
constexpr int kWebPageTimeoutMs = 30000;

// Turns the engine's asynchronous answer into a return value by waiting until the callback has
// filled the optional. The optional keeps an answer that is itself an invalid QVariant, as
// undefined may be, apart from no answer yet. After a timeout the test is marked as failed but
// runs on with an empty QVariant, so a caller must be able to cope with one.
QVariant webTestScript(RQWebView *view, const QString &script)
{
    std::optional<QVariant> result;
    // The callback writes to result by reference. The context is declared after it and so is
    // destroyed before it.
    QObject context;
    view->runJavaScript(script, &context, [&](const QVariant &value) { result = value; });
    EXPECT_TRUE(tvx::test::waitUntil([&] { return result.has_value(); }, kWebPageTimeoutMs)) << script.toStdString();
    return result.value_or(QVariant());
}

// Both conditions are needed. A view that is not loading may still be on the page before, and a
// title can already match while the page's pictures are on their way. The title is thus what tells
// one page from the next: a load that leads to a page of the same title can be reported as
// finished at once. Gives false on a timeout, so callers assert on it.
bool webTestFinished(RQWebView *view, const QString &title)
{
    return tvx::test::waitUntil([&] { return !view->isLoading() && view->title() == title; }, kWebPageTimeoutMs);
}

// Common ground for the tests that need pages and a window. Each test gets its own server and
// window, p2 as the browser's home page and an empty stored address.
class WebContainersFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.isListening());
        // With a stored address left over, a browser opened without one would start there and not
        // on the home page, which several tests wait for.
        RQUserDefaults::setTestString(QString());
        // Puts the home page on this test's own server, so that a browser with nothing else to
        // open shows p2, titled "报销流程".
        QSettings().setValue(XWebViewController::HomePageSettingsKey, server.pageUrl(QStringLiteral("p2")).toString());
    }
    void TearDown() override
    {
        // Settings outlive the fixture, and the address names a server that ends with it.
        QSettings().remove(XWebViewController::HomePageSettingsKey);
        RQUserDefaults::setTestString(QString());
    }
    // Sets the address before the push, so that it is in place when the screen comes up. An empty
    // text counts as none given: the browser then takes the remembered page, or the home page if
    // there is none. Once the browser has closed, treat the returned pointer as a value to
    // compare, not as an object to use.
    XWebViewController *openBrowser(const QString &openUrl = QString())
    {
        auto *browser = new XWebViewController;
        browser->setOpenUrl(openUrl);
        window.push(browser);
        return browser;
    }
    QString barTitle() const { return window.navigation()->navigationBar()->titleLabel()->text(); }
    // Compares pointers and never looks into the screen, so it can also be asked about one that
    // has closed.
    bool isShown(BaseViewController *screen) const { return window.navigation()->viewControllers().contains(screen); }

    // Declared before the window and so destroyed after it: the server still stands while the
    // window goes.
    MediaTestServer server;
    MediaTestWindow window;
};

// Calls the static address rule directly, so neither a view nor a server is needed. A refused text
// gives an empty QUrl, whose string equals the empty expectation of its row.
TEST(WebAddressRules, OnlyHttpAndHttpsAreOpened)
{
    struct Row
    {
        const char *typed;
        const char *opened; // empty: refused
    };
    const QList<Row> rows = {
        {"127.0.0.1:8686/p1.html", "http://127.0.0.1:8686/p1.html"},
        {"example.com/a?next=http://other", "http://example.com/a?next=http://other"},
        {"HTTPS://Example.com/", "https://example.com/"},
        {"localhost:3000", "http://localhost:3000"},
        {"javascript:alert(1)//http://", ""},
        {"file:///etc/passwd?x=http://", ""},
        {"data:text/html,<b>http://</b>", ""},
        {"ftp://files.example.com/a", ""},
        {"mailto:someone@example.com", ""},
        {"   ", ""},
    };
    for (const Row &row : rows) {
        const QUrl url = XWebViewController::addressForText(QString::fromUtf8(row.typed));
        EXPECT_EQ(url.toString(), QString::fromUtf8(row.opened)) << row.typed;
    }
}

// Follows a typed address the whole way: through the field and the button to the page, then into
// the bar, the history buttons and both memories of the last page.
TEST_F(WebContainersFixture, ATypedAddressOpensAsHttpShowsItsTitleAndIsRemembered)
{
    XWebViewController *browser = openBrowser();
    // Nothing given, nothing remembered: the home page.
    ASSERT_TRUE(webTestFinished(browser->webView(), QStringLiteral("报销流程")));

    ASSERT_TRUE(tvx::test::tapOnWindow(browser->urlTextField()));
    // The field has the focus after the tap and may hold the home page's address. Selecting it all
    // makes the typed text replace that address instead of mixing with it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    ASSERT_TRUE(tvx::test::typeIntoFocus(server.pageAddressWithoutScheme(QStringLiteral("p1")) + QStringLiteral("?token=secret")));
    ASSERT_TRUE(tvx::test::tapOnWindow(browser->goButton()));
    ASSERT_TRUE(webTestFinished(browser->webView(), QStringLiteral("差旅须知")));
    const QString opened = server.pageUrl(QStringLiteral("p1")).toString() + QStringLiteral("?token=secret");
    // The bar takes over the title separately from the view, hence a wait of its own even though
    // the view already has the title.
    EXPECT_TRUE(tvx::test::waitUntil([&] { return barTitle() == QStringLiteral("差旅须知"); }));
    EXPECT_EQ(browser->urlTextField()->text(), opened);
    // The home page was loaded first, so there is one page behind p1 and none ahead of it.
    EXPECT_TRUE(browser->prePageButton()->isEnabled());
    EXPECT_FALSE(browser->nextPageButton()->isEnabled());
    EXPECT_EQ(XWebViewController::processLastPage(), opened);
    // Stored without its query: a token never outlives the session in the settings.
    EXPECT_EQ(RQUserDefaults::testString(), server.pageUrl(QStringLiteral("p1")).toString());
}

TEST_F(WebContainersFixture, ScreenshotOfTheBrowser)
{
    XWebViewController *browser = openBrowser(server.pageUrl(QStringLiteral("p1")).toString());
    ASSERT_TRUE(webTestFinished(browser->webView(), QStringLiteral("差旅须知")));
    // The shot is meant to show the page with its pictures, so at least two of them must have gone
    // through the server before a steady image counts for anything.
    ASSERT_TRUE(tvx::test::waitUntil([&] { return server.pagePictureCount() >= 2; }, kWebPageTimeoutMs));
    // The engine paints on its own time: wait until the picture of the page stops changing.
    QImage last;
    // Counts equal grabs in a row and falls back to 0 on a different one. The first grab is
    // compared with a null image and so counts 0; five equal ones after it bring the count to 5,
    // which makes six grabs the least it takes.
    int steady = 0;
    // The result is left unused on purpose of the flow: if the image never holds still, the last
    // grab is saved all the same.
    tvx::test::waitUntil([&] {
        const QImage now = window.window()->grab().toImage();
        steady = now == last ? steady + 1 : 0;
        last = now;
        return steady >= 5;
    }, kWebPageTimeoutMs);
    tvx::test::saveScreenshot(window.window(), last, QStringLiteral("in-app-browser.png"));
}

TEST_F(WebContainersFixture, ARefusedAddressLoadsNothingAndSaysSo)
{
    XWebViewController *browser = openBrowser(server.pageUrl(QStringLiteral("p2")).toString());
    ASSERT_TRUE(webTestFinished(browser->webView(), QStringLiteral("报销流程")));
    // Taken once p2 has been served, so any page request that follows would make the final
    // comparison fail.
    const int pages = server.pageRequestCount();
    for (const QString &typed : {QStringLiteral("javascript:document.title='x'//http://"),
                                 QStringLiteral("file:///etc/passwd?x=http://")}) {
        browser->urlTextField()->setText(typed);
        browser->pressGoButton(nullptr);
        // Read straight after the press with no wait in between: the refusal has to be on show by
        // the time the handler returns.
        EXPECT_EQ(RQProgressHUB::hudView()->text(), XWebViewController::BadAddressText) << typed.toStdString();
    }
    // Had the typed script run in the page, the title would now be "x".
    EXPECT_EQ(webTestScript(browser->webView(), QStringLiteral("document.title")).toString(), QStringLiteral("报销流程"));
    EXPECT_EQ(browser->webView()->url(), server.pageUrl(QStringLiteral("p2")));
    EXPECT_EQ(server.pageRequestCount(), pages);
}

// The last page is held twice: in the process with its query, and in the settings without it. The
// test opens p1 with a token, closes the browser and then asks new browsers where they would start
// while one memory after the other is taken away.
TEST_F(WebContainersFixture, TheLastPageOpensAgainInThisRunAndAfterARestart)
{
    XWebViewController *first = openBrowser(server.pageUrl(QStringLiteral("p1")).toString() + QStringLiteral("?token=t"));
    ASSERT_TRUE(webTestFinished(first->webView(), QStringLiteral("差旅须知")));
    first->pressRightBarButton(nullptr);
    // The closing has to be complete, with only the window's first screen left, before the
    // memories are examined.
    ASSERT_TRUE(tvx::test::waitUntil([&] { return window.navigation()->viewControllers().size() == 1; }));

    struct Row
    {
        const char *name;
        std::function<void()> before;
        QUrl opens;
    };
    // The order of the rows matters, as each forgets more than the one before. With both memories
    // the answer is p1 with "?token=t"; without the process memory it is the stored p1 without a
    // query; with neither it is p2, the home page.
    const QList<Row> rows = {
        {"the same run", [] {}, QUrl(server.pageUrl(QStringLiteral("p1")).toString() + QStringLiteral("?token=t"))},
        {"after a restart", [] { XWebViewController::forgetProcessState(); }, server.pageUrl(QStringLiteral("p1"))},
        {"nothing remembered",
         [] {
             XWebViewController::forgetProcessState();
             RQUserDefaults::setTestString(QString());
         },
         server.pageUrl(QStringLiteral("p2"))},
    };
    for (const Row &row : rows) {
        row.before();
        auto *browser = new XWebViewController;
        // The browser is not pushed. Only the address it would choose is asked for, so no page has
        // to load.
        EXPECT_EQ(QUrl(browser->lastPageUrl()), row.opens) << row.name;
        delete browser;
    }
}

// Closed before any page of this run finished, the browser stores an empty address, so the
// next one opened without an address, now or after a restart, starts on the home page.
TEST_F(WebContainersFixture, ClosingBeforeAnyPageFinishedForgetsTheStoredPage)
{
    // Stands for a page stored by an earlier run. It has to be gone at the end, which an empty
    // setting from the start could not show.
    RQUserDefaults::setTestString(server.pageUrl(QStringLiteral("p1")).toString());
    // The test counts on nothing listening on port 1 of loopback, so this load fails without
    // leaving the machine.
    XWebViewController *browser = openBrowser(QStringLiteral("http://127.0.0.1:1/nothing.html"));
    ASSERT_TRUE(tvx::test::waitUntil([&] { return !browser->webView()->isLoading(); }, kWebPageTimeoutMs));
    // Back with no page behind: the browser closes.
    browser->pressLeftBarButton(nullptr);
    ASSERT_TRUE(tvx::test::waitUntil([&] { return !isShown(browser); }));
    EXPECT_EQ(RQUserDefaults::testString(), QString());
    // The row without a restart has to come first, since the process memory cannot be brought back
    // once it is forgotten.
    for (const bool restarted : {false, true}) {
        if (restarted)
            XWebViewController::forgetProcessState();
        auto *next = new XWebViewController;
        EXPECT_EQ(QUrl(next->lastPageUrl()), server.pageUrl(QStringLiteral("p2"))) << restarted;
        delete next;
    }
}

// A test server's one file: a plain text by default.
class FixedFileServer : public QTcpServer
{
public:
    // Public so that the test can compare the text shown in the page with the very bytes that were
    // sent.
    static inline const QByteArray Text = QByteArrayLiteral("Torvex browser test text");
    explicit FixedFileServer(const QByteArray &body = Text, const QByteArray &type = "text/plain; charset=utf-8",
                             const QString &name = QStringLiteral("test.txt"))
        : m_name(name)
    {
        // Body and type are captured by value because the parameters are references that may end
        // with the constructor's call, while the lambda runs whenever a connection comes in.
        connect(this, &QTcpServer::newConnection, this, [this, body, type] {
            // One signal can stand for several waiting connections, so the queue is emptied each
            // time.
            while (QTcpSocket *socket = nextPendingConnection()) {
                connect(socket, &QIODevice::readyRead, socket, [socket, body, type] {
                    // The request is read and dropped: whatever path is asked for, the same body
                    // goes out.
                    socket->readAll();
                    socket->write("HTTP/1.1 200 OK\r\nContent-Type: " + type + "\r\nContent-Length: "
                                  + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
                    // Closes only after the bytes written so far have been sent, so the answer is
                    // not cut short. The announced length also lets the client see that it has the
                    // whole body.
                    socket->disconnectFromHost();
                });
                // The sockets belong to the server and would otherwise pile up until it is
                // destroyed.
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
        // Port 0 lets the system pick a free one, so servers of several tests cannot collide. The
        // address can therefore be asked for only after this call, and a test checks isListening()
        // before it relies on it.
        listen(QHostAddress::LocalHost, 0);
    }
    QUrl url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/%2").arg(serverPort()).arg(m_name)); }

private:
    QString m_name;
};

// The browser's three test loaders: a text file from a test server, a PDF of the application's
// resources, and a snippet whose picture comes by a relative path. Neither of the two local
// pages becomes the page remembered.
TEST_F(WebContainersFixture, TheTestLoadersShowTheirFixedPages)
{
    // Serves the text that the first loader fetches; it lives until the end of the test, so its
    // address stays valid for the final check.
    FixedFileServer text;
    ASSERT_TRUE(text.isListening());
    // The loader takes its address from this setting, so it has to be in place before the first
    // row runs. The fixture does not clean it up; the test removes it itself at the end.
    QSettings().setValue(XWebViewController::TestTextSettingsKey, text.url().toString());
    XWebViewController *browser = openBrowser(server.pageUrl(QStringLiteral("p2")).toString());
    ASSERT_TRUE(webTestFinished(browser->webView(), QStringLiteral("报销流程")));
    struct Row
    {
        const char *name;
        void (XWebViewController::*loader)();
        QUrl address;  // the page's address afterwards; empty: not checked
        QString check; // a script whose answer proves the page
        QVariant answer;
    };
    // The text page comes first on purpose of the last check: the PDF and the snippet are loaded
    // after it, and the process must still remember the text's address. The snippet's script
    // answers -1 without an image and 0 while the image has no data; 16 is its real width, so the
    // relative path must have led to the picture.
    const QList<Row> rows = {
        {"remote text", &XWebViewController::loadRemoteTxt, text.url(), QStringLiteral("document.body.innerText.trim()"),
         QString::fromLatin1(FixedFileServer::Text)},
        {"local PDF", &XWebViewController::loadLocalPDF, QUrl(XWebViewController::TestPdfAddress), QString(), QVariant()},
        {"HTML snippet", &XWebViewController::loadHTMLString, QUrl(),
         QStringLiteral("document.images.length ? document.images[0].naturalWidth : -1"), 16},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // Connected before the loader is called, so that a quick finish is not missed. The signal
        // is awaited here and not a title, as the rows name none.
        std::optional<bool> finished;
        // Ends the connection with the row. It is declared after the optional and so goes first,
        // which keeps a later loadFinished from writing into a variable that no longer exists.
        QObject context;
        QObject::connect(browser->webView(), &RQWebView::loadFinished, &context, [&](bool ok) { finished = ok; });
        (browser->*row.loader)();
        ASSERT_TRUE(tvx::test::waitUntil([&] { return finished.has_value(); }, kWebPageTimeoutMs));
        EXPECT_TRUE(*finished);
        if (!row.address.isEmpty()) {
            EXPECT_EQ(browser->webView()->url(), row.address);
        }
        if (!row.check.isEmpty()) {
            // A picture may still be on its way when the page says it has loaded.
            EXPECT_TRUE(tvx::test::waitUntil([&] { return webTestScript(browser->webView(), row.check) == row.answer; },
                                             kWebPageTimeoutMs));
        }
    }
    // The remembered page is still the text, although two more pages have finished since.
    EXPECT_EQ(XWebViewController::processLastPage(), text.url().toString());
    QSettings().remove(XWebViewController::TestTextSettingsKey);
}

// The gesture is a matter of time between taps: the same three taps at the same spot close the
// browser in one row and leave it open in the other.
TEST_F(WebContainersFixture, ThreeQuickTapsOnThePageCloseTheBrowser)
{
    struct Row
    {
        const char *name;
        int pauseBeforeThirdMs; // between the second tap's lift and the third press
        bool closes;
    };
    // The second press of a quick pair reaches the page as a double click.
    const QList<Row> rows = {{"three quick taps", 60, true}, {"the third a second later", 1000, false}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        XWebViewController *browser = openBrowser(server.pageUrl(QStringLiteral("p2")).toString());
        ASSERT_TRUE(webTestFinished(browser->webView(), QStringLiteral("报销流程")));
        // A page can finish loading before its screen is ready for touches, and a tap sent too
        // early would not reach the view.
        ASSERT_TRUE(tvx::test::waitUntil([&] { return isShown(browser) && browser->webView()->isVisible(); }));
        QWidget *top = window.window();
        // The events are sent to the window, so the point in the view is turned into window
        // coordinates.
        const QPoint at = browser->webView()->mapTo(top, QPoint(browser->webView()->width() / 2, 150));
        for (int tap = 0; tap < 3; ++tap) {
            // The pause lies in the event times alone. Moving QTest's mouse clock on by 60 or 1000
            // ms makes the third press look that much later without the test sleeping.
            if (tap == 2)
                QTest::lastMouseTimestamp += row.pauseBeforeThirdMs;
            tvx::test::fingerOnWindow(top, QEvent::MouseButtonPress, at);
            tvx::test::fingerOnWindow(top, QEvent::MouseButtonRelease, at);
        }
        if (row.closes) {
            EXPECT_TRUE(tvx::test::waitUntil([&] { return !isShown(browser); }));
        } else {
            // Gives a wrong closing the time to happen; checked at once, the browser would look
            // open in either case.
            QTest::qWait(300);
            EXPECT_TRUE(isShown(browser));
            // Closes the browser the ordinary way, so that the stack is free again for whatever
            // follows.
            browser->pressRightBarButton(nullptr);
            ASSERT_TRUE(tvx::test::waitUntil([&] { return !isShown(browser); }));
        }
        QTest::lastMouseTimestamp += 1000; // the next row starts with a fresh first tap
    }
}

// Switches the mode on before p1 loads and off while p1 is on view, so both ways are covered:
// applied to a page that arrives, and taken back from a page already there.
TEST_F(WebContainersFixture, NoImageModeHidesPicturesAndDivBackgrounds)
{
    XWebViewController *browser = openBrowser(server.pageUrl(QStringLiteral("p2")).toString());
    ASSERT_TRUE(webTestFinished(browser->webView(), QStringLiteral("报销流程")));
    ASSERT_TRUE(tvx::test::tapOnWindow(browser->imageButton()));
    // The mode belongs to the class and not to this browser, which is why a browser made later
    // finds it switched on.
    EXPECT_TRUE(XWebViewController::noImageMode());
    EXPECT_EQ(browser->imageButton()->text(), QStringLiteral("无图模式"));

    // What the page shows: its pictures, its DIV backgrounds and its own page colour.
    const QString looks = QStringLiteral(
        "[getComputedStyle(document.getElementById('photo')).visibility,"
        " getComputedStyle(document.getElementById('banner')).backgroundImage === 'none' ? 'none' : 'image',"
        " getComputedStyle(document.body).backgroundColor].join(' ')");
    // Takes an address without a scheme, as the field does. The page is loaded under the mode, so
    // its pictures have to be hidden on arrival.
    browser->loadRemoteHTML(server.pageAddressWithoutScheme(QStringLiteral("p1")));
    ASSERT_TRUE(webTestFinished(browser->webView(), QStringLiteral("差旅须知")));
    // The answer reads photo, banner, body. The body's white must survive: only the pictures go,
    // not every style of a background. The wait is needed as the mode may take hold only after the
    // page has finished.
    ASSERT_TRUE(tvx::test::waitUntil(
        [&] { return webTestScript(browser->webView(), looks).toString() == QStringLiteral("hidden none rgb(255, 255, 255)"); },
        kWebPageTimeoutMs));

    // A browser opened later in the same run keeps the mode.
    auto *later = new XWebViewController;
    // Builds the view without pushing the screen, which is enough to read the setting it starts
    // with.
    later->loadViewIfNeeded();
    EXPECT_FALSE(later->webView()->imagesEnabled());
    delete later;

    // Turned off, the page shows its pictures again without being loaded anew.
    const int pageLoads = server.pageRequestCount();
    // Also leaves the mode off for the browsers that come after in this process.
    ASSERT_TRUE(tvx::test::tapOnWindow(browser->imageButton()));
    EXPECT_EQ(browser->imageButton()->text(), QStringLiteral("正常模式"));
    // Only the first two answers are compared here; the body's colour was dealt with above.
    ASSERT_TRUE(tvx::test::waitUntil(
        [&] { return webTestScript(browser->webView(), looks).toString().startsWith(QStringLiteral("visible image")); },
        kWebPageTimeoutMs));
    // No further page request means the same document was changed in place.
    EXPECT_EQ(server.pageRequestCount(), pageLoads);
}

// The page itself asks to be closed through the bridge. The container must go and post its notice
// once, and a second request must not post another.
TEST_F(WebContainersFixture, APageClosesTheContainerThroughTheBridgeOnce)
{
    int notices = 0;
    QObject observer;
    RQNotificationCenter::addObserver(&observer, QString::fromLatin1(kNotificationInvoiceVettingSearch),
                                      [&](const RQNotification &) { ++notices; });
    auto *container = new WebViewController;
    // Takes an address here, in spite of its name, and has to be set before the push.
    container->setHtmlString(server.pageUrl(QStringLiteral("close")).toString());
    window.push(container);
    // Read straight after the push, before a title of the page can have arrived: this is the
    // container's first title.
    EXPECT_EQ(barTitle(), QStringLiteral("商旅预订"));
    // Empties itself when the container is deleted, which may happen during the wait. Gone from
    // memory and merely off the stack both count as closed, and testing the guard first covers the
    // two cases.
    QPointer<WebViewController> guard(container);
    ASSERT_TRUE(tvx::test::waitUntil([&] { return !guard || !isShown(guard); }, kWebPageTimeoutMs));
    EXPECT_EQ(notices, 1);
    // A second request to close changes nothing.
    if (guard)
        guard->pressRightBarButton(nullptr);
    // If the container still existed it has just been asked again; if it was already deleted there
    // was nothing to ask. The count has to be 1 either way.
    EXPECT_EQ(notices, 1);
}

// The bridge's own test page comes from the resources; its title replaces "商旅预订", its
// back function runs first and its close button closes the container.
TEST_F(WebContainersFixture, TheLocalTestPageSpeaksToTheContainer)
{
    auto *container = new WebViewController;
    window.push(container);
    // Called after the push, so the local page is what the view ends up with even though no
    // address was given.
    container->loadLocalFile();
    RQWebView *view = container->webView();
    ASSERT_TRUE(webTestFinished(view, QStringLiteral("JStoOC")));
    ASSERT_TRUE(tvx::test::waitUntil([&] { return barTitle() == QStringLiteral("JStoOC"); }));
    // The page stays for this call, so its answer can be awaited: the function returns its own
    // name.
    EXPECT_EQ(webTestScript(view, QStringLiteral("jsGoBack()")).toString(), QStringLiteral("jsGoBack"));
    QPointer<WebViewController> guard(container);
    // The page goes with the container, so no answer to this script is awaited.
    view->runJavaScript(QStringLiteral("document.getElementById('close').click()"));
    // The click travels from the page through the bridge to the container, so the closing is seen
    // only once the event loop has run.
    ASSERT_TRUE(tvx::test::waitUntil([&] { return !guard || !isShown(guard); }, kWebPageTimeoutMs));
}

// The spinner runs until the page begins to arrive, not until its last picture has: a page
// whose pictures are slow shows without the spinner over it.
TEST_F(WebContainersFixture, TheSpinnerStopsOnceThePageArrives)
{
    // Holds the photos back so that p1's document arrives well before its picture. This opens the
    // stretch of time in which the page is on view but still loading; without it the check on
    // isLoading() would be a matter of luck.
    server.backend().injectFault(DemoHotelPhotos::Action, DemoFault::delay(2500));
    auto *container = new WebViewController;
    container->setHtmlString(server.pageUrl(QStringLiteral("p1")).toString());
    window.push(container);
    RQWebView *view = container->webView();
    // Waiting for the address first keeps a spinner that has not started yet from passing as one
    // that has stopped.
    ASSERT_TRUE(tvx::test::waitUntil([&] { return view->url() == server.pageUrl(QStringLiteral("p1")); }, kWebPageTimeoutMs));
    ASSERT_TRUE(tvx::test::waitUntil([&] { return !container->activityView()->isAnimating(); }, kWebPageTimeoutMs));
    EXPECT_TRUE(view->isLoading()); // its picture is still on its way
    // The delayed picture does arrive in the end, and the page finishes as usual.
    ASSERT_TRUE(webTestFinished(view, QStringLiteral("差旅须知")));
}

// A page without a title leaves the bar without one, as it names no title.
TEST_F(WebContainersFixture, APageWithoutATitleEmptiesTheBar)
{
    auto *container = new WebViewController;
    window.push(container);
    // The HTML is handed to the view directly; the address only serves as its base.
    container->webView()->setHtml(QStringLiteral("<html><body><p>无标题</p></body></html>"),
                                  server.pageUrl(QStringLiteral("untitled")));
    ASSERT_TRUE(tvx::test::waitUntil([&] { return !container->webView()->isLoading(); }, kWebPageTimeoutMs));
    // The bar starts out with the container's first title, so this waits for that one to
    // disappear. On a timeout the message shows what is still there.
    ASSERT_TRUE(tvx::test::waitUntil([&] { return barTitle().isEmpty(); }, kWebPageTimeoutMs)) << barTitle().toStdString();
}

// Both rows bring the container a closing request that it must not follow, one from a frame and
// one from a page of another origin. Success is that nothing happens, so the test first makes sure
// the request had its chance to arrive.
TEST_F(WebContainersFixture, OnlyTheMainFrameOfTheOpenedPageIsHeard)
{
    struct Row
    {
        const char *name;
        QUrl opened;
        QUrl then; // empty: stays
    };
    const QUrl otherHost(QStringLiteral("http://localhost:%1/close.html").arg(server.backend().port()));
    const QList<Row> rows = {
        {"a frame inside the page", server.pageUrl(QStringLiteral("frame")), QUrl()},
        {"a page of another origin", server.pageUrl(QStringLiteral("p2")), otherHost},
    };
    for (const Row &row : rows) {
        auto *container = new WebViewController;
        container->setHtmlString(row.opened.toString());
        window.push(container);
        RQWebView *view = container->webView();
        // Waits for the address and not for a title, since the rows give none.
        ASSERT_TRUE(tvx::test::waitUntil([&] { return !view->isLoading() && view->url() == row.opened; }, kWebPageTimeoutMs))
            << row.name;
        if (!row.then.isEmpty()) {
            view->load(row.then);
            ASSERT_TRUE(webTestFinished(view, QStringLiteral("查验完成"))) << row.name;
        }
        // A round trip through the page: whatever it posted has arrived by now.
        webTestScript(view, QStringLiteral("1"));
        // Handles what the wait for the script's answer may have left in the queue, such as a
        // closing request on its way to the container.
        QCoreApplication::processEvents();
        EXPECT_TRUE(isShown(container)) << row.name;
        // Without animation the container is off the stack at once, and the next row starts from
        // the same state.
        window.navigation()->popViewControllerAnimated(false);
    }
}

// Covers a page with its own back function, reached by a real tap on the button, and p2 without
// one, reached by calling the handler. In both cases the container has to close, and the guards
// allow for its deletion during the wait.
TEST_F(WebContainersFixture, BackLetsThePageGoFirstThenCloses)
{
    auto *container = new WebViewController;
    container->setHtmlString(server.pageUrl(QStringLiteral("back")).toString());
    window.push(container);
    ASSERT_TRUE(webTestFinished(container->webView(), QStringLiteral("预订")));
    QPointer<WebViewController> guard(container);
    ASSERT_TRUE(tvx::test::tapOnWindow(container->leftBarButton()));
    ASSERT_TRUE(tvx::test::waitUntil([&] { return !guard || !isShown(guard); }, kWebPageTimeoutMs));

    // A page without its own back function closes as well.
    auto *plain = new WebViewController;
    plain->setHtmlString(server.pageUrl(QStringLiteral("p2")).toString());
    window.push(plain);
    ASSERT_TRUE(webTestFinished(plain->webView(), QStringLiteral("报销流程")));
    QPointer<WebViewController> plainGuard(plain);
    plain->pressLeftBarButton(nullptr);
    ASSERT_TRUE(tvx::test::waitUntil([&] { return !plainGuard || !isShown(plainGuard); }, kWebPageTimeoutMs));
}

// Shows that confirm() in a page opens the application's alert, with the application's title and
// the page's message, and that the tap on OK comes back to the script as true.
TEST_F(WebContainersFixture, APageAlertIsTheApplicationsOwn)
{
    auto *container = new WebViewController;
    container->setHtmlString(server.pageUrl(QStringLiteral("dialogs")).toString());
    window.push(container);
    ASSERT_TRUE(webTestFinished(container->webView(), QStringLiteral("对话框")));
    // The page waits for the answer: the user answers while it waits.
    QString title;
    QString message;
    // Plays the user. The script stands still until the alert is answered while the test sits in a
    // wait, so the answer has to come from the event loop that this wait runs.
    QTimer user;
    user.setInterval(20);
    // The lambda holds references to title and message. Both are declared before the timer, so the
    // connection ends before they do.
    QObject::connect(&user, &QTimer::timeout, [&] {
        // The test is never handed the alert, so it looks through the window for one and takes the
        // last, which is the newest if several are there.
        const auto alerts = window.window()->findChildren<AlertViewController *>();
        AlertViewController *alert = alerts.isEmpty() ? nullptr : alerts.last();
        // Not there or not yet on view: the next tick, 20 ms later, tries again.
        if (!alert || !alert->isVisible())
            return;
        for (QAbstractButton *button : alert->buttons()) {
            if (button->text() != QStringLiteral("OK"))
                continue;
            // Stopped before the tap, as the tap may run events and a further tick would then
            // answer the same alert twice.
            user.stop();
            // Title and message are copied before the tap, because the alert and its labels may be
            // gone after it.
            title = alert->titleLabel()->text();
            message = alert->messageLabel()->text();
            tvx::test::tapOnWindow(button);
            return;
        }
    });
    user.start();
    std::optional<QVariant> answer;
    QObject context;
    container->webView()->runJavaScript(QStringLiteral("confirm('确定提交吗？') ? 'yes' : 'no'"), &context,
                                        [&](const QVariant &value) { answer = value; });
    ASSERT_TRUE(tvx::test::waitUntil([&] { return answer.has_value(); }, kWebPageTimeoutMs));
    EXPECT_EQ(title, RQWebView::DialogTitle);
    EXPECT_EQ(message, QStringLiteral("确定提交吗？"));
    // OK makes confirm() return true, which the script turns into "yes".
    EXPECT_EQ(answer->toString(), QStringLiteral("yes"));
}

// The notice page starts with the title it is given, takes over the page's own once that arrives,
// and lends its progress view to the navigation bar for as long as it is the screen on top.
TEST_F(WebContainersFixture, ANoticePageTakesItsTitleAndShowsItsProgressInTheBar)
{
    // The screen takes its settings as a map: "title" for the bar until the page names its own,
    // "adurl" for the page.
    auto *notice = new WebPageViewController({{QStringLiteral("title"), QStringLiteral("公告")},
                                              {QStringLiteral("adurl"), server.pageUrl(QStringLiteral("p1")).toString()}});
    EXPECT_EQ(notice->title(), QStringLiteral("公告"));
    window.push(notice);
    RQNavigationBar *bar = window.navigation()->navigationBar();
    EXPECT_EQ(notice->progressView()->parentWidget(), bar);
    // The footer names the host alone, without scheme or port.
    EXPECT_EQ(notice->footerLabel()->text(), QStringLiteral("网页由 127.0.0.1 提供"));
    ASSERT_TRUE(tvx::test::waitUntil([&] { return notice->title() == QStringLiteral("差旅须知"); }, kWebPageTimeoutMs));
    // Another screen over it takes the bar out; coming back puts it in again.
    auto *next = new BaseViewController;
    window.push(next);
    // Checked with no wait, so the covered screen must have taken its progress view out by the
    // time the push returns. The search goes through the whole bar, so one left behind by another
    // owner would be found too.
    EXPECT_EQ(bar->findChildren<RQWebProgressView *>().size(), 0);
    window.navigation()->popViewControllerAnimated(false);
    // The same view is back in the same bar, again straight after the call.
    EXPECT_EQ(notice->progressView()->parentWidget(), bar);
}

// The notice page scales a page wider than the screen down until it fits (its layout as wide as
// the page needs); a page that fits keeps its own size.
TEST_F(WebContainersFixture, TheNoticePageScalesAWidePageToFit)
{
    // A block of fixed width makes the page need exactly 750 pixels: with the margin at 0 nothing
    // is added on either side.
    FixedFileServer wide(QByteArrayLiteral("<html><head><title>宽页面</title></head><body style=\"margin:0\">"
                                           "<div style=\"width:750px;height:40px;background:#ccc\"></div></body></html>"),
                         "text/html; charset=utf-8", QStringLiteral("wide.html"));
    ASSERT_TRUE(wide.isListening());
    struct Row
    {
        const char *name;
        QUrl address;
        QString title;
        double zoom; // of the view 375 wide
    };
    // The view is 375 wide and the first page needs 750, so the scale is 375 / 750 = 0.5, at which
    // the window is 750 page pixels wide and the block just fits. The second page needs no more
    // than it has and stays at 1.
    const QList<Row> rows = {{"a page 750 wide", wide.url(), QStringLiteral("宽页面"), 0.5},
                             {"a page that fits", server.pageUrl(QStringLiteral("p2")), QStringLiteral("报销流程"), 1}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        auto *notice = new WebPageViewController({{QStringLiteral("title"), QStringLiteral("公告")},
                                                  {QStringLiteral("adurl"), row.address.toString()}});
        window.push(notice);
        RQWebView *view = notice->webView();
        // The expected scales hold for this width alone, so a window of another size is reported
        // here and not as a wrong scale.
        ASSERT_EQ(view->width(), 375);
        ASSERT_TRUE(webTestFinished(view, row.title));
        // Scaling can follow after the load has finished, and the layout after that. Both have to
        // agree: the layout is as wide as the content, and the factor lies within 0.01 of the
        // expected one, as it is a floating-point value.
        EXPECT_TRUE(tvx::test::waitUntil(
            [&] {
                return webTestScript(view, QStringLiteral("window.innerWidth >= document.documentElement.scrollWidth")).toBool()
                       && std::abs(view->zoomFactor() - row.zoom) < 0.01;
            },
            kWebPageTimeoutMs))
            << view->zoomFactor();
        window.navigation()->popViewControllerAnimated(false);
    }
}

// The container's page goes back on a swipe from the view's left edge and forward on one from
// its right edge, and the screen stays (the navigation's back-swipe gives way while the page can
// go back); a swipe that starts further in turns no page.
TEST_F(WebContainersFixture, TheContainersSwipesTurnItsPages)
{
    auto *container = new WebViewController;
    container->setHtmlString(server.pageUrl(QStringLiteral("p2")).toString());
    window.push(container);
    RQWebView *view = container->webView();
    ASSERT_TRUE(webTestFinished(view, QStringLiteral("报销流程")));
    // A second page is needed for there to be something to go back to.
    view->load(server.pageUrl(QStringLiteral("p1")));
    ASSERT_TRUE(webTestFinished(view, QStringLiteral("差旅须知")));
    // The history may be brought up to date a little after the page has finished, and a swipe
    // before that would have nowhere to go.
    ASSERT_TRUE(tvx::test::waitUntil([&] { return view->canGoBack(); }));
    QWidget *top = window.window();
    const int w = view->width();
    struct Row
    {
        const char *name;
        int fromX;
        int toX;
        QString title;
    };
    // The rows build on each other. The swipe from the middle must leave p1 in place, the one from
    // the left edge goes back to p2, and only then does the one from the right edge have a page
    // ahead, p1 again. In a view 375 wide the swipes run from 87 to 287, from 5 to 200 and from
    // 370 to 175.
    const QList<Row> rows = {
        {"from the middle to the right", w / 2 - 100, w / 2 + 100, QStringLiteral("差旅须知")},
        {"from the left edge to the right", 5, 200, QStringLiteral("报销流程")},
        {"from the right edge to the left", w - 5, w - 200, QStringLiteral("差旅须知")},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const int y = view->height() / 2;
        const QPoint from = view->mapTo(top, QPoint(row.fromX, y));
        const QPoint to = view->mapTo(top, QPoint(row.toX, y));
        tvx::test::fingerOnWindow(top, QEvent::MouseButtonPress, from);
        // Sends the finger along in five equal steps, the last of which lands on the end point.
        // From 5 to 200 the moves are at 44, 83, 122, 161 and 200.
        for (int step = 1; step <= 5; ++step)
            tvx::test::fingerOnWindow(top, QEvent::MouseMove, from + (to - from) * step / 5);
        tvx::test::fingerOnWindow(top, QEvent::MouseButtonRelease, to);
        QTest::qWait(100); // a page turned would be loading by now
        // In the first row this title is already there before the swipe, so the check would pass
        // at once; the pause above gives a wrongly turned page the time to show.
        EXPECT_TRUE(webTestFinished(view, row.title)) << view->title().toStdString();
        EXPECT_TRUE(isShown(container));
        // Moves the event clock on, so that the next swipe is not taken as a continuation of this
        // one.
        QTest::lastMouseTimestamp += 1000;
    }
}

// Where the page paints nothing, the container shows its grey and the notice page its dark
// backdrop (the page lies over it, see-through).
TEST_F(WebContainersFixture, WhereThePagePaintsNothingTheScreenShowsItsOwnBackground)
{
    struct Row
    {
        const char *name;
        // The two screens keep their web views in their own classes and not in the common base.
        // Each row therefore brings one function that makes its screen and one that casts it back
        // to that very type; the two must stay a matching pair.
        std::function<BaseViewController *()> open;
        std::function<RQWebView *(BaseViewController *)> view;
        // For the notice page each channel is 0.9 of the backdrop plus 0.1 of white. Red gives
        // 30.6 + 25.5 = 56.1, green 33.3 + 25.5 = 58.8 and blue 32.4 + 25.5 = 57.9, hence 56, 59
        // and 58.
        QColor expected;
    };
    const QUrl page = server.pageUrl(QStringLiteral("p2"));
    const QList<Row> rows = {
        {"container",
         [page] {
             auto *container = new WebViewController;
             container->setHtmlString(page.toString());
             return container;
         },
         [](BaseViewController *screen) { return static_cast<WebViewController *>(screen)->webView(); },
         QColor(237, 237, 237)},
        {"notice page",
         [page] {
             return new WebPageViewController({{QStringLiteral("title"), QStringLiteral("公告")},
                                               {QStringLiteral("adurl"), page.toString()}});
         },
         [](BaseViewController *screen) { return static_cast<WebPageViewController *>(screen)->webView(); },
         // 34, 37, 36 at 0.9 over the screen's white
         QColor(56, 59, 58)},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        BaseViewController *screen = row.open();
        window.push(screen);
        RQWebView *view = row.view(screen);
        ASSERT_TRUE(webTestFinished(view, QStringLiteral("报销流程")));
        // Low on the page, below its few lines of text.
        const QPoint blank = view->mapTo(window.window(), QPoint(view->width() / 2, view->height() - 20));
        // Declared outside the wait so that a failure can name the last colour that was found.
        QColor seen;
        const bool shows = tvx::test::waitUntil([&] {
            // Grabs the whole window and not just the view, since the colour is made by what lies
            // under a see-through page. Painting can come after the load, so the pixel is read
            // again until each channel is within 3 of the expected value.
            seen = window.window()->grab().toImage().pixelColor(blank);
            return qAbs(seen.red() - row.expected.red()) <= 3 && qAbs(seen.green() - row.expected.green()) <= 3
                   && qAbs(seen.blue() - row.expected.blue()) <= 3;
        }, kWebPageTimeoutMs);
        EXPECT_TRUE(shows) << seen.name().toStdString();
        window.navigation()->popViewControllerAnimated(false);
    }
}

// A server on loopback that sends every request elsewhere with a 302.
class RedirectingServer : public QTcpServer
{
public:
    // Built like the fixed file server: the target is copied into the lambdas, since the reference
    // may end with the constructor's call, and the system picks the port.
    explicit RedirectingServer(const QUrl &target)
    {
        connect(this, &QTcpServer::newConnection, this, [this, target] {
            while (QTcpSocket *socket = nextPendingConnection()) {
                connect(socket, &QIODevice::readyRead, socket, [this, socket, target] {
                    socket->readAll();
                    // Counted for each request read, so a test can prove that its pages really
                    // came by way of the redirect.
                    ++redirected;
                    // The Location header carries the target in its encoded form. A length of 0
                    // tells the client that no body follows.
                    socket->write("HTTP/1.1 302 Found\r\nLocation: " + target.toEncoded()
                                  + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
                    socket->disconnectFromHost();
                });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
        listen(QHostAddress::LocalHost, 0);
    }
    QUrl url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/start").arg(serverPort())); }
    int redirected = 0;
};

// The container listens to the page that was opened. If the server sends that address on to
// another origin, the page arrived at counts as the opened one and may close the container; if the
// same redirect comes with a later load, it does not. Both rows end on the same close.html, so
// only the way there differs.
TEST_F(WebContainersFixture, TheBridgeFollowsTheServersRedirectOfTheOpenedPageOnly)
{
    // close.html on another origin (localhost instead of 127.0.0.1) posts "nativeCloseWebview".
    const QUrl otherOrigin(QStringLiteral("http://localhost:%1/close.html").arg(server.backend().port()));
    RedirectingServer redirecting(otherOrigin);
    ASSERT_TRUE(redirecting.isListening());
    struct Row
    {
        const char *name;
        QUrl opened;
        QUrl then; // loaded afterwards, as a page of another origin the user reaches
        bool closes;
    };
    // The first row opens the redirecting address itself and expects one notice. The second opens
    // p2, goes to the redirecting address afterwards and expects none.
    const QList<Row> rows = {
        {"the opened address redirects", redirecting.url(), QUrl(), true},
        {"a later page of another origin redirects", server.pageUrl(QStringLiteral("p2")), redirecting.url(), false},
    };
    for (const Row &row : rows) {
        int notices = 0;
        QObject observer;
        RQNotificationCenter::addObserver(&observer, QString::fromLatin1(kNotificationInvoiceVettingSearch),
                                          [&](const RQNotification &) { ++notices; });
        auto *container = new WebViewController;
        container->setHtmlString(row.opened.toString());
        window.push(container);
        QPointer<WebViewController> guard(container);
        RQWebView *view = container->webView();
        if (!row.then.isEmpty()) {
            // p2 has to be in place first, so that it is the opened page and the redirect belongs
            // to a later load.
            ASSERT_TRUE(webTestFinished(view, QStringLiteral("报销流程"))) << row.name;
            view->load(row.then);
        }
        if (row.closes) {
            ASSERT_TRUE(tvx::test::waitUntil([&] { return !guard || !isShown(guard); }, kWebPageTimeoutMs)) << row.name;
            EXPECT_EQ(notices, 1) << row.name;
        } else {
            // This title belongs to the page behind the redirect, so the redirect has been
            // followed by now.
            ASSERT_TRUE(webTestFinished(view, QStringLiteral("查验完成"))) << row.name;
            EXPECT_EQ(view->url(), otherOrigin) << row.name;
            // A round trip through the page: whatever it posted has arrived by now.
            webTestScript(view, QStringLiteral("1"));
            QCoreApplication::processEvents();
            EXPECT_TRUE(isShown(container)) << row.name;
            EXPECT_EQ(notices, 0) << row.name;
            window.navigation()->popViewControllerAnimated(false);
        }
    }
    // One redirect for each of the two rows. A smaller count would mean that a row reached its
    // page some other way.
    EXPECT_EQ(redirecting.redirected, 2);
}

// Asks the same page for a name three times and answers differently each time. The prompt must
// show the page's message as its title, an empty message below it, the suggested text in the field
// and a single OK.
TEST_F(WebContainersFixture, APagePromptHasOneOkThatAnswersWhatTheFieldHolds)
{
    auto *container = new WebViewController;
    container->setHtmlString(server.pageUrl(QStringLiteral("dialogs")).toString());
    window.push(container);
    ASSERT_TRUE(webTestFinished(container->webView(), QStringLiteral("对话框")));
    struct Row
    {
        const char *name;
        // No value and an empty string mean different things here: the first leaves the suggested
        // text alone, the second deletes it and types nothing.
        std::optional<QString> typed; // replaces the field's text; none: left as it starts
        QString answer; // what prompt() returns to the page
    };
    // The page suggests "张三". Left as it is, that text comes back; emptied, the answer is an empty
    // string and not null; typed over, it is "李四".
    const QList<Row> rows = {
        {"kept", std::nullopt, QStringLiteral("张三")},
        {"emptied", QString(), QString()},
        {"typed over", QStringLiteral("李四"), QStringLiteral("李四")},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        QString shownTitle;
        QString shownMessage;
        QString startText;
        QStringList buttonTitles;
        QTimer user;
        user.setInterval(20);
        // Looks for the newest alert on each tick, and here also waits for its field and its
        // buttons, since all of them are used below.
        QObject::connect(&user, &QTimer::timeout, [&] {
            const auto alerts = window.window()->findChildren<AlertViewController *>();
            AlertViewController *alert = alerts.isEmpty() ? nullptr : alerts.last();
            auto *field = alert ? alert->findChild<QLineEdit *>() : nullptr;
            if (!alert || !alert->isVisible() || !field || !field->isVisible() || alert->buttons().isEmpty())
                return;
            // Stopped before anything is tapped or typed, as those calls may run events and a
            // second tick would start the answer again.
            user.stop();
            shownTitle = alert->titleLabel()->text();
            shownMessage = alert->messageLabel()->text();
            startText = field->text();
            for (QAbstractButton *button : alert->buttons())
                buttonTitles.append(button->text());
            if (row.typed) {
                // A failed assertion leaves only this lambda. The prompt then stays unanswered,
                // and the wait for the script runs into its timeout.
                ASSERT_TRUE(tvx::test::tapOnWindow(field));
                tvx::test::pressKeyInFocus(Qt::Key_A, Qt::ControlModifier);
                tvx::test::pressKeyInFocus(Qt::Key_Backspace);
                if (!row.typed->isEmpty())
                    tvx::test::typeIntoFocus(*row.typed);
            }
            // Taking the first button is enough, as the comparison below requires OK to be the
            // only one.
            tvx::test::tapOnWindow(alert->buttons().first());
        });
        // Has to run before the script starts: webTestScript returns only after the prompt has
        // been answered or the time is up.
        user.start();
        // A null from prompt() is turned into the word 'null', so a dismissed prompt cannot be
        // mistaken for an emptied field.
        const QVariant answer = webTestScript(container->webView(),
                                              QStringLiteral("(function(){var a=prompt('名字','张三');"
                                                             "return a===null?'null':a;})()"));
        EXPECT_EQ(shownTitle, QStringLiteral("名字"));
        EXPECT_EQ(shownMessage, QString());
        EXPECT_EQ(startText, QStringLiteral("张三"));
        EXPECT_EQ(buttonTitles, QStringList{QStringLiteral("OK")});
        EXPECT_EQ(answer.toString(), row.answer);
        // The next row takes the last alert it finds in the window. One that is still closing
        // could be picked by mistake, so the row waits until none is left.
        tvx::test::waitUntil([&] { return window.window()->findChildren<AlertViewController *>().isEmpty(); });
    }
}

TEST_F(WebContainersFixture, ALinkToAnythingButAWebAddressIsRefusedAndNeverReachesTheDesktop)
{
    // Receives what would otherwise go to the desktop and records it, so that nothing is started
    // on the machine and an attempt can be seen.
    TestDesktopHandler desktop;
    const QStringList schemes = {QStringLiteral("mailto"), QStringLiteral("weixin"), QStringLiteral("file")};
    // From here on QDesktopServices passes addresses of these schemes to the handler's "open"
    // instead of to the system.
    for (const QString &scheme : schemes)
        QDesktopServices::setUrlHandler(scheme, &desktop, "open");
    // Used for its deleter alone, which runs at the end of the scope even for a null pointer, and
    // also when a failed assertion leaves the test early. It is declared after the handler and the
    // list of schemes, so the handlers are unset while both still exist.
    const std::shared_ptr<void> unsetHandlers(nullptr, [&schemes](void *) {
        for (const QString &scheme : schemes)
            QDesktopServices::unsetUrlHandler(scheme);
    });
    // The container: the browser would take three quick taps for its closing gesture.
    auto *container = new WebViewController;
    container->setHtmlString(server.pageUrl(QStringLiteral("links")).toString());
    window.push(container);
    RQWebView *view = container->webView();
    ASSERT_TRUE(webTestFinished(view, QStringLiteral("相关链接")));
    struct Row
    {
        const char *id;
        bool opens; // the web link opens its page
    };
    // The web link has to come last, because it leaves the page that holds the other links.
    const QList<Row> rows = {{"mail", false}, {"app", false}, {"file", false}, {"web", true}};
    for (const Row &row : rows) {
        // The position is asked for anew in each row and counts from the top of the visible page,
        // which is what a tap in the view needs. The tap lands 50 below the link's upper edge, in
        // the middle of the view's width.
        const QVariant top = webTestScript(
            view, QStringLiteral("document.getElementById('%1').getBoundingClientRect().top").arg(QLatin1String(row.id)));
        // Tapped by the user, as a link that would open another application is.
        ASSERT_TRUE(tvx::test::tapOnWindow(view, QPoint(view->width() / 2, int(top.toDouble()) + 50))) << row.id;
        if (row.opens) {
            EXPECT_TRUE(webTestFinished(view, QStringLiteral("差旅须知"))) << row.id;
        } else {
            // Time for the engine to act on the tap; the page stays.
            QTest::qWait(300);
            // An answer shows that the page is still alive after the tap and gives anything it set
            // off a further chance to arrive.
            webTestScript(view, QStringLiteral("1"));
            EXPECT_EQ(view->url(), server.pageUrl(QStringLiteral("links"))) << row.id;
            EXPECT_EQ(view->title(), QStringLiteral("相关链接")) << row.id;
        }
    }
    // With an empty list value(0) gives an empty address, so the message can be put together
    // either way.
    EXPECT_TRUE(desktop.opened.isEmpty()) << desktop.opened.value(0).toString().toStdString();
}

TEST_F(WebContainersFixture, APageThatCannotLoadSaysSoInChinese)
{
    // As in the closing test, nothing is expected to listen on port 1, so the load fails on this
    // machine alone.
    const QUrl offline(QStringLiteral("http://127.0.0.1:1/"));
    struct Row
    {
        const char *name;
        // Pushes a screen and hands back its view. The screen stays on top of the stack, and the
        // loop takes it off at the end of the row.
        std::function<RQWebView *()> open;
    };
    const QList<Row> rows = {
        {"the browser's home page offline",
         [&] {
             // Replaces the fixture's home page, since a browser opened without an address is to
             // fail here. The fixture removes the setting after the test.
             QSettings().setValue(XWebViewController::HomePageSettingsKey, offline.toString());
             return openBrowser()->webView();
         }},
        {"the container's page offline",
         [&] {
             auto *container = new WebViewController;
             container->setHtmlString(offline.toString());
             window.push(container);
             return container->webView();
         }},
    };
    for (const Row &row : rows) {
        RQWebView *view = row.open();
        // The label may not exist before the first failure, so the pointer is tested before it is
        // used.
        ASSERT_TRUE(tvx::test::waitUntil([&] { return view->noticeLabel() && view->noticeLabel()->isVisible(); },
                                         kWebPageTimeoutMs))
            << row.name;
        EXPECT_EQ(view->noticeLabel()->text(), RQWebView::LoadFailedText) << row.name;
        // The notice covers the view, so no English text of the engine shows.
        EXPECT_EQ(view->noticeLabel()->geometry(), view->rect()) << row.name;
        // The cast succeeds for the browser alone, so the picture is taken in that row and not in
        // the container's.
        if (qobject_cast<XWebViewController *>(window.navigation()->topViewController()))
            tvx::test::saveScreenshot(window.window(), QStringLiteral("in-app-browser-load-failed.png"));
        // A page that loads takes its place.
        view->load(server.pageUrl(QStringLiteral("p1")));
        ASSERT_TRUE(webTestFinished(view, QStringLiteral("差旅须知"))) << row.name;
        // The label is hidden and not deleted, so it can still be asked about after the page has
        // loaded.
        EXPECT_FALSE(view->noticeLabel()->isVisible()) << row.name;
        window.navigation()->popViewControllerAnimated(false);
    }
}

// The failure notice lies over the page, and the screens' gestures still work on it: three quick
// taps close the browser, a swipe from the container's left edge and a swipe right on the notice
// page go back a page in the history, which the failed load left as it was.
TEST_F(WebContainersFixture, OverTheFailureNoticeThePagesGesturesStillWork)
{
    // Nothing is expected to answer at this address, so loading it brings up the notice.
    const QUrl offline(QStringLiteral("http://127.0.0.1:1/"));
    enum class Gesture { TripleTap, EdgeSwipe, Swipe };
    struct Row
    {
        const char *name;
        // Gives the screen and its view together, because the common base class offers no way to
        // the view.
        std::function<std::pair<BaseViewController *, RQWebView *>()> open;
        Gesture gesture;
    };
    const QList<Row> rows = {
        {"the browser, three taps",
         [&]() -> std::pair<BaseViewController *, RQWebView *> {
             XWebViewController *browser = openBrowser(server.pageUrl(QStringLiteral("p2")).toString());
             return {browser, browser->webView()};
         },
         Gesture::TripleTap},
        {"the container, a swipe from the left edge",
         [&]() -> std::pair<BaseViewController *, RQWebView *> {
             auto *container = new WebViewController;
             container->setHtmlString(server.pageUrl(QStringLiteral("p2")).toString());
             window.push(container);
             return {container, container->webView()};
         },
         Gesture::EdgeSwipe},
        {"the notice page, a swipe to the right",
         [&]() -> std::pair<BaseViewController *, RQWebView *> {
             auto *notice = new WebPageViewController(
                 {{QStringLiteral("title"), QStringLiteral("公告")},
                  {QStringLiteral("adurl"), server.pageUrl(QStringLiteral("p2")).toString()}});
             window.push(notice);
             return {notice, notice->webView()};
         },
         Gesture::Swipe},
    };
    QWidget *top = window.window();
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const std::pair<BaseViewController *, RQWebView *> opened = row.open();
        BaseViewController *screen = opened.first;
        RQWebView *view = opened.second;
        ASSERT_TRUE(webTestFinished(view, QStringLiteral("报销流程")));
        // Puts p2 behind p1 in the history, so that a swipe back has a page to go to.
        view->load(server.pageUrl(QStringLiteral("p1")));
        ASSERT_TRUE(webTestFinished(view, QStringLiteral("差旅须知")));
        // A page that cannot load leaves the view and its history as they were.
        view->load(offline);
        ASSERT_TRUE(tvx::test::waitUntil([&] { return view->noticeLabel() && view->noticeLabel()->isVisible(); },
                                         kWebPageTimeoutMs));
        // The gesture is sent to the window, so the screen and its view have to be in place first.
        ASSERT_TRUE(tvx::test::waitUntil([&] { return isShown(screen) && view->isVisible(); }));
        const int y = view->height() / 2;
        if (row.gesture == Gesture::TripleTap) {
            const QPoint at = view->mapTo(top, QPoint(view->width() / 2, y));
            // The topmost widget at this point must be the notice. Otherwise the taps would land
            // on the page, and the test would pass without showing anything about the notice.
            ASSERT_EQ(top->childAt(at), view->noticeLabel());
            for (int tap = 0; tap < 3; ++tap) {
                tvx::test::fingerOnWindow(top, QEvent::MouseButtonPress, at);
                tvx::test::fingerOnWindow(top, QEvent::MouseButtonRelease, at);
            }
            EXPECT_TRUE(tvx::test::waitUntil([&] { return !isShown(screen); }));
        } else {
            // The edge swipe starts 5 in from the view's left edge. The other starts 100 left of
            // the middle, well away from the edge: at 87 in a view 375 wide. Both then run 200 to
            // the right.
            const int fromX = row.gesture == Gesture::EdgeSwipe ? 5 : view->width() / 2 - 100;
            const QPoint from = view->mapTo(top, QPoint(fromX, y));
            const QPoint to = view->mapTo(top, QPoint(fromX + 200, y));
            ASSERT_EQ(top->childAt(from), view->noticeLabel());
            tvx::test::fingerOnWindow(top, QEvent::MouseButtonPress, from);
            for (int step = 1; step <= 5; ++step)
                tvx::test::fingerOnWindow(top, QEvent::MouseMove, from + (to - from) * step / 5);
            tvx::test::fingerOnWindow(top, QEvent::MouseButtonRelease, to);
            // The notice going away is the first sign that the swipe was taken; the title and
            // address are checked after that.
            EXPECT_TRUE(tvx::test::waitUntil([&] { return !view->noticeLabel()->isVisible(); }, kWebPageTimeoutMs));
            EXPECT_TRUE(webTestFinished(view, QStringLiteral("报销流程")));
            // p2 and not p1: the failed load added nothing to the history, so one step back from
            // p1 leads to p2. Had it left an entry of its own, the step would have ended on p1.
            EXPECT_EQ(view->url(), server.pageUrl(QStringLiteral("p2")));
            EXPECT_TRUE(isShown(screen));
            window.navigation()->popViewControllerAnimated(false);
        }
        QTest::lastMouseTimestamp += 1000; // the next row starts with a fresh first tap
    }
}

// An HTTPS server on loopback with a certificate nobody vouches for.
class SelfSignedPageServer : public QSslServer
{
public:
    // Sets up its certificate and key before it starts to listen, so that no connection meets a
    // server without them.
    SelfSignedPageServer()
    {
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        // The macro is a string literal, joined with the file name when the file is compiled.
        QFile cert(QStringLiteral(TVX_WEB_FIXTURES "/self-signed-cert.pem"));
        QFile key(QStringLiteral(TVX_WEB_FIXTURES "/self-signed-key.pem"));
        if (cert.open(QIODevice::ReadOnly) && key.open(QIODevice::ReadOnly)) {
            tls.setLocalCertificate(QSslCertificate(cert.readAll()));
            tls.setPrivateKey(QSslKey(key.readAll(), QSsl::Rsa));
        }
        setSslConfiguration(tls);
        // A connection is handed over only once its handshake is done: never, when refused.
        connect(this, &QTcpServer::pendingConnectionAvailable, this, [this] {
            while (QTcpSocket *socket = nextPendingConnection()) {
                // Counted when the connection is handed over, so it tells of finished handshakes
                // and not of mere attempts to connect.
                ++encrypted;
                connect(socket, &QIODevice::readyRead, socket, [socket] {
                    socket->readAll();
                    socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/html;charset=UTF-8\r\nConnection: close\r\n\r\n"
                                  "<html><head><title>自签名页面</title></head><body>x</body></html>");
                    socket->disconnectFromHost();
                });
            }
        });
        listen(QHostAddress::LocalHost, 0);
    }
    // Stays at 0 as long as each client breaks off during the handshake.
    int encrypted = 0;
};

// The load has to end in failure, the page's title must reach neither the view nor the bar, and
// the server must not have seen a single finished handshake.
TEST_F(WebContainersFixture, APageWithACertificateNobodyVouchesForIsRefused)
{
    SelfSignedPageServer tls;
    ASSERT_TRUE(tls.isListening());
    auto *container = new WebViewController;
    container->setHtmlString(QStringLiteral("https://127.0.0.1:%1/").arg(tls.serverPort()));
    int finished = 0;
    // Starts as true, so the false that is expected below can only have come from the signal.
    bool succeeded = true;
    // Connected before the push, so that even a load that fails quickly is counted.
    QObject::connect(container->webView(), &RQWebView::loadFinished, [&](bool ok) {
        ++finished;
        succeeded = ok;
    });
    window.push(container);
    ASSERT_TRUE(tvx::test::waitUntil([&] { return finished > 0; }, kWebPageTimeoutMs));
    EXPECT_FALSE(succeeded);
    EXPECT_NE(container->webView()->title(), QStringLiteral("自签名页面"));
    EXPECT_NE(container->title(), QStringLiteral("自签名页面"));
    // The page was never asked for: the handshake did not get that far.
    EXPECT_EQ(tls.encrypted, 0);
}

// Needs neither pages nor a window, so it does without the fixture. Each row puts one part of the
// engine out of reach, looks at a new view, puts the part back and looks at another new view.
TEST(WebEngineMissing, TheViewSaysSoInsteadOfStayingBlank)
{
    // A folder with nothing in it: a search for the module that is limited to it must fail.
    QTemporaryDir emptyFolder;
    struct Row
    {
        const char *name;
        std::function<void()> breakIt;
        std::function<void()> mendIt;
    };
    // The variable may have been set by whoever runs the tests, so its value is kept and put back.
    // An unset variable reads as empty, and in that case it is removed again instead of being set
    // to an empty value.
    const QByteArray helperBefore = qgetenv("QTWEBENGINEPROCESS_PATH");
    const QList<Row> rows = {
        {"the engine's helper program is missing",
         [] { qputenv("QTWEBENGINEPROCESS_PATH", "/nonexistent/QtWebEngineProcess"); },
         [&] {
             if (helperBefore.isEmpty())
                 qunsetenv("QTWEBENGINEPROCESS_PATH");
             else
                 qputenv("QTWEBENGINEPROCESS_PATH", helperBefore);
         }},
        {"the engine's module is not found", [&] { RQModuleLoader::setSearchFolders({emptyFolder.path()}); },
         [] { RQModuleLoader::setSearchFolders({}); }},
    };
    for (const Row &row : rows) {
        row.breakIt();
        {
            // Lives in a scope of its own, so it is gone before the engine is put back; the check
            // after that uses a new view and not one that was made without an engine.
            RQWebView view;
            // Asked in each row after the engine was available before, so the answer has to follow
            // the present state and cannot be one kept from an earlier call.
            EXPECT_FALSE(RQWebView::isEngineAvailable()) << row.name;
            EXPECT_FALSE(view.isAvailable()) << row.name;
            ASSERT_NE(view.noticeLabel(), nullptr) << row.name;
            EXPECT_EQ(view.noticeLabel()->text(), RQWebView::UnavailableText) << row.name;
            // Without an engine a load must be harmless and leave no trace: the address stays
            // empty.
            view.load(QUrl(QStringLiteral("http://127.0.0.1:1/")));
            EXPECT_TRUE(view.url().isEmpty()) << row.name;
        }
        row.mendIt();
        // Found again, the module gives pages once more.
        RQWebView again;
        EXPECT_TRUE(again.isAvailable()) << row.name;
    }
}

} // namespace
