#include "AddDelegationController.h"
#include "AlertViewController.h"
#include "ApprovalScreens.h"
#include "BaseNavigationController.h"
#include "InvoiceVettingFilterViewController.h"
#include "DemoBackend.h"
#include "DemoEnvelope.h"
#include "DemoHttpRequest.h"
#include "DemoScreenTest.h"
#include "DemoSession.h"
#include "InvoiceListCell.h"
#include "InvoiceListViewController.h"
#include "MultipleOptionsView.h"
#include "InvoiceVettingViewController.h"
#include "PlaceholderTextView.h"
#include "RQAlertAnimation.h"
#include "RQAlertTuihuiView.h"
#include "RQApprovalCell.h"
#include "BaseImageView.h"
#include "RQColor.h"
#include "RQFont.h"
#include "RQRelationInvoiceHeaderView.h"
#include "RQSegmentedControl.h"
#include "RQSubjectChoiceCell.h"
#include "BottomButtonView.h"
#include "RQFilterStatusCell.h"
#include "RQTaskFilterCell.h"
#include "ShownKeyboardBar.h"
#include "TestGeometry.h"
#include "CommonTableViewCell.h"
#include "RQBillLabelImageViewCell.h"
#include "RQApprovalProcessCell.h"
#include "BaseImageView.h"
#include "DemoMediaLibrary.h"
#include "GroupImageView.h"
#include "ImageEntity.h"
#include "RQColor.h"
#include "RQFont.h"
#include "RQApprovalProcessViewController.h"
#include "RQApprovalRetreaViewController.h"
#include "RQBaseButton.h"
#include "RQBillReloadBlock.h"
#include "RQClock.h"
#include "RQHUDView.h"
#include "RQInvoiceVettingBottomView.h"
#include "RQInvoiceVettingCell.h"
#include "RQCommonCell.h"
#include "DispersionAlignLabel.h"
#include "XKeyboardTextField.h"
#include "RQTextField.h"
#include "RQProgressHUB.h"
#include "RQCopyTaskCell.h"
#include "RQTaskFilterController.h"
#include "RQDelegatePersonController.h"
#include "RegistryOpenerScreen.h"
#include "UserInfo.h"
#include "RQCopyTaskController.h"
#include "RQNotificationCenter.h"
#include "BaseTableViewCell.h"
#include "RQOptionPanelRows.h"
#include "RQChooseContactViewController.h"
#include "RQScreenRegistry.h"
#include "ScreenStandIns.h"
#include "RQTaskDelegationCell.h"
#include "RQTaskDelegationController.h"
#include "SegmentViewController.h"
#include "TestScreenshot.h"
#include "TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <functional>
#include <QWheelEvent>
#include <gtest/gtest.h>
#include <memory>

using tvx::test::pullForMore;
using tvx::test::pullToRefresh;
using tvx::test::tapOnWindow;
using tvx::test::waitUntil;

namespace {

// The approval screens in a window of their own over a demo back end, driven by taps on the
// window and keys to the focused widget.
class ApprovalScreensTest : public tvx::test::DemoScreenTest
{
protected:
    void SetUp() override
    {
        DemoScreenTest::SetUp();
        // The bill document comes with a later build: a stand-in takes what the rows hand it.
        RQScreenRegistry::registerScreen(RQScreenRegistry::kBill, tvx::test::standInArguments(RQScreenRegistry::kBill), [this](const QVariantMap &arguments) {
            m_billArguments.append(arguments);
            auto *screen = new BaseViewController();
            screen->setObjectName(QStringLiteral("billStandIn"));
            return screen;
        });
    }
    void TearDown() override
    {
        m_window.reset();
        RQClock::reset();
        RQScreenRegistry::unregisterScreen(RQScreenRegistry::kBill);
        DemoScreenTest::TearDown();
    }

    SegmentViewController *showApprovals()
    {
        SegmentViewController *screen = InvoiceVettingViewController::segmentInvoiceVettingViewController();
        show(screen);
        return screen;
    }
    static InvoiceVettingViewController *page(SegmentViewController *screen, int index)
    {
        return qobject_cast<InvoiceVettingViewController *>(screen->viewControllers().at(index));
    }
    template<class Cell>
    static Cell *cellAt(BaseTableViewController *list, int section, int row = 0)
    {
        return qobject_cast<Cell *>(list->tableView()->cellForRowAtIndexPath(RQIndexPath::indexPathForRow(row, section)));
    }
    // Scrolls the list so the row is in sight, as a finger would.
    static void bringIntoView(BaseTableViewController *list, int section, int row = 0)
    {
        list->tableView()->scrollRectToVisible(list->tableView()->rectForRowAtIndexPath(RQIndexPath::indexPathForRow(row, section)));
        QCoreApplication::processEvents();
    }
    QString fileDemoBill(const QString &amount = QStringLiteral("860.00"))
    {
        return m_session.fileApprovingBill(amount);
    }
    QList<QVariantMap> m_billArguments;
};

TEST_F(ApprovalScreensTest, SelectedRowsCountInTheTitleAndAgreeSendsTheirIds)
{
    m_session.signIn(QStringLiteral("manager"));
    SegmentViewController *screen = showApprovals();
    EXPECT_EQ(screen->title(), "审批");
    InvoiceVettingViewController *toDo = page(screen, 0);
    InvoiceVettingViewController *done = page(screen, 1);
    ASSERT_TRUE(waitUntil([&] { return toDo->dataSource().dataList.size() == 15 && !done->dataSource().dataList.isEmpty(); }));
    EXPECT_EQ(screen->segmentControl()->titleForSegmentAtIndex(0), "未审批(0/43)");
    EXPECT_EQ(screen->segmentControl()->titleForSegmentAtIndex(1), "已审批");
    ASSERT_TRUE(toDo->vettingBottomView());
    EXPECT_FALSE(done->vettingBottomView());
    EXPECT_FALSE(toDo->vettingBottomView()->agreeButton()->isEnabled());

    QStringList chosen;
    for (int i = 0; i < 3; ++i) {
        bringIntoView(toDo, i);
        auto *cell = cellAt<RQInvoiceVettingCell>(toDo, i);
        ASSERT_TRUE(cell);
        ASSERT_TRUE(tapOnWindow(cell->selectedButton()));
        chosen << toDo->dataSource().dataList.at(i).ID;
    }
    EXPECT_EQ(toDo->selectedIds(), chosen);
    EXPECT_EQ(screen->segmentControl()->titleForSegmentAtIndex(0), "未审批(3/43)");
    EXPECT_TRUE(toDo->vettingBottomView()->agreeButton()->isEnabled());
    EXPECT_FALSE(toDo->vettingBottomView()->tuihuiButton()->isEnabled());
    toDo->tableView()->setContentOffsetY(0);
    RQProgressHUB::dismiss();
    screenshot(QStringLiteral("approvals-list.png"));

    ASSERT_TRUE(tapOnWindow(toDo->vettingBottomView()->agreeButton()));
    ASSERT_TRUE(waitUntil([&] { return m_session.backend().requestCount(QStringLiteral("batchApproval")) == 1; }));
    const DemoRequestRecord agree = m_session.backend().lastRequest(QStringLiteral("batchApproval"));
    EXPECT_EQ(agree.field(QStringLiteral("comment")), "同意");
    QStringList sent;
    for (const QJsonValue &id : QJsonDocument::fromJson(agree.field(QStringLiteral("mainIdJsonstr")).toUtf8()).array())
        sent << id.toString();
    EXPECT_EQ(sent, chosen);
    // Both pages reload from the first page; the selection starts again.
    ASSERT_TRUE(waitUntil([&] { return toDo->dataSource().recordsTotal == "40"; }));
    EXPECT_TRUE(toDo->selectedIds().isEmpty());
    ASSERT_TRUE(waitUntil([&] { return done->dataSource().dataList.size() == 9; }));
    EXPECT_EQ(done->dataSource().dataList.first().completeTime.isEmpty(), false);
}

// Select all is marked as soon as one row is chosen; marked, a tap empties the choice,
// otherwise it chooses every loaded row.
TEST_F(ApprovalScreensTest, SelectAllIsMarkedByAnyChoiceAndThenEmptiesIt)
{
    m_session.signIn(QStringLiteral("manager"));
    SegmentViewController *screen = showApprovals();
    InvoiceVettingViewController *toDo = page(screen, 0);
    ASSERT_TRUE(waitUntil([&] { return toDo->dataSource().dataList.size() == 15; }));
    RQBaseButton *selectAll = toDo->vettingBottomView()->selectedButton();
    const struct
    {
        int chosenBefore;
        bool markedBefore;
        int chosenAfter;
    } cases[] = {{0, false, 15}, {1, true, 0}, {3, true, 0}, {15, true, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.chosenBefore);
        if (selectAll->isSelected()) {
            ASSERT_TRUE(tapOnWindow(selectAll));
        }
        ASSERT_TRUE(toDo->selectedIds().isEmpty());
        for (int i = 0; i < c.chosenBefore; ++i)
            toDo->toggleSelectionAtRow(i);
        EXPECT_EQ(selectAll->isSelected(), c.markedBefore);
        ASSERT_TRUE(tapOnWindow(selectAll));
        EXPECT_EQ(toDo->selectedIds().size(), c.chosenAfter);
        EXPECT_EQ(selectAll->isSelected(), c.chosenAfter > 0);
    }
}

// The rows' dates read to the minute (created on the to-do page, completed on the done page),
// and a remark's line takes its text's height and 20 more.
TEST_F(ApprovalScreensTest, RowDatesReadToTheMinuteAndTheRemarkTakesItsHeight)
{
    const struct
    {
        const char *time;
        const char *shown;
    } dates[] = {{"2026-12-13 11:21:00", "2026-12-13 11:21"}, {"20261213112100", "2026-12-13 11:21"}, {"2026-12-13 08:05", "2026-12-13 08:05"}};
    for (const auto &d : dates) {
        for (int type : {0, 1}) {
            InvoiceEntity row;
            (type == 0 ? row.createTime : row.completeTime) = QString::fromLatin1(d.time);
            (type == 0 ? row.completeTime : row.createTime) = QStringLiteral("2020-01-01 00:00:00");
            RQInvoiceVettingCell cell;
            cell.resize(375, 100);
            cell.setDataSource(&row);
            cell.setInvoiceType(type);
            EXPECT_EQ(cell.dateLabel()->text(), QString::fromLatin1(d.shown)) << d.time << " page " << type;
        }
    }
    InvoiceEntity shortRemark;
    shortRemark.memo = QStringLiteral("差旅\n");
    InvoiceEntity longRemark;
    longRemark.memo = QString(300, QChar(0x5dee));
    RQInvoiceVettingCell one;
    one.resize(375, 100);
    one.setDataSource(&shortRemark);
    const int oneLine = QFontMetrics(one.noteLabel()->font()).boundingRect(QRect(0, 0, 285, 10000), Qt::TextWordWrap, QStringLiteral("差旅")).height();
    EXPECT_EQ(one.noteLabel()->height(), oneLine + 20);
    EXPECT_EQ(one.noteLabel()->text(), QStringLiteral("差旅"));
    RQInvoiceVettingCell many;
    many.resize(375, 100);
    many.setDataSource(&longRemark);
    // A long remark is shown whole: the row grows with it.
    EXPECT_GT(many.noteLabel()->height(), 4 * oneLine);
    EXPECT_GT(many.cellHeight() - one.cellHeight(), many.noteLabel()->height() - one.noteLabel()->height() - 1);
}

TEST_F(ApprovalScreensTest, ListsShowTheirRepliesTextAndReloadOncePerPage)
{
    // Long-lived notices, so a message that stays can be told from one that timed out.
    RQProgressHUB::setDelayScale(20);
    m_session.signIn(QStringLiteral("manager"));
    DemoBackend &backend = m_session.backend();
    const auto count = [&backend](const char *action) { return backend.requestCount(QString::fromLatin1(action)); };
    RQProgressHUB::showWithText(QStringLiteral("旧的提示"));
    SegmentViewController *screen = showApprovals();
    InvoiceVettingViewController *toDo = page(screen, 0);
    InvoiceVettingViewController *done = page(screen, 1);
    ASSERT_TRUE(waitUntil([&] { return toDo->dataSource().dataList.size() == 15 && !done->dataSource().dataList.isEmpty(); }));
    // A list that loaded shows its reply's text.
    EXPECT_TRUE(waitUntil([] { return hudText() == QStringLiteral("操作成功"); })) << hudText().toStdString();

    // Each page, pulled, shows what its reply says: its message, nothing when it has none, and
    // a refusal's text with the failed state.
    const struct
    {
        const char *name;
        QJsonObject reply;
        QString shown;
        bool failed;
    } replies[] = {
        {"message", QJsonObject(), QStringLiteral("操作成功"), false},
        {"no message", DemoEnvelope::success(QJsonObject{{"total", 0}, {"data", QJsonArray()}}, QString()), QString(), false},
        {"refused", DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("待办查询失败")), QStringLiteral("待办查询失败"), true},
    };
    for (const auto &pageAndAction : {std::pair{0, "qryCurrentUserToDoList"}, std::pair{1, "qryCurrentUserComplateTaskList"}}) {
        const int pageIndex = pageAndAction.first;
        const char *const action = pageAndAction.second;
        InvoiceVettingViewController *list = page(screen, pageIndex);
        for (const auto &r : replies) {
            SCOPED_TRACE(std::string(action) + " " + r.name);
            RQProgressHUB::showWithText(QStringLiteral("旧的提示"));
            if (!r.reply.isEmpty())
                backend.scriptReply(QString::fromLatin1(action), r.reply, 1);
            const int before = count(action);
            RQSegmentedControl *segments = screen->segmentControl();
            ASSERT_TRUE(tapOnWindow(segments, segments->rectForSegmentAtIndex(pageIndex).center()));
            ASSERT_TRUE(waitUntil([&] { return list->tableView()->isVisible() && screen->selectedIndex() == quint64(pageIndex); }));
            pullToRefresh(list->tableView());
            ASSERT_TRUE(waitUntil([&] { return count(action) > before && hudText() != QStringLiteral("旧的提示"); }));
            ASSERT_TRUE(waitUntil([&] { return hudText() == r.shown; })) << hudText().toStdString();
            if (r.failed) {
                EXPECT_EQ(RQProgressHUB::hudView()->mode(), RQHUDView::Info);
                ASSERT_TRUE(list->warningView());
                EXPECT_NE(list->warningView()->currentLoadingState(), RQWarningView::Hidden);
            }
        }
        backend.clearScriptedReplies();
        RQProgressHUB::dismiss();
    }
    ASSERT_TRUE(tapOnWindow(screen->segmentControl(), screen->segmentControl()->rectForSegmentAtIndex(0).center()));
    ASSERT_TRUE(waitUntil([&] { return screen->selectedIndex() == 0; }));
    pullToRefresh(toDo->tableView());
    ASSERT_TRUE(waitUntil([&] { return toDo->dataSource().dataList.size() == 15; }));

