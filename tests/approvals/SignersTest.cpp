/*
 * Drives the screens that add a signer to a bill, namely the counter-sign list, the start-node
 * list and the person picker with its dialog, and checks what they ask of the demo back end and
 * where they return to. A test signs in, puts a screen over a list and a bill with show(), types
 * and taps on the window, then reads the request log, the message on display and the top of the
 * navigation stack. Replies can be scripted or faulted beforehand, which must happen before the
 * screen asks. The message display, the screen registry and TVXSingleEntity are shared by the
 * whole process, so messages are dismissed between steps and the kept signer is cleared around
 * each test.
 */
#include "BaseNavigationController.h"
#include "BaseImageView.h"
#include "DemoBackend.h"
#include "DemoScreenTest.h"
#include "DemoSession.h"
#include "DemoEnvelope.h"
#include "DemoFault.h"
#include "RQWarningView.h"
#include "FlowOutAddTask.h"
#include "PassengerEntity.h"
#include "PassengerEntityListRequest.h"
#include "desks/DemoBillLedger.h"
#include "RQAlertAnimation.h"
#include "RQAlertJiaqianView.h"
#include "RQColor.h"
#include "RQBaseButton.h"
#include "RQContactSearchBar.h"
#include "RQCounterSignedCell.h"
#include "RQCounterSignedViewController.h"
#include "RQScreenRegistry.h"
#include "ApprovalScreens.h"
#include "RQHUDView.h"
#include "RQJiaQianEntity.h"
#include "RQJiaqianPress.h"
#include "RQNotificationCenter.h"
#include "RQProgressHUB.h"
#include "RQSearchHeadView.h"
#include "RQSignPersonCell.h"
#include "RQSignPersonViewController.h"
#include "RQTableView.h"
#include "RQWorkflowEmployeeListController.h"
#include "RQTextField.h"
#include "ShownKeyboardBar.h"
#include "TVXSingerListViewController.h"
#include "TVXSingleEntity.h"
#include "TestGeometry.h"
#include "TestScreenshot.h"
#include "TestSupport.h"
#include "UserInfo.h"
#include "XKeyboardManager.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTest>
#include <gtest/gtest.h>
#include <optional>
#include <memory>

using tvx::test::pullForMore;
using tvx::test::tapOnWindow;
using tvx::test::waitUntil;

namespace {

// The signer screens in a window of their own over a demo back end, with two screens beneath
// them as when a bill document opened them from a list.
class ApprovalSignersTest : public tvx::test::DemoScreenTest
{
protected:
    void SetUp() override
    {
        DemoScreenTest::SetUp();
        // share() outlives the fixture. A signer kept by an earlier test would otherwise still be
        // there when the start-node test reads it.
        TVXSingleEntity::share().setStartNodeAddition(QString());
    }
    void TearDown() override
    {
        DemoScreenTest::TearDown();
        // Cleared again after the base has torn down, so tests outside this fixture find no signer
        // either.
        TVXSingleEntity::share().setStartNodeAddition(QString());
    }

    // Leaves the stack as list, bill, screen. A test can then tell how far a screen goes back: to
    // m_bill if it closes itself alone, to m_list if it closes the bill as well.
    void show(BaseViewController *screen)
    {
        m_list = new BaseViewController();
        openWindow(m_list);
        m_bill = new BaseViewController();
        // The stack is set whole and without animation, so m_bill is in place before the tested
        // screen is pushed.
        m_navigation->setViewControllers({m_list, m_bill}, false);
        QCoreApplication::processEvents();
        m_navigation->pushViewController(screen, false);
        QCoreApplication::processEvents();
    }
    // Takes the section first, while indexPathForRow takes the row first. Gives null when there is
    // no such cell or it is of another class, so callers assert the result or use it only where
    // the row is known.
    template<class Cell>
    static Cell *cellAt(BaseTableViewController *list, int section, int row)
    {
        return qobject_cast<Cell *>(list->tableView()->cellForRowAtIndexPath(RQIndexPath::indexPathForRow(row, section)));
    }
    // Types a name into a field tapped on the window and ends the edit with the return key.
    static void typeAndReturn(QWidget *field, const QString &text)
    {
        // A failed ASSERT in this helper ends the helper only; the calling test goes on to its
        // next step.
        ASSERT_TRUE(tapOnWindow(field));
        // The keys below go to whatever has the focus, so the tap must have given it to this very
        // field.
        ASSERT_EQ(QApplication::focusWidget(), field);
        // Selecting all and deleting first makes the new text replace the old. With an empty text
        // the field is just emptied, and Return then ends the edit on no name.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
        if (!text.isEmpty()) {
            ASSERT_TRUE(tvx::test::typeIntoFocus(text));
        }
        ASSERT_TRUE(tvx::test::pressKeyInFocus(Qt::Key_Return));
    }
    // Requests the back end has logged for one action. Tests compare it before and after a step to
    // show that the step asked once, or not at all.
    int requests(const QString &action) { return m_session.backend().requestCount(action); }
    DemoRequestRecord last(const QString &action) { return m_session.backend().lastRequest(action); }

