// What the application says after a thing went through, reached by taps from the side-menu shell's
// menus: a sent feedback, all messages read, a gesture lock turned on and a sign-out each say so in
// the one general notice, the same box with the same info mark as every other message.

#include "E2EApplication.h"

#include "BaseTableViewController.h"
#include "BottomButtonView.h"
#include "HomeViewController.h"
#include "LoginManager.h"
#include "MessageCenterViewController.h"
#include "RQBaseButton.h"
#include "RQFeedbackHeadView.h"
#include "RQFeedbackViewController.h"
#include "RQFingerprintAuthenticator.h"
#include "RQGesturePwdMgrController.h"
#include "RQHUDView.h"
#include "RQPersonalCenterViewController.h"
#include "RQProgressHUB.h"
#include "RQPwdManagerController.h"
#include "RQPwdSwitchCell.h"
#include "RQSideMenuViewController.h"
#include "RQSwitchControl.h"
#include "RQTableView.h"
#include "RQTextField.h"
#include "RQVerificationPwdController.h"
#include "RootViewController.h"
#include "SegmentViewController.h"
#include "TestSupport.h"
#include "ZqLockManager.h"
#include "ZqSwipeLockNodeView.h"
#include "ZqSwipeLockView.h"
#include "ZqSwipeMainView.h"
#include "ZqSwipePasswordViewController.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QWindow>
#include <functional>

using tvx::test::waitUntil;

namespace {

class ConfirmationsJourney : public E2EApplication
{
protected:
    void TearDown() override
    {
        E2EApplication::TearDown();
        ZqLockManager::reset();
    }

    RootViewController *root() const { return qobject_cast<RootViewController *>(app()->rootViewController()); }

    // From wherever the last step left the user: the back button down to the home screen.
    void backHome()
    {
        RQProgressHUB::dismiss();
        while (stack().size() > 1 && !HasFatalFailure())
            tapBack();
        ASSERT_TRUE(waitUntil([&] { return topScreen() == root()->homeViewController(); })) << stack().join(',').toStdString();
    }

