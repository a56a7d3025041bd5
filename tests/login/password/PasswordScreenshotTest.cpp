#include "PasswordTestFixture.h"

#include "RQChangePwdViewController.h"
#include "RQScreenRegistry.h"
#include "RQTextField.h"
#include "TestScreenshot.h"
#include "TestSupport.h"

#include <QImage>
#include <gtest/gtest.h>

// Keeps a picture of the password change for the documentation.
TEST_F(PasswordTest, ScreenshotOfThePasswordChange)
{
    m_session->signIn();
    ASSERT_TRUE(RQScreenRegistry::pushScreen(m_navigation, RQScreenRegistry::kChangePassword));
    auto *screen = qobject_cast<RQChangePwdViewController *>(topScreen());
    ASSERT_TRUE(screen);
    fill(screen->textFieldAtRow(0), "demo123");
    flush();
    const QImage image = m_window->grab().toImage();
    ASSERT_EQ(image.size() / image.devicePixelRatio(), QSize(375, 667));
    tvx::test::saveScreenshot(m_window.get(), image, QStringLiteral("password-change.png"));
}