    // Both are null until show() has run; the navigation stack holds the screens.
    BaseViewController *m_list = nullptr;
    BaseViewController *m_bill = nullptr;
};

TEST_F(ApprovalSignersTest, CounterSignSearchesPagesChoosesAndAddsTheSignerThenLeavesTheBill)
{
    m_session.signIn(QStringLiteral("manager"));
    auto *screen = new RQCounterSignedViewController();
    // The back end has no bill with this key, so the request at the end is sent in full but
    // refused.
    screen->setBusinessKey(QStringLiteral("BILL-7"));
    show(screen);
    EXPECT_EQ(screen->title(), "加签人列表");
    // Section 0 holds the two modes and the search row; section 1 holds the people found and is
    // empty until a name has been searched.
    ASSERT_EQ(screen->tableView()->numberOfRowsInSection(0), 3);
    EXPECT_EQ(screen->tableView()->numberOfRowsInSection(1), 0);
    auto *own = cellAt<RQCounterSignedCell>(screen, 0, 0);
    auto *next = cellAt<RQCounterSignedCell>(screen, 0, 1);
    ASSERT_TRUE(own && next);
    EXPECT_EQ(own->headLabel()->text(), "本人");
    EXPECT_TRUE(own->isSelect());
    EXPECT_FALSE(next->isSelect());
    EXPECT_EQ(requests(QStringLiteral("qryWfTaskAllEmp")), 0);

    // Nothing chosen: refused whatever the mode.
    ASSERT_TRUE(tapOnWindow(next));
    // Row 1 is the second mode. The same value goes out as signModel "1" when the signer is sent;
    // the two mode rows exclude each other.
    EXPECT_EQ(screen->selectIndexMark(), 1);
    EXPECT_TRUE(cellAt<RQCounterSignedCell>(screen, 0, 1)->isSelect());
    EXPECT_FALSE(cellAt<RQCounterSignedCell>(screen, 0, 0)->isSelect());
    screen->pressConfirm();
    EXPECT_EQ(hudText(), "请选择加签人员");
    EXPECT_EQ(requests(QStringLiteral("additionTask")), 0);
    // Dismissed so that the next hudText() cannot read this message again.
    RQProgressHUB::dismiss();

    // The name matches 20 people and a page holds 15, so the first page is full and the second
    // brings the last 5.
    typeAndReturn(cellAt<RQCounterSignedCell>(screen, 0, 2)->contentTextfield(), QStringLiteral("兰"));
    ASSERT_TRUE(waitUntil([&] { return screen->dataSource().size() == 15; }));
    EXPECT_EQ(last(QStringLiteral("qryWfTaskAllEmp")).field(QStringLiteral("name")), "兰");
    EXPECT_EQ(last(QStringLiteral("qryWfTaskAllEmp")).field(QStringLiteral("pageNum")), "1");
    EXPECT_EQ(last(QStringLiteral("qryWfTaskAllEmp")).field(QStringLiteral("pageSize")), "15");
    EXPECT_EQ(cellAt<RQCounterSignedCell>(screen, 0, 2)->contentTextfield()->text(), "兰");
    // The reply's own text follows a page that came.
    EXPECT_EQ(hudText(), "操作成功");
    RQProgressHUB::dismiss();
    // The next page must repeat the name, or the list would go on with people from another search.
    pullForMore(screen->tableView());
    ASSERT_TRUE(waitUntil([&] { return requests(QStringLiteral("qryWfTaskAllEmp")) == 2; }));
    EXPECT_EQ(last(QStringLiteral("qryWfTaskAllEmp")).field(QStringLiteral("pageNum")), "2");
    EXPECT_EQ(last(QStringLiteral("qryWfTaskAllEmp")).field(QStringLiteral("name")), "兰");
    ASSERT_TRUE(waitUntil([&] { return screen->dataSource().size() == 20; }));
    RQProgressHUB::dismiss();
    // Ending the edit again, with the same name, starts over at the first page.
    screen->tableView()->setContentOffsetY(0);
    QCoreApplication::processEvents();
    typeAndReturn(cellAt<RQCounterSignedCell>(screen, 0, 2)->contentTextfield(), QStringLiteral("兰"));
    ASSERT_TRUE(waitUntil([&] { return requests(QStringLiteral("qryWfTaskAllEmp")) == 3; }));
    EXPECT_EQ(last(QStringLiteral("qryWfTaskAllEmp")).field(QStringLiteral("pageNum")), "1");
    // From 20 back to 15 shows that the first page replaces the list. Had it been added, there
    // would be 35 people.
    ASSERT_TRUE(waitUntil([&] { return screen->dataSource().size() == 15; }));
    RQProgressHUB::dismiss();

    // The tap needs a cell that is in view, so the people's section is scrolled in and laid out
    // first.
    screen->tableView()->scrollRectToVisible(screen->tableView()->rectForRowAtIndexPath(RQIndexPath::indexPathForRow(0, 1)));
    QCoreApplication::processEvents();
    auto *first = cellAt<RQCounterSignedCell>(screen, 1, 0);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->headLabel()->text(), screen->dataSource().first().value(QLatin1String("name")).toString());
    EXPECT_EQ(first->contentLable()->text(), screen->dataSource().first().value(QLatin1String("dept_name")).toString());
    // Two people are tapped one after the other, and only the second stays chosen: a new choice
    // replaces the earlier one.
    ASSERT_TRUE(tapOnWindow(first));
    ASSERT_TRUE(tapOnWindow(cellAt<RQCounterSignedCell>(screen, 1, 1)));
    ASSERT_EQ(screen->selectedArray().size(), 1);
    EXPECT_EQ(screen->selectedArray().first(), screen->dataSource().at(1));
    EXPECT_TRUE(cellAt<RQCounterSignedCell>(screen, 1, 1)->isSelect());
    EXPECT_FALSE(cellAt<RQCounterSignedCell>(screen, 1, 0)->isSelect());

    int changes = 0;
    QObject observer;
    // The handler refers to a local counter and the observer is a local object, so it is removed
    // before the test returns.
    RQNotificationCenter::addObserver(&observer, QStringLiteral("kNotificationTripPlanChanged"),
                                      [&changes](const RQNotification &) { ++changes; });
    screen->pressConfirm();
    ASSERT_TRUE(waitUntil([&] { return requests(QStringLiteral("additionTask")) == 1; }));
    const DemoRequestRecord addition = last(QStringLiteral("additionTask"));
    EXPECT_EQ(addition.field(QStringLiteral("signModel")), "1");
    EXPECT_EQ(addition.field(QStringLiteral("main_id")), "BILL-7");
    const QString chosenId = screen->dataSource().at(1).value(QLatin1String("id")).toString();
    // Parsed before the comparison, so that spacing in the JSON text does not matter. The value is
    // an array with the one chosen id.
    EXPECT_EQ(QJsonDocument::fromJson(addition.field(QStringLiteral("assigneeListJSONStr")).toUtf8()).array(),
              QJsonArray{chosenId});
    // The demo back end knows no bill "BILL-7": refused, the screen stays with its choices.
    ASSERT_TRUE(waitUntil([&] { return !hudText().isEmpty(); }));
    EXPECT_EQ(m_navigation->topViewController(), screen);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(screen->selectedArray().size(), 1);
    RQNotificationCenter::removeObserver(&observer);
}