    // After an action both pages load again, once each, and show their replies' text as any
    // load does; a plan changed on its own screen reloads them without taking that screen's word.
    const struct
    {
        const char *name;
        std::function<void()> act;
        QString message;
        int removed;
    } cases[] = {
        {"batch agree of two rows",
         [&] {
             for (int i = 0; i < 2; ++i) {
                 bringIntoView(toDo, i);
                 ASSERT_TRUE(tapOnWindow(cellAt<RQInvoiceVettingCell>(toDo, i)->selectedButton()));
             }
             toDo->tableView()->setContentOffsetY(0);
             ASSERT_TRUE(tapOnWindow(toDo->vettingBottomView()->agreeButton()));
         },
         QStringLiteral("操作成功"), 2},
        {"a bill returned from the list",
         [&] {
             bringIntoView(toDo, 0);
             ASSERT_TRUE(tapOnWindow(cellAt<RQInvoiceVettingCell>(toDo, 0)->selectedButton()));
             ASSERT_TRUE(tapOnWindow(toDo->vettingBottomView()->tuihuiButton()));
             RQAlertTuihuiView *dialog = nullptr;
             ASSERT_TRUE(waitUntil([&] {
                 for (QWidget *top : QApplication::topLevelWidgets()) {
                     for (auto *found : top->findChildren<RQAlertTuihuiView *>())
                         dialog = found->isVisible() ? found : dialog;
                 }
                 return dialog != nullptr;
             }));
             dialog->textView()->setText(QStringLiteral("金额有误"));
             ASSERT_TRUE(tapOnWindow(dialog->okButton()));
         },
         QStringLiteral("操作成功"), 1},
        {"a plan agreed on its own screen",
         [] {
             RQNotificationCenter::postNotificationName(QStringLiteral("kNotificationTripPlanChanged"), QStringLiteral("TP1"));
             RQProgressHUB::showWithText(QStringLiteral("审批成功!"));
         },
         QStringLiteral("审批成功!"), 0},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        const int toDoBefore = count("qryCurrentUserToDoList");
        const int doneBefore = count("qryCurrentUserComplateTaskList");
        const QString totalBefore = toDo->dataSource().recordsTotal;
        row.act();
        ASSERT_TRUE(waitUntil([&] { return count("qryCurrentUserToDoList") > toDoBefore && count("qryCurrentUserComplateTaskList") > doneBefore; }));
        // Each page asks for page 1 and has its answer once it asks for page 2 next.
        ASSERT_TRUE(waitUntil([&] { return toDo->dataSource().pageIndex() == 2 && done->dataSource().pageIndex() == 2; }));
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        EXPECT_EQ(count("qryCurrentUserToDoList"), toDoBefore + 1);
        EXPECT_EQ(count("qryCurrentUserComplateTaskList"), doneBefore + 1);
        EXPECT_EQ(backend.lastRequest(QStringLiteral("qryCurrentUserToDoList")).field(QStringLiteral("pageNum")), "1");
        EXPECT_EQ(hudText(), row.message);
        if (row.message == QStringLiteral("审批成功") || row.message == QStringLiteral("退回成功")) {
            // The server's confirmation of the action is its message in the general notice.
            EXPECT_EQ(RQProgressHUB::hudView()->mode(), RQHUDView::Info);
        }
        EXPECT_EQ(toDo->dataSource().recordsTotal.toInt(), totalBefore.toInt() - row.removed);
        RQProgressHUB::dismiss();
    }
    RQProgressHUB::setDelayScale(1);
}

TEST_F(ApprovalScreensTest, SixteenSelectedBillsAreRefusedAndNothingIsSent)
{
    m_session.signIn(QStringLiteral("manager"));
    SegmentViewController *screen = showApprovals();
    InvoiceVettingViewController *toDo = page(screen, 0);
    ASSERT_TRUE(waitUntil([&] { return toDo->dataSource().dataList.size() == 15; }));
    pullForMore(toDo->tableView());
    ASSERT_TRUE(waitUntil([&] { return toDo->dataSource().dataList.size() == 30; }));
    EXPECT_EQ(m_session.backend().lastRequest(QStringLiteral("qryCurrentUserToDoList")).field(QStringLiteral("pageNum")), "2");

    ASSERT_TRUE(tapOnWindow(toDo->vettingBottomView()->selectedButton()));
    EXPECT_EQ(toDo->selectedIds().size(), 30);
    EXPECT_EQ(screen->segmentControl()->titleForSegmentAtIndex(0), "未审批(30/43)");
    ASSERT_TRUE(tapOnWindow(toDo->vettingBottomView()->agreeButton()));
    EXPECT_EQ(hudText(), "批量审批最多选择15条单据");
    EXPECT_EQ(m_session.backend().requestCount(QStringLiteral("batchApproval")), 0);
    // The select-all mark empties the selection again.
    RQProgressHUB::dismiss();
    ASSERT_TRUE(tapOnWindow(toDo->vettingBottomView()->selectedButton()));
    EXPECT_TRUE(toDo->selectedIds().isEmpty());
    EXPECT_FALSE(toDo->vettingBottomView()->agreeButton()->isEnabled());
}

