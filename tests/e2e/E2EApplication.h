#pragma once

#include "AppDelegate.h"
#include "DemoBackendConfig.h"

#include <QCoreApplication>
#include <QDate>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

class AlertViewController;
class BaseNavigationController;
class BaseTableViewCell;
class BaseTableViewController;
class BusinessTravelBookingBaseViewController;
class RQMyCenterViewController;
class TripPlanViewController;
class BaseViewController;
class CoreDataManager;
class DemoBackend;
class HomePageController;
class HomeViewController;
class QWidget;
class RQTableView;

// The application started as main() starts it, on a fresh profile, pointed at a demo back end
// of this test's own the way a user's stored server settings point it, with animations at
// once. Helpers tap and type on the window as a user does.
class E2EApplication : public ::testing::Test
{
protected:
    E2EApplication();
    // Out of line: the store is only declared here.
    ~E2EApplication() override;

    void SetUp() override;
    void TearDown() override;

    // The demo back end this test starts: the protocol's named keys only, unless a test says.
    virtual DemoBackendConfig backendConfig() const { return {}; }

    // Starts the application through the composition root (with the launch options given; the
    // push socket is always this test's own).
    void startApplication();
    void startApplication(AppDelegate::Options options);

    DemoBackend &backend() { return *m_backend; }
    AppDelegate *app() const { return m_app.get(); }
    QWidget *window() const;
    BaseNavigationController *navigation() const;
    BaseViewController *topScreen() const;
    HomePageController *home() const;
    // objectNames of the screens on the navigation stack, root first.
    QStringList stack() const;
    // The HUD's text while it shows, else empty.
    static QString hudText();
    // The last made of the shown widgets of that type (and name) under the root: the screen or
    // panel that opened last.
    template<class T>
    static T *newestShown(QWidget *root, const QString &name = QString())
    {
        QCoreApplication::processEvents();
        const auto found = root->findChildren<T *>(name);
        for (auto it = found.crbegin(); it != found.crend(); ++it) {
            if ((*it)->isVisible())
                return *it;
        }
        return nullptr;
    }

    // On the trip plan chooser on top: waits for the plan of that number, ticks it and taps 确定.
    void choosePlanInChooser(const QString &billNumber);
    // On the city picker on top: types the pinyin into its search field, on the domestic tab (0)
    // or the tab of cities abroad (1), and taps the city of that row.
    void pickCity(const QString &typed, const QString &row, int tab = 0);
    // On the calendar on top: taps that day.
    void pickDay(const QDate &day);

    // A shown widget of that object name in any window (sheets and alerts open their own).
    static QWidget *shownNamed(const QString &name);

    // A mouse click on the window at the widget's place (its centre unless given).
    void tap(QWidget *widget, QPoint at = QPoint(-1, -1));
    // Taps the field so that it takes the keyboard.
    void tapToFocus(QWidget *field);
    // Taps the field and types the text with keys to the focused widget.
    void tapAndType(QWidget *field, const QString &text);
    // Ends the typing as a user does before reaching what the keyboard covers: "完成" on the
    // keyboard bar shown at the window's bottom.
    void tapKeyboardDone();
    // Swipes the intro pages away as a user does, from right to left until it is gone.
    void swipeThroughIntro();
    // Signs in on the login screen on top: name, password, the login button.
    void signInOnLoginScreen(const QString &name, const QString &password);
    // On the login screen shown after a sign-out: the last name cleared, then the demo account
    // of that name; waits until signed in.
    void signInAgainAs(const QString &name);

