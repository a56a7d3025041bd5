#include "AlertViewController.h"
#include "RQAlertView.h"
#include "RQAlertAnimation.h"
#include "RQButton.h"
#include "RQHUDView.h"
#include "RQProgressHUB.h"
#include "TripPlanBottomData.h"
#include "TripPlanBottomView.h"
#include "TripPlanFooterView.h"
#include "RQFont.h"
#include "RQRequisitionListView.h"
#include "TestSupport.h"

#include <QPointer>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include "UserInfo.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using Action = TripPlanBottomData::Action;

QString hudText()
{
    RQHUDView *hud = RQProgressHUB::hudView();
    return hud && hud->isShowing() ? hud->text() : QString();
}

void signInEmployee(const QString &employeeId)
{
    UserInfo user;
    user.ID = QStringLiteral("demo-id");
    user.setLoginname(QStringLiteral("demo"));
    user.name = QStringLiteral("张三");
    user.employeeId = employeeId;
    user.depatementId = QStringLiteral("D01");
    user.accesstoken = QStringLiteral("token");
    LoginVIPInf credentials;
    credentials.username = QStringLiteral("demo");
    credentials.setPassword(QStringLiteral("demo123"));
    user.saveUserInfoAndLoginVIPInf(credentials);
}

enum class Role { Nobody, Creator, Approver, CreatorApproverAtStart };
enum class Task { Plain, Endorse, Countersign };

struct BarCase {
    const char *name;
    qint64 dataType;
    qint64 finishflag;
    quint64 mode;
    Role role;
    Task task;
    // Trip facts: local, processing, nodes not sent, rebook-reopened, may end, approval flag.
    bool local = false;
    bool recall = false;
    QStringList titles = {}; // shown titles: action row first, then approval row
};

TripPlanBottomData modelOf(const BarCase &each)
{
    TripPlanBottomData data = TripPlanBottomData::dataWithDataType(each.dataType);
    TripPlanBottomData::Itinerary trip;
    trip.billnumber = QStringLiteral("TP001");
    trip.billmainid = QStringLiteral("M001");
    trip.finishflag = each.finishflag;
    trip.isLocalData = each.local;
    trip.approvalflag = 1;
    if (QString::fromLatin1(each.name).contains(QLatin1String("unsent")))
        trip.containsLocalData = true;
    if (QString::fromLatin1(each.name).contains(QLatin1String("cannot end")))
        trip.canCloseTrip = RQError::errorWithErrorInf(QStringLiteral("存在不能结束的行程"));
    std::optional<BillFlowApp> task;
    if (!each.local) {
        BillFlowApp flow;
        flow.taskId = QStringLiteral("T1");
        flow.ID = QStringLiteral("M001");
        flow.recall = each.recall;
        flow.billStatus = each.finishflag == 3 ? 0 : each.finishflag;
        flow.createrId = QStringLiteral("E-other");
        flow.reqUserId = QStringLiteral("E-other");
        if (each.role == Role::Creator || each.role == Role::CreatorApproverAtStart)
            flow.createrId = flow.reqUserId = QStringLiteral("E-me");
        if (each.role == Role::Approver || each.role == Role::CreatorApproverAtStart)
            flow.assignee = QStringLiteral("E-me");
        if (each.role == Role::CreatorApproverAtStart) {
            flow.billFlowType = 2;
            flow.nodeId = QStringLiteral("start");
        }
        flow.endorse = each.task == Task::Endorse;
        flow.billPatternType = each.task == Task::Countersign ? 1 : 2;
        if (each.finishflag == 3)
            flow.rejectType = 2;
        task = flow;
    }
    data.billFormEntity.isDraft = each.dataType == TripPlanBottomData::Bill && each.finishflag == 0;
    data.billFormEntity.billType = 3;
    data.updateDataWithItineraryEntity(trip, task);
    return data;
}

