#include "LockTestFixture.h"
#include "RQProgressHUB.h"
#include "RQHUDView.h"

#include "GroupImageView.h"

#include "AlertViewController.h"
#include "HomePageController.h"
#include "LoginManager.h"
#include "RQBaseButton.h"
#include "RQFingerprintAuthenticator.h"
#include "RQFingerprintPrompt.h"
#include "RQFingerprintPwdMgrController.h"
#include "RQLockScreens.h"
#include "RQPwdManagerCell.h"
#include "RQPwdManagerController.h"
#include "RQPwdSwitchCell.h"
#include "RQScreenRegistry.h"
#include "RQSecurityClock.h"
#include "RQSwitchControl.h"
#include "RQTextField.h"
#include "RQVerificationPwdController.h"
#include "ScriptedFingerprintAuthenticator.h"
#include "TestSupport.h"
#include "ZqFingerPasswordViewController.h"
#include "ZqLockManager.h"
#include "ZqSwipePasswordData.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <gtest/gtest.h>

using tvx::test::waitUntil;

namespace {

using Fingerprint = RQFingerprintAuthenticator;

class FingerprintLockTest : public LockTest
{
protected:
    void signInWithFingerprintLock()
    {
        m_session->signIn();
        ZqSwipePasswordData::share().savePasswordTypeToFingerprint();
    }
    RQPwdManagerController *openMenu()
    {
        EXPECT_TRUE(RQScreenRegistry::pushScreen(m_navigation, RQLockScreens::kPasswordManager));
        auto *menu = qobject_cast<RQPwdManagerController *>(topScreen());
        EXPECT_TRUE(menu);
        if (menu) {
            EXPECT_EQ(menu->title(), "密码管理");
        }
        return menu;
    }
    RQFingerprintPwdMgrController *openFingerprintSettings()
    {
        RQPwdManagerController *menu = openMenu();
        if (!menu)
            return nullptr;
        tap(menu->cellAt(0, 2));
        return qobject_cast<RQFingerprintPwdMgrController *>(topScreen());
    }
    static RQSwitchControl *fingerprintSwitch(RQFingerprintPwdMgrController *settings)
    {
        auto *cell = qobject_cast<RQPwdSwitchCell *>(settings->cellAt(0, 0));
        return cell ? cell->kaiGuanSwitch() : nullptr;
    }
};

TEST_F(FingerprintLockTest, WithoutAReaderNoFingerprintRowAndNoFingerprintLock)
{
    m_session->signIn();
    RQPwdManagerController *menu = openMenu();
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->dataSource(), (QList<qint64>{RQPwdManagerCell::ChangePassword, RQPwdManagerCell::GesturePassword}));
    EXPECT_EQ(qobject_cast<RQPwdManagerCell *>(menu->cellAt(0, 0))->headLabel()->text(), "修改密码");
    EXPECT_EQ(qobject_cast<RQPwdManagerCell *>(menu->cellAt(0, 1))->headLabel()->text(), "手势密码");

    // A fingerprint lock from elsewhere cannot be proved here: the password login takes over.
    ZqSwipePasswordData::share().savePasswordTypeToFingerprint();
    ZqLockManager::share()->applicationDidFinishLaunching();
    EXPECT_FALSE(ZqLockManager::isLockWindowExist());
    EXPECT_TRUE(waitUntil([this] { return loginScreen() != nullptr; }));
    EXPECT_FALSE(LoginManager::isLogin());
}