TEST_F(ApprovalScreensTest, TheNextPageArrivesUnderTheRowsReadAndTheListStaysThere)
{
    m_session.signIn(QStringLiteral("manager"));
    SegmentViewController *screen = showApprovals();
    InvoiceVettingViewController *toDo = page(screen, 0);
    ASSERT_TRUE(waitUntil([&] { return toDo->dataSource().dataList.size() == 15; }));
    RQTableView *table = toDo->tableView();
    QWidget *viewport = table->viewport();
    const auto atEnd = [table] { return table->contentOffsetY() >= table->contentHeight() - table->viewport()->height(); };
    // The wheel to the end of the first page asks for the second.
    for (int notch = 0; notch < 200 && !atEnd(); ++notch) {
        const QPointF at = viewport->rect().center();
        QWheelEvent wheel(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport, &wheel);
    }
    ASSERT_TRUE(atEnd());
    const int readTo = table->contentOffsetY();
    ASSERT_TRUE(waitUntil([&] { return toDo->dataSource().dataList.size() == 30; }));
    QCoreApplication::processEvents();
    // The rows read last are still in sight, the new ones below them, not jumped over.
    EXPECT_LE(table->contentOffsetY(), readTo + 60);
    EXPECT_FALSE(atEnd());
}

TEST_F(ApprovalScreensTest, ARowOpensItsBillAsAWorkflowTaskAndItsFinishReloadsBothPages)
{
    m_session.signIn(QStringLiteral("manager"));
    SegmentViewController *screen = showApprovals();
    InvoiceVettingViewController *toDo = page(screen, 0);
    ASSERT_TRUE(waitUntil([&] { return toDo->dataSource().dataList.size() == 15; }));
    const InvoiceEntity first = toDo->dataSource().dataList.first();
    auto *cell = cellAt<RQInvoiceVettingCell>(toDo, 0);
    ASSERT_TRUE(cell);
    ASSERT_TRUE(tapOnWindow(cell->noteLabel()));
    ASSERT_EQ(m_billArguments.size(), 1);
    const QVariantMap &arguments = m_billArguments.first();
    EXPECT_EQ(arguments.value("billId").toString(), first.ID);
    EXPECT_EQ(arguments.value("taskId").toString(), first.taskId);
    EXPECT_EQ(arguments.value("nodeId").toString(), "N2");
    EXPECT_EQ(arguments.value("type").toInt(), 3);
    EXPECT_EQ(arguments.value("pageStatus").toString(), "flowTask");
    ASSERT_TRUE(waitUntil([&] { return m_navigation->topViewController()->objectName() == "billStandIn"; }));

    const int before = m_session.backend().requestCount(QStringLiteral("qryCurrentUserToDoList"));
    const int beforeDone = m_session.backend().requestCount(QStringLiteral("qryCurrentUserComplateTaskList"));
    arguments.value("reloadCallBack").value<RQBillReloadBlock>()(QStringLiteral("billFinish"));
    ASSERT_TRUE(waitUntil([&] {
        return m_session.backend().requestCount(QStringLiteral("qryCurrentUserToDoList")) == before + 1
               && m_session.backend().requestCount(QStringLiteral("qryCurrentUserComplateTaskList")) == beforeDone + 1;
    }));
}

TEST_F(ApprovalScreensTest, ReturnScreenSendsTheChosenNodeModeReasonAndTheCommentAsTyped)
{
    const QString mainId = fileDemoBill();
    m_session.signIn(QStringLiteral("manager"));
    // The reasons configured on the server.
    m_session.backend().scriptReply(QStringLiteral("qryCoditionSelection"), DemoEnvelope::success(QJsonArray{
        QJsonObject{{"label", "金额有误"}, {"value", "R01"}}, QJsonObject{{"label", "附件不全"}, {"value", "R02"}},
        QJsonObject{{"label", "费用科目错误"}, {"value", "R03"}}, QJsonObject{{"label", "超出标准"}, {"value", "R04"}}}));
    auto *screen = new RQApprovalRetreaViewController();
    screen->setApproval_billId(mainId);
    screen->setApproval_nodeId(QStringLiteral("N2"));
    screen->setApproval_taskId(QStringLiteral("TK-") + mainId);
    QStringList finished;
    screen->setBillReloadCallBack([&finished](const QString &action) { finished << action; });
    QPointer<RQApprovalRetreaViewController> guard(screen);
    show(screen);
    waitUntil([&] { return screen->approvalList().size() == 2 && screen->reasonList().size() == 4; });
    ASSERT_EQ(screen->approvalList().size(), 2);
    ASSERT_EQ(screen->reasonList().size(), 4);
    const DemoRequestRecord reasons = m_session.backend().lastRequest(QStringLiteral("qryCoditionSelection"));
    EXPECT_EQ(reasons.field(QStringLiteral("type")), "OBJ");
    EXPECT_EQ(reasons.field(QStringLiteral("value")), "单据退回原因");
    EXPECT_EQ(screen->title(), "退回");

    // The section titles: 16 points, dark grey, 10 points in.
    const char *titles[] = {"退回至", "审批意见", "退回类型", "退回原因"};
    for (int section = 0; section < 4; ++section) {
        bringIntoView(screen, section);
        RQRelationInvoiceHeaderView *header = nullptr;
        for (auto *shown : screen->findChildren<RQRelationInvoiceHeaderView *>(QStringLiteral("retreaHeader%1").arg(section)))
            if (shown->isVisible())
                header = shown;
        ASSERT_TRUE(header) << section;
        EXPECT_EQ(header->height(), 40);
        EXPECT_EQ(header->leftLabel()->text(), QString::fromUtf8(titles[section]));
        EXPECT_EQ(header->leftLabel()->font().pointSizeF(), RQFont::UIFontOfSize(16).pointSizeF());
        EXPECT_EQ(header->leftLabel()->palette().color(QPalette::WindowText), RQColor::darkGrayColor());
        EXPECT_EQ(header->leftLabel()->x(), 10);
    }
    // Each choice row: the chosen one of its section ticked, every other an empty circle.
    const auto marks = [&](int section, int rows, int chosen) {
        for (int row = 0; row < rows; ++row) {
            bringIntoView(screen, section, row);
            auto *cell = cellAt<RQSubjectChoiceCell>(screen, section, row);
            ASSERT_TRUE(cell) << section << "," << row;
            EXPECT_TRUE(cell->tailImageView()->isVisibleTo(cell)) << section << "," << row;
            EXPECT_EQ(cell->tailImageView()->imageName(), row == chosen ? QStringLiteral("selectYES") : QStringLiteral("contact_def"))
                << section << "," << row;
        }
    };
    marks(RQApprovalRetreaViewController::TargetSection, 2, 0);
    marks(RQApprovalRetreaViewController::TypeSection, 2, 0);
    marks(RQApprovalRetreaViewController::ReasonSection, 4, 0);

    const auto choose = [&](int section, int row) {
        bringIntoView(screen, section, row);
        auto *cell = cellAt<RQSubjectChoiceCell>(screen, section, row);
        ASSERT_TRUE(cell);
        ASSERT_TRUE(tapOnWindow(cell));
        QCoreApplication::processEvents();
        EXPECT_TRUE(cellAt<RQSubjectChoiceCell>(screen, section, row)->isSelect());
    };
    choose(RQApprovalRetreaViewController::TargetSection, 1);
    choose(RQApprovalRetreaViewController::TypeSection, 1);
    choose(RQApprovalRetreaViewController::ReasonSection, 2);
    marks(RQApprovalRetreaViewController::TargetSection, 2, 1);
    marks(RQApprovalRetreaViewController::TypeSection, 2, 1);
    marks(RQApprovalRetreaViewController::ReasonSection, 4, 2);
    EXPECT_EQ(cellAt<RQSubjectChoiceCell>(screen, RQApprovalRetreaViewController::TypeSection, 1)->headLabel()->text(), "直送至我");

    bringIntoView(screen, RQApprovalRetreaViewController::CommentSection);
    auto *comment = cellAt<QWidget>(screen, RQApprovalRetreaViewController::CommentSection);
    ASSERT_TRUE(comment);
    PlaceholderTextView *editor = comment->findChild<PlaceholderTextView *>();
    ASSERT_TRUE(tvx::test::tapAndType(editor, QStringLiteral("   ")));
    ASSERT_TRUE(screen->bottomView());
    const auto confirm = [&] {
        auto *button = screen->bottomView()->findChild<QAbstractButton *>();
        ASSERT_TRUE(button);
        ASSERT_TRUE(tapOnWindow(button));
    };
    // While the comment is typed "确定" stands whole above the keyboard's bar, and one tap on it
    // acts: the typing ends and the comment is checked.
    QWidget *keyboardBar = tvx::test::shownKeyboardBar(m_window.get());
    ASSERT_TRUE(keyboardBar);
    QAbstractButton *okButton = screen->bottomView()->findChild<QAbstractButton *>();
    EXPECT_LT(tvx::test::windowRect(okButton).bottom(), tvx::test::windowRect(keyboardBar).top());
    EXPECT_EQ(tvx::test::visibleRect(okButton), tvx::test::windowRect(okButton));
    screenshot(QStringLiteral("approvals-return-typing.png"));
    confirm();
    EXPECT_EQ(hudText(), "审批意见不能为空");
    EXPECT_FALSE(tvx::test::shownKeyboardBar(m_window.get()));
    EXPECT_FALSE(editor->hasFocus());
    EXPECT_EQ(m_session.backend().requestCount(QStringLiteral("sendBackTask")), 0);

    RQProgressHUB::dismiss();
    bringIntoView(screen, RQApprovalRetreaViewController::CommentSection);
    editor = cellAt<QWidget>(screen, RQApprovalRetreaViewController::CommentSection)->findChild<PlaceholderTextView *>();
    ASSERT_TRUE(tvx::test::tapOnWindow(editor));
    ASSERT_TRUE(tvx::test::pressKeyInFocus(Qt::Key_A, Qt::ControlModifier));
    ASSERT_TRUE(tvx::test::typeIntoFocus(QStringLiteral("  金额有误")));
    // "完成" on the keyboard's bar, as a user ends typing.
    for (QWidget *bar : m_window->findChildren<QWidget *>(QStringLiteral("rightButton"))) {
        if (bar->isVisible()) {
            ASSERT_TRUE(tapOnWindow(bar));
        }
    }
    screen->tableView()->setContentOffsetY(0);
    screenshot(QStringLiteral("approvals-return.png"));
    // A second press of the same button comes seconds later, not within the repeat filter.
    RQClock::setFixedNow(QDateTime::currentDateTime().addSecs(5));
    confirm();
    ASSERT_TRUE(waitUntil([&] { return m_session.backend().requestCount(QStringLiteral("sendBackTask")) == 1; }));

    const DemoRequestRecord request = m_session.backend().lastRequest(QStringLiteral("sendBackTask"));
    EXPECT_EQ(request.field(QStringLiteral("comment")), "  金额有误");
    EXPECT_EQ(request.field(QStringLiteral("backType")), "001");
    EXPECT_EQ(request.field(QStringLiteral("targetNodeId")), "N1");
    EXPECT_EQ(request.field(QStringLiteral("backResonType")), "R03");
    EXPECT_EQ(request.field(QStringLiteral("main_id")), mainId);
    EXPECT_EQ(request.field(QStringLiteral("currentNode")), "N2");
    ASSERT_TRUE(waitUntil([&] { return finished == QStringList({"backFlow"}); }));
    ASSERT_TRUE(waitUntil([&] { return m_navigation->viewControllers().size() == 1; }));
    EXPECT_EQ(hudText(), "退回成功");
    EXPECT_EQ(RQProgressHUB::hudView()->mode(), RQHUDView::Info);
    EXPECT_EQ(m_session.backend().bills().find(mainId)->status, "returned");
}

