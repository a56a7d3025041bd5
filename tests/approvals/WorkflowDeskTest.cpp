/*
 * Runs the approval workflow's client calls against a demo back end held by a DemoSession. A test
 * files bills where it needs them, signs in as one of two users, sends a request, waits for its
 * block and then checks both the parsed reply and the request the back end recorded. The page and
 * send helpers turn the asynchronous calls into blocking ones. The signed-in user, the clock and
 * the HUD are reached through static calls, so they are cleared after each test. Within a test the
 * order matters, since totals, last requests and request counts depend on what was sent before.
 */
#include "AddDelegationEntity.h"
#include "BillFlowApp.h"
#include "DemoBackend.h"
#include "DemoEnvelope.h"
#include "DemoSession.h"
#include "InvoiceEntityList.h"
#include "MultipleOptionsEntityList.h"
#include "RQApprovalEntityList.h"
#include "RQBillUrge.h"
#include "RQUserDefaults.h"
#include "RQClock.h"
#include "RQCopyTaskEntityList.h"
#include "RQHTTPManager.h"
#include "RQHUDView.h"
#include "RQProgressHUB.h"
#include "RQTaskDelegationEntityList.h"
#include "TestSupport.h"

#include <QJsonArray>
#include <QSet>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>

using tvx::test::waitUntil;

namespace {

// Gives an empty string when there is no HUD or it is hidden, so comparing the result with a
// message fails in both cases.
QString workflowHudText()
{
    RQHUDView *hud = RQProgressHUB::hudView();
    return hud && hud->isShowing() ? hud->text() : QString();
}

// The demo back end's workflow, asked as the approver "manager" or the employee "demo".
class WorkflowDeskTest : public ::testing::Test
{
protected:
    // A fatal failure here makes the test framework skip the test body, so no request waits on a
    // back end that is not listening.
    void SetUp() override { ASSERT_TRUE(m_session.isListening()); }
    void TearDown() override
    {
        // These are set through static calls and would outlive the fixture. Without the reset, the
        // fixed time of the urge test would still hold in the next test.
        RQClock::reset();
        RQProgressHUB::dismiss();
        DemoSession::signOut();
    }

    // Fetches one page and blocks until it is answered. Kind 2 asks for the user's own bills and
    // ignores the filter; kinds 0 (to do) and 1 (done) go through the approval list call. The
    // result is empty when the block handed over no list or never ran, so check it before use. The
    // success flag is written only if the block ran.
    std::optional<InvoiceEntityList> page(qint64 kind, quint64 pageNum, const RQIVFilterEntity &filter = {},
                                          bool *success = nullptr)
    {
        bool answered = false;
        std::optional<InvoiceEntityList> result;
        auto block = [&](bool ok, const std::optional<InvoiceEntityList> &list, const RQError &) {
            answered = true;
            result = list;
            if (success)
                *success = ok;
        };
        if (kind == 2)
            InvoiceEntityList::requestInvoiceListAtPageNum(pageNum, 15, kind, {}, {}, nullptr, block);
        else
            InvoiceEntityList::requestBillApprListWithBillType(kind, filter, pageNum, nullptr, block);
        // The helper returns a value, so a fatal ASSERT, which needs a void function, cannot be
        // used; on a timeout the test is marked failed and goes on.
        EXPECT_TRUE(waitUntil([&] { return answered; }));
        return result;
    }

    // Hands the caller's request a block, then waits for it to run. A timeout also returns false,
    // but the expectation below has failed by then, so a caller that expects a refusal cannot
    // mistake silence for one. The error is overwritten by each reply, successful ones included.
    bool send(const std::function<void(BillFlowApp::ResponseBlock)> &request, RQError *error = nullptr)
    {
        bool answered = false;
        bool success = false;
        request([&](bool ok, const ResponseData &, const RQError &e) {
            answered = true;
            success = ok;
            if (error)
                *error = e;
        });
        EXPECT_TRUE(waitUntil([&] { return answered; }));
        return success;
    }

    // A bill of the demo employee waiting for the approver, as the bill desk files it.
    QString fileDemoBill(const QString &amount = QStringLiteral("860.00"))
    {
        return m_session.fileApprovingBill(amount);
    }

