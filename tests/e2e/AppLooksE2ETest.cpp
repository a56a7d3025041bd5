// How screens look in the running application, reached by taps from the home page on the demo
// data: the add-signer search says nothing, the tab-bar shell has one bottom bar, the invoice
// card keeps equal margins, payees are white cards apart from each other, the folded notice shows
// its line whole, personal-centre rows read as live, and every message row reads whole.

#include "BillJourney.h"

#include "BaseTabBarController.h"
#include "BaseTableViewCell.h"
#include "DemoBackend.h"
#include "DemoEnvelope.h"
#include "DeviceManager.h"
#include "HomeBottomView.h"
#include "HomePageController.h"
#include "HomePageHeaderView.h"
#include "InvoiceVettingViewController.h"
#include "MyInvoiceListViewController.h"
#include "MyInvoiceVerifyDetailViewController.h"
#include "RQAlertPopSingleView.h"
#include "RQAlertPopViewController.h"
#include "RQAssociationDataViewController.h"
#include "RQBillLabelImageViewCell.h"
#include "RQButton.h"
#include "RQColor.h"
#include "RQIndexPath.h"
#include "RQMessageCenterUnreadCell.h"
#include "RQMyCenterCell.h"
#include "RQMyCenterViewController.h"
#include "RQNoteView.h"
#include "RQProgressHUB.h"
#include "RQRelatedReceiptCell.h"
#include "RQContactSearchBar.h"
#include "RQSearchHeadView.h"
#include "RQSignPersonViewController.h"
#include "RQTableView.h"
#include "RQUserDefaults.h"
#include "SegmentViewController.h"
#include "TestGeometry.h"
#include "TestScreenshot.h"
#include "TestSupport.h"
#include "TripPlanBottomView.h"
#include "TripPlanViewController.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <functional>

using tvx::test::waitUntil;

namespace {

class AppLooksE2E : public BillJourney
{
protected:
    int requests(const char *action) { return backend().requestCount(QString::fromLatin1(action)); }

    void saveWindow(const QString &name)
    {
        QCoreApplication::processEvents();
        tvx::test::saveScreenshot(window(), name);
    }

    // The window as drawn now.
    QImage windowImage() const
    {
        QCoreApplication::processEvents();
        return window()->grab().toImage();
    }

