// Every road to a filed bill, driven by server replies (and a push payload) that carry only the
// fields the roads' own records read: which screen each road opens, with which arguments. The
// roads' screens run in the launched application; the screens they open stand in, keeping the
// arguments they were made with.
#include "AppCompositionRoot.h"
#include "AppDelegate.h"
#include "BaseNavigationController.h"
#include "BaseTableViewCell.h"
#include "DemoEnvelope.h"
#include "desks/DemoFieldFormDesk.h"
#include "DemoSession.h"
#include "DeviceManager.h"
#include "InvoiceListViewController.h"
#include "InvoiceVettingViewController.h"
#include "ItineraryEntity.h"
#include "MYMessageViewController.h"
#include "MessageCenterViewController.h"
#include "RQAlertAnimation.h"
#include "RQBaseButton.h"
#include "RQBillReimbursementViewController.h"
#include "RQBillTailLabelCell.h"
#include "RQColumnInfo.h"
#include "RQCopyTaskController.h"
#include "RQIntroPagerView.h"
#include "RQProgressHUB.h"
#include "RQRelatedHeaderView.h"
#include "RQScreenRegistry.h"
#include "RQSearchFieldDataViewController.h"
#include "RQTableView.h"
#include "ScreenStandIns.h"
#include "SegmentViewController.h"
#include "TestSupport.h"
#include "TripPlanFooterView.h"
#include "TripPlanViewController.h"

#include <QJsonArray>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using tvx::test::waitUntil;

namespace {

// A screen a road opens, standing in: it keeps its name and arguments.
class RoadTarget : public BaseViewController
{
public:
    // The name becomes the object name, which the test later compares with the registered name it
    // expects. In the initializer, the inner "arguments" is the parameter and the outer one the
    // member.
    RoadTarget(const QString &name, const QVariantMap &arguments) : arguments(arguments) { setObjectName(name); }
    // Holds the full set as received. The test drops the entries it doesn't compare from its own
    // copy, not from here.
    QVariantMap arguments;
};

// Builds a list reply that states its row count twice: as a number beside the rows and as text on
// the envelope itself. One row gives total 1 and recordsTotal "1".
QJsonObject rowsReply(const QJsonArray &rows)
{
    QJsonObject envelope = DemoEnvelope::success(QJsonObject{{QStringLiteral("total"), double(rows.size())}, {QStringLiteral("data"), rows}});
    envelope.insert(QStringLiteral("recordsTotal"), QString::number(rows.size()));
    return envelope;
}

class BillRoads : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here skips the test body, but TearDown still runs, so TearDown has to
        // cope with m_app and m_device being null.
        ASSERT_TRUE(m_session.isListening());
        BaseNavigationController::setTransitionDuration(0);
        // Each reading moves the clock on by one, so the first gives 1001 and the next 1002, and
        // no two readings are equal. The lambda holds this fixture's address, which is why
        // TearDown replaces it.
        BaseNavigationController::setClock([this] { return m_now += 1; });
        RQIntroPagerView::setFadeOutDuration(0);
        RQAlertAnimation::setDurationScale(0);
        AppCompositionRoot::install();
        // Signing in comes before the launch below, so the application starts with a session
        // already in place.
        m_session.signIn();
        m_device = std::make_unique<DeviceManager>();
        // Only a raw pointer is shared; m_device remains the owner and must outlive every use
        // through it.
        DeviceManager::setShared(m_device.get());
        AppDelegate::Options options;
        options.pushServerName = tvx::test::profileDir() + QStringLiteral("/roads.sock");
        m_app = std::make_unique<AppDelegate>(options);
        m_app->didFinishLaunchingWithOptions({});
        QCoreApplication::processEvents();
        // The intro pager may be absent, in which case nothing needs closing. Otherwise it is sent
        // to the page numbered pageCount() so that it finishes before any road starts tapping.
        if (auto *intro = m_app->window()->findChild<RQIntroPagerView *>(QStringLiteral("introPager"))) {
            intro->scrollToPage(intro->pageCount());
            // processEvents() does not carry out deleteLater() requests made at this same loop
            // level, so they are delivered explicitly. Without this, a pager that had asked for
            // its deletion would still exist during the taps.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        // Registered after install() and the launch, so these factories are the latest ones under
        // the three names. The roads' own screens keep their real implementations.
        for (const QString &name : {RQScreenRegistry::kBill, RQScreenRegistry::kBillReimbursement, RQScreenRegistry::kTripPlan}) {
            // The lambda captures the name by value because the loop variable refers into a
            // temporary list that is gone by the time a road asks for the screen.
            RQScreenRegistry::registerScreen(name, tvx::test::standInArguments(name), [name](const QVariantMap &arguments) {
                return new RoadTarget(name, arguments);
            });
        }
    }

