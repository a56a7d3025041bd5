#include "AlertViewController.h"
#include "E2EApplication.h"
#include "FprintdStandIn.h"
#include "LoginManager.h"
#include "PrivateDBus.h"
#include "RQFingerprintPwdMgrController.h"
#include "RQFprintdFingerprintAuthenticator.h"
#include "RQProgressHUB.h"
#include "RQPwdManagerCell.h"
#include "RQPwdManagerController.h"
#include "RQPwdSwitchCell.h"
#include "RQSwitchControl.h"
#include "TestScreenshot.h"
#include "TestSupport.h"
#include "ZqFingerPasswordViewController.h"
#include "ZqLockManager.h"
#include "ZqSwipePasswordData.h"

#include <QAbstractButton>
#include <QLabel>
#include <memory>

using tvx::test::waitUntil;

namespace {

// The fingerprint lock of a machine whose fprintd (a stand-in on a bus of the test's own) holds
// prints of the system user the application runs as.
class FingerprintLockJourney : public E2EApplication
{
protected:
    void SetUp() override
    {
        E2EApplication::SetUp();
        // Saved ahead of the assertions, because GoogleTest runs TearDown even after a fatal
        // failure in SetUp, and TearDown writes this value back.
        m_noReaderAddress = qgetenv(RQFprintdFingerprintAuthenticator::kBusAddressVariable);
        ASSERT_TRUE(m_bus.start()) << m_bus.errorString().toStdString();
        m_fprintd = std::make_unique<FprintdStandIn>(m_bus.address());
        m_fprintd->setEnrolledFingers(RQFprintdFingerprintAuthenticator::systemUserName(), {QStringLiteral("right-index-finger")});
        ASSERT_TRUE(m_fprintd->publish());
        qputenv(RQFprintdFingerprintAuthenticator::kBusAddressVariable, m_bus.address().toUtf8());
    }

    void TearDown() override
    {
        E2EApplication::TearDown();
        ZqLockManager::reset();
        m_fprintd.reset();
        qputenv(RQFprintdFingerprintAuthenticator::kBusAddressVariable, m_noReaderAddress);
    }

    // The prompt the application shows for fprintd, once the reader waits for a finger.
    AlertViewController *promptWaitingForAFinger(int verifications)
    {
        // The number is the exact total since SetUp, not since the last prompt: 1 for switching
        // on, 2 for the next start, 3 for the retry after a wrong finger, 4 for the start after
        // that. A call too many runs into the timeout just as a call too few does.
        const bool waiting = waitUntil([&] {
            return m_fprintd->count(QStringLiteral("VerifyStart")) == verifications && m_fprintd->isVerifying();
        }, 15000);
        // EXPECT and not ASSERT, since a fatal assertion only compiles in a function returning
        // void; callers learn of the failure from the null prompt.
        EXPECT_TRUE(waiting) << m_fprintd->calls().join(' ').toStdString();
        return waiting ? shownAlert(QStringLiteral("fingerprintPrompt")) : nullptr;
    }

    // The side-menu shell's personal-centre pane, then its "密码管理".
    RQPwdManagerController *openPasswordMenu()
    {
        if (!openPersonalPaneRow(QStringLiteral("密码管理")))
            return nullptr;
        RQPwdManagerController *menu = nullptr;
        // The cast is repeated at each poll, so menu is still null when the wait runs out, and the
        // caller's ASSERT_TRUE stops the test.
        EXPECT_TRUE(waitUntil([&] { return (menu = qobject_cast<RQPwdManagerController *>(topScreen())) != nullptr; }));
        return menu;
    }

