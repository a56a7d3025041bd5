#include "ApprovalScreens.h"
#include "BaseNavigationController.h"
#include "BaseImageView.h"
#include "BaseTableViewCell.h"
#include "RQTableViewDataSource.h"
#include "DemoSession.h"
#include "RQAlertAnimation.h"
#include "RQApprovalProcessViewController.h"
#include "RQProgressHUB.h"
#include "RQScreenRegistry.h"
#include "RQTextField.h"
#include "ScreenStandIns.h"
#include "RQTableView.h"
#include "TestSupport.h"
#include "TripAndBillFlowCell.h"
#include "TripAndBillFlowFooterView.h"
#include "UserInfo.h"

#include <QLabel>
#include <QScrollBar>
#include <optional>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using tvx::test::tapOnWindow;
using tvx::test::waitUntil;

namespace {

using FlowFooterRows = QList<qint64>;

struct FlowFooterCase {
    const char *name;
    quint64 mode;
    TripPlanBottomData data;
    FlowFooterRows rows;
};

TripPlanBottomData flowFooterData(qint64 dataType, qint64 finishflag, bool local = false)
{
    TripPlanBottomData data;
    data.dataType = dataType;
    data.finishflag = finishflag;
    data.isLocalData = local;
    return data;
}

class FlowFooterTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        m_window.reset();
        RQProgressHUB::dismiss();
        DemoSession::signOut();
    }
    static QString stateText(TripAndBillFlowFooterView *footer)
    {
        auto *cell = qobject_cast<TripAndBillFlowCell *>(footer->tableView()->cellForRowAtIndexPath(RQIndexPath::indexPathForRow(0, 0)));
        return cell ? cell->leftLabel()->text() : QString();
    }

    DemoSession m_session;
    std::unique_ptr<QWidget> m_window;
};

TEST_F(FlowFooterTest, RowsFollowTheModeThePageAndItsWorkflow)
{
    m_session.signIn();
    const auto user = UserInfo::userInfo();
    ASSERT_TRUE(user);
    TripPlanBottomData approving = flowFooterData(0, 1);
    approving.receiptEntity.assignee = user->employeeId;
    TripPlanBottomData reversal = flowFooterData(1, 2);
    reversal.billFormEntity.billredflag = true;
    reversal.receiptEntity.billId = QStringLiteral("B-9");
    TripPlanBottomData related = reversal;
    related.billFormEntity.redbillnumber = QStringLiteral("HC-001");
    TripPlanBottomData reimbursed = flowFooterData(0, 5);
    reimbursed.itineraryEntity.billId = QStringLiteral("B-1");
    reimbursed.itineraryEntity.billNo = QStringLiteral("BX-001");
    TripPlanBottomData finished = reimbursed;
    finished.finishflag = 2;
    TripPlanBottomData agent = flowFooterData(0, 0);
    agent.agent = QStringLiteral("张伟");

    const FlowFooterCase cases[] = {
        {"local draft", 0, flowFooterData(0, 0, true), {}},
        {"sent draft", 0, flowFooterData(0, 0), {0}},
        {"approver, mode 0", 0, approving, {0, 1}},
        {"approver, mode 3", 3, approving, {0, 1}},
        {"approver, read-only", 1, approving, {0}},
        {"agent", 0, agent, {0, 1}},
        {"red flag without number", 0, reversal, {0, 4}},
        {"red flag with number", 1, related, {0, 3, 4}},
        {"reimbursed trip plan", 1, reimbursed, {0, 2}},
        {"approved trip plan", 1, finished, {0}},
    };
    for (const FlowFooterCase &each : cases) {
        std::unique_ptr<TripAndBillFlowFooterView> footer(TripAndBillFlowFooterView::footerViewWithMode(each.mode));
        footer->layoutTripAndBillFlowFooterViewWithDataSource(each.data);
        EXPECT_EQ(footer->sectionArray(), each.rows) << each.name;
        EXPECT_EQ(footer->height(), each.rows.isEmpty() ? 0 : int(each.rows.size() * 44 + 30)) << each.name;
    }
}