QStringList titlesOf(const TripPlanBottomData::Layout &layout)
{
    QStringList titles;
    for (const TripPlanBottomData::Button *button : {&layout.first, &layout.second, &layout.left, &layout.middle, &layout.right}) {
        if (button->isShown())
            titles << button->title;
    }
    return titles;
}

class ActionBarTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        signInEmployee(QStringLiteral("E-me"));
        RQAlertAnimation::setDurationScale(0);
    }
    void TearDown() override
    {
        RQProgressHUB::dismiss();
        UserInfo::deleteUserInfo();
        RQAlertAnimation::setDurationScale(1);
    }
};

TEST_F(ActionBarTest, StateModeRoleAndTaskChooseTheTitles)
{
    const QList<BarCase> cases = {
        {"local trip", 0, 0, 0, Role::Nobody, Task::Plain, true, false, {"提交审批"}},
        {"server trip not submitted", 0, 0, 0, Role::Creator, Task::Plain, false, false, {}},
        {"trip in approval, approver", 0, 1, 0, Role::Approver, Task::Plain, false, false, {"退回", "同意", "更多"}},
        {"trip in approval, added signer", 0, 1, 0, Role::Approver, Task::Endorse, false, false, {"驳回", "同意"}},
        {"trip in approval, countersign", 0, 1, 0, Role::Approver, Task::Countersign, false, false, {"拒绝", "同意"}},
        {"trip in approval, creator may withdraw", 0, 1, 0, Role::Creator, Task::Plain, false, true, {"撤回", "抄送"}},
        {"trip in approval, no withdraw", 0, 1, 0, Role::Creator, Task::Plain, false, false, {}},
        {"approved trip", 0, 2, 0, Role::Creator, Task::Plain, false, false, {"一键报销", "结束行程"}},
        {"approved trip cannot end", 0, 2, 0, Role::Creator, Task::Plain, false, false, {"一键报销"}},
        {"approved trip with unsent nodes", 0, 2, 0, Role::Creator, Task::Plain, false, false, {"提交"}},
        {"approved trip of someone else", 0, 2, 0, Role::Nobody, Task::Plain, false, false, {}},
        {"returned trip", 0, 3, 0, Role::Creator, Task::Plain, false, false, {"提交处理", "终止"}},
        {"returned trip, mode 3", 0, 3, 3, Role::Creator, Task::Plain, false, false, {"提交处理", "终止"}},
        {"read-only trip in approval with withdraw", 0, 1, 1, Role::Approver, Task::Plain, false, true, {"撤回"}},
        {"read-only approved trip", 0, 2, 1, Role::Creator, Task::Plain, false, false, {}},
        {"ended trip", 0, 8, 0, Role::Creator, Task::Plain, false, false, {}},
        {"draft bill", 1, 0, 0, Role::Creator, Task::Plain, false, false, {"提交", "删除"}},
        {"bill at its start node", 1, 1, 0, Role::CreatorApproverAtStart, Task::Plain, false, false, {"提交", "终止"}},
        {"bill in approval, approver", 1, 1, 0, Role::Approver, Task::Plain, false, false, {"退回", "同意", "更多"}},
        {"approved reimbursement bill", 1, 2, 0, Role::Creator, Task::Plain, false, false, {"红冲"}},
        {"returned bill", 1, 3, 0, Role::Creator, Task::Plain, false, false, {"提交", "终止"}},
    };
    for (const BarCase &each : cases) {
        SCOPED_TRACE(each.name);
        const TripPlanBottomData data = modelOf(each);
        EXPECT_EQ(titlesOf(data.layoutWithMode(each.mode)), each.titles);
    }
}