    // The framework builds a new fixture for each test, so each one works with its own session
    // object.
    DemoSession m_session;
};

TEST_F(WorkflowDeskTest, ToDoListPagesThroughTheApproversBillsWithTheirTotal)
{
    m_session.signIn(QStringLiteral("manager"));
    const auto first = page(0, 1);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->dataList.size(), 15);
    EXPECT_EQ(first->recordsTotal, "43");
    // Read before the next page is asked for, as that sends the same request again. The helper
    // passes neither the user, the company nor, for this kind, a page size, so the client adds all
    // three itself.
    const DemoRequestRecord request = m_session.backend().lastRequest(QStringLiteral("qryCurrentUserToDoList"));
    EXPECT_EQ(request.field(QStringLiteral("empId")), "TVX-E0008");
    EXPECT_EQ(request.field(QStringLiteral("corpId")), "TVX-C001");
    EXPECT_EQ(request.field(QStringLiteral("pageSize")), "15");
    const InvoiceEntity &row = first->dataList.first();
    EXPECT_TRUE(row.isApprover());
    EXPECT_EQ(row.billStatus, 1);
    EXPECT_FALSE(row.ID.isEmpty());
    EXPECT_FALSE(row.amount().isEmpty());
    // Among the first bills waits a colleague's trip plan, which opens as a plan.
    const auto plan = std::find_if(first->dataList.cbegin(), first->dataList.cend(), [](const InvoiceEntity &entry) { return entry.isTripPlan(); });
    // Fatal because the lines below dereference the iterator, which must not be the end.
    ASSERT_NE(plan, first->dataList.cend());
    EXPECT_EQ(plan->billNo, "A202612000081");
    EXPECT_EQ(plan->reqUser, "李娜");
    // With 43 bills at 15 a page, two pages hold 30 and the third the remaining 13.
    EXPECT_EQ(page(0, 3)->dataList.size(), 13);

    RQIVFilterEntity filter;
    filter.name = QStringLiteral("刘洋");
    const auto filtered = page(0, 1, filter);
    // The check for rows matters as much as the one for a list: over an empty page the loop below
    // would pass without comparing anything.
    ASSERT_TRUE(filtered && !filtered->dataList.isEmpty());
    for (const InvoiceEntity &entry : filtered->dataList)
        EXPECT_EQ(entry.reqUser, "刘洋");

    // Only the three colleagues' bills that name the employee as their approver wait for them.
    DemoSession::signOut();
    m_session.signIn(QStringLiteral("demo"));
    const auto employeesToDo = page(0, 1);
    ASSERT_TRUE(employeesToDo);
    QStringList waiting;
    for (const InvoiceEntity &entry : employeesToDo->dataList)
        waiting << entry.ID;
    // Sorted so the comparison does not depend on the order in which the list returns the bills.
    waiting.sort();
    EXPECT_EQ(waiting, QStringList({"WF300060", "WF300061", "WF300062"}));
    const auto mine = page(2, 1);
    ASSERT_TRUE(mine);
    // Counts the rows on the first page of the employee's own bills that may be deleted.
    int drafts = 0;
    for (const InvoiceEntity &entry : mine->dataList)
        drafts += entry.canDeleteReceipt() ? 1 : 0;
    EXPECT_EQ(drafts, 2);
}