    // Shown texts of the window that read exactly so and that a user can see.
    QList<tvx::test::ShownText> visibleTexts(const QString &text) const
    {
        QList<tvx::test::ShownText> found;
        for (const tvx::test::ShownText &shown : tvx::test::shownTexts(window())) {
            if (shown.text == text && !tvx::test::visibleRect(shown.widget).isEmpty())
                found << shown;
        }
        return found;
    }
};

TEST_F(AppLooksE2E, SearchingForASignerSaysNothing)
{
    startApplication();
    swipeThroughIntro();
    tap(home()->bottomView()->shenPiBtn());
    ASSERT_TRUE(waitUntil([&] { return stack() == QStringList({"homePage", "login"}); }));
    signInOnLoginScreen(QStringLiteral("manager"), QStringLiteral("demo123"));
    ASSERT_TRUE(waitUntil([&] { return stack() == QStringList({"homePage", "invoiceVetting"}); }));
    // The colleague's plans reach the approver once trips are asked for: 我的行程, then 审批.
    tapBack();
    tapHomeModule(2);
    ASSERT_TRUE(waitUntil([&] { return stack() == QStringList({"homePage", "tripListScreen"}); }));
    ASSERT_TRUE(waitUntil([&] { return requests("queryTripPlanListApp") >= 1; }));
    tapBack();
    tap(home()->bottomView()->shenPiBtn());
    ASSERT_TRUE(waitUntil([&] { return stack() == QStringList({"homePage", "invoiceVetting"}); }));
    auto *approvals = qobject_cast<SegmentViewController *>(topScreen());
    ASSERT_TRUE(approvals);
    auto *toDo = qobject_cast<InvoiceVettingViewController *>(approvals->viewControllers().at(0));
    ASSERT_TRUE(waitUntil([&] { return !toDo->dataSource().dataList.isEmpty(); }));
    int planRow = -1;
    for (qsizetype i = 0; i < toDo->dataSource().dataList.size() && planRow < 0; ++i) {
        if (toDo->dataSource().dataList.at(i).isTripPlan())
            planRow = int(i);
    }
    ASSERT_GE(planRow, 0) << "no plan waits for the approver";
    tapRow(toDo, 0, planRow);
    TripPlanViewController *plan = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (plan = qobject_cast<TripPlanViewController *>(topScreen())) != nullptr; }));
    ASSERT_TRUE(waitUntil([&] { return plan->bottomBar() && !plan->bottomBar()->approvalRow()->isHidden(); }));

    // 更多 → 加签: the picker with the frequent signers.
    tap(plan->bottomBar()->rightButton());
    RQAlertPopViewController *menu = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (menu = newestShown<RQAlertPopViewController>(window())) != nullptr; }));
    auto *addSigner = menu->findChild<RQAlertPopSingleView *>(QStringLiteral("RQAlertPopSingleView_1"));
    ASSERT_TRUE(addSigner);
    tap(addSigner->button());
    RQSignPersonViewController *picker = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (picker = qobject_cast<RQSignPersonViewController *>(topScreen())) != nullptr; }));
    ASSERT_TRUE(waitUntil([&] { return !picker->dataSource().dataList.isEmpty(); }));
    RQProgressHUB::dismiss();

    // A search of the user's contacts that finds someone ("李"), then one that finds no one
    // ("王"): each answer shows in the list, and no notice comes with either.
    RQContactSearchBar *search = picker->searchBar();
    ASSERT_TRUE(search);
    QStringList notices;
    const auto noting = [&](const std::function<bool()> &condition) {
        return [&, condition] {
            if (!hudText().isEmpty() && !notices.contains(hudText()))
                notices << hudText();
            return condition();
        };
    };
    tapAndType(search->searchField(), QStringLiteral("李"));
    ASSERT_TRUE(waitUntil(noting([&] { return !picker->dataSource().dataList.isEmpty() && requests("queryFlightPersonsInfoApp") == 1; })));
    search->searchField()->selectAll();
    ASSERT_TRUE(tvx::test::typeIntoFocus(QStringLiteral("王")));
    ASSERT_EQ(search->searchField()->text(), QStringLiteral("王"));
    ASSERT_TRUE(waitUntil(noting([&] { return picker->dataSource().dataList.isEmpty(); })));
    for (int i = 0; i < 10; ++i) {
        QCoreApplication::processEvents();
        noting([] { return true; })();
    }
    EXPECT_GE(requests("queryFlightPersonsInfoApp"), 2);
    EXPECT_EQ(notices, QStringList()) << notices.join(',').toStdString();
}

// The tab shell's 首页 tab is the home page as it is: its grid, then its own bottom bar with
// 差旅, 审批, 数据 and 我的, ending where the tab bar begins, with no gap between.
TEST_F(AppLooksE2E, TheTabBarShellsHomeTabKeepsItsOwnBottomBar)
{
    RQUserDefaults::setPrevioudShowIntroImageVersion(DeviceManager::share()->appVersion());
    AppDelegate::Options options;
    options.shell = AppDelegate::Shell::TabBar;
    startApplication(options);
    auto *tabs = qobject_cast<BaseTabBarController *>(app()->rootViewController());
    ASSERT_TRUE(tabs);
    ASSERT_TRUE(home());
    ASSERT_TRUE(waitUntil([&] { return tabs->tabBar()->isVisible(); }));
    saveWindow(QStringLiteral("looks-tab-bar-shell.png"));

    const QRect bar = tvx::test::windowRect(tabs->tabBar());
    auto *bottom = home()->findChild<HomeBottomView *>();
    ASSERT_TRUE(bottom);
    ASSERT_TRUE(bottom->isVisible());
    const QRect homeBar = tvx::test::visibleRect(bottom);
    EXPECT_EQ(homeBar.bottom() + 1, bar.top());
    QWidget *grid = home()->findChild<QWidget *>(QStringLiteral("homeCollectionView"));
    ASSERT_TRUE(grid);
    EXPECT_EQ(tvx::test::visibleRect(grid).bottom() + 1, homeBar.top());
    for (const QString &text : {QStringLiteral("差旅"), QStringLiteral("审批"), QStringLiteral("数据")}) {
        const QList<tvx::test::ShownText> shown = visibleTexts(text);
        ASSERT_EQ(shown.size(), 1) << text.toStdString();
        EXPECT_TRUE(bottom->isAncestorOf(shown.first().widget)) << text.toStdString();
    }
    // "我的" twice: the home page's own and the tab bar's.
    const QList<tvx::test::ShownText> mine = visibleTexts(QStringLiteral("我的"));
    ASSERT_EQ(mine.size(), 2);
}