TEST_F(ApprovalScreensTest, AReturnWithoutReasonsSendsTheStandInReasonAndAFailedReturnKeepsTheScreen)
{
    const QString mainId = fileDemoBill();
    m_session.signIn(QStringLiteral("manager"));
    m_session.backend().scriptReply(QStringLiteral("qryCoditionSelection"), DemoEnvelope::success(QJsonArray()), 1);
    auto *screen = new RQApprovalRetreaViewController();
    screen->setApproval_billId(mainId);
    show(screen);
    ASSERT_TRUE(waitUntil([&] { return screen->approvalList().size() == 2 && screen->bottomView(); }));
    EXPECT_EQ(screen->tableView()->numberOfRowsInSection(RQApprovalRetreaViewController::ReasonSection), 0);
    EXPECT_EQ(screen->secondSelectIndex(), 0);
    auto *editor = cellAt<QWidget>(screen, RQApprovalRetreaViewController::CommentSection)->findChild<PlaceholderTextView *>();
    ASSERT_TRUE(tvx::test::tapAndType(editor, QStringLiteral("附件不全")));
    m_session.backend().scriptReply(QStringLiteral("sendBackTask"),
                                    DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("任务已被处理")), 1);
    // One tap on "确定" while the comment is still typed.
    auto *okButton = screen->bottomView()->findChild<QAbstractButton *>();
    ASSERT_TRUE(tvx::test::shownKeyboardBar(m_window.get()));
    ASSERT_TRUE(tapOnWindow(okButton));
    ASSERT_TRUE(waitUntil([&] { return hudText() == "任务已被处理"; }));
    const DemoRequestRecord request = m_session.backend().lastRequest(QStringLiteral("sendBackTask"));
    EXPECT_EQ(request.field(QStringLiteral("backResonType")), "test");
    EXPECT_EQ(request.field(QStringLiteral("backType")), "002");
    EXPECT_EQ(m_navigation->topViewController(), screen);
    EXPECT_EQ(screen->comment(), "附件不全");
}

TEST_F(ApprovalScreensTest, HistoryListsTheStepsNewestFirst)
{
    const QString mainId = fileDemoBill();
    m_session.signIn(QStringLiteral("manager"));
    auto *screen = new RQApprovalProcessViewController(mainId);
    show(screen);
    ASSERT_TRUE(waitUntil([&] { return screen->nodes().size() == 3; }));
    EXPECT_EQ(screen->title(), "审批流程");
    auto *top = cellAt<RQApprovalCell>(screen, 0);
    ASSERT_TRUE(top);
    EXPECT_EQ(top->statusLabel()->text(), "待审");
    EXPECT_EQ(top->nameLabel()->text(), "王芳");
    EXPECT_TRUE(top->upperConnectorHidden());
    EXPECT_FALSE(top->lowerConnectorHidden());
    EXPECT_EQ(cellAt<RQApprovalCell>(screen, 0, 2)->middleLabel()->text(), "提交单据");
    EXPECT_TRUE(cellAt<RQApprovalCell>(screen, 0, 2)->lowerConnectorHidden());
    screenshot(QStringLiteral("approvals-history.png"));
}

TEST_F(ApprovalScreensTest, HistoryStatusLooksAndRowHeights)
{
    const struct
    {
        const char *status;
        const char *text;
        const char *icon;
    } cases[] = {{"active", "待审", "shenpi_ws"},         {"complete", "已审", "shenpi_ys"},
                 {"backzs", "退回[直送至我]", "shenpi_ys"}, {"backzj", "退回[逐级审批]", "shenpi_ys"},
                 {"back", "退回", "shenpi_ys"},           {"turnDown", "驳回", "shenpi_ys"},
                 {"bycancel", "被收回", "shenpi_ys"},     {"cancel", "撤回", "shenpi_ys"},
                 {"endorse", "加签", "shenpi_ys"},        {"nothandle", "未处理", "splc_ws"},
                 {"whatever", "已审", "shenpi_ys"}};
    for (const auto &c : cases) {
        const RQApprovalCell::StatusLook look = RQApprovalCell::statusLook(QString::fromLatin1(c.status));
        EXPECT_EQ(look.text, QString::fromUtf8(c.text)) << c.status;
        EXPECT_EQ(look.iconName, QString::fromLatin1(c.icon)) << c.status;
        EXPECT_EQ(look.labelHidden, QString::fromLatin1(c.status) == "nothandle") << c.status;
        // The application has the picture the row names.
        EXPECT_TRUE(BaseImageView::imageExists(look.iconName)) << c.icon;
    }
    RQApprovalEntity node;
    EXPECT_EQ(RQApprovalCell::heightForEntity(node, 375), 90);
    node.owner = QStringLiteral("E5");
    EXPECT_EQ(RQApprovalCell::heightForEntity(node, 375), 110);
    node.owner.clear();
    node.commenta = QStringLiteral("同意");
    const double oneLine = RQApprovalCell::heightForEntity(node, 375);
    EXPECT_GT(oneLine, 90);
    EXPECT_LE(oneLine, 110);
    node.commenta = QString(200, QChar(0x6587));
    EXPECT_GT(RQApprovalCell::heightForEntity(node, 375), oneLine + 15);
}

// A node's row: the approver's photo from its address through the image loader, the status
// picture, the comment's bubble, and connectors solid grey for a handled node but dashed for the
// node that waits and the one not handled.
TEST_F(ApprovalScreensTest, HistoryRowsShowTheApproversPhotoAndTheirStatusPictures)
{
    m_session.signIn(QStringLiteral("manager"));
    RQApprovalEntity node;
    node.name = QStringLiteral("王芳");
    node.commenta = QStringLiteral("同意");
    node.completetime = QStringLiteral("2026-12-13 11:21:00");
    node.imgUrl = m_session.backend().baseUrl() + QStringLiteral("/storage/image?fileCode=photo-5&token=")
                  + UserInfo::userInfo()->accesstoken;
    const struct
    {
        const char *status;
        const char *icon;
        bool solidConnector;
    } cases[] = {{"complete", "shenpi_ys", true}, {"back", "shenpi_ys", true}, {"active", "shenpi_ws", false}, {"nothandle", "splc_ws", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.status);
        node.status = QString::fromLatin1(c.status);
        RQApprovalCell cell;
        cell.resize(375, int(RQApprovalCell::heightForEntity(node, 375)));
        cell.setEntity(node);
        cell.setConnectorsHidden(false, false);
        EXPECT_EQ(cell.statusImageView()->imageName(), QString::fromLatin1(c.icon));
        EXPECT_TRUE(cell.statusImageView()->hasImage());
        const QImage drawn = cell.grab().toImage();
        const int x = cell.lowerConnector()->x();
        int grey = 0;
        int rows = 0;
        for (int y = cell.lowerConnector()->y() + 1; y < cell.height() - 1; ++y, ++rows)
            grey += drawn.pixelColor(x, y) == QColor(200, 200, 200) ? 1 : 0;
        ASSERT_GT(rows, 20);
        if (c.solidConnector)
            EXPECT_EQ(grey, rows);
        else
            EXPECT_LT(grey, rows) << "a dashed line has gaps";
        EXPECT_GT(grey, 0);
        // The comment sits on the white bubble "text_bg", stretched from its middle.
        const QRect comment = cell.bottomLabel()->geometry();
        for (const QPoint inBubble : {comment.topRight() + QPoint(4, 0), QPoint(comment.right() - 20, comment.center().y()),
                                      QPoint(comment.center().x() + 40, comment.top())})
            EXPECT_EQ(drawn.pixelColor(inBubble), QColor(Qt::white)) << inBubble.x() << "," << inBubble.y();
    }

    // The photo comes from the node's address, in place of the name's avatar.
    RQApprovalCell cell;
    cell.resize(375, 120);
    const int before = m_session.backend().requestCount(DemoMediaLibrary::ImageAction);
    cell.setEntity(node);
    ASSERT_TRUE(waitUntil([&] { return m_session.backend().requestCount(DemoMediaLibrary::ImageAction) > before; }));
    GroupImageView named;
    named.resize(cell.photoView()->size());
    named.loadImageWithImageEntities({ImageEntity(QString(), node.name)});
    ASSERT_TRUE(waitUntil([&] { return !cell.photoView()->image().isNull() && cell.photoView()->image() != named.image(); }));
    EXPECT_FALSE(cell.photoView()->mask().isEmpty());
}