    PrivateDBus m_bus;
    std::unique_ptr<FprintdStandIn> m_fprintd;
    QByteArray m_noReaderAddress;
};

TEST_F(FingerprintLockJourney, SwitchedOnInTheCentreAskedAtTheNextStartAndGoneWithTheService)
{
    ASSERT_TRUE(signInOnTheSideShell());
    RQPwdManagerController *menu = openPasswordMenu();
    ASSERT_TRUE(menu);
    // Three rows while fprintd has an enrolled finger; the last stage expects two after the
    // service is gone.
    ASSERT_TRUE(waitUntil([&] { return menu->dataSource().size() == 3; })) << "the reader's row is listed";
    tap(rowCaptioned(menu, QStringLiteral("指纹密码")));
    RQFingerprintPwdMgrController *settings = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (settings = qobject_cast<RQFingerprintPwdMgrController *>(topScreen())) != nullptr; }));
    auto *row = qobject_cast<RQPwdSwitchCell *>(rowCaptioned(settings, QStringLiteral("指纹密码")));
    ASSERT_TRUE(row);
    EXPECT_FALSE(row->kaiGuanSwitch()->isChecked());

    // Switching on asks for the finger in the application's own prompt.
    tap(row->kaiGuanSwitch());
    AlertViewController *prompt = promptWaitingForAFinger(1);
    ASSERT_TRUE(prompt);
    EXPECT_EQ(prompt->titleLabel()->text(), "通过验证指纹解锁Torvex");
    EXPECT_EQ(prompt->messageLabel()->text(), "请将手指放在指纹识别器上");
    QStringList buttons;
    for (QAbstractButton *button : prompt->buttons())
        buttons << button->text();
    EXPECT_EQ(buttons, QStringList({"取消", "验证登录密码"}));
    m_fprintd->sendVerifyStatus(QStringLiteral("verify-match"), true);
    EXPECT_TRUE(waitUntil([] { return hudText() == "指纹密码启用成功"; }));
    EXPECT_TRUE(waitUntil([&] { return row->kaiGuanSwitch()->isChecked(); }));
    EXPECT_EQ(ZqSwipePasswordData::share().type(), ZqSwipePasswordData::Fingerprint);
    EXPECT_TRUE(waitUntil([&] { return !m_fprintd->isClaimed(); })) << "the reader is given back";

    // The next start covers the application and asks at once; a wrong finger is told and
    // asked again, the right one opens the application.
    startSideShell();
    ASSERT_TRUE(waitUntil([] { return ZqLockManager::isLockWindowExist(); }));
    ASSERT_TRUE(qobject_cast<ZqFingerPasswordViewController *>(ZqLockManager::lockScreen()));
    prompt = promptWaitingForAFinger(2);
    ASSERT_TRUE(prompt);
    // At the lock the last button leads to the password login, where the prompt for switching on
    // had 验证登录密码.
    EXPECT_EQ(prompt->buttons().last()->text(), "密码登录");
    m_fprintd->sendVerifyStatus(QStringLiteral("verify-no-match"), true);
    EXPECT_TRUE(waitUntil([&] { return prompt->messageLabel()->text() == "指纹不匹配，请再试一次"; }));
    tvx::test::saveScreenshot(window(), QStringLiteral("fingerprint-lock-prompt.png"));
    ASSERT_TRUE(promptWaitingForAFinger(3));
    EXPECT_TRUE(ZqLockManager::isLockWindowExist());
    m_fprintd->sendVerifyStatus(QStringLiteral("verify-match"), true);
    EXPECT_TRUE(waitUntil([] { return !ZqLockManager::isLockWindowExist(); }));
    EXPECT_TRUE(LoginManager::isLogin());
    EXPECT_EQ(stack(), QStringList({"HomeViewController"}));

    // At the start after that, fprintd goes away while it waits: the password login instead.
    startSideShell();
    ASSERT_TRUE(promptWaitingForAFinger(4));
    m_fprintd->vanish();
    ASSERT_TRUE(waitUntil([&] { return stack().contains(QStringLiteral("login")); }, 15000)) << stack().join(',').toStdString();
    EXPECT_TRUE(waitUntil([] { return !ZqLockManager::isLockWindowExist(); }));
    EXPECT_FALSE(LoginManager::isLogin());
    signInAgainAs(QStringLiteral("demo"));
    // Signing in again by password ends with no lock type set, so the fingerprint choice made
    // earlier does not outlive the lost service.
    EXPECT_EQ(ZqSwipePasswordData::share().type(), ZqSwipePasswordData::None);

    // Without fprintd the menu offers no fingerprint lock.
    RQProgressHUB::dismiss();
    // openPasswordMenu works from the shell's root screen, so everything stacked above it is
    // popped first.
    while (stack().size() > 1)
        tapBack();
    menu = openPasswordMenu();
    ASSERT_TRUE(menu);
    EXPECT_TRUE(waitUntil([&] { return menu->dataSource().size() == 2; }));
    EXPECT_EQ(menu->dataSource(), (QList<qint64>{RQPwdManagerCell::ChangePassword, RQPwdManagerCell::GesturePassword}));
}

} // namespace
