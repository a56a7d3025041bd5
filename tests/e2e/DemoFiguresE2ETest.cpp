// What the demo corporation's data show, read where a user meets them, by taps from the home
// page: a plan's details with their captions; a plan's amount the same on the plan, in 我的单据
// and in 审批; the 会议费报销单's payment following a pay plan of the contract its line names;
// the approver agreeing a colleague's loan; a co-signer found by name; the 业务员 of a submitted
// bill named on the approver's copy; a travel application tagged as an application.
#include "BillJourney.h"

#include "BaseNavigationController.h"
#include "BottomButtonView.h"
#include "BusinessTravelBookingBaseViewController.h"
#include "DemoBackend.h"
#include "HomeBottomView.h"
#include "HomePageController.h"
#include "InvoiceListCell.h"
#include "InvoiceListViewController.h"
#include "InvoiceVettingViewController.h"
#include "PlaceholderTextView.h"
#include "RQAssociationDataViewController.h"
#include "RQBillLabelImageViewCell.h"
#include "RQBillTailLabelCell.h"
#include "RQBillReimbursementViewController.h"
#include "RQButton.h"
#include "RQChooseAirTicketViewController.h"
#include "RQComfirmPriceBottomView.h"
#include "RQFlightBookingCell.h"
#include "RQFlightBookingCityCell.h"
#include "RQFlightBookingViewController.h"
#include "RQFlightComfirmInfoReasonCell.h"
#include "RQFlightComfirmInfoViewController.h"
#include "RQFlightListCell.h"
#include "RQInvoiceVettingCell.h"
#include "RQMessageCenterUnreadCell.h"
#include "RQProgressHUB.h"
#include "RQReceiptBottomView.h"
#include "RQReceiptManager.h"
#include "RQRelationContractController.h"
#include "RQRelationPayPlanController.h"
#include "RQSearchHeadView.h"
#include "DemoEnvelope.h"
#include "RQAlertJiaqianView.h"
#include "RQContactSearchBar.h"
#include "RQSignPersonViewController.h"
#include "RQTableView.h"
#include "RQTicketQueryResultCell.h"
#include "RQTicketQueryResultViewController.h"
#include "SegmentViewController.h"
#include "TestScreenshot.h"
#include "TestSupport.h"
#include "TripPlanBottomView.h"
#include "TripPlanHeaderView.h"
#include "TripPlanListViewController.h"
#include "TripPlanViewController.h"
#include "desks/DemoBillLedger.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>

using tvx::test::waitUntil;

namespace {

// Drives the app through its screens and compares what they show with what the demo backend holds.
// The helpers find things in long lists by scrolling, open a trip or an approval by its number,
// and book a flight. Screens answer late, so nearly every step is a tap followed by a waitUntil
// that looks the target up afresh. openToDo counts on 审批 leading to the login screen, so a test
// that signed in earlier calls signOutHome before it.
class DemoFiguresE2E : public BillJourney
{
protected:
    // Null while a screen of another class is on top, which lets a wait poll it until the expected
    // screen arrives and keep the pointer in the same expression.
    template<class T>
    T *topAs() const
    {
        return qobject_cast<T *>(topScreen());
    }

    // The texts of the shown labels under the widget, as read (rich text without its marks).
    static QStringList textsIn(QWidget *root)
    {
        // Static, so the pattern is built once. It drops whatever stands between angle brackets
        // and keeps the text around it: "<b>12.00</b>元" is read as "12.00元".
        static const QRegularExpression marks(QStringLiteral("<[^>]*>"));
        QStringList texts;
        for (QLabel *label : root->findChildren<QLabel *>()) {
            // isVisible asks whether the label and its parents are shown, not whether it lies
            // inside the scrolled area, so labels clipped by a list are read too.
            if (label->isVisible() && !label->text().isEmpty())
                texts << QString(label->text()).remove(marks);
        }
        return texts;
    }

    // A shown widget of that class (and name) under the root, its list scrolled until it shows.
    template<class T>
    static T *shownIn(QWidget *root, const QString &name = QString())
    {
        // The first look is made without scrolling, so lists keep their place when the widget is
        // already there.
        T *found = newestShown<T>(root, name);
        for (RQTableView *table : root->findChildren<RQTableView *>()) {
            // Steps of 200 run from the top to the content height: with a height of 450 the
            // offsets are 0, 200 and 400. The height is read again at each step, as it may change
            // while rows are built. A hit ends the loop through the check on found.
            for (int offset = 0; !found && table->isVisible() && offset <= table->contentHeight(); offset += 200) {
                table->setContentOffsetY(offset);
                found = newestShown<T>(root, name);
            }
            if (found) {
                table->ensureWidgetVisible(found, 0, 60);
                // Runs the events the scrolling has posted, so the widget has its final position
                // before a caller taps it.
                QCoreApplication::processEvents();
                break;
            }
        }
        // Null when no list showed the widget. Callers either poll this inside a wait or assert
        // the result.
        return found;
    }