    // From a fresh start: the approval entry of the home page, the sign-in it asks for, then
    // back to the home page with the back button, signed in.
    void signInAndReturnHome(const QString &name = QStringLiteral("demo"));
    // From a fresh start: "我的", the sign-in its header asks for, and back on the personal
    // centre, signed in.
    RQMyCenterViewController *signInThroughTheCentre();
    // From the home page: "我的" and its "退出账号"; back on the home page, signed out.
    void signOutFromTheCentre();
    // Starts the application in the side-menu shell (the intro seen on an earlier start); the
    // screen on top is its home screen.
    void startSideShell();
    // From a fresh start in the side-menu shell: the home screen's person button, the sign-in it
    // asks for, and back on the home screen, signed in. Answers the home screen.
    HomeViewController *signInOnTheSideShell(const QString &name = QStringLiteral("demo"));
    // On the side-menu shell's home screen: the person button and the personal-centre pane's row
    // of that title, or the menu button and the feature menu's row of that title. The row's
    // screen goes on top; false, with a failure, where a step did not show.
    bool openPersonalPaneRow(const QString &title);
    bool openSideMenuRow(const QString &title);
    // From the home page: "差旅", then the booking screen's floating menu and its item of that
    // title ("汽车", "酒店"…). Answers the booking screen; none, with a failure, where a step
    // did not show.
    BusinessTravelBookingBaseViewController *openBookingMenuItem(const QString &title);
    // On a screen with the floating window (the booking screen, a trip plan): the window, then
    // its menu's item of that title. False, with a failure, where a step did not show.
    bool tapFloatingMenuItem(BusinessTravelBookingBaseViewController *screen, const QString &title);
    // On a trip plan: the row of the first node of that kind (8 car, 4 hotel…) swiped open,
    // then its button of that title ("编辑", "删除"…).
    bool tapNodeRowButton(TripPlanViewController *plan, int tripType, const QString &title);
    // Taps the home page's module tile of that type.
    void tapHomeModule(qint64 type);
    // From the home page: "我的", its "首页管理", and there the module of that type (modules
    // that the home page itself does not show are opened from there).
    void tapManagedModule(qint64 type);
    // From the home page: "我的订单", from its tile or, where the home page does not show it,
    // from the module management page.
    void openMyOrders();
    // One finger from a list's lower part up to its top, in small moves, then lifted: the list
    // scrolls, and past its end the load-more footer is pulled.
    static void dragListUp(RQTableView *table);
    // Taps the back button of the screen on top and waits until it has left.
    void tapBack();
    // Taps the row of a list screen's table, scrolled into sight first.
    void tapRow(BaseTableViewController *screen, int row, int section = 0);
    // The row of a list whose caption ("headLabel") reads the text, scrolled into sight.
    static BaseTableViewCell *rowCaptioned(BaseTableViewController *screen, const QString &caption);
    // The alert shown with that title (or object name), waited for.
    static AlertViewController *shownAlert(const QString &titleOrName);
    // Taps the button of that title on the alert shown with that title (or object name).
    void tapAlertButton(const QString &alertTitleOrName, const QString &buttonTitle);

    // What keeps the rows of the list wholly in sight from being read whole (texts over each
    // other, cut without "…"), each after its row's name; empty when every row reads whole.
    static std::string unreadableRows(RQTableView *table);
    // Hands one line to the application's push socket and waits until it was taken.
    void pushLine(const QByteArray &line);

    // Ends the application as its process ending would: the window and its screens go.
    void stopApplication();
    // The local store as a start of the application opens it: closed with the application
    // (closeStore), then opened again on the files as they are now (openStore).
    void closeStore();
    void openStore();
    CoreDataManager *store() const { return m_store.get(); }

private:
    std::unique_ptr<DemoBackend> m_backend;
    // The local store of this test's installation: the files of the last test are gone, and a
    // store still open on them could no longer write.
    std::unique_ptr<CoreDataManager> m_store;
    std::unique_ptr<AppDelegate> m_app;
};

// A journey run twice: against the protocol's named keys only, and against the replies whole,
// every key the desks write. Both runs must show the same screens and send the same requests.
template<class Journey>
class NamedOrWholeReplies : public Journey, public ::testing::WithParamInterface<bool>
{
protected:
    DemoBackendConfig backendConfig() const override
    {
        DemoBackendConfig config = Journey::backendConfig();
        if (this->GetParam())
            config.namedKeysPath.clear();
        return config;
    }

public:
    static std::string replies(const ::testing::TestParamInfo<bool> &info)
    {
        return info.param ? "WholeReplies" : "NamedKeysOnly";
    }
};

