#include "E2EApplication.h"

#include "AlertViewController.h"
#include "AppCompositionRoot.h"
#include "BaseTableViewCell.h"
#include "BaseTableViewController.h"
#include "BaiduMapManager.h"
#include "BottomButtonView.h"
#include "BusinessTravelBookingBaseViewController.h"
#include "CalendarCollectionView.h"
#include "CalendarCollectionViewCell.h"
#include "CalendarViewController.h"
#include "RQCityCell.h"
#include "RQCityPickerModel.h"
#include "RQCitySearchBar.h"
#include "RQCitySegmentViewController.h"
#include "RQCityViewController.h"
#include "CoreDataManager.h"
#include "DeviceManager.h"
#include "HomeViewController.h"
#include "RQPersonalCenterViewController.h"
#include "RQSideCell.h"
#include "RQSideLeftTableViewController.h"
#include "RQSideMenuViewController.h"
#include "RQUserDefaults.h"
#include "RootViewController.h"
#include "HomeBottomView.h"
#include "HomePageCell.h"
#include "LocationServices.h"
#include "LoginManager.h"
#include "ModuleInformation.h"
#include "ModuleManagementController.h"
#include "RQIndexPath.h"
#include "RQMyCenterViewController.h"
#include "RQPersonHeadView.h"
#include "RQTableView.h"
#include "RQAlertView.h"
#include "RQBaseButton.h"
#include "TripPlanBaseCell.h"
#include "TripPlanListViewController.h"
#include "MyTripListCell.h"
#include "TripPlanViewController.h"
#include "BaseNavigationController.h"
#include "BaseViewController.h"
#include "DemoBackend.h"
#include "HomePageController.h"
#include "LoginVIPInf.h"
#include "ModuleManager.h"
#include "PushService.h"
#include "QrnOverlay.h"
#include "RQAlertAnimation.h"
#include "RQButton.h"
#include "RQControlEvents.h"
#include "RQHUDView.h"
#include "RQIntroPagerView.h"
#include "RQLoginFootView.h"
#include "RQLoginViewController.h"
#include "RQProgressHUB.h"
#include "RQTextField.h"
#include "RequestCommomData.h"
#include "TestGeometry.h"
#include "TestSupport.h"
#include "XKeyboardInputAccessoryView.h"
#include "UserDefaultsFile.h"
#include "UserInfo.h"
#include "UserMainPageData.h"
#include "YbPopMenuItemButton.h"
#include "YbPopMenuView.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QLocalSocket>
#include <QMouseEvent>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <QLabel>
#include <QWindow>

#include <cstdio>

using tvx::test::waitUntil;

namespace {
// A fresh installation: nobody signed in, no stored preferences or module files.
void forgetEverythingStored()
{
    UserInfo::deleteUserInfo();
    LoginVIPInf::deleteLoginVIPInf();
    UserMainPageData::notificationLoginOut();
    std::unique_ptr<QSettings> defaults = UserDefaultsFile::open();
    defaults->clear();
    defaults->sync();
    QFile::remove(ModuleManager::userModuleFilePath());
    QFile::remove(ModuleManager::userModuleHistoryFilePath());
}

void flushDeferredDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}
} // namespace

E2EApplication::E2EApplication() = default;
E2EApplication::~E2EApplication() = default;

void E2EApplication::SetUp()
{
    forgetEverythingStored();
    openStore();
    m_backend = std::make_unique<DemoBackend>(backendConfig());
    ASSERT_TRUE(m_backend->listen(0)) << m_backend->errorString().toStdString();
    // The server addresses as the environment dialog stores them when a user enters them.
    const QString host = QStringLiteral("http://127.0.0.1");
    const QString port = QString::number(m_backend->port());
    RequestCommomData::saveAndUpdateGatewayIP(host, port, host, port);

    // Slides and fades finish at once; notices stay up in real time so they can be read.
    BaseNavigationController::setTransitionDuration(0);
    BaseNavigationController::setClock([] {
        static double now = 1000;
        return now += 1; // taps never fall inside the double-push guard
    });
    RQIntroPagerView::setFadeOutDuration(0);
    RQAlertAnimation::setDurationScale(0);
    QrnOverlay::setDurationScale(0);
    RQProgressHUB::setDelayScale(1);
}