// The approval filter's 组织机构 offers the departments of the approver's bills; two chosen
// narrow the list to bills of those two.
TEST_F(WorkflowDeskTest, TaskDepartmentsFilterTheApprovalList)
{
    m_session.signIn(QStringLiteral("manager"));
    bool answered = false;
    std::optional<MultipleOptionsEntityList> departments;
    MultipleOptionsEntityList::requestMultipleOptionsWithType(
        0, MultipleOptionsParameters(), nullptr,
        [&](bool ok, const std::optional<MultipleOptionsEntityList> &list, const RQError &) {
            answered = true;
            // The list is kept only on success, so a failed reply leaves the optional empty and
            // the assertion after the wait stops the test.
            if (ok)
                departments = list;
        });
    ASSERT_TRUE(waitUntil([&] { return answered; }));
    ASSERT_TRUE(departments);
    // Two entries are needed because indexes 0 and 1 are read below.
    ASSERT_GE(departments->dataList.size(), 2);
    QStringList names;
    for (const MultipleOptionsEntity &department : departments->dataList) {
        EXPECT_FALSE(department.ID.isEmpty());
        names << department.name;
    }
    // A set drops repeats, so equal sizes mean that no name is offered twice; names A, B, A would
    // give 3 against 2.
    EXPECT_EQ(names.size(), QSet<QString>(names.cbegin(), names.cend()).size()) << names.join(',').toStdString();

    RQIVFilterEntity filter;
    const QList<RQIVFilterEntity::Option> chosen = {{departments->dataList.at(0).ID, names.at(0)},
                                                    {departments->dataList.at(1).ID, names.at(1)}};
    // Type 0 fills the department part of the filter. Each option pairs an ID with a name, and the
    // request carries the names joined by "、".
    filter.updateDataWithType(0, chosen);
    const auto filtered = page(0, 1, filter);
    ASSERT_TRUE(filtered && !filtered->dataList.isEmpty());
    EXPECT_EQ(m_session.backend().lastRequest(QStringLiteral("qryCurrentUserToDoList")).field(QStringLiteral("requestDeptName")),
              names.at(0) + QStringLiteral("、") + names.at(1));
    for (const InvoiceEntity &entry : filtered->dataList)
        EXPECT_TRUE(entry.deptName == names.at(0) || entry.deptName == names.at(1)) << entry.deptName.toStdString();
}

TEST_F(WorkflowDeskTest, AgreeingMovesTheEmployeesBillToTheDoneListAndItsHistory)
{
    const QString mainId = fileDemoBill();
    m_session.signIn(QStringLiteral("manager"));
    auto todo = page(0, 1);
    ASSERT_TRUE(todo);
    // The demo data has 43 bills waiting for the approver; the one filed above makes 44.
    EXPECT_EQ(todo->recordsTotal, "44");
    EXPECT_EQ(todo->dataList.first().ID, mainId); // newest first
    EXPECT_EQ(todo->dataList.first().reqUser, "张伟");

    // Both text arguments are null strings, yet the recorded comment reads "同意", so the client
    // supplies that default.
    EXPECT_TRUE(send([&](auto block) {
        BillFlowApp::requestAgreeBillWithBussinessKeys({mainId}, QString(), QString(), nullptr, block);
    }));
    EXPECT_EQ(m_session.backend().lastRequest(QStringLiteral("batchApproval")).field(QStringLiteral("comment")), "同意");
    // The agreed bill leaves kind 0, bringing the total back to 43, and heads kind 1 with a
    // completion time.
    EXPECT_EQ(page(0, 1)->recordsTotal, "43");
    const auto done = page(1, 1);
    ASSERT_TRUE(done && !done->dataList.isEmpty());
    EXPECT_EQ(done->dataList.first().ID, mainId);
    EXPECT_FALSE(done->dataList.first().completeTime.isEmpty());

    // A second agree finds no task.
    RQError error;
    EXPECT_FALSE(send([&](auto block) {
        BillFlowApp::requestAgreeBillWithBussinessKeys({mainId}, QString(), QString(), nullptr, block);
    }, &error));
    // The back end's message arrives as the error's domain, which is where callers find the text
    // to show.
    EXPECT_EQ(error.domain(), "待办任务不存在或已处理");

    bool answered = false;
    std::optional<RQApprovalEntityList> history;
    RQApprovalEntityList::getBillWithMainID(mainId, nullptr, [&](bool, const auto &list, const RQError &) {
        answered = true;
        history = list;
    });
    ASSERT_TRUE(waitUntil([&] { return answered; }));
    // The size is checked first because last() needs a list that is not empty. The last entry is
    // the agreement sent above, with its default comment.
    ASSERT_TRUE(history && history->dataList.size() == 3);
    EXPECT_EQ(history->dataList.last().status, "complete");
    EXPECT_EQ(history->dataList.last().name, "王芳");
    EXPECT_EQ(history->dataList.last().commenta, "同意");

    // The employee sees the bill approved.
    DemoSession::signOut();
    m_session.signIn(QStringLiteral("demo"));
    const auto mine = page(2, 1);
    ASSERT_TRUE(mine);
    // Without this flag the loop would pass silently if the bill were missing from the page.
    bool found = false;
    for (const InvoiceEntity &entry : mine->dataList) {
        if (entry.ID == mainId) {
            found = true;
            EXPECT_EQ(entry.imageName().first(), "审批结束");
        }
    }
    EXPECT_TRUE(found);
}