    // A shown label or button under the root that reads the text, scrolled into sight.
    static QWidget *shownText(QWidget *root, const QString &text)
    {
        // A pass looks at what is shown first and then scrolls the lists. If it finds nothing, a
        // second pass does the same from where the first left the lists. After that the answer is
        // null.
        for (int pass = 0; pass < 2; ++pass) {
            for (QWidget *widget : root->findChildren<QWidget *>()) {
                auto *label = qobject_cast<QLabel *>(widget);
                auto *button = qobject_cast<QAbstractButton *>(widget);
                // The match is on the whole text: a label must equal it exactly, while a button
                // may carry spaces around it. A label with rich text is compared with its marks,
                // unlike in textsIn.
                if (widget->isVisible() && ((label && label->text() == text) || (button && button->text().trimmed() == text)))
                    return widget;
            }
            // Not in sight: every list of the screen scrolled through once.
            for (RQTableView *table : root->findChildren<RQTableView *>()) {
                for (int offset = 0; table->isVisible() && offset <= table->contentHeight(); offset += 200) {
                    table->setContentOffsetY(offset);
                    // The list gets a chance to build the rows for the new offset before they are
                    // searched. Without this the search would see the rows of the step before.
                    QCoreApplication::processEvents();
                    for (QWidget *widget : table->findChildren<QWidget *>()) {
                        auto *label = qobject_cast<QLabel *>(widget);
                        auto *button = qobject_cast<QAbstractButton *>(widget);
                        if (widget->isVisible() && ((label && label->text() == text) || (button && button->text().trimmed() == text))) {
                            table->ensureWidgetVisible(widget, 0, 60);
                            QCoreApplication::processEvents();
                            return widget;
                        }
                    }
                }
            }
        }
        return nullptr;
    }

    // From the home page: "我的行程", then the plan of that number on its own screen.
    TripPlanViewController *openTrip(const QString &number)
    {
        // The modules of the home page are addressed by position, so a change in their order
        // breaks this step.
        tapHomeModule(2);
        TripPlanListViewController *list = nullptr;
        EXPECT_TRUE(waitUntil([&] {
            // Waiting for the load to end matters because the row is found and tapped by its
            // index, and a reload in between could move it.
            return (list = topAs<TripPlanListViewController>()) && !list->isRefreshingOrLoadingState()
                && !list->dataSource().dataList.isEmpty();
        })) << stack().join(',').toStdString();
        // The fatal ASSERT macros work only in functions that return void. This one returns a
        // pointer, so it records the failure with EXPECT and then leaves by hand. The tests assert
        // the returned pointer.
        if (!list)
            return nullptr;
        // Stays -1 until the number is found. The inner loop does not stop at a hit, so with the
        // same number listed twice the later row would be opened.
        int at = -1;
        EXPECT_TRUE(waitUntil([&] {
            const auto &rows = list->dataSource().dataList;
            for (int i = 0; i < rows.size(); ++i) {
                if (rows.at(i).itineraryEntity.billnumber == number)
                    at = i;
            }
            return at >= 0;
        })) << number.toStdString();
        if (at < 0)
            return nullptr;
        tapRow(list, 0, at);
        TripPlanViewController *plan = nullptr;
        // Callers read the header's rows at once, so the screen counts as open when these rows
        // exist, not when it comes on top.
        EXPECT_TRUE(waitUntil([&] { return (plan = topAs<TripPlanViewController>()) && plan->headerView() && !plan->headerView()->rows().isEmpty(); }));
        return plan;
    }

    // "审批" from the bottom bar after signing in again as that account; its to-do page once
    // it lists the bill of that number (tapped when asked).
    InvoiceVettingViewController *openToDo(const QString &name, const QString &number, bool open = false)
    {
        // Works only from the home page with nobody signed in: the next step expects the login
        // screen on top of home. With a session still open 审批 would not ask for an account and the
        // wait would run out.
        tap(home()->bottomView()->shenPiBtn());
        EXPECT_TRUE(waitUntil([&] { return stack() == QStringList({"homePage", "login"}); })) << stack().join(',').toStdString();
        signInAgainAs(name);
        auto *pages = topAs<SegmentViewController>();
        EXPECT_TRUE(waitUntil([&] { return (pages = topAs<SegmentViewController>()) != nullptr; })) << stack().join(',').toStdString();
        if (!pages)
            return nullptr;
        // The to-do list is the first page of the segments. The cast gives null for a page of
        // another class, and the next line turns that into row -1.
        auto *toDo = qobject_cast<InvoiceVettingViewController *>(pages->viewControllers().at(0));
        const int row = toDo ? rowOfBill(toDo, number) : -1;
        EXPECT_GE(row, 0) << number.toStdString();
        if (row < 0)
            return nullptr;
        RQProgressHUB::dismiss();
        // With open set, the returned list lies under the bill just opened. Without it the list
        // stays on top, ready for rowTexts.
        if (open)
            tapRow(toDo, 0, row);
        return toDo;
    }

    // Serves any list whose rows carry a billNo, such as 我的单据 and 审批. It waits for the number to
    // appear and reads the data again on each try, since a load may replace it. The wait's result
    // is dropped on purpose: -1 tells the caller that the number never came, and the caller
    // decides whether that is a failure.
    template<class List>
    static int rowOfBill(List *list, const QString &number)
    {
        int at = -1;
        waitUntil([&] {
            const auto &rows = list->dataSource().dataList;
            for (int i = 0; i < rows.size(); ++i) {
                if (rows.at(i).billNo == number)
                    at = i;
            }
            return at >= 0;
        });
        return at;
    }

    // The texts of the row of that bill number in a bill list, scrolled into sight.
    template<class Cell, class List>
    QStringList rowTexts(List *list, const QString &number)
    {
        const int at = rowOfBill(list, number);
        // An empty answer makes a caller's contains check fail with an empty text list in the
        // message.
        if (at < 0)
            return {};
        RQTableView *table = list->tableView();
        // The bill's place in the data goes in as the section and the row is 0, the same order as
        // in the tapRow calls: the third bill is row 0 of section 2.
        const RQIndexPath path = RQIndexPath::indexPathForRow(0, at);
        // The row is brought into sight and events are run before its cell is asked for, so the
        // texts come from a cell that is really displayed. Should there still be no cell, the
        // answer is an empty list.
        table->scrollRectToVisible(table->rectForRowAtIndexPath(path));
        QCoreApplication::processEvents();
        auto *cell = qobject_cast<Cell *>(table->cellForRowAtIndexPath(path));
        return cell ? textsIn(cell) : QStringList();
    }