TEST_F(ActionBarTest, ABillsWorkflowStatusMapsOntoTheTripStates)
{
    const QList<std::tuple<qint64, bool, qint64>> cases = {
        {-1, false, -1004}, {0, true, 0}, {0, false, 3}, {1, false, 1},    {2, false, 2},
        {3, false, 7},      {4, false, 4}, {5, false, 5}, {6, false, -1000}, {9, false, -1003},
    };
    for (const auto &[status, draft, state] : cases)
        EXPECT_EQ(TripPlanBottomData::finishFlagWithBillStatus(status, draft), state) << status;
    // The number goes both ways before any decision: a task without one takes the trip's.
    TripPlanBottomData data = TripPlanBottomData::dataWithDataType(0);
    TripPlanBottomData::Itinerary trip;
    trip.billnumber = QStringLiteral("TP9");
    data.updateDataWithItineraryEntity(trip, BillFlowApp());
    EXPECT_EQ(data.receiptEntity.billNo, "TP9");
    TripPlanBottomData bill = TripPlanBottomData::dataWithDataType(1);
    BillFlowApp task;
    task.billNo = QStringLiteral("BX7");
    bill.updateDataWithItineraryEntity(std::nullopt, task);
    EXPECT_EQ(bill.billnumber, "BX7");
}

TEST_F(ActionBarTest, TheHistoryOpensWithTheBillsIdOrTheTripsMainId)
{
    TripPlanBottomData data = TripPlanBottomData::dataWithDataType(0);
    TripPlanBottomData::Itinerary trip;
    trip.billmainid = QStringLiteral("M77");
    data.updateDataWithItineraryEntity(trip, std::nullopt);
    EXPECT_EQ(data.approvalHistoryMainId(), "M77");
    BillFlowApp task;
    task.billId = QStringLiteral("B12");
    data.setReceiptEntity(task);
    EXPECT_EQ(data.approvalHistoryMainId(), "B12");
}

TEST_F(ActionBarTest, FloatingWindowIsOfferedByStateAndRole)
{
    BarCase local{"local trip", 0, 0, 0, Role::Nobody, Task::Plain, true};
    EXPECT_TRUE(modelOf(local).canEditFloatingViewWithMode(0));
    EXPECT_FALSE(modelOf(local).canEditFloatingViewWithMode(1));
    BarCase approved{"approved trip", 0, 2, 0, Role::Creator, Task::Plain};
    EXPECT_TRUE(modelOf(approved).canEditFloatingViewWithMode(0));
    BarCase approving{"trip in approval", 0, 1, 0, Role::Creator, Task::Plain};
    EXPECT_FALSE(modelOf(approving).canEditFloatingViewWithMode(0));
    BarCase others{"approved trip of someone else", 0, 2, 0, Role::Nobody, Task::Plain};
    EXPECT_FALSE(modelOf(others).canEditFloatingViewWithMode(0));
}

TEST_F(ActionBarTest, RelayoutKeepsOneActionPerButtonAndSharesTheRow)
{
    QWidget window;
    window.resize(375, 667);
    auto *bar = new TripPlanBottomView(&window);
    bar->resize(375, 0);
    window.show();
    QList<Action> handled;
    bar->setActionHandler([&](Action action) {
        handled << action;
        return true;
    });
    bar->setDataSource(modelOf({"approved trip", 0, 2, 0, Role::Creator, Task::Plain}));
    bar->layoutBottomView();
    bar->layoutBottomView();
    bar->setDataSource(modelOf({"returned trip", 0, 3, 0, Role::Creator, Task::Plain}));
    bar->layoutBottomView();
    EXPECT_EQ(bar->firstButton()->title(), "提交处理");
    QTest::mouseClick(bar->firstButton(), Qt::LeftButton);
    EXPECT_EQ(handled, QList<Action>{Action::SubmitTuihuiChehui});
    EXPECT_EQ(bar->height(), TripPlanBottomView::kRowHeight);
    // Two action buttons share the row edge to edge, 20 apart.
    EXPECT_EQ(bar->firstButton()->x(), 0);
    EXPECT_NEAR(bar->firstButton()->width(), (375 - 20) / 2.0, 1.0);
    EXPECT_NEAR(bar->secondButton()->width(), (375 - 20) / 2.0, 1.0);
    EXPECT_EQ(bar->secondButton()->geometry().right(), 374);

    bar->setDataSource(modelOf({"trip in approval, approver", 0, 1, 0, Role::Approver, Task::Plain}));
    bar->layoutBottomView();
    EXPECT_TRUE(bar->firstButton()->isHidden());
    const double inner = 375;
    EXPECT_NEAR(bar->leftButton()->width(), (inner - 0.1 * inner) / 3, 1.0);
    bar->setDataSource(modelOf({"trip in approval, added signer", 0, 1, 0, Role::Approver, Task::Endorse}));
    bar->layoutBottomView();
    EXPECT_TRUE(bar->rightButton()->isHidden());
    EXPECT_NEAR(bar->leftButton()->width(), (inner - 0.05 * inner) / 2, 1.0);
}

