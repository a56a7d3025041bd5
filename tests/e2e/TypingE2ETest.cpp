// Typing in the running application, as a user types: a tap on the window where the field is,
// then keys to whatever widget has the keyboard focus. Nothing here focuses or fills a field
// itself, so a tap that loses the focus or a key that goes astray fails the test.
#include "DemoBackend.h"
#include "E2EApplication.h"
#include "HomeBottomView.h"
#include "HomePageController.h"
#include "LoginManager.h"
#include "RQAlertSetIPView.h"
#include "RQBaseButton.h"
#include "RQButton.h"
#include "RQClock.h"
#include "RQLoginFootView.h"
#include "RQLoginViewController.h"
#include "RQTextField.h"
#include "RQUserDefaults.h"
#include "RequestCommomData.h"
#include "TestSupport.h"

#include <QApplication>
#include <QPushButton>

using tvx::test::pressKeyInFocus;
using tvx::test::tapOnWindow;
using tvx::test::typeIntoFocus;
using tvx::test::waitUntil;

namespace {

class TypingE2E : public E2EApplication
{
protected:
    // From a fresh start to the login screen: the intro swiped away, then the approval entry.
    void openLoginScreen()
    {
        startApplication();
        swipeThroughIntro();
        tap(home()->bottomView()->shenPiBtn());
        ASSERT_TRUE(waitUntil([&] { return stack() == QStringList({"homePage", "login"}); }));
    }
    RQLoginViewController *loginScreen() const { return qobject_cast<RQLoginViewController *>(topScreen()); }

    // Taps the field, then replaces what it holds with the text: select all, type.
    static void retype(QWidget *field, const QString &text)
    {
        ASSERT_TRUE(tapOnWindow(field));
        ASSERT_EQ(QApplication::focusWidget(), field);
        pressKeyInFocus(Qt::Key_A, Qt::ControlModifier);
        typeIntoFocus(text);
    }
};

// A clock the test moves between taps, so that taps come at a user's pace; the real one again
// at the end.
struct TypingE2EClock
{
    double now = 1'800'000'000;
    TypingE2EClock()
    {
        RQClock::setSource([this] { return QDateTime::fromMSecsSinceEpoch(qint64(now * 1000)); });
    }
    ~TypingE2EClock() { RQClock::setSource(nullptr); }
};

TEST_F(TypingE2E, SignInTypedOnTheWindowReachesTheDemoBackEnd)
{
    openLoginScreen();
    RQLoginViewController *login = loginScreen();
    ASSERT_TRUE(login);
    EXPECT_EQ(QApplication::focusWidget(), nullptr);

    ASSERT_TRUE(tapOnWindow(login->usernameTextField()));
    ASSERT_EQ(QApplication::focusWidget(), login->usernameTextField());
    typeIntoFocus(QStringLiteral("demoo"));
    pressKeyInFocus(Qt::Key_Backspace);
    pressKeyInFocus(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), login->passwordTextField());
    typeIntoFocus(QStringLiteral("demo123"));
    EXPECT_EQ(login->usernameTextField()->text(), QStringLiteral("demo"));
    EXPECT_EQ(login->passwordTextField()->text(), QStringLiteral("demo123"));

    tap(login->footView()->confirmButton());
    ASSERT_TRUE(waitUntil([] { return LoginManager::isLogin(); }));
    EXPECT_EQ(backend().lastRequest(QStringLiteral("unionLoginApp")).field(QStringLiteral("account")),
              QStringLiteral("demo"));
    // The approval entry that asked for the sign-in opens its lists.
    ASSERT_TRUE(waitUntil([&] { return stack() == QStringList({"homePage", "invoiceVetting"}); }));
}

TEST_F(TypingE2E, ServerTypedIntoTheEnvironmentDialogCarriesTheSignIn)
{
    // The stored server is wrong; the user types the right one into the environment dialog.
    const QString host = QStringLiteral("http://127.0.0.1");
    RequestCommomData::saveAndUpdateGatewayIP(host, QStringLiteral("1"), host, QStringLiteral("1"));
    openLoginScreen();
    RQLoginViewController *login = loginScreen();
    ASSERT_TRUE(login);

    {
        // Nine taps on the blank right end of the bar, 0.6 s apart.
        TypingE2EClock clock;
        for (int i = 0; i < 9; ++i) {
            clock.now += 0.6;
            tap(login->rightBarButton());
        }
    }
    RQAlertSetIPView *dialog = RQAlertSetIPView::shownView();
    ASSERT_TRUE(dialog);

    const QString port = QString::number(backend().port());
    retype(dialog->portGatewayTextField(), port);
    pressKeyInFocus(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), dialog->ipDvmobileTextField());
    pressKeyInFocus(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), dialog->portDvmobileTextField());
    pressKeyInFocus(Qt::Key_A, Qt::ControlModifier);
    typeIntoFocus(port);
    EXPECT_EQ(dialog->portGatewayTextField()->text(), port);
    EXPECT_EQ(dialog->portDvmobileTextField()->text(), port);
    tap(dialog->findChild<QPushButton *>(QStringLiteral("okButton")));
    EXPECT_EQ(RQUserDefaults::gatewayIPPort(), port);
    EXPECT_EQ(RQUserDefaults::dvmobileIPPort(), port);

    ASSERT_TRUE(tapOnWindow(login->usernameTextField()));
    typeIntoFocus(QStringLiteral("demo"));
    ASSERT_TRUE(tapOnWindow(login->passwordTextField()));
    ASSERT_EQ(QApplication::focusWidget(), login->passwordTextField());
    typeIntoFocus(QStringLiteral("demo123"));
    tap(login->footView()->confirmButton());
    ASSERT_TRUE(waitUntil([] { return LoginManager::isLogin(); }));
    EXPECT_EQ(backend().lastRequest(QStringLiteral("unionLoginApp")).field(QStringLiteral("account")),
              QStringLiteral("demo"));
}

} // namespace
