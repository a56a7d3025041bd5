#include "PasswordTestFixture.h"

#include "DemoPasswordDesk.h"
#include "LoginManager.h"
#include "RQButton.h"
#include "RQChangePwdViewController.h"
#include "RQLoginViewController.h"
#include "RQScreenRegistry.h"
#include "RQTextField.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

using tvx::test::waitUntil;

namespace {

class ChangePasswordTest : public PasswordTest
{
protected:
    RQChangePwdViewController *openChangeScreen(const QVariantMap &arguments = {})
    {
        EXPECT_TRUE(RQScreenRegistry::pushScreen(m_navigation, RQScreenRegistry::kChangePassword, arguments));
        auto *screen = qobject_cast<RQChangePwdViewController *>(topScreen());
        EXPECT_TRUE(screen);
        return screen;
    }

    void fillAndConfirm(RQChangePwdViewController *screen, const QString &current, const QString &fresh,
                        const QString &again)
    {
        const QString texts[3] = {current, fresh, again};
        for (int row = 0; row < 3; ++row) {
            ASSERT_TRUE(screen->textFieldAtRow(row));
            fill(screen->textFieldAtRow(row), texts[row]);
        }
        tap(screen->confirmButton());
    }
};

TEST_F(ChangePasswordTest, MissingOrDifferentInputIsRefusedWithoutARequest)
{
    m_session->signIn();
    RQChangePwdViewController *screen = openChangeScreen();
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->title(), "修改密码");
    struct Case {
        const char *current, *fresh, *again, *message;
    };
    const Case cases[] = {
        {"", "b", "b", "请填写当前密码"},
        {"a", "", "b", "请填写新设密码"},
        {"a", "b", "", "请再次填写新设密码"},
        {"a", "b", "c", "两次填写新设密码不一致"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message);
        fillAndConfirm(screen, c.current, c.fresh, c.again);
        EXPECT_TRUE(waitUntil([&] { return hudText() == QString::fromUtf8(c.message); }));
    }
    EXPECT_TRUE(m_session->backend().requests(DemoPasswordDesk::ChangePasswordAction).isEmpty());
    EXPECT_EQ(topScreen(), screen);
}

TEST_F(ChangePasswordTest, WrongCurrentPasswordShowsTheServerTextAndKeepsTheInput)
{
    m_session->signIn();
    RQChangePwdViewController *screen = openChangeScreen();
    fillAndConfirm(screen, "nope", "fresh456", "fresh456");
    EXPECT_TRUE(waitUntil([] { return hudText() == "当前密码错误"; }));
    EXPECT_TRUE(LoginManager::isLogin());
    EXPECT_EQ(topScreen(), screen);
    EXPECT_EQ(screen->textFieldAtRow(1)->text(), "fresh456");
}

TEST_F(ChangePasswordTest, AcceptedChangeSignsOutAndTheNewPasswordSignsIn)
{
    m_session->signIn();
    pushScreen(QStringLiteral("settings"));
    RQChangePwdViewController *screen = openChangeScreen();
    fillAndConfirm(screen, "demo123", "fresh456", "fresh456");
    ASSERT_TRUE(waitUntil([] { return hudText() == "修改密码成功,请重新登录"; }));
    EXPECT_FALSE(LoginManager::isLogin());
    ASSERT_EQ(m_navigation->viewControllers().size(), 2);
    EXPECT_EQ(m_navigation->viewControllers().first(), m_root);
    ASSERT_TRUE(loginScreen());

    // The passwords go as the server reads them, and nowhere else.
    const DemoRequestRecord request = m_session->backend().lastRequest(DemoPasswordDesk::ChangePasswordAction);
    EXPECT_EQ(request.field("oldPwd"), "demo123");
    EXPECT_EQ(request.field("newPwd"), "fresh456");

    login(loginScreen(), "demo", "fresh456");
    EXPECT_TRUE(waitUntil([] { return LoginManager::isLogin(); }));
}

TEST_F(ChangePasswordTest, OpenedFromThePasswordRuleWarningHasNoWayBack)
{
    m_session->signIn();
    RQChangePwdViewController *screen = openChangeScreen({{"hideNavigationButtons", true}});
    ASSERT_TRUE(screen);
    EXPECT_TRUE(screen->leftBarButton()->isHidden());
    EXPECT_TRUE(screen->rightBarButton()->isHidden());
}

} // namespace