    void TearDown() override
    {
        RQProgressHUB::dismiss();
        // The application goes first, while the device manager is still shared. The shared pointer
        // is then cleared before its object is destroyed, so it never dangles.
        m_app.reset();
        DeviceManager::setShared(nullptr);
        m_device.reset();
        AppCompositionRoot::uninstall();
        DemoSession::signOut();
        // Drops the lambda that refers to this fixture, since the clock is static and would
        // outlive m_now.
        BaseNavigationController::setClock({});
        RQAlertAnimation::setDurationScale(1);
    }

    BaseNavigationController *navigation() const { return m_app->rootNavigationController(); }

    void show(BaseViewController *screen)
    {
        navigation()->popToRootViewControllerAnimated(false);
        navigation()->pushViewController(screen, false);
        QCoreApplication::processEvents();
    }

    // The first row of the list, once loaded, tapped.
    static void tapFirstRow(BaseTableViewController *list, int section = 0)
    {
        BaseTableViewCell *cell = nullptr;
        ASSERT_TRUE(waitUntil([&] {
            return list->tableView()->numberOfSections() > section
                   && (cell = list->tableView()->cellForRowAtIndexPath(RQIndexPath::indexPathForRow(0, section))) != nullptr;
        }));
        RQProgressHUB::dismiss();
        ASSERT_TRUE(tvx::test::tapOnWindow(cell, QPoint(60, 20)));
    }

    // Must be called before the screen that sends the request is shown, so the reply is ready when
    // the request arrives.
    void script(const QString &action, const QJsonArray &rows, int times = 1)
    {
        m_session.backend().scriptReply(action, rowsReply(rows), times);
    }

    // Declared first and so destroyed last: the back end outlives the device manager and the
    // application even without the resets in TearDown.
    DemoSession m_session;
    double m_now = 1000;
    std::unique_ptr<DeviceManager> m_device;
    std::unique_ptr<AppDelegate> m_app;
};

// A field-list bill the server shows as approved and red-reversed, linked to a request bill.
QJsonObject reversedBillForm()
{
    // Starts from a complete demo form and overwrites only the keys that matter here, since
    // insert() replaces an existing value.
    QJsonObject form = DemoFieldFormDesk::formOf(QStringLiteral("BI005"));
    // The linked bill is written as id@number. From "RB19@SQ19" the test expects a cell reading
    // SQ19, and a tap on it to open bill number SQ19 with id RB19.
    form.insert(QStringLiteral("data"),
                QJsonObject{{QStringLiteral("main"), QJsonArray{QJsonObject{{QStringLiteral("main_requestBillNo"), QStringLiteral("RB19@SQ19")},
                                                                            {QStringLiteral("main_originalCurrencySum"), QStringLiteral("12.00")}}}}});
    form.insert(QStringLiteral("billStatus"), QJsonObject{{QStringLiteral("billId"), QStringLiteral("M-18")},
                                                          {QStringLiteral("billNo"), QStringLiteral("BX18")},
                                                          {QStringLiteral("billStatus"), 2},
                                                          {QStringLiteral("status"), QStringLiteral("end")},
                                                          {QStringLiteral("nodeId"), QStringLiteral("end")}});
    form.insert(QStringLiteral("main_redStatus"), 2);
    // The footer road expects this number, HC20, paired with the loaded bill's own id, M-18.
    form.insert(QStringLiteral("redbillnumber"), QStringLiteral("HC20"));
    return form;
}

