#include "RQAlertView.h"
#include "AlertViewController.h"
#include "DemoBackend.h"
#include "BaseNavigationController.h"
#include "DemoSession.h"
#include "MYMessageViewController.h"
#include "MessageCenterViewController.h"
#include "NqTableViewCell.h"
#include "PlaceholderTextView.h"
#include "QrnOverlay.h"
#include "RQAlertAnimation.h"
#include "RQAlertTuihuiView.h"
#include "RQBaseButton.h"
#include "RQMessageCellBottomView.h"
#include "RQMessageCenterUnreadCell.h"
#include "RQNotificationCenter.h"
#include "RQHUDView.h"
#include "RQProgressHUB.h"
#include "RQScreenRegistry.h"
#include "ScreenStandIns.h"
#include "RQSegmentedControl.h"
#include "RQUserDefaults.h"
#include "RQWarningView.h"
#include "SegmentViewController.h"
#include "TestScreenshot.h"
#include "TestGeometry.h"
#include "TestSupport.h"
#include "UserMainPageData.h"

#include <QAbstractButton>
#include <QPointer>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>
#include <memory>

using tvx::test::waitUntil;

namespace {

// Stands in for a screen a message opens; it keeps what it was made with.
class MessageTargetScreen : public BaseViewController
{
public:
    MessageTargetScreen(const QString &name, const QVariantMap &arguments) : arguments(arguments) { setObjectName(name); }
    QVariantMap arguments;
};

class MessageCentreTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_session.isListening());
        RQAlertAnimation::setDurationScale(0);
        BaseNavigationController::setTransitionDuration(0);
        BaseNavigationController::setClock([this] { return m_now += 1; });
        RQScreenRegistry::clear();
        for (const QString &name : {RQScreenRegistry::kTripPlan, RQScreenRegistry::kBillReimbursement, RQScreenRegistry::kBill})
            RQScreenRegistry::registerScreen(name, tvx::test::standInArguments(name), [name](const QVariantMap &arguments) {
                return new MessageTargetScreen(name, arguments);
            });
        // The approver: the demo messages' tasks wait for him.
        m_session.signIn(QStringLiteral("manager"));
        UserMainPageData::notificationLoginOut();
    }
    void TearDown() override
    {
        QrnOverlay::setDurationScale(1);
        RQProgressHUB::dismiss();
        m_window.reset();
        BaseNavigationController::setClock({});
        RQScreenRegistry::clear();
        DemoSession::signOut();
        RQAlertAnimation::setDurationScale(1);
    }

    void show(BaseViewController *screen)
    {
        m_window = std::make_unique<QWidget>();
        m_window->resize(375, 667);
        RQProgressHUB::setMainWindow(m_window.get());
        auto *home = new BaseViewController();
        home->setObjectName(QStringLiteral("home"));
        m_navigation = new BaseNavigationController(home, m_window.get());
        m_navigation->resize(375, 667);
        m_window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
        m_navigation->pushViewController(screen, false);
        QCoreApplication::processEvents();
    }

    SegmentViewController *showCentre()
    {
        SegmentViewController *centre = MessageCenterViewController::segmentViewControllerExistTabBar(false);
        show(centre);
        unread = qobject_cast<MessageCenterViewController *>(centre->viewControllers().at(0));
        read = qobject_cast<MessageCenterViewController *>(centre->viewControllers().at(1));
        EXPECT_TRUE(waitUntil([&] { return unread->dataSource().dataList.size() == 5 && read->dataSource().dataList.size() == 15; }));
        return centre;
    }

    RQMessageCenterUnreadCell *row(BaseTableViewController *page, int section)
    {
        return qobject_cast<RQMessageCenterUnreadCell *>(page->tableView()->cellForRowAtIndexPath({section, 0}));
    }

    // The right button of the screen on top, as the bar shows it.
    RQBaseButton *rightBarButton() const { return m_navigation->topViewController()->rightBarButton(); }

    int requests(const QString &action) { return m_session.backend().requestCount(action); }

    void flickLeft(QWidget *cell)
    {
        QWindow *handle = m_window->windowHandle();
        const QPoint start = cell->mapTo(m_window.get(), QPoint(250, 30));
        QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, start);
        for (int i = 1; i <= 4; ++i)
            QTest::mouseMove(handle, start - QPoint(15 * i, 0), 5);
        QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, start - QPoint(60, 0), 5);
    }

    DemoSession m_session;
    double m_now = 1000;
    std::unique_ptr<QWidget> m_window;
    BaseNavigationController *m_navigation = nullptr;
    MessageCenterViewController *unread = nullptr;
    MessageCenterViewController *read = nullptr;
};

