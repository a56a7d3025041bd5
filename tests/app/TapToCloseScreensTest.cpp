// Every screen that closes the keyboard on a tap, shown as the application shows it (its layers
// and screens installed) over the demo back end: a press and a release on each of its buttons in
// sight, its bar buttons among them, clicks that button, with the keyboard open on the screen's
// first input while the button stays in sight. Each button gets a fresh screen, as a click may
// open another screen, an alert or a panel. Screens that start closing the keyboard on a tap must
// be added to the table: a check over the sources says which ones do.
#include "AppBookingFixtures.h"
#include "AppScreenTableTest.h"
#include "AppCompositionRoot.h"
#include "BaseNavigationController.h"
#include "DemoBackend.h"
#include "BaseViewController.h"
#include "CoreDataManager.h"
#include "HotelConfirmOrderController.h"
#include "InvoiceVettingViewController.h"
#include "HotelPushInformation.h"
#include "RQAddCertificatesController.h"
#include "RQAddContactViewController.h"
#include "RQAddIntlContactController.h"
#include "RQApprovalRetreaViewController.h"
#include "RQBarButtonItem.h"
#include "RQTableView.h"
#include "RQCarData.h"
#include "RQCarTripOrderViewController.h"
#include "RQChangePwdViewController.h"
#include "RQChooseContactViewController.h"
#include "RQComfirmPriceBottomView.h"
#include "RQCounterSignedViewController.h"
#include "RQDDCarViewController.h"
#include "RQDDContactController.h"
#include "RQEditPersonDataController.h"
#include "RQEditTripPlanViewController.h"
#include "RQFeedbackViewController.h"
#include "RQFlightComfirmInfoViewController.h"
#include "RQFlightData.h"
#include "RQGetBackPwdViewController.h"
#include "RQIntlContactController.h"
#include "RQLoginViewController.h"
#include "RQNavigationItem.h"
#include "RQPersonSettingViewController.h"
#include "RQProgressHUB.h"
#include "RQSetNewPwdController.h"
#include "RQTextInputCheck.h"
#include "RQTrainConfirmController.h"
#include "RQTrainData.h"
#include "RQVerificationPwdController.h"
#include "TestDesktopHandler.h"
#include "TestSupport.h"
#include "TripScreenTest.h"
#include "OtherEntity.h"
#include "TripDataBaseManager.h"
#include "TripPlanViewController.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDesktopServices>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QPointer>
#include <QRegularExpression>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <optional>
#include <gtest/gtest.h>

using tvx::test::waitUntil;
using tvx::test::city;
using tvx::test::flightBooking;
using tvx::test::hotelBooking;
using tvx::test::tomorrow;
using tvx::test::trainBooking;