void E2EApplication::TearDown()
{
    RQProgressHUB::dismiss();
    // The locator and the position source the test's location settings chose.
    BaiduMapManager::resetShare();
    LocationServices::setSourceFactory({});
    m_app.reset();
    AppCompositionRoot::uninstall();
    flushDeferredDeletes();
    BaseNavigationController::setClock({});
    RQAlertAnimation::setDurationScale(1);
    QrnOverlay::setDurationScale(1);
    forgetEverythingStored();
    if (m_backend) {
        if (!m_backend->droppedReplyKeys().isEmpty())
            std::printf("reply keys left out: %s\n", qPrintable(m_backend->droppedReplyKeys().join(QStringLiteral(", "))));
        m_backend->close();
    }
    m_backend.reset();
    CoreDataManager::setSharedInstance(nullptr);
    m_store.reset();
}

void E2EApplication::stopApplication()
{
    m_app.reset();
    flushDeferredDeletes();
}

void E2EApplication::closeStore()
{
    CoreDataManager::setSharedInstance(nullptr);
    m_store.reset();
}

void E2EApplication::openStore()
{
    closeStore();
    m_store = std::make_unique<CoreDataManager>(CoreDataManager::sqliteURL());
    CoreDataManager::setSharedInstance(m_store.get());
}

void E2EApplication::startApplication()
{
    startApplication(AppDelegate::Options());
}

void E2EApplication::startApplication(AppDelegate::Options options)
{
    // A start after an earlier one in the same test is a new process for the user.
    m_app.reset();
    flushDeferredDeletes();
    options.pushServerName = tvx::test::profileDir() + QStringLiteral("/e2e-push.sock");
    m_app = AppCompositionRoot::start(options);
    ASSERT_TRUE(m_app->window());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_app->window()));
}

QWidget *E2EApplication::window() const
{
    return m_app ? m_app->window() : nullptr;
}

BaseNavigationController *E2EApplication::navigation() const
{
    return m_app ? m_app->rootNavigationController() : nullptr;
}

BaseViewController *E2EApplication::topScreen() const
{
    return navigation() ? navigation()->topViewController() : nullptr;
}

HomePageController *E2EApplication::home() const
{
    return window() ? window()->findChild<HomePageController *>() : nullptr;
}

QStringList E2EApplication::stack() const
{
    QStringList names;
    if (navigation()) {
        for (BaseViewController *screen : navigation()->viewControllers())
            names << screen->objectName();
    }
    return names;
}

void E2EApplication::choosePlanInChooser(const QString &billNumber)
{
    TripPlanListViewController *chooser = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (chooser = qobject_cast<TripPlanListViewController *>(topScreen())) != nullptr; }))
        << stack().join(QLatin1Char(',')).toStdString();
    qsizetype index = -1;
    ASSERT_TRUE(waitUntil([&] {
        for (qsizetype i = 0; i < chooser->dataSource().dataList.size(); ++i) {
            if (chooser->dataSource().dataList.at(i).itineraryEntity.billnumber == billNumber)
                index = i;
        }
        return index >= 0;
    }, 10000));
    // The list lays its rows out after the reply.
    QTest::qWait(300);
    MyTripListCell *entry = chooser->cellForEntry(index);
    ASSERT_TRUE(entry);
    tap(entry->selectedButton());
    auto *ok = qobject_cast<BottomButtonView *>(chooser->bottomButtonView());
    ASSERT_TRUE(ok);
    tap(ok->button());
}

QWidget *E2EApplication::shownNamed(const QString &name)
{
    for (QWidget *widget : QApplication::allWidgets()) {
        if (widget->objectName() == name && widget->isVisible())
            return widget;
    }
    return nullptr;
}

QString E2EApplication::hudText()
{
    RQHUDView *hud = RQProgressHUB::hudView();
    return hud && hud->isShowing() ? hud->text() : QString();
}

void E2EApplication::tap(QWidget *widget, QPoint at)
{
    ASSERT_TRUE(widget);
    // A person's taps on one control are seconds apart; a journey's come as fast as the machine
    // runs, and on a busy machine two of them could fall inside the repeated-tap window (its own
    // tests cover it). Each tap here is a fresh one.
    RQControlEvents::setCustom_acceptEventTime(widget, 0);
    ASSERT_TRUE(tvx::test::tapOnWindow(widget, at));
}