TEST_F(MessageCentreTest, PagesShowTheirCountsFromTheServerTotals)
{
    SegmentViewController *centre = showCentre();
    RQSegmentedControl *control = centre->segmentControl();
    EXPECT_EQ(centre->title(), QStringLiteral("通知中心"));
    EXPECT_EQ(control->titleForSegmentAtIndex(0), QStringLiteral("未读通知(5)"));
    EXPECT_EQ(control->titleForSegmentAtIndex(1), QStringLiteral("已读通知(25)"));
    EXPECT_EQ(UserMainPageData::share()->noticeCount, 5);
    EXPECT_EQ(rightBarButton()->currentTitle(), QStringLiteral("全部已读"));
    RQMessageCenterUnreadCell *first = row(unread, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->titleLabel()->text(), QStringLiteral("费用申请单待审批"));
    EXPECT_TRUE(first->labStatus()->isVisible());
    // The first two unread messages are tasks this user may approve: their bar shows.
    EXPECT_TRUE(first->bottomView()->isVisible());
    EXPECT_FALSE(row(unread, 2)->bottomView()->isVisible());

    tvx::test::saveScreenshot(m_window.get(), QStringLiteral("message-centre.png"));
}

TEST_F(MessageCentreTest, TapMarksReadOpensTheBillAndRefreshesBothPages)
{
    showCentre();
    const int readLoads = requests(QStringLiteral("queryUserNoticeApp"));
    // Row 2 is an approved-bill message about a trip plan.
    const RQMessageEntity tapped = row(unread, 2)->dataSource();
    ASSERT_TRUE(tapped.isTripPlan());
    ASSERT_TRUE(tvx::test::tapOnWindow(row(unread, 2), QPoint(100, 20)));
    ASSERT_TRUE(waitUntil([&] { return unread->dataSource().dataList.size() == 4; }));
    EXPECT_EQ(m_session.backend().lastRequest(QStringLiteral("updateNoticeStatusApp")).field(QStringLiteral("msgId")),
              QStringLiteral("MSG01003"));
    auto *opened = dynamic_cast<MessageTargetScreen *>(m_navigation->topViewController());
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->objectName(), RQScreenRegistry::kTripPlan);
    EXPECT_EQ(opened->arguments.value(QStringLiteral("billNumber")).toString(), tapped.billnumber);
    auto *centre = qobject_cast<SegmentViewController *>(m_navigation->viewControllers().at(1));
    EXPECT_EQ(centre->segmentControl()->titleForSegmentAtIndex(0), QStringLiteral("未读通知(4)"));
    // The read page hears of it and loads again.
    ASSERT_TRUE(waitUntil([&] { return requests(QStringLiteral("queryUserNoticeApp")) > readLoads; }));
    ASSERT_TRUE(waitUntil([&] { return read->dataSource().totalCount() == 26; }));
}

