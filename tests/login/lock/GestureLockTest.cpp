#include "LockTestFixture.h"
#include "RQProgressHUB.h"
#include "RQHUDView.h"

#include "AlertViewController.h"
#include "HomePageController.h"
#include "RQHTTPManager.h"
#include "LoginManager.h"
#include "RQButton.h"
#include "RQClock.h"
#include "RQGesturePwdMgrController.h"
#include "RQLockScreens.h"
#include "RQLoginViewController.h"
#include "RQPwdManagerController.h"
#include "RQPwdSwitchCell.h"
#include "RQScreenRegistry.h"
#include "RQSecurityClock.h"
#include "RQSwitchControl.h"
#include "RQTextField.h"
#include "RQUserDefaults.h"
#include "RQVerificationPwdController.h"
#include "TestSupport.h"
#include "ZqLockManager.h"
#include "ZqSwipeMainView.h"
#include "ZqSwipePasswordData.h"
#include "ZqSwipePasswordViewController.h"

#include "GroupImageView.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

using tvx::test::waitUntil;

namespace {

class GestureLockTest : public LockTest
{
protected:
    static ZqSwipePasswordViewController *unlockScreen()
    {
        return qobject_cast<ZqSwipePasswordViewController *>(ZqLockManager::lockScreen());
    }
    static QString promptOf(ZqSwipePasswordViewController *screen)
    {
        return screen && screen->mainView() ? screen->mainView()->titleLabel()->text() : QString();
    }
    // The gesture settings reached as a user does: the menu, then "手势密码".
    RQGesturePwdMgrController *openGestureSettings()
    {
        EXPECT_TRUE(RQScreenRegistry::pushScreen(m_navigation, RQLockScreens::kPasswordManager));
        auto *menu = qobject_cast<RQPwdManagerController *>(topScreen());
        EXPECT_TRUE(menu);
        if (!menu)
            return nullptr;
        tap(menu->cellAt(0, 1));
        auto *settings = qobject_cast<RQGesturePwdMgrController *>(topScreen());
        EXPECT_TRUE(settings);
        return settings;
    }
    static RQSwitchControl *switchAt(RQGesturePwdMgrController *settings, int row)
    {
        auto *cell = qobject_cast<RQPwdSwitchCell *>(settings->cellAt(0, row));
        return cell ? cell->kaiGuanSwitch() : nullptr;
    }
};

TEST_F(GestureLockTest, SettingAPatternNeedsTheLoginPasswordAndTwoEqualEntries)
{
    m_session->signIn();
    RQGesturePwdMgrController *settings = openGestureSettings();
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->title(), "手势密码");
    ASSERT_TRUE(switchAt(settings, 0));
    EXPECT_FALSE(switchAt(settings, 0)->isChecked());
    tap(switchAt(settings, 0));

    auto *verification = qobject_cast<RQVerificationPwdController *>(topScreen());
    ASSERT_TRUE(verification);
    EXPECT_EQ(verification->title(), "密码验证");
    EXPECT_EQ(verification->accountField()->text(), "demo");
    tap(verification->footerButton());
    EXPECT_TRUE(waitUntil([] { return hudText() == "请输入登录密码"; }));
    fill(verification->passwordField(), "wrong");
    tap(verification->footerButton());
    EXPECT_TRUE(waitUntil([] { return hudText() == "登录密码错误, 请重新输入"; }));
    fill(verification->passwordField(), "demo123");
    tap(verification->footerButton());

    auto *setScreen = qobject_cast<ZqSwipePasswordViewController *>(topScreen());
    ASSERT_TRUE(setScreen) << "the pattern screen takes the verification's place";
    EXPECT_EQ(m_navigation->viewControllers().indexOf(setScreen), m_navigation->viewControllers().indexOf(settings) + 1);
    EXPECT_EQ(setScreen->title(), "设置手势密码");
    EXPECT_EQ(promptOf(setScreen), "请输入手势密码");