    // Leaves the app on the home page with no account, the state openToDo needs to sign in as
    // somebody else. Going home comes first because the centre is reached from there.
    void signOutHome()
    {
        RQProgressHUB::dismiss();
        tapBackToHome();
        signOutFromTheCentre();
    }

    // 差旅 → 北京 to 上海 next week → the first flight's first cabin, confirmed with a reason;
    // the new plan on its screen, submitted. Answers its bill number.
    void bookAFlightAndSubmit(QString *number)
    {
        // Counted from today, so the departure stays in the future whenever the test is run. The
        // return picked further down is one day later: run on the 3rd, it leaves on the 10th and
        // returns on the 11th.
        const QDate day = QDate::currentDate().addDays(7);
        tap(home()->bottomView()->chaiLvBtn());
        BusinessTravelBookingBaseViewController *container = nullptr;
        ASSERT_TRUE(waitUntil([&] { return (container = topAs<BusinessTravelBookingBaseViewController>()) != nullptr; }));
        RQFlightBookingViewController *form = nullptr;
        ASSERT_TRUE(waitUntil([&] {
            // Looked up by object name inside the container. The form counts as ready once its
            // city cell is shown, since the next line uses that cell without a check.
            form = container->findChild<RQFlightBookingViewController *>(QStringLiteral("flightOneWayForm"));
            return form && form->isVisible() && shownIn<RQFlightBookingCityCell>(form);
        }));
        tap(shownIn<RQFlightBookingCityCell>(form)->fromCityButton());
        // A fatal failure inside pickCity ends only pickCity. The wrapper makes it end this
        // function too, and the test wraps its call here for the same reason.
        ASSERT_NO_FATAL_FAILURE(pickCity(QStringLiteral("beijing"), QStringLiteral("北京(beijing)")));
        // Compares with the container seen before, so the next tap waits until the city screen has
        // gone and the same booking form is back on top.
        ASSERT_TRUE(waitUntil([&] { return topAs<BusinessTravelBookingBaseViewController>() == container; }));
        tap(shownIn<RQFlightBookingCityCell>(form)->toCityButton());
        ASSERT_NO_FATAL_FAILURE(pickCity(QStringLiteral("sh"), QStringLiteral("上海(shanghai)")));
        ASSERT_TRUE(waitUntil([&] { return topAs<BusinessTravelBookingBaseViewController>() == container; }));
        tap(shownIn<RQFlightBookingCell>(form, QStringLiteral("flightDepartureDayCell0")));
        ASSERT_NO_FATAL_FAILURE(pickDay(day));
        ASSERT_TRUE(waitUntil([&] { return topAs<BusinessTravelBookingBaseViewController>() == container; }));
        // The search button is the table's footer and not a row, so shownIn with its scrolling is
        // not needed to reach it.
        tap(qobject_cast<BottomButtonView *>(form->tableView()->tableFooterView())->button());

        RQTicketQueryResultViewController *results = nullptr;
        // Searching, pricing and creating the plan get a limit of 10000 instead of the default
        // one.
        ASSERT_TRUE(waitUntil([&] { return (results = topAs<RQTicketQueryResultViewController>()) && !results->displayList().dataList.isEmpty(); }, 10000));
        tap(shownIn<RQTicketQueryResultCell>(results, QStringLiteral("flightResultRow0")));
        RQChooseAirTicketViewController *cabins = nullptr;
        // The row itself is part of the condition: the cabin screen may be on top before its rows
        // are built, and the next line taps a button of that row.
        ASSERT_TRUE(waitUntil([&] { return (cabins = topAs<RQChooseAirTicketViewController>()) && shownIn<RQFlightListCell>(cabins, QStringLiteral("cabinRow0")); }));
        tap(shownIn<RQFlightListCell>(cabins, QStringLiteral("cabinRow0"))->bookBtn());

        RQFlightComfirmInfoViewController *confirm = nullptr;
        ASSERT_TRUE(waitUntil([&] { return (confirm = topAs<RQFlightComfirmInfoViewController>()) && confirm->priceBottomView(); }, 10000))
            << hudText().toStdString();
        auto *reason = shownIn<RQFlightComfirmInfoReasonCell>(confirm, QStringLiteral("reasonRow"));
        ASSERT_TRUE(reason);
        // Typing goes to whatever has the focus, so the text view has to take it first.
        tapToFocus(reason->textView());
        ASSERT_TRUE(tvx::test::typeIntoFocus(QStringLiteral("上海客户拜访")));
        tap(reason->leftLabel());
        auto *returnDay = shownIn<RQBillLabelImageViewCell>(confirm, QStringLiteral("endDateRow"));
        ASSERT_TRUE(returnDay);
        tap(returnDay);
        ASSERT_NO_FATAL_FAILURE(pickDay(day.addDays(1)));
        ASSERT_TRUE(waitUntil([&] { return topAs<RQFlightComfirmInfoViewController>() == confirm; }));
        tap(confirm->priceBottomView()->button());

        TripPlanViewController *plan = nullptr;
        // The submit button is part of the wait, as the bar may be filled after the screen
        // appears.
        ASSERT_TRUE(waitUntil([&] { return (plan = topAs<TripPlanViewController>()) && plan->bottomBar() && plan->bottomBar()->firstButton(); }, 10000))
            << hudText().toStdString();
        tap(plan->bottomBar()->firstButton());
        tapAlertButton(QStringLiteral("submitTripQuestion"), QStringLiteral("提交"));
        // Asks for exactly one request, so a submit sent twice at once would not pass.
        ASSERT_TRUE(waitUntil([&] { return backend().requestCount(QStringLiteral("creatTripPlanApp")) == 1; }, 10000));
        ASSERT_TRUE(waitUntil([&] {
            // The number is taken from the backend's ledger, not from the screen, so the later
            // checks of the screens start from an independent value.
            for (const DemoBillLedger::Bill &bill : backend().bills().bills()) {
                // Both the kind and the account must match, so trips of colleagues are passed
                // over. If several bills match, the last one in the ledger's order is answered.
                if (bill.billInfoId == QLatin1String("TRIP") && bill.loginName == QLatin1String("demo"))
                    *number = bill.billNo;
            }
            // The wait ends as soon as the string holds something, so the caller must pass an
            // empty one. A string filled beforehand would end it without any bill found.
            return !number->isEmpty();
        }));
    }
};

// 我的行程 → the approved plan → 详情: each field of the plan's form under its caption.
TEST_F(DemoFiguresE2E, APlansDetailsShowEachFieldUnderItsCaption)
{
    signInAndReturnHome();
    TripPlanViewController *plan = openTrip(QStringLiteral("A202406000118"));
    ASSERT_TRUE(plan);
    // The fields checked below are expected only after this tap opens the details.
    tap(plan->headerView()->showDetailButton());
    using Row = std::pair<QString, QString>;
    // Caption and value are compared as a pair, so 市场部 under another caption would not pass. The
    // function after << runs only on a failure and prints the rows as caption=value.
    ASSERT_TRUE(waitUntil([&] { return plan->headerView()->rows().contains(Row(QStringLiteral("承担部门"), QStringLiteral("市场部"))); }))
        << [&] {
               QStringList shown;
               for (const Row &row : plan->headerView()->rows())
                   shown << row.first + QLatin1Char('=') + row.second;
               return shown.join(',').toStdString();
           }();
    EXPECT_TRUE(plan->headerView()->rows().contains(Row(QStringLiteral("项目"), QStringLiteral("华东市场拓展"))));
    // A field that has lost its caption would still show a value, so each row is checked and the
    // value is printed to tell which one it was.
    for (const Row &row : plan->headerView()->rows())
        EXPECT_FALSE(row.first.isEmpty()) << row.second.toStdString();
}

// A flight booked and its plan sent: the plan's 申请金额, its row in 我的单据 and the approver's
// row in 审批 read the same amount.
TEST_F(DemoFiguresE2E, APlansAmountReadsTheSameOnThePlanInMyBillsAndInApprovals)
{
    signInAndReturnHome();
    QString number;
    ASSERT_NO_FATAL_FAILURE(bookAFlightAndSubmit(&number));
    RQProgressHUB::dismiss();
    tapBackToHome();

    // Opened again through the list, so the amount is the one a later visit reads and not what the
    // booking left on the screen.
    TripPlanViewController *plan = openTrip(number);
    ASSERT_TRUE(plan);
    QString amount;
    ASSERT_TRUE(waitUntil([&] {
        for (const auto &[caption, value] : plan->headerView()->rows()) {
            if (caption == QStringLiteral("申请金额"))
                amount = value;
        }
        // Header rows may come before the amount does. A zero is not accepted, since three equal
        // zeros would prove nothing about the figure.
        return amount.startsWith(QStringLiteral("¥ ")) && amount != QStringLiteral("¥ 0.00");
    })) << amount.toStdString();
    // Cuts the currency sign and the space after it, two characters: "¥ 1280.00" leaves "1280.00",
    // which the two lists show with 元 behind it.
    const QString figure = amount.mid(2);
    tapBackToHome();

    // 我的单据: the plan's row.
    tapHomeModule(4);
    InvoiceListViewController *bills = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (bills = topAs<InvoiceListViewController>()) != nullptr; })) << stack().join(',').toStdString();
    const QStringList mine = rowTexts<InvoiceListCell>(bills, number);
    // contains on a list of strings compares whole texts, so both the figure and the unit must
    // fit. This list writes 元 directly after the figure, while the approver's row has a space
    // between them.
    EXPECT_TRUE(mine.contains(figure + QStringLiteral("元"))) << mine.join('|').toStdString() << " / " << figure.toStdString();
    // Needed before openToDo, which signs in as the approver.
    signOutHome();

    // 审批: the approver's row of the plan.
    InvoiceVettingViewController *toDo = openToDo(QStringLiteral("manager"), number);
    ASSERT_TRUE(toDo);
    const QStringList approving = rowTexts<RQInvoiceVettingCell>(toDo, number);
    EXPECT_TRUE(approving.contains(figure + QStringLiteral(" 元"))) << approving.join('|').toStdString() << " / " << figure.toStdString();
}