TEST_F(MessageCentreTest, AgreeingFromTheBarMarksTheMessageReadAndTheBarGoes)
{
    showCentre();
    RQMessageCenterUnreadCell *task = row(unread, 0);
    ASSERT_TRUE(task->bottomView()->isVisible());
    EXPECT_EQ(task->view()->tuihuiButton()->currentTitle(), QStringLiteral("退回"));
    ASSERT_TRUE(tvx::test::tapOnWindow(task->view()->agreeButton()));
    ASSERT_TRUE(waitUntil([&] { return requests(QStringLiteral("batchApproval")) == 1; }));
    const DemoRequestRecord agreed = m_session.backend().lastRequest(QStringLiteral("batchApproval"));
    EXPECT_EQ(agreed.field(QStringLiteral("mainIdJsonstr")), QStringLiteral("[\"WF300028\"]"));
    EXPECT_EQ(agreed.field(QStringLiteral("comment")), QStringLiteral("同意"));
    // Agreed: the message is marked read, and the pages load again without its bar.
    ASSERT_TRUE(waitUntil([&] { return requests(QStringLiteral("updateNoticeStatusApp")) == 1; }));
    ASSERT_TRUE(waitUntil([&] { return read->dataSource().totalCount() == 26 && unread->dataSource().totalCount() == 4; }));
    for (const RQMessageEntity &message : read->dataSource().dataList) {
        if (message.ID == QStringLiteral("MSG01001")) {
            EXPECT_FALSE(message.canShenPi());
        }
    }
}

// Hears which button's action succeeded, then hands it on to the page.
struct BarActionRecorder : RQMessageCenterUnreadCellDelegate
{
    void messageCenterUnreadCellDidSelectType(RQMessageCenterUnreadCell *cell, quint64 type) override
    {
        types << type;
        if (page)
            page->messageCenterUnreadCellDidSelectType(cell, type);
    }
    RQMessageCenterUnreadCellDelegate *page = nullptr;
    QList<quint64> types;
};

TEST_F(MessageCentreTest, ReturningFromTheBarReportsTheButtonsTag)
{
    showCentre();
    RQMessageCenterUnreadCell *task = row(unread, 0);
    ASSERT_TRUE(task->bottomView()->isVisible());
    RQBaseButton *back = task->view()->tuihuiButton();
    ASSERT_EQ(back->currentTitle(), QStringLiteral("退回"));
    EXPECT_EQ(back->property("tag").toLongLong(), 0);
    BarActionRecorder recorder;
    recorder.page = task->messageDelegate();
    task->setMessageDelegate(&recorder);
    QPointer<RQMessageCenterUnreadCell> cell(task);

    ASSERT_TRUE(tvx::test::tapOnWindow(back));
    RQAlertTuihuiView *dialog = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        dialog = m_window->findChild<RQAlertTuihuiView *>();
        return dialog && dialog->isVisible();
    }));
    ASSERT_TRUE(tvx::test::tapAndType(dialog->textView(), QStringLiteral("金额有误")));
    ASSERT_TRUE(tvx::test::tapOnWindow(dialog->okButton()));
    ASSERT_TRUE(waitUntil([&] { return requests(QStringLiteral("backBillWorkFlowActionApp")) == 1; }));
    EXPECT_EQ(m_session.backend().lastRequest(QStringLiteral("backBillWorkFlowActionApp")).field(QStringLiteral("comment")),
              QStringLiteral("金额有误"));
    ASSERT_TRUE(waitUntil([&] { return !recorder.types.isEmpty(); }));
    EXPECT_EQ(recorder.types, QList<quint64>{0});
    // Returned: the page marks the message read.
    EXPECT_TRUE(waitUntil([&] { return requests(QStringLiteral("updateNoticeStatusApp")) == 1; }));
    if (cell && cell->messageDelegate() == &recorder)
        cell->setMessageDelegate(recorder.page);
}

TEST_F(MessageCentreTest, StoredUnreadCountFollowsTheUnreadPageOnly)
{
    SegmentViewController *centre = showCentre();
    RQUserDefaults::setNewMessageCount(9);
    ASSERT_TRUE(tvx::test::tapOnWindow(row(unread, 3), QPoint(100, 20)));
    ASSERT_TRUE(waitUntil([&] { return unread->dataSource().dataList.size() == 4; }));
    EXPECT_EQ(RQUserDefaults::newMessageCount(), 4) << "the total after this message";
    m_navigation->popToViewController(centre, false);
    ASSERT_TRUE(waitUntil([&] { return read->dataSource().totalCount() == 26; }));

    RQSegmentedControl *control = centre->segmentControl();
    ASSERT_TRUE(tvx::test::tapOnWindow(control, control->rectForSegmentAtIndex(1).center()));
    RQMessageCenterUnreadCell *first = row(read, 0);
    flickLeft(first);
    ASSERT_TRUE(tvx::test::tapOnWindow(first->rightUtilityButtons().at(0)));
    ASSERT_TRUE(waitUntil([&] { return requests(QStringLiteral("deleteNoticeApp")) == 1; }));
    ASSERT_TRUE(waitUntil([&] { return read->dataSource().totalCount() == 25; }));
    EXPECT_EQ(RQUserDefaults::newMessageCount(), 4) << "the read page stores nothing";
}