namespace {

// One row of the table: how to build a screen and how to tell that it has loaded. The factory may
// run many times, once for each fresh screen, so whatever it stores or files must bear repeating.
// Without a condition of its own, a screen counts as ready at once.
struct TapScreenCase
{
    // Also the suffix of the test's name and the key compared with source file names, so it must
    // be unique and spelled exactly as the class.
    const char *name; // the screen's class
    std::function<BaseViewController *(DemoSession &session)> make;
    // Whether the screen shows what it shows once its requests have answered.
    std::function<bool(BaseViewController *)> ready = [](BaseViewController *) { return true; };
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter. Without it, a
// failure would show the raw bytes of the struct.
void PrintTo(const TapScreenCase &c, std::ostream *os)
{
    *os << c.name;
}

// A bill of the demo employee's on its way through the approvers, for the approver's screens.
QString filedBill(DemoSession &session)
{
    return session.fileApprovingBill();
}

// A plan marked as not local, running from tomorrow to two days later: if tomorrow is the 10th, it
// ends on the 12th. Dates count from the current day so that the plan does not slip into the past.
ItineraryEntity serverPlan()
{
    ItineraryEntity plan;
    plan.billnumber = QStringLiteral("A202612000901");
    plan.isLocalData = false;
    plan.finishflag = 3;
    plan.memo = QStringLiteral("杭州客户拜访");
    plan.setTbegindate(tomorrow().toString(QStringLiteral("yyyy-MM-dd")));
    plan.setTenddate(tomorrow().addDays(2).toString(QStringLiteral("yyyy-MM-dd")));
    return plan;
}

// Looks through the whole tree below the screen, not just its direct children, for a widget of
// type T.
template<class T>
bool hasChild(BaseViewController *screen)
{
    return screen->findChild<T *>() != nullptr;
}

// Built on the first call and shared by the parameterised test and the source check, so both see
// the same rows. The rows hold factories, so listing them creates no widget.
const QList<TapScreenCase> &tapScreenCases()
{
    using Session = DemoSession;
    static const QList<TapScreenCase> cases{
        {"RQLoginViewController", [](Session &) { return new RQLoginViewController(); }},
        {"RQGetBackPwdViewController", [](Session &) { return new RQGetBackPwdViewController(RQGetBackPwdViewController::GetBackByPhone); }},
        {"RQSetNewPwdController", [](Session &) { return new RQSetNewPwdController(); }},
        {"RQChangePwdViewController", [](Session &) { return new RQChangePwdViewController(); }},
        {"RQVerificationPwdController", [](Session &) { return new RQVerificationPwdController(); }},
        {"RQFeedbackViewController", [](Session &) { return new RQFeedbackViewController(); }},
        {"RQEditPersonDataController", [](Session &) { return new RQEditPersonDataController(RQEditPersonDataController::EditPhone); }},
        {"RQPersonSettingViewController", [](Session &) { return new RQPersonSettingViewController(); },
         [](BaseViewController *screen) { return qobject_cast<RQPersonSettingViewController *>(screen)->tableView()->numberOfSections() >= 2; }},
        {"RQCounterSignedViewController",
         [](Session &session) {
             // The account changes before the screen is built, so its requests go out as the
             // manager.
             session.signIn(QStringLiteral("manager"));
             auto *screen = new RQCounterSignedViewController();
             screen->setBusinessKey(QStringLiteral("BILL-7"));
             return screen;
         },
         [](BaseViewController *screen) { return qobject_cast<RQCounterSignedViewController *>(screen)->tableView()->numberOfRowsInSection(0) > 0; }},
        {"InvoiceVettingViewController",
         [](Session &session) {
             // The bill is filed before the manager signs in, so the approver's list has something
             // to show. The readiness check then waits until an entry has arrived.
             filedBill(session);
             session.signIn(QStringLiteral("manager"));
             return new InvoiceVettingViewController(0, nullptr);
         },
         [](BaseViewController *screen) { return qobject_cast<InvoiceVettingViewController *>(screen)->dataSource().entryCount() > 0; }},
        {"RQApprovalRetreaViewController",
         [](Session &session) {
             // The bill's number is kept because two fields depend on it: a bill "B1" needs the
             // approval id "B1" and the task id "TK-B1".
             const QString bill = filedBill(session);
             session.signIn(QStringLiteral("manager"));
             auto *screen = new RQApprovalRetreaViewController();
             screen->setApproval_billId(bill);
             screen->setApproval_nodeId(QStringLiteral("N2"));
             screen->setApproval_taskId(QStringLiteral("TK-") + bill);
             return screen;
         },
         [](BaseViewController *screen) { return !qobject_cast<RQApprovalRetreaViewController *>(screen)->approvalList().isEmpty(); }},
        {"RQEditTripPlanViewController",
         [](Session &) {
             auto *screen = new RQEditTripPlanViewController();
             screen->setDataSource(serverPlan());
             return screen;
         }},
        {"TripPlanViewController",
         [](Session &) {
             // An unsent plan kept on the device: header buttons, the floating window and the bar.
             ItineraryEntity plan = serverPlan();
             // Turns the server plan into one kept on the device. It gets a number of its own, so
             // it cannot be confused with the plan of the previous row.
             plan.billnumber = QStringLiteral("DEZ_TAP_CLOSE");
             plan.isLocalData = true;
             plan.finishflag = 0;
             OtherEntity other;
             other.amount = QStringLiteral("60");
             other.begintime = tomorrow().toString(QStringLiteral("yyyy-MM-dd"));
             other.memo = QStringLiteral("市内交通");
             plan.addEntity(other);
             // The factory runs again for each button, and the plan may still be in the database
             // from the run before, so it is created only when it is not found.
             if (!TripDataBaseManager::dataItineraryEntityWithBillNumber(plan.billnumber))
                 TripDataBaseManager::createDataBaseWithItineraryEntity(plan);
             // Only the number is handed over, so the plan has to be in the database by now.
             // Readiness means that the screen has loaded it from there.
             return TripPlanViewController::tripPlanWithBillNumber(plan.billnumber, true);
         },
         [](BaseViewController *screen) { return qobject_cast<TripPlanViewController *>(screen)->dataSource().has_value(); }},
        {"RQCarTripOrderViewController",
         [](Session &) {
             RQCarData data = RQCarData::dataWithCarCreateType(0);
             // The pick-up time is a date and a time joined by a space, such as "2030-05-01
             // 10:00:00", always on the day after the run.
             data.carEntity.gettime = tomorrow().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 10:00:00");
             auto *screen = new RQCarTripOrderViewController();
             screen->setDataSource(data);
             return screen;
         },
         [](BaseViewController *screen) {
             auto *form = qobject_cast<RQCarTripOrderViewController *>(screen);
             // Both conditions are needed: a finished request may leave the form without rows, and
             // rows may be present while a request is still running.
             return form->isRequestOver() && !form->dataArray().isEmpty();
         }},
        {"RQDDCarViewController", [](Session &) { return new RQDDCarViewController(); }},
        {"RQDDContactController", [](Session &) { return new RQDDContactController(QStringLiteral("张伟"), QStringLiteral("13800138000")); }},
        {"RQIntlContactController",
         [](Session &) {
             auto *screen = new RQIntlContactController();
             screen->setType(1);
             return screen;
         },
         [](BaseViewController *screen) { return !qobject_cast<RQIntlContactController *>(screen)->defaultEntityList().dataList.isEmpty(); }},
        {"RQAddCertificatesController", [](Session &) { return new RQAddCertificatesController(QString()); }},
        {"RQAddIntlContactController", [](Session &) { return new RQAddIntlContactController(); }},
        {"RQChooseContactViewController", [](Session &) { return new RQChooseContactViewController({}, 3, 1); },
         [](BaseViewController *screen) { return !qobject_cast<RQChooseContactViewController *>(screen)->dataSource().dataList.isEmpty(); }},
        {"RQAddContactViewController", [](Session &) { return new RQAddContactViewController(); }},
        {"RQFlightComfirmInfoViewController",
         [](Session &) {
             auto *screen = new RQFlightComfirmInfoViewController();
             screen->setDataSource(flightBooking());
             return screen;
         },
         [](BaseViewController *screen) { return qobject_cast<RQFlightComfirmInfoViewController *>(screen)->priceBottomView() != nullptr; }},
        {"RQTrainConfirmController", [](Session &) { return new RQTrainConfirmController(trainBooking()); },
         [](BaseViewController *screen) { return qobject_cast<RQTrainConfirmController *>(screen)->submitButton() != nullptr; }},
        {"HotelConfirmOrderController", [](Session &) { return new HotelConfirmOrderController(hotelBooking()); },
         [](BaseViewController *screen) {
             // The price bar and the form's cells are checked separately, as one may be there
             // before the other; buttons counted too early would not match those of the next fresh
             // screen.
             return hasChild<RQComfirmPriceBottomView>(screen) && !qobject_cast<HotelConfirmOrderController *>(screen)->cellArray().isEmpty();
         }},
    };
    return cases;
}

// Joins the application window and screen handling of AppScreenTableTest with one table row per
// test, and adds the helpers that decide what a finger could reach.
class TapToCloseScreensTest : public tvx::test::AppScreenTableTest, public ::testing::WithParamInterface<TapScreenCase>
{
protected:
    // Fixes the template argument to the common base class, so the test body can treat the screens
    // alike.
    BaseViewController *freshScreen(const TapScreenCase &c) { return AppScreenTableTest::freshScreen<BaseViewController>(c); }