TEST_F(FingerprintLockTest, UnlockScreenAsksAtOnceAndAnswersEachReply)
{
    ScriptedFingerprintAuthenticator *reader = installFingerprint(Fingerprint::Usable);
    signInWithFingerprintLock();
    ZqLockManager::share()->applicationDidFinishLaunching();
    ASSERT_TRUE(ZqLockManager::isLockWindowExist());
    auto *screen = qobject_cast<ZqFingerPasswordViewController *>(ZqLockManager::lockScreen());
    ASSERT_TRUE(screen);
    EXPECT_TRUE(reader->hasPrompt()) << "the prompt is on screen with the lock";
    EXPECT_EQ(reader->lastFallbackTitle(), "密码登录");
    EXPECT_EQ(reader->lastReason(), "通过验证指纹解锁Torvex");

    ASSERT_TRUE(reader->answer(false, Fingerprint::UserCancel));
    EXPECT_TRUE(waitUntil([] { return !ZqFingerPasswordViewController::isChecking(); }));
    QCoreApplication::processEvents();
    EXPECT_TRUE(ZqLockManager::isLockWindowExist()) << "a cancelled prompt leaves the lock";

    tap(screen->figerButton());
    EXPECT_EQ(reader->checks(), 2);
    ASSERT_TRUE(reader->answer(true, 0));
    EXPECT_TRUE(waitUntil([] { return !ZqLockManager::isLockWindowExist(); }));
    EXPECT_TRUE(LoginManager::isLogin());
    EXPECT_EQ(ZqSwipePasswordData::share().type(), ZqSwipePasswordData::Fingerprint);
}

TEST_F(FingerprintLockTest, TheLockShowsTheUsersPhoto)
{
    installFingerprint(Fingerprint::Usable);
    signInWithFingerprintLock();
    givePhotoToTheUser();
    ZqLockManager::showLockWindow(true);
    auto *screen = qobject_cast<ZqFingerPasswordViewController *>(ZqLockManager::lockScreen());
    ASSERT_TRUE(screen);
    EXPECT_TRUE(screen->imageView()->isVisible());
    EXPECT_TRUE(showsThePhoto(screen->imageView()));
}

TEST_F(FingerprintLockTest, PromptFallbackTurnsTheLockOffAndLeadsToLogin)
{
    ScriptedFingerprintAuthenticator *reader = installFingerprint(Fingerprint::Usable);
    signInWithFingerprintLock();
    ZqLockManager::showLockWindow(true);
    ASSERT_TRUE(reader->answer(false, Fingerprint::UserFallback));
    EXPECT_TRUE(waitUntil([this] { return loginScreen() != nullptr; }));
    EXPECT_FALSE(ZqLockManager::isLockWindowExist());
    EXPECT_FALSE(LoginManager::isLogin());
    m_session->signIn();
    EXPECT_EQ(ZqSwipePasswordData::share().type(), ZqSwipePasswordData::None);
}

TEST_F(FingerprintLockTest, ReturningWithoutUsableFingerprintAsksForThePassword)
{
    ScriptedFingerprintAuthenticator *reader = installFingerprint(Fingerprint::Usable);
    signInWithFingerprintLock();
    ZqLockManager::showLockWindow(true);
    ASSERT_TRUE(reader->answer(false, Fingerprint::SystemCancel));
    EXPECT_TRUE(waitUntil([] { return !ZqFingerPasswordViewController::isChecking(); }));

    ZqLockManager::share()->applicationWillEnterForeground();
    EXPECT_EQ(reader->checks(), 2) << "back in the foreground: asked again";
    ASSERT_TRUE(reader->answer(false, Fingerprint::SystemCancel));
    EXPECT_TRUE(waitUntil([] { return !ZqFingerPasswordViewController::isChecking(); }));

    reader->setAvailability(Fingerprint::NotEnrolled);
    ZqLockManager::share()->applicationWillEnterForeground();
    EXPECT_TRUE(waitUntil([this] { return loginScreen() != nullptr; }));
    EXPECT_FALSE(LoginManager::isLogin()) << "no open application without proof";
}

TEST_F(FingerprintLockTest, ReaderStillBeingAskedAtLaunchCoversTheApplication)
{
    ScriptedFingerprintAuthenticator *reader = installFingerprint(Fingerprint::NotSupported);
    reader->setKnowsAvailability(false);
    signInWithFingerprintLock();
    ZqLockManager::share()->applicationDidFinishLaunching();
    ASSERT_TRUE(ZqLockManager::isLockWindowExist()) << "no open application while the reader is asked";
    ASSERT_TRUE(qobject_cast<ZqFingerPasswordViewController *>(ZqLockManager::lockScreen()));
    EXPECT_TRUE(reader->hasPrompt());

    // The check finds no reader: the password login.
    reader->setKnowsAvailability(true);
    ASSERT_TRUE(reader->answer(false, Fingerprint::NotAvailable));
    EXPECT_TRUE(waitUntil([this] { return loginScreen() != nullptr; }));
    EXPECT_FALSE(ZqLockManager::isLockWindowExist());
    EXPECT_FALSE(LoginManager::isLogin());
}