TEST_F(WorkflowDeskTest, ReturnAndRejectCommentsAndModes)
{
    const QString mainId = fileDemoBill();
    // Returning a bill takes its bill number, whereas agreeing takes the main ID, so the number is
    // looked up in the back end.
    const QString billNo = m_session.backend().bills().find(mainId)->billNo;
    m_session.signIn(QStringLiteral("manager"));
    // An absent comment is "退回"; straight back is "001".
    EXPECT_TRUE(send([&](auto block) {
        BillFlowApp::requestTuihuiBillWithBussinessKey(billNo, true, std::nullopt, nullptr, block);
    }));
    DemoRequestRecord request = m_session.backend().lastRequest(QStringLiteral("backBillWorkFlowActionApp"));
    EXPECT_EQ(request.field(QStringLiteral("comment")), "退回");
    EXPECT_EQ(request.field(QStringLiteral("backType")), "001");
    EXPECT_EQ(m_session.backend().bills().find(mainId)->status, "returned");

    const QString other = fileDemoBill(QStringLiteral("99"));
    BillFlowApp task;
    task.billNo = m_session.backend().bills().find(other)->billNo;
    // Here a comment is passed, so it goes out as given and no default replaces it. hasField
    // checks that the field was really sent, apart from what it holds. Rejecting ends the bill as
    // "terminated", where returning left it "returned".
    EXPECT_TRUE(send([&](auto block) { BillFlowApp::requestBoHuiBill(task, QString(QLatin1String("")), nullptr, block); }));
    request = m_session.backend().lastRequest(QStringLiteral("approvalRejectedApp"));
    EXPECT_TRUE(request.hasField(QStringLiteral("comment")));
    EXPECT_EQ(request.field(QStringLiteral("comment")), "");
    EXPECT_EQ(m_session.backend().bills().find(other)->status, "terminated");
}

TEST_F(WorkflowDeskTest, AListReplyAfterLogoutHandsOverNothing)
{
    m_session.signIn(QStringLiteral("manager"));
    bool answered = false;
    // Starts as true so that the false expected below can only have come from the block.
    bool success = true;
    std::optional<InvoiceEntityList> list;
    InvoiceEntityList::requestBillApprListWithBillType(0, {}, 1, nullptr, [&](bool ok, const auto &l, const RQError &) {
        answered = true;
        success = ok;
        list = l;
    });
    // Must stand between the request and the wait, so that the reply meets a signed-out session.
    // The block still has to run, with failure and no list; otherwise the caller would wait for
    // ever.
    DemoSession::signOut();
    ASSERT_TRUE(waitUntil([&] { return answered; }));
    EXPECT_FALSE(success);
    EXPECT_FALSE(list.has_value());
}