    drawPattern(setScreen->mainView()->lockView(), "012");
    EXPECT_EQ(promptOf(setScreen), "请输入连接4-9个点的手势密码");
    drawPattern(setScreen->mainView()->lockView(), "0125");
    EXPECT_EQ(promptOf(setScreen), "请再次输入手势密码");
    drawPattern(setScreen->mainView()->lockView(), "0125");
    EXPECT_TRUE(waitUntil([] { return hudText() == "手势密码启用成功"; }));
    EXPECT_EQ(RQProgressHUB::hudView()->mode(), RQHUDView::Info);
    EXPECT_TRUE(waitUntil([this, settings] { return topScreen() == settings; }));

    const ZqSwipePasswordData record = ZqSwipePasswordData::share();
    EXPECT_EQ(record.type(), ZqSwipePasswordData::Gesture);
    EXPECT_TRUE(record.isEqualPattern("0125"));
    EXPECT_EQ(record.failedCounter, 0u);
    EXPECT_TRUE(switchAt(settings, 0)->isChecked());
    ASSERT_TRUE(switchAt(settings, 1));
    EXPECT_TRUE(switchAt(settings, 1)->isChecked()) << "the path is shown";
}

TEST_F(GestureLockTest, DifferentSecondEntryStartsOverAfterOneSecond)
{
    m_session->signIn();
    auto *screen = ZqSwipePasswordViewController::defaultViewControllerWithStyle(ZqSwipePasswordViewController::StyleSet);
    m_navigation->pushViewController(screen, false);
    drawPattern(screen->mainView()->lockView(), "3456");
    drawPattern(screen->mainView()->lockView(), "3457");
    EXPECT_EQ(promptOf(screen), "两次密码输入不一致，请重新输入");
    EXPECT_TRUE(screen->mainView()->testAttribute(Qt::WA_TransparentForMouseEvents));
    RQSecurityClock::advance(1.0);
    EXPECT_FALSE(screen->mainView()->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_EQ(promptOf(screen), "请输入手势密码");
    EXPECT_EQ(ZqSwipePasswordData::share().type(), ZqSwipePasswordData::None);
}

TEST_F(GestureLockTest, LockComesBackAfterThreeHundredSecondsAway)
{
    signInWithGestureLock("1478");
    ZqLockManager *manager = ZqLockManager::share();
    manager->applicationWillResignActive();
    RQSecurityClock::advance(299.0);
    manager->applicationDidBecomeActive();
    EXPECT_FALSE(ZqLockManager::isLockWindowExist());

    manager->applicationWillResignActive();
    // Turning the wall clock back changes nothing: the time away is measured monotonically.
    RQClock::setFixedNow(QDateTime::currentDateTime().addDays(-1));
    RQSecurityClock::advance(300.0);
    manager->applicationDidBecomeActive();
    ASSERT_TRUE(ZqLockManager::isLockWindowExist());
    ZqSwipePasswordViewController *screen = unlockScreen();
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->title(), "锁屏手势密码");
    EXPECT_EQ(promptOf(screen), "") << "the label stays empty until the first entry";
    EXPECT_TRUE(screen->mainView()->loginButton()->isVisible());

    // Resigning and returning while the lock is up makes no second lock.
    QWidget *window = ZqLockManager::lockWindow();
    manager->applicationWillResignActive();
    RQSecurityClock::advance(400.0);
    manager->applicationDidBecomeActive();
    EXPECT_EQ(ZqLockManager::lockWindow(), window);

    drawPattern(screen->mainView()->lockView(), "1478");
    EXPECT_TRUE(waitUntil([] { return !ZqLockManager::isLockWindowExist(); }));
    EXPECT_TRUE(LoginManager::isLogin());
}

TEST_F(GestureLockTest, LaunchLocksOnlyASignedInUserWithALock)
{
    ZqLockManager::share()->applicationDidFinishLaunching();
    EXPECT_FALSE(ZqLockManager::isLockWindowExist()) << "nobody signed in";

    m_session->signIn();
    ZqLockManager::share()->applicationDidFinishLaunching();
    EXPECT_FALSE(ZqLockManager::isLockWindowExist()) << "no lock set";

    ZqSwipePasswordData record = ZqSwipePasswordData::share();
    record.setPassword("2580");
    record.setType(ZqSwipePasswordData::Gesture);
    record.save();
    ZqLockManager::share()->applicationDidFinishLaunching();
    EXPECT_TRUE(ZqLockManager::isLockWindowExist()) << "at launch whatever the time";
}

