// Every list screen whose buttons sit in a bar at its bottom and that holds a text field, shown as
// the application shows it over the demo back end: while its first field in sight is typed in,
// the bar stands whole above the keyboard's bar, and a press and a release on each of its buttons
// click that button at once, without "完成" first.
#include "AppBookingFixtures.h"
#include "AppScreenTableTest.h"
#include "AppCompositionRoot.h"
#include "BaseNavigationController.h"
#include "BaseTableViewController.h"
#include "BaseViewController.h"
#include "DemoBackend.h"
#include "desks/DemoBillLedger.h"
#include "HotelConfirmOrderController.h"
#include "HotelPushInformation.h"
#include "RQAddInvoiceViewController.h"
#include "RQBillDataChooseController.h"
#include "RQBillReimbursementViewController.h"
#include "RQChooseContactViewController.h"
#include "RQColumnInfo.h"
#include "RQDDCarViewController.h"
#include "RQFlightComfirmInfoViewController.h"
#include "RQFlightData.h"
#include "RQProgressHUB.h"
#include "RQReceiptViewController.h"
#include "RQRelationContractController.h"
#include "RQTextInputCheck.h"
#include "RQTrainConfirmController.h"
#include "RQTrainData.h"
#include "TVXInvoiceChoiceViewController.h"
#include "TestDesktopHandler.h"
#include "TestGeometry.h"
#include "TestSupport.h"
#include "TripScreenTest.h"
#include "XKeyboardInputAccessoryView.h"
#include "XKeyboardManager.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDesktopServices>
#include <QJsonObject>
#include <QPointer>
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

// One row of the test's table: how to build a screen and how to tell that it can be tested. Both
// functions belong to the same screen class, because `ready` casts the screen without checking the
// result.
struct BottomBarCase
{
    // Also becomes the last part of the test's name, so it has to be unique in the table and hold
    // only letters, digits and underscores.
    const char *name; // the screen's class
    // Gets the session so that a case can store data or change the signed-in user before its
    // screen exists.
    std::function<BaseTableViewController *(DemoSession &session)> make;
    // Whether the screen shows its bar and its fields once its requests have answered.
    std::function<bool(BaseTableViewController *)> ready;
};

// GoogleTest finds this through the argument's namespace, so it has to stay beside BottomBarCase;
// without it a failing case would be printed as raw bytes.
void PrintTo(const BottomBarCase &c, std::ostream *os)
{
    *os << c.name;
}

