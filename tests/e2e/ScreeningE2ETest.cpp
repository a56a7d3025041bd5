// Screening "我的单据" in the running application: the demo employee narrows the list to a period
// and a state with taps and keys only, and the list then holds only those bills.
// "我的行程" and "我的发票" open the same screening screen from their own bars.
#include "BaseNavigationController.h"
#include "BaseTableViewCell.h"
#include "BottomButtonView.h"
#include "DemoBackend.h"
#include "E2EApplication.h"
#include "HomePageCell.h"
#include "HomePageController.h"
#include "ModuleInformation.h"
#include "InvoiceListCell.h"
#include "InvoiceListViewController.h"
#include "MultipleOptionsView.h"
#include "QrnSelectDatePicker.h"
#include "RQDateWheel.h"
#include "RQPickerWheel.h"
#include "QrnSelectPickerView.h"
#include "RQBaseButton.h"
#include "RQBillScreeningCell.h"
#include "RQBillScreeningViewController.h"
#include "RQButton.h"
#include "RQOptionPanelRows.h"
#include "RQProgressHUB.h"
#include "RQTableView.h"
#include "TestScreenshot.h"
#include "TestSupport.h"

#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QDir>
#include <QLabel>
#include <QPushButton>

using tvx::test::waitUntil;

namespace {

class ScreeningJourney : public E2EApplication
{
protected:
    // The home page's module of that type, as its tile shows it.
    HomePageCell *homeModule(qint64 type) const
    {
        for (HomePageCell *cell : home()->cells()) {
            if (cell->information() && cell->information()->type == type)
                return cell;
        }
        return nullptr;
    }

    RQBillScreeningCell *screeningRow(RQBillScreeningViewController *screen, int row) const
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return qobject_cast<RQBillScreeningCell *>(screen->tableView()->cellForRowAtIndexPath({0, row}));
    }

    // Taps a date row, types the day into the picker's wheel and confirms.
    void pickDay(RQBillScreeningViewController *screen, int row, const QString &day)
    {
        tap(screeningRow(screen, row));
        QrnSelectDatePicker *picker = nullptr;
        ASSERT_TRUE(waitUntil([&] { return (picker = screen->datePicker()) != nullptr && picker->isVisible(); }));
        // Turns the year, month and day wheels with the arrow keys, one row a press.
        RQDateWheel *wheels = picker->pickerView()->datePicker();
        const QDate target = QDate::fromString(day, QStringLiteral("yyyy-MM-dd"));
        const auto turn = [&](RQDateWheel::Section section, int steps) {
            RQPickerWheel *wheel = wheels->wheel(section);
            tapToFocus(wheel);
            for (int i = 0; i < qAbs(steps); ++i)
                ASSERT_TRUE(tvx::test::pressKeyInFocus(steps > 0 ? Qt::Key_Down : Qt::Key_Up));
        };
        turn(RQDateWheel::Year, target.year() - wheels->dateTime().date().year());
        turn(RQDateWheel::Month, target.month() - wheels->dateTime().date().month());
        turn(RQDateWheel::Day, target.day() - wheels->dateTime().date().day());
        ASSERT_EQ(picker->dateToConfirm().date(), QDate::fromString(day, QStringLiteral("yyyy-MM-dd")));
        tap(picker->pickerView()->confirmBtn());
        ASSERT_TRUE(waitUntil([&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return screen->datePicker() == nullptr;
        }));
    }

    void saveScreenshot(const QString &name)
    {
        tvx::test::saveScreenshot(window(), name);
    }
};