TEST_F(ApprovalSignersTest, AnAddedSignerOnABillInApprovalTellsTheListsAndReturnsToTheOpener)
{
    m_session.signIn(QStringLiteral("manager"));
    // A stored bill in approval is what lets the addition succeed here, in contrast to the unknown
    // key of the test before.
    DemoBillLedger::Bill bill;
    bill.billInfoId = QStringLiteral("BX001");
    bill.loginName = QStringLiteral("demo");
    bill.corpId = QStringLiteral("TVX-C001");
    bill.status = QStringLiteral("approving");
    // The id the ledger returns is the key the screen must send; billInfoId is a different field.
    const QString mainId = m_session.backend().bills().store(bill);
    auto *screen = new RQCounterSignedViewController();
    screen->setBusinessKey(mainId);
    show(screen);
    // The full name matches one person, so row 0 of section 1 is certain to be the one wanted.
    typeAndReturn(cellAt<RQCounterSignedCell>(screen, 0, 2)->contentTextfield(), QStringLiteral("唐杰"));
    ASSERT_TRUE(waitUntil([&] { return screen->dataSource().size() == 1; }));
    RQProgressHUB::dismiss();
    ASSERT_TRUE(tapOnWindow(cellAt<RQCounterSignedCell>(screen, 1, 0)));
    screenshot(QStringLiteral("approvals-counter-sign.png"));

    int changes = 0;
    QObject observer;
    RQNotificationCenter::addObserver(&observer, QStringLiteral("kNotificationTripPlanChanged"),
                                      [&changes](const RQNotification &) { ++changes; });
    screen->pressConfirm();
    // Both the signer screen and the bill are closed: m_bill lay between them and would be on top
    // if one screen too few were popped.
    ASSERT_TRUE(waitUntil([&] { return m_navigation->topViewController() == m_list; }));
    EXPECT_EQ(changes, 1);
    // No mode was tapped, so the first row, chosen from the start, is sent as "0".
    EXPECT_EQ(last(QStringLiteral("additionTask")).field(QStringLiteral("signModel")), "0");
    RQNotificationCenter::removeObserver(&observer);
}

// The bill document of an approver opens the add-signer list by its registry name with the
// bill's id and its title; a colleague sent on to the next step closes it with the bill.
TEST_F(ApprovalSignersTest, OpenedByNameOnABillInApprovalTheSignerGoesToTheNextStep)
{
    m_session.signIn(QStringLiteral("manager"));
    DemoBillLedger::Bill bill;
    bill.billInfoId = QStringLiteral("BX001");
    bill.loginName = QStringLiteral("demo");
    bill.corpId = QStringLiteral("TVX-C001");
    bill.status = QStringLiteral("approving");
    const QString mainId = m_session.backend().bills().store(bill);
    // Names are opened through the registry, which has to be filled before pushScreen and is
    // emptied again at the end of the test.
    ApprovalScreens::registerScreens();
    // Used for its window and its two lower screens; the extra screen on top is dropped by setting
    // the stack again.
    show(new BaseViewController());
    // The approval list with the bill over it, as the approver opened it.
    m_navigation->setViewControllers({m_list, m_bill}, false);
    QCoreApplication::processEvents();
    // The registry passes the key and the title on to the screen; the title is checked below and
    // the key shows up as main_id in the request.
    ASSERT_TRUE(RQScreenRegistry::pushScreen(m_navigation, QStringLiteral("RQCounterSignedViewController"),
                                             {{QStringLiteral("businessKey"), mainId},
                                              {QStringLiteral("title"), QStringLiteral("加签人列表")}}));
    auto *signers = qobject_cast<RQCounterSignedViewController *>(m_navigation->topViewController());
    ASSERT_TRUE(signers);
    EXPECT_EQ(signers->title(), "加签人列表");
    typeAndReturn(cellAt<RQCounterSignedCell>(signers, 0, 2)->contentTextfield(), QStringLiteral("唐杰"));
    ASSERT_TRUE(waitUntil([&] { return signers->dataSource().size() == 1; }));
    RQProgressHUB::dismiss();
    // The person is chosen before the mode. The request then has to carry both, so the tap on the
    // mode row must leave the person chosen.
    ASSERT_TRUE(tapOnWindow(cellAt<RQCounterSignedCell>(signers, 1, 0)));
    ASSERT_TRUE(tapOnWindow(cellAt<RQCounterSignedCell>(signers, 0, 1)));
    ASSERT_TRUE(signers->bottomView());
    // The real button in the bottom bar is tapped instead of calling pressConfirm(), which also
    // covers the link between the two.
    auto *confirm = signers->bottomView()->findChild<QAbstractButton *>();
    ASSERT_TRUE(confirm);
    ASSERT_TRUE(tapOnWindow(confirm));
    ASSERT_TRUE(waitUntil([&] { return requests(QStringLiteral("additionTask")) == 1; }));
    const DemoRequestRecord added = last(QStringLiteral("additionTask"));
    EXPECT_EQ(added.field(QStringLiteral("main_id")), mainId);
    EXPECT_EQ(added.field(QStringLiteral("signModel")), "1");
    // The chosen person's id inside a JSON array, sent as text.
    EXPECT_EQ(added.field(QStringLiteral("assigneeListJSONStr")), "[\"E00005\"]");
    // The list screen under the bill is where the approver comes back to.
    ASSERT_TRUE(waitUntil([&] { return m_navigation->topViewController() == m_list; }));
    RQScreenRegistry::clear();
}

TEST_F(ApprovalSignersTest, EmptyingTheNameEmptiesTheListWithoutAsking)
{
    m_session.signIn(QStringLiteral("manager"));
    auto *screen = new RQCounterSignedViewController();
    show(screen);
    typeAndReturn(cellAt<RQCounterSignedCell>(screen, 0, 2)->contentTextfield(), QStringLiteral("唐"));
    ASSERT_TRUE(waitUntil([&] { return !screen->dataSource().isEmpty(); }));
    RQProgressHUB::dismiss();
    // Taken after the first search has answered, so any increase would come from the emptied name.
    const int asked = requests(QStringLiteral("qryWfTaskAllEmp"));
    // Return on an emptied field: the list is cleared on the client, with no request to wait for.
    typeAndReturn(cellAt<RQCounterSignedCell>(screen, 0, 2)->contentTextfield(), QString());
    ASSERT_TRUE(waitUntil([&] { return screen->dataSource().isEmpty(); }));
    EXPECT_EQ(screen->tableView()->numberOfRowsInSection(1), 0);
    EXPECT_EQ(requests(QStringLiteral("qryWfTaskAllEmp")), asked);
    // With no request there is no answer to end a refresh, so the screen has to end it by itself.
    EXPECT_FALSE(screen->isRefreshing());
}

