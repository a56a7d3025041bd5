// "我的单据" in the running application: a finger that slides across a bill's row, sideways or
// up the list, opens nothing; a finger that lifts where it touched opens the bill, also after a
// long hold.
#include "BaseNavigationController.h"
#include "E2EApplication.h"
#include "InvoiceListViewController.h"
#include "RQProgressHUB.h"
#include "RQTableView.h"
#include "TestSupport.h"

#include <QCoreApplication>
#include <QTest>

using tvx::test::fingerOnWindow;
using tvx::test::waitUntil;

namespace {

class MyBillsGestures : public E2EApplication
{
protected:
    InvoiceListViewController *openMyBills()
    {
        tapHomeModule(4);
        InvoiceListViewController *bills = nullptr;
        EXPECT_TRUE(waitUntil([&] { return (bills = qobject_cast<InvoiceListViewController *>(topScreen())) != nullptr; }))
            << stack().join(',').toStdString();
        EXPECT_TRUE(waitUntil([&] { return bills && !bills->dataSource().dataList.isEmpty(); }));
        RQProgressHUB::dismiss();
        return bills;
    }
};

struct MyBillsGesture
{
    const char *name;
    QList<QPoint> path; // from the touch, in steps; the finger lifts at the last point
    int holdMs;         // still on the row before the moves
    bool opens;
};

TEST_F(MyBillsGestures, OnlyAFingerThatLiftsWhereItTouchedOpensTheBill)
{
    startApplication();
    swipeThroughIntro();
    signInAndReturnHome();
    InvoiceListViewController *bills = openMyBills();
    ASSERT_TRUE(bills);

    const MyBillsGesture gestures[] = {
        {"sideways to the right", {QPoint(30, 1), QPoint(90, 2), QPoint(150, 2)}, 0, false},
        {"sideways to the left", {QPoint(-30, 0), QPoint(-90, -1), QPoint(-140, -1)}, 0, false},
        {"sideways and back", {QPoint(60, 0), QPoint(20, 0), QPoint(2, 0)}, 0, false},
        {"up the list", {QPoint(0, -20), QPoint(1, -60), QPoint(1, -100)}, 0, false},
        {"tap", {QPoint(0, 0)}, 0, true},
        {"tap with a tremble", {QPoint(2, 1), QPoint(3, 2)}, 0, true},
        {"long press", {QPoint(0, 0)}, 800, true},
    };
    for (const MyBillsGesture &gesture : gestures) {
        SCOPED_TRACE(gesture.name);
        RQTableView *table = bills->tableView();
        table->setContentOffsetY(0);
        QCoreApplication::processEvents();
        const QStringList before = stack();
        QWidget *row = table->cellForRowAtIndexPath(RQIndexPath::indexPathForRow(0, 0));
        ASSERT_TRUE(row);
        QWidget *top = window();
        const QPoint touch = row->mapTo(top, QPoint(row->width() / 2, row->height() / 2));
        fingerOnWindow(top, QEvent::MouseButtonPress, touch);
        if (gesture.holdMs > 0)
            QTest::qWait(gesture.holdMs);
        for (const QPoint &step : gesture.path)
            fingerOnWindow(top, QEvent::MouseMove, touch + step);
        fingerOnWindow(top, QEvent::MouseButtonRelease, touch + gesture.path.last());
        QCoreApplication::processEvents();
        if (!gesture.opens) {
            EXPECT_EQ(stack().join(QLatin1Char(',')).toStdString(), before.join(QLatin1Char(',')).toStdString());
            continue;
        }
        ASSERT_TRUE(waitUntil([&] { return stack().size() == before.size() + 1; })) << stack().join(',').toStdString();
        EXPECT_NE(topScreen(), bills);
        RQProgressHUB::dismiss();
        tapBack();
        ASSERT_TRUE(waitUntil([&] { return topScreen() == bills; })) << stack().join(',').toStdString();
    }
}

} // namespace