void E2EApplication::tapToFocus(QWidget *field)
{
    tap(field);
    ASSERT_EQ(QApplication::focusWidget(), field) << "a tap did not give the field the keyboard";
}

void E2EApplication::tapAndType(QWidget *field, const QString &text)
{
    ASSERT_TRUE(field);
    tapToFocus(field);
    ASSERT_TRUE(tvx::test::typeIntoFocus(text));
    if (auto *line = qobject_cast<QLineEdit *>(field)) {
        ASSERT_EQ(line->text(), text);
    }
}

void E2EApplication::tapKeyboardDone()
{
    XKeyboardInputAccessoryView *bar = nullptr;
    for (auto *shown : window()->findChildren<XKeyboardInputAccessoryView *>()) {
        if (shown->isVisible())
            bar = shown;
    }
    ASSERT_TRUE(bar) << "no keyboard bar";
    QWidget *typing = QApplication::focusWidget();
    tap(bar->rightButton());
    ASSERT_NE(QApplication::focusWidget(), typing) << "完成 left the typing on";
}

void E2EApplication::swipeThroughIntro()
{
    QWidget *top = window();
    ASSERT_TRUE(top);
    QWindow *handle = top->windowHandle();
    ASSERT_TRUE(handle);
    const int y = top->height() / 2;
    for (int swipe = 0; swipe < 10 && top->findChild<RQIntroPagerView *>(); ++swipe) {
        QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, QPoint(330, y));
        for (int x = 300; x >= 30; x -= 30)
            QTest::mouseMove(handle, QPoint(x, y));
        QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, QPoint(30, y));
        flushDeferredDeletes();
    }
    EXPECT_EQ(top->findChild<RQIntroPagerView *>(), nullptr);
}

void E2EApplication::signInOnLoginScreen(const QString &name, const QString &password)
{
    auto *login = qobject_cast<RQLoginViewController *>(topScreen());
    ASSERT_TRUE(login);
    tapAndType(login->usernameTextField(), name);
    tapAndType(login->passwordTextField(), password);
    ASSERT_EQ(login->usernameTextField()->text(), name);
    tap(login->footView()->confirmButton());
}

void E2EApplication::signInAgainAs(const QString &name)
{
    ASSERT_TRUE(waitUntil([&] { return stack().contains(QStringLiteral("login")); })) << stack().join(',').toStdString();
    if (auto *login = qobject_cast<RQLoginViewController *>(topScreen())) {
        tapToFocus(login->usernameTextField());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
    }
    signInOnLoginScreen(name, QStringLiteral("demo123"));
    ASSERT_TRUE(waitUntil([] { return LoginManager::isLogin(); }));
}

void E2EApplication::signInAndReturnHome(const QString &name)
{
    startApplication();
    swipeThroughIntro();
    tap(home()->bottomView()->shenPiBtn());
    ASSERT_TRUE(waitUntil([&] { return stack() == QStringList({"homePage", "login"}); }))
        << stack().join(QLatin1Char(',')).toStdString();
    signInOnLoginScreen(name, QStringLiteral("demo123"));
    ASSERT_TRUE(waitUntil([] { return LoginManager::isLogin(); }));
    ASSERT_TRUE(waitUntil([&] { return stack() == QStringList({"homePage", "invoiceVetting"}); }))
        << stack().join(QLatin1Char(',')).toStdString();
    RQProgressHUB::dismiss();
    tapBack();
    ASSERT_TRUE(waitUntil([&] { return stack() == QStringList({"homePage"}); }));
    RQProgressHUB::dismiss();
}

RQMyCenterViewController *E2EApplication::signInThroughTheCentre()
{
    startApplication();
    swipeThroughIntro();
    tap(home()->bottomView()->woDeBtn());
    EXPECT_TRUE(waitUntil([&] { return stack() == QStringList({"homePage", "myCenter"}); }));
    auto *centre = qobject_cast<RQMyCenterViewController *>(topScreen());
    if (!centre)
        return nullptr;
    tap(centre->headView()->actionBtn());
    EXPECT_TRUE(waitUntil([&] { return stack() == QStringList({"homePage", "myCenter", "login"}); }));
    signInOnLoginScreen(QStringLiteral("demo"), QStringLiteral("demo123"));
    EXPECT_TRUE(waitUntil([&] { return stack() == QStringList({"homePage", "myCenter"}); }));
    EXPECT_TRUE(waitUntil([&] { return centre->headView()->nameLabel()->isVisible(); }));
    RQProgressHUB::dismiss();
    return centre;
}