TEST_F(ActionBarTest, OpinionsOverAHundredCharactersAreRefused)
{
    TripPlanBottomView bar;
    bar.setDataSource(modelOf({"trip in approval, approver", 0, 1, 0, Role::Approver, Task::Plain}));
    bar.setApprovalText(QString(101, QChar(u'意')));
    bar.pressButtonWithAction(Action::Agree);
    EXPECT_EQ(hudText(), "审批意见不能大于100个字");
    RQProgressHUB::dismiss();
    bar.pressButtonWithAction(Action::Reject);
    EXPECT_EQ(hudText(), "审批意见不能大于100个字");
}

// Deleting asks nothing: the request goes out at once under "删除中...".
TEST_F(ActionBarTest, DeletingABillGoesOutAtOnce)
{
    QWidget window;
    window.resize(375, 667);
    window.show();
    RQProgressHUB::setMainWindow(&window);
    TripPlanBottomView bar(&window);
    bar.setDataSource(modelOf({"draft bill", 1, 0, 0, Role::Creator, Task::Plain}));
    bar.pressButtonWithAction(Action::DeleteBill);
    EXPECT_EQ(hudText(), "删除中...");
    QCoreApplication::processEvents();
    for (QWidget *widget : QApplication::allWidgets())
        EXPECT_FALSE(qobject_cast<AlertViewController *>(widget) && widget->isVisible()) << widget->objectName().toStdString();
    RQProgressHUB::dismiss();
    RQProgressHUB::setMainWindow(nullptr);
}

TEST_F(ActionBarTest, FooterRowsFollowTheStateTheModeAndTheRole)
{
    TripPlanBottomData reimbursed = modelOf({"reimbursed", 0, 5, 0, Role::Creator, Task::Plain});
    reimbursed.itineraryEntity.billId = QStringLiteral("B-1");
    reimbursed.itineraryEntity.billNo = QStringLiteral("BX-001");
    TripPlanBottomData reversal = modelOf({"approved reimbursement bill", 1, 2, 0, Role::Creator, Task::Plain});
    reversal.billFormEntity.billredflag = true;
    reversal.billFormEntity.redbillnumber = QStringLiteral("HC-001");
    reversal.receiptEntity.billId = QStringLiteral("B-9");
    struct FooterCase {
        const char *name;
        TripPlanBottomData data;
        quint64 mode;
        QStringList rows;
    };
    const QList<FooterCase> cases = {
        {"local trip", modelOf({"local trip", 0, 0, 0, Role::Nobody, Task::Plain, true}), 0, {}},
        {"approver", modelOf({"trip in approval, approver", 0, 1, 0, Role::Approver, Task::Plain}), 0,
         {"footerStatusRow", "footerOpinionRow"}},
        {"approver, read-only", modelOf({"trip in approval, approver", 0, 1, 0, Role::Approver, Task::Plain}), 1,
         {"footerStatusRow"}},
        {"creator", modelOf({"trip in approval", 0, 1, 0, Role::Creator, Task::Plain}), 0, {"footerStatusRow"}},
        {"reimbursed", reimbursed, 0, {"footerStatusRow", "footerRelatedBillRow"}},
        {"red reversal", reversal, 0, {"footerStatusRow", "footerRelatedBillRow", "footerVoucherRow"}},
    };
    for (const FooterCase &each : cases) {
        SCOPED_TRACE(each.name);
        TripPlanFooterView footer;
        footer.setMode(each.mode);
        footer.setDataSource(each.data);
        footer.layoutBottomView();
        QStringList rows;
        for (QWidget *row : {footer.statusRow(), footer.opinionRow(), footer.relatedBillRow(), footer.voucherRow()}) {
            if (!row->isHidden())
                rows << row->objectName();
        }
        EXPECT_EQ(rows, each.rows);
        if (rows.isEmpty()) {
            EXPECT_EQ(footer.height(), 0);
        }
    }
    TripPlanFooterView footer;
    footer.setDataSource(reversal);
    footer.layoutBottomView();
    EXPECT_EQ(footer.relatedBillButton()->text(), "HC-001");
    EXPECT_EQ(footer.voucherLabel()->text(), "默认");
    QString typed;
    TripPlanFooterView opinion;
    opinion.setDataSource(modelOf({"trip in approval, approver", 0, 1, 0, Role::Approver, Task::Plain}));
    opinion.setTextDidChangeBlock([&](const QString &text) { typed = text; });
    opinion.layoutBottomView();
    EXPECT_EQ(opinion.statusButton()->text(), "审批中");
    QTest::keyClicks(opinion.opinionField(), QStringLiteral("ok"));
    EXPECT_EQ(typed, "ok");
}