TEST_F(MessageCentreTest, InvoiceCheckMessageIsMarkedReadAndOpensNothing)
{
    showCentre();
    const int stack = int(m_navigation->viewControllers().size());
    // Row 4 of the unread page is the invoice-check result ("W").
    RQMessageCenterUnreadCell *check = row(unread, 4);
    ASSERT_TRUE(check && check->dataSource().isInvoiceCertificate());
    EXPECT_FALSE(check->messageLabel()->text().endsWith(QStringLiteral("，请查看")));
    ASSERT_TRUE(tvx::test::tapOnWindow(check, QPoint(100, 20)));
    ASSERT_TRUE(waitUntil([&] { return unread->dataSource().dataList.size() == 4; }));
    EXPECT_EQ(int(m_navigation->viewControllers().size()), stack);
}

TEST_F(MessageCentreTest, ReadPageOpensWithoutAnyRequest)
{
    SegmentViewController *centre = showCentre();
    RQSegmentedControl *control = centre->segmentControl();
    ASSERT_TRUE(tvx::test::tapOnWindow(control, control->rectForSegmentAtIndex(1).center()));
    const int marks = requests(QStringLiteral("updateNoticeStatusApp"));
    ASSERT_TRUE(tvx::test::tapOnWindow(row(read, 0), QPoint(100, 20)));
    ASSERT_NE(dynamic_cast<MessageTargetScreen *>(m_navigation->topViewController()), nullptr);
    EXPECT_EQ(requests(QStringLiteral("updateNoticeStatusApp")), marks);
}

TEST_F(MessageCentreTest, MarkAllReadSendsNoIdAndEmptiesTheUnreadPage)
{
    SegmentViewController *centre = showCentre();
    ASSERT_NE(rightBarButton(), nullptr);
    ASSERT_TRUE(tvx::test::tapOnWindow(rightBarButton()));
    ASSERT_TRUE(waitUntil([&] { return requests(QStringLiteral("updateNoticeStatusApp")) == 1; }));
    EXPECT_FALSE(m_session.backend().lastRequest(QStringLiteral("updateNoticeStatusApp")).hasField(QStringLiteral("msgId")));
    ASSERT_TRUE(waitUntil([&] { return unread->dataSource().dataList.isEmpty() && read->dataSource().totalCount() == 30; }));
    // The server's confirmation of a success is its message in the general notice.
    EXPECT_EQ(RQProgressHUB::hudView()->text(), QStringLiteral("操作成功"));
    EXPECT_EQ(RQProgressHUB::hudView()->mode(), RQHUDView::Info);
    EXPECT_EQ(centre->segmentControl()->titleForSegmentAtIndex(0), QStringLiteral("未读通知"));
    EXPECT_EQ(unread->warningView()->currentLoadingState(), RQWarningView::NoData);

    // Nothing more to mark: no request.
    ASSERT_TRUE(tvx::test::tapOnWindow(rightBarButton()));
    QCoreApplication::processEvents();
    EXPECT_EQ(requests(QStringLiteral("updateNoticeStatusApp")), 1);
}