void E2EApplication::startSideShell()
{
    RQUserDefaults::setPrevioudShowIntroImageVersion(DeviceManager::share()->appVersion());
    AppDelegate::Options options;
    options.shell = AppDelegate::Shell::SideMenu;
    startApplication(options);
}

HomeViewController *E2EApplication::signInOnTheSideShell(const QString &name)
{
    startSideShell();
    auto *root = qobject_cast<RootViewController *>(m_app ? m_app->rootViewController() : nullptr);
    EXPECT_TRUE(root);
    if (!root)
        return nullptr;
    HomeViewController *home = root->homeViewController();
    EXPECT_TRUE(waitUntil([&] { return topScreen() == home; }));
    // Signed out, the person button asks for the login.
    tap(home->rightBarButton());
    EXPECT_TRUE(waitUntil([&] { return stack() == QStringList({"HomeViewController", "login"}); }))
        << stack().join(QLatin1Char(',')).toStdString();
    signInAgainAs(name);
    EXPECT_TRUE(LoginManager::isLogin());
    EXPECT_TRUE(waitUntil([&] { return topScreen() == home && root->panGestureEnabled(); }))
        << stack().join(QLatin1Char(',')).toStdString();
    RQProgressHUB::dismiss();
    return home;
}

bool E2EApplication::openPersonalPaneRow(const QString &title)
{
    auto *root = qobject_cast<RootViewController *>(m_app ? m_app->rootViewController() : nullptr);
    if (!root) {
        ADD_FAILURE() << "not in the side-menu shell";
        return false;
    }
    BaseViewController *before = topScreen();
    tap(root->homeViewController()->rightBarButton());
    if (!waitUntil([&] { return root->visibleMenu() == RQSideMenuViewController::RightMenu; })) {
        ADD_FAILURE() << "the personal-centre pane did not open";
        return false;
    }
    RQTableView *table = root->personalCenterViewController()->tableView();
    for (int row = 0; row < table->numberOfRowsInSection(0); ++row) {
        BaseTableViewCell *cell = table->cellForRowAtIndexPath(RQIndexPath::indexPathForRow(row, 0));
        if (cell && cell->textLabel()->text() == title) {
            tap(cell);
            const bool opened = waitUntil([&] { return topScreen() != before && root->visibleMenu() == RQSideMenuViewController::NoMenu; });
            EXPECT_TRUE(opened) << title.toStdString();
            return opened;
        }
    }
    ADD_FAILURE() << "no pane row " << title.toStdString();
    return false;
}

bool E2EApplication::openSideMenuRow(const QString &title)
{
    auto *root = qobject_cast<RootViewController *>(m_app ? m_app->rootViewController() : nullptr);
    if (!root) {
        ADD_FAILURE() << "not in the side-menu shell";
        return false;
    }
    BaseViewController *before = topScreen();
    tap(root->homeViewController()->leftBarButton());
    if (!waitUntil([&] { return root->visibleMenu() == RQSideMenuViewController::LeftMenu; })) {
        ADD_FAILURE() << "the feature menu did not open";
        return false;
    }
    RQTableView *table = root->sideLeftViewController()->tableView();
    for (int section = 0; section < table->numberOfSections(); ++section) {
        for (int row = 0; row < table->numberOfRowsInSection(section); ++row) {
            auto *cell = qobject_cast<RQSideCell *>(table->cellForRowAtIndexPath(RQIndexPath::indexPathForRow(row, section)));
            if (cell && cell->leftLabel()->text() == title) {
                table->ensureWidgetVisible(cell);
                QApplication::processEvents();
                tap(cell);
                const bool opened = waitUntil([&] { return topScreen() != before && root->visibleMenu() == RQSideMenuViewController::NoMenu; });
                EXPECT_TRUE(opened) << title.toStdString();
                return opened;
            }
        }
    }
    ADD_FAILURE() << "no menu row " << title.toStdString();
    return false;
}