// 我的 → 首页管理 → 费用报销 → 会议费报销单: the line's 关联合同 first, then the payment's 付款计划
// lists that contract's pay plans, and the plan chosen fills the payment.
TEST_F(DemoFiguresE2E, AMeetingBillsPaymentFollowsAPayPlanOfTheContractItsLineNames)
{
    signInAndReturnHome();
    tapManagedModule(1);
    RQBillReimbursementViewController *bill = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (bill = topAs<RQBillReimbursementViewController>()) != nullptr; })) << stack().join(',').toStdString();
    QWidget *tile = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (tile = shownText(bill, QStringLiteral("会议费报销单"))) != nullptr; }));
    tap(tile);
    // The title alone is not enough: the fields exist only once the form entity has arrived.
    ASSERT_TRUE(waitUntil([&] { return bill->title() == QStringLiteral("会议费报销单") && bill->dataEntity().billFormEntity.has_value(); }));
    RQProgressHUB::dismiss();

    // Without a contract on a line the plan has nothing to follow.
    const auto payPlanField = [&]() -> QWidget * {
        // The payment's field may be folded away under 其他. That heading is tapped only when the
        // field is not found, and the field is then looked up again. A null answer is fine, as
        // callers poll this in a wait.
        if (QWidget *field = shownIn<QWidget>(bill, QStringLiteral("field_payment_planecode")))
            return field;
        if (QWidget *others = shownText(bill, QStringLiteral("其他")))
            tap(others);
        return shownIn<QWidget>(bill, QStringLiteral("field_payment_planecode"));
    };
    QWidget *planField = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (planField = payPlanField()) != nullptr; }));
    tap(planField);
    EXPECT_TRUE(waitUntil([&] { return hudText() == QStringLiteral("尚未关联合同，请先关联合同"); })) << hudText().toStdString();
    // The refusal must leave the user on the bill and not open an empty list of plans.
    EXPECT_EQ(topScreen(), bill);
    RQProgressHUB::dismiss();

    // 关联合同 on the line: the first contract, marked, is linked.
    QWidget *line = shownIn<QWidget>(bill, QStringLiteral("areaCell_1_0"));
    ASSERT_TRUE(line);
    // Searched inside the line and not the whole bill, so the contract is linked to this line.
    QWidget *contractField = shownIn<QWidget>(line, QStringLiteral("field_detail_contract"));
    ASSERT_TRUE(contractField);
    tap(contractField);
    RQRelationContractController *contracts = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        return (contracts = topAs<RQRelationContractController>()) && contracts->dataEntityList() && !contracts->dataEntityList()->dataList.isEmpty();
    })) << stack().join(',').toStdString() << " " << hudText().toStdString();
    // A copy, taken before the tap, because the contract screen leaves the top afterwards while
    // the contract's code and ID are still compared below. selectIndex gives the marked row: 0
    // means the first contract.
    const RQContractEntity contract = contracts->dataEntityList()->dataList.at(int(contracts->selectIndex()));
    tap(contracts->relateButton());
    ASSERT_TRUE(waitUntil([&] { return topScreen() == bill; }));
    // Looked up again, since the bill may have rebuilt its cells when the contract came back. The
    // older pointer is not used past this point.
    line = shownIn<QWidget>(bill, QStringLiteral("areaCell_1_0"));
    ASSERT_TRUE(line && shownText(line, contract.code)) << contract.code.toStdString();

    // 付款计划: the contract's plans; the first one fills the payment.
    ASSERT_TRUE(waitUntil([&] { return (planField = payPlanField()) != nullptr; }));
    // The same tap that was refused above now has to open the list, because the line names a
    // contract.
    tap(planField);
    RQRelationPayPlanController *plans = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (plans = topAs<RQRelationPayPlanController>()) && plans->dataSource() && !plans->dataSource()->dataList.isEmpty(); }))
        << stack().join(',').toStdString() << " " << hudText().toStdString();
    EXPECT_EQ(plans->title(), QStringLiteral("关联付款计划"));
    // Checks what was asked, and the check of plan.contractId below checks what was answered.
    // Together they show the list follows the linked contract and not just that some plans came
    // back.
    EXPECT_EQ(backend().lastRequest(QStringLiteral("searchFieldDataApp")).field(QStringLiteral("contractId")), contract.ID);
    // Copied before the row is tapped, so its code and payee can be compared after the list has
    // closed.
    const RQRelationPayPlanEntity plan = plans->dataSource()->dataList.first();
    EXPECT_EQ(plan.contractId, contract.ID);
    tapRow(plans, 0);
    ASSERT_TRUE(waitUntil([&] { return topScreen() == bill; }));
    ASSERT_TRUE(waitUntil([&] { return (planField = payPlanField()) != nullptr; }));
    EXPECT_TRUE(shownText(planField, plan.code)) << plan.code.toStdString();
    QWidget *payee = shownIn<QWidget>(bill, QStringLiteral("field_payment_getName"));
    // The plan fills more than its own field: the payee's name has to come from it as well.
    ASSERT_TRUE(payee);
    EXPECT_TRUE(shownText(payee, plan.targetName)) << plan.targetName.toStdString();
}