TEST_F(FlowFooterTest, StateTextsAndTheVoucherDateDefault)
{
    struct StateCase {
        qint64 finishflag;
        qint64 rejectType;
        qint64 redStatus;
        const char *text;
    };
    const StateCase cases[] = {{0, 0, 0, "未提交"},       {1, 0, 0, "审批中"},       {2, 0, 1, "红冲中"},
                               {2, 0, 2, "已红冲"},       {2, 0, 0, "审批结束"},     {3, 1, 0, "已撤回待处理"},
                               {3, 2, 0, "已退回待处理"}, {3, 3, 0, "已驳回待处理"}, {3, 0, 0, "待处理"}};
    for (const StateCase &each : cases) {
        TripPlanBottomData data = flowFooterData(1, each.finishflag);
        data.rejectType = each.rejectType;
        data.billFormEntity.main_redStatus = each.redStatus;
        std::unique_ptr<TripAndBillFlowFooterView> footer(TripAndBillFlowFooterView::footerViewWithMode(1));
        footer->layoutTripAndBillFlowFooterViewWithDataSource(data);
        EXPECT_EQ(stateText(footer.get()), QString::fromUtf8(each.text)) << each.finishflag << "/" << each.rejectType;
    }

    TripPlanBottomData reversal = flowFooterData(1, 2);
    reversal.billFormEntity.billredflag = true;
    std::unique_ptr<TripAndBillFlowFooterView> footer(TripAndBillFlowFooterView::footerViewWithMode(1));
    footer->layoutTripAndBillFlowFooterViewWithDataSource(reversal);
    auto *voucher = qobject_cast<TripAndBillFlowCell *>(footer->tableView()->cellForRowAtIndexPath(RQIndexPath::indexPathForRow(1, 0)));
    ASSERT_TRUE(voucher);
    EXPECT_EQ(voucher->middleLabel()->text(), "默认");

    footer->addTableCellType(TripAndBillFlowFooterView::CellVoucher);
    footer->addTableCellType(TripAndBillFlowFooterView::CellVoucher);
    EXPECT_EQ(footer->sectionArray().count(TripAndBillFlowFooterView::CellVoucher), 1);
}

TEST_F(FlowFooterTest, TheStateRowOpensTheHistoryAndTheInputRowReportsItsText)
{
    m_session.signIn();
    BaseNavigationController::setTransitionDuration(0);
    m_window = std::make_unique<QWidget>();
    m_window->resize(375, 667);
    auto *page = new BaseViewController();
    auto *navigation = new BaseNavigationController(page, m_window.get());
    navigation->resize(375, 667);
    m_window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));

    TripPlanBottomData data = flowFooterData(1, 1);
    data.agent = QStringLiteral("张伟");
    TripAndBillFlowFooterView *footer = TripAndBillFlowFooterView::footerViewWithMode(0);
    footer->setParent(page);
    footer->setNavigationController(navigation);
    QStringList typed;
    footer->setTextDidChangeBlock([&typed](const QString &text) { typed << text; });
    footer->layoutTripAndBillFlowFooterViewWithDataSource(data);
    footer->move(0, 100);
    footer->show();
    QCoreApplication::processEvents();

    auto *input = qobject_cast<TripAndBillFlowCell *>(footer->tableView()->cellForRowAtIndexPath(RQIndexPath::indexPathForRow(1, 0)));
    ASSERT_TRUE(input);
    ASSERT_TRUE(tapOnWindow(input->middleTextField()));
    ASSERT_TRUE(tvx::test::typeIntoFocus(QStringLiteral("同意")));
    ASSERT_FALSE(typed.isEmpty());
    EXPECT_EQ(typed.last(), "同意");

    // The history opens by name, as the application registers it, without a main id.
    ApprovalScreens::registerScreens();
    const auto opened = std::make_shared<QList<QVariantMap>>();
    tvx::test::registerStandIn(RQApprovalProcessViewController::kScreenName, [opened](const QVariantMap &arguments) {
        opened->append(arguments);
        return new RQApprovalProcessViewController(arguments.value(QStringLiteral("mainId")).toString());
    });
    auto *state = footer->tableView()->cellForRowAtIndexPath(RQIndexPath::indexPathForRow(0, 0));
    ASSERT_TRUE(state);
    ASSERT_TRUE(tapOnWindow(state));
    ASSERT_TRUE(waitUntil([&] { return qobject_cast<RQApprovalProcessViewController *>(navigation->topViewController()) != nullptr; }));
    EXPECT_EQ(*opened, QList<QVariantMap>{QVariantMap()});
    ApprovalScreens::registerScreens();
}