    // The point in the window where a tap reaches the widget, if one does.
    std::optional<QPoint> tapPoint(QWidget *widget) const
    {
        // A widget in another top-level window, such as a separate panel, is out of reach of a tap
        // on this one. The window check also protects mapTo(), which needs the target to be an
        // ancestor of the widget.
        if (!widget->isVisible() || !widget->isEnabled() || widget->window() != m_window.get())
            return std::nullopt;
        // The centre is taken in the widget's own coordinates and moved to the window's: a button
        // of 80 by 40 at (10, 20) has its centre at (39, 19), which becomes (49, 39).
        const QPoint centre = widget->mapTo(m_window.get(), widget->rect().center());
        QWidget *hit = m_window->childAt(centre);
        // childAt() returns the innermost widget at the point. A label inside a button still
        // counts as the button, while an unrelated widget lying over the centre means that the tap
        // would not arrive.
        if (!hit || (hit != widget && !widget->isAncestorOf(hit)))
            return std::nullopt;
        return centre;
    }

    // The screen's buttons a user can tap now: its bar buttons, then its own in the order the
    // screen made them.
    QList<QAbstractButton *> tappableButtons(BaseViewController *screen) const
    {
        // The order matters: the test remembers a button by its place in this list and looks it up
        // again on another instance of the screen, so equal screens must give equal lists.
        QList<QAbstractButton *> buttons;
        RQNavigationItem *item = screen->navigationItem();
        for (RQBarButtonItem *bar : item->leftBarButtonItems() + item->rightBarButtonItems()) {
            // A bar item's custom view may be absent or something other than a button; the cast
            // then gives null and the item is left out.
            auto *button = qobject_cast<QAbstractButton *>(bar->customView());
            if (button && tapPoint(button))
                buttons << button;
        }
        for (QAbstractButton *button : screen->findChildren<QAbstractButton *>()) {
            // A bar button may also be a descendant of the screen, so those already listed are
            // skipped and no button is tapped under two indexes.
            if (!buttons.contains(button) && tapPoint(button))
                buttons << button;
        }
        return buttons;
    }