TEST_F(ScreeningJourney, APeriodAndAStateLeaveOnlyThoseBillsInMyBills)
{
    startApplication();
    swipeThroughIntro();
    // "我的单据" asks for a login first.
    HomePageCell *myBills = homeModule(4);
    ASSERT_TRUE(myBills);
    tap(myBills);
    ASSERT_TRUE(waitUntil([&] { return stack() == QStringList({"homePage", "login"}); }))
        << stack().join(QLatin1Char(',')).toStdString() << " " << hudText().toStdString();
    signInOnLoginScreen(QStringLiteral("demo"), QStringLiteral("demo123"));
    ASSERT_TRUE(waitUntil([&] { return !stack().contains(QStringLiteral("login")); }));
    RQProgressHUB::dismiss();
    if (stack() == QStringList({"homePage"})) {
        ASSERT_TRUE(myBills = homeModule(4));
        tap(myBills);
    }
    InvoiceListViewController *bills = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (bills = qobject_cast<InvoiceListViewController *>(topScreen())) != nullptr; }));
    ASSERT_TRUE(waitUntil([&] { return bills->dataSource().dataList.size() == 6; }));
    RQProgressHUB::dismiss();

    // " 筛选" → the screening screen of bill lists.
    ASSERT_TRUE(bills->rightBarButton());
    tap(bills->rightBarButton());
    RQBillScreeningViewController *screen = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (screen = qobject_cast<RQBillScreeningViewController *>(topScreen())) != nullptr; }));
    ASSERT_EQ(screen->dataArray(), (QList<quint32>{1, 3, 4, 5}));
    EXPECT_EQ(screeningRow(screen, 1)->headLabel()->text(), QStringLiteral("创建时间"));

    // The state "审批中" from the popup list.
    tap(screeningRow(screen, 0));
    ASSERT_TRUE(waitUntil([&] { return screen->statePanel() && screen->statePanel()->isShown(); }));
    const QList<BaseTableViewCell *> states = screen->statePanel()->panelRows()->rows();
    ASSERT_EQ(states.size(), 6);
    tap(states.at(1));
    tap(screen->statePanel()->panelRows()->confirmButton());
    ASSERT_TRUE(waitUntil([&] { return screeningRow(screen, 0)->tailLabel()->text() == QStringLiteral("审批中"); }));

    // The period 2026-12-06 to 2026-12-08.
    pickDay(screen, 1, QStringLiteral("2026-12-06"));
    pickDay(screen, 2, QStringLiteral("2026-12-08"));
    EXPECT_EQ(screeningRow(screen, 1)->tailLabel()->text(), QStringLiteral("2026-12-06"));
    EXPECT_EQ(screeningRow(screen, 2)->tailLabel()->text(), QStringLiteral("2026-12-08"));
    saveScreenshot(QStringLiteral("e2e-bill-screening.png"));

    // "确 定": back on the list, which asks again with the criteria.
    const int before = backend().requestCount(QStringLiteral("queryCurrentUserDataList"));
    auto *footer = qobject_cast<BottomButtonView *>(screen->tableView()->tableFooterView());
    ASSERT_TRUE(footer);
    tap(footer->button());
    ASSERT_TRUE(waitUntil([&] { return topScreen() == bills; }));
    ASSERT_TRUE(waitUntil([&] { return backend().requestCount(QStringLiteral("queryCurrentUserDataList")) == before + 1; }));
    const DemoRequestRecord asked = backend().lastRequest(QStringLiteral("queryCurrentUserDataList"));
    EXPECT_EQ(asked.field(QStringLiteral("startTime")), QStringLiteral("2026-12-06"));
    EXPECT_EQ(asked.field(QStringLiteral("endTime")), QStringLiteral("2026-12-08"));
    EXPECT_EQ(asked.field(QStringLiteral("billStatus")), QStringLiteral("1"));
    EXPECT_EQ(asked.field(QStringLiteral("pageNum")), QStringLiteral("1"));

    // Only the two bills in approval created in that period are shown.
    ASSERT_TRUE(waitUntil([&] { return bills->dataSource().dataList.size() == 2; }));
    QStringList shown;
    for (int section = 0; section < bills->tableView()->numberOfSections(); ++section) {
        auto *cell = qobject_cast<InvoiceListCell *>(bills->tableView()->cellForRowAtIndexPath(RQIndexPath::indexPathForRow(0, section)));
        ASSERT_TRUE(cell);
        shown << cell->billnumberLabel()->text();
        EXPECT_EQ(cell->billStatusLabel()->text(), QStringLiteral("审批中"));
    }
    EXPECT_EQ(shown, QStringList({"SQ202612080053", "BX202612070054"}));
}

// "我的行程" and "我的发票" open the same screening screen from their bars, of their own kind; "确 定"
// brings the user back to the list it screens.
TEST_F(ScreeningJourney, MyTripsAndMyInvoicesOpenTheirScreening)
{
    signInAndReturnHome();
    const auto screenAndConfirm = [&](BaseViewController *list, QList<quint32> rows) {
        ASSERT_TRUE(list->rightBarButton());
        tap(list->rightBarButton());
        RQBillScreeningViewController *screen = nullptr;
        ASSERT_TRUE(waitUntil([&] { return (screen = qobject_cast<RQBillScreeningViewController *>(topScreen())) != nullptr; }))
            << stack().join(',').toStdString();
        EXPECT_EQ(screen->dataArray(), rows);
        auto *footer = qobject_cast<BottomButtonView *>(screen->tableView()->tableFooterView());
        ASSERT_TRUE(footer);
        tap(footer->button());
        ASSERT_TRUE(waitUntil([&] { return topScreen() == list; })) << stack().join(',').toStdString();
    };

    tapHomeModule(2);
    ASSERT_TRUE(waitUntil([&] { return stack() == QStringList({"homePage", "tripListScreen"}); })) << stack().join(',').toStdString();
    BaseViewController *trips = topScreen();
    RQProgressHUB::dismiss();
    ASSERT_NO_FATAL_FAILURE(screenAndConfirm(trips, {1, 3, 4, 5}));
    while (stack().size() > 1)
        tapBack();

    tapManagedModule(9);
    BaseViewController *invoices = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (invoices = topScreen()) && invoices->title() == QStringLiteral("我的发票"); }));
    RQProgressHUB::dismiss();
    ASSERT_NO_FATAL_FAILURE(screenAndConfirm(invoices, {7, 3, 4}));
}

} // namespace
