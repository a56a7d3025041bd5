#include "E2EApplication.h"

#include "RQFingerprintAuthenticator.h"

#include "RQGesturePwdMgrController.h"
#include "RQProgressHUB.h"
#include "RQPwdManagerController.h"
#include "RQPwdSwitchCell.h"
#include "RQSwitchControl.h"
#include "RQTextField.h"
#include "RQVerificationPwdController.h"
#include "TestSupport.h"
#include "ZqLockManager.h"
#include "ZqSwipePasswordViewController.h"

#include <QApplication>

using tvx::test::waitUntil;

namespace {

class PasswordCheckJourney : public E2EApplication
{
protected:
    void TearDown() override
    {
        E2EApplication::TearDown();
        ZqLockManager::reset();
    }
};

// Turning the gesture lock on asks for the login password on a screen whose password field takes
// the keyboard by itself: the user types at once, without a tap into the field.
TEST_F(PasswordCheckJourney, ThePasswordCheckTakesTypingWithoutATapIntoTheField)
{
    // The side-menu shell's personal-centre pane leads to the password menu.
    ASSERT_TRUE(signInOnTheSideShell());
    ASSERT_TRUE(openPersonalPaneRow(QStringLiteral("密码管理")));
    RQPwdManagerController *menu = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (menu = qobject_cast<RQPwdManagerController *>(topScreen())) != nullptr; }));
    // The menu lists its rows again once the fingerprint reader has answered; the tap goes to
    // the settled list (a question asked now is answered with or after the menu's).
    bool answered = false;
    RQFingerprintAuthenticator::shared()->refreshAvailability([&answered](int) { answered = true; });
    ASSERT_TRUE(waitUntil([&] { return answered; }, 15000));
    tap(rowCaptioned(menu, QStringLiteral("手势密码")));
    RQGesturePwdMgrController *settings = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (settings = qobject_cast<RQGesturePwdMgrController *>(topScreen())) != nullptr; }))
        << stack().join(',').toStdString();
    auto *row = qobject_cast<RQPwdSwitchCell *>(rowCaptioned(settings, QStringLiteral("手势密码")));
    ASSERT_TRUE(row);
    EXPECT_FALSE(row->kaiGuanSwitch()->isChecked());

    tap(row->kaiGuanSwitch());
    RQVerificationPwdController *check = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (check = qobject_cast<RQVerificationPwdController *>(topScreen())) != nullptr; }));
    EXPECT_EQ(check->title(), "密码验证");
    // The field the screen shows takes the focus by itself, a moment after the screen opens.
    ASSERT_TRUE(waitUntil([&] {
        RQTextField *field = check->passwordField();
        return field && field->isVisible() && QApplication::focusWidget() == field;
    }, 5000)) << "focus on " << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "nothing");
    ASSERT_TRUE(tvx::test::typeIntoFocus(QStringLiteral("demo123")));
    EXPECT_EQ(check->passwordField()->text(), "demo123");

    // The right password leads on to drawing the new pattern, in place of the check.
    tap(check->footerButton());
    ASSERT_TRUE(waitUntil([&] { return qobject_cast<ZqSwipePasswordViewController *>(topScreen()) != nullptr; }))
        << stack().join(',').toStdString();
    EXPECT_FALSE(stack().contains(QStringLiteral("verificationPwd"))) << stack().join(',').toStdString();
    RQProgressHUB::dismiss();
}

} // namespace