TEST_F(MessageCentreTest, ClearAllAsksFirstAndDeletesEveryReadMessage)
{
    SegmentViewController *centre = showCentre();
    RQSegmentedControl *control = centre->segmentControl();
    ASSERT_TRUE(tvx::test::tapOnWindow(control, control->rectForSegmentAtIndex(1).center()));
    ASSERT_TRUE(waitUntil([&] { return rightBarButton()->currentTitle() == QStringLiteral("全部清空"); }));
    ASSERT_TRUE(tvx::test::tapOnWindow(rightBarButton()));
    auto *alert = m_window->findChild<AlertViewController *>(QStringLiteral("clearReadMessagesAlert"));
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->messageLabel()->text(), QStringLiteral("清空全部已读通知？"));
    EXPECT_EQ(requests(QStringLiteral("deleteNoticeApp")), 0);
    QAbstractButton *clear = nullptr;
    for (QAbstractButton *button : alert->buttons()) {
        auto *titled = qobject_cast<RQBaseButton *>(button);
        if (button->text() == QStringLiteral("清空") || (titled && titled->currentTitle() == QStringLiteral("清空")))
            clear = button;
    }
    ASSERT_NE(clear, nullptr);
    ASSERT_TRUE(tvx::test::tapOnWindow(clear));
    ASSERT_TRUE(waitUntil([&] { return requests(QStringLiteral("deleteNoticeApp")) == 1; }));
    EXPECT_FALSE(m_session.backend().lastRequest(QStringLiteral("deleteNoticeApp")).hasField(QStringLiteral("msgId")));
    ASSERT_TRUE(waitUntil([&] { return read->dataSource().dataList.isEmpty(); }));
    EXPECT_EQ(RQProgressHUB::hudView()->text(), QStringLiteral("删除成功"));
    EXPECT_EQ(RQProgressHUB::hudView()->mode(), RQHUDView::Info);
    EXPECT_EQ(control->titleForSegmentAtIndex(1), QStringLiteral("已读通知"));
}

TEST_F(MessageCentreTest, SwipeDeletesOneReadMessage)
{
    SegmentViewController *centre = showCentre();
    RQSegmentedControl *control = centre->segmentControl();
    ASSERT_TRUE(tvx::test::tapOnWindow(control, control->rectForSegmentAtIndex(1).center()));
    RQMessageCenterUnreadCell *first = row(read, 0);
    const QString id = first->dataSource().ID;
    flickLeft(first);
    ASSERT_EQ(first->cellState(), NqTableViewCell::kCellStateRight);
    RQBaseButton *remove = first->rightUtilityButtons().at(0);
    EXPECT_EQ(remove->currentTitle(), QStringLiteral("删除"));
    ASSERT_TRUE(tvx::test::tapOnWindow(remove));
    ASSERT_TRUE(waitUntil([&] { return read->dataSource().totalCount() == 24; }));
    EXPECT_EQ(RQProgressHUB::hudView()->text(), QStringLiteral("删除成功"));
    EXPECT_EQ(RQProgressHUB::hudView()->mode(), RQHUDView::Info);
    EXPECT_EQ(m_session.backend().lastRequest(QStringLiteral("deleteNoticeApp")).field(QStringLiteral("msgId")), id);
    EXPECT_EQ(control->titleForSegmentAtIndex(1), QStringLiteral("已读通知(24)"));
    // Unread rows do not slide open.
    EXPECT_TRUE(row(unread, 0)->rightUtilityButtons().isEmpty());
}

TEST_F(MessageCentreTest, LogoutEmptiesThePagesAndALateReplyLeavesThemEmpty)
{
    showCentre();
    m_session.backend().injectFault(QStringLiteral("queryUserNoticeApp"), DemoFault::delay(300));
    RQNotificationCenter::postNotificationName(QString::fromLatin1(kNotificationTripPlanChanged));
    DemoSession::signOut();
    RQNotificationCenter::postNotificationName(QString::fromLatin1(kNotificationKeyLoginOut));
    EXPECT_TRUE(unread->dataSource().dataList.isEmpty());
    waitUntil([] { return false; }, 600);
    EXPECT_TRUE(unread->dataSource().dataList.isEmpty());
    EXPECT_TRUE(read->dataSource().dataList.isEmpty());
    EXPECT_EQ(UserMainPageData::share()->noticeCount, 0);
}