// The bill's status row: its text in blue at 15 points, its icon 25 points from the right.
TEST_F(ApprovalScreensTest, TheStatusRowShowsTheBillsStatusWithItsIcon)
{
    RQApprovalProcessCell cell;
    cell.resize(375, 44);
    EXPECT_EQ(cell.statusLabel()->text(), "审批中");
    EXPECT_EQ(cell.statusImageView()->imageName(), "invoice_pass_icon");
    EXPECT_EQ(cell.statusLabel()->palette().color(QPalette::WindowText), RQColor::blueFillColor());
    EXPECT_EQ(cell.statusLabel()->font().pointSizeF(), RQFont::systemFontOfSize(15).pointSizeF());
    const struct
    {
        QStringList pair;
        const char *text;
        const char *icon;
    } cases[] = {{{QStringLiteral("审批中"), QStringLiteral("invoice_wait_icon")}, "审批中", "invoice_wait_icon"},
                 {{QStringLiteral("已终止"), QStringLiteral("invoice_refusal_icon")}, "已终止", "invoice_refusal_icon"},
                 {{QStringLiteral("审批结束"), QStringLiteral("invoice_pass_icon")}, "审批结束", "invoice_pass_icon"},
                 {{QStringLiteral("驳回"), QString()}, "驳回", ""}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        cell.setImageName(c.pair);
        EXPECT_EQ(cell.statusLabel()->text(), QString::fromUtf8(c.text));
        EXPECT_EQ(cell.statusLabel()->x(), 25);
        const bool icon = *c.icon != 0;
        EXPECT_EQ(!cell.statusImageView()->isHidden(), icon);
        if (icon) {
            EXPECT_TRUE(cell.statusImageView()->hasImage());
            EXPECT_EQ(cell.statusImageView()->geometry().right() + 1, 375 - 25);
            EXPECT_GT(cell.statusImageView()->width(), 0);
        }
    }
}

TEST_F(ApprovalScreensTest, MyBillsShowDraftsAndADeletedBillLeavesWithoutAReload)
{
    m_session.signIn(QStringLiteral("demo"));
    auto *list = new InvoiceListViewController();
    show(list);
    ASSERT_TRUE(waitUntil([&] { return list->dataSource().dataList.size() == 6; }));
    EXPECT_EQ(list->title(), "我的单据");
    screenshot(QStringLiteral("approvals-my-bills.png"));
    int draftRow = -1;
    int approvingRow = -1;
    for (int i = 0; i < list->dataSource().dataList.size(); ++i) {
        if (list->dataSource().dataList.at(i).canDeleteReceipt() && draftRow < 0)
            draftRow = i;
        if (list->dataSource().dataList.at(i).imageName().first() == "审批中" && approvingRow < 0)
            approvingRow = i;
    }
    ASSERT_GE(draftRow, 0);
    ASSERT_GE(approvingRow, 0);
    bringIntoView(list, draftRow);
    auto *draft = cellAt<InvoiceListCell>(list, draftRow);
    ASSERT_TRUE(draft);
    EXPECT_EQ(draft->billStatusLabel()->text(), "草稿");
    EXPECT_TRUE(draft->statusIconName().isEmpty());
    bringIntoView(list, approvingRow);
    auto *approving = cellAt<InvoiceListCell>(list, approvingRow);
    EXPECT_EQ(approving->billStatusLabel()->palette().color(QPalette::WindowText), QColor(0x99, 0x99, 0x99));
    EXPECT_EQ(approving->statusIconName(), "invoice_wait_icon");
    EXPECT_TRUE(approving->billStatusImageView()->hasImage());
    EXPECT_FALSE(approving->billStatusImageView()->isHidden());
    // A bill made for another person shows its delegation tag on a row 20 points high.
    InvoiceEntity madeForMe = list->dataSource().dataList.at(approvingRow);
    madeForMe.reqUserId = UserInfo::userInfo()->employeeId;
    madeForMe.createrId = QStringLiteral("TVX-E0777");
    InvoiceListCell tagged;
    tagged.resize(375, 120);
    tagged.setDataSource(madeForMe);
    EXPECT_EQ(tagged.layoutLabel()->text(), "委托");
    EXPECT_EQ(tagged.layoutLabel()->height(), 20);

    bringIntoView(list, draftRow);
    const QString draftId = list->dataSource().dataList.at(draftRow).ID;
    ASSERT_TRUE(tapOnWindow(cellAt<InvoiceListCell>(list, draftRow)->memoLabel()));
    ASSERT_EQ(m_billArguments.size(), 1);
    EXPECT_EQ(m_billArguments.first().value("billId").toString(), draftId);
    EXPECT_EQ(m_billArguments.first().value("type").toInt(), 2);
    EXPECT_EQ(m_billArguments.first().value("nodeId").toString(), "start");
    const int requests = m_session.backend().requestCount(QStringLiteral("queryCurrentUserDataList"));
    m_billArguments.first().value("reloadCallBack").value<RQBillReloadBlock>()(QStringLiteral("billDelete"));
    EXPECT_EQ(list->dataSource().dataList.size(), 5);
    for (const InvoiceEntity &entry : list->dataSource().dataList)
        EXPECT_NE(entry.ID, draftId);
    EXPECT_EQ(list->tableView()->numberOfSections(), 5);
    EXPECT_EQ(m_session.backend().requestCount(QStringLiteral("queryCurrentUserDataList")), requests);
    // Any other finished action reloads from the first page.
    m_billArguments.first().value("reloadCallBack").value<RQBillReloadBlock>()(QStringLiteral("billSubmit"));
    ASSERT_TRUE(waitUntil([&] { return m_session.backend().requestCount(QStringLiteral("queryCurrentUserDataList")) == requests + 1; }));
}

TEST_F(ApprovalScreensTest, ReturnDialogChecksTheCommentAndHandsTheMode)
{
    m_window = std::make_unique<QWidget>();
    m_window->resize(375, 667);
    m_window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
    std::optional<std::pair<bool, QString>> answer;
    RQAlertTuihuiView *dialog = RQAlertTuihuiView::showWithBlock([&](bool stepByStep, const QString &comment) {
        answer = std::make_pair(stepByStep, comment);
    });
    QCoreApplication::processEvents();
    EXPECT_TRUE(dialog->zhujiTuihuiButton()->isSelected());
    EXPECT_EQ(dialog->textView()->placeholder(), "请填写退回意见，100字以内");
    ASSERT_TRUE(tapOnWindow(dialog->okButton()));
    EXPECT_EQ(hudText(), "请填写退回意见");

    dialog->textView()->setText(QString(101, QLatin1Char('x')));
    EXPECT_EQ(dialog->textCountLabel()->text(), "101/100");
    EXPECT_EQ(dialog->textCountLabel()->palette().color(QPalette::WindowText), QColor(Qt::red));
    ASSERT_TRUE(tapOnWindow(dialog->okButton()));
    EXPECT_EQ(hudText(), "退回意见不能超过100字");
    EXPECT_FALSE(answer);

    ASSERT_TRUE(tapOnWindow(dialog->zhituiButton()));
    EXPECT_FALSE(dialog->zhujiTuihuiButton()->isSelected());
    ASSERT_TRUE(tapOnWindow(dialog->zhituiButton())); // the selected one stays
    EXPECT_TRUE(dialog->zhituiButton()->isSelected());
    dialog->textView()->setText(QString(100, QLatin1Char('x')));
    ASSERT_TRUE(tapOnWindow(dialog->okButton()));
    ASSERT_TRUE(answer);
    EXPECT_FALSE(answer->first);
    EXPECT_EQ(answer->second.size(), 100);
}

// A delete asks first; one the server refuses keeps the row and says why, one that goes through
// removes the row and only takes the HUD away.
TEST_F(ApprovalScreensTest, DeletingADelegationSaysOnlyWhyItFailed)
{
    m_session.signIn(QStringLiteral("demo"));
    auto *list = new RQTaskDelegationController();
    show(list);
    ASSERT_TRUE(waitUntil([&] { return list->dataSource().size() == 1; }));
    const auto confirm = [] {
        AlertViewController *alert = nullptr;
        for (QWidget *top : QApplication::topLevelWidgets())
            for (AlertViewController *found : top->findChildren<AlertViewController *>())
                if (found->isVisible())
                    alert = found;
        ASSERT_TRUE(alert);
        EXPECT_EQ(alert->buttons().last()->text(), "确认");
        alert->pressButton(alert->buttons().last());
    };
    m_session.backend().scriptReply(QStringLiteral("deleteAutoDelegateByIds"),
                                    DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("委托已失效")), 1);
    list->deleteDelegationAtRow(0);
    confirm();
    ASSERT_TRUE(waitUntil([&] { return hudText() == "委托已失效"; }));
    EXPECT_EQ(list->dataSource().size(), 1);
    RQProgressHUB::dismiss();

    const int asked = m_session.backend().requestCount(QStringLiteral("deleteAutoDelegateByIds"));
    list->deleteDelegationAtRow(0);
    confirm();
    ASSERT_TRUE(waitUntil([&] { return list->dataSource().isEmpty(); }));
    EXPECT_EQ(m_session.backend().requestCount(QStringLiteral("deleteAutoDelegateByIds")), asked + 1);
    EXPECT_EQ(hudText(), "");
}