TEST_F(ApprovalSignersTest, StartNodeSignerIsKeptForTheNextSubmitAndTheCallBackSubmits)
{
    m_session.signIn();
    auto *screen = new TVXSingerListViewController();
    // The callback stands for the submit that the opener runs once a signer has been kept.
    int submits = 0;
    screen->setReloadCallBack([&submits] { ++submits; });
    show(screen);
    // Pulling with no name asks nothing and ends the refresh.
    screen->refreshViewBeginRefreshingAction(BaseTableViewController::RefreshHeader);
    EXPECT_EQ(requests(QStringLiteral("qryWfTaskAllEmp")), 0);
    EXPECT_FALSE(screen->isRefreshing());
    screen->pressConfirm();
    EXPECT_EQ(hudText(), "请选择加签人员");
    RQProgressHUB::dismiss();

    // This list has a search bar above the table instead of a search row, so the people are in
    // section 0.
    typeAndReturn(screen->searchHeadView()->searchBar(), QStringLiteral("高平"));
    ASSERT_TRUE(waitUntil([&] { return screen->dataSource().size() == 1; }));
    EXPECT_EQ(hudText(), "操作成功");
    RQProgressHUB::dismiss();
    // A page further on, then the editing ended again on the unchanged name: page 1 once more.
    screen->refreshViewBeginRefreshingAction(BaseTableViewController::RefreshFooter);
    ASSERT_TRUE(waitUntil([&] { return requests(QStringLiteral("qryWfTaskAllEmp")) == 2; }));
    EXPECT_EQ(last(QStringLiteral("qryWfTaskAllEmp")).field(QStringLiteral("pageNum")), "2");
    // The following search starts from a list at rest, so the third request can only come from the
    // Return key.
    ASSERT_TRUE(waitUntil([&] { return !screen->isRefreshing(); }));
    RQProgressHUB::dismiss();
    // Nothing is typed: ending the edit on an unchanged name must be enough to go back to page 1.
    ASSERT_TRUE(tapOnWindow(screen->searchHeadView()->searchBar()));
    ASSERT_TRUE(tvx::test::pressKeyInFocus(Qt::Key_Return));
    ASSERT_TRUE(waitUntil([&] { return requests(QStringLiteral("qryWfTaskAllEmp")) == 3; }));
    EXPECT_EQ(last(QStringLiteral("qryWfTaskAllEmp")).field(QStringLiteral("pageNum")), "1");
    EXPECT_EQ(last(QStringLiteral("qryWfTaskAllEmp")).field(QStringLiteral("name")), "高平");
    ASSERT_TRUE(waitUntil([&] { return screen->dataSource().size() == 1 && !screen->isRefreshing(); }));
    RQProgressHUB::dismiss();
    ASSERT_TRUE(tapOnWindow(cellAt<RQCounterSignedCell>(screen, 0, 0)));
    EXPECT_TRUE(cellAt<RQCounterSignedCell>(screen, 0, 0)->isSelect());
    screenshot(QStringLiteral("approvals-start-signer.png"));
    screen->pressConfirm();
    // Read directly after the confirm, without waiting. The signer is stored and the callback has
    // run by the time pressConfirm() returns.
    EXPECT_EQ(TVXSingleEntity::share().startNodeAddition(), "[\"E00006\"]");
    EXPECT_EQ(submits, 1);
    // Only this screen is closed, because the bill beneath still has to be submitted. The
    // counter-sign list, by contrast, takes the bill away too.
    ASSERT_TRUE(waitUntil([&] { return m_navigation->topViewController() == m_bill; }));
}

TEST_F(ApprovalSignersTest, SignRequestsCarryTheirFields)
{
    RQJiaQianEntity entity;
    entity.businessKey = QStringLiteral("BX-1");
    // Even an empty id gives an array with one object, so the shape of the field does not depend
    // on the person.
    entity.assignee = RQJiaQianEntity::assigneeWithEmployeeId(QString());
    EXPECT_EQ(entity.assignee, "[{\"id\":\"\"}]");
    // QVariantMap returns its keys sorted, so this compares the full set: two fields were filled
    // and no others are sent.
    const QVariantMap sent = entity.requestParameters();
    EXPECT_EQ(sent.keys(), QStringList({"assignee", "businessKey"}));

    // The two flags are sent as texts. The first true gives the route ending in "backRoute:curr";
    // the second false gives addcommonuse "false".
    const FlowOutAddTask back = FlowOutAddTask::dataWithTaskId(QStringLiteral("T1"), QStringLiteral("BX-1"), true, false);
    EXPECT_EQ(back.targetroute, "#加签#actorCount:1#backRoute:curr");
    EXPECT_EQ(back.addcommonuse, "false");
    // Without a remark, the comment is a single blank rather than an empty text.
    EXPECT_EQ(back.comment, " ");
    const FlowOutAddTask on = FlowOutAddTask::dataWithTaskId(QStringLiteral("T1"), QStringLiteral("BX-1"), false, true);
    // The length counts QChars, so a Chinese character counts as one. Together with the ending it
    // pins the whole extent of the text.
    EXPECT_EQ(on.targetroute.size(), 49);
    EXPECT_TRUE(on.targetroute.endsWith(QStringLiteral("经办人确")));
    EXPECT_EQ(on.addcommonuse, "true");
    PassengerEntity person;
    person.deptid = QStringLiteral("D1");
    person.deptname = QStringLiteral("财务部");
    person.postid = QStringLiteral("P1");
    person.postname = QStringLiteral("经理");
    person.empid = QStringLiteral("E9");
    // Department, post and employee are written as id:name pairs joined by semicolons, here D1:财务部
    // and then P1:经理. The check stops after "E9:", so what follows the employee id is left open.
    EXPECT_TRUE(FlowOutAddTask::nextUserPostIdWithPassenger(person).startsWith(QStringLiteral("D1:财务部;P1:经理;E9:")));
}