BaseTableViewCell *E2EApplication::rowCaptioned(BaseTableViewController *screen, const QString &caption)
{
    RQTableView *table = screen->tableView();
    for (int section = 0; section < table->numberOfSections(); ++section) {
        for (int index = 0; index < table->numberOfRowsInSection(section); ++index) {
            BaseTableViewCell *cell = table->cellForRowAtIndexPath(RQIndexPath::indexPathForRow(index, section));
            auto *label = cell ? cell->findChild<QLabel *>(QStringLiteral("headLabel")) : nullptr;
            if (label && label->text() == caption) {
                table->ensureWidgetVisible(cell);
                QApplication::processEvents();
                return cell;
            }
        }
    }
    ADD_FAILURE() << "no row " << caption.toStdString();
    return nullptr;
}

void E2EApplication::signOutFromTheCentre()
{
    tap(home()->bottomView()->woDeBtn());
    ASSERT_TRUE(waitUntil([&] { return stack() == QStringList({"homePage", "myCenter"}); }));
    auto *centre = qobject_cast<RQMyCenterViewController *>(topScreen());
    ASSERT_TRUE(centre);
    QWidget *footer = centre->tableView()->tableFooterView();
    ASSERT_TRUE(footer);
    auto *signOut = footer->findChild<QAbstractButton *>();
    ASSERT_TRUE(signOut);
    centre->tableView()->ensureWidgetVisible(signOut, 0, 10);
    QCoreApplication::processEvents();
    tap(signOut);
    ASSERT_TRUE(waitUntil([] { return !LoginManager::isLogin(); }));
    ASSERT_TRUE(waitUntil([&] { return stack() == QStringList({"homePage"}); }));
    RQProgressHUB::dismiss();
}

BusinessTravelBookingBaseViewController *E2EApplication::openBookingMenuItem(const QString &title)
{
    tap(home()->bottomView()->chaiLvBtn());
    BusinessTravelBookingBaseViewController *container = nullptr;
    if (!waitUntil([&] { return (container = qobject_cast<BusinessTravelBookingBaseViewController *>(topScreen())) != nullptr; })) {
        ADD_FAILURE() << "the booking screen did not open";
        return nullptr;
    }
    return tapFloatingMenuItem(container, title) ? container : nullptr;
}

bool E2EApplication::tapFloatingMenuItem(BusinessTravelBookingBaseViewController *screen, const QString &title)
{
    if (!waitUntil([&] { return screen->floatingView() && screen->floatingView()->isVisible(); })) {
        ADD_FAILURE() << "the screen shows no floating window";
        return false;
    }
    // The floating window settles at its side first; a tap before that moves it instead.
    const auto menuShown = [&] { return screen->popView() && screen->popView()->isShown(); };
    for (int attempt = 0; attempt < 4 && !menuShown(); ++attempt) {
        QTest::qWait(700);
        tap(screen->floatingView());
        waitUntil(menuShown, 2000);
    }
    if (!menuShown()) {
        ADD_FAILURE() << "the floating window's menu did not show";
        return false;
    }
    QTest::qWait(600);
    YbPopMenuItemButton *item = nullptr;
    for (YbPopMenuItemButton *button : screen->popView()->buttons()) {
        if (button->titleLabel()->text() == title)
            item = button;
    }
    if (!item) {
        ADD_FAILURE() << "the menu has no item " << title.toStdString();
        return false;
    }
    tap(item);
    // The menu closes and the page turns over to the chosen form before anything else is done.
    if (!waitUntil([&] { return !menuShown() && !screen->isTransitioning(); })) {
        ADD_FAILURE() << "the menu or the page's turn did not end";
        return false;
    }
    return true;
}

std::string E2EApplication::unreadableRows(RQTableView *table)
{
    QStringList faults;
    for (BaseTableViewCell *row : table->visibleCells()) {
        // A row partly scrolled out of the list is read once it is wholly in sight.
        if (tvx::test::visibleRect(row) != tvx::test::windowRect(row))
            continue;
        for (const QString &fault : tvx::test::rowFaults(row))
            faults << row->objectName() + QStringLiteral(": ") + fault;
    }
    return tvx::test::listed(faults);
}