TEST_F(GestureLockTest, TheLockCoversAnAlertAlreadyOnScreen)
{
    signInWithGestureLock("1478");
    AlertViewController *alert = AlertViewController::alertWithTitle(QStringLiteral("提示"), QStringLiteral("更新"));
    alert->show();
    ASSERT_TRUE(waitUntil([alert] { return alert->isVisible(); }));
    ZqLockManager::showLockWindow(true);
    QWidget *lock = ZqLockManager::lockWindow();
    ASSERT_TRUE(lock);
    const QPoint centre = alert->mapTo(m_window.get(), alert->rect().center());
    QWidget *top = m_window->childAt(centre);
    EXPECT_TRUE(top && (top == lock || lock->isAncestorOf(top))) << "what a tap on the alert reaches is the lock";
    alert->dismiss();
}

TEST_F(GestureLockTest, FiveWrongPatternsLeadToThePasswordLogin)
{
    signInWithGestureLock("1478");
    RQUserDefaults::setRememberPwdBtnSelected(true);
    ZqLockManager::showLockWindow(true);
    ZqSwipePasswordViewController *screen = unlockScreen();
    ASSERT_TRUE(screen);
    drawPattern(screen->mainView()->lockView(), "12");
    EXPECT_EQ(promptOf(screen), "请输入连接4-9个点的手势密码");
    EXPECT_EQ(screen->failedCounter(), 0u) << "a short pattern is no failure";

    for (int left = 4; left >= 0; --left) {
        drawPattern(screen->mainView()->lockView(), "3675");
        if (left > 0) {
            EXPECT_EQ(promptOf(screen), QStringLiteral("手势输入错误，您还可以再输入%1次").arg(left));
        }
        EXPECT_EQ(ZqSwipePasswordData::share().failedCounter, quint64(5 - left)) << "the count is kept in the record";
    }
    AlertViewController *alert = screen->limitAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->titleLabel()->text(), "提示");
    EXPECT_EQ(alert->messageLabel()->text(), "您已连续输入5次错误，请使用密码登录。");
    QWidget *cover = alert->parentWidget();
    ASSERT_TRUE(cover);
    EXPECT_EQ(QRect(cover->mapTo(m_window.get(), QPoint(0, 0)), cover->size()), m_window->rect())
        << "the dimmed cover reaches every edge of the window";
    ASSERT_EQ(alert->buttons().size(), 1);
    tap(alert->buttons().first());

    EXPECT_TRUE(waitUntil([] { return !ZqLockManager::isLockWindowExist(); }));
    EXPECT_TRUE(waitUntil([this] { return loginScreen() != nullptr; }));
    EXPECT_FALSE(LoginManager::isLogin());
    EXPECT_FALSE(RQUserDefaults::rememberPwdBtnSelected()) << "the remembered password is forgotten";
    m_session->signIn();
    EXPECT_EQ(ZqSwipePasswordData::share().type(), ZqSwipePasswordData::None);
}

TEST_F(GestureLockTest, FailuresSurviveARestartAndTheButtonKeepsTheLock)
{
    signInWithGestureLock("1478");
    ZqLockManager::showLockWindow(true);
    drawPattern(unlockScreen()->mainView()->lockView(), "3675");
    drawPattern(unlockScreen()->mainView()->lockView(), "3675");
    ZqLockManager::reset();

    ZqLockManager::showLockWindow(true);
    ZqSwipePasswordViewController *screen = unlockScreen();
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->failedCounter(), 2u);
    drawPattern(screen->mainView()->lockView(), "3675");
    EXPECT_EQ(promptOf(screen), "手势输入错误，您还可以再输入2次");

    tap(screen->mainView()->loginButton());
    EXPECT_TRUE(waitUntil([this] { return loginScreen() != nullptr; }));
    EXPECT_FALSE(LoginManager::isLogin());
    m_session->signIn();
    EXPECT_EQ(ZqSwipePasswordData::share().type(), ZqSwipePasswordData::Gesture) << "the button keeps the lock";
}

