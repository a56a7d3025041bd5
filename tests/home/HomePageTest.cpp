#include "TestScreenshot.h"
#include "RQAlertView.h"
#include "AlertViewController.h"
#include "BaseImageView.h"
#include "BaseNavigationController.h"
#include "BookingDefaultDisplay.h"
#include "DemoSession.h"
#include "HomeBottomView.h"
#include "HomePageCell.h"
#include "HomePageController.h"
#include "HomePageHeaderView.h"
#include "HomePageSplitView.h"
#include "LoginManager.h"
#include "ModuleManager.h"
#include "ModuleOpening.h"
#include "ModulePropertyList.h"
#include "PushService.h"
#include "BadgeImageView.h"
#include "RQAlertAnimation.h"
#include "RQNoteView.h"
#include "RQPageControl.h"
#include "YbCycleScroll.h"
#include "RQLoginFootView.h"
#include "RQLoginViewController.h"
#include "RQTextField.h"
#include "RQBaseButton.h"
#include "RQHTTPManager.h"
#include "RQHTTPRequestHome.h"
#include "RQHUDView.h"
#include "RQNotificationCenter.h"
#include "RQProgressHUB.h"
#include "RQScreenRegistry.h"
#include "ScreenStandIns.h"
#include "TestSupport.h"
#include "TripRemindView.h"
#include "UserDefaultsFile.h"
#include "UserPermission.h"
#include "UserInfo.h"
#include "UserMainPageData.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSettings>
#include <QTest>
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <utility>

using tvx::test::waitUntil;

namespace {

// Stands in for a screen the home page opens; it keeps what it was made with.
class TestScreen : public BaseViewController
{
public:
    TestScreen(const QString &name, const QVariantMap &arguments) : arguments(arguments) { setObjectName(name); }
    QVariantMap arguments;
};

void registerTestScreen(const QString &name)
{
    RQScreenRegistry::registerScreen(name, tvx::test::standInArguments(name), [name](const QVariantMap &arguments) { return new TestScreen(name, arguments); });
}

QString hudText()
{
    RQHUDView *hud = RQProgressHUB::hudView();
    return hud && hud->isShowing() ? hud->text() : QString();
}

// Calls back at the first paint of a widget.
class FirstPaintProbe : public QObject
{
public:
    FirstPaintProbe(QWidget *widget, std::function<void()> onPaint) : m_onPaint(std::move(onPaint))
    {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && m_onPaint)
            std::exchange(m_onPaint, {})();
        return false;
    }

private:
    std::function<void()> m_onPaint;
};

class HomePageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_session.isListening());
        BaseNavigationController::setTransitionDuration(0);
        BaseNavigationController::setClock([this] { return m_now; });
        HomePageController::setLongPressDuration(0);
        QFile::remove(ModuleManager::userModuleFilePath());
        QFile::remove(ModuleManager::userModuleHistoryFilePath());
        ModuleManager::setBundleModulePath(QString());
        DemoSession::signOut();
        UserMainPageData::notificationLoginOut();
        UserMainPageData::share()->recordsTotal = 0;
        RQScreenRegistry::clear();
        LoginManager::install();
        for (const QString &name : {RQScreenRegistry::kBillTypeGrid, RQScreenRegistry::kTripPlanList,
                                    RQScreenRegistry::kMyOrders, RQScreenRegistry::kBillList,
                                    RQScreenRegistry::kMessageList, RQScreenRegistry::kBookingContainer,
                                    RQScreenRegistry::kInvoiceVetting, RQScreenRegistry::kMyCenter,
                                    RQScreenRegistry::kTripPlan})
            registerTestScreen(name);
    }

    void TearDown() override
    {
        RQProgressHUB::dismiss();
        m_window.reset();
        BaseNavigationController::setClock({});
        ModuleManager::setBundleModulePath(QString());
        DemoSession::signOut();
    }

    // The application's window: the home page at the root of the navigation.
    HomePageController *launch()
    {
        m_window = std::make_unique<QWidget>();
        m_window->resize(375, 667);
        RQProgressHUB::setMainWindow(m_window.get());
        auto *home = new HomePageController();
        m_navigation = new BaseNavigationController(home, m_window.get());
        m_navigation->resize(375, 667);
        m_window->show();
        QCoreApplication::processEvents();
        return home;
    }

    QStringList stack() const
    {
        QStringList names;
        for (BaseViewController *screen : m_navigation->viewControllers())
            names << screen->objectName();
        return names;
    }

    // Signs the demo user in and tells the application, as the login screen does.
    void signIn(const QString &account = QStringLiteral("demo"))
    {
        m_session.signIn(account);
        LoginManager::saveLastestLoginUsername(account);
        RQNotificationCenter::postNotificationName(QString::fromLatin1(kNotificationKeyLoginSuccess));
    }

    // Signs in on the login screen on top of the stack, as the user does.
    void loginOnScreen(const QString &name = QStringLiteral("demo"), const QString &password = QStringLiteral("demo123"))
    {
        auto *screen = qobject_cast<RQLoginViewController *>(m_navigation->topViewController());
        ASSERT_TRUE(screen);
        tvx::test::replaceText(screen->usernameTextField(), name);
        tvx::test::replaceText(screen->passwordTextField(), password);
        QTest::mouseClick(screen->footView()->confirmButton(), Qt::LeftButton);
    }

    void nextTap() { m_now += 1; }

    void tapCell(HomePageController *home, int item)
    {
        nextTap();
        QTest::mouseClick(home->cells().at(item), Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
    }

    DemoSession m_session;
    std::unique_ptr<QWidget> m_window;
    BaseNavigationController *m_navigation = nullptr;
    double m_now = 1000;
};