    // One finger through the grid's dots in the pattern's order.
    void drawPattern(ZqSwipeLockView *grid, const QString &pattern)
    {
        ASSERT_TRUE(grid && grid->isVisible());
        QWindow *handle = window()->windowHandle();
        ASSERT_TRUE(handle);
        QList<QPoint> points;
        for (const QChar digit : pattern)
            points << grid->mapTo(window(), grid->nodeArray().at(digit.digitValue())->geometry().center());
        QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, points.first());
        for (int i = 1; i < points.size(); ++i)
            QTest::mouseMove(handle, points.at(i));
        QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, points.last());
        QCoreApplication::processEvents();
    }

    // The menu's 意见反馈: an opinion, the numbers to answer on, 提交.
    void sendFeedback()
    {
        ASSERT_TRUE(openSideMenuRow(QStringLiteral("意见反馈")));
        RQFeedbackViewController *feedback = nullptr;
        ASSERT_TRUE(waitUntil([&] { return (feedback = qobject_cast<RQFeedbackViewController *>(topScreen())) != nullptr; }));
        tapToFocus(feedback->headView()->textView());
        ASSERT_TRUE(tvx::test::typeIntoFocus(QStringLiteral("审批提醒太多")));
        tapToFocus(feedback->fieldOfRow(0));
        tvx::test::replaceText(QApplication::focusWidget(), QStringLiteral("13800138000"));
        tapToFocus(feedback->fieldOfRow(1));
        tvx::test::replaceText(QApplication::focusWidget(), QStringLiteral("li.na@torvex.example"));
        auto *footer = qobject_cast<BottomButtonView *>(feedback->tableView()->tableFooterView());
        ASSERT_TRUE(footer);
        tap(footer->button());
    }

    // The menu's 通知中心, "全部已读" on its unread page.
    void readAllMessages()
    {
        ASSERT_TRUE(openSideMenuRow(QStringLiteral("通知中心")));
        SegmentViewController *messages = nullptr;
        ASSERT_TRUE(waitUntil([&] { return (messages = qobject_cast<SegmentViewController *>(topScreen())) != nullptr; }));
        auto *unread = qobject_cast<MessageCenterViewController *>(messages->viewControllers().value(0));
        ASSERT_TRUE(unread);
        ASSERT_TRUE(waitUntil([&] { return !unread->dataSource().dataList.isEmpty(); })) << "no unread message to mark";
        RQBaseButton *readAll = messages->rightBarButton();
        ASSERT_TRUE(readAll);
        ASSERT_EQ(readAll->currentTitle(), QStringLiteral("全部已读"));
        tap(readAll);
    }

    // The personal pane's 密码管理 → 手势密码: the switch, the login password, the same pattern twice.
    void turnTheGestureLockOn()
    {
        ASSERT_TRUE(openPersonalPaneRow(QStringLiteral("密码管理")));
        RQPwdManagerController *menu = nullptr;
        ASSERT_TRUE(waitUntil([&] { return (menu = qobject_cast<RQPwdManagerController *>(topScreen())) != nullptr; }));
        // The menu lists its rows again once the fingerprint reader has answered.
        bool answered = false;
        RQFingerprintAuthenticator::shared()->refreshAvailability([&answered](int) { answered = true; });
        ASSERT_TRUE(waitUntil([&] { return answered; }, 15000));
        tap(rowCaptioned(menu, QStringLiteral("手势密码")));
        RQGesturePwdMgrController *settings = nullptr;
        ASSERT_TRUE(waitUntil([&] { return (settings = qobject_cast<RQGesturePwdMgrController *>(topScreen())) != nullptr; }));
        auto *row = qobject_cast<RQPwdSwitchCell *>(rowCaptioned(settings, QStringLiteral("手势密码")));
        ASSERT_TRUE(row);
        tap(row->kaiGuanSwitch());
        RQVerificationPwdController *check = nullptr;
        ASSERT_TRUE(waitUntil([&] { return (check = qobject_cast<RQVerificationPwdController *>(topScreen())) != nullptr; }));
        tapToFocus(check->passwordField());
        ASSERT_TRUE(tvx::test::typeIntoFocus(QStringLiteral("demo123")));
        tap(check->footerButton());
        ZqSwipePasswordViewController *pattern = nullptr;
        ASSERT_TRUE(waitUntil([&] { return (pattern = qobject_cast<ZqSwipePasswordViewController *>(topScreen())) != nullptr; }));
        ASSERT_TRUE(waitUntil([&] { return pattern->mainView() && pattern->mainView()->lockView()->isVisible(); }));
        drawPattern(pattern->mainView()->lockView(), QStringLiteral("0125"));
        ASSERT_TRUE(waitUntil([&] { return pattern->mainView()->titleLabel()->text() == QStringLiteral("请再次输入手势密码"); }));
        drawPattern(pattern->mainView()->lockView(), QStringLiteral("0125"));
    }

    // The personal pane's footer "退出账号".
    void signOut()
    {
        tap(root()->homeViewController()->rightBarButton());
        ASSERT_TRUE(waitUntil([&] { return root()->visibleMenu() == RQSideMenuViewController::RightMenu; }));
        RQTableView *table = root()->personalCenterViewController()->tableView();
        QWidget *footer = table->tableFooterView();
        ASSERT_TRUE(footer);
        auto *button = footer->findChild<QAbstractButton *>();
        ASSERT_TRUE(button);
        table->ensureWidgetVisible(button, 0, 10);
        QCoreApplication::processEvents();
        tap(button);
    }
};

TEST_F(ConfirmationsJourney, EachConfirmationIsTheGeneralNotice)
{
    // The approver, whom messages wait for.
    ASSERT_TRUE(signInOnTheSideShell(QStringLiteral("manager")));

    const struct
    {
        const char *name;
        std::function<void()> act;
        QString said;
    } rows[] = {
        {"feedback sent", [&] { sendFeedback(); }, QStringLiteral("反馈成功")},
        {"all messages read", [&] { readAllMessages(); }, QStringLiteral("操作成功")},
        {"gesture lock on", [&] { turnTheGestureLockOn(); }, QStringLiteral("手势密码启用成功")},
        {"signed out", [&] { signOut(); }, QStringLiteral("成功退出账号")},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        backHome();
        ASSERT_FALSE(HasFatalFailure());
        row.act();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(waitUntil([&] { return hudText() == row.said; })) << hudText().toStdString();
        EXPECT_EQ(RQProgressHUB::hudView()->mode(), RQHUDView::Info);
        // Touches pass to the screen below, as under every notice.
        EXPECT_EQ(RQProgressHUB::hudView()->maskType(), RQProgressHUB::MaskTypeNone);
    }
    EXPECT_FALSE(LoginManager::isLogin());
}

} // namespace
