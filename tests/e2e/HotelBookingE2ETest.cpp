// A hotel stay booked in the running application: from the home page's booking button the demo
// employee switches the booking window to hotels, searches Beijing by a brand's key and picks its
// first hotel, looks at its photos, books its first room with its cheapest rate plan, gives the
// trip reason and confirms; the stay lands in a new local trip plan that opens on its own screen.

#include "E2EApplication.h"

#include "AlertLabelView.h"
#include "BaseNavigationController.h"
#include "BaseTableViewCell.h"
#include "BookingFloatingView.h"
#include "BusinessTravelBookingBaseViewController.h"
#include "DemoBackend.h"
#include "DispersionAlignLabel.h"
#include "HomePageController.h"
#include "HotelBookViewController.h"
#include "HotelConfirmOrderController.h"
#include "HotelDetailHeadView.h"
#include "HotelDetailRoomInfoCell.h"
#include "HotelDetailsViewController.h"
#include "HotelFillOrdersViewController.h"
#include "HotelIntroductionViewController.h"
#include "HotelKeysSearchViewController.h"
#include "HotelKeysView.h"
#include "HotelListCell.h"
#include "HotelListViewController.h"
#include "PjPhotoBrowser.h"
#include "RQComfirmPriceBottomView.h"
#include "PlaceholderTextView.h"
#include "QrnOverlay.h"
#include "RQCommonCell.h"
#include "RQDimDepartmentViewController.h"
#include "RQIndexPath.h"
#include "RQTableView.h"
#include "RQAlertTextView.h"
#include "RQCustomAlertView.h"
#include "RQHUDView.h"
#include "RQProgressHUB.h"
#include "TestSupport.h"
#include "TmvPlacehoderTextView.h"
#include "TripDataBaseManager.h"
#include "TripPlanViewController.h"
#include "desks/DemoBillLedger.h"
#include "RQButton.h"
#include "TripPlanListViewController.h"
#include "TripPlanBottomView.h"
#include "OtherEntity.h"
#include "MyTripListCell.h"
#include "ItineraryEntity.h"
#include "BottomButtonView.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDate>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using tvx::test::waitUntil;

namespace {

class HotelBookingE2E : public E2EApplication
{
protected:
    // From the home page: the booking window's hotels, the first Beijing hotel, its first room
    // with its cheapest rate plan: the order form.
    HotelFillOrdersViewController *fillFirstRoom()
    {
        BusinessTravelBookingBaseViewController *container = openBookingMenuItem(QStringLiteral("酒店"));
        HotelBookViewController *form = nullptr;
        if (!container || !waitUntil([&] { return (form = qobject_cast<HotelBookViewController *>(container->currentViewController())) != nullptr; }))
            return nullptr;
        QApplication::processEvents();
        tap(form->tableView()->tableFooterView()->findChild<QAbstractButton *>());
        HotelListViewController *list = nullptr;
        if (!waitUntil([&] { return (list = qobject_cast<HotelListViewController *>(topScreen())) && !list->dataSource().dataList.isEmpty(); }))
            return nullptr;
        QApplication::processEvents();
        tap(newestShown<HotelListCell>(list, QStringLiteral("hotelListCell0")));
        HotelDetailsViewController *detail = nullptr;
        if (!waitUntil([&] { return (detail = qobject_cast<HotelDetailsViewController *>(topScreen())) && !detail->dataSource().roomtypeinfo.isEmpty(); }))
            return nullptr;
        QApplication::processEvents();
        HotelDetailRoomInfoCell *room = newestShown<HotelDetailRoomInfoCell>(detail, QStringLiteral("hotelRoomCell1"));
        if (!room)
            return nullptr;
        tap(room->button());
        HotelFillOrdersViewController *fill = nullptr;
        if (!waitUntil([&] { return (fill = qobject_cast<HotelFillOrdersViewController *>(topScreen())) != nullptr; }))
            return nullptr;
        QApplication::processEvents();
        return fill;
    }