TEST_F(ApprovalScreensTest, DelegationsAreListedAndANewOneIsCheckedBeforeItIsSent)
{
    m_session.signIn(QStringLiteral("demo"));
    auto *list = new RQTaskDelegationController();
    show(list);
    ASSERT_TRUE(waitUntil([&] { return list->dataSource().size() == 1; }));
    EXPECT_EQ(list->title(), "任务委托");
    // The bar's add button is the picture "contact_add".
    EXPECT_TRUE(list->rightBarButton()->currentTitle().isEmpty());
    EXPECT_FALSE(list->rightBarButton()->imageForState(RQBaseButton::Normal).isNull());
    auto *row = cellAt<RQTaskDelegationCell>(list, 0);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->nameLabel()->text(), "孙婷");
    EXPECT_EQ(row->delegateTypeLabel()->text(), "单据创建、单据审批");
    EXPECT_EQ(row->dateLabel()->text(), "2026.12.20至2027.01.05");
    EXPECT_EQ(RQTaskDelegationCell::kindText(QStringLiteral("")), "");

    // The contact chooser of the travellers (a stand-in here) hands back the people picked
    // there through the registry.
    QVariantMap chooserArguments;
    RQChooseContactViewController::registerScreen();
    tvx::test::registerStandIn(RQChooseContactViewController::kScreenName, [&](const QVariantMap &arguments) {
        chooserArguments = arguments;
        auto *screen = new BaseViewController();
        screen->setObjectName(QStringLiteral("chooserStandIn"));
        return screen;
    });
    ASSERT_TRUE(tapOnWindow(list->rightBarButton()));
    ASSERT_TRUE(waitUntil([&] { return qobject_cast<AddDelegationController *>(m_navigation->topViewController()); }));
    auto *form = qobject_cast<AddDelegationController *>(m_navigation->topViewController());
    EXPECT_EQ(form->title(), "新增");
    form->pressConfirmButton();
    EXPECT_EQ(hudText(), "请选择受委托人");
    ASSERT_TRUE(tapOnWindow(form->tableView()->cellForRowAtIndexPath(RQIndexPath::indexPathForRow(0, 0))));
    ASSERT_TRUE(waitUntil([&] { return m_navigation->topViewController()->objectName() == "chooserStandIn"; }));
    EXPECT_EQ(chooserArguments.value("chooseType").toInt(), 5);
    EXPECT_EQ(chooserArguments.value("maxSelectedCount").toInt(), 1);
    BaseViewController *chooser = m_navigation->topViewController();
    ASSERT_TRUE(RQScreenRegistry::expectsResult(chooser));
    // The person's id and employee number differ on some back ends: the id is the delegate.
    RQScreenRegistry::handBack(chooser, QVariantList{QVariantMap{{"id", "TVX-E0101"}, {"empid", "E-101"}, {"name", "刘洋"}}});
    m_navigation->popViewControllerAnimated(false);
    RQScreenRegistry::unregisterScreen(RQChooseContactViewController::kScreenName);
    ASSERT_TRUE(waitUntil([&] { return m_navigation->topViewController() == form; }));
    EXPECT_EQ(form->entity().personName, "刘洋");
    EXPECT_EQ(form->entity().personId, "TVX-E0101");
    // The kinds on their popover, each on a row of its own: approving first, then creating.
    // A cancelled popover changes nothing.
    const auto chooseKinds = [&](const QList<int> &rows, bool confirm) {
        ASSERT_TRUE(tapOnWindow(form->tableView()->cellForRowAtIndexPath(RQIndexPath::indexPathForRow(1, 0))));
        MultipleOptionsView *popover = nullptr;
        ASSERT_TRUE(waitUntil([&] {
            popover = m_window->findChild<MultipleOptionsView *>(QStringLiteral("delegationKindsPopover"));
            return popover && popover->isShown();
        }));
        RQOptionPanelRows *panel = popover->panelRows();
        EXPECT_EQ(panel->titleLabel()->text(), "委托类型");
        ASSERT_EQ(panel->rows().size(), 2);
        EXPECT_EQ(panel->rows().at(0)->textLabel()->text(), "单据创建");
        EXPECT_EQ(panel->rows().at(1)->textLabel()->text(), "单据审批");
        for (int row : rows) {
            ASSERT_TRUE(tapOnWindow(panel->rows().at(row)));
        }
        QPointer<MultipleOptionsView> closing(popover);
        ASSERT_TRUE(tapOnWindow(confirm ? panel->confirmButton() : panel->canceButton()));
        ASSERT_TRUE(waitUntil([&] { return closing.isNull() || !closing->isShown(); }));
    };
    chooseKinds({1, 0}, true);
    EXPECT_EQ(form->entity().contentWithType(1), "单据审批、单据创建");
    chooseKinds({1}, false);
    EXPECT_EQ(form->entity().contentWithType(1), "单据审批、单据创建");
    form->entity().startDate = RQDate::dateWithDateString(QStringLiteral("2026-12-20"), QStringLiteral("yyyy-MM-dd"));
    form->entity().endDate = RQDate::dateWithDateString(QStringLiteral("2026-12-18"), QStringLiteral("yyyy-MM-dd"));
    form->entity().billTypeIds = {QStringLiteral("BT-301")};
    form->entity().billTypeNames = {QStringLiteral("差旅费报销单")};
    form->pressConfirmButton();
    EXPECT_EQ(hudText(), "结束时间不能早于开始时间");
    EXPECT_EQ(m_session.backend().requestCount(QStringLiteral("setAutoDelegateProcess")), 0);

    form->entity().endDate = RQDate::dateWithDateString(QStringLiteral("2026-12-31"), QStringLiteral("yyyy-MM-dd"));
    // The rows are chooser rows with arrows; one whose value wraps grows to show it whole.
    form->entity().billTypeNames = QStringList(12, QStringLiteral("差旅费报销单"));
    form->tableView()->reloadData();
    QCoreApplication::processEvents();
    auto *types = qobject_cast<RQBillLabelImageViewCell *>(form->tableView()->cellForRowAtIndexPath(RQIndexPath::indexPathForRow(4, 0)));
    ASSERT_TRUE(types);
    EXPECT_FALSE(types->arrowLabel()->isHidden());
    const QString names = form->entity().contentWithType(4);
    const int measured = QFontMetrics(RQFont::UIFontOfSize(15)).boundingRect(QRect(0, 0, 375 - 190, 100000), Qt::TextWordWrap, names).height();
    EXPECT_EQ(types->height(), measured + 25);
    EXPECT_GT(types->height(), 50);
    EXPECT_EQ(form->tableView()->cellForRowAtIndexPath(RQIndexPath::indexPathForRow(2, 0))->height(), 50);
    form->entity().billTypeNames = {QStringLiteral("差旅费报销单")};
    form->pressConfirmButton();
    ASSERT_TRUE(waitUntil([&] { return m_navigation->topViewController() == list; }));
    // A saved delegation only closes the progress.
    EXPECT_EQ(hudText(), QString());
    EXPECT_FALSE(RQProgressHUB::isVisible());
    const DemoRequestRecord sent = m_session.backend().lastRequest(QStringLiteral("setAutoDelegateProcess"));
    EXPECT_EQ(sent.field(QStringLiteral("entrustType")), "[002,001]");
    EXPECT_EQ(sent.field(QStringLiteral("attorney")), "TVX-E0101");
    EXPECT_EQ(sent.field(QStringLiteral("attorneyLabel")), "刘洋");
    ASSERT_TRUE(waitUntil([&] { return list->dataSource().size() == 2; }));
    EXPECT_EQ(list->dataSource().first().attorney, "刘洋");
}

TEST_F(ApprovalScreensTest, CopyToTasksOpenTheirBillInCopyModeAndStartOverOnACopy)
{
    m_session.signIn(QStringLiteral("demo"));
    auto *list = new RQCopyTaskController();
    show(list);
    ASSERT_TRUE(waitUntil([&] { return list->dataSource().size() == 3; }));
    EXPECT_EQ(list->title(), "抄送任务");
    auto *first = cellAt<RQCopyTaskCell>(list, 0);
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->moneyLabel()->text().contains("4,973.16"));
    EXPECT_EQ(first->statusIconName(), "invoice_wait_icon");
    EXPECT_TRUE(first->statusImageView()->hasImage());
    EXPECT_EQ(first->billLabel()->width(), 145);
    EXPECT_EQ(RQCopyTaskCell::billLabelWidth(320), 120);
    screenshot(QStringLiteral("approvals-copy-tasks.png"));

    ASSERT_TRUE(tapOnWindow(first));
    ASSERT_EQ(m_billArguments.size(), 1);
    EXPECT_EQ(m_billArguments.first().value("billId").toString(), "WF300024");
    EXPECT_EQ(m_billArguments.first().value("billNumber").toString(), "BX202612070025");
    EXPECT_EQ(m_billArguments.first().value("type").toInt(), 5);
    EXPECT_EQ(m_billArguments.first().value("invoiceEntity").toMap().value("billStatus").toInt(), 1);
    m_navigation->popViewControllerAnimated(false);
    QCoreApplication::processEvents();

    RQCopyFilterEntity filter;
    filter.billNumber = QStringLiteral("BX");
    list->taskFilterControllerDidSelectedFilterEntity(filter);
    ASSERT_TRUE(waitUntil([&] { return list->dataSource().size() == 1; }));
    EXPECT_EQ(m_session.backend().lastRequest(QStringLiteral("queryCopyOfApprovalListApp")).field(QStringLiteral("billNumber")), "BX");
    RQNotificationCenter::postNotificationName(QStringLiteral("kNotificationCCAction"));
    ASSERT_TRUE(waitUntil([&] { return list->dataSource().size() == 3; }));
    EXPECT_FALSE(list->filterEntity().has_value());
    EXPECT_FALSE(m_session.backend().lastRequest(QStringLiteral("queryCopyOfApprovalListApp")).hasField(QStringLiteral("billNumber")));
}