TEST_F(ApprovalSignersTest, TheDialogWithoutTextIsLowerAndItsChoicesExcludeEachOther)
{
    RQAlertJiaqianView withText;
    withText.setApproverText(QStringLiteral("该人员已在审批流程中"));
    // The dialogs are never shown here, so the layout is called by hand, after the text is set
    // because it decides on the height.
    withText.layoutApproverText();
    RQAlertJiaqianView without;
    without.layoutApproverText();
    // isHidden() is used because isVisible() is false for any part of a dialog that is not on
    // screen and would say nothing.
    EXPECT_TRUE(without.approverTextLabel()->isHidden());
    EXPECT_TRUE(without.lineView()->isHidden());
    // Without a note the dialog is 20 lower than its base height.
    EXPECT_EQ(without.height(), RQAlertJiaqianView::kBaseHeight - 20);
    EXPECT_GT(withText.height(), without.height());
    // The first choice is preset, so a confirm without any tap still has a mode.
    EXPECT_TRUE(without.ownPersonButton()->isSelected());
    without.pressChoiceButton(without.nextPersonButton());
    EXPECT_TRUE(without.nextPersonButton()->isSelected());
    EXPECT_FALSE(without.ownPersonButton()->isSelected());
    // The check box wears the round check mark, no text glyph; a tap ticks it.
    RQBaseButton *keep = without.addCommomButton();
    // Trimmed because the comparison is about the words, not about blanks around them.
    EXPECT_EQ(keep->currentTitle().trimmed(), QStringLiteral("添加为常用加签人"));
    ASSERT_FALSE(keep->imageForState(RQBaseButton::Normal).isNull());
    ASSERT_FALSE(keep->imageForState(RQBaseButton::Selected).isNull());
    // QPixmap has no comparison of its own; as images the two states can be compared by their
    // pixels.
    EXPECT_NE(keep->imageForState(RQBaseButton::Normal).toImage(), keep->imageForState(RQBaseButton::Selected).toImage());
    EXPECT_FALSE(keep->isSelected());
    without.pressAddCommonButton();
    EXPECT_TRUE(keep->isSelected());
}

TEST_F(ApprovalSignersTest, TheDialogShowsTheCheckMessageAboveItsChoices)
{
    // The dialog is shown over a window, and its labels get their final places only once it is
    // really laid out there.
    show(new BaseViewController());
    auto *dialog = new RQAlertJiaqianView();
    dialog->setApproverText(QStringLiteral("该人员已在审批流程中"));
    dialog->showWithBlock([](bool, bool) {});
    QCoreApplication::processEvents();
    QLabel *message = dialog->approverTextLabel();
    ASSERT_TRUE(message->isVisible());
    EXPECT_EQ(message->text(), QStringLiteral("该人员已在审批流程中"));
    // Read after the events have been processed, since the text is given its height during layout.
    const QRect text = message->geometry();
    EXPECT_EQ(text.top(), 46);
    EXPECT_GT(text.height(), 0);
    EXPECT_GT(text.width(), 0);
    // QRect::bottom() is the last row inside the rectangle, so "less than" means that the text and
    // the line share no pixel row.
    EXPECT_LT(text.bottom(), dialog->lineView()->geometry().top());
    EXPECT_LE(dialog->lineView()->geometry().bottom(), dialog->ownPersonButton()->geometry().top());
    EXPECT_LE(dialog->addCommomButton()->geometry().bottom(), dialog->okButton()->geometry().top());
    // Closes the dialog, so that it is not left over the window when the test ends.
    dialog->pressCancelButton();
}

// The add-signer search of the demo back end names every person it lists, also the international
// contacts among the user's contacts; those are no employees, so their other parts read "无".
TEST_F(ApprovalSignersTest, TheSignerSearchNamesEveryPerson)
{
    m_session.signIn(QStringLiteral("manager"));
    bool answered = false;
    PassengerEntityList found;
    // Asks for one page of 30. The list is copied out of the callback, because it is examined only
    // after the wait.
    PassengerEntityListRequest::queryContactPersonKeyword(QStringLiteral("李"), 1, 30, 4, nullptr,
                                                          [&](bool ok, const PassengerEntityList &list, const RQError &) {
                                                              EXPECT_TRUE(ok);
                                                              found = list;
                                                              answered = true;
                                                          });
    ASSERT_TRUE(waitUntil([&] { return answered; }));
    QStringList lines;
    for (const PassengerEntity &person : found.dataList)
        lines << person.descriptionUI();
    // The whole line is compared: the name is filled, and each of the three parts in brackets
    // reads "无".
    EXPECT_TRUE(lines.contains(QStringLiteral("李安娜 [ 无 - 无 - 无 ]"))) << lines.join('|').toStdString();
    // Each person must begin with the name searched for, which a nameless entry would fail. The
    // line is printed so that a failure shows who it was.
    for (const QString &line : lines)
        EXPECT_TRUE(line.startsWith(QStringLiteral("李"))) << line.toStdString();
}