    // The order filled: the confirm screen once its rows show.
    HotelConfirmOrderController *confirmFirstRoom()
    {
        HotelFillOrdersViewController *fill = fillFirstRoom();
        if (!fill)
            return nullptr;
        tap(fill->bottomBar()->button());
        HotelConfirmOrderController *confirm = nullptr;
        if (!waitUntil([&] {
                return (confirm = qobject_cast<HotelConfirmOrderController *>(topScreen())) && confirm->bottomBar()
                    && !confirm->cellArray().isEmpty();
            }))
            return nullptr;
        QApplication::processEvents();
        return confirm;
    }
};

TEST_F(HotelBookingE2E, KeywordSearchToARoomConfirmedIntoATripPlan)
{
    signInAndReturnHome(QStringLiteral("demo"));

    // The booking window, switched to hotels through its floating menu.
    BusinessTravelBookingBaseViewController *container = openBookingMenuItem(QStringLiteral("酒店"));
    ASSERT_TRUE(container);
    HotelBookViewController *form = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (form = qobject_cast<HotelBookViewController *>(container->currentViewController())) != nullptr; }));
    QApplication::processEvents();
    EXPECT_EQ(form->showCityName(), QStringLiteral("北京"));

    // A keyword: the first brand's key, then its first hotel among the results.
    tap(newestShown<BaseTableViewCell>(form, QStringLiteral("hotelKeywordCell")));
    HotelKeysSearchViewController *keywords = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (keywords = qobject_cast<HotelKeysSearchViewController *>(topScreen())) != nullptr; }));
    ASSERT_TRUE(waitUntil([&] { return keywords->isShowingKeys(); }));
    QApplication::processEvents();
    QPushButton *brandKey = nullptr;
    for (QPushButton *key : keywords->topKeyView()->keyButtons()) {
        if (key->text() == QStringLiteral("品牌甲"))
            brandKey = key;
    }
    ASSERT_TRUE(brandKey);
    tap(brandKey);
    ASSERT_TRUE(waitUntil([&] { return !keywords->dataSource().isEmpty(); }));
    QApplication::processEvents();
    const QString chosenKeyword = keywords->dataSource().first().objname;
    EXPECT_TRUE(chosenKeyword.contains(QStringLiteral("品牌甲")));
    tap(newestShown<BaseTableViewCell>(keywords, QStringLiteral("hotelKeyCell0")));
    ASSERT_TRUE(waitUntil([&] { return form->hotelPushInformation().keys == chosenKeyword; }));
    ASSERT_TRUE(waitUntil([&] { return form->isVisible(); }));
    QApplication::processEvents();

    tap(form->tableView()->tableFooterView()->findChild<QAbstractButton *>());
    HotelListViewController *list = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (list = qobject_cast<HotelListViewController *>(topScreen())) != nullptr; }));
    ASSERT_TRUE(waitUntil([&] { return !list->dataSource().dataList.isEmpty(); }));
    EXPECT_EQ(backend().lastRequest(QStringLiteral("queryHotelList")).field(QStringLiteral("keyword")), chosenKeyword);
    for (const SingleHotel &hotel : list->dataSource().dataList)
        EXPECT_TRUE(hotel.hotelname.contains(QStringLiteral("品牌甲"))) << hotel.hotelname.toStdString();
    QApplication::processEvents();
    tap(newestShown<HotelListCell>(list, QStringLiteral("hotelListCell0")));

    HotelDetailsViewController *detail = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (detail = qobject_cast<HotelDetailsViewController *>(topScreen())) != nullptr; }));
    ASSERT_TRUE(waitUntil([&] { return !detail->dataSource().roomtypeinfo.isEmpty(); }));
    QApplication::processEvents();

    // The hotel's photos, from a tap on the header's photo, and back while the browser's bar
    // still shows (it stays its five seconds, as for a user).
    QrnOverlay::setDurationScale(1);
    ASSERT_TRUE(detail->tableHeaderView());
    tap(detail->tableHeaderView()->imageView());
    PjPhotoBrowser *browser = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (browser = qobject_cast<PjPhotoBrowser *>(topScreen())) != nullptr; }));
    EXPECT_EQ(browser->numberOfPhotos(), quint64(detail->dataSource().images.size()));
    ASSERT_TRUE(waitUntil([&] { return !browser->photoAtIndex(0)->underlyingImage().isNull(); }));
    tapBack();
    ASSERT_TRUE(waitUntil([&] { return topScreen() == detail; }));
    QrnOverlay::setDurationScale(0);
    QApplication::processEvents();

    HotelDetailRoomInfoCell *room = newestShown<HotelDetailRoomInfoCell>(detail, QStringLiteral("hotelRoomCell1"));
    ASSERT_TRUE(room);
    EXPECT_EQ(room->titleLabel()->text(), QStringLiteral("高级大床房"));
    tap(room->button());

    HotelFillOrdersViewController *fill = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (fill = qobject_cast<HotelFillOrdersViewController *>(topScreen())) != nullptr; }));
    QApplication::processEvents();
    EXPECT_EQ(fill->pushInfo().fillOrdersInfo.roomPrices.rateplanname, QStringLiteral("含早"));
    tap(fill->bottomBar()->button());

    HotelConfirmOrderController *confirm = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (confirm = qobject_cast<HotelConfirmOrderController *>(topScreen())) != nullptr; }));
    // The rows and the price bar come once the acting-for check and the plan's form answered.
    ASSERT_TRUE(waitUntil([&] { return confirm->bottomBar() != nullptr && !confirm->cellArray().isEmpty(); }));
    QApplication::processEvents();
    auto *reason = newestShown<RQCommonCell>(confirm, QStringLiteral("hotelConfirmRow40"));
    ASSERT_TRUE(reason);
    tapAndType(reason->textView(), QStringLiteral("客户拜访"));
    BaseViewController::resignViewFirstResponder();
    QApplication::processEvents();
    tap(confirm->bottomBar()->button());

    TripPlanViewController *plan = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (plan = qobject_cast<TripPlanViewController *>(topScreen())) != nullptr; }, 10000)) << hudText().toStdString();
    EXPECT_EQ(stack().size(), 2) << stack().join(QLatin1Char(',')).toStdString();
    const QList<ItineraryEntity> plans = TripDataBaseManager::itineraryEntityList();
    ASSERT_EQ(plans.size(), 1);
    const QString billNumber = plans.first().billnumber;
    EXPECT_EQ(plan->billNumber(), billNumber);
    EXPECT_EQ(plans.first().memo, QStringLiteral("客户拜访"));
    const auto nodes = TripDataBaseManager::dataTripEntityListWithBillNumber(billNumber, 4);
    ASSERT_TRUE(nodes && nodes->size() == 1);
    const auto *booked = static_cast<const HotelsEntity *>(nodes->first().get());
    EXPECT_TRUE(booked->hotelname.contains(QStringLiteral("品牌甲")));
    EXPECT_EQ(booked->isDefinedChanne1, QStringLiteral("CHANNEL_ALL"));
    EXPECT_EQ(booked->roomtypename, QStringLiteral("高级大床房"));

    // "编辑" on the stay's row: the same road again, another room; the stay is changed, not doubled.
    RQProgressHUB::dismiss();
    ASSERT_TRUE(tapNodeRowButton(plan, 4, QStringLiteral("编辑")));
    HotelBookViewController *change = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (change = qobject_cast<HotelBookViewController *>(topScreen())) != nullptr; }));
    EXPECT_EQ(change->hotelPushInformation().type, 1);
    ASSERT_TRUE(waitUntil([&] { return change->isVisible(); }));
    QApplication::processEvents();
    tap(change->tableView()->tableFooterView()->findChild<QAbstractButton *>());
    ASSERT_TRUE(waitUntil([&] { return (list = qobject_cast<HotelListViewController *>(topScreen())) != nullptr; }));
    ASSERT_TRUE(waitUntil([&] { return !list->dataSource().dataList.isEmpty(); }));
    QApplication::processEvents();
    tap(newestShown<HotelListCell>(list, QStringLiteral("hotelListCell0")));
    ASSERT_TRUE(waitUntil([&] { return (detail = qobject_cast<HotelDetailsViewController *>(topScreen())) != nullptr; }));
    ASSERT_TRUE(waitUntil([&] { return !detail->dataSource().roomtypeinfo.isEmpty(); }));
    QApplication::processEvents();
    // The first room was booked; the second is the other room.
    room = newestShown<HotelDetailRoomInfoCell>(detail, QStringLiteral("hotelRoomCell2"));
    ASSERT_TRUE(room);
    const QString otherRoom = room->titleLabel()->text();
    EXPECT_NE(otherRoom, QStringLiteral("高级大床房"));
    tap(room->button());
    ASSERT_TRUE(waitUntil([&] { return (fill = qobject_cast<HotelFillOrdersViewController *>(topScreen())) != nullptr; }));
    QApplication::processEvents();
    tap(fill->bottomBar()->button());
    ASSERT_TRUE(waitUntil([&] { return (confirm = qobject_cast<HotelConfirmOrderController *>(topScreen())) != nullptr; }));
    ASSERT_TRUE(waitUntil([&] { return confirm->bottomBar() != nullptr && !confirm->cellArray().isEmpty(); }));
    QApplication::processEvents();
    tap(confirm->bottomBar()->button());

    // The other room may break the travel standard: its reason then goes on the reason input.
    TripPlanViewController *changed = nullptr;
    RQCustomAlertView *overReason = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        changed = qobject_cast<TripPlanViewController *>(topScreen());
        overReason = nullptr;
        for (QWidget *widget : QApplication::allWidgets())
            if (auto *input = qobject_cast<RQCustomAlertView *>(widget);
                input && input->objectName() == QLatin1String("overStandardReasonAlert") && input->isVisible() && !input->isClosed())
                overReason = input;
        return (changed && changed != plan) || overReason;
    }, 10000)) << hudText().toStdString() << stack().join(QLatin1Char(',')).toStdString();
    if (overReason) {
        tap(overReason->textView());
        ASSERT_TRUE(tvx::test::typeIntoFocus(QStringLiteral("客户指定酒店")));
        tap(overReason->content()->okButton());
    }
    ASSERT_TRUE(waitUntil([&] { return (changed = qobject_cast<TripPlanViewController *>(topScreen())) != nullptr && changed != plan; }, 10000))
        << hudText().toStdString() << stack().join(QLatin1Char(',')).toStdString();
    EXPECT_EQ(changed->billNumber(), billNumber);
    EXPECT_EQ(TripDataBaseManager::itineraryEntityList().size(), 1);
    const auto stays = TripDataBaseManager::dataTripEntityListWithBillNumber(billNumber, 4);
    ASSERT_TRUE(stays);
    ASSERT_EQ(stays->size(), 1);
    EXPECT_EQ(static_cast<const HotelsEntity *>(stays->first().get())->roomtypename, otherRoom);
    ASSERT_TRUE(waitUntil([&] { return changed->dataSource() && changed->dataSource()->hotelinfoList.size() == 1; }));
    EXPECT_EQ(changed->dataSource()->hotelinfoList.first().roomtypename, otherRoom);
}