TEST_F(MessageCentreTest, MyMessagesOfferActionsByReadState)
{
    auto *messages = new MYMessageViewController();
    show(messages);
    ASSERT_TRUE(waitUntil([&] { return messages->dataSource().dataList.size() == 15; }));
    EXPECT_EQ(messages->title(), QStringLiteral("我的消息"));
    RQMessageCenterUnreadCell *unreadRow = row(messages, 0);
    RQMessageCenterUnreadCell *readRow = row(messages, 4);
    EXPECT_EQ(unreadRow->height(), 108);
    ASSERT_EQ(unreadRow->rightUtilityButtons().size(), 2);
    EXPECT_EQ(unreadRow->rightUtilityButtons().at(1)->currentTitle(), QStringLiteral("删除"));
    EXPECT_EQ(unreadRow->rightUtilityButtons().at(0)->currentTitle(), QStringLiteral("标记\n已读"));
    ASSERT_EQ(readRow->rightUtilityButtons().size(), 1);
    EXPECT_EQ(readRow->rightUtilityButtons().at(0)->currentTitle(), QStringLiteral("删除"));

    // Mark read reloads from the first page.
    const int loads = requests(QStringLiteral("queryUserNoticeMessage"));
    flickLeft(unreadRow);
    ASSERT_TRUE(tvx::test::tapOnWindow(unreadRow->rightUtilityButtons().at(0)));
    ASSERT_TRUE(waitUntil([&] { return requests(QStringLiteral("changeUserNoticeStatus")) == 1; }));
    const DemoRequestRecord marked = m_session.backend().lastRequest(QStringLiteral("changeUserNoticeStatus"));
    EXPECT_EQ(marked.field(QStringLiteral("ids")), QStringLiteral("MSG01001"));
    EXPECT_EQ(marked.field(QStringLiteral("status")), QStringLiteral("001"));
    ASSERT_TRUE(waitUntil([&] { return requests(QStringLiteral("queryUserNoticeMessage")) == loads + 1; }));
    ASSERT_TRUE(waitUntil([&] { return !messages->dataSource().dataList.isEmpty() && !messages->dataSource().dataList.at(0).isUnread(); }));

    // Delete asks first, then takes the row out without loading the list again.
    RQMessageCenterUnreadCell *first = row(messages, 0);
    flickLeft(first);
    ASSERT_TRUE(tvx::test::tapOnWindow(first->rightUtilityButtons().last()));
    auto *alert = m_window->findChild<AlertViewController *>(QStringLiteral("deleteMessageAlert"));
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->messageLabel()->text(), QStringLiteral("请确认删除"));
    ASSERT_TRUE(tvx::test::tapOnWindow(alert->buttons().last()));
    ASSERT_TRUE(waitUntil([&] { return requests(QStringLiteral("deleteUserNoticeRefUserById")) == 1; }));
    ASSERT_TRUE(waitUntil([&] { return messages->dataSource().dataList.size() == 14; }));
    EXPECT_EQ(requests(QStringLiteral("queryUserNoticeMessage")), loads + 1);
    EXPECT_EQ(m_session.backend().lastRequest(QStringLiteral("deleteUserNoticeRefUserById")).field(QStringLiteral("ids")),
              QStringLiteral("MSG01001"));

    // A tap opens the bill as an approval task, without marking anything.
    ASSERT_TRUE(tvx::test::tapOnWindow(row(messages, 0), QPoint(100, 20)));
    auto *opened = dynamic_cast<MessageTargetScreen *>(m_navigation->topViewController());
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->objectName(), RQScreenRegistry::kBill);
    EXPECT_EQ(opened->arguments.value(QStringLiteral("type")).toInt(), 3);
    EXPECT_EQ(opened->arguments.value(QStringLiteral("billId")).toString(), QStringLiteral("WF300000"));
}