// 审批 as the approver the loan waits for: JK202612130062 opens and 同意 agrees it.
TEST_F(DemoFiguresE2E, TheApproverAgreesAColleaguesLoan)
{
    // A fresh start with no sign-in, which is what openToDo expects, so signOutHome is not needed
    // here.
    startApplication();
    swipeThroughIntro();
    ASSERT_TRUE(openToDo(QStringLiteral("demo"), QStringLiteral("JK202612130062"), true));
    // A bill screen on top may still be empty. The sections show that the bill has loaded, and the
    // title and the bar are read after that.
    ASSERT_TRUE(waitUntil([&] { return billScreen() && !billScreen()->receiptManager()->sectionModels.isEmpty(); }))
        << stack().join(',').toStdString() << " " << hudText().toStdString();
    EXPECT_EQ(billScreen()->title(), QStringLiteral("借款单"));
    RQProgressHUB::dismiss();
    RQButton *agree = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (agree = barButton(QStringLiteral("同意"))) != nullptr; }));
    tap(agree);
    QString said;
    ASSERT_TRUE(waitUntil([&] {
        // Messages vanish by themselves, so the last one seen is kept to explain a failure of the
        // wait.
        if (!hudText().isEmpty())
            said = hudText();
        // The result is read from the ledger, not from the screen. The ledger is asked by
        // WF300061, while the list was searched by the number JK202612130062.
        return backend().bills().find(QStringLiteral("WF300061"))->status == QLatin1String("approved");
    })) << said.toStdString();
}