// 确认信息 of a stay closes the keyboard on a tap, and still the buttons of its hotel row work:
// "查看更多" shows the stay's details, "详情" opens the hotel's introduction and "退订规则" the
// cancellation rules.
// With a plan of the user's over the stay (sent, then withdrawn), the order asks "放入已存在的行程规划单": "是" opens the
// trip plan chooser, and the plan picked there goes with the room to the confirm screen.
TEST_F(HotelBookingE2E, AStayInsideAPlanGoesIntoThePlanChosen)
{
    signInAndReturnHome(QStringLiteral("demo"));
    // A plan over today and tomorrow, sent from "我的行程".
    ItineraryEntity kept;
    kept.billnumber = QStringLiteral("DEZ_HOTEL_1");
    kept.setTbegindate(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    kept.setTenddate(QDate::currentDate().addDays(2).toString(QStringLiteral("yyyy-MM-dd")));
    kept.memo = QStringLiteral("北京客户拜访");
    OtherEntity other;
    other.begintime = kept.tbegindateValue();
    other.amount = QStringLiteral("60");
    other.memo = QStringLiteral("市内交通");
    other.rflag = QStringLiteral("Y");
    kept.addEntity(other);
    ASSERT_FALSE(TripDataBaseManager::createDataBaseWithItineraryEntity(kept));
    tapHomeModule(2);
    ASSERT_TRUE(waitUntil([&] { return stack() == QStringList({"homePage", "tripListScreen"}); }));
    auto *trips = qobject_cast<TripPlanListViewController *>(topScreen());
    int unsent = -1;
    ASSERT_TRUE(waitUntil([&] {
        for (qsizetype i = 0; trips && i < trips->dataSource().dataList.size(); ++i) {
            if (trips->dataSource().dataList.at(i).itineraryEntity.billnumber == kept.billnumber)
                unsent = int(i);
        }
        return unsent >= 0 && !trips->isRefreshingOrLoadingState();
    }));
    tapRow(trips, 0, unsent);
    ASSERT_TRUE(waitUntil([&] { return stack().last() == QLatin1String("tripPlanScreen"); }));
    auto *plan = qobject_cast<TripPlanViewController *>(topScreen());
    ASSERT_TRUE(plan && plan->bottomBar());
    tap(plan->bottomBar()->firstButton());
    tapAlertButton(QStringLiteral("submitTripQuestion"), QStringLiteral("提交"));
    ASSERT_TRUE(waitUntil([&] { return backend().requestCount(QStringLiteral("creatTripPlanApp")) == 1; }));
    QString number;
    ASSERT_TRUE(waitUntil([&] {
        for (const DemoBillLedger::Bill &bill : backend().bills().bills()) {
            if (bill.billInfoId == QLatin1String("TRIP") && bill.loginName == QLatin1String("demo"))
                number = bill.billNo;
        }
        return !number.isEmpty() && stack().last() == QLatin1String("tripListScreen");
    }));
    RQProgressHUB::dismiss();
    // Withdrawn, the plan is the user's to add to again.
    ASSERT_TRUE(waitUntil([&] {
        for (qsizetype i = 0; i < trips->dataSource().dataList.size(); ++i) {
            if (trips->dataSource().dataList.at(i).itineraryEntity.billnumber == number)
                unsent = int(i);
        }
        return trips->dataSource().dataList.value(unsent).itineraryEntity.billnumber == number && !trips->isRefreshingOrLoadingState();
    }));
    tapRow(trips, 0, unsent);
    ASSERT_TRUE(waitUntil([&] { return stack().last() == QLatin1String("tripPlanScreen"); }));
    plan = qobject_cast<TripPlanViewController *>(topScreen());
    ASSERT_TRUE(waitUntil([&] {
        return plan->bottomBar() && plan->bottomBar()->firstButton()->isVisible()
            && plan->bottomBar()->firstButton()->title() == QStringLiteral("撤回");
    }));
    tap(plan->bottomBar()->firstButton());
    ASSERT_TRUE(waitUntil([&] { return hudText() == QStringLiteral("撤回成功"); })) << hudText().toStdString();
    EXPECT_EQ(RQProgressHUB::hudView()->mode(), RQHUDView::Info); // the general notice, as the bar says every outcome
    RQProgressHUB::dismiss();
    while (stack().size() > 1)
        tapBack();

    // A room for tonight: "是" → the chooser → the plan → "确   定".
    HotelFillOrdersViewController *fill = fillFirstRoom();
    ASSERT_TRUE(fill) << stack().join(',').toStdString() << " " << hudText().toStdString();
    tap(fill->bottomBar()->button());
    tapAlertButton(QStringLiteral("hotelExistingTripAlert"), QStringLiteral("是"));
    ASSERT_NO_FATAL_FAILURE(choosePlanInChooser(number));
    // The confirm screen takes the chooser's place, with the plan.
    HotelConfirmOrderController *confirm = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (confirm = qobject_cast<HotelConfirmOrderController *>(topScreen())) != nullptr; }))
        << stack().join(',').toStdString();
    EXPECT_EQ(confirm->hotelPushInformation().type, 2);
    EXPECT_EQ(confirm->hotelPushInformation().itineraryEntity().billnumber, number);
    EXPECT_FALSE(stack().contains(QStringLiteral("tripListScreen"))) << stack().join(',').toStdString();
}