// A deleted message's row slides out to the right before its section leaves; the rows below
// stay where they are meanwhile, and the list is not asked for again.
TEST_F(MessageCentreTest, ADeletedMyMessageSlidesOutToTheRight)
{
    auto *messages = new MYMessageViewController();
    show(messages);
    ASSERT_TRUE(waitUntil([&] { return messages->dataSource().dataList.size() == 15; }));
    const int loads = requests(QStringLiteral("queryUserNoticeMessage"));
    RQMessageCenterUnreadCell *first = row(messages, 0);
    RQMessageCenterUnreadCell *second = row(messages, 1);
    const QRect firstAtRest = first->geometry();
    const int secondTop = second->y();
    flickLeft(first);
    ASSERT_TRUE(tvx::test::tapOnWindow(first->rightUtilityButtons().last()));
    auto *alert = m_window->findChild<AlertViewController *>(QStringLiteral("deleteMessageAlert"));
    ASSERT_NE(alert, nullptr);
    // Slowed down tenfold, so that a busy machine still sees the row on its way.
    QrnOverlay::setDurationScale(10);
    ASSERT_TRUE(tvx::test::tapOnWindow(alert->buttons().last()));
    QPointer<RQMessageCenterUnreadCell> sliding(first);
    ASSERT_TRUE(waitUntil([&] {
        return sliding && sliding->x() > firstAtRest.x() + 20 && messages->dataSource().dataList.size() == 15;
    }));
    EXPECT_EQ(sliding->y(), firstAtRest.y());
    EXPECT_EQ(second->y(), secondTop);
    ASSERT_TRUE(waitUntil([&] { return messages->dataSource().dataList.size() == 14; }, 20000));
    EXPECT_NE(messages->dataSource().dataList.at(0).ID, QStringLiteral("MSG01001"));
    EXPECT_EQ(row(messages, 0)->geometry().x(), firstAtRest.x());
    EXPECT_EQ(requests(QStringLiteral("queryUserNoticeMessage")), loads);
    QrnOverlay::setDurationScale(1);
}

TEST_F(MessageCentreTest, MyMessagesOpenTheBillDocumentAndTheCentreTheFieldListBill)
{
    // The same kind of message opens the bill document under 我的消息 and the field-list bill in
    // 通知中心, whatever the bill.
    auto *messages = new MYMessageViewController();
    show(messages);
    ASSERT_TRUE(waitUntil([&] { return messages->dataSource().dataList.size() == 15; }));
    ASSERT_TRUE(tvx::test::tapOnWindow(row(messages, 1), QPoint(100, 20)));
    auto *opened = dynamic_cast<MessageTargetScreen *>(m_navigation->topViewController());
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->objectName(), RQScreenRegistry::kBill);
    EXPECT_EQ(opened->arguments.value(QStringLiteral("billId")).toString(), QStringLiteral("WF300000"));
    EXPECT_EQ(opened->arguments.value(QStringLiteral("type")).toInt(), 3);

    m_navigation->popToRootViewControllerAnimated(false);
    showCentre();
    ASSERT_TRUE(tvx::test::tapOnWindow(row(unread, 1), QPoint(100, 20)));
    opened = dynamic_cast<MessageTargetScreen *>(m_navigation->topViewController());
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->objectName(), RQScreenRegistry::kBillReimbursement);
    EXPECT_EQ(opened->arguments.value(QStringLiteral("billNumber")).toString(), QStringLiteral("BX202612070025"));
    EXPECT_EQ(opened->arguments.value(QStringLiteral("billId")).toString(), QStringLiteral("WF300024"));
    EXPECT_EQ(opened->arguments.value(QStringLiteral("mode")).toInt(), 3);
}

TEST_F(MessageCentreTest, MyMessagesScreenshot)
{
    auto *messages = new MYMessageViewController();
    show(messages);
    ASSERT_TRUE(waitUntil([&] { return messages->dataSource().dataList.size() == 15; }));
    tvx::test::saveScreenshot(m_window.get(), QStringLiteral("my-messages.png"));
    // The rows are of one height: a text longer than its room ends in "…", also above the
    // approval bar, never cut off at the edge.
    QStringList faults;
    int barred = 0;
    for (BaseTableViewCell *row : messages->tableView()->visibleCells()) {
        if (tvx::test::visibleRect(row) != tvx::test::windowRect(row))
            continue;
        auto *message = qobject_cast<RQMessageCenterUnreadCell *>(row);
        barred += message && message->dataSource().canShenPi() ? 1 : 0;
        faults << tvx::test::rowFaults(row);
    }
    EXPECT_GE(barred, 1);
    EXPECT_EQ(tvx::test::listed(faults), "");
}

} // namespace
