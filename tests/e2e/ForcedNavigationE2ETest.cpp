// A screen opened from outside the screen in use (a desktop quick action, a tapped push notice)
// leaves nothing of the old screen open over it: a sheet or question the user left open goes
// unanswered, and the old screen keeps what was typed in it.
#include "AlertViewController.h"
#include "BookingFloatingView.h"
#include "BusinessTravelBookingBaseViewController.h"
#include "BillJourney.h"
#include "DemoBackend.h"
#include "HomeBottomView.h"
#include "HomePageController.h"
#include "InvoiceListViewController.h"
#include "QrnActionSheet.h"
#include "RQBillTailTextViewCell.h"
#include "RQMyCenterViewController.h"
#include "RQPersonHeadView.h"
#include "RQPersonSettingViewController.h"
#include "RQProgressHUB.h"
#include "RQReceiptViewController.h"
#include "RQAlertView.h"
#include "TestSupport.h"
#include "YbPopMenuView.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPushButton>
#include <QTest>

using tvx::test::waitUntil;

namespace {

class ForcedNavigationJourney : public BillJourney
{
protected:
    // An overlay of that kind shown on the window now, without waiting for one.
    template<class T>
    T *shownOverlay() const
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (T *overlay : window()->findChildren<T *>(Qt::FindDirectChildrenOnly)) {
            if (overlay->isVisible())
                return overlay;
        }
        return nullptr;
    }

    // The application goes to the background and a notice about a bill is tapped.
    void tapABillNotice()
    {
        const QJsonObject message =
            backend().fixture(QStringLiteral("messages-demo.json")).value(QLatin1String("messages")).toArray().at(2).toObject();
        QJsonObject notice;
        for (const char *key : {"notiType", "billId", "billnumber", "taskId", "nodeId"})
            notice.insert(QLatin1String(key), message.value(QLatin1String(key)));
        app()->applicationWillResignActive();
        app()->applicationDidEnterBackground();
        pushLine(QJsonDocument(QJsonObject{{QStringLiteral("type"), QStringLiteral("response")}, {QStringLiteral("userInfo"), notice}})
                     .toJson(QJsonDocument::Compact));
    }

    QList<RQReceiptViewController *> billsOnTheStack() const
    {
        QList<RQReceiptViewController *> bills;
        for (BaseViewController *screen : navigation()->viewControllers()) {
            if (auto *bill = qobject_cast<RQReceiptViewController *>(screen))
                bills << bill;
        }
        return bills;
    }
};

TEST_F(ForcedNavigationJourney, AQuickActionTakesAnOpenSheetAway)
{
    RQMyCenterViewController *centre = signInThroughTheCentre();
    ASSERT_TRUE(centre);
    tap(centre->headView()->actionBtn());
    ASSERT_TRUE(waitUntil([&] { return stack() == QStringList({"homePage", "myCenter", "personSetting"}); }));
    auto *settings = qobject_cast<RQPersonSettingViewController *>(topScreen());
    ASSERT_TRUE(settings);
    tap(rowCaptioned(settings, QStringLiteral("性别")));
    QrnActionSheet *sheet = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (sheet = shownOverlay<QrnActionSheet>()) != nullptr; }));
    ASSERT_EQ(sheet->dataSource(), QStringList({QStringLiteral("男"), QStringLiteral("女")}));

    // The desktop entry's "我的单据".
    app()->quickActionChosen(QStringLiteral("64"));
    ASSERT_TRUE(waitUntil([&] { return qobject_cast<InvoiceListViewController *>(topScreen()) != nullptr; }))
        << stack().join(',').toStdString();
    EXPECT_EQ(shownOverlay<QrnActionSheet>(), nullptr);
    EXPECT_EQ(stack().size(), 2);
}