// A colleague's application listed as a 费用申请单 opens as one.
TEST_F(DemoFiguresE2E, AnApplicationOpensUnderTheNameItIsListedBy)
{
    signInAndReturnHome();
    openFromMyBills(QStringLiteral("WF300052"));
    EXPECT_EQ(billScreen()->title(), QStringLiteral("费用申请单"));
}

// The approver's plan waiting in 审批 → 更多 → 加签: typing "张" finds colleagues of that name,
// and the one chosen goes on as the signer.
TEST_F(DemoFiguresE2E, TheCoSignerSearchFindsColleaguesByName)
{
    signInAndReturnHome(QStringLiteral("manager"));
    // The colleague's plans reach the approver once trips are asked for.
    tapHomeModule(2);
    ASSERT_TRUE(waitUntil([&] { return backend().requestCount(QStringLiteral("queryTripPlanListApp")) >= 1; }));
    tapBackToHome();
    tap(home()->bottomView()->shenPiBtn());
    SegmentViewController *pages = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (pages = topAs<SegmentViewController>()) != nullptr; })) << stack().join(',').toStdString();
    // The to-do list is the first of the segments, as in openToDo. That helper is not used here
    // because the manager is signed in already and no bill number is known beforehand.
    auto *toDo = qobject_cast<InvoiceVettingViewController *>(pages->viewControllers().at(0));
    int row = -1;
    ASSERT_TRUE(waitUntil([&] {
        const auto &rows = toDo->dataSource().dataList;
        // The check on row stops the loop at the first trip plan, so the choice stays the same on
        // each try of the wait.
        for (int i = 0; i < rows.size() && row < 0; ++i) {
            if (rows.at(i).isTripPlan())
                row = i;
        }
        return row >= 0;
    }));
    RQProgressHUB::dismiss();
    tapRow(toDo, 0, row);
    TripPlanViewController *plan = nullptr;
    // The bar may exist before it is known to be an approver's. Waiting for the approval row makes
    // sure the right button is tapped in that state.
    ASSERT_TRUE(waitUntil([&] { return (plan = topAs<TripPlanViewController>()) && plan->bottomBar() && !plan->bottomBar()->approvalRow()->isHidden(); }));
    tap(plan->bottomBar()->rightButton());
    QWidget *addSigner = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (addSigner = shownNamed(QStringLiteral("RQAlertPopSingleView_1"))) != nullptr; }));
    auto *item = addSigner->findChild<QAbstractButton *>();
    ASSERT_TRUE(item);
    // The entry was found by its position in the name, so its text is checked too. A menu in
    // another order fails here and not at some later screen.
    EXPECT_EQ(item->text().trimmed(), QStringLiteral("加签"));
    tap(item);
    RQSignPersonViewController *signers = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (signers = topAs<RQSignPersonViewController>()) && !signers->dataSource().dataList.isEmpty(); }))
        << stack().join(',').toStdString();

    tapToFocus(signers->searchBar()->searchField());
    ASSERT_TRUE(tvx::test::typeIntoFocus(QStringLiteral("张")));
    // The search's answer replaces the frequent signers.
    ASSERT_TRUE(waitUntil([&] {
        // Without this a list of frequent signers who all happen to be called 张 would pass as the
        // answer to a search that was never sent.
        if (backend().requestCount(QStringLiteral("queryFlightPersonsInfoApp")) == 0 || signers->isDefault())
            return false;
        const auto &found = signers->dataSource().dataList;
        // all_of is true for an empty list, so the list must first be shown to hold somebody.
        return !found.isEmpty() && std::all_of(found.cbegin(), found.cend(), [](const PassengerEntity &person) {
                   return person.passengerName().contains(QStringLiteral("张"));
               });
    })) << hudText().toStdString();
    EXPECT_EQ(backend().lastRequest(QStringLiteral("queryFlightPersonsInfoApp")).field(QStringLiteral("contacttype")), QStringLiteral("1"));
    for (const PassengerEntity &person : signers->dataSource().dataList) {
        EXPECT_TRUE(person.passengerName().contains(QStringLiteral("张"))) << person.passengerName().toStdString();
        EXPECT_TRUE(person.empid.startsWith(QStringLiteral("TVX-E"))) << person.passengerName().toStdString();
    }
    // Copied here because the empid is compared with the userId sent further down.
    const PassengerEntity chosen = signers->dataSource().dataList.first();
    tapRow(signers, 0);
    // The add button needs somebody chosen, so the tap on the row is checked before going on.
    ASSERT_TRUE(signers->selectEntity());
    // The server's doubt about the person does not stop the add: it is the dialog's note.
    backend().scriptReply(QStringLiteral("existEndorserApp"),
                          DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("该加签人已在审批流程中")), 1);
    tap(signers->bottomView()->findChild<RQButton *>());
    // One request is expected for one tap. The reply scripted above is meant for a single use and
    // answers this one.
    ASSERT_TRUE(waitUntil([&] { return backend().requestCount(QStringLiteral("existEndorserApp")) == 1; })) << hudText().toStdString();
    EXPECT_EQ(backend().lastRequest(QStringLiteral("existEndorserApp")).field(QStringLiteral("userId")), chosen.empid);
    RQAlertJiaqianView *dialog = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        // The dialog need not be a child of the current screen, so each top-level widget is
        // searched. Hidden ones are skipped, so a dialog left over from before does not count.
        for (QWidget *top : QApplication::topLevelWidgets())
            for (RQAlertJiaqianView *found : top->findChildren<RQAlertJiaqianView *>())
                if (found->isVisible())
                    dialog = found;
        return dialog != nullptr;
    })) << hudText().toStdString();
    EXPECT_EQ(dialog->approverTextLabel()->text(), QStringLiteral("该加签人已在审批流程中"));
}