TEST_F(FingerprintLockTest, ACheckThatCouldNotRunLeadsToThePasswordOnlyWithoutAReader)
{
    const struct {
        int availability;
        bool stillLocked;
    } cases[] = {
        {Fingerprint::Usable, true},
        {Fingerprint::NotEnrolled, false},
        {Fingerprint::NotSupported, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.availability);
        ScriptedFingerprintAuthenticator *reader = installFingerprint(Fingerprint::Usable);
        signInWithFingerprintLock();
        ZqLockManager::showLockWindow(true);
        ASSERT_TRUE(ZqLockManager::isLockWindowExist());
        reader->setAvailability(c.availability);
        ASSERT_TRUE(reader->answer(false, Fingerprint::NotAvailable));
        EXPECT_TRUE(waitUntil([] { return !ZqFingerPasswordViewController::isChecking(); }));
        if (c.stillLocked) {
            flush();
            EXPECT_TRUE(ZqLockManager::isLockWindowExist());
            EXPECT_TRUE(LoginManager::isLogin());
        } else {
            EXPECT_TRUE(waitUntil([this] { return loginScreen() != nullptr; }));
            EXPECT_FALSE(ZqLockManager::isLockWindowExist());
            EXPECT_FALSE(LoginManager::isLogin());
        }
        ZqLockManager::reset();
        m_navigation->setViewControllers({m_home});
        flush();
    }
}

TEST_F(FingerprintLockTest, TheApplicationsOwnPromptWhereThePlatformHasNone)
{
    struct Case {
        const char *name;
        const char *button; // none: the reader answers
        bool unlocked;
        bool toLogin;
        quint64 lockType;
    };
    const Case cases[] = {
        {"取消", "取消", false, false, ZqSwipePasswordData::Fingerprint},
        {"密码登录", "密码登录", false, true, ZqSwipePasswordData::None},
        {"a matching finger", "", true, false, ZqSwipePasswordData::Fingerprint},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedFingerprintAuthenticator *reader = installFingerprint(Fingerprint::Usable);
        reader->setNeedsApplicationPrompt(true);
        signInWithFingerprintLock();
        ZqLockManager::showLockWindow(true);
        AlertViewController *prompt = RQFingerprintPrompt::shownPrompt();
        ASSERT_TRUE(prompt);
        EXPECT_TRUE(prompt->isVisible());
        EXPECT_TRUE(ZqLockManager::lockWindow()->isAncestorOf(prompt)) << "the prompt belongs to the lock";
        EXPECT_EQ(prompt->titleLabel()->text(), "通过验证指纹解锁Torvex");
        EXPECT_EQ(prompt->messageLabel()->text(), "请将手指放在指纹识别器上");
        ASSERT_EQ(prompt->buttons().size(), 2);
        EXPECT_EQ(prompt->buttons().at(0)->text(), "取消");
        EXPECT_EQ(prompt->buttons().at(1)->text(), "密码登录");
        reader->showScanState(Fingerprint::NoMatch);
        EXPECT_EQ(prompt->messageLabel()->text(), "指纹不匹配，请再试一次");
        reader->showScanState(Fingerprint::RemoveAndRetry);
        EXPECT_EQ(prompt->messageLabel()->text(), "请移开手指后再试一次");

        if (*c.button) {
            QAbstractButton *chosen = nullptr;
            for (QAbstractButton *button : prompt->buttons()) {
                if (button->text() == QString::fromUtf8(c.button))
                    chosen = button;
            }
            ASSERT_TRUE(chosen);
            tap(chosen);
        } else {
            ASSERT_TRUE(reader->answer(true, 0));
        }
        EXPECT_TRUE(waitUntil([] { return !RQFingerprintPrompt::shownPrompt() && !ZqFingerPasswordViewController::isChecking(); }));
        if (c.toLogin) {
            EXPECT_TRUE(waitUntil([this] { return loginScreen() != nullptr; }));
        }
        EXPECT_TRUE(waitUntil([&] { return ZqLockManager::isLockWindowExist() == !(c.unlocked || c.toLogin); }));
        EXPECT_EQ(LoginManager::isLogin(), !c.toLogin);
        if (!c.toLogin) {
            EXPECT_EQ(ZqSwipePasswordData::share().type(), c.lockType);
        } else {
            m_session->signIn();
            EXPECT_EQ(ZqSwipePasswordData::share().type(), c.lockType);
        }
        if (ZqLockManager::isLockWindowExist()) {
            // Closed by 取消: the screen's own button asks again.
            tap(qobject_cast<ZqFingerPasswordViewController *>(ZqLockManager::lockScreen())->figerButton());
            EXPECT_TRUE(RQFingerprintPrompt::shownPrompt());
            EXPECT_EQ(reader->checks(), 2);
        }
        ZqLockManager::reset();
        m_navigation->setViewControllers({m_home});
        flush();
    }
}