const QList<BottomBarCase> &bottomBarCases()
{
    using Session = DemoSession;
    // Filling the table creates no screen: the lambdas capture nothing and run only when a test
    // calls them, so the list can be built while the tests are being registered.
    static const QList<BottomBarCase> cases{
        {"RQChooseContactViewController", [](Session &) { return new RQChooseContactViewController({}, 3, 1); },
         [](BaseTableViewController *screen) { return screen->bottomView() != nullptr; }},
        {"RQDDCarViewController", [](Session &) { return new RQDDCarViewController(); },
         [](BaseTableViewController *screen) { return screen->bottomView() != nullptr; }},
        {"RQFlightComfirmInfoViewController",
         [](Session &) {
             auto *screen = new RQFlightComfirmInfoViewController();
             screen->setDataSource(flightBooking());
             return screen;
         },
         [](BaseTableViewController *screen) { return qobject_cast<RQFlightComfirmInfoViewController *>(screen)->priceBottomView() != nullptr; }},
        {"RQTrainConfirmController", [](Session &) { return new RQTrainConfirmController(trainBooking()); },
         [](BaseTableViewController *screen) { return qobject_cast<RQTrainConfirmController *>(screen)->submitButton() != nullptr; }},
        {"HotelConfirmOrderController", [](Session &) { return new HotelConfirmOrderController(hotelBooking()); },
         [](BaseTableViewController *screen) {
             // The bar alone is not enough here: the test also needs a field to tap, so the cells
             // must have been made too.
             return screen->bottomView() && !qobject_cast<HotelConfirmOrderController *>(screen)->cellArray().isEmpty();
         }},
        {"RQBillDataChooseController",
         [](Session &) {
             // This chooser is set up through setters, so the title, request, paging and confirm
             // method are all in place before the screen is handed over to be shown.
             auto *screen = new RQBillDataChooseController();
             screen->setTitle(QStringLiteral("抄送人列表"));
             screen->setRequestUrl(QStringLiteral("qryWfTaskAllEmp"));
             screen->setMultiSelect(true);
             screen->setHasMorePages(true);
             screen->setConfirmMethodString(QStringLiteral("sendInfoRequest"));
             screen->postPara().insert(QStringLiteral("main_id"), QStringLiteral("BX001"));
             return screen;
         },
         [](BaseTableViewController *screen) { return !qobject_cast<RQBillDataChooseController *>(screen)->dataSource().isEmpty(); }},
        {"TVXInvoiceChoiceViewController",
         [](Session &) {
             auto *screen = new TVXInvoiceChoiceViewController();
             screen->setTitle(QStringLiteral("发票明细"));
             screen->setRequestUrl(QStringLiteral("qryInvoiceChoiceData"));
             // The chosen invoices are dropped: the test counts the button's click and not what
             // comes of it.
             screen->setBlock([](const QList<QJsonObject> &) {});
             return screen;
         },
         [](BaseTableViewController *screen) { return !qobject_cast<TVXInvoiceChoiceViewController *>(screen)->invoices().isEmpty(); }},
        {"RQRelationContractController",
         [](Session &) {
             RQColumnInfo field;
             field.dbColumn = QStringLiteral("detail_contract");
             field.fieldName = QStringLiteral("合同");
             field.billId = QStringLiteral("B-99");
             return new RQRelationContractController(field);
         },
         [](BaseTableViewController *screen) {
             // A list that has not arrived yet is null and counts as not ready, so the pointer is
             // tested before its rows are.
             const auto &list = qobject_cast<RQRelationContractController *>(screen)->dataEntityList();
             return list && !list->dataList.isEmpty();
         }},
        {"RQReceiptViewController",
         [](Session &) {
             // A new template bill of the demo's travel reimbursement.
             auto *screen = new RQReceiptViewController();
             screen->setBillInfoId(QStringLiteral("BT-301"));
             screen->setPageStatus(QStringLiteral("billIn"));
             screen->setTitle(QStringLiteral("差旅费报销单"));
             return screen;
         },
         [](BaseTableViewController *screen) { return screen->bottomView() != nullptr; }},
        {"RQBillReimbursementViewController",
         [](Session &session) {
             // A loan of the demo employee's waiting at the approver, who opens it to approve.
             DemoBillLedger::Bill loan;
             loan.billInfoId = QStringLiteral("BI008");
             loan.loginName = QStringLiteral("demo");
             loan.status = QStringLiteral("approving");
             loan.data = QJsonObject{{QStringLiteral("fieldForm"), true},
                                     {QStringLiteral("billType"), QStringLiteral("4")},
                                     {QStringLiteral("reqUserId"), QStringLiteral("TVX-E0001")}};
             // The order matters: storing the loan yields the id, the id finds the bill number the
             // screen is opened with, and only then does the session pass from the loan's owner to
             // the manager, before the screen is made.
             const QString mainId = session.backend().bills().store(loan);
             const QString number = session.backend().bills().find(mainId)->billNo;
             session.signIn(QStringLiteral("manager"));
             // The cast is not checked at run time, so the factory has to return a
             // BaseTableViewController for these arguments.
             return static_cast<BaseTableViewController *>(RQBillReimbursementViewController::makeWithArguments(
                 {{QStringLiteral("billNumber"), number}, {QStringLiteral("billId"), QStringLiteral("BI008")}, {QStringLiteral("mode"), 3}}));
         },
         [](BaseTableViewController *screen) {
             return screen->bottomView() && screen->findChild<QWidget *>(QStringLiteral("billApprovalFooter")) != nullptr;
         }},
        {"RQAddInvoiceViewController", [](Session &) { return new RQAddInvoiceViewController(0, QString(), std::nullopt); },
         [](BaseTableViewController *screen) {
             return screen->bottomView() && !qobject_cast<RQAddInvoiceViewController *>(screen)->templateAreas().isEmpty();
         }},
    };
    return cases;
}

// Joins the shared screen fixture, which supplies the window and the screens, with GoogleTest's
// parameter interface, which supplies GetParam().
class BottomBarAboveKeyboardTest : public tvx::test::AppScreenTableTest, public ::testing::WithParamInterface<BottomBarCase>
{
protected:
    // The base class name is spelled out because this method hides the template of the same name.
    BaseTableViewController *freshScreen(const BottomBarCase &c) { return AppScreenTableTest::freshScreen<BaseTableViewController>(c); }

    XKeyboardInputAccessoryView *shownKeyboardBar() const
    {
        // The window may hold keyboard bars that are hidden, so only a visible one counts; null
        // means that no keyboard is up.
        for (auto *bar : m_window->findChildren<XKeyboardInputAccessoryView *>()) {
            if (bar->isVisible())
                return bar;
        }
        return nullptr;
    }