// 确认信息 of a new stay → 预算部门: the list "部门列表" of the applicant's budget departments,
// searched by letters in any case; the department tapped stands in the row and goes into the plan.
// The trip form's own "承担部门" row is another row.
TEST_F(HotelBookingE2E, TheBudgetDepartmentRowOpensTheBudgetDepartments)
{
    signInAndReturnHome(QStringLiteral("demo"));
    HotelConfirmOrderController *confirm = confirmFirstRoom();
    ASSERT_TRUE(confirm) << stack().join(QLatin1Char(',')).toStdString() << hudText().toStdString();
    RQProgressHUB::dismiss();
    const int row = int(confirm->cellArray().indexOf(HotelConfirmOrderController::BudgetDepartmentRow)) + 1;
    ASSERT_GT(row, 0);
    RQTableView *table = confirm->tableView();
    table->scrollRectToVisible(table->rectForRowAtIndexPath(RQIndexPath::indexPathForRow(row, 0)));
    QApplication::processEvents();
    auto *budget = qobject_cast<RQCommonCell *>(table->cellForRowAtIndexPath(RQIndexPath::indexPathForRow(row, 0)));
    auto *own = qobject_cast<RQCommonCell *>(table->cellForRowAtIndexPath(RQIndexPath::indexPathForRow(row + 1, 0)));
    ASSERT_TRUE(budget && own);
    EXPECT_EQ(budget->leftLabel()->text(), QStringLiteral("预算部门"));
    EXPECT_EQ(own->leftLabel()->text(), QStringLiteral("承担部门"));
    ASSERT_EQ(backend().requestCount(QStringLiteral("tripplanBudgetDeptsApp")), 0);
    tap(budget);
    RQDimDepartmentViewController *list = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        return (list = qobject_cast<RQDimDepartmentViewController *>(topScreen())) && list->tableView()->numberOfRowsInSection(0) > 0;
    })) << stack().join(QLatin1Char(',')).toStdString() << hudText().toStdString();
    EXPECT_EQ(list->title(), QStringLiteral("部门列表"));
    const DemoRequestRecord asked = backend().lastRequest(QStringLiteral("tripplanBudgetDeptsApp"));
    EXPECT_EQ(asked.field(QStringLiteral("reqDeptId")), confirm->hotelPushInformation().itineraryEntity().deptid);
    EXPECT_FALSE(asked.field(QStringLiteral("reqUserId")).isEmpty());
    tapAndType(list->searchField(), QStringLiteral("RSB"));
    ASSERT_TRUE(waitUntil([&] { return list->tableView()->numberOfRowsInSection(0) == 1; }));
    EXPECT_EQ(list->dataSource().dataList.first().name, QStringLiteral("Research Budget"));
    tapRow(list, 0);
    ASSERT_TRUE(waitUntil([&] { return topScreen() == confirm; })) << stack().join(QLatin1Char(',')).toStdString();
    EXPECT_EQ(confirm->hotelPushInformation().itineraryEntity().dimdeptname().value_or(QString()), QStringLiteral("Research Budget"));
    QApplication::processEvents();
    auto *chosen = newestShown<RQCommonCell>(confirm, QStringLiteral("hotelConfirmRow45"));
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->content(), QStringLiteral("Research Budget"));
}