TEST_F(HomePageTest, FramesOnAPhoneScreen)
{
    HomePageController *home = launch();
    EXPECT_EQ(stack(), QStringList({"homePage"}));
    EXPECT_TRUE(m_navigation->isNavigationBarHidden());
    EXPECT_EQ(home->size(), QSize(375, 667));
    EXPECT_EQ(home->bottomViewFrame(), QRect(0, 618, 375, 49));
    EXPECT_EQ(home->bottomView()->geometry(), QRect(0, 618, 375, 49));
    EXPECT_EQ(home->collectionViewFrame(), QRect(0, 0, 375, 618));
    EXPECT_EQ(home->collectionCellSize(), QSize(117, 109));
    EXPECT_EQ(home->collectionHeadSize(), QSize(375, 394));

    // Six home modules: two rows under the header and one line between them.
    ASSERT_EQ(home->cells().size(), 6);
    EXPECT_EQ(home->cells().at(0)->geometry(), QRect(6, 394, 117, 109));
    EXPECT_EQ(home->cells().at(5)->geometry(), QRect(252, 509, 117, 109));
    ASSERT_EQ(home->splitViewArray().size(), 1);
    EXPECT_DOUBLE_EQ(home->splitViewArray().first()->property("lineY").toDouble(), 506.0);
    EXPECT_EQ(home->splitViewArray().first()->x(), 14);
    EXPECT_EQ(home->splitViewArray().first()->width(), 347);
    QStringList titles;
    for (HomePageCell *cell : home->cells())
        titles << cell->titleLabel()->text();
    EXPECT_EQ(titles, QStringList({"事项申请", "费用报销", "我的行程", "我的单据", "我的消息", "我的订单"}));
    // "我的专票" and "抄送任务" wait off the home page with the new mark.
    EXPECT_TRUE(home->bottomView()->myNewImageView()->isVisible());
    EXPECT_FALSE(home->bottomView()->pageNumLabel()->isVisible());
    EXPECT_EQ(home->title(), "首页");
}

TEST_F(HomePageTest, SevenModulesScrollAndNoneLeaveOnlyTheHeader)
{
    const QString catalogue = tvx::test::profileDir() + QStringLiteral("/seven.plist");
    QVariantList modules;
    for (int type = 0; type < 7; ++type)
        modules << QVariantMap{{"name", QStringLiteral("模块%1").arg(type)}, {"imageName", "home_apply"},
                               {"isNew", false}, {"canMove", true}, {"section", 0}, {"isDelete", false}, {"type", type}};
    ASSERT_TRUE(ModulePropertyList::write(catalogue, modules));
    ModuleManager::setBundleModulePath(catalogue);
    HomePageController *home = launch();
    ASSERT_EQ(home->cells().size(), 7);
    EXPECT_EQ(home->splitViewArray().size(), 2);
    EXPECT_GE(home->cells().at(6)->y(), home->collectionViewFrame().height());
    EXPECT_GT(home->collectionView()->widget()->height(), home->collectionViewFrame().height());

    // The catalogue loses every module: the grid keeps its header and nothing else.
    ASSERT_TRUE(ModulePropertyList::write(catalogue, QVariantList()));
    QFile::remove(ModuleManager::userModuleFilePath());
    RQNotificationCenter::postNotificationName(QString::fromLatin1(kReloadModuleNotification));
    EXPECT_TRUE(home->cells().isEmpty());
    EXPECT_TRUE(home->splitViewArray().isEmpty());
    EXPECT_FALSE(home->moduleInfoWithIndexPath({0, 0}));
    EXPECT_FALSE(home->moduleInfoWithIndexPath({-1, 0}));
    EXPECT_FALSE(home->collectionViewCanMoveItemAtIndexPath(0));
    home->collectionViewDidSelectItemAtIndexPath(0);
    EXPECT_EQ(stack(), QStringList({"homePage"}));
    EXPECT_TRUE(home->headerView()->isVisible());
}

TEST_F(HomePageTest, SignedOutTapOpensLoginThenTheModule)
{
    HomePageController *home = launch();
    ModuleManager().moduleHistory();
    tapCell(home, 2); // 我的行程
    ASSERT_EQ(stack(), QStringList({"homePage", "login"}));
    EXPECT_TRUE(ModuleManager().moduleHistory().isEmpty());

    loginOnScreen();
    ASSERT_TRUE(waitUntil([&] { return stack() == QStringList({"homePage", RQScreenRegistry::kTripPlanList}); }));
    EXPECT_EQ(ModuleManager().moduleHistory(), QList<qint64>({2}));

    // Signed in, the grid module opens at once with its arguments.
    m_navigation->popToRootViewControllerAnimated(false);
    tapCell(home, 0); // 事项申请
    ASSERT_EQ(stack(), QStringList({"homePage", RQScreenRegistry::kBillTypeGrid}));
    auto *grid = static_cast<TestScreen *>(m_navigation->topViewController());
    EXPECT_EQ(grid->arguments.value("billClassifyType").toInt(), 1);
    EXPECT_EQ(ModuleManager().moduleHistory(), QList<qint64>({2, 0}));
}