// The check of the chosen person: a refusal, or why no answer came, is the note above the
// choices; a check that passed notes its message on a trip plan only, a bill's dialog has none.
TEST_F(ApprovalSignersTest, TheAddSignerDialogNotesWhatTheCheckAnswered)
{
    ApprovalScreens::registerScreens();
    m_session.signIn(QStringLiteral("manager"));
    const QJsonObject colleague{{QStringLiteral("passengername"), QStringLiteral("孙思洋")}, {QStringLiteral("name"), QStringLiteral("孙思洋")},
                                {QStringLiteral("empid"), QStringLiteral("TVX-E0002")}, {QStringLiteral("loginname"), QStringLiteral("emp0002")},
                                {QStringLiteral("deptname"), QStringLiteral("销售一部")}};
    // Scripted without a count, so it answers the picker in all eight passes of the loop. The
    // replies to the check further down are limited to one use each.
    m_session.backend().scriptReply(QStringLiteral("selectEndorseContactApp"),
                                    DemoEnvelope::success(QJsonObject{{QStringLiteral("total"), 1}, {QStringLiteral("data"), QJsonArray{colleague}}}));
    show(new BaseViewController());
    // Four outcomes for a trip plan and the same four for a bill. They differ in one: a check
    // passed with a message gives a note on the plan and none on the bill.
    const struct
    {
        const char *name;
        qint64 dataType;
        std::optional<QJsonObject> reply; // none: the connection fails
        QString note;                     // empty: no note; "*": any text
    } cases[] = {
        {"plan, passed with a message", RQJiaqianPress::TripPlan, DemoEnvelope::success(QJsonValue(), QStringLiteral("操作成功")),
         QStringLiteral("操作成功")},
        {"plan, passed without one", RQJiaqianPress::TripPlan, DemoEnvelope::success(QJsonValue(), QString()), QString()},
        {"plan, refused", RQJiaqianPress::TripPlan, DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("该人员已在审批流程中")),
         QStringLiteral("该人员已在审批流程中")},
        {"plan, no answer", RQJiaqianPress::TripPlan, std::nullopt, QStringLiteral("*")},
        {"bill, passed with a message", RQJiaqianPress::FieldListBill, DemoEnvelope::success(QJsonValue(), QStringLiteral("操作成功")),
         QString()},
        {"bill, passed without one", RQJiaqianPress::FieldListBill, DemoEnvelope::success(QJsonValue(), QString()), QString()},
        {"bill, refused", RQJiaqianPress::FieldListBill,
         DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("该人员已在审批流程中")), QStringLiteral("该人员已在审批流程中")},
        {"bill, no answer", RQJiaqianPress::FieldListBill, std::nullopt, QStringLiteral("*")},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        BillFlowApp task;
        task.billNo = QStringLiteral("BX-20261214-2");
        // The answer to the check is prepared before the picker confirms. A row without a reply
        // makes the request fail, which must still open the dialog.
        if (row.reply)
            m_session.backend().scriptReply(QStringLiteral("existEndorserApp"), *row.reply, 1);
        else
            m_session.backend().injectFault(QStringLiteral("existEndorserApp"), DemoFault::httpError(), 1);
        // Pushes the picker, which is on top at once; its people arrive later and have to be
        // waited for before the tap.
        RQJiaqianPress::pressJiaqianWithBillFlow(task, row.dataType, m_navigation);
        auto *picker = qobject_cast<RQSignPersonViewController *>(m_navigation->topViewController());
        ASSERT_TRUE(picker);
        ASSERT_TRUE(waitUntil([&] { return picker->dataSource().dataList.size() == 1; }));
        ASSERT_TRUE(tapOnWindow(cellAt<RQSignPersonCell>(picker, 0, 0)));
        picker->pressConfirm();
        RQAlertJiaqianView *dialog = nullptr;
        // The dialog may hang under any top-level window, so all of them are searched. Only a
        // visible one counts, since one cancelled in an earlier pass may not have been deleted
        // yet.
        ASSERT_TRUE(waitUntil([&] {
            for (QWidget *top : QApplication::topLevelWidgets())
                for (RQAlertJiaqianView *found : top->findChildren<RQAlertJiaqianView *>())
                    if (found->isVisible())
                        dialog = found;
            return dialog != nullptr;
        }));
        if (row.note.isEmpty()) {
            EXPECT_TRUE(dialog->approverTextLabel()->isHidden());
            EXPECT_TRUE(dialog->lineView()->isHidden());
            // The lower height shows that the space for the note was taken away and not just left
            // blank.
            EXPECT_EQ(dialog->height(), RQAlertJiaqianView::kBaseHeight - 20);
        } else {
            EXPECT_TRUE(dialog->approverTextLabel()->isVisible());
            if (row.note == QLatin1String("*")) {
                // What a failed connection says is not fixed here, only that the user is told
                // something.
                EXPECT_FALSE(dialog->approverTextLabel()->text().isEmpty());
            } else {
                EXPECT_EQ(dialog->approverTextLabel()->text(), row.note);
            }
        }
        dialog->pressCancelButton();
        QCoreApplication::processEvents();
        // Takes the picker off again, so that the next row starts from the same stack and opens a
        // picker of its own.
        m_navigation->popViewControllerAnimated(false);
        QCoreApplication::processEvents();
    }
}