TEST_F(GestureLockTest, ChangeStyleChecksTheOldPatternWithoutTouchingTheRecordCount)
{
    signInWithGestureLock("1478");
    auto *screen = ZqSwipePasswordViewController::defaultViewControllerWithStyle(ZqSwipePasswordViewController::StyleChange);
    m_navigation->pushViewController(screen, false);
    EXPECT_EQ(screen->title(), "验证原手势密码");
    EXPECT_EQ(promptOf(screen), "请输入原手势密码");
    drawPattern(screen->mainView()->lockView(), "3675");
    EXPECT_EQ(promptOf(screen), "原手势密码输入错误，请重新输入");
    EXPECT_EQ(screen->title(), "设置新手势密码");
    EXPECT_EQ(ZqSwipePasswordData::share().failedCounter, 0u);

    drawPattern(screen->mainView()->lockView(), "1478");
    EXPECT_EQ(promptOf(screen), "请输入新的手势密码");
    drawPattern(screen->mainView()->lockView(), "0246");
    EXPECT_EQ(promptOf(screen), "请再次输入新的手势密码");
    drawPattern(screen->mainView()->lockView(), "0248");
    RQSecurityClock::advance(1.0);
    EXPECT_EQ(promptOf(screen), "请输入新的手势密码") << "a mismatch returns to the new pattern";
    drawPattern(screen->mainView()->lockView(), "0246");
    drawPattern(screen->mainView()->lockView(), "0246");
    EXPECT_TRUE(waitUntil([] { return hudText() == "手势密码修改成功"; }));
    EXPECT_EQ(RQProgressHUB::hudView()->mode(), RQHUDView::Info);
    EXPECT_TRUE(ZqSwipePasswordData::share().isEqualPattern("0246"));
}

TEST_F(GestureLockTest, AnEndedSessionTakesTheLockAwayForTheServersText)
{
    signInWithGestureLock("1478");
    ZqLockManager::setFadeDurationMs(500);
    ZqLockManager::showLockWindow(true);
    ASSERT_TRUE(ZqLockManager::isLockWindowExist());
    m_session->backend().endSession(DemoSession::currentToken());

    std::optional<QString> refusal;
    RQHTTPManager::postURL(QStringLiteral("queryMainPageDataApp"), {}, nullptr,
                           [&refusal](bool, const ResponseData &, const RQError &error) { refusal = error.domain(); });
    ASSERT_TRUE(waitUntil([&] { return refusal.has_value(); }));
    EXPECT_TRUE(ZqLockManager::isLockWindowExist()) << "fading out";
    ZqLockManager::showLockWindow(true);
    EXPECT_TRUE(waitUntil([] { return !ZqLockManager::isLockWindowExist(); }));

    ASSERT_TRUE(waitUntil([this] { return m_home->tickOffAlert() && m_home->tickOffAlert()->isVisible(); }));
    AlertViewController *alert = m_home->tickOffAlert();
    EXPECT_EQ(alert->titleLabel()->text(), "提示");
    EXPECT_EQ(alert->messageLabel()->text(), *refusal);
    tap(alert->buttons().first());
    EXPECT_TRUE(waitUntil([this] { return loginScreen() != nullptr; }));
}