bool E2EApplication::tapNodeRowButton(TripPlanViewController *plan, int tripType, const QString &title)
{
    TripPlanBaseCell *row = nullptr;
    const bool shown = waitUntil([&] {
        RQTableView *table = plan->tableView();
        for (int section = 0; section < table->numberOfSections() && !row; ++section) {
            for (int index = 0; index < table->numberOfRowsInSection(section) && !row; ++index) {
                auto *cell = qobject_cast<TripPlanBaseCell *>(table->cellForRowAtIndexPath(RQIndexPath::indexPathForRow(index, section)));
                if (cell && cell->dataSource() && cell->dataSource()->tripType() == quint32(tripType) && cell->isVisible())
                    row = cell;
            }
        }
        return row != nullptr;
    });
    if (!shown) {
        ADD_FAILURE() << "the plan shows no row of kind " << tripType;
        return false;
    }
    RQBaseButton *button = nullptr;
    for (RQBaseButton *each : row->rightUtilityButtons())
        if (each->titleForState(RQBaseButton::Normal) == title)
            button = each;
    if (!button) {
        ADD_FAILURE() << "the row has no button " << title.toStdString();
        return false;
    }
    if (!tvx::test::swipeLeftOnWindow(row)
        || !waitUntil([&] { return button->isVisible() && button->mapTo(row->window(), QPoint(0, 0)).x() < row->window()->width() - 20; })) {
        ADD_FAILURE() << "the row did not open its buttons";
        return false;
    }
    QTest::qWait(400);
    tap(button);
    return true;
}

void E2EApplication::tapHomeModule(qint64 type)
{
    HomePageCell *tile = nullptr;
    for (HomePageCell *cell : home()->cells()) {
        if (cell->information() && cell->information()->type == type)
            tile = cell;
    }
    ASSERT_TRUE(tile) << "no home module " << type;
    tap(tile);
}

void E2EApplication::openMyOrders()
{
    bool onHome = false;
    for (HomePageCell *cell : home()->cells())
        onHome = onHome || (cell->information() && cell->information()->type == 3);
    if (onHome)
        tapHomeModule(3);
    else
        tapManagedModule(3);
    ASSERT_TRUE(waitUntil([&] { return stack().last() == QLatin1String("myOrders"); })) << stack().join(QLatin1Char(',')).toStdString();
}

void E2EApplication::dragListUp(RQTableView *table)
{
    QWidget *window = table->window();
    const QPoint from = table->mapTo(window, QPoint(table->width() / 2, table->height() - 20));
    const QPoint to = table->mapTo(window, QPoint(table->width() / 2, 20));
    tvx::test::fingerOnWindow(window, QEvent::MouseButtonPress, from);
    const int steps = 12;
    for (int i = 1; i <= steps; ++i)
        tvx::test::fingerOnWindow(window, QEvent::MouseMove, from + (to - from) * i / steps);
    tvx::test::fingerOnWindow(window, QEvent::MouseButtonRelease, to);
    QApplication::processEvents();
}

void E2EApplication::tapManagedModule(qint64 type)
{
    tap(home()->bottomView()->woDeBtn());
    ASSERT_TRUE(waitUntil([&] { return stack() == QStringList({"homePage", "myCenter"}); }));
    QLabel *modules = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        for (QLabel *label : topScreen()->findChildren<QLabel *>()) {
            if (label->isVisible() && label->text() == QStringLiteral("首页管理"))
                modules = label;
        }
        return modules != nullptr;
    }));
    tap(modules);
    ModuleManagementController *management = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (management = qobject_cast<ModuleManagementController *>(topScreen())) != nullptr; }));
    HomePageCell *module = nullptr;
    for (int section = 0; section < 2 && !module; ++section) {
        for (HomePageCell *cell : management->cellsInSection(section)) {
            if (cell->information() && cell->information()->type == type)
                module = cell;
        }
    }
    ASSERT_TRUE(module) << "no managed module " << type;
    tap(module);
}

void E2EApplication::tapBack()
{
    BaseViewController *top = topScreen();
    ASSERT_TRUE(top);
    ASSERT_TRUE(top->leftBarButton());
    tap(top->leftBarButton());
    ASSERT_TRUE(waitUntil([&] { return topScreen() != top; })) << "the back button left nothing";
}

void E2EApplication::tapRow(BaseTableViewController *screen, int row, int section)
{
    ASSERT_TRUE(screen);
    RQTableView *table = screen->tableView();
    const RQIndexPath path = RQIndexPath::indexPathForRow(row, section);
    table->scrollRectToVisible(table->rectForRowAtIndexPath(path));
    QCoreApplication::processEvents();
    BaseTableViewCell *cell = table->cellForRowAtIndexPath(path);
    ASSERT_TRUE(cell) << "no row " << row << " in section " << section;
    tap(cell);
}

