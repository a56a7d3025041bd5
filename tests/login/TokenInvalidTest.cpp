#include "LoginTestFixture.h"

#include "AlertViewController.h"
#include "HomePageController.h"
#include "LoginManager.h"
#include "RQAlertView.h"
#include "RQHTTPManager.h"
#include "RQLoginViewController.h"
#include "TestSupport.h"

#include <QAbstractButton>
#include <QLabel>

using tvx::test::waitUntil;

// The request road announces a refused session; the home page shows the server's text and,
// once confirmed, the login screen.
TEST_F(LoginTest, ARefusedSessionShowsTheServerTextThenTheLoginScreen)
{
    auto *home = new HomePageController();
    m_navigation->setViewControllers({home});
    flush();
    m_session->signIn(QStringLiteral("demo"));
    m_session->backend().invalidateSession(DemoSession::currentToken());

    std::optional<QString> refusal;
    RQHTTPManager::postURL(QStringLiteral("queryMainPageDataApp"), {}, nullptr,
                           [&refusal](bool, const ResponseData &, const RQError &error) { refusal = error.domain(); });
    ASSERT_TRUE(waitUntil([&] { return refusal.has_value(); }));
    ASSERT_TRUE(waitUntil([home] { return home->tickOffAlert() && home->tickOffAlert()->isVisible(); }));
    AlertViewController *alert = home->tickOffAlert();
    EXPECT_EQ(alert->titleLabel()->text(), "提示");
    EXPECT_FALSE(refusal->isEmpty());
    EXPECT_EQ(alert->messageLabel()->text(), *refusal);
    EXPECT_FALSE(LoginManager::isLogin());

    ASSERT_FALSE(alert->buttons().isEmpty());
    alert->pressButton(alert->buttons().first());
    flush();
    EXPECT_TRUE(waitUntil([this] { return loginScreen() != nullptr; }));
}