TEST_F(WorkflowDeskTest, UrgingAgainWithinTenMinutesIsRefusedWithoutARequest)
{
    const QString mainId = fileDemoBill();
    m_session.signIn(QStringLiteral("demo"));
    // The HUD shows over the application's window.
    QWidget window;
    window.resize(375, 667);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QDateTime now = QDateTime(QDate(2026, 12, 14), QTime(9, 0));
    // A fixed clock lets the ten minutes be tested to the second without waiting.
    RQClock::setFixedNow(now);
    // An urge of another bill whose ten minutes are over: a successful urge drops it.
    RQUserDefaults::addCuibanBillNumber(QStringLiteral("urged-long-ago"), now.addSecs(-1));
    // The local record is keyed by the main ID, while the request carries the second argument,
    // "BX1", as its business key. The date stored with a record is the end of its wait: 08:59:59
    // counts as over at 09:00:00.
    EXPECT_TRUE(send([&](auto block) { RQBillUrge::pressUrge(mainId, QStringLiteral("BX1"), nullptr, block); }));
    EXPECT_FALSE(RQUserDefaults::cuibanBillNumberDictionary().contains(QStringLiteral("urged-long-ago")));
    EXPECT_TRUE(RQUserDefaults::cuibanBillNumberDictionary().contains(mainId));
    EXPECT_EQ(m_session.backend().requestCount(QStringLiteral("flowReminders")), 1);
    EXPECT_EQ(m_session.backend().lastRequest(QStringLiteral("flowReminders")).field(QStringLiteral("businessKey")), "BX1");

    // At 09:09:59 one second of the 600 is left. The refusal happens on the device before the call
    // returns, so the HUD is read at once and the request count stays at 1.
    RQClock::setFixedNow(now.addSecs(599));
    RQBillUrge::pressUrge(mainId, QStringLiteral("BX1"), nullptr, {});
    EXPECT_EQ(workflowHudText(), "催办频繁,领导会生气哦,请十分钟后再试");
    EXPECT_EQ(m_session.backend().requestCount(QStringLiteral("flowReminders")), 1);

    // Another bill may be urged; ten minutes later this one again.
    EXPECT_TRUE(RQBillUrge::checkUrgeData(QStringLiteral("other")));
    // Exactly 600 seconds later, at 09:10:00, the wait is over: the limit itself already allows a
    // new urge.
    RQClock::setFixedNow(now.addSecs(600));
    EXPECT_TRUE(send([&](auto block) { RQBillUrge::pressUrge(mainId, QStringLiteral("BX1"), nullptr, block); }));
    EXPECT_EQ(m_session.backend().requestCount(QStringLiteral("flowReminders")), 2);

    // A failed urge does not start the ten minutes.
    m_session.backend().scriptReply(QStringLiteral("flowReminders"),
                                    DemoEnvelope::failure(DemoEnvelope::ServerException, QStringLiteral("服务异常")), 1);
    // The second urge, at 600 seconds, blocks the bill until 1200, so at 1300 this one reaches the
    // back end and meets the scripted failure. Had the failure been recorded as an urge, the check
    // below would refuse until 1900.
    RQClock::setFixedNow(now.addSecs(1300));
    EXPECT_FALSE(send([&](auto block) { RQBillUrge::pressUrge(mainId, QStringLiteral("BX1"), nullptr, block); }));
    EXPECT_TRUE(RQBillUrge::checkUrgeData(mainId));
}