// A screen beneath the lock with a field that had the focus before the lock came up.
TEST_F(GestureLockTest, KeysTypedUnderTheLockStayInsideIt)
{
    signInWithGestureLock("1478");
    auto *beneath = new BaseViewController();
    auto *field = new QLineEdit(beneath);
    field->setObjectName(QStringLiteral("fieldBeneath"));
    field->setGeometry(20, 100, 200, 30);
    auto *other = new QLineEdit(beneath);
    other->setGeometry(20, 150, 200, 30);
    m_navigation->pushViewController(beneath, false);
    ASSERT_TRUE(waitUntil([field] { return field->isVisible(); }));
    tap(field);
    ASSERT_EQ(QApplication::focusWidget(), field);

    ZqLockManager::showLockWindow(true);
    QWidget *lock = ZqLockManager::lockWindow();
    ASSERT_TRUE(lock);
    const auto insideLock = [lock] {
        for (QWidget *w = QApplication::focusWidget(); w; w = w->parentWidget()) {
            if (w == lock)
                return true;
        }
        return false;
    };
    EXPECT_TRUE(insideLock()) << "the field beneath loses the focus";

    struct Step
    {
        const char *name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };
    const QList<Step> steps = {
        {"tab", Qt::Key_Tab, Qt::NoModifier},           {"tab again", Qt::Key_Tab, Qt::NoModifier},
        {"tab a third time", Qt::Key_Tab, Qt::NoModifier}, {"shift tab", Qt::Key_Backtab, Qt::ShiftModifier},
        {"ctrl tab", Qt::Key_Tab, Qt::ControlModifier},  {"ctrl v", Qt::Key_V, Qt::ControlModifier},
    };
    for (const Step &step : steps) {
        tvx::test::pressKeyInFocus(step.key, step.modifiers);
        EXPECT_TRUE(insideLock()) << step.name;
        tvx::test::typeIntoFocus(QStringLiteral("abc中"));
        EXPECT_TRUE(insideLock()) << step.name;
    }
    EXPECT_EQ(field->text(), QString());
    EXPECT_EQ(other->text(), QString());

    // Focus given to a field beneath by other means comes straight back.
    field->setFocus(Qt::OtherFocusReason);
    EXPECT_TRUE(insideLock());

    // Once unlocked, the keyboard works beneath again.
    drawPattern(unlockScreen()->mainView()->lockView(), "1478");
    ASSERT_TRUE(waitUntil([] { return !ZqLockManager::isLockWindowExist(); }));
    tap(field);
    tvx::test::typeIntoFocus(QStringLiteral("ok"));
    EXPECT_EQ(field->text(), QStringLiteral("ok"));
}

TEST_F(GestureLockTest, TheLockShowsTheUsersPhoto)
{
    signInWithGestureLock("1478");
    givePhotoToTheUser();
    ZqLockManager::showLockWindow(true);
    ZqSwipePasswordViewController *screen = unlockScreen();
    ASSERT_TRUE(screen);
    EXPECT_TRUE(screen->mainView()->imageView()->isVisible());
    EXPECT_TRUE(showsThePhoto(screen->mainView()->imageView()));
}

// Where the grid sits: a tenth of its side below the middle of the view; the set and change
// screens lie under the navigation bar (64 points shorter) and raise it by the bar's 44, the
// unlock screen fills the whole lock window.
TEST_F(GestureLockTest, TheGridSitsWhereEachStyleNeedsIt)
{
    signInWithGestureLock(QStringLiteral("0124"));
    ZqLockManager::share()->applicationDidFinishLaunching();
    ZqSwipePasswordViewController *unlock = unlockScreen();
    ASSERT_TRUE(unlock);
    flush();
    const int side = int(0.7 * 375);
    struct Row
    {
        const char *name;
        ZqSwipePasswordViewController *screen;
        QSize screenSize;
        double gridCentreY;
    };
    auto *set = ZqSwipePasswordViewController::defaultViewControllerWithStyle(ZqSwipePasswordViewController::StyleSet);
    m_navigation->pushViewController(set, false);
    flush();
    const Row rows[] = {
        {"unlock", unlock, QSize(375, 667), 667 / 2.0 + 0.1 * side},
        {"set", set, QSize(375, 603), 603 / 2.0 + 0.1 * side - 44},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.screen->size(), row.screenSize);
        ASSERT_TRUE(row.screen->mainView());
        EXPECT_EQ(row.screen->mainView()->size(), row.screenSize);
        const QRect grid = row.screen->mainView()->lockView()->geometry();
        EXPECT_EQ(grid.width(), side);
        EXPECT_NEAR(grid.top() + grid.height() / 2.0, row.gridCentreY, 1.0);
    }
}

} // namespace
