// The login screen filled in as a user fills it in: clicks on the window where the fields are,
// keys to whatever has the keyboard focus, and the sign-in reaching the demo back end.
#include "LoginTestFixture.h"

#include "LoginManager.h"
#include "RQButton.h"
#include "RQClock.h"
#include "RQLoginCell.h"
#include "RQLoginFootView.h"
#include "RQLoginViewController.h"
#include "RQTextField.h"
#include "TestSupport.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>

using tvx::test::pressKeyInFocus;
using tvx::test::tapOnWindow;
using tvx::test::typeIntoFocus;
using tvx::test::waitUntil;

namespace {

// Taps the login button through the window, well past its guard against double taps.
void tapLoginButton(RQLoginViewController *screen)
{
    static int taps = 0;
    RQClock::setFixedNow(QDateTime::currentDateTime().addSecs(60 + 5 * ++taps));
    tapOnWindow(screen->footView()->confirmButton());
    RQClock::reset();
}

} // namespace

TEST_F(LoginTest, SignInTypedThroughTheWindowReachesTheDemoBackEnd)
{
    LoginManager::openLoginViewControllerAtViewController(m_root);
    RQLoginViewController *screen = loginScreen();
    ASSERT_TRUE(screen);
    RQTextField *name = screen->usernameTextField();
    RQTextField *password = screen->passwordTextField();

    ASSERT_TRUE(tapOnWindow(name));
    ASSERT_EQ(QApplication::focusWidget(), name);
    typeIntoFocus(QStringLiteral("demoo"));
    pressKeyInFocus(Qt::Key_Backspace);
    EXPECT_EQ(name->text(), QStringLiteral("demo"));

    // Tab goes on to the password; what is typed there stays hidden.
    pressKeyInFocus(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), password);
    typeIntoFocus(QStringLiteral("demo1234"));
    pressKeyInFocus(Qt::Key_Backspace);
    EXPECT_EQ(password->text(), QStringLiteral("demo123"));
    EXPECT_EQ(password->echoMode(), QLineEdit::Password);

    // A tap on the caption beside the field puts the keyboard away; the text stays.
    auto *row = qobject_cast<RQLoginCell *>(password->parentWidget());
    ASSERT_TRUE(row);
    ASSERT_TRUE(tapOnWindow(row->headLabel()));
    EXPECT_FALSE(password->hasFocus());
    EXPECT_EQ(password->text(), QStringLiteral("demo123"));

    tapLoginButton(screen);
    ASSERT_TRUE(waitUntil([] { return LoginManager::isLogin(); }));
    const DemoRequestRecord request = m_session->backend().lastRequest(QStringLiteral("unionLoginApp"));
    EXPECT_EQ(request.field(QStringLiteral("account")), QStringLiteral("demo"));
}

TEST_F(LoginTest, PastedNameAndPasswordSignInWithAChoiceOfCorporation)
{
    LoginManager::openLoginViewControllerAtViewController(m_root);
    RQLoginViewController *screen = loginScreen();
    ASSERT_TRUE(screen);

    QApplication::clipboard()->setText(QStringLiteral("twocorp"));
    ASSERT_TRUE(tapOnWindow(screen->usernameTextField()));
    pressKeyInFocus(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(screen->usernameTextField()->text(), QStringLiteral("twocorp"));

    QApplication::clipboard()->setText(QStringLiteral("demo123"));
    ASSERT_TRUE(tapOnWindow(screen->passwordTextField()));
    ASSERT_EQ(QApplication::focusWidget(), screen->passwordTextField());
    pressKeyInFocus(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(screen->passwordTextField()->text(), QStringLiteral("demo123"));
    QApplication::clipboard()->clear();

    tapLoginButton(screen);
    EXPECT_TRUE(waitUntil([screen] { return screen->corporationChooser() != nullptr; }));
    const DemoRequestRecord request = m_session->backend().lastRequest(QStringLiteral("unionLoginApp"));
    EXPECT_EQ(request.field(QStringLiteral("account")), QStringLiteral("twocorp"));
}