    // Combines object name, text and class, for instance okButton "OK" (QPushButton). This serves
    // as an identity that outlives the widget, and as the label in failure messages.
    static QString describe(const QAbstractButton *button)
    {
        return QStringLiteral("%1 \"%2\" (%3)").arg(button->objectName(), button->text(), QString::fromLatin1(button->metaObject()->className()));
    }

    // Taps the screen's first input a user can type in, so that the keyboard is open.
    void openKeyboard(BaseViewController *screen)
    {
        // Inputs that take no typing or cannot be reached are passed over, and a screen without a
        // usable one is left as it is. Tapping through the window opens the keyboard the way a
        // user does.
        for (QWidget *input : screen->findChildren<QWidget *>()) {
            if (RQTextInputCheck::acceptsTyping(input) && tapPoint(input)) {
                tvx::test::tapOnWindow(input);
                return;
            }
        }
    }

};

// A first pass records descriptions of the reachable buttons. Then each index gets its turn: build
// the screen, open the keyboard, tap the button and count its clicked signals.
TEST_P(TapToCloseScreensTest, EachButtonInSightClicksWhenPressedAndReleased)
{
    const TapScreenCase &c = GetParam();
    BaseViewController *screen = freshScreen(c);
    ASSERT_TRUE(screen);
    // Guards the table itself: a screen that does not close the keyboard on a tap would pass the
    // rest without testing anything.
    ASSERT_TRUE(screen->resignFirstResponderWhenTap()) << c.name;
    QStringList names;
    for (QAbstractButton *button : tappableButtons(screen))
        names << describe(button);
    ASSERT_FALSE(names.isEmpty()) << c.name << " shows no button";

    for (int i = 0; i < names.size(); ++i) {
        // The screen used for the listing has not been clicked yet, so it serves for the first
        // button. Later rounds need a new one.
        if (i > 0) {
            screen = freshScreen(c);
            ASSERT_TRUE(screen);
        }
        const QList<QAbstractButton *> buttons = tappableButtons(screen);
        // Buttons are matched by position, so a fresh screen must offer the same number and, at
        // this index, the same description. Otherwise the round would test a different button from
        // the one it names.
        ASSERT_EQ(buttons.size(), names.size()) << c.name;
        // A click may destroy its own screen, and a QPointer turns null in that case instead of
        // dangling.
        const QPointer<QAbstractButton> button = buttons.at(i);
        ASSERT_EQ(describe(button), names.at(i)) << c.name;
        // The keyboard open, unless it then covers the button.
        openKeyboard(screen);
        // The open keyboard can cover a button near the bottom or move it out of sight. Closing it
        // and letting the layout settle brings the button back for the tap.
        if (!tapPoint(button)) {
            BaseViewController::resignViewFirstResponder();
            QCoreApplication::processEvents();
        }
        // Worked out again because opening or closing the keyboard may have moved the content
        // since the button was listed.
        const std::optional<QPoint> at = tapPoint(button);
        ASSERT_TRUE(at) << c.name << ' ' << names.at(i).toStdString();
        // Connected after the keyboard has been opened, so signals from that step are not counted.
        QSignalSpy clicks(button, &QAbstractButton::clicked);
        tvx::test::clickClosingModals(m_window.get(), *at);
        // Exactly one is required: zero means that closing the keyboard swallowed the tap, and two
        // would mean that it was delivered twice.
        EXPECT_EQ(clicks.size(), 1) << c.name << ' ' << names.at(i).toStdString();
    }
}

// Names each instance after its screen, for example
// Screens/TapToCloseScreensTest.EachButtonInSightClicksWhenPressedAndReleased/RQLoginViewController,
// so a single screen can be run with a filter. GoogleTest accepts only letters, digits and
// underscores here.
INSTANTIATE_TEST_SUITE_P(Screens, TapToCloseScreensTest, ::testing::ValuesIn(tapScreenCases()),
                         [](const auto &info) { return std::string(info.param.name); });

// The classes whose sources turn the tap-to-close on are the ones the table above covers.
TEST(TapToCloseScreens, TheTableNamesEveryScreenThatClosesTheKeyboardOnATap)
{
    QSet<QString> inSources;
    // Allows spaces inside the parentheses but needs the literal true; a call that passes a
    // variable or false does not count.
    const QRegularExpression call(QStringLiteral("setResignFirstResponderWhenTap\\(\\s*true\\s*\\)"));
    QDirIterator files(QStringLiteral(TVX_SOURCE_DIR "/src"), {QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // The class is taken from the file name, so RQLoginViewController.cpp stands for
        // RQLoginViewController. A screen that makes the call has to live in a file named after
        // it. Several calls in one file still give one entry.
        if (call.match(QString::fromUtf8(file.readAll())).hasMatch())
            inSources.insert(QFileInfo(file.fileName()).completeBaseName());
    }
    QSet<QString> inTable;
    for (const TapScreenCase &c : tapScreenCases())
        inTable.insert(QString::fromLatin1(c.name));
    // Comparing whole sets fails in both directions: for a screen missing from the table, and for
    // a row whose source no longer makes the call.
    EXPECT_EQ(inSources, inTable);
}

} // namespace