TEST_F(ApprovalScreensTest, TheFilterNarrowsBothPagesOnlyWhenConfirmed)
{
    ApprovalScreens::registerScreens();
    m_session.signIn(QStringLiteral("manager"));
    SegmentViewController *screen = showApprovals();
    InvoiceVettingViewController *toDo = page(screen, 0);
    InvoiceVettingViewController *done = page(screen, 1);
    ASSERT_TRUE(waitUntil([&] { return toDo->dataSource().dataList.size() == 15 && !done->dataSource().dataList.isEmpty(); }));
    ASSERT_TRUE(tapOnWindow(screen->rightBarButton()));
    auto *filter = qobject_cast<InvoiceVettingFilterViewController *>(m_navigation->topViewController());
    ASSERT_TRUE(filter);
    EXPECT_EQ(filter->title(), "筛选");
    RQProgressHUB::dismiss();
    // The rows are the typed form cells of presets 49 to 53: captions, prompts, the arrows of
    // the chosen rows, and the typed rows in the size of the chosen values.
    const struct
    {
        const char *caption;
        const char *prompt;
        bool arrow;
    } rows[] = {{"开始时间", "开始时间", true},
                {"", "结束时间", true},
                {"组织机构", "请选择组织机构", true},
                {"申  请  人", "请填写申请人", false},
                {"单据编号", "请填写单据编号", false}};
    for (int row = 0; row < 5; ++row) {
        auto *cell = cellAt<RQCommonCell>(filter, 0, row);
        ASSERT_TRUE(cell) << row;
        EXPECT_EQ(cell->initializationType(), 49 + row);
        EXPECT_EQ(cell->leftLabel()->text(), QString::fromUtf8(rows[row].caption)) << row;
        const bool typed = cell->cellType() == RQCommonCell::CellTypeTextInput;
        EXPECT_EQ(typed ? cell->textField()->placeholderText() : cell->rightLabel()->text(), QString::fromUtf8(rows[row].prompt)) << row;
        EXPECT_EQ(!cell->rightImageView()->pixmap().isNull() && !cell->rightImageView()->isHidden(), rows[row].arrow) << row;
        if (typed) {
            EXPECT_EQ(cell->textField()->font().pointSizeF(), cellAt<RQCommonCell>(filter, 0, 2)->rightLabel()->font().pointSizeF());
        }
    }
    screenshot(QStringLiteral("approvals-filter.png"));
    // A reload (a choice coming back) hands the rows their cells in another order: each row
    // keeps its own caption, the end date none.
    for (int reload = 0; reload < 3; ++reload) {
        filter->tableView()->reloadData();
        QCoreApplication::processEvents();
        for (int row = 0; row < 5; ++row)
            EXPECT_EQ(cellAt<RQCommonCell>(filter, 0, row)->leftLabel()->text(), QString::fromUtf8(rows[row].caption))
                << "reload " << reload << ", row " << row;
    }

    // 申请人 takes 100 characters and no more; a longer name reaching the filter is refused.
    QLineEdit *name = cellAt<RQCommonCell>(filter, 0, 3)->textField();
    ASSERT_TRUE(tvx::test::tapAndType(name, QString(101, QChar(0x5218))));
    EXPECT_EQ(name->text().size(), 100);
    EXPECT_EQ(filter->dataSource().name.size(), 100);
    filter->textChangedInRow(3, QString(101, QChar(0x5218)));
    filter->pressConfirmButton();
    EXPECT_EQ(hudText(), "申请人不能超过100字符");
    EXPECT_EQ(m_navigation->topViewController(), filter);

    name = cellAt<RQCommonCell>(filter, 0, 3)->textField();
    ASSERT_TRUE(tapOnWindow(name));
    ASSERT_TRUE(tvx::test::pressKeyInFocus(Qt::Key_A, Qt::ControlModifier));
    ASSERT_TRUE(tvx::test::typeIntoFocus(QStringLiteral("刘洋")));
    const int toDoRequests = m_session.backend().requestCount(QStringLiteral("qryCurrentUserToDoList"));
    filter->pressConfirmButton();
    ASSERT_TRUE(waitUntil([&] {
        return m_session.backend().requestCount(QStringLiteral("qryCurrentUserToDoList")) > toDoRequests
               && m_session.backend().lastRequest(QStringLiteral("qryCurrentUserComplateTaskList")).field(QStringLiteral("name")) == "刘洋";
    }));
    ASSERT_TRUE(waitUntil([&] { return toDo->dataSource().dataList.size() == 4; }));
    for (const InvoiceEntity &row : toDo->dataSource().dataList)
        EXPECT_EQ(row.reqUser, "刘洋");
    EXPECT_EQ(m_session.backend().lastRequest(QStringLiteral("qryCurrentUserToDoList")).field(QStringLiteral("pageNum")), "1");
    EXPECT_EQ(toDo->filterEntity()->name, "刘洋");
    RQScreenRegistry::clear();
}

TEST_F(ApprovalScreensTest, ActingForPickerListsTheUserFirstAndHandsBackTheChosenPerson)
{
    m_session.signIn(QStringLiteral("demo"));
    bool answered = false;
    bool exists = false;
    RQQueryDelegatePerson::requestCheckExistDelegeteWithQueryType(1, nullptr, [&](bool yes, const RQError &) {
        answered = true;
        exists = yes;
    });
    ASSERT_TRUE(waitUntil([&] { return answered; }));
    EXPECT_TRUE(exists);
    const DemoRequestRecord check = m_session.backend().lastRequest(QStringLiteral("queryDelegatePersonApp"));
    EXPECT_EQ(check.field(QStringLiteral("pageSize")), "1");
    EXPECT_EQ(check.field(QStringLiteral("queryType")), "1");

    auto *picker = new RQDelegatePersonController(2);
    std::optional<RQQueryDelegatePerson> chosen;
    picker->setBlock([&](const RQQueryDelegatePerson &person) { chosen = person; });
    show(picker);
    ASSERT_TRUE(waitUntil([&] { return picker->dataSource() && picker->dataSource()->dataList.size() == 3; }));
    EXPECT_EQ(picker->title(), "申请人员");
    EXPECT_TRUE(picker->dataSource()->dataList.first().isLoginPerson());
    EXPECT_EQ(picker->dataSource()->dataList.first().name, "张伟");
    EXPECT_EQ(m_session.backend().lastRequest(QStringLiteral("queryDelegatePersonApp")).field(QStringLiteral("queryType")), "2");
    // Every row, the last too, has its bottom line; a name of several lines makes its row taller.
    for (int row = 0; row < 3; ++row) {
        auto *cell = qobject_cast<CommonTableViewCell *>(picker->tableView()->cellForRowAtIndexPath(RQIndexPath::indexPathForRow(row, 0)));
        ASSERT_TRUE(cell) << row;
        EXPECT_EQ(cell->lineStyle(), CommonTableViewCell::LineStyleInset) << row;
        EXPECT_TRUE(cell->line() && !cell->line()->isHidden()) << row;
        EXPECT_EQ(cell->height(), 50) << row;
    }
    EXPECT_GT(RQDelegatePersonController::heightForName(QString(60, QChar(0x5f20)), 375), 50 + 2 * 15);
    ASSERT_TRUE(tapOnWindow(picker->tableView()->cellForRowAtIndexPath(RQIndexPath::indexPathForRow(2, 0))));
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->name, "陈静");
    EXPECT_TRUE(chosen->isMultiDepartment());
    EXPECT_FALSE(chosen->isLoginPerson());
    EXPECT_EQ(chosen->defaultDepatmentOfDelegatePerson()->deptidValue(), "TVX-D103");
    ASSERT_TRUE(waitUntil([&] { return m_navigation->viewControllers().size() == 1; }));
}

// A booking confirmation opens the applicant picker by its registry name; the person tapped
// comes back with the department of their bills: their own marked "Y" (else their first), not
// the one the list reply names; the user's own row as the user is at the moment of the tap.
struct ActingForCase
{
    int row;
    const char *name;
    const char *deptId;
    const char *deptName;
};