// Typing in the input row glides the list holding the footer to its end.
TEST_F(FlowFooterTest, TheInputRowGlidesTheListToItsEnd)
{
    m_session.signIn();
    TripAndBillFlowFooterView::setDelayScale(0);
    struct Rows : RQTableViewDataSource
    {
        int tableViewNumberOfRowsInSection(RQTableView *, int) override { return 20; }
        BaseTableViewCell *tableViewCellForRowAtIndexPath(RQTableView *, const RQIndexPath &) override { return new BaseTableViewCell; }
    } rows;
    m_window = std::make_unique<QWidget>();
    m_window->resize(375, 667);
    auto *table = new RQTableView(m_window.get());
    table->setGeometry(m_window->rect());
    table->setDataSource(&rows);
    TripPlanBottomData data = flowFooterData(1, 1);
    data.agent = QStringLiteral("张伟");
    TripAndBillFlowFooterView *footer = TripAndBillFlowFooterView::footerViewWithMode(0);
    footer->layoutTripAndBillFlowFooterViewWithDataSource(data);
    table->setTableFooterView(footer);
    m_window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
    table->reloadData();
    QCoreApplication::processEvents();
    ASSERT_GT(table->contentHeight(), table->height());

    // Whether the list was gliding when its offset first moved.
    std::optional<bool> glidingAtFirstMove;
    QObject::connect(table->verticalScrollBar(), &QScrollBar::valueChanged, table, [&] {
        if (!glidingAtFirstMove)
            glidingAtFirstMove = table->isScrollAnimating();
    });
    auto *input = qobject_cast<TripAndBillFlowCell *>(footer->tableView()->cellForRowAtIndexPath(RQIndexPath::indexPathForRow(1, 0)));
    ASSERT_TRUE(input);
    // The row in sight just above the footer's own bottom space; a tap starts typing.
    table->scrollRectToVisible(input->geometry().translated(input->parentWidget()->mapTo(table->contentView(), QPoint())));
    QCoreApplication::processEvents();
    ASSERT_LT(table->contentOffsetY(), table->contentHeight() - table->height());
    glidingAtFirstMove.reset();
    ASSERT_TRUE(tapOnWindow(input->middleTextField()));
    ASSERT_TRUE(waitUntil([&] { return !table->isScrollAnimating() && table->contentOffsetY() == table->contentHeight() - table->height(); }));
    ASSERT_TRUE(glidingAtFirstMove.has_value());
    EXPECT_TRUE(*glidingAtFirstMove);
    TripAndBillFlowFooterView::setDelayScale(1);
}

TEST_F(FlowFooterTest, BillNumberLinksOpenTheBillOnTheFieldListScreen)
{
    BaseNavigationController::setTransitionDuration(0);
    m_window = std::make_unique<QWidget>();
    m_window->resize(375, 667);
    auto *page = new BaseViewController();
    auto *navigation = new BaseNavigationController(page, m_window.get());
    navigation->resize(375, 667);
    m_window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
    QList<std::pair<QString, QVariantMap>> opened;
    for (const QString &name : {RQScreenRegistry::kBill, RQScreenRegistry::kBillReimbursement}) {
        RQScreenRegistry::registerScreen(name, tvx::test::standInArguments(name), [&opened, name](const QVariantMap &arguments) {
            opened.append({name, arguments});
            return new BaseViewController();
        });
    }

    struct Case {
        const char *name;
        bool reversal;
        QString billNumber;
        QString billId;
    };
    const Case cases[] = {
        {"the trip's reimbursement", false, "BX001", "M-BX001"},
        {"the red-reversal bill", true, "HC002", "M-WF1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        opened.clear();
        TripPlanBottomData data = flowFooterData(1, 4);
        data.itineraryEntity.billId = QStringLiteral("M-BX001");
        data.itineraryEntity.billNo = QStringLiteral("BX001");
        data.receiptEntity.billId = QStringLiteral("M-WF1");
        data.billFormEntity.redbillnumber = QStringLiteral("HC002");
        TripAndBillFlowFooterView *footer = TripAndBillFlowFooterView::footerViewWithMode(0);
        footer->setParent(page);
        footer->setNavigationController(navigation);
        footer->layoutTripAndBillFlowFooterViewWithDataSource(data);
        if (c.reversal)
            footer->pressHongchongDanhaoButton();
        else
            footer->pressBaoxiaoDanhaoButton();
        ASSERT_EQ(opened.size(), 1);
        EXPECT_EQ(opened.first().first, RQScreenRegistry::kBillReimbursement);
        EXPECT_EQ(opened.first().second.value(QStringLiteral("billNumber")).toString(), c.billNumber);
        EXPECT_EQ(opened.first().second.value(QStringLiteral("billId")).toString(), c.billId);
        navigation->popToRootViewControllerAnimated(false);
        delete footer;
    }
    RQScreenRegistry::unregisterScreen(RQScreenRegistry::kBill);
    RQScreenRegistry::unregisterScreen(RQScreenRegistry::kBillReimbursement);
}

} // namespace