TEST_F(AppLooksE2E, TheInvoiceCardKeepsEqualMargins)
{
    signInAndReturnHome();
    tapManagedModule(9);
    SegmentViewController *invoices = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (invoices = qobject_cast<SegmentViewController *>(topScreen())) != nullptr; }));
    auto *unfinished = qobject_cast<MyInvoiceListViewController *>(invoices->viewControllers().at(0));
    ASSERT_TRUE(unfinished);
    ASSERT_TRUE(waitUntil([&] { return !unfinished->dataSource().dataList.isEmpty(); }));
    RQProgressHUB::dismiss();
    tapRow(unfinished, 0);
    MyInvoiceVerifyDetailViewController *detail = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (detail = qobject_cast<MyInvoiceVerifyDetailViewController *>(topScreen())) != nullptr; }));
    ASSERT_TRUE(waitUntil([&] { return detail->invoiceDetailEntity().has_value(); }));
    RQProgressHUB::dismiss();
    saveWindow(QStringLiteral("looks-invoice-detail.png"));

    QWidget *shownCard = detail->findChild<QWidget *>(QStringLiteral("invoiceDetailCard"));
    ASSERT_TRUE(shownCard);
    const QRect card = tvx::test::visibleRect(shownCard);
    const QRect page = tvx::test::windowRect(detail);
    ASSERT_FALSE(card.isEmpty());
    EXPECT_EQ(card.left() - page.left(), page.right() - card.right());
    EXPECT_GT(card.left() - page.left(), 0);
    EXPECT_EQ(card.top() - page.top(), card.left() - page.left());
    // What a user sees: grey page on both sides of the white card, at the card's middle.
    const QImage image = windowImage();
    const int y = card.center().y();
    EXPECT_EQ(image.pixelColor(card.left() - 2, y), image.pixelColor(card.right() + 2, y));
    EXPECT_NE(image.pixelColor(card.left() - 2, y), QColor(Qt::white));
}

TEST_F(AppLooksE2E, PayeesAreWhiteRecordsOneUnderTheOther)
{
    signInAndOpenNewTravelBill();
    auto *payee = shownInBill<RQBillLabelImageViewCell>(QStringLiteral("field_payment_receiveName"), 60);
    ASSERT_TRUE(payee);
    tap(payee);
    RQAssociationDataViewController *payees = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (payees = qobject_cast<RQAssociationDataViewController *>(topScreen())) != nullptr; }));
    ASSERT_TRUE(waitUntil([&] { return payees->data().size() >= 3; })) << hudText().toStdString();
    QWidget *first = nullptr;
    QWidget *second = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        first = shownNamed(QStringLiteral("associationHeader0"));
        second = shownNamed(QStringLiteral("associationHeader1"));
        return first && second;
    }));
    RQProgressHUB::dismiss();
    saveWindow(QStringLiteral("looks-payee-list.png"));

    const QRect one = tvx::test::windowRect(first);
    const QRect two = tvx::test::windowRect(second);
    const QImage image = windowImage();
    // Each payee is white behind its lines, the next one right under it: a record is its head and
    // its lines, with no space of its own below.
    EXPECT_EQ(image.pixelColor(one.left() + 5, one.top() + 3), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(two.left() + 5, two.top() + 3), QColor(Qt::white));
    EXPECT_EQ(two.top(), one.bottom() + 1);
}