TEST_F(ApprovalScreensTest, OpenedByNameTheActingForPickerHandsBackThePersonWithTheirDefaultDepartment)
{
    m_session.signIn(QStringLiteral("demo"));
    auto department = [](const char *id, const char *name, const char *isDefault) {
        return QJsonObject{{"deptid", id}, {"deptname", name}, {"isDefault", isDefault}};
    };
    m_session.backend().scriptReply(
        QStringLiteral("queryDelegatePersonApp"),
        DemoEnvelope::success(QJsonArray{
            QJsonObject{{"id", "TVX-E0102"}, {"name", "陈静"}, {"deptId", "TVX-D102"}, {"deptName", "市场部"},
                        {"deptList", QJsonArray{department("TVX-D102", "市场部", "N"), department("TVX-D103", "销售部", "Y")}}},
            QJsonObject{{"id", "TVX-E0103"}, {"name", "赵磊"}, {"deptId", "TVX-D109"}, {"deptName", "旧部门"},
                        {"deptList", QJsonArray{department("TVX-D104", "研发部", "N"), department("TVX-D105", "销售一部", "N")}}},
            QJsonObject{{"id", "TVX-E0104"}, {"name", "周敏"}, {"deptId", "TVX-D106"}, {"deptName", "行政部"}},
        }));
    RQScreenRegistry::registerScreen(RQDelegatePersonController::kScreenName, RQDelegatePersonController::screenArguments(),
                                     &RQDelegatePersonController::makeWithArguments);
    auto *opener = new RegistryOpenerScreen(RQDelegatePersonController::kScreenName, {{"queryType", 2}});
    show(opener);

    std::optional<UserInfo> user = UserInfo::userInfo();
    ASSERT_TRUE(user);
    const ActingForCase cases[] = {
        {1, "陈静", "TVX-D103", "销售部"},   // marked "Y"
        {2, "赵磊", "TVX-D104", "研发部"},   // none marked: the first
        {3, "周敏", "TVX-D106", "行政部"},   // no departments: as listed
        {0, "张伟", "TVX-D777", "差旅部"},   // the user, in the department switched to meanwhile
    };
    for (const ActingForCase &c : cases) {
        SCOPED_TRACE(c.name);
        const qsizetype before = opener->results().size();
        ASSERT_TRUE(tapOnWindow(opener->openButton()));
        auto *picker = qobject_cast<RQDelegatePersonController *>(m_navigation->topViewController());
        ASSERT_TRUE(picker);
        EXPECT_TRUE(RQScreenRegistry::expectsResult(picker));
        ASSERT_TRUE(waitUntil([&] { return picker->dataSource() && picker->dataSource()->dataList.size() == 4; }));
        EXPECT_EQ(m_session.backend().lastRequest(QStringLiteral("queryDelegatePersonApp")).field(QStringLiteral("queryType")), "2");
        if (c.row == 0) {
            user->depatementId = QStringLiteral("TVX-D777");
            user->depatementName = QStringLiteral("差旅部");
            UserInfo::_updateUserInfo(user);
        }
        QCoreApplication::processEvents();
        ASSERT_TRUE(tapOnWindow(picker->tableView()->cellForRowAtIndexPath(RQIndexPath::indexPathForRow(c.row, 0))));
        ASSERT_TRUE(waitUntil([&] { return m_navigation->topViewController() == opener; }));
        ASSERT_EQ(opener->results().size(), before + 1);
        const std::optional<RQQueryDelegatePerson> person =
            BaseEntity::dataWithJsonDictonary<RQQueryDelegatePerson>(opener->results().last().toMap());
        ASSERT_TRUE(person);
        EXPECT_EQ(person->name, QString::fromUtf8(c.name));
        EXPECT_EQ(person->deptId, QString::fromUtf8(c.deptId));
        EXPECT_EQ(person->deptName, QString::fromUtf8(c.deptName));
    }
    RQScreenRegistry::unregisterScreen(RQDelegatePersonController::kScreenName);
}

TEST_F(ApprovalScreensTest, CopyToFilterStartsEmptyAndATypedNumberFiltersWithoutLeavingItsField)
{
    m_session.signIn(QStringLiteral("demo"));
    auto *list = new RQCopyTaskController();
    show(list);
    ASSERT_TRUE(waitUntil([&] { return list->dataSource().size() == 3; }));
    ASSERT_TRUE(tapOnWindow(list->rightBarButton()));
    auto *filter = qobject_cast<RQTaskFilterController *>(m_navigation->topViewController());
    ASSERT_TRUE(filter);
    EXPECT_EQ(filter->title(), "筛选");
    // Typed rows and status rows under their spread captions; the status rows prompt in grey.
    const char *const captions[] = {"单据编号", "单据名称", "抄送人", "单据状态"};
    for (int row = 0; row < 4; ++row) {
        auto *cell = cellAt<BaseTableViewCell>(filter, 0, row);
        ASSERT_TRUE(cell) << row;
        auto *caption = cell->findChild<DispersionAlignLabel *>();
        ASSERT_TRUE(caption) << row;
        EXPECT_EQ(caption->text(), QString::fromUtf8(captions[row]));
        EXPECT_EQ(qobject_cast<RQTaskFilterCell *>(cell) != nullptr, row == 0 || row == 2) << row;
    }
    auto *names = cellAt<RQFilterStatusCell>(filter, 0, 1);
    ASSERT_TRUE(names);
    EXPECT_EQ(names->contentLabel()->text(), "请选择单据名称");
    EXPECT_EQ(names->contentLabel()->palette().color(QPalette::WindowText), RQColor::ordinaryMiddlingColor());
    EXPECT_EQ(cellAt<RQFilterStatusCell>(filter, 0, 3)->contentLabel()->text(), "请选择单据状态");
    EXPECT_EQ(cellAt<RQTaskFilterCell>(filter, 0, 2)->contentField()->placeholderText(), "请填写抄送人");

    auto *number = cellAt<RQTaskFilterCell>(filter, 0, 0)->contentField();
    ASSERT_TRUE(number);
    EXPECT_TRUE(number->text().isEmpty());
    ASSERT_TRUE(tvx::test::tapAndType(number, QStringLiteral("BX")));
    // "确  定" lies under the rows, where a tap reaches it while the number is still typed.
    ASSERT_EQ(QApplication::focusWidget(), number);
    auto *footer = qobject_cast<BottomButtonView *>(filter->tableView()->tableFooterView());
    ASSERT_TRUE(footer);
    EXPECT_EQ(footer->button()->currentTitle(), "确  定");
    EXPECT_FALSE(filter->bottomView());
    const QPoint centre = footer->button()->mapTo(m_window.get(), footer->button()->rect().center());
    QWidget *hit = m_window->childAt(centre);
    ASSERT_TRUE(hit == footer->button() || footer->button()->isAncestorOf(hit));
    ASSERT_TRUE(tapOnWindow(footer->button()));
    ASSERT_TRUE(waitUntil([&] { return list->dataSource().size() == 1; }));
    const DemoRequestRecord request = m_session.backend().lastRequest(QStringLiteral("queryCopyOfApprovalListApp"));
    EXPECT_EQ(request.field(QStringLiteral("billNumber")), "BX");
    EXPECT_FALSE(request.hasField(QStringLiteral("billStatus")));
    ASSERT_TRUE(waitUntil([&] { return m_navigation->topViewController() == list; }));

    // Opened again it is empty; cleared and confirmed, no criterion goes out.
    ASSERT_TRUE(tapOnWindow(list->rightBarButton()));
    filter = qobject_cast<RQTaskFilterController *>(m_navigation->topViewController());
    ASSERT_TRUE(filter);
    EXPECT_TRUE(cellAt<QWidget>(filter, 0, 0)->findChild<QLineEdit *>()->text().isEmpty());
    filter->pressRightBarButton(nullptr);
    filter->confirmClick();
    ASSERT_TRUE(waitUntil([&] { return list->dataSource().size() == 3; }));
    const DemoRequestRecord all = m_session.backend().lastRequest(QStringLiteral("queryCopyOfApprovalListApp"));
    EXPECT_FALSE(all.hasField(QStringLiteral("billNumber")));
    EXPECT_EQ(RQTaskFilterController::cellTypeWithIndexPath(RQIndexPath::indexPathForRow(7, 0)), 4);
}

TEST_F(ApprovalScreensTest, ACopyOfAFieldListBillOpensOnTheBillDocumentAsACopy)
{
    m_session.signIn(QStringLiteral("demo"));
    DemoBackend &backend = m_session.backend();
    DemoBillLedger::Bill filed;
    filed.billNo = QStringLiteral("BX209912310001");
    filed.billInfoId = QStringLiteral("BI005");
    filed.loginName = QStringLiteral("manager");
    filed.status = QStringLiteral("approving");
    filed.data.insert(QStringLiteral("fieldForm"), true);
    const QString mainId = backend.bills().store(filed);
    const DemoAccountBook::Account *demo = backend.accounts().account(QStringLiteral("demo"));
    ASSERT_TRUE(demo && !demo->corporations.isEmpty());
    DemoHttpRequest copy;
    copy.method = "POST";
    copy.headers.insert("content-type", "application/x-www-form-urlencoded");
    copy.body = "billnumber=BX209912310001&senduserid="
                + demo->corporations.first().userInfo.value(QLatin1String("employeeId")).toString().toUtf8();
    copy.decodeBody();
    const QJsonObject sent = backend.answerAs(QStringLiteral("copyOfApprovalApp"), copy, QStringLiteral("manager"),
                                              demo->corporations.first().id, nullptr);
    ASSERT_EQ(sent.value(QLatin1String("msgType")).toString(), QStringLiteral("N"));

    auto *list = new RQCopyTaskController();
    show(list);
    ASSERT_TRUE(waitUntil([&] { return list->dataSource().size() == 4; }));
    // The new copy comes first; a copy opens on the bill document, whatever form it was filed on.
    ASSERT_TRUE(tapOnWindow(cellAt<RQCopyTaskCell>(list, 0)));
    ASSERT_EQ(m_billArguments.size(), 1);
    EXPECT_EQ(m_billArguments.first().value("billNumber").toString(), "BX209912310001");
    // The copy names the bill by its main id, as the fixture's copies do, not by its type.
    EXPECT_EQ(m_billArguments.first().value("billId").toString(), mainId);
    EXPECT_EQ(m_billArguments.first().value("type").toInt(), 5);
    EXPECT_EQ(m_billArguments.first().value("pageStatus").toString(), "copyTask");
}

} // namespace
