#include "LoginTestFixture.h"

#include "ModuleManagementController.h"
#include "ModuleManager.h"
#include "RQMyCenterViewController.h"
#include "RQScreenRegistry.h"
#include "TestScreenshot.h"
#include "TestSupport.h"

#include <QFile>
#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class PersonalScreenshotTest : public LoginTest
{
protected:
    void TearDown() override
    {
        RQScreenRegistry::clear();
        LoginTest::TearDown();
    }

    void saveWindow(const QString &name)
    {
        flush();
        const QImage image = m_window->grab().toImage();
        ASSERT_EQ(image.size() / image.devicePixelRatio(), QSize(375, 667));
        ASSERT_TRUE(image.save(tvx::test::screenshotDir() + QLatin1Char('/') + name, "PNG"));
    }
};

// Keeps pictures of the personal centre and the module management for the documentation.
TEST_F(PersonalScreenshotTest, PersonalCentreAndModuleManagement)
{
    QFile::remove(ModuleManager::userModuleFilePath());
    RQMyCenterViewController::registerScreen();
    m_session->signIn();
    ASSERT_TRUE(RQScreenRegistry::pushScreen(m_navigation, RQScreenRegistry::kMyCenter));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
    saveWindow(QStringLiteral("personal-centre.png"));

    ASSERT_TRUE(RQScreenRegistry::pushScreen(m_navigation, RQMyCenterViewController::kModuleManagementScreen));
    auto *management = qobject_cast<ModuleManagementController *>(m_navigation->topViewController());
    ASSERT_TRUE(management);
    management->pressRightBarButton(nullptr);
    saveWindow(QStringLiteral("module-management.png"));
}

} // namespace