    // The screen's first field in sight a user can type in, tapped; false when it has none.
    bool startTyping(BaseTableViewController *screen)
    {
        for (QWidget *input : screen->findChildren<QWidget *>()) {
            // Fields inside the bottom bar are passed over, since the test is about typing in the
            // list above it. The screen must already have its bottomView here.
            if (!RQTextInputCheck::acceptsTyping(input) || !input->isVisible() || screen->bottomView()->isAncestorOf(input))
                continue;
            // A visible field can still be covered or scrolled out, so the window is asked which
            // widget lies at the field's centre. If that is the field or a child of it, a tap will
            // reach it; a centre hidden behind the bar gives a widget of the bar, and the search
            // goes on.
            const QPoint centre = input->mapTo(m_window.get(), input->rect().center());
            QWidget *hit = m_window->childAt(centre);
            if (hit != input && !input->isAncestorOf(hit))
                continue;
            // The first reachable field decides the result: when its tap fails, no other field is
            // tried.
            if (!tvx::test::tapOnWindow(input))
                return false;
            // The keyboard's bar need not be up as soon as the tap returns, so its appearance is
            // waited for.
            return waitUntil([&] { return shownKeyboardBar() != nullptr; });
        }
        return false;
    }

    // The bar's buttons a user sees.
    static QList<QAbstractButton *> barButtons(BaseTableViewController *screen)
    {
        QList<QAbstractButton *> buttons;
        for (QAbstractButton *button : screen->bottomView()->findChildren<QAbstractButton *>()) {
            // A disabled button could not answer a press, so it is left out of the count as well
            // as of the clicks.
            if (button->isVisible() && button->isEnabled())
                buttons << button;
        }
        return buttons;
    }

};

TEST_P(BottomBarAboveKeyboardTest, WhileAFieldIsTypedTheBarStandsAboveTheKeyboardAndOneTapActs)
{
    const BottomBarCase &c = GetParam();
    BaseTableViewController *screen = freshScreen(c);
    ASSERT_TRUE(screen);
    // Counted before any typing, as the number that must still be there once the keyboard is up.
    const int count = int(barButtons(screen).size());
    ASSERT_GT(count, 0) << c.name << " shows no button at its bottom";
    for (int i = 0; i < count; ++i) {
        // A click may leave or change the screen, so each button after the first gets a fresh one;
        // the first uses the screen that was built for counting.
        if (i > 0) {
            screen = freshScreen(c);
            ASSERT_TRUE(screen);
        }
        ASSERT_TRUE(startTyping(screen)) << c.name << " has no field to type in";
        // Lets pending layout and move events run, so that the positions read below are the
        // settled ones.
        QCoreApplication::processEvents();
        QWidget *keyboard = shownKeyboardBar();
        ASSERT_TRUE(keyboard);
        const QRect bar = tvx::test::windowRect(screen->bottomView());
        // QRect::bottom() is the last row inside the rectangle. With the keyboard's top at 400, a
        // bar ending at row 399 passes and one ending at 400 overlaps by a row and fails.
        EXPECT_LE(bar.bottom(), tvx::test::windowRect(keyboard).top() - 1) << c.name;
        const QList<QAbstractButton *> buttons = barButtons(screen);
        // The index only picks the intended button if the same number is found on every fresh
        // screen; a button hidden by the typing would shift the ones after it.
        ASSERT_EQ(buttons.size(), count) << c.name;
        // The click may destroy the screen along with its button, so the pointer is a guarded one,
        // and the label is copied now for the message after the click.
        const QPointer<QAbstractButton> button = buttons.at(i);
        const QString label = button->text();
        // Equal rectangles mean that no part of the button is clipped or covered.
        EXPECT_EQ(tvx::test::visibleRect(button), tvx::test::windowRect(button)) << c.name << ' ' << label.toStdString();
        const QPoint at = button->mapTo(m_window.get(), button->rect().center());
        // Set up before the press so that it misses nothing. No click would mean that the tap only
        // ended the typing; two would mean that the action ran twice.
        QSignalSpy clicks(button, &QAbstractButton::clicked);
        tvx::test::clickClosingModals(m_window.get(), at);
        EXPECT_EQ(clicks.size(), 1) << c.name << ' ' << label.toStdString();
    }
}

// Runs the test once per row, under names such as
// Screens/BottomBarAboveKeyboardTest.<test>/RQDDCarViewController.
INSTANTIATE_TEST_SUITE_P(Screens, BottomBarAboveKeyboardTest, ::testing::ValuesIn(bottomBarCases()),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
