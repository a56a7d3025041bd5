#include "LockTestFixture.h"

#include "RQGesturePwdMgrController.h"
#include "RQPwdManagerController.h"
#include "RQLockScreens.h"
#include "RQScreenRegistry.h"
#include "TestScreenshot.h"
#include "TestSupport.h"
#include "ZqLockManager.h"
#include "ZqSwipeMainView.h"
#include "ZqSwipePasswordData.h"
#include "ZqSwipePasswordViewController.h"

#include <QImage>
#include <gtest/gtest.h>

// Keeps pictures of the gesture lock and its settings for the documentation.
TEST_F(LockTest, ScreenshotsOfTheGestureLockAndTheLockSettings)
{
    signInWithGestureLock("0125");
    ZqLockManager::showLockWindow(true);
    auto *screen = qobject_cast<ZqSwipePasswordViewController *>(ZqLockManager::lockScreen());
    ASSERT_TRUE(screen);
    drawPattern(screen->mainView()->lockView(), "0367");
    flush();
    QImage image = m_window->grab().toImage();
    ASSERT_EQ(image.size() / image.devicePixelRatio(), QSize(375, 667));
    tvx::test::saveScreenshot(m_window.get(), image, QStringLiteral("gesture-lock.png"));
    ZqLockManager::reset();
    flush();

    ASSERT_TRUE(RQScreenRegistry::pushScreen(m_navigation, RQLockScreens::kPasswordManager));
    auto *menu = qobject_cast<RQPwdManagerController *>(topScreen());
    ASSERT_TRUE(menu);
    tap(menu->cellAt(0, 1));
    ASSERT_TRUE(qobject_cast<RQGesturePwdMgrController *>(topScreen()));
    tvx::test::waitUntil([] { return hudText().isEmpty(); }, 3000);
    flush();
    tvx::test::saveScreenshot(m_window.get(), QStringLiteral("lock-settings.png"));
}