// The action bar's add-signer: the picker gets the bill's applicant, so choosing them is refused.
TEST_F(ApprovalSignersTest, ThePickerRefusesTheApplicantAndTheUserAndSendsAConfirmedSigner)
{
    ApprovalScreens::registerScreens();
    m_session.signIn(QStringLiteral("manager"));
    // The signed-in user has to be known, because one of the listed people is built from it to
    // test the refusal of oneself.
    const auto user = UserInfo::userInfo();
    ASSERT_TRUE(user && !user->employeeId.isEmpty());
    auto colleague = [](const QString &name, const QString &empid) {
        return QJsonObject{{QStringLiteral("passengername"), name}, {QStringLiteral("name"), name},
                           {QStringLiteral("empid"), empid}, {QStringLiteral("loginname"), empid.toLower()},
                           {QStringLiteral("deptname"), QStringLiteral("财务部")}};
    };
    // The order matters for the taps below: row 0 is the applicant, row 1 the user and row 2 the
    // colleague who may be chosen.
    const QJsonArray frequent{colleague(QStringLiteral("张伟"), QStringLiteral("TVX-E0001")),
                              colleague(user->name, user->employeeId),
                              colleague(QStringLiteral("孙思洋"), QStringLiteral("TVX-E0002"))};
    m_session.backend().scriptReply(QStringLiteral("selectEndorseContactApp"),
                                    DemoEnvelope::success(QJsonObject{{QStringLiteral("total"), 3}, {QStringLiteral("data"), frequent}}));
    // The search finds the colleague alone, so 1 row means the search result and 3 rows the
    // frequent list.
    m_session.backend().scriptReply(
        QStringLiteral("queryFlightPersonsInfoApp"),
        DemoEnvelope::success(QJsonObject{{QStringLiteral("total"), 1}, {QStringLiteral("data"), QJsonArray{frequent.at(2)}}}));
    show(new BaseViewController());
    BillFlowApp task;
    task.billNo = QStringLiteral("BX-20261214-1");
    // The same id as row 0; this is what makes that person the applicant.
    task.reqUserId = QStringLiteral("TVX-E0001");

    RQJiaqianPress::pressJiaqianWithBillFlow(task, RQJiaqianPress::TripPlan, m_navigation);
    auto *picker = qobject_cast<RQSignPersonViewController *>(m_navigation->topViewController());
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->userId(), "TVX-E0001");
    ASSERT_TRUE(waitUntil([&] { return picker->dataSource().dataList.size() == 3; }));
    EXPECT_TRUE(picker->confirmShown());
    // Each row draws its own divider; the list adds none. The half-point divider is a pixel row
    // of the separator grey on this screen of one pixel a point.
    EXPECT_TRUE(picker->tableView()->separatorRects().isEmpty());
    ASSERT_TRUE(cellAt<RQSignPersonCell>(picker, 0, 0));
    const QImage firstRow = cellAt<RQSignPersonCell>(picker, 0, 0)->grab().toImage();
    // Three points across the last pixel row are grey, and the point at 5 is white: the divider
    // starts somewhere between 5 and 20 and reaches nearly to the right edge.
    for (const int x : {20, 200, firstRow.width() - 2})
        EXPECT_EQ(firstRow.pixelColor(x, firstRow.height() - 1), RQColor::separatorColor()) << x;
    EXPECT_EQ(firstRow.pixelColor(5, firstRow.height() - 1), QColor(Qt::white));
    picker->pressConfirm();
    EXPECT_EQ(hudText(), "请选择加签人");
    RQProgressHUB::dismiss();

    ASSERT_TRUE(tapOnWindow(cellAt<RQSignPersonCell>(picker, 0, 0)));
    // The mark goes with the choice: here row 0 has it, and after the tap on row 1 it is gone from
    // there.
    EXPECT_TRUE(cellAt<RQSignPersonCell>(picker, 0, 0)->signMark()->isVisible());
    picker->pressConfirm();
    // The applicant can be chosen in the list but is refused at the confirm, before anything is
    // asked of the server. The same holds for the user below.
    EXPECT_EQ(hudText(), "加签人不能为单据提交人");
    RQProgressHUB::dismiss();
    ASSERT_TRUE(tapOnWindow(cellAt<RQSignPersonCell>(picker, 0, 1)));
    EXPECT_FALSE(cellAt<RQSignPersonCell>(picker, 0, 0)->signMark()->isVisible());
    picker->pressConfirm();
    EXPECT_EQ(hudText(), "加签人不能为自己");
    RQProgressHUB::dismiss();

    // Typing a name searches, with the bar's spinner turning until the answer comes; clearing
    // it brings the frequent list back with nothing chosen.
    RQContactSearchBar *bar = picker->searchBar();
    EXPECT_EQ(bar->grab().toImage().pixelColor(4, 4), QColor(246, 246, 246));
    // One search is held back long enough for the spinner to be seen. The wait after it allows
    // 20000, well beyond the delay of 5000.
    m_session.backend().injectFault(QStringLiteral("queryFlightPersonsInfoApp"), DemoFault::delay(5000), 1);
    ASSERT_TRUE(tapOnWindow(bar->searchField()));
    ASSERT_TRUE(tvx::test::typeIntoFocus(QStringLiteral("孙")));
    EXPECT_TRUE(bar->isSpinning());
    // Both conditions are needed: the picker has left the frequent list and the result has
    // arrived.
    ASSERT_TRUE(waitUntil([&] { return !picker->isDefault() && picker->dataSource().dataList.size() == 1; }, 20000));
    EXPECT_FALSE(bar->isSpinning());
    EXPECT_EQ(last(QStringLiteral("queryFlightPersonsInfoApp")).field(QStringLiteral("contacttype")), "1");
    bar->searchField()->clear();
    // Checked without a wait, so the frequent list must have been kept during the search and not
    // asked for again.
    EXPECT_TRUE(picker->isDefault());
    EXPECT_FALSE(picker->selectEntity());
    EXPECT_EQ(picker->dataSource().dataList.size(), 3);

    ASSERT_TRUE(tapOnWindow(cellAt<RQSignPersonCell>(picker, 0, 2)));
    screenshot(QStringLiteral("approvals-add-signer.png"));
    picker->pressConfirm();
    // The count is still 1 after two refused confirms, which shows that neither of them reached
    // the server.
    ASSERT_TRUE(waitUntil([&] { return requests(QStringLiteral("existEndorserApp")) == 1; }));
    EXPECT_EQ(last(QStringLiteral("existEndorserApp")).field(QStringLiteral("userId")), "TVX-E0002");
    EXPECT_EQ(last(QStringLiteral("existEndorserApp")).field(QStringLiteral("businessKey")), task.billNo);
    RQAlertJiaqianView *dialog = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        for (QWidget *top : QApplication::topLevelWidgets()) {
            for (RQAlertJiaqianView *found : top->findChildren<RQAlertJiaqianView *>())
                if (found->isVisible())
                    dialog = found;
        }
        return dialog != nullptr;
    }));
    // The server's doubt about the bill is shown above the choices.
    EXPECT_FALSE(dialog->approverTextLabel()->isHidden());
    // This reply is not scripted: the back end does not know the bill and says so. The dialog
    // still offers its choices, and the signer can be sent.
    EXPECT_EQ(dialog->approverTextLabel()->text(), "单据不存在");
    ASSERT_TRUE(tapOnWindow(dialog->nextPersonButton()));
    ASSERT_TRUE(tapOnWindow(dialog->okButton()));
    ASSERT_TRUE(waitUntil([&] { return requests(QStringLiteral("endorseBillWorkFlowActionApp")) == 1; }));
    const DemoRequestRecord sent = last(QStringLiteral("endorseBillWorkFlowActionApp"));
    EXPECT_EQ(sent.field(QStringLiteral("businessKey")), task.billNo);
    // The second choice goes out as "1", and the box for frequent signers, never ticked, as
    // "false".
    EXPECT_EQ(sent.field(QStringLiteral("signModel")), "1");
    EXPECT_EQ(sent.field(QStringLiteral("addCommonuse")), "false");
    // Built with the same function as in the field test, giving a text of the form
    // [{"id":"TVX-E0002"}].
    EXPECT_EQ(sent.field(QStringLiteral("assignee")), RQJiaQianEntity::assigneeWithEmployeeId(QStringLiteral("TVX-E0002")));
    // A trip plan's bar goes back to the screen three from the top.
    ASSERT_TRUE(waitUntil([&] { return m_navigation->topViewController() == m_bill; }));
    EXPECT_EQ(hudText(), "加签成功");
    EXPECT_EQ(RQProgressHUB::hudView()->mode(), RQHUDView::Info);
}

TEST_F(ApprovalSignersTest, WithoutFrequentSignersThePickerShowsTheEmptyPictureAndNoConfirm)
{
    m_session.signIn(QStringLiteral("manager"));
    // The empty reply is used once, for the frequent list the picker loads when it opens.
    m_session.backend().scriptReply(
        QStringLiteral("selectEndorseContactApp"),
        DemoEnvelope::success(QJsonObject{{QStringLiteral("total"), 0}, {QStringLiteral("data"), QJsonArray()}}), 1);
    auto *picker = new RQSignPersonViewController(QString(), QStringLiteral("BX-1"));
    show(picker);
    // The server logs the request before the reply reaches the picker: wait for the reply.
    ASSERT_TRUE(waitUntil([&] {
        // The request being logged is not enough: the refresh must have ended and the picture must
        // have left its loading state before the checks below hold.
        return requests(QStringLiteral("selectEndorseContactApp")) == 1 && !picker->isRefreshing() && picker->warningView()
               && picker->warningView()->currentLoadingState() != RQWarningView::Loading;
    }));
    QCoreApplication::processEvents();
    EXPECT_TRUE(picker->dataSource().dataList.isEmpty());
    // With nobody to choose, the picker offers no confirm at all. The other two lists keep theirs
    // and refuse instead.
    EXPECT_FALSE(picker->confirmShown());
    ASSERT_TRUE(picker->warningView());
    EXPECT_EQ(picker->warningView()->currentLoadingState(), RQWarningView::NoData);
}