TEST_F(FingerprintLockTest, AClosedLockScreensLateCancelSparesTheNextScreensCheck)
{
    for (const bool nextScreen : {false, true}) {
        SCOPED_TRACE(nextScreen ? "a next lock screen asks" : "nothing asks after");
        ScriptedFingerprintAuthenticator *reader = installFingerprint(Fingerprint::Usable);
        signInWithFingerprintLock();
        ZqLockManager::showLockWindow(true);
        ASSERT_TRUE(reader->hasPrompt());
        // The lock goes while its prompt is up; its prompt is closed a second later.
        ZqLockManager::reset();
        flush();
        if (nextScreen) {
            ZqLockManager::showLockWindow(true);
            ASSERT_EQ(reader->checks(), 2);
        }
        RQSecurityClock::advance(1.5);
        QCoreApplication::processEvents();
        EXPECT_EQ(reader->hasPrompt(), nextScreen);
        ZqLockManager::reset();
        flush();
    }
}

TEST_F(FingerprintLockTest, SwitchingTheFingerprintLockOn)
{
    struct Case {
        int availability;
        bool success;
        int errorCode;
        const char *hud;
        bool on;
    };
    const Case cases[] = {
        {Fingerprint::Usable, true, 0, "指纹密码启用成功", true},
        {Fingerprint::Usable, false, Fingerprint::AuthenticationFailed, "指纹验证失败，未开启指纹密码", false},
        {Fingerprint::Usable, false, Fingerprint::UserCancel, "", false},
        {Fingerprint::NotSupported, false, 0, "当前设备不支持指纹解锁", false},
    };
    m_session->signIn();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.hud);
        ZqSwipePasswordData::share().savePasswordTypeToNone();
        ScriptedFingerprintAuthenticator *reader = installFingerprint(Fingerprint::Usable);
        RQFingerprintPwdMgrController *settings = openFingerprintSettings();
        ASSERT_TRUE(settings);
        EXPECT_EQ(settings->title(), "指纹密码");
        reader->setAvailability(c.availability);
        tap(fingerprintSwitch(settings));
        if (c.availability == Fingerprint::Usable) {
            EXPECT_EQ(reader->lastFallbackTitle(), "验证登录密码");
            ASSERT_TRUE(reader->answer(c.success, c.errorCode));
        }
        if (*c.hud) {
            EXPECT_TRUE(waitUntil([&] { return hudText() == QString::fromUtf8(c.hud); }));
            // Turned on or refused, the text is the general notice.
            EXPECT_EQ(RQProgressHUB::hudView()->mode(), RQHUDView::Info);
        }
        EXPECT_TRUE(waitUntil([&] { return fingerprintSwitch(settings)->isChecked() == c.on && !ZqFingerPasswordViewController::isChecking(); }));
        QCoreApplication::processEvents();
        EXPECT_EQ(fingerprintSwitch(settings)->isChecked(), c.on);
        EXPECT_EQ(ZqSwipePasswordData::share().type() == ZqSwipePasswordData::Fingerprint, c.on);
        m_navigation->setViewControllers({m_home});
        flush();
    }
}