TEST_F(AppLooksE2E, TheFoldedNoticeShowsItsFirstLineAloneAndWhole)
{
    // The home data as the server sends it, its first notice a short one: the second notice then
    // starts within the folded strip's height.
    QJsonObject data = backend().fixture(QStringLiteral("home-main-page-data.json")).value(QLatin1String("rspData")).toObject();
    QJsonArray notices = data.value(QLatin1String("noticeList")).toArray();
    ASSERT_GE(notices.size(), 2);
    QJsonObject first = notices.at(0).toObject();
    first.insert(QStringLiteral("info"), QStringLiteral("年度报销截止提醒"));
    notices.replace(0, first);
    data.insert(QStringLiteral("noticeList"), notices);
    const QString second = notices.at(1).toObject().value(QLatin1String("info")).toString();
    backend().scriptReply(QStringLiteral("queryMainPageDataApp"), DemoEnvelope::success(data));

    signInAndReturnHome();
    auto *header = home()->findChild<HomePageHeaderView *>();
    ASSERT_TRUE(header);
    RQNoteView *panel = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        panel = header->findChild<RQNoteView *>();
        return panel && panel->isVisible() && panel->noteList().value(0) == QStringLiteral("年度报销截止提醒")
               && panel->y() == header->height() - int(RQNoteView::kFoldedStrip);
    }));
    QCoreApplication::processEvents();
    saveWindow(QStringLiteral("looks-home-signed-in.png"));
    // The first notice whole on its line, nothing of the second in the strip.
    const QList<tvx::test::ShownText> texts = tvx::test::shownTexts(panel);
    EXPECT_EQ(tvx::test::listed(tvx::test::textsCutWithoutEllipsis(texts)), "");
    QStringList shown;
    for (const tvx::test::ShownText &text : texts)
        shown << text.text;
    EXPECT_TRUE(shown.contains(QStringLiteral("年度报销截止提醒"))) << shown.join('|').toStdString();
    EXPECT_FALSE(shown.contains(second)) << shown.join('|').toStdString();
}

TEST_F(AppLooksE2E, PersonalCentreRowsReadInTheirGrey)
{
    RQMyCenterViewController *centre = signInThroughTheCentre();
    ASSERT_TRUE(centre);
    QList<RQMyCenterCell *> rows;
    ASSERT_TRUE(waitUntil([&] {
        rows.clear();
        for (RQMyCenterCell *row : centre->findChildren<RQMyCenterCell *>()) {
            if (!tvx::test::visibleRect(row).isEmpty())
                rows << row;
        }
        return rows.size() >= 3;
    }));
    // Each row's title is drawn in the palette's middling grey on the white row.
    for (RQMyCenterCell *row : rows) {
        const QImage title = tvx::test::visibleImage(row->headLabel());
        EXPECT_GT(tvx::test::pixelsNear(title, RQColor::ordinaryMiddlingColor(), 30), 20) << row->headLabel()->text().toStdString();
        EXPECT_LT(tvx::test::pixelsNear(title, RQColor::importantBlackColor(), 10), 5) << row->headLabel()->text().toStdString();
    }
}

TEST_F(AppLooksE2E, EveryMessageRowReadsWhole)
{
    // The approver's messages: tasks waiting for him carry the approval bar, which leaves the
    // text fewer lines.
    startApplication();
    swipeThroughIntro();
    tapHomeModule(10);
    ASSERT_TRUE(waitUntil([&] { return stack() == QStringList({"homePage", "login"}); }));
    signInOnLoginScreen(QStringLiteral("manager"), QStringLiteral("demo123"));
    ASSERT_TRUE(waitUntil([&] { return stack().value(1) == QLatin1String("myMessages"); })) << stack().join(',').toStdString();
    auto *messages = qobject_cast<BaseTableViewController *>(topScreen());
    ASSERT_TRUE(messages);
    ASSERT_TRUE(waitUntil([&] { return messages->tableView()->numberOfSections() > 3; }));
    RQProgressHUB::dismiss();
    QCoreApplication::processEvents();
    saveWindow(QStringLiteral("looks-my-messages.png"));
    // Every row wholly in sight reads whole: what does not fit ends in "…".
    QStringList faults;
    int whole = 0;
    int barred = 0;
    for (BaseTableViewCell *row : messages->tableView()->visibleCells()) {
        if (tvx::test::visibleRect(row) != tvx::test::windowRect(row))
            continue;
        ++whole;
        auto *message = qobject_cast<RQMessageCenterUnreadCell *>(row);
        barred += message && message->dataSource().canShenPi() ? 1 : 0;
        faults << tvx::test::rowFaults(row);
    }
    EXPECT_GE(whole, 3);
    EXPECT_GE(barred, 1);
    EXPECT_EQ(tvx::test::listed(faults), "");
}

} // namespace
