/*
 * Takes pictures of the personal centre and the pages reached from it. A test registers the
 * screens, signs in, pushes a screen by name onto the shared navigation and checks or waits for
 * what the picture needs. saveWindow then grabs the whole window and stores it under a fixed file
 * name. Screens pile up on the navigation stack, so each step works on the controller that is on
 * top at that moment.
 */
#include "LoginTestFixture.h"

#include "ModuleManagementController.h"
#include "ModuleManager.h"
#include "DemoEnvelope.h"
#include "EnterpriseBusinessCardController.h"
#include "LayoutLeftRightLabelView.h"
#include "RQAboutViewController.h"
#include "RQMyMoreController.h"
#include "RQPersonSettingViewController.h"
#include "RQMyCenterViewController.h"
#include "RQScreenRegistry.h"
#include "TestScreenshot.h"
#include "TestSupport.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Adds to the login fixture a clean-up of the screen registry and one way of saving a picture at a
// checked size.
class PersonalScreenshotTest : public LoginTest
{
protected:
    void TearDown() override
    {
        // The registry is reached through static calls, so screens registered by one test would
        // still be there for the next.
        RQScreenRegistry::clear();
        LoginTest::TearDown();
    }

    // Events are flushed first so that pending layout and painting reach the grab. A size mismatch
    // leaves this helper before anything is stored.
    void saveWindow(const QString &name)
    {
        flush();
        const QImage image = m_window->grab().toImage();
        // The grab is in device pixels: at a ratio of 2 it measures 750 x 1334, and dividing gives
        // the logical 375 x 667.
        ASSERT_EQ(image.size() / image.devicePixelRatio(), QSize(375, 667));
        tvx::test::saveScreenshot(m_window.get(), image, name);
    }
};

// Keeps pictures of the personal centre and the module management for the documentation.
TEST_F(PersonalScreenshotTest, PersonalCentreAndModuleManagement)
{
    // A module file left by an earlier run could otherwise change what the pictures show.
    QFile::remove(ModuleManager::userModuleFilePath());
    RQMyCenterViewController::registerScreen();
    m_session->signIn();
    ASSERT_TRUE(RQScreenRegistry::pushScreen(m_navigation, RQScreenRegistry::kMyCenter));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
    saveWindow(QStringLiteral("personal-centre.png"));

    ASSERT_TRUE(RQScreenRegistry::pushScreen(m_navigation, RQMyCenterViewController::kModuleManagementScreen));
    auto *management = qobject_cast<ModuleManagementController *>(m_navigation->topViewController());
    ASSERT_TRUE(management);
    // Called directly, without a tap, so the picture shows the screen as it is after the press.
    management->pressRightBarButton(nullptr);
    saveWindow(QStringLiteral("module-management.png"));
}

// The personal settings, the about page and the business card, filled from the demo back end.
TEST_F(PersonalScreenshotTest, ProfilePages)
{
    RQMyCenterViewController::registerScreen();
    m_session->signIn();
    // Scripted before the push, so the reply is ready whenever the screen asks for it.
    m_session->backend().scriptReply(QStringLiteral("queryEmpOtherCertApp"),
                                     DemoEnvelope::success(QJsonArray{QJsonObject{
                                         {QStringLiteral("id"), QStringLiteral("CERT-1")},
                                         {QStringLiteral("type"), QStringLiteral("2")},
                                         {QStringLiteral("idNumber"), QStringLiteral("E12345678")},
                                         {QStringLiteral("validityDate"), QStringLiteral("2030-06-30")},
                                         {QStringLiteral("nationality"), QStringLiteral("中国")}}}));
    ASSERT_TRUE(RQScreenRegistry::pushScreen(m_navigation, RQMyCenterViewController::kPersonSettingScreen));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
    auto *settings = qobject_cast<RQPersonSettingViewController *>(m_navigation->topViewController());
    ASSERT_TRUE(settings);
    // One certificate was scripted, so a count of one shows that the reply has arrived and the
    // picture will include it.
    ASSERT_TRUE(tvx::test::waitUntil([settings] { return settings->dataSouce().certificateArray.size() == 1; }));
    saveWindow(QStringLiteral("profile-personal-settings.png"));

    ASSERT_TRUE(RQScreenRegistry::pushScreen(m_navigation, RQMyMoreController::kAboutScreen));
    saveWindow(QStringLiteral("profile-about.png"));

    ASSERT_TRUE(RQScreenRegistry::pushScreen(m_navigation, RQMyCenterViewController::kBusinessCardScreen));
    auto *card = qobject_cast<EnterpriseBusinessCardController *>(m_navigation->topViewController());
    ASSERT_TRUE(card);
    // The rows view can still be null just after the push; waiting for it avoids a picture without
    // the rows.
    ASSERT_TRUE(tvx::test::waitUntil([card] { return card->rowsView() != nullptr; }));
    saveWindow(QStringLiteral("profile-business-card.png"));

    // The pages under "更多" and the application settings.
    const struct {
        QString screen;
        const char *picture;
    } pages[] = {{RQMyMoreController::kScreenName, "profile-more.png"},
                 {RQMyMoreController::kFeedbackScreen, "profile-feedback.png"},
                 {RQMyMoreController::kOperationGuideScreen, "profile-operation-guide.png"},
                 {RQMyCenterViewController::kAppSettingScreen, "profile-app-settings.png"}};
    for (const auto &page : pages) {
        ASSERT_TRUE(RQScreenRegistry::pushScreen(m_navigation, page.screen)) << page.picture;
        BaseViewController *shown = m_navigation->topViewController();
        ASSERT_TRUE(tvx::test::waitUntil([shown] { return shown->isVisible(); })) << page.picture;
        saveWindow(QString::fromLatin1(page.picture));
        // Popping without animation puts the business card back on top at once, so the next page
        // is pushed from the same place.
        m_navigation->popViewControllerAnimated(false);
    }
}

} // namespace