// While a name is typed on any of the signer lists, "确定" stands whole above the keyboard's bar
// and one tap on it acts; Return, which ends the typing, takes the bar away with the editing and
// asks for the name once.
TEST_F(ApprovalSignersTest, WhileANameIsTypedConfirmStandsAboveTheBarAndReturnEndsTheEditing)
{
    // The keyboard manager gives the plain search fields their bar, as it does from the start.
    XKeyboardManager::load();
    // The manager is shared by all tests. The guard turns it off on every way out, also when an
    // ASSERT returns early.
    const auto managerOff = qScopeGuard([] { XKeyboardManager::sharedManager()->setEnable(false); });
    m_session.signIn(QStringLiteral("manager"));
    const QJsonObject colleague{{QStringLiteral("passengername"), QStringLiteral("孙思洋")}, {QStringLiteral("name"), QStringLiteral("孙思洋")},
                                {QStringLiteral("empid"), QStringLiteral("TVX-E0002")}, {QStringLiteral("loginname"), QStringLiteral("emp0002")},
                                {QStringLiteral("deptname"), QStringLiteral("销售一部")}};
    m_session.backend().scriptReply(QStringLiteral("selectEndorseContactApp"),
                                    DemoEnvelope::success(QJsonObject{{QStringLiteral("total"), 1}, {QStringLiteral("data"), QJsonArray{colleague}}}));
    // What differs between the screens is held in functions: how to build one, when it can be used
    // and where its field is. The loop can then treat the three alike.
    struct Case
    {
        const char *name;
        std::function<BaseTableViewController *()> make;
        std::function<bool(BaseTableViewController *)> ready;
        std::function<QWidget *(BaseTableViewController *)> field;
        QString refusal;
        // The request a name typed and ended asks, or none where typing itself searches.
        QString search;
    };
    const QList<Case> cases{
        {"start-node signer list", [] { return new TVXSingerListViewController(); },
         [](BaseTableViewController *) { return true; },
         [](BaseTableViewController *screen) -> QWidget * {
             // The cast holds because this function is given only what the make function of the
             // same row has built. The other rows rely on the same pairing.
             return static_cast<TVXSingerListViewController *>(screen)->searchHeadView()->searchBar();
         },
         QStringLiteral("请选择加签人员"), QStringLiteral("qryWfTaskAllEmp")},
        {"task signer screen",
         [] {
             auto *screen = new RQCounterSignedViewController();
             screen->setBusinessKey(QStringLiteral("BILL-7"));
             return screen;
         },
         [](BaseTableViewController *) { return true; },
         [](BaseTableViewController *screen) -> QWidget * {
             // Looked up on each call and never stored, since the search may build the row again.
             return cellAt<RQCounterSignedCell>(screen, 0, RQCounterSignedViewController::SearchRow)->contentTextfield();
         },
         QStringLiteral("请选择加签人员"), QStringLiteral("qryWfTaskAllEmp")},
        {"person picker", [] { return new RQSignPersonViewController(QString(), QStringLiteral("BX-1")); },
         [](BaseTableViewController *screen) { return static_cast<RQSignPersonViewController *>(screen)->confirmShown(); },
         [](BaseTableViewController *screen) -> QWidget * {
             return static_cast<RQSignPersonViewController *>(screen)->searchBar()->searchField();
         },
         QStringLiteral("请选择加签人"), QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        BaseTableViewController *screen = c.make();
        show(screen);
        ASSERT_TRUE(waitUntil([&] { return c.ready(screen); }));
        QCoreApplication::processEvents();
        // Clears any message from loading, so the refusal read below can come only from the tap.
        RQProgressHUB::dismiss();
        QWidget *field = c.field(screen);
        ASSERT_TRUE(field);
        ASSERT_TRUE(tapOnWindow(field));
        // The bar comes up after the focus has changed, and the screen then makes room for it;
        // positions are measured after both.
        ASSERT_TRUE(waitUntil([&] { return tvx::test::shownKeyboardBar(m_window.get()) != nullptr; }));
        QCoreApplication::processEvents();
        QWidget *bar = tvx::test::shownKeyboardBar(m_window.get());
        auto *confirm = screen->bottomView()->findChild<QAbstractButton *>();
        ASSERT_TRUE(confirm);
        // Window coordinates make the two comparable although they have different parents. The
        // last pixel row of the button must lie above the first of the bar.
        EXPECT_LT(tvx::test::windowRect(confirm).bottom(), tvx::test::windowRect(bar).top());
        // The visible part equals the full rectangle, so no parent cuts the button off.
        EXPECT_EQ(tvx::test::visibleRect(confirm), tvx::test::windowRect(confirm));
        // The tap must act while the field still has the focus. If it merely ended the editing, no
        // refusal would appear.
        ASSERT_TRUE(tapOnWindow(confirm));
        EXPECT_EQ(hudText(), c.refusal);
        RQProgressHUB::dismiss();

        // Fetched again, because the row found before the tap may no longer be the one in the
        // table.
        field = c.field(screen);
        // Counted after the refusal and before the typing, so the difference is what the name
        // alone has caused.
        const int asked = c.search.isEmpty() ? 0 : requests(c.search);
        typeAndReturn(field, QStringLiteral("高平"));
        QCoreApplication::processEvents();
        // The row holding the field may be made anew by the search: only its pointer is compared.
        EXPECT_NE(QApplication::focusWidget(), field);
        // The cast also gives null when nothing has the focus, so this fails only if some text
        // field still has it.
        EXPECT_FALSE(qobject_cast<QLineEdit *>(QApplication::focusWidget()));
        EXPECT_FALSE(tvx::test::shownKeyboardBar(m_window.get()));
        if (!c.search.isEmpty()) {
            // Only the two lists name a search request and reach this cast. The picker, a
            // different class, leaves it empty and is skipped.
            auto *list = static_cast<RQWorkflowEmployeeListController *>(screen);
            ASSERT_TRUE(waitUntil([&] { return list->dataSource().size() == 1 && !list->isRefreshing(); }));
            QCoreApplication::processEvents();
            // Return ends the edit and the field loses the focus as well; both together may cause
            // one request only.
            EXPECT_EQ(requests(c.search), asked + 1);
            EXPECT_EQ(last(c.search).field(QStringLiteral("name")), "高平");
        }
        // The next screen must not start with the message of this one.
        RQProgressHUB::dismiss();
    }
}

} // namespace