TEST(RequisitionPopupTest, ShowsOverTheWindowAndTheCloseButtonRunsTheBlockAndCloses)
{
    RQAlertAnimation::setDurationScale(0);
    QWidget window;
    window.resize(375, 667);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    RQProgressHUB::setMainWindow(&window);
    auto *popup = new RQRequisitionListView();
    popup->memoLabel()->setText(QStringLiteral("杭州客户拜访"));
    popup->applyAmountLabel()->setText(QStringLiteral("¥ 1,234.50"));
    int closes = 0;
    QPointer<RQRequisitionListView> guard(popup);
    popup->showWithBlock([&] { ++closes; });
    QCoreApplication::processEvents();
    ASSERT_TRUE(popup->alertView());
    QPointer<RQAlertView> alert(popup->alertView());
    EXPECT_EQ(alert->parentWidget(), &window);
    EXPECT_TRUE(popup->isVisible());
    EXPECT_EQ(popup->memoLabel()->font().pointSizeF(), RQFont::systemFontOfSize(15).pointSizeF());
    // Centred on the window, so the tap lands where the user sees the button.
    EXPECT_TRUE(window.rect().contains(popup->bottomButton()->mapTo(&window, QPoint(0, 0))));

    ASSERT_TRUE(tvx::test::tapOnWindow(popup->bottomButton()));
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(tvx::test::waitUntil([&] { return !alert || !alert->isVisible(); }));
    EXPECT_TRUE(tvx::test::waitUntil([&] { return guard.isNull() || !guard->isVisible(); }));
    RQProgressHUB::setMainWindow(nullptr);
    RQAlertAnimation::setDurationScale(1);
}

TEST(RequisitionPopupTest, ClosingWithoutABlockOnlyCloses)
{
    RQAlertAnimation::setDurationScale(0);
    QWidget window;
    window.resize(375, 667);
    window.show();
    RQProgressHUB::setMainWindow(&window);
    auto *popup = new RQRequisitionListView();
    popup->showWithBlock({});
    QPointer<RQAlertView> alert(popup->alertView());
    ASSERT_TRUE(alert);
    popup->pressCloseButton();
    EXPECT_TRUE(tvx::test::waitUntil([&] { return !alert || alert->isClosed(); }));
    RQProgressHUB::setMainWindow(nullptr);
    RQAlertAnimation::setDurationScale(1);
}

} // namespace