// The employee submits the travel application with 业务员 赵磊; the approver's 审批 tags it an
// application and its copy names the 业务员.
TEST_F(DemoFiguresE2E, ASubmittedApplicationKeepsItsKindAndItsBusinessmanByName)
{
    signInAndReturnHome();
    openFromMyBills(QStringLiteral("WF300050"));
    EXPECT_EQ(billScreen()->title(), QStringLiteral("出差申请单"));
    auto *businesser = shownInBill<RQBillLabelImageViewCell>(QStringLiteral("field_standard_businesser"));
    ASSERT_TRUE(businesser);
    tap(businesser);
    RQAssociationDataViewController *people = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (people = topAs<RQAssociationDataViewController>()) && !people->data().isEmpty(); })) << hudText().toStdString();
    RQProgressHUB::dismiss();
    // People are searched with the screen's own search field, which starts the search on Return,
    // not while typing.
    auto *search = people->findChild<RQSearchHeadView *>(QStringLiteral("associationSearch"));
    ASSERT_TRUE(search);
    tapToFocus(search->searchBar());
    ASSERT_TRUE(tvx::test::typeIntoFocus(QStringLiteral("赵磊")));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    int at = -1;
    ASSERT_TRUE(waitUntil([&] {
        // Reset on each try, because the list may have been replaced since the last one and an old
        // index would point at somebody else.
        at = -1;
        for (int i = 0; i < people->data().size(); ++i) {
            if (people->data().at(i).row.value(QLatin1String("label")).toString() == QStringLiteral("赵磊"))
                at = i;
        }
        // The full list may hold 赵磊 too, so finding the name is not enough. One row left, no load
        // running and the request carrying the name show that this is the search's answer. With
        // one row, at is 0.
        return at >= 0 && people->data().size() == 1 && !people->isRefreshingOrLoadingState()
            && backend().lastRequest(QStringLiteral("qryReqUserSelection")).field(QStringLiteral("main_reqUser")) == QStringLiteral("赵磊");
    })) << hudText().toStdString();
    QWidget *row = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (row = shownNamed(QStringLiteral("associationHeader%1").arg(at))) != nullptr; }));
    people->tableView()->ensureWidgetVisible(row, 0, 20);
    QCoreApplication::processEvents();
    // The header found may be one the last reload has replaced and not yet deleted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Found a second time because the pointer from before may belong to the header just deleted.
    ASSERT_TRUE(waitUntil([&] { return (row = shownNamed(QStringLiteral("associationHeader%1").arg(at))) != nullptr; }));
    tap(row);
    ASSERT_TRUE(waitUntil([&] { return billScreen() != nullptr; })) << stack().join(',').toStdString() << " " << hudText().toStdString()
                                                                    << " " << people->data().size() << " at " << at;
    // Fetched again after the return to the bill, whose cells may have been rebuilt with the new
    // value.
    businesser = shownInBill<RQBillLabelImageViewCell>(QStringLiteral("field_standard_businesser"));
    ASSERT_TRUE(businesser);
    EXPECT_EQ(businesser->tailLabel()->text(), QStringLiteral("赵磊"));
    // The businessman is not the applicant: the bill stays the employee's own.
    EXPECT_EQ(billScreen()->receiptManager()->mainEntity()->labelOf(QStringLiteral("main_reqUser")), QStringLiteral("张伟"));
    EXPECT_EQ(billScreen()->receiptManager()->mainEntity()->labelOf(QStringLiteral("main_reqDept")), QStringLiteral("财务部"));
    // The draft still wants its destination.
    ASSERT_NO_FATAL_FAILURE(typeIntoBillField(QStringLiteral("main_destination"), QStringLiteral("上海")));
    RQButton *submit = barButton(QStringLiteral("提交"));
    ASSERT_TRUE(submit);
    tap(submit);
    // No co-signer is added before the submit.
    tapAlertButton(QStringLiteral("提示"), QStringLiteral("取消"));
    QString said;
    ASSERT_TRUE(waitUntil([&] {
        if (!hudText().isEmpty())
            said = hudText();
        // 提交 leaves the bill at approving. It becomes approved only when somebody agrees it, as in
        // the loan's test.
        return backend().bills().find(QStringLiteral("WF300050"))->status == QLatin1String("approving");
    })) << said.toStdString() << " submits " << backend().requestCount(QStringLiteral("submitBillForApprove")) << " "
        << stack().join(',').toStdString();
    // The bill closes by itself after the submit. Signing out before that would run into a screen
    // still changing.
    ASSERT_TRUE(waitUntil([&] { return stack() == QStringList({"homePage", "invoiceList"}); })) << stack().join(',').toStdString();
    signOutHome();

    InvoiceVettingViewController *toDo = openToDo(QStringLiteral("manager"), QStringLiteral("SQ202612100051"));
    ASSERT_TRUE(toDo);
    const int at2 = rowOfBill(toDo, QStringLiteral("SQ202612100051"));
    // The kind is checked twice: first how the bill's type is turned into a tag, then what the row
    // shows. A failure tells which of the two is wrong. value(0) gives an empty string when there
    // is no tag, so that case fails without a crash.
    EXPECT_EQ(RQInvoiceVettingCell::billTypeTag(toDo->dataSource().dataList.at(at2).billType).value(0), QStringLiteral("申请"));
    const QStringList shown = rowTexts<RQInvoiceVettingCell>(toDo, QStringLiteral("SQ202612100051"));
    EXPECT_TRUE(shown.contains(QStringLiteral("申请"))) << shown.join('|').toStdString();
    EXPECT_FALSE(shown.contains(QStringLiteral("报销"))) << shown.join('|').toStdString();
    // Tapped after the row has been read, since the bill then covers the list.
    tapRow(toDo, 0, at2);
    ASSERT_TRUE(waitUntil([&] { return billScreen() && !billScreen()->receiptManager()->sectionModels.isEmpty(); })) << hudText().toStdString();
    RQProgressHUB::dismiss();
    // Submitted, the field is read-only: a plain label naming the businessman.
    auto *submittedField = shownInBill<RQBillTailLabelCell>(QStringLiteral("field_standard_businesser"));
    ASSERT_TRUE(submittedField);
    EXPECT_EQ(submittedField->tailLabel()->text(), QStringLiteral("赵磊"));
}