AlertViewController *E2EApplication::shownAlert(const QString &titleOrName)
{
    AlertViewController *found = nullptr;
    waitUntil([&] {
        for (QWidget *widget : QApplication::allWidgets()) {
            auto *alert = qobject_cast<AlertViewController *>(widget);
            if (alert && alert->isVisible()
                && (alert->objectName() == titleOrName || (alert->titleLabel() && alert->titleLabel()->text() == titleOrName)))
                found = alert;
        }
        return found != nullptr;
    });
    return found;
}

void E2EApplication::tapAlertButton(const QString &alertTitleOrName, const QString &buttonTitle)
{
    AlertViewController *alert = shownAlert(alertTitleOrName);
    ASSERT_TRUE(alert) << "no alert " << alertTitleOrName.toStdString();
    for (QAbstractButton *button : alert->buttons()) {
        if (button->text() == buttonTitle) {
            tap(button);
            return;
        }
    }
    FAIL() << "no button " << buttonTitle.toStdString();
}

void E2EApplication::pushLine(const QByteArray &line)
{
    PushService *service = PushService::shared();
    QSignalSpy notices(service, &PushService::remoteNotificationReceived);
    QSignalSpy responses(service, &PushService::notificationResponseReceived);
    QSignalSpy messages(service, &PushService::customMessageReceived);
    QLocalSocket socket;
    socket.connectToServer(service->serverName());
    ASSERT_TRUE(socket.waitForConnected(2000));
    socket.write(line + "\n");
    ASSERT_TRUE(socket.waitForBytesWritten(2000));
    ASSERT_TRUE(waitUntil([&] { return notices.size() + responses.size() + messages.size() > 0; }));
}

void E2EApplication::pickCity(const QString &typed, const QString &row, int tab)
{
    RQCitySegmentViewController *tabs = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (tabs = qobject_cast<RQCitySegmentViewController *>(topScreen())) != nullptr; })) << stack().join(',').toStdString();
    if (tab != 0) {
        ASSERT_TRUE(waitUntil([&] { return tabs->segmentControl() && tabs->segmentControl()->isVisible(); }));
        tap(tabs->segmentControl(), tabs->segmentControl()->rectForSegmentAtIndex(tab).center());
        ASSERT_TRUE(waitUntil([&] { return tabs->selectedPicker() == tabs->viewControllers().at(tab); }));
    }
    auto *picker = qobject_cast<RQCityViewController *>(tabs->viewControllers().at(tab));
    ASSERT_TRUE(picker);
    ASSERT_TRUE(waitUntil([&] { return picker->model()->hasLetterGroups(); }, 30000));
    tapToFocus(tabs->searchBar()->searchField());
    ASSERT_TRUE(tvx::test::typeIntoFocus(typed));
    RQCityCell *cell = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        for (BaseTableViewCell *candidate : picker->tableView()->visibleCells()) {
            auto *city = qobject_cast<RQCityCell *>(candidate);
            if (city && city->isVisible() && city->leftLabel()->text() == row)
                cell = city;
        }
        return cell != nullptr;
    })) << [&] {
        QStringList seen;
        for (BaseTableViewCell *candidate : picker->tableView()->visibleCells())
            if (auto *city = qobject_cast<RQCityCell *>(candidate))
                seen << city->leftLabel()->text();
        return seen.join(',').toStdString();
    }();
    tap(cell);
}

void E2EApplication::pickDay(const QDate &day)
{
    CalendarViewController *calendar = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (calendar = qobject_cast<CalendarViewController *>(topScreen())) != nullptr; })) << stack().join(',').toStdString();
    QCoreApplication::processEvents();
    CalendarCollectionViewCell *cell = nullptr;
    const QList<CalendarMonth> &months = calendar->calendarMonth();
    for (int section = 0; section < months.size() && !cell; ++section) {
        for (int item = 0; item < months[section].size(); ++item) {
            const CalendarDayRef &candidate = months[section][item];
            if (candidate->style != CalendarDay::StyleFiller && candidate->qdate() == day) {
                calendar->calendarCollectionView()->scrollToItemCentredVertically(section, item);
                cell = calendar->calendarCollectionView()->cellForItem(section, item);
                break;
            }
        }
    }
    ASSERT_TRUE(cell);
    tap(cell);
}
