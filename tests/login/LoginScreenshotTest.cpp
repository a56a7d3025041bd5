#include "TestScreenshot.h"
#include "LoginTestFixture.h"

#include "LoginManager.h"
#include "RQLoginAlertView.h"
#include "RQLoginViewController.h"
#include "TestSupport.h"

#include <QDir>
#include <QImage>

// Keeps pictures of the login screen and the corporation chooser for the documentation.
TEST_F(LoginTest, ScreenshotsOfTheLoginScreenAndTheCorporationChooser)
{
    LoginManager::openLoginViewControllerAtViewController(m_root);
    RQLoginViewController *screen = loginScreen();
    ASSERT_TRUE(screen);
    flush();
    QImage image = m_window->grab().toImage();
    ASSERT_EQ(image.size() / image.devicePixelRatio(), QSize(375, 667));
    tvx::test::saveScreenshot(m_window.get(), image, QStringLiteral("login.png"));

    login(screen, QStringLiteral("twocorp"), QStringLiteral("demo123"));
    ASSERT_TRUE(tvx::test::waitUntil([screen] { return screen->corporationChooser() != nullptr; }));
    tvx::test::waitUntil([] { return hudText().isEmpty(); }, 3000);
    flush();
    tvx::test::saveScreenshot(m_window.get(), QStringLiteral("corporation-chooser.png"));
}