TEST_F(WorkflowDeskTest, CopyToListAndDelegations)
{
    m_session.signIn(QStringLiteral("demo"));
    bool answered = false;
    std::optional<RQCopyTaskEntityList> copies;
    RQCopyFilterEntity filter;
    filter.billStatusIDs = QStringLiteral("1,3");
    RQCopyTaskEntityList::queryCopyOfApprovalListWithPageNum(1, 15, filter, nullptr, [&](bool, const auto &l, const RQError &) {
        answered = true;
        copies = l;
    });
    ASSERT_TRUE(waitUntil([&] { return answered; }));
    const DemoRequestRecord request = m_session.backend().lastRequest(QStringLiteral("queryCopyOfApprovalListApp"));
    EXPECT_EQ(request.field(QStringLiteral("billStatus")), "1,3");
    EXPECT_EQ(request.field(QStringLiteral("pageNo")), "1");
    // A filter field that was not set is left out of the request.
    EXPECT_FALSE(request.hasField(QStringLiteral("billNumber")));
    ASSERT_TRUE(copies);
    ASSERT_EQ(copies->dataList.size(), 1);
    EXPECT_EQ(copies->dataList.first().billNumber, "BX202612070025");

    // A bill type filters by the type of the bill a row names.
    answered = false;
    // A fresh filter drops the status IDs of the first query, which would otherwise narrow this
    // one too. The flag above is cleared for a similar reason: left true, the wait would end at
    // once and the checks would read the earlier list.
    filter = RQCopyFilterEntity();
    filter.billNameIDs = QStringLiteral("BT-101");
    RQCopyTaskEntityList::queryCopyOfApprovalListWithPageNum(1, 15, filter, nullptr, [&](bool, const auto &l, const RQError &) {
        answered = true;
        copies = l;
    });
    ASSERT_TRUE(waitUntil([&] { return answered; }));
    ASSERT_TRUE(copies);
    ASSERT_EQ(copies->dataList.size(), 1);
    EXPECT_EQ(copies->dataList.first().billNumber, "SQ202612030043");

    answered = false;
    std::optional<RQTaskDelegationEntityList> delegations;
    RQTaskDelegationEntityList::queryDelegateTaskListWithPageNum(1, 15, nullptr, [&](bool, const auto &l, const RQError &) {
        answered = true;
        delegations = l;
    });
    ASSERT_TRUE(waitUntil([&] { return answered; }));
    ASSERT_TRUE(delegations && delegations->dataList.size() == 1);
    const QString id = delegations->dataList.first().ID;
    EXPECT_TRUE(send([&](auto block) { RQTaskDelegationEntityList::requestDeleteDelegateTaskWithAutoId(id, nullptr, block); }));
    // The same ID again must fail, as the first call removed the only delegation. The list is now
    // empty, which the count of 1 further down relies on.
    EXPECT_FALSE(send([&](auto block) { RQTaskDelegationEntityList::requestDeleteDelegateTaskWithAutoId(id, nullptr, block); }));

    // A new delegation: refused on the device while incomplete, listed once sent.
    AddDelegationEntity form;
    bool added = false;
    RQError refused;
    // The incomplete form is refused before the call returns, so no wait is needed. As the flag
    // starts false, it is the error text that proves the block ran.
    form.requestDelegateProcess(nullptr, [&](bool ok, const QJsonValue &, const RQError &e) { added = ok; refused = e; });
    EXPECT_FALSE(added);
    EXPECT_EQ(refused.domain(), "请选择受委托人");
    EXPECT_EQ(m_session.backend().requestCount(QStringLiteral("setAutoDelegateProcess")), 0);
    form.personId = QStringLiteral("TVX-E0101");
    form.personName = QStringLiteral("刘洋");
    // The entry at index 0 is sent as type "001". updateSelectedData follows each change of the
    // selection, before the form is sent.
    form.delegationTypeEntity.selectedArray = {form.delegationTypeEntity.dataArray.at(0)};
    form.delegationTypeEntity.updateSelectedData();
    form.startDate = RQDate::dateWithDateString(QStringLiteral("2026-12-20"), QStringLiteral("yyyy-MM-dd"));
    form.endDate = RQDate::dateWithDateString(QStringLiteral("2026-12-31"), QStringLiteral("yyyy-MM-dd"));
    form.billTypeIds = {QStringLiteral("BT-301")};
    form.billTypeNames = {QStringLiteral("差旅费报销单")};
    // Sent, then listed again: the newest first.
    const auto sendAndList = [&](qsizetype listed) {
        // The flag serves two waits in turn, so it is cleared before the sending and again before
        // the listing.
        answered = false;
        form.requestDelegateProcess(nullptr, [&](bool ok, const QJsonValue &, const RQError &) { answered = true; added = ok; });
        ASSERT_TRUE(waitUntil([&] { return answered; }));
        EXPECT_TRUE(added);
        answered = false;
        RQTaskDelegationEntityList::queryDelegateTaskListWithPageNum(1, 15, nullptr, [&](bool, const auto &l, const RQError &) {
            answered = true;
            delegations = l;
        });
        ASSERT_TRUE(waitUntil([&] { return answered; }));
        ASSERT_TRUE(delegations && delegations->dataList.size() == listed);
    };
    // A fatal assertion inside the lambda leaves only the lambda; this wrapper makes it stop the
    // whole test before first() is read.
    ASSERT_NO_FATAL_FAILURE(sendAndList(1));
    EXPECT_EQ(delegations->dataList.first().attorney, "刘洋");
    EXPECT_EQ(delegations->dataList.first().billName, "差旅费报销单");
    EXPECT_EQ(delegations->dataList.first().entrustType, "001");

    // The bill types are named as the form's bill-type chooser offers them, in the order chosen.
    form.delegationTypeEntity.selectedArray = {form.delegationTypeEntity.dataArray.at(1), form.delegationTypeEntity.dataArray.at(0)};
    form.delegationTypeEntity.updateSelectedData();
    // Only the IDs change here. The form's names still hold the single one set earlier, yet three
    // are listed below, so the listed names follow from the IDs.
    form.billTypeIds = {QStringLiteral("BI011"), QStringLiteral("BI008"), QStringLiteral("BT-301")};
    // The delegation sent before is still there, so two are listed.
    ASSERT_NO_FATAL_FAILURE(sendAndList(2));
    EXPECT_EQ(delegations->dataList.first().billName, "会议费报销单、借款单、差旅费报销单");
    // The types keep the order of selection: index 1, then index 0, gives "002,001".
    EXPECT_EQ(delegations->dataList.first().entrustType, "002,001");
}

} // namespace