TEST_F(ForcedNavigationJourney, APushedBillTakesTheDraftQuestionAwayAndTheFormKeepsItsText)
{
    signInAndOpenNewTravelBill();
    RQReceiptViewController *form = billScreen();
    auto *summary = shownInBill<RQBillTailTextViewCell>(QStringLiteral("field_main_remark"), 60);
    ASSERT_TRUE(summary);
    tapAndType(summary->textView(), QStringLiteral("客户拜访"));
    RQProgressHUB::dismiss();
    tap(form->leftBarButton());
    ASSERT_TRUE(shownAlert(QStringLiteral("billLeaveAlert")));

    // The user leaves the application and comes back through a notice about another bill.
    const QJsonObject message =
        backend().fixture(QStringLiteral("messages-demo.json")).value(QLatin1String("messages")).toArray().at(2).toObject();
    tapABillNotice();
    ASSERT_TRUE(waitUntil([&] { return billsOnTheStack().size() == 2; })) << stack().join(',').toStdString();
    app()->applicationWillEnterForeground();
    app()->applicationDidBecomeActive();
    RQReceiptViewController *pushed = billsOnTheStack().last();
    EXPECT_EQ(topScreen(), pushed);
    EXPECT_EQ(pushed->billId(), message.value(QLatin1String("main_id")).toString());
    // Nothing of the form is left over the notice's bill.
    EXPECT_EQ(shownOverlay<RQAlertView>(), nullptr);
    EXPECT_EQ(billsOnTheStack().first(), form);

    // Back on the form, its text is there and "<" asks again; "取消" closes the form, not another.
    ASSERT_TRUE(waitUntil([&] { return !pushed->receiptManager()->sectionModels.isEmpty(); }));
    RQProgressHUB::dismiss();
    tapBack();
    ASSERT_EQ(topScreen(), form);
    EXPECT_EQ(summary->textView()->toPlainText(), QStringLiteral("客户拜访"));
    tap(form->leftBarButton());
    tapAlertButton(QStringLiteral("billLeaveAlert"), QStringLiteral("取消"));
    ASSERT_TRUE(waitUntil([&] { return stack() == QStringList({"homePage", "RQBillTypeController"}); }))
        << stack().join(',').toStdString();
}

// The booking screen hides its floating "+" while its grid menu is open; a notice that takes the
// menu away leaves the screen beneath with its "+" back.
TEST_F(ForcedNavigationJourney, ABookingScreenLeftUnderANoticeKeepsItsQuickAddButton)
{
    signInAndReturnHome(QStringLiteral("demo"));
    tap(home()->bottomView()->chaiLvBtn());
    BusinessTravelBookingBaseViewController *booking = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (booking = qobject_cast<BusinessTravelBookingBaseViewController *>(topScreen())) != nullptr; }));
    ASSERT_TRUE(waitUntil([&] { return booking->floatingView() && booking->floatingView()->isVisible(); }));
    // The floating window settles at its side first; a tap before that moves it instead.
    const auto menuShown = [&] { return booking->popView() && booking->popView()->isShown(); };
    for (int attempt = 0; attempt < 4 && !menuShown(); ++attempt) {
        QTest::qWait(700);
        tap(booking->floatingView());
        waitUntil(menuShown, 2000);
    }
    ASSERT_TRUE(menuShown());
    EXPECT_FALSE(booking->floatingView()->isVisible());

    tapABillNotice();
    ASSERT_TRUE(waitUntil([&] { return billsOnTheStack().size() == 1 && topScreen() == billsOnTheStack().first(); }))
        << stack().join(',').toStdString();
    app()->applicationWillEnterForeground();
    app()->applicationDidBecomeActive();
    EXPECT_EQ(shownOverlay<YbPopMenuView>(), nullptr);
    ASSERT_TRUE(waitUntil([&] { return !billsOnTheStack().first()->receiptManager()->sectionModels.isEmpty(); }));
    RQProgressHUB::dismiss();
    tapBack();
    ASSERT_EQ(topScreen(), booking);
    ASSERT_TRUE(waitUntil([&] { return booking->floatingView() && booking->floatingView()->isVisible(); }));
    // And it opens the menu again.
    for (int attempt = 0; attempt < 4 && !menuShown(); ++attempt) {
        QTest::qWait(700);
        tap(booking->floatingView());
        waitUntil(menuShown, 2000);
    }
    EXPECT_TRUE(menuShown());
}

} // namespace