TEST_F(BillRoads, EachRoadOpensTheScreenOfItsPartFromTheFieldsItNames)
{
    const QString tripPlan = RQScreenRegistry::kTripPlan;
    const QString document = RQScreenRegistry::kBill;
    const QString fieldList = RQScreenRegistry::kBillReimbursement;
    struct Road
    {
        const char *name;
        // Runs in the loop, not while the table is built, so each road scripts its reply just
        // before its own screen asks for it.
        std::function<void()> travel;
        QString screen;
        QVariantMap arguments; // what the screen is opened with (a list entry and a reload block aside)
    };
    // Returns a road rather than travelling it. The row is captured by value because the argument
    // is a temporary that ends with the table entry. The same holds for the helpers below.
    const auto messageCentre = [this](const QJsonObject &row) {
        return [this, row] {
            script(QStringLiteral("queryUserNoticeApp"), {row}, 2);
            SegmentViewController *centre = MessageCenterViewController::segmentViewControllerExistTabBar(false);
            show(centre);
            tapFirstRow(qobject_cast<BaseTableViewController *>(centre->viewControllers().first()));
        };
    };
    // The way in is a button on the header, not a row. Only tmId tells the two kinds apart: empty
    // for SQ10, which should open the field list, and "TM11" for SQ11, which should open the trip
    // plan.
    const auto relatedBills = [this](const QJsonObject &row) {
        return [this, row] {
            script(QStringLiteral("searchFieldDataApp"), {row});
            RQColumnInfo field;
            field.dbColumn = QStringLiteral("main_requestBillNo");
            auto *lookup = new RQSearchFieldDataViewController(field);
            lookup->setIsShowCell(false);
            show(lookup);
            RQRelatedHeaderView *header = nullptr;
            // The header is looked up by object name and repeatedly, because it need not exist
            // until the scripted reply has been handled.
            ASSERT_TRUE(waitUntil([&] { return (header = lookup->findChild<RQRelatedHeaderView *>(QStringLiteral("relatedHeader0"))) != nullptr; }));
            ASSERT_TRUE(tvx::test::tapOnWindow(header->headTopButton()));
        };
    };
    // A row with an empty tmId should open the bill with its task and node; one with "TM6" should
    // open the trip plan with just the number A6 and mode 0.
    const auto approvals = [this](const QJsonObject &row) {
        return [this, row] {
            script(QStringLiteral("qryCurrentUserToDoList"), {row});
            SegmentViewController *lists = InvoiceVettingViewController::segmentInvoiceVettingViewController();
            show(lists);
            tapFirstRow(qobject_cast<BaseTableViewController *>(lists->viewControllers().first()));
        };
    };
    const auto copies = [this](const QJsonObject &row) {
        return [this, row] {
            script(QStringLiteral("queryCopyOfApprovalListApp"), {row});
            auto *list = new RQCopyTaskController();
            show(list);
            tapFirstRow(list);
        };
    };
    // A field-list bill loaded from its reply, with the approval footer and the request bill.
    const auto listedBill = [this](const std::function<void(RQBillReimbursementViewController *)> &tap) {
        // The tap is passed in so that two roads can share the loading and differ only in what
        // they press.
        return [this, tap] {
            m_session.backend().scriptReply(QStringLiteral("editAndShowBillFormActionApp"), DemoEnvelope::success(reversedBillForm()), 1);
            RQBillReimbursementViewController *bill = RQBillReimbursementViewController::initWithInvoiceEntity(
                QStringLiteral("M-18"), QStringLiteral("BX18"), QString());
            show(bill);
            // The form entity is set once the reply has been read, so waiting for it keeps the tap
            // from searching a bill that is still empty.
            ASSERT_TRUE(waitUntil([&] { return bill->dataEntity().billFormEntity.has_value(); }));
            RQProgressHUB::dismiss();
            tap(bill);
        };
    };

    const Road roads[] = {
        {"push of a bill",
         [this] {
             m_app->jumpToAnotherPageWithUserInfo({{"notiType", "A"}, {"billId", "M-1"}, {"billnumber", "BX1"}, {"taskId", "T1"}, {"nodeId", "N1"}});
         },
         document,
         {{"billId", "M-1"}, {"taskId", "T1"}, {"nodeId", "N1"}, {"pageStatus", "flowTask"}}},
        {"通知中心, a bill",
         messageCentre({{"id", "N1"}, {"notiType", "B"}, {"billnumber", "BX2"}, {"billId", "M-2"}, {"tmId", "0"}, {"readFlag", "0"}}),
         fieldList,
         {{"billNumber", "BX2"}, {"billId", "M-2"}, {"mode", 3}}},
        {"通知中心, a trip plan",
         messageCentre({{"id", "N3"}, {"notiType", "C"}, {"billnumber", "A3"}, {"billId", "M-3"}, {"tmId", "TM3"}, {"readFlag", "0"}}),
         tripPlan,
         {{"billNumber", "A3"}, {"mode", 0}}},
        {"我的消息",
         [this] {
             // The bill's id comes from main_id here, not from id: M-4 is what the screen must
             // receive as billId.
             script(QStringLiteral("queryUserNoticeMessage"),
                    {QJsonObject{{"id", "N4"}, {"notiType", "A"}, {"main_id", "M-4"}, {"nodeId", "N4"}, {"readFlag", "0"}}});
             auto *list = new MYMessageViewController();
             show(list);
             tapFirstRow(list);
         },
         document,
         {{"billId", "M-4"}, {"type", 3}, {"pageStatus", "flowTask"}, {"nodeId", "N4"}}},
        {"审批, a bill",
         approvals({{"id", "M-5"}, {"billNo", "BX5"}, {"taskId", "T5"}, {"nodeId", "N5"}, {"tmId", ""}}),
         document,
         {{"billId", "M-5"}, {"taskId", "T5"}, {"nodeId", "N5"}, {"type", 3}, {"pageStatus", "flowTask"}, {"billNumber", "BX5"}}},
        {"审批, a trip plan", approvals({{"id", "M-6"}, {"billNo", "A6"}, {"tmId", "TM6"}}), tripPlan, {{"billNumber", "A6"}, {"mode", 0}}},
        {"我的单据",
         [this] {
             // The row holds only an id and a number; the type, page status and "start" node
             // expected below must come from the list itself.
             script(QStringLiteral("queryCurrentUserDataList"), {QJsonObject{{"id", "M-7"}, {"billNo", "BX7"}}});
             auto *list = new InvoiceListViewController();
             show(list);
             tapFirstRow(list);
         },
         document,
         {{"billId", "M-7"}, {"type", 2}, {"pageStatus", "billView"}, {"nodeId", "start"}, {"billNumber", "BX7"}}},
        {"抄送任务, a bill",
         copies({{"id", "C8"}, {"billNumber", "BX8"}, {"billId", "BT-8"}, {"status", "1"}, {"billStatus", "审批中"}, {"tmId", ""}}),
         document,
         {{"billId", "BT-8"}, {"billNumber", "BX8"}, {"type", 5}, {"pageStatus", "copyTask"}}},
        {"抄送任务, a trip plan", copies({{"id", "C9"}, {"billNumber", "A9"}, {"tmId", "TM9"}}), tripPlan, {{"billNumber", "A9"}, {"mode", 0}}},
        {"related-bill lookup, a bill",
         relatedBills({{"id", "RB10"}, {"billNo", "SQ10"}, {"tmId", ""}}),
         fieldList,
         {{"billNumber", "SQ10"}, {"billId", "RB10"}, {"mode", 0}}},
        {"related-bill lookup, a trip plan",
         relatedBills({{"id", "RB11"}, {"billNo", "SQ11"}, {"tmId", "TM11"}}),
         tripPlan,
         {{"billNumber", "SQ11"}, {"mode", 0}}},
        {"trip plan footer, 报销单号",
         [this] {
             // The plan has its own number, A12, and that of its bill, BX12. The road must open
             // BX12 with id M-12, so a mix-up of the two would show.
             const std::optional<ItineraryEntity> plan = BaseEntity::dataWithJsonDictonary<ItineraryEntity>(
                 QJsonObject{{"billnumber", "A12"}, {"finishflag", 5}, {"billId", "M-12"}, {"billNo", "BX12"}});
             ASSERT_TRUE(plan);
             auto *page = new BaseViewController();
             show(page);
             TripPlanBottomData data = TripPlanBottomData::dataWithDataType(TripPlanBottomData::TripPlan);
             data.updateDataWithItineraryEntity(TripPlanViewController::itineraryFacts(*plan), std::nullopt);
             auto *footer = new TripPlanFooterView(page);
             // The page is a plain controller, so the footer is handed the navigation stack on
             // which its button opens the bill.
             footer->setNavigationController(navigation());
             footer->setDataSource(data);
             footer->layoutBottomView();
             footer->show();
             ASSERT_TRUE(footer->relatedBillRow()->isVisible());
             ASSERT_TRUE(tvx::test::tapOnWindow(footer->relatedBillButton()));
         },
         fieldList,
         {{"billNumber", "BX12"}, {"billId", "M-12"}, {"mode", 0}}},
        {"bill footer, 关联单据号",
         listedBill([](RQBillReimbursementViewController *bill) {
             auto *footer = qobject_cast<TripPlanFooterView *>(bill->tableView()->tableFooterView());
             ASSERT_TRUE(footer);
             // The footer sits at the end of the table and may be scrolled out of view. It is
             // brought in, and pending events are handled, before the tap needs its position.
             bill->tableView()->ensureWidgetVisible(footer->relatedBillButton());
             QCoreApplication::processEvents();
             ASSERT_TRUE(footer->relatedBillRow()->isVisible());
             ASSERT_TRUE(tvx::test::tapOnWindow(footer->relatedBillButton()));
         }),
         fieldList,
         {{"billNumber", "HC20"}, {"billId", "M-18"}, {"mode", 0}}},
        {"a linked request bill",
         listedBill([](RQBillReimbursementViewController *bill) {
             RQBillTailLabelCell *link = nullptr;
             // The cells are searched anew on each poll, and hidden ones are passed over, so the
             // tap lands on one that is on screen and shows the number part of the link.
             ASSERT_TRUE(waitUntil([&] {
                 for (RQBillTailLabelCell *cell : bill->tableView()->findChildren<RQBillTailLabelCell *>()) {
                     if (cell->isVisible() && cell->tailLabel()->text() == QLatin1String("SQ19"))
                         link = cell;
                 }
                 return link != nullptr;
             }));
             ASSERT_TRUE(tvx::test::tapOnWindow(link));
         }),
         fieldList,
         {{"billNumber", "SQ19"}, {"billId", "RB19"}, {"mode", 0}}},
    };

    for (const Road &road : roads) {
        // Names the road in every failure below, including those raised inside the travel helpers.
        SCOPED_TRACE(road.name);
        road.travel();
        RoadTarget *opened = nullptr;
        // dynamic_cast is needed because RoadTarget has no Q_OBJECT macro of its own. A road that
        // opens nothing ends the whole test here, so the later roads are not tried.
        ASSERT_TRUE(waitUntil([&] { return (opened = dynamic_cast<RoadTarget *>(navigation()->topViewController())) != nullptr; }))
            << road.name;
        EXPECT_EQ(opened->objectName(), road.screen);
        QVariantMap arguments = opened->arguments;
        // The two entries are dropped from the copy without being checked; remove() does nothing
        // on a road that doesn't pass them.
        arguments.remove(QStringLiteral("invoiceEntity"));
        arguments.remove(QStringLiteral("reloadCallBack"));
        // QMap returns its keys sorted, so order doesn't matter, but a missing or an extra
        // argument fails.
        EXPECT_EQ(arguments.keys(), road.arguments.keys());
        // Values are compared as text, so a mode of 3 and one of "3" count as equal.
        for (auto it = road.arguments.constBegin(); it != road.arguments.constEnd(); ++it)
            EXPECT_EQ(arguments.value(it.key()).toString().toStdString(), it.value().toString().toStdString()) << it.key().toStdString();
    }
}

} // namespace