TEST_F(HotelBookingE2E, TheConfirmScreensHotelButtonsWork)
{
    signInAndReturnHome(QStringLiteral("demo"));
    HotelConfirmOrderController *confirm = confirmFirstRoom();
    ASSERT_TRUE(confirm) << stack().join(QLatin1Char(',')).toStdString() << hudText().toStdString();
    ASSERT_TRUE(confirm->resignFirstResponderWhenTap());
    RQProgressHUB::dismiss();
    // The keyboard is open on the trip reason when the first button is tapped.
    auto *reason = newestShown<RQCommonCell>(confirm, QStringLiteral("hotelConfirmRow40"));
    ASSERT_TRUE(reason);
    tapToFocus(reason->textView());

    QPushButton *more = newestShown<QPushButton>(confirm, QStringLiteral("moreButton"));
    ASSERT_TRUE(more);
    EXPECT_EQ(more->text(), QStringLiteral("查看更多"));
    tap(more);
    ASSERT_TRUE(waitUntil([&] {
        QPushButton *shown = newestShown<QPushButton>(confirm, QStringLiteral("moreButton"));
        return shown && shown->text() == QStringLiteral("点击收起");
    }));

    QPushButton *intro = newestShown<QPushButton>(confirm, QStringLiteral("introButton"));
    ASSERT_TRUE(intro);
    EXPECT_EQ(intro->text(), QStringLiteral("详情"));
    tap(intro);
    ASSERT_TRUE(waitUntil([&] { return qobject_cast<HotelIntroductionViewController *>(topScreen()) != nullptr; }))
        << stack().join(QLatin1Char(',')).toStdString();
    tapBack();
    ASSERT_EQ(topScreen(), confirm);
    QApplication::processEvents();

    QPushButton *rules = newestShown<QPushButton>(confirm, QStringLiteral("cancelRulesButton"));
    ASSERT_TRUE(rules);
    EXPECT_EQ(rules->text(), QStringLiteral("退订规则"));
    tap(rules);
    AlertLabelView *window = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (window = newestShown<AlertLabelView>(confirm->window(), QString())) != nullptr; }));
    EXPECT_EQ(window->titleLabel()->text(), QStringLiteral("退订规则"));
    EXPECT_EQ(window->messageTextView()->toPlainText().trimmed(), QStringLiteral("预订成功后不可更改,如未入住扣除全额房费。"));
}

} // namespace