TEST_F(HomePageTest, ModulesNotInstalledYetAskForTheLoginFirstThenSaySo)
{
    HomePageController *home = launch();
    // A module whose screen this build leaves out (我的订单 here): the module opening, the one
    // road that may find no screen, asks first and says so without failing.
    RQScreenRegistry::unregisterScreen(RQScreenRegistry::kMyOrders);
    tapCell(home, 5); // 我的订单
    ASSERT_EQ(stack(), QStringList({"homePage", "login"}));
    EXPECT_TRUE(hudText().isEmpty());

    // After the login the login screen closes, nothing opens and nothing is recorded.
    loginOnScreen();
    ASSERT_TRUE(waitUntil([&] { return stack() == QStringList({"homePage"}); }));
    EXPECT_EQ(hudText(), "该功能暂未开放");
    EXPECT_TRUE(ModuleManager().moduleHistory().isEmpty());

    // Signed in, the tap says so at once.
    RQProgressHUB::dismiss();
    tapCell(home, 5);
    EXPECT_EQ(stack(), QStringList({"homePage"}));
    EXPECT_EQ(hudText(), "该功能暂未开放");
    EXPECT_TRUE(ModuleManager().moduleHistory().isEmpty());

    // The bottom bar's "数据" is no module: its screen missing from the build is a fault, which
    // fails the test; the user is told the function is not open.
    RQProgressHUB::dismiss();
    RQScreenRegistry::unregisterScreen(RQScreenRegistry::kCostSelect);
    nextTap();
    const QStringList failures = tvx::test::failuresWhile([&] { QTest::mouseClick(home->bottomView()->shuJvBtn(), Qt::LeftButton); });
    EXPECT_EQ(failures.size(), 1);
    EXPECT_EQ(stack(), QStringList({"homePage"}));
    EXPECT_EQ(hudText(), "该功能暂未开放");
}

TEST_F(HomePageTest, SignedOutBottomBarEntriesWithoutTheirScreensAskForTheLogin)
{
    struct Row
    {
        const char *entry;
        QString screen;
    };
    const Row rows[] = {{"审批", RQScreenRegistry::kInvoiceVetting}, {"数据", RQScreenRegistry::kCostSelect}};
    HomePageController *home = launch();
    const auto buttonOf = [home](const QString &entry) -> RQBaseButton * {
        HomeBottomView *bar = home->bottomView();
        if (entry == QStringLiteral("我的"))
            return bar->woDeBtn();
        return entry == QStringLiteral("审批") ? bar->shenPiBtn() : bar->shuJvBtn();
    };
    for (const Row &row : rows) {
        const QString entry = QString::fromUtf8(row.entry);
        RQScreenRegistry::unregisterScreen(row.screen);
        nextTap();
        QTest::mouseClick(buttonOf(entry), Qt::LeftButton);
        EXPECT_EQ(stack(), QStringList({"homePage", "login"})) << row.entry;
        EXPECT_TRUE(hudText().isEmpty()) << row.entry;
        m_navigation->popToRootViewControllerAnimated(false);
    }
    // "我的" opens without a login: without its screen the tap is a fault of the build, logged
    // and said, and no login is offered in its place.
    RQScreenRegistry::unregisterScreen(RQScreenRegistry::kMyCenter);
    nextTap();
    const QStringList failures = tvx::test::failuresWhile([&] { QTest::mouseClick(buttonOf(QStringLiteral("我的")), Qt::LeftButton); });
    EXPECT_EQ(failures.size(), 1);
    EXPECT_EQ(stack(), QStringList({"homePage"}));
    EXPECT_EQ(hudText(), "该功能暂未开放");
}

TEST_F(HomePageTest, BottomBarEntries)
{
    HomePageController *home = launch();
    // "我的" opens without a login.
    nextTap();
    QTest::mouseClick(home->bottomView()->woDeBtn(), Qt::LeftButton);
    EXPECT_EQ(stack(), QStringList({"homePage", RQScreenRegistry::kMyCenter}));
    m_navigation->popToRootViewControllerAnimated(false);

    // The other three ask for a login first.
    nextTap();
    QTest::mouseClick(home->bottomView()->shenPiBtn(), Qt::LeftButton);
    ASSERT_EQ(stack(), QStringList({"homePage", "login"}));
    loginOnScreen();
    ASSERT_TRUE(waitUntil([&] { return stack() == QStringList({"homePage", RQScreenRegistry::kInvoiceVetting}); }));
    m_navigation->popToRootViewControllerAnimated(false);

    // Travel opens the booking container on the user's default page (all bookings opened: flight).
    nextTap();
    QTest::mouseClick(home->bottomView()->chaiLvBtn(), Qt::LeftButton);
    ASSERT_EQ(stack(), QStringList({"homePage", RQScreenRegistry::kBookingContainer}));
    EXPECT_EQ(static_cast<TestScreen *>(m_navigation->topViewController())->arguments.value("type").toInt(), 1);
}