// 我的消息 as the approver: the bill of a task message is agreed on the bill itself; pulled
// again, the list no longer offers 同意 and 退回 on that message.
TEST_F(DemoFiguresE2E, AMessageOffersNoApprovalOnceItsBillIsAgreed)
{
    startApplication();
    swipeThroughIntro();
    // Nobody is signed in, so the messages ask for an account first and go on to the list once it
    // is given.
    tapHomeModule(10);
    ASSERT_TRUE(waitUntil([&] { return stack() == QStringList({"homePage", "login"}); })) << stack().join(',').toStdString();
    signInOnLoginScreen(QStringLiteral("manager"), QStringLiteral("demo123"));
    auto *messages = qobject_cast<BaseTableViewController *>(topScreen());
    // The class is a general base for table screens, so the name in the stack is needed to tell
    // the messages apart. value(1) is empty while the stack has just one entry. More than one
    // section is needed because the second message is read below.
    ASSERT_TRUE(waitUntil([&] { return (messages = topAs<BaseTableViewController>()) && stack().value(1) == QLatin1String("myMessages")
                                       && messages->tableView()->numberOfSections() > 1; }))
        << stack().join(',').toStdString();
    RQProgressHUB::dismiss();
    // The second message: a colleague's reimbursement waits for the approver.
    const auto messageCell = [&] {
        RQTableView *table = messages->tableView();
        table->scrollRectToVisible(table->rectForRowAtIndexPath(RQIndexPath::indexPathForRow(0, 1)));
        QCoreApplication::processEvents();
        return qobject_cast<RQMessageCenterUnreadCell *>(table->cellForRowAtIndexPath(RQIndexPath::indexPathForRow(0, 1)));
    };
    RQMessageCenterUnreadCell *cell = messageCell();
    ASSERT_TRUE(cell);
    // Fatal on purpose: if the demo data put another message here, the rest of the test would
    // agree the wrong bill.
    ASSERT_EQ(cell->dataSource().billnumber, QStringLiteral("BX202612130001"));
    // The bar must be there at first, or its absence at the end would prove nothing.
    EXPECT_TRUE(cell->bottomView()->isVisible());
    tap(cell);
    ASSERT_TRUE(waitUntil([&] { return billScreen() && barButton(QStringLiteral("同意")) != nullptr; }))
        << stack().join(',').toStdString() << " " << hudText().toStdString();
    RQProgressHUB::dismiss();
    tap(barButton(QStringLiteral("同意")));
    ASSERT_TRUE(waitUntil([&] { return backend().bills().find(QStringLiteral("WF300000"))->status == QLatin1String("approved"); }))
        << hudText().toStdString();
    // Agreeing has to lead back to the same list, which is then pulled down.
    ASSERT_TRUE(waitUntil([&] { return topScreen() == messages; })) << stack().join(',').toStdString();
    RQProgressHUB::dismiss();

    // Pulled down, the list asks again and the message keeps no approval bar.
    const int asked = backend().requestCount(QStringLiteral("queryUserNoticeMessage"));
    RQTableView *table = messages->tableView();
    // A pull to refresh starts from the top, while messageCell has scrolled the list. The drag is
    // then made in three steps, as a finger would: down, moved by 120, released.
    table->setContentOffsetY(0);
    table->beginDrag();
    table->dragBy(120);
    table->endDrag();
    ASSERT_TRUE(waitUntil([&] { return backend().requestCount(QStringLiteral("queryUserNoticeMessage")) > asked && !messages->isRefreshing(); }));
    ASSERT_TRUE(waitUntil([&] {
        RQMessageCenterUnreadCell *again = messageCell();
        // The number is checked together with the bar. If the reload had moved another message
        // into this place, its missing bar would say nothing about the agreed bill.
        return again && again->dataSource().billnumber == QStringLiteral("BX202612130001") && !again->bottomView()->isVisible();
    }));
}

} // namespace