TEST_F(FingerprintLockTest, NoEnrolledFingerShowsTheEnrolmentAlert)
{
    installFingerprint(Fingerprint::NotEnrolled);
    m_session->signIn();
    RQPwdManagerController *menu = openMenu();
    ASSERT_EQ(menu->dataSource().size(), 3) << "the reader exists, so the row is listed";
    tap(menu->cellAt(0, 2));
    auto *settings = qobject_cast<RQFingerprintPwdMgrController *>(topScreen());
    ASSERT_TRUE(settings);
    tap(fingerprintSwitch(settings));
    AlertViewController *alert = shownAlert(QString());
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->messageLabel()->text(), "您未设置指纹\n请在“设置 - Touch ID 与密码”中添加指纹");
    EXPECT_FALSE(fingerprintSwitch(settings)->isChecked());
    alert->dismiss();
}

TEST_F(FingerprintLockTest, PasswordFallbackInTheSettingsTurnsTheLockOn)
{
    ScriptedFingerprintAuthenticator *reader = installFingerprint(Fingerprint::Usable);
    m_session->signIn();
    RQFingerprintPwdMgrController *settings = openFingerprintSettings();
    ASSERT_TRUE(settings);
    tap(fingerprintSwitch(settings));
    ASSERT_TRUE(reader->answer(false, Fingerprint::UserFallback));
    ASSERT_TRUE(waitUntil([this] { return qobject_cast<RQVerificationPwdController *>(topScreen()) != nullptr; }));
    auto *verification = qobject_cast<RQVerificationPwdController *>(topScreen());
    fill(verification->passwordField(), "demo123");
    tap(verification->footerButton());
    EXPECT_TRUE(waitUntil([] { return hudText() == "指纹密码启用成功"; }));
    EXPECT_TRUE(waitUntil([this, settings] { return topScreen() == settings; }));
    EXPECT_EQ(ZqSwipePasswordData::share().type(), ZqSwipePasswordData::Fingerprint);
    EXPECT_TRUE(fingerprintSwitch(settings)->isChecked());
}

// The verification sets no limit: wrong passwords, however many, only say so; the user stays
// signed in on the screen, and the right password is still taken.
TEST_F(FingerprintLockTest, WrongPasswordsInTheVerificationKeepTheUserThere)
{
    m_session->signIn();
    auto *verification = new RQVerificationPwdController();
    int accepted = 0;
    verification->setResponseBlock([&accepted](const QVariant &value) { accepted += value.toInt(); });
    m_navigation->pushViewController(verification, false);
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        fill(verification->passwordField(), QStringLiteral("guess%1").arg(i));
        tap(verification->footerButton());
        EXPECT_EQ(hudText(), "登录密码错误, 请重新输入");
        EXPECT_EQ(shownAlert(QStringLiteral("提示")), nullptr);
        EXPECT_EQ(topScreen(), verification);
    }
    flush();
    EXPECT_TRUE(LoginManager::isLogin());
    EXPECT_EQ(loginScreen(), nullptr);
    EXPECT_EQ(accepted, 0);
    fill(verification->passwordField(), "demo123");
    tap(verification->footerButton());
    EXPECT_EQ(accepted, 1);
}

// The fingerprint screen fills the lock window; its photo sits a quarter of the screen's
// height and 20 points above the middle.
TEST_F(FingerprintLockTest, TheUnlockScreenFillsTheLockWindow)
{
    installFingerprint(Fingerprint::Usable);
    signInWithFingerprintLock();
    ZqLockManager::share()->applicationDidFinishLaunching();
    auto *screen = qobject_cast<ZqFingerPasswordViewController *>(ZqLockManager::lockScreen());
    ASSERT_TRUE(screen);
    flush();
    EXPECT_EQ(screen->geometry(), QRect(0, 0, 375, 667));
    const QRect avatar = screen->imageView()->geometry();
    EXPECT_NEAR(avatar.top() + avatar.height() / 2.0, 667 / 2.0 - 0.25 * 667 - 20, 1.0);
}

} // namespace