// The default booking page belongs to the user: a signed-out tap on 差旅 opens the page the
// user who then signs in chose, not the one of nobody.
TEST_F(HomePageTest, SignedOutTravelTapOpensTheDefaultPageOfWhoSignsIn)
{
    signIn();
    const QVariant before = UserDefaultsFile::open()->value(BookingDefaultDisplay::kSettingsKey);
    const std::shared_ptr<void> restore(nullptr, [before](void *) {
        auto settings = UserDefaultsFile::open();
        if (before.isValid())
            settings->setValue(BookingDefaultDisplay::kSettingsKey, before);
        else
            settings->remove(BookingDefaultDisplay::kSettingsKey);
        UserDefaultsFile::save(*settings);
    });
    BookingDefaultDisplay::setTravelTripBookingDefaultDisplay(UserPermission::Hotel);
    ASSERT_EQ(BookingDefaultDisplay::travelTripBookingDefaultDisplay(), int(UserPermission::Hotel));
    DemoSession::signOut();
    ASSERT_FALSE(LoginManager::isLogin());

    HomePageController *home = launch();
    QWidget *travel = home->bottomView()->chaiLvBtn();
    const QPoint at = travel->mapTo(m_window.get(), travel->rect().center());
    QWidget *hit = m_window->childAt(at);
    ASSERT_TRUE(hit == travel || travel->isAncestorOf(hit));
    nextTap();
    ASSERT_TRUE(tvx::test::tapOnWindow(travel));
    ASSERT_EQ(stack(), QStringList({"homePage", "login"}));
    loginOnScreen();
    ASSERT_TRUE(waitUntil([&] { return stack() == QStringList({"homePage", RQScreenRegistry::kBookingContainer}); }));
    EXPECT_EQ(static_cast<TestScreen *>(m_navigation->topViewController())->arguments.value("type").toInt(),
              int(UserPermission::Hotel));
}

TEST_F(HomePageTest, HomeDataFollowsLoginAndLogout)
{
    RQAlertAnimation::setDurationScale(0);
    HomePageController *home = launch();
    // Without notices the panel is not even made: the launch lays out none of its texts.
    EXPECT_EQ(home->headerView()->findChild<RQNoteView *>(), nullptr);
    EXPECT_TRUE(home->headerView()->noteView()->isHidden());
    EXPECT_TRUE(home->remindView()->items().isEmpty());

    signIn();
    ASSERT_TRUE(waitUntil([&] { return home->bottomView()->pageNumLabel()->isVisible(); }));
    EXPECT_EQ(home->bottomView()->pageNumLabel()->text(), "3");
    EXPECT_EQ(PushService::shared()->badge(), 5);
    RQNoteView *panel = home->headerView()->noteView();
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->label1()->text(), "自2027年1月1日起，一线城市住宿标准上调至每晚600元，请各部门知悉。");
    ASSERT_EQ(home->remindView()->items().size(), 2);
    // One picture per trip type, taking turns: flight, hotel, car and item; hotel and car.
    EXPECT_EQ(home->remindView()->items().at(0)->animationImages().size(), 4);
    EXPECT_TRUE(home->remindView()->items().at(0)->isAnimating());
    EXPECT_EQ(TripRemindView::pictureNamesOfType(home->tripRemindViewTypeAtIndex(1)), (QStringList{"04", "05"}));
    // The message tile shows unread messages.
    HomePageCell *messages = home->cells().at(4);
    EXPECT_EQ(messages->imageView()->imageName(), "home_message_t");

    // A reminder opens its trip plan; the notice panel opens the messages.
    nextTap();
    ASSERT_TRUE(tvx::test::tapOnWindow(home->remindView()->items().at(1)));
    ASSERT_EQ(stack(), QStringList({"homePage", RQScreenRegistry::kTripPlan}));
    EXPECT_EQ(static_cast<TestScreen *>(m_navigation->topViewController())->arguments.value("billNumber").toString(),
              "A202406000305");
    m_navigation->popToRootViewControllerAnimated(false);
    nextTap();
    // Unfold the panel, then its foot button.
    ASSERT_TRUE(tvx::test::tapOnWindow(panel, QPoint(100, 20)));
    ASSERT_TRUE(panel->isOpen());
    ASSERT_TRUE(tvx::test::tapOnWindow(panel->bottomBtn()));
    ASSERT_EQ(stack(), QStringList({"homePage", RQScreenRegistry::kMessageList}));
    m_navigation->popToRootViewControllerAnimated(false);

    // Logout clears the badge, the icon badge, the notices and the reminders at once.
    LoginManager::loginOut();
    EXPECT_FALSE(home->bottomView()->pageNumLabel()->isVisible());
    EXPECT_EQ(PushService::shared()->badge(), 0);
    EXPECT_TRUE(home->headerView()->noteView()->isHidden());
    EXPECT_TRUE(home->remindView()->items().isEmpty());

    // A refresh whose reply comes after a logout changes nothing.
    waitUntil([] { return false; }, 600); // the sign-out drops queued requests after 0.5 s
    signIn();
    ASSERT_TRUE(waitUntil([&] { return home->bottomView()->pageNumLabel()->isVisible(); }));
    m_session.backend().injectFault(QStringLiteral("queryMainPageDataApp"), DemoFault::delay(300), 1);
    const int asked = m_session.backend().requestCount(QStringLiteral("queryMainPageDataApp"));
    home->requestData();
    ASSERT_TRUE(waitUntil([&] { return m_session.backend().requestCount(QStringLiteral("queryMainPageDataApp")) == asked + 1; }));
    LoginManager::loginOut();
    waitUntil([] { return false; }, 700);
    EXPECT_FALSE(home->bottomView()->pageNumLabel()->isVisible());
    EXPECT_EQ(UserMainPageData::share()->missionCount, 0);
    RQAlertAnimation::setDurationScale(1);
}

// A signed-in launch paints the home page before its data request is even made; a page that is
// never painted asks all the same, a moment later.
TEST_F(HomePageTest, SignedInHomeDataIsAskedAsThePageAppears)
{
    m_session.signIn(QStringLiteral("demo"));
    const auto asked = [&] { return m_session.backend().requestCount(QStringLiteral("queryMainPageDataApp")); };

    m_window = std::make_unique<QWidget>();
    m_window->resize(375, 667);
    auto *home = new HomePageController();
    m_navigation = new BaseNavigationController(home, m_window.get());
    m_navigation->resize(375, 667);
    bool painted = false;
    bool askedByFirstPaint = false;
    // Under way or already answered: either way it did not wait for the frame.
    FirstPaintProbe probe(home, [&] {
        painted = true;
        askedByFirstPaint = !RQHTTPManager::shareManager()->operations().isEmpty() || asked() > 0;
    });
    m_window->show();
    ASSERT_TRUE(waitUntil([&] { return asked() == 1; }));
    EXPECT_TRUE(painted);
    EXPECT_TRUE(askedByFirstPaint);
    ASSERT_TRUE(waitUntil([&] { return home->bottomView()->pageNumLabel()->isVisible(); }));
    EXPECT_EQ(home->bottomView()->pageNumLabel()->text(), "3");

    // A page that is never shown asks at once too.
    auto unseen = std::make_unique<HomePageController>();
    unseen->requestData();
    EXPECT_FALSE(RQHTTPManager::shareManager()->operations().isEmpty());
    ASSERT_TRUE(waitUntil([&] { return asked() == 2; }));
}

TEST_F(HomePageTest, ReturningToTheHomePageRefreshes)
{
    HomePageController *home = launch();
    QObject listener;
    int refreshed = 0;
    RQNotificationCenter::addObserver(&listener, QString::fromLatin1(kNotificationMainPageDataDidUpdate),
                                      [&refreshed](const RQNotification &) { ++refreshed; });
    signIn();
    const auto asked = [&] { return m_session.backend().requestCount(QStringLiteral("queryMainPageDataApp")); };
    // Every refresh after the sign-in has come back, each with its own pair of requests.
    ASSERT_TRUE(waitUntil([&] {
        return refreshed >= 1 && refreshed == asked()
            && m_session.backend().requestCount(QStringLiteral("queryNoReadNoticeMessageCount")) == asked();
    }));
    const int before = asked();

    // Back on the home page from another screen: a refresh.
    nextTap();
    QTest::mouseClick(home->bottomView()->woDeBtn(), Qt::LeftButton);
    EXPECT_FALSE(m_navigation->isNavigationBarHidden());
    m_navigation->popViewControllerAnimated(false);
    EXPECT_TRUE(m_navigation->isNavigationBarHidden());
    ASSERT_TRUE(waitUntil([&] { return asked() == before + 1; }));
}

TEST_F(HomePageTest, LockScreenLogoutOpensTheLogin)
{
    HomePageController *home = launch();
    Q_UNUSED(home)
    signIn();
    RQNotificationCenter::postNotificationName(QString::fromLatin1(kNotificationKeyLoginOutAndPushToLoginViewController));
    EXPECT_FALSE(UserInfo::isLogin());
    EXPECT_EQ(stack(), QStringList({"homePage", "login"}));
}

TEST_F(HomePageTest, ForcedLogoutShowsTheAlertOnlyWhenSignedIn)
{
    HomePageController *home = launch();
    // Nobody signed in: ignored.
    RQNotificationCenter::postNotificationName(QString::fromLatin1(kNotificationKeyTokenInvalid), QStringLiteral("会话失效"));
    EXPECT_EQ(home->tickOffAlert(), nullptr);

    struct Row
    {
        QVariant object;
        QString message;
    };
    const Row rows[] = {{QStringLiteral("会话已失效，请重新登录"), "会话已失效，请重新登录"},
                        {QVariant(42), "您的账号在其它设备登陆, 如需操作, 请重新登录"},
                        {QVariant(), "您的账号在其它设备登陆, 如需操作, 请重新登录"}};
    for (const Row &row : rows) {
        signIn();
        RQNotificationCenter::postNotificationName(QString::fromLatin1(kNotificationKeyTokenInvalid), row.object);
        EXPECT_FALSE(UserInfo::isLogin());
        AlertViewController *alert = home->tickOffAlert();
        ASSERT_TRUE(alert);
        EXPECT_EQ(alert->titleLabel()->text(), "提示");
        EXPECT_EQ(alert->messageLabel()->text(), row.message);
        EXPECT_TRUE(alert->messageLabel()->alignment() & Qt::AlignHCenter);
        ASSERT_EQ(alert->buttons().size(), 1);
        EXPECT_EQ(alert->buttons().first()->text(), "确定");
        nextTap();
        QTest::mouseClick(alert->buttons().first(), Qt::LeftButton);
        EXPECT_EQ(stack(), QStringList({"homePage", "login"}));
        m_navigation->popToRootViewControllerAnimated(false);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Another device took the session: what the ended session still waits for is dropped at once.
    waitUntil([] { return false; }, 600);
    signIn();
    m_session.backend().injectFault(QStringLiteral("queryUserTripItemApp"), DemoFault::delay(2000), 1);
    bool answered = false;
    bool succeeded = true;
    QObject context;
    RQHTTPRequestHome::requestUserTripItemWithResponseBlock(&context, [&](bool success, const QJsonValue &, const RQError &) {
        answered = true;
        succeeded = success;
    });
    ASSERT_TRUE(waitUntil([&] { return m_session.backend().requestCount(QStringLiteral("queryUserTripItemApp")) == 1; }));
    RQNotificationCenter::postNotificationName(QString::fromLatin1(kNotificationTickOffUser));
    EXPECT_FALSE(UserInfo::isLogin());
    ASSERT_TRUE(home->tickOffAlert());
    EXPECT_EQ(home->tickOffAlert()->messageLabel()->text(), "\n其他设备登录了此账号，您已被迫下线\n");
    EXPECT_TRUE(waitUntil([&] { return answered; }, 300));
    EXPECT_FALSE(succeeded);
}

TEST_F(HomePageTest, DragReordersAndStoresTheHomeModules)
{
    HomePageController *home = launch();
    HomePageCell *first = home->cells().at(0);
    const QPoint start(50, 50);
    QTest::mousePress(first, Qt::LeftButton, Qt::NoModifier, start);
    ASSERT_TRUE(waitUntil([&] { return home->draggingType() == 1; }));
    EXPECT_TRUE(home->splitViewArray().isEmpty());
    for (HomePageCell *cell : home->cells())
        EXPECT_EQ(cell->draggingType(), 1u);

    // Over the third tile: the module moves there and the file follows at once.
    const QPoint overThird = home->frameOfItem(2).center() - first->geometry().topLeft();
    QMouseEvent move(QEvent::MouseMove, overThird, first->mapToGlobal(overThird), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(first, &move);
    const ModuleManager::Arrangement moved{{1, 2, 0, 4, 10, 3}, {9, 7, 5, 6}};
    EXPECT_EQ(ModuleManager().userModule(), moved);

    QTest::mouseRelease(first, Qt::LeftButton, Qt::NoModifier, overThird);
    EXPECT_EQ(home->draggingType(), 0u);
    EXPECT_EQ(home->splitViewArray().size(), 1);
    EXPECT_EQ(home->cells().at(2)->titleLabel()->text(), "事项申请");
    for (HomePageCell *cell : home->cells())
        EXPECT_EQ(cell->draggingType(), 0u);
    // No screen opened by the drag.
    EXPECT_EQ(stack(), QStringList({"homePage"}));
    // Every finished drag is logged.
    ASSERT_TRUE(waitUntil([&] { return m_session.backend().requestCount(QStringLiteral("logOperationApp")) >= 1; }));
    EXPECT_EQ(m_session.backend().lastRequest(QStringLiteral("logOperationApp")).field("typeCode"), "M00011");

    // The arrangement survives a restart: a new home page reads it back.
    m_window.reset();
    HomePageController *again = launch();
    EXPECT_EQ(again->cells().at(0)->titleLabel()->text(), "费用报销");
    EXPECT_EQ(again->cells().at(2)->titleLabel()->text(), "事项申请");
}

// The order a drag made stays on the page when the arrangement file cannot be written.
TEST_F(HomePageTest, ADragKeepsItsOrderWhenTheFileCannotBeWritten)
{
    HomePageController *home = launch();
    // A folder where the file was: every later write of the arrangement fails.
    const QString path = ModuleManager::userModuleFilePath();
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QDir().mkpath(path));

    HomePageCell *first = home->cells().at(0);
    QTest::mousePress(first, Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
    ASSERT_TRUE(waitUntil([&] { return home->draggingType() == 1; }));
    const QPoint overThird = home->frameOfItem(2).center() - first->geometry().topLeft();
    QMouseEvent move(QEvent::MouseMove, overThird, first->mapToGlobal(overThird), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(first, &move);
    QTest::mouseRelease(first, Qt::LeftButton, Qt::NoModifier, overThird);

    EXPECT_EQ(home->draggingType(), 0u);
    EXPECT_EQ(home->moduleManager().homeModule(), QList<qint64>({1, 2, 0, 4, 10, 3}));
    EXPECT_EQ(home->cells().at(0)->titleLabel()->text(), "费用报销");
    EXPECT_EQ(home->cells().at(2)->titleLabel()->text(), "事项申请");
    EXPECT_EQ(home->splitViewArray().size(), 1);
    QDir(path).removeRecursively();
}

// Only a finger held still starts a drag: a swipe across the grid, quick or slow (long past the
// long press), moves no module, opens none and leaves the stored order as it was.
TEST_F(HomePageTest, OnlyAStillLongPressMovesAModule)
{
    constexpr int kLongPressMs = 150;
    HomePageController::setLongPressDuration(kLongPressMs);
    struct Gesture {
        const char *name;
        int steps;        // moves from the first tile to the third
        int waitPerStepMs; // the loop runs this long after each move (0: no turn at all)
        bool holdFirst;    // the finger rests until the long press has started a drag
        bool moves;
    };
    const Gesture gestures[] = {
        {"swipe", 8, 0, false, false},
        {"slow swipe", 8, kLongPressMs / 2, false, false},
        {"still long press", 8, 0, true, true},
    };
    const ModuleManager::Arrangement original{{0, 1, 2, 4, 10, 3}, {9, 7, 5, 6}};
    const ModuleManager::Arrangement moved{{1, 2, 0, 4, 10, 3}, {9, 7, 5, 6}};
    for (const Gesture &gesture : gestures) {
        QFile::remove(ModuleManager::userModuleFilePath());
        m_window.reset();
        HomePageController *home = launch();
        ASSERT_EQ(ModuleManager().userModule(), original) << gesture.name;
        QWidget *window = m_window.get();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        const QPoint from = home->cells().at(0)->mapTo(window, home->cells().at(0)->rect().center());
        const QPoint to = home->cells().at(2)->mapTo(window, home->cells().at(2)->rect().center());
        ASSERT_EQ(window->childAt(from), home->cells().at(0)) << gesture.name;

        tvx::test::fingerOnWindow(window, QEvent::MouseButtonPress, from);
        if (gesture.holdFirst) {
            ASSERT_TRUE(waitUntil([&] { return home->draggingType() == 1; })) << gesture.name;
        }
        for (int step = 1; step <= gesture.steps; ++step) {
            tvx::test::fingerOnWindow(window, QEvent::MouseMove, from + (to - from) * step / gesture.steps);
            if (gesture.waitPerStepMs > 0)
                QTest::qWait(gesture.waitPerStepMs);
        }
        const quint64 draggingBeforeRelease = home->draggingType();
        tvx::test::fingerOnWindow(window, QEvent::MouseButtonRelease, to);
        // Long enough for a long press still waiting to start its drag.
        QTest::qWait(kLongPressMs * 2);

        EXPECT_EQ(draggingBeforeRelease, gesture.moves ? 1u : 0u) << gesture.name;
        EXPECT_EQ(home->draggingType(), 0u) << gesture.name;
        EXPECT_EQ(ModuleManager().userModule(), gesture.moves ? moved : original) << gesture.name;
        EXPECT_EQ(home->cells().at(2)->titleLabel()->text(), gesture.moves ? "事项申请" : "我的行程") << gesture.name;
        EXPECT_EQ(stack(), QStringList({"homePage"})) << gesture.name;
    }
}

TEST_F(HomePageTest, FixedModulesRefuseTheDrag)
{
    const QString catalogue = tvx::test::profileDir() + QStringLiteral("/fixed.plist");
    QVariantList modules;
    for (int type = 0; type < 3; ++type)
        modules << QVariantMap{{"name", QStringLiteral("模块%1").arg(type)}, {"imageName", "home_apply"},
                               {"isNew", false}, {"canMove", type != 1}, {"section", 0}, {"isDelete", false}, {"type", type}};
    ASSERT_TRUE(ModulePropertyList::write(catalogue, modules));
    ModuleManager::setBundleModulePath(catalogue);
    HomePageController *home = launch();
    EXPECT_TRUE(home->collectionViewCanMoveItemAtIndexPath(0));
    EXPECT_FALSE(home->collectionViewCanMoveItemAtIndexPath(1));
    EXPECT_FALSE(home->collectionViewCanMoveItemToIndexPath(0, 1));
    EXPECT_TRUE(home->collectionViewCanMoveItemToIndexPath(0, 2));

    // A long press on the fixed module starts nothing.
    QTest::mousePress(home->cells().at(1), Qt::LeftButton, Qt::NoModifier, QPoint(40, 40));
    waitUntil([] { return false; }, 50);
    EXPECT_EQ(home->draggingType(), 0u);
    QTest::mouseRelease(home->cells().at(1), Qt::LeftButton, Qt::NoModifier, QPoint(40, 40));
}

TEST_F(HomePageTest, SignedInScreenshot)
{
    signIn();
    HomePageController *home = launch();
    ASSERT_TRUE(waitUntil([&] { return home->bottomView()->pageNumLabel()->isVisible(); }));
    waitUntil([] { return false; }, 100);
    const QImage image = m_window->grab().toImage();
    EXPECT_EQ(image.size() / image.devicePixelRatio(), QSize(375, 667));
    tvx::test::saveScreenshot(m_window.get(), image, QStringLiteral("home-signed-in.png"));
}

TEST_F(HomePageTest, HeaderFoldedAndUnfoldedScreenshots)
{
    RQAlertAnimation::setDurationScale(0);
    signIn();
    HomePageController *home = launch();
    RQNoteView *panel = home->headerView()->noteView();
    ASSERT_TRUE(waitUntil([&] { return panel->isVisible() && home->remindView()->items().size() == 2; }));
    // The carousel shows banner 1 with its first dot; the panel rests folded on the header's edge.
    EXPECT_EQ(home->headerView()->cycleScroll()->pageControl()->currentPage(), 0);
    EXPECT_EQ(panel->y(), home->headerView()->height() - 45);
    tvx::test::saveScreenshot(m_window.get(), QStringLiteral("home-header-folded.png"));
    ASSERT_TRUE(tvx::test::tapOnWindow(panel, QPoint(100, 20)));
    EXPECT_EQ(panel->y(), home->headerView()->height() - panel->height());
    tvx::test::saveScreenshot(m_window.get(), QStringLiteral("home-header-unfolded.png"));
    RQAlertAnimation::setDurationScale(1);
}

TEST(ModuleOpeningTable, ScreensAndEventsByType)
{
    struct Row
    {
        qint64 type;
        QString home;
        QString management;
        QString eventId;
        bool history;
    };
    const Row rows[] = {
        {0, RQScreenRegistry::kBillTypeGrid, RQScreenRegistry::kBillReimbursement, "enter_items_application", true},
        {1, RQScreenRegistry::kBillTypeGrid, RQScreenRegistry::kBillReimbursement, "enter_expense_reimbursement", true},
        {2, RQScreenRegistry::kTripPlanList, RQScreenRegistry::kTripPlanList, "enter_my_schedule", true},
        {3, RQScreenRegistry::kMyOrders, RQScreenRegistry::kMyOrders, "enter_my_orders", true},
        {4, RQScreenRegistry::kBillList, RQScreenRegistry::kBillList, "enter_my_billlist", true},
        {5, RQScreenRegistry::kTaskDelegation, RQScreenRegistry::kTaskDelegation, "", true},
        {6, RQScreenRegistry::kCopyTask, RQScreenRegistry::kCopyTask, "", true},
        {7, RQScreenRegistry::kReUploadBills, RQScreenRegistry::kReUploadBills, "enter_attachments_management", true},
        {8, "", "", "", false},
        {9, RQScreenRegistry::kMyInvoiceList, RQScreenRegistry::kMyInvoiceList, "enter_my_invoicelist", true},
        {10, RQScreenRegistry::kMessageList, RQScreenRegistry::kMessageList, "", true},
        {42, "", "", "", true},
        {-1, "", "", "", true},
    };
    for (const Row &row : rows) {
        const auto home = ModuleOpening::targetOfModuleType(row.type, ModuleOpening::HomeGrid);
        const auto management = ModuleOpening::targetOfModuleType(row.type, ModuleOpening::ModuleManagement);
        EXPECT_EQ(home.screenName, row.home) << row.type;
        EXPECT_EQ(management.screenName, row.management) << row.type;
        EXPECT_EQ(home.eventId, row.eventId) << row.type;
        EXPECT_EQ(home.recordsHistory, row.history) << row.type;
    }
    EXPECT_EQ(ModuleOpening::targetOfModuleType(0, ModuleOpening::HomeGrid).arguments.value("billClassifyType").toInt(), 1);
    EXPECT_EQ(ModuleOpening::targetOfModuleType(1, ModuleOpening::HomeGrid).arguments.value("billClassifyType").toInt(), 2);
    EXPECT_EQ(ModuleOpening::targetOfModuleType(0, ModuleOpening::ModuleManagement).arguments.value("billType").toInt(), 1);
    EXPECT_TRUE(ModuleOpening::targetOfModuleType(1, ModuleOpening::ModuleManagement).arguments.isEmpty());
}

TEST_F(HomePageTest, ModulesWithoutAScreen)
{
    const QString catalogue = tvx::test::profileDir() + QStringLiteral("/screenless.plist");
    QVariantList modules;
    for (int type : {8, 42})
        modules << QVariantMap{{"name", QStringLiteral("模块%1").arg(type)}, {"imageName", "home_apply"},
                               {"isNew", true}, {"canMove", true}, {"section", 0}, {"isDelete", false}, {"type", type}};
    ASSERT_TRUE(ModulePropertyList::write(catalogue, modules));
    ModuleManager::setBundleModulePath(catalogue);
    signIn();
    HomePageController *home = launch();
    EXPECT_TRUE(home->cells().at(1)->isNewImageView()->isVisible());
    tapCell(home, 0);
    tapCell(home, 1);
    EXPECT_EQ(stack(), QStringList({"homePage"}));
    // Type 8 is not a module at all; an unknown type is remembered and loses its new mark.
    EXPECT_EQ(ModuleManager().moduleHistory(), QList<qint64>({42}));
    home->updateVisibleCells();
    EXPECT_TRUE(home->cells().at(0)->isNewImageView()->isVisible());
    EXPECT_FALSE(home->cells().at(1)->isNewImageView()->isVisible());
}

} // namespace
