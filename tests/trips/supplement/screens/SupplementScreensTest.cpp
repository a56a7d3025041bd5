#include "BaseNavigationController.h"
#include "BookingFloatingView.h"
#include "BottomButtonView.h"
#include "BusinessTravelBookingBaseViewController.h"
#include "CalendarCollectionView.h"
#include "CalendarCollectionViewCell.h"
#include "CalendarHeaderView.h"
#include "CalendarViewController.h"
#include "DemoBackend.h"
#include "DemoFault.h"
#include "DemoSession.h"
#include "FlightScreens.h"
#include "HotelPushInformation.h"
#include "RQFlightData.h"
#include "RQTrainData.h"
#include "PlaceholderTextView.h"
#include "QrnActionSheet.h"
#include "QrnSheetCell.h"
#include "RQButton.h"
#include "RQCalendarViewController.h"
#include "RQChooseContactViewController.h"
#include "RQCityViewController.h"
#include "RQCommonCell.h"
#include "RQHUDPrompt.h"
#include "RQImage.h"
#include "RQLookupScreens.h"
#include "RQProgressHUB.h"
#include "RQDelegatePersonController.h"
#include "RQScreenRegistry.h"
#include "RQSearchOtherViewController.h"
#include "RQTableView.h"
#include "RQWarningView.h"
#include "ScreenStandIns.h"
#include "RQBaseButton.h"
#include "SingleSupplementPersonSelectCell.h"
#include "SingleSupplementViewController.h"
#include "SupplementScreens.h"
#include "TestGeometry.h"
#include "TestSupport.h"
#include "TravelBookingCell.h"
#include "TripAlertAnswerer.h"
#include "TravelBookingController.h"
#include "TripDataBaseManager.h"
#include "TripPlanOtherCell.h"
#include "TripPlanViewController.h"
#include "TripScreenTest.h"
#include "TripScreens.h"
#include "UserInfo.h"
#include "XKeyboardInputAccessoryView.h"
#include "XKeyboardNumberView.h"
#include "XKeyboardTextField.h"
#include "RQClock.h"
#include "YbPopMenuItemButton.h"
#include "YbPopMenuView.h"
#include "BookingTestScreens.h"

#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMap>
#include <QTest>
#include <cstdlib>
#include "DispersionAlignLabel.h"
#include <gtest/gtest.h>

using tvx::test::tapOnWindow;
using tvx::test::waitUntil;

namespace {

using Form = SingleSupplementViewController;

// The 补单 form, the trip plan's floating window and the booking grid over the demo back end.
class SupplementScreensTest : public tvx::test::TripScreenTest
{
protected:
    void SetUp() override
    {
        TripScreenTest::SetUp();
        tvx::test::registerBookingPageStandIns();
        tvx::test::registerBookingChoosers();
        TripScreens::registerScreens();
        FlightScreens::registerScreens();
        SupplementScreens::registerScreens();
        RQLookupScreens::registerScreens();
        // The layers below the screens speak through the one HUD, as in the application.
        RQHUDPrompt::install({[](const QString &text) { RQProgressHUB::showWithText(text); },
                              [](const QString &text) { RQProgressHUB::showNoInteractionsLoadingWithText(text); },
                              [] { RQProgressHUB::dismiss(); }});
        m_session.signIn(QStringLiteral("demo"));
    }
    void TearDown() override
    {
        RQHUDPrompt::install({});
        TripScreenTest::TearDown();
    }

    // A local plan of two days with one flight booked through the application.
    static void storeLocalPlan(const QString &billNumber, bool withSupplement = false)
    {
        ItineraryEntity plan;
        plan.billnumber = billNumber;
        plan.setTbegindate(QStringLiteral("2027-03-01"));
        plan.setTenddate(QStringLiteral("2027-03-02"));
        plan.memo = QStringLiteral("杭州客户拜访");
        FlightsEntity flight;
        flight.flightnum = QStringLiteral("MU5461");
        flight.setFlightdate(QStringLiteral("2027-03-01"));
        flight.takeofftime = QStringLiteral("20270301081000");
        flight.landingtime = QStringLiteral("20270301092000");
        flight.passengername = QStringLiteral("张三");
        flight.fromcityname = QStringLiteral("北京");
        flight.tocityname = QStringLiteral("杭州");
        plan.addEntity(flight);
        if (withSupplement) {
            OtherEntity other;
            other.amount = QStringLiteral("60");
            other.begintime = QStringLiteral("2027-03-02");
            other.rflag = QStringLiteral("Y");
            other.memo = QStringLiteral("市内交通");
            plan.addEntity(other);
        }
        ASSERT_FALSE(TripDataBaseManager::createDataBaseWithItineraryEntity(plan));
    }

    template<class T>
    T *waitForTop()
    {
        T *screen = nullptr;
        waitUntil([&] {
            const QList<BaseViewController *> stack = m_navigation->viewControllers();
            screen = stack.isEmpty() ? nullptr : qobject_cast<T *>(stack.last());
            return screen != nullptr;
        });
        return screen;
    }
    // The form adding an item to the plan of that number, ready; none where it did not get ready.
    Form *openAddingToPlan(const QString &billNumber)
    {
        auto information = std::make_shared<SingleSupplementInformation>();
        information->type = SingleSupplementInformation::AddToTrip;
        information->tripInformation.billnumber = billNumber;
        auto *form = new Form(information);
        show(form);
        return formReady(form) ? form : nullptr;
    }
    static bool formReady(Form *form)
    {
        return waitUntil([form] { return form->tableView()->tableFooterView() != nullptr && !form->topCells().isEmpty(); });
    }
    static RQCommonCell *row(Form *form, qint64 preset)
    {
        const RQIndexPath at = form->indexPathOfRow(preset);
        if (!at.isValid())
            return nullptr;
        form->tableView()->scrollRectToVisible(form->tableView()->rectForRowAtIndexPath(at));
        QApplication::processEvents();
        return qobject_cast<RQCommonCell *>(form->tableView()->cellForRowAtIndexPath(at));
    }
    static bool typeInto(Form *form, qint64 preset, const QString &text)
    {
        RQCommonCell *cell = row(form, preset);
        if (!cell)
            return false;
        QWidget *input = cell->textView()->isVisible() ? static_cast<QWidget *>(cell->textView()) : cell->textField();
        return tvx::test::replaceText(input, text), true;
    }
    bool tapRow(Form *form, qint64 preset)
    {
        RQCommonCell *cell = row(form, preset);
        return cell && tapOnWindow(cell);
    }
    void chooseInSheet(int item)
    {
        QrnActionSheet *sheet = nullptr;
        ASSERT_TRUE(waitUntil([&] { return (sheet = m_window->findChild<QrnActionSheet *>()) != nullptr; })) << [] {
            QString all;
            for (QWidget *w : QApplication::allWidgets())
                if (qobject_cast<QrnActionSheet *>(w)) all += w->window()->objectName() + QLatin1Char(' ');
            return all.toStdString();
        }();
        auto *cell = sheet->findChild<QrnSheetCell *>(QStringLiteral("QrnSheetCell_%1").arg(item));
        ASSERT_TRUE(cell);
        ASSERT_TRUE(waitUntil([&] { return m_window->rect().contains(cell->mapTo(m_window.get(), cell->rect().bottomRight())); }));
        ASSERT_TRUE(tapOnWindow(cell));
        ASSERT_TRUE(waitUntil([&] { return !m_window->findChild<QrnActionSheet *>(); }));
    }
    void tapDay(const QDate &date)
    {
        auto *calendar = waitForTop<CalendarViewController>();
        ASSERT_TRUE(calendar);
        const QList<CalendarMonth> &months = calendar->calendarMonth();
        for (int section = 0; section < months.size(); ++section) {
            for (int item = 0; item < months[section].size(); ++item) {
                const CalendarDayRef &day = months[section][item];
                if (day->style == CalendarDay::StyleFiller || day->qdate() != date)
                    continue;
                CalendarCollectionView *grid = calendar->calendarCollectionView();
                grid->scrollToItemCentredVertically(section, item);
                ASSERT_TRUE(tapOnWindow(grid->cellForItem(section, item)));
                return;
            }
        }
        FAIL() << "no day " << date.toString(Qt::ISODate).toStdString();
    }
    static bool tapConfirm(Form *form)
    {
        auto *footer = qobject_cast<BottomButtonView *>(form->tableView()->tableFooterView());
        if (!footer)
            return false;
        form->tableView()->setContentOffsetY(100000);
        // The button takes no second press within 0.2 s.
        QTest::qWait(250);
        return tapOnWindow(footer->button());
    }
    // Opens the floating window's menu on a plan and taps a kind. The first tap may only fetch
    // the booking permissions; the menu then opens on the next one.
    bool chooseKind(TripPlanViewController *plan, const QString &title)
    {
        if (!waitUntil([plan] { return plan->dataSource().has_value() && plan->floatingView(); }))
            return false;
        YbPopMenuView *menu = nullptr;
        for (int attempt = 0; attempt < 3 && !(menu && menu->isShown()); ++attempt) {
            if (plan->floatingView()->isVisible() && !tapOnWindow(plan->floatingView()))
                return false;
            waitUntil([&] { return (menu = plan->popView()) && menu->isShown(); }, 1500);
        }
        if (!menu || !menu->isShown())
            return false;
        for (YbPopMenuItemButton *button : menu->buttons()) {
            if (button->titleLabel() && button->titleLabel()->text() == title) {
                QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
                // The menu closes over the screen the kind opens.
                return waitUntil([menu] { return !menu->isVisible(); });
            }
        }
        return false;
    }
    // The signed-in user's flight booking is not opened.
    static void closeFlightBooking()
    {
        std::optional<UserInfo> user = UserInfo::userInfo();
        ASSERT_TRUE(user);
        user->permissiondata.setFlightflag(QStringLiteral("2"));
        user->save();
    }
    static const OtherEntity *supplementOf(const ItineraryEntity &plan)
    {
        for (const OtherEntity &other : plan.otherList) {
            if (other.isBudanFlag())
                return &other;
        }
        return nullptr;
    }
};

TEST_F(SupplementScreensTest, TheContainersSupplementPageStartsANewTripAndRefusesMarkersInTheTripReason)
{
    auto *container = new BusinessTravelBookingBaseViewController(16);
    show(container);
    Form *form = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (form = qobject_cast<Form *>(container->currentViewController())) != nullptr; }));
    ASSERT_TRUE(formReady(form));
    EXPECT_EQ(container->title(), "补单");
    EXPECT_EQ(form->information().type, SingleSupplementInformation::NewTrip);
    // The trip rows, the hidden marker, one row per server-defined trip field, then the reason.
    const QList<qint64> top = form->topCells();
    const qsizetype reasonAt = top.indexOf(Form::TripReason);
    ASSERT_GE(reasonAt, 0);
    EXPECT_EQ(top.mid(reasonAt, 4), QList<qint64>({Form::TripReason, Form::BeginDate, Form::EndDate, Form::FieldsMarker}));
    EXPECT_EQ(top.count(Form::TripField), 2);
    EXPECT_EQ(top.last(), Form::Reason);
    EXPECT_EQ(form->cellsArray(), QList<qint64>({Form::ItemType}));
    EXPECT_EQ(form->tableViewHeightForRowAtIndexPath(form->tableView(), form->indexPathOfRow(Form::FieldsMarker)), 0);
    EXPECT_EQ(form->tableViewHeightForRowAtIndexPath(form->tableView(), form->indexPathOfRow(Form::TripReason)), 88);
    // The traveller lists start with the signed-in user.
    ASSERT_EQ(form->information().flightPerson.size(), 1);
    EXPECT_EQ(form->information().flightPerson.first().passengerName(), UserInfo::userInfo()->name);
    screenshot(QStringLiteral("trips-supplement-form.png"));

    // The applicant row: a colleague chosen there becomes the trip's requester, and the department
    // row follows his departments (one with several must be able to pick his).
    ASSERT_TRUE(form->isExistDelegate()) << "the demo employee may book for colleagues";
    const bool severalDepartments = form->delegatgePersonData().isMultiDepartment();
    EXPECT_EQ(top.contains(Form::Department), severalDepartments);
    ASSERT_TRUE(tapRow(form, Form::Applicant));
    auto *chooser = waitForTop<RQDelegatePersonController>();
    ASSERT_TRUE(chooser);
    ASSERT_TRUE(waitUntil([&] { return chooser->dataSource() && chooser->dataSource()->dataList.size() > 1; }));
    // A colleague whose departments number otherwise than the applicant's.
    int other = -1;
    for (int i = 0; i < chooser->dataSource()->dataList.size() && other < 0; ++i)
        other = chooser->dataSource()->dataList.at(i).isMultiDepartment() != severalDepartments ? i : -1;
    ASSERT_GE(other, 0);
    const RQIndexPath at = RQIndexPath::indexPathForRow(other, 0);
    chooser->tableView()->scrollRectToVisible(chooser->tableView()->rectForRowAtIndexPath(at));
    ASSERT_TRUE(waitUntil([&] { return chooser->tableView()->cellForRowAtIndexPath(at) != nullptr; }));
    const RQQueryDelegatePerson colleague = chooser->dataSource()->dataList.at(other);
    ASSERT_TRUE(tapOnWindow(chooser->tableView()->cellForRowAtIndexPath(at)));
    ASSERT_EQ(waitForTop<BusinessTravelBookingBaseViewController>(), container);
    EXPECT_EQ(form->information().tripInformation.reqUserId, colleague.ID);
    EXPECT_EQ(form->valueOfRow(Form::Applicant), colleague.name);
    EXPECT_EQ(form->topCells().contains(Form::Department), !severalDepartments);
    EXPECT_EQ(form->cellsArray(), QList<qint64>({Form::ItemType}));

    ASSERT_TRUE(typeInto(form, Form::TripReason, QStringLiteral("出差#:=北京")));
    EXPECT_EQ(form->information().tripInformation.memo, "出差#:=北京");
    ASSERT_TRUE(tapConfirm(form));
    EXPECT_TRUE(waitUntil([] { return hudText() == QStringLiteral("出差事由中不能包含特殊字符"); }));
    EXPECT_TRUE(TripDataBaseManager::itineraryEntityList().isEmpty());
}

TEST_F(SupplementScreensTest, ANewTripFromTheContainerIsStoredWithItsItemAndOpens)
{
    auto *container = new BusinessTravelBookingBaseViewController(16);
    show(container);
    Form *form = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (form = qobject_cast<Form *>(container->currentViewController())) != nullptr; }));
    ASSERT_TRUE(formReady(form));
    const QString billNumber = form->information().tripInformation.billnumber;
    ASSERT_FALSE(billNumber.isEmpty());

    ASSERT_TRUE(typeInto(form, Form::TripReason, QStringLiteral("南京项目验收")));
    ASSERT_TRUE(tapRow(form, Form::BeginDate));
    tapDay(QDate::currentDate().addDays(3));
    ASSERT_EQ(waitForTop<BusinessTravelBookingBaseViewController>(), container);
    ASSERT_TRUE(tapRow(form, Form::EndDate));
    tapDay(QDate::currentDate().addDays(4));
    ASSERT_EQ(waitForTop<BusinessTravelBookingBaseViewController>(), container);
    ASSERT_TRUE(typeInto(form, Form::Reason, QStringLiteral("线下预订")));
    ASSERT_TRUE(tapRow(form, Form::ItemType));
    chooseInSheet(4);
    ASSERT_TRUE(tapRow(form, Form::OtherDate));
    tapDay(QDate::currentDate().addDays(3));
    ASSERT_EQ(waitForTop<BusinessTravelBookingBaseViewController>(), container);
    ASSERT_TRUE(typeInto(form, Form::OtherAmount, QStringLiteral("35")));

    // The trip's budget department, chosen in its lookup.
    const qsizetype fieldAt = form->topCells().indexOf(Form::TripField);
    ASSERT_GE(fieldAt, 0);
    const RQIndexPath fieldPath = RQIndexPath::indexPathForRow(int(fieldAt), 0);
    form->tableView()->scrollRectToVisible(form->tableView()->rectForRowAtIndexPath(fieldPath));
    QApplication::processEvents();
    ASSERT_TRUE(tapOnWindow(form->tableView()->cellForRowAtIndexPath(fieldPath)));
    auto *lookup = waitForTop<RQSearchOtherViewController>();
    ASSERT_TRUE(lookup);
    ASSERT_TRUE(waitUntil([&] { return lookup->dataSource() && !lookup->dataSource()->dataList.isEmpty(); }));
    const RQIndexPath first = RQIndexPath::indexPathForRow(0, 0);
    ASSERT_TRUE(waitUntil([&] { return lookup->tableView()->cellForRowAtIndexPath(first) != nullptr; }));
    const QString chosen = lookup->dataSource()->dataList.first().name;
    ASSERT_TRUE(tapOnWindow(lookup->tableView()->cellForRowAtIndexPath(first)));
    ASSERT_EQ(waitForTop<BusinessTravelBookingBaseViewController>(), container);
    EXPECT_EQ(form->information().tripInformation.billSingleArea->areaArray().first()->showContent(), chosen);

    ASSERT_TRUE(tapConfirm(form));
    ASSERT_TRUE(waitUntil([&] {
        const QList<BaseViewController *> stack = m_navigation->viewControllers();
        return stack.size() == 2 && qobject_cast<TripPlanViewController *>(stack.last());
    })) << hudText().toStdString();
    auto *plan = qobject_cast<TripPlanViewController *>(m_navigation->viewControllers().last());
    EXPECT_EQ(plan->billNumber(), billNumber);
    const std::optional<ItineraryEntity> stored = TripDataBaseManager::dataItineraryEntityWithBillNumber(billNumber);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->memo, "南京项目验收");
    const auto nodes = TripDataBaseManager::dataTripEntityListWithBillNumber(billNumber, 16);
    ASSERT_TRUE(nodes && nodes->size() == 1);
    EXPECT_EQ(nodes->first()->rflag, "Y");
}

TEST_F(SupplementScreensTest, AnItemAddedFromThePlansFloatingWindowIsMarkedOnThePlan)
{
    storeLocalPlan(QStringLiteral("DEZ_BUDAN"));
    auto *plan = TripPlanViewController::tripPlanWithBillNumber(QStringLiteral("DEZ_BUDAN"), true);
    show(plan);
    ASSERT_TRUE(chooseKind(plan, QStringLiteral("补单")));
    Form *form = waitForTop<Form>();
    ASSERT_TRUE(form);
    ASSERT_TRUE(formReady(form));
    EXPECT_EQ(form->information().type, SingleSupplementInformation::AddToTrip);
    EXPECT_EQ(form->topCells(), QList<qint64>({Form::TripReason, Form::BeginDate, Form::EndDate, Form::Reason}));

    ASSERT_TRUE(typeInto(form, Form::Reason, QStringLiteral("线下预订")));
    ASSERT_TRUE(tapRow(form, Form::ItemType));
    chooseInSheet(4);
    EXPECT_EQ(form->information().tripType, 16u);
    EXPECT_EQ(form->cellsArray(), QList<qint64>({Form::ItemType, Form::OtherDate, Form::OtherAmount}));
    ASSERT_TRUE(tapRow(form, Form::OtherDate));
    tapDay(QDate(2027, 3, 2));
    ASSERT_EQ(waitForTop<Form>(), form);
    EXPECT_EQ(form->valueOfRow(Form::OtherDate), "2027-03-02");

    ASSERT_TRUE(typeInto(form, Form::OtherAmount, QStringLiteral("0")));
    ASSERT_TRUE(tapConfirm(form));
    EXPECT_TRUE(waitUntil([] { return hudText() == QStringLiteral("金额需大于0"); }));
    RQProgressHUB::dismiss();

    ASSERT_TRUE(typeInto(form, Form::OtherAmount, QStringLiteral("120")));
    if (QWidget *focus = QApplication::focusWidget())
        focus->clearFocus();
    QTest::qWait(100);
    screenshot(QStringLiteral("trips-supplement-form-filled.png"));
    ASSERT_TRUE(tapConfirm(form));
    // The stack becomes the root and the plan, which shows the item marked "补".
    ASSERT_TRUE(waitUntil([&] {
        const QList<BaseViewController *> stack = m_navigation->viewControllers();
        return stack.size() == 2 && qobject_cast<TripPlanViewController *>(stack.last()) && stack.last() != plan;
    }));
    auto *shown = qobject_cast<TripPlanViewController *>(m_navigation->viewControllers().last());
    ASSERT_TRUE(waitUntil([&] { return shown->dataSource() && supplementOf(*shown->dataSource()); }));
    const OtherEntity *item = supplementOf(*shown->dataSource());
    EXPECT_EQ(item->rflag, "Y");
    EXPECT_EQ(item->memo, "线下预订");
    EXPECT_EQ(item->amount, "120");
    EXPECT_EQ(TripPlanBaseCell::cellHeightWithDataSource(*item), 80);
    EXPECT_TRUE(TripPlanBaseCell::displayOverTextWithDataSource(*item).contains(QStringLiteral("补")));
    TripPlanOtherCell *cell = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        for (BaseTableViewCell *visible : shown->tableView()->visibleCells()) {
            if (auto *other = qobject_cast<TripPlanOtherCell *>(visible))
                cell = other;
        }
        return cell != nullptr;
    }));
    EXPECT_EQ(cell->height(), 80);
    EXPECT_EQ(cell->delayReasonLabel()->text(), "事由: 线下预订");
    screenshot(QStringLiteral("trips-supplement-on-plan.png"));
}

TEST_F(SupplementScreensTest, TheFormKeepsCountersFocusAndTheTypedAmountInSight)
{
    storeLocalPlan(QStringLiteral("DEZ_LOOK"));
    auto *plan = TripPlanViewController::tripPlanWithBillNumber(QStringLiteral("DEZ_LOOK"), true);
    show(plan);
    ASSERT_TRUE(chooseKind(plan, QStringLiteral("补单")));
    Form *form = waitForTop<Form>();
    ASSERT_TRUE(form);
    ASSERT_TRUE(formReady(form));
    ASSERT_TRUE(typeInto(form, Form::Reason, QStringLiteral("线下预订")));

    // The counters under "出差事由" and "补单事由" are drawn whole, inside the window, on top.
    int counters = 0;
    for (QLabel *counter : form->findChildren<QLabel *>(QStringLiteral("wordCountLabel"))) {
        if (!counter->isVisible())
            continue;
        ++counters;
        const QRect shown = tvx::test::windowRect(counter);
        const int text = counter->fontMetrics().horizontalAdvance(counter->text());
        EXPECT_LE(text, counter->width()) << counter->text().toStdString();
        EXPECT_GE(counter->height(), counter->fontMetrics().height());
        EXPECT_TRUE(m_window->rect().contains(shown)) << shown.x() << "," << shown.y() << " " << shown.width();
        // Every part of the text is the counter's own (nothing lies over it).
        for (int x : {shown.right() - text + 2, shown.right() - text / 2, shown.right() - 2}) {
            QWidget *there = m_window->childAt(QPoint(x, shown.center().y()));
            EXPECT_EQ(there, counter) << counter->text().toStdString() << " at " << x << " under "
                                      << (there ? there->metaObject()->className() + std::string(" ") + there->objectName().toStdString() : "");
        }
    }
    EXPECT_EQ(counters, 2);

    // A choice in the item-type sheet leaves the focus where it was.
    QWidget *focused = QApplication::focusWidget();
    ASSERT_TRUE(tapRow(form, Form::ItemType));
    QWidget *focusedWhileChoosing = QApplication::focusWidget();
    chooseInSheet(4);
    ASSERT_EQ(form->cellsArray(), QList<qint64>({Form::ItemType, Form::OtherDate, Form::OtherAmount}));
    QTest::qWait(50);
    EXPECT_EQ(QApplication::focusWidget(), focusedWhileChoosing);
    RQCommonCell *tripReason = row(form, Form::TripReason);
    ASSERT_TRUE(tripReason);
    EXPECT_FALSE(tripReason->textView()->hasFocus());
    Q_UNUSED(focused);

    // With no day chosen the calendar opens on today's month, though its window starts a year back.
    ASSERT_TRUE(tapRow(form, Form::OtherDate));
    auto *calendar = waitForTop<CalendarViewController>();
    ASSERT_TRUE(calendar);
    const QDate today = RQClock::now().date();
    CalendarCollectionView *grid = calendar->calendarCollectionView();
    ASSERT_TRUE(waitUntil([&] { return !grid->visibleHeaders().isEmpty(); }));
    CalendarHeaderView *top = nullptr;
    const QRect view = tvx::test::windowRect(grid->viewport());
    for (CalendarHeaderView *header : grid->visibleHeaders()) {
        // The month's own header, not a sliver of the one before it above the centred month.
        if (tvx::test::windowRect(header).intersected(view).height() < header->height() / 2)
            continue;
        if (!top || tvx::test::windowRect(header).y() < tvx::test::windowRect(top).y())
            top = header;
    }
    ASSERT_TRUE(top);
    screenshot(QStringLiteral("trips-supplement-calendar-today.png"));
    EXPECT_EQ(top->currentDate(), QStringLiteral("%1年 %2月").arg(today.year()).arg(today.month()));
    bool todayShown = false;
    for (CalendarCollectionViewCell *cell : grid->visibleCells()) {
        const QRect shown = tvx::test::windowRect(cell);
        const CalendarMonth &month = calendar->calendarMonth().at(cell->section());
        if (month.at(cell->item())->style != CalendarDay::StyleFiller && month.at(cell->item())->qdate() == today)
            todayShown = shown.top() >= tvx::test::windowRect(top).bottom() && shown.bottom() <= m_window->height();
    }
    EXPECT_TRUE(todayShown);
    tapDay(today);
    ASSERT_EQ(waitForTop<Form>(), form);

    // The keypad and its bar never cover the amount being typed.
    RQCommonCell *amount = row(form, Form::OtherAmount);
    ASSERT_TRUE(amount);
    form->tableView()->setContentOffsetY(0);
    QApplication::processEvents();
    ASSERT_TRUE(tapOnWindow(amount->textField()));
    XKeyboardNumberView *keypad = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        for (auto *view : m_window->findChildren<XKeyboardNumberView *>())
            if (view->isVisible())
                keypad = view;
        return keypad != nullptr;
    }));
    ASSERT_TRUE(amount->textField()->hasFocus());
    int coveredFrom = tvx::test::windowRect(keypad).top();
    for (auto *bar : m_window->findChildren<XKeyboardInputAccessoryView *>())
        if (bar->isVisible())
            coveredFrom = std::min(coveredFrom, tvx::test::windowRect(bar).top());
    const QRect field = tvx::test::windowRect(amount->textField());
    EXPECT_LE(field.bottom(), coveredFrom) << field.bottom() << " over " << coveredFrom;
    EXPECT_GE(field.top(), tvx::test::windowRect(form->tableView()).top());
    screenshot(QStringLiteral("trips-supplement-amount-keypad.png"));
    ASSERT_TRUE(tvx::test::typeIntoFocus(QStringLiteral("88")));
    EXPECT_EQ(amount->textField()->text(), QStringLiteral("88"));
}

TEST_F(SupplementScreensTest, EachItemTypeLaysOutItsRowsWithOneRowPerTraveller)
{
    Form *form = openAddingToPlan(QStringLiteral("DEZ_ROWS"));
    ASSERT_TRUE(form);
    PassengerEntity colleague;
    colleague.setPassengerName(QStringLiteral("李娜"));
    form->information().flightPerson << colleague;
    form->information().trainPerson.clear();

    form->chooseItemType(1);
    EXPECT_EQ(form->cellsArray(), QList<qint64>({Form::ItemType, Form::FlightNumber, Form::Cabin, Form::FlightPeople, Form::FlightPeople,
                                                 Form::FlightFrom, Form::FlightTo, Form::FlightDate, Form::FlightAmount}));
    // The first traveller's row carries the caption and the arrow, the next one only the name.
    QList<SingleSupplementPersonSelectCell *> people;
    for (int row = 3; row <= 4; ++row) {
        const RQIndexPath at = RQIndexPath::indexPathForRow(row, 1);
        form->tableView()->scrollRectToVisible(form->tableView()->rectForRowAtIndexPath(at));
        QApplication::processEvents();
        people << qobject_cast<SingleSupplementPersonSelectCell *>(form->tableView()->cellForRowAtIndexPath(at));
    }
    ASSERT_TRUE(people.at(0) && people.at(1));
    EXPECT_EQ(people.at(0)->captionLabel()->text(), "乘机人员");
    EXPECT_EQ(people.at(1)->captionLabel()->text(), "");
    EXPECT_EQ(people.at(1)->nameLabel()->text(), "李娜");
    EXPECT_FALSE(people.at(1)->arrowView()->isVisibleTo(people.at(1)));
    // Their caption and name line up with the caption and value of the form's other rows.
    {
        const int captionX = people.at(0)->captionLabel()->mapTo(form, QPoint()).x();
        const int nameX = people.at(0)->nameLabel()->mapTo(form, QPoint()).x();
        RQCommonCell *number = row(form, Form::FlightNumber);
        ASSERT_TRUE(number);
        EXPECT_EQ(captionX, number->leftLabel()->mapTo(form, QPoint()).x());
        EXPECT_EQ(nameX, number->textField()->mapTo(form, QPoint()).x());
    }

    // A traveller row swipes to "删除": that traveller leaves the item and the rows follow.
    ASSERT_TRUE(tvx::test::swipeLeftOnWindow(people.at(1)));
    ASSERT_EQ(people.at(1)->rightUtilityButtons().size(), 1);
    RQBaseButton *remove = people.at(1)->rightUtilityButtons().first();
    EXPECT_EQ(remove->titleForState(RQBaseButton::Normal), "删除");
    ASSERT_TRUE(waitUntil([&] { return remove->isVisible() && remove->visibleRegion().boundingRect().width() >= remove->width() - 1; }));
    ASSERT_TRUE(tvx::test::tapOnWindow(remove));
    ASSERT_TRUE(waitUntil([&] { return form->information().flightPerson.size() == 1; }));
    EXPECT_EQ(form->cellsArray().count(Form::FlightPeople), 1);

    // Train after flight: the flight rows go, the train rows come, one empty traveller row.
    form->chooseItemType(2);
    EXPECT_EQ(form->cellsArray(), QList<qint64>({Form::ItemType, Form::TrainNumber, Form::Seat, Form::TrainPeople, Form::TrainFrom,
                                                 Form::TrainTo, Form::TrainDate, Form::TrainAmount}));
    EXPECT_EQ(form->information().flightPerson.size(), 1);
    form->chooseItemType(8);
    EXPECT_EQ(form->cellsArray(), QList<qint64>({Form::ItemType, Form::CarKind, Form::CarPerson, Form::CarDate, Form::CarFrom,
                                                 Form::CarTo, Form::CarAmount}));
    form->chooseItemType(4);
    EXPECT_EQ(form->cellsArray().mid(0, 4), QList<qint64>({Form::ItemType, Form::HotelName, Form::HotelCity, Form::HotelPeople}));
    // An amount not typed shows nothing; typed and then cleared, the stay's shows 0.00 and the
    // other kinds' nothing.
    struct AmountCase {
        quint32 itemType;
        qint64 preset;
        const char *cleared;
    };
    const AmountCase amounts[] = {{4, Form::HotelAmount, "0.00"}, {16, Form::OtherAmount, ""}, {8, Form::CarAmount, ""}};
    for (const AmountCase &each : amounts) {
        SCOPED_TRACE(each.preset);
        form->chooseItemType(each.itemType);
        EXPECT_EQ(form->valueOfRow(each.preset), "");
        ASSERT_TRUE(typeInto(form, each.preset, QStringLiteral("35")));
        EXPECT_EQ(form->valueOfRow(each.preset), "35.00");
        ASSERT_TRUE(typeInto(form, each.preset, QString()));
        EXPECT_EQ(form->valueOfRow(each.preset), QString::fromLatin1(each.cleared));
    }
    form->chooseItemType(4);
    // The booking dimension options arrive with the form, split by kind.
    EXPECT_TRUE(waitUntil([&] { return form->dimensionGroup().has_value(); }));
    EXPECT_EQ(form->dimensionGroup()->carArray.size(), 3);
}

// The form's travellers, days and cities are chosen on screens opened by name with what they
// declare, and what each hands back lands in its row.
TEST_F(SupplementScreensTest, ChoosersOpenByNameAndHandTheirChoiceToTheirRow)
{
    const QMap<QString, tvx::test::StandInOpenings> opened{
        {RQChooseContactViewController::kScreenName, tvx::test::recordOpenings(RQChooseContactViewController::kScreenName)},
        {RQCalendarViewController::kScreenName, tvx::test::recordOpenings(RQCalendarViewController::kScreenName)},
        {RQCityViewController::kScreenName, tvx::test::recordOpenings(RQCityViewController::kScreenName)}};
    Form *form = openAddingToPlan(QStringLiteral("DEZ_CHOOSERS"));
    ASSERT_TRUE(form);
    PassengerEntity colleague;
    colleague.setPassengerName(QStringLiteral("李娜"));
    PassengerEntity other;
    other.setPassengerName(QStringLiteral("王强"));
    RQCityEntity shanghai;
    shanghai.name = QStringLiteral("上海");
    shanghai.key = QStringLiteral("SHA");
    const QString yearBack = RQDate::dateWithCurrentyyyyMMddDate().previousDays(365).dateString();

    struct Case
    {
        const char *row;
        quint32 itemType;
        qint64 preset;
        QString screen;
        QVariantMap arguments; // those the opener must give, among others
        QVariant choice;
        QString shown;         // what the row then shows
    };
    const Case cases[] = {
        {"flight travellers", 1, Form::FlightPeople, RQChooseContactViewController::kScreenName,
         {{"maxSelectedCount", 3}, {"chooseType", 1}}, RQChooseContactViewController::resultOfPeople({colleague, other}),
         QStringLiteral("李娜")},
        {"train travellers", 2, Form::TrainPeople, RQChooseContactViewController::kScreenName,
         {{"maxSelectedCount", 3}, {"chooseType", 3}}, RQChooseContactViewController::resultOfPeople({other}), QStringLiteral("王强")},
        {"hotel guests", 4, Form::HotelPeople, RQChooseContactViewController::kScreenName,
         {{"maxSelectedCount", 3}, {"chooseType", 2}}, RQChooseContactViewController::resultOfPeople({colleague}),
         QStringLiteral("李娜")},
        {"the item's day", 16, Form::OtherDate, RQCalendarViewController::kScreenName,
         {{"title", QStringLiteral("选择出发时间")}, {"earliestDate", yearBack}},
         RQCalendarViewController::resultOfDays(RQDate::dateWithDoBestRecognizedDateString(QStringLiteral("2027-03-02")), RQDate()),
         QStringLiteral("2027-03-02")},
        {"the trip's first day", 16, Form::BeginDate, RQCalendarViewController::kScreenName, {{"title", QStringLiteral("去程日期")}},
         RQCalendarViewController::resultOfDays(RQDate::dateWithDoBestRecognizedDateString(QStringLiteral("2027-02-27")), RQDate()),
         QStringLiteral("2027-02-27")},
        {"a flight's city", 1, Form::FlightFrom, RQCityViewController::kScreenName, {{"cityType", quint64(RQCityTypeFlight)}},
         RQCityViewController::resultOfCity(shanghai), QStringLiteral("上海")},
        {"a train's city", 2, Form::TrainTo, RQCityViewController::kScreenName,
         {{"cityType", quint64(RQCityTypeBudan)}, {"budanCityType", quint64(8)}}, RQCityViewController::resultOfCity(shanghai),
         QStringLiteral("上海")},
    };
    for (const Case &each : cases) {
        SCOPED_TRACE(each.row);
        for (const tvx::test::StandInOpenings &openings : opened)
            openings->clear();
        const tvx::test::StandInOpenings &openings = opened.value(each.screen);
        form->chooseItemType(each.itemType);
        // A traveller row is a cell of its own kind; any row is tapped where it shows.
        const RQIndexPath at = form->indexPathOfRow(each.preset);
        ASSERT_TRUE(at.isValid());
        form->tableView()->scrollRectToVisible(form->tableView()->rectForRowAtIndexPath(at));
        QApplication::processEvents();
        ASSERT_TRUE(tapOnWindow(form->tableView()->cellForRowAtIndexPath(at)));
        ASSERT_TRUE(waitUntil([&] { return openings->size() == 1 && m_navigation->viewControllers().last() == openings->first().screen; }));
        for (auto given = each.arguments.cbegin(); given != each.arguments.cend(); ++given) {
            EXPECT_EQ(openings->first().arguments.value(given.key()), given.value()) << given.key().toStdString();
        }
        RQScreenRegistry::handBack(openings->first().screen, each.choice);
        m_navigation->popViewControllerAnimated(false);
        ASSERT_TRUE(waitForTop<Form>());
        EXPECT_EQ(form->valueOfRow(each.preset), each.shown);
    }
    // Both chosen flight travellers have their rows.
    form->chooseItemType(1);
    EXPECT_EQ(form->cellsArray().count(Form::FlightPeople), 2);
    EXPECT_EQ(form->valueOfRow(Form::FlightPeople, 1), "王强");
}

TEST_F(SupplementScreensTest, EditingAServerSupplementaryNodeSendsItWithUpdateTripPlanItemApp)
{
    auto *plan = TripPlanViewController::tripPlanWithBillNumber(QStringLiteral("A202406000118"), false);
    show(plan);
    ASSERT_TRUE(waitUntil([&] { return plan->dataSource() && supplementOf(*plan->dataSource()); }));
    const OtherEntity node = *supplementOf(*plan->dataSource());
    plan->nodeOperateWithEntity(node, TripPlanBaseCell::TagEdit);
    Form *form = waitForTop<Form>();
    ASSERT_TRUE(form);
    ASSERT_TRUE(formReady(form));
    EXPECT_EQ(form->information().type, SingleSupplementInformation::EditNode);
    EXPECT_TRUE(form->information().savesOnServer());
    EXPECT_EQ(form->cellsArray(), QList<qint64>({Form::FixedItemType, Form::OtherDate, Form::OtherAmount}));
    EXPECT_EQ(form->valueOfRow(Form::FixedItemType), "其他");
    // The form works on a copy of the plan without the edited node.
    EXPECT_FALSE(supplementOf(form->information().tripInformation));

    ASSERT_TRUE(typeInto(form, Form::Reason, QStringLiteral("停车#:=费")));
    ASSERT_TRUE(typeInto(form, Form::OtherAmount, QStringLiteral("150")));
    ASSERT_TRUE(tapConfirm(form));
    ASSERT_TRUE(waitUntil([&] { return m_session.backend().requestCount(QStringLiteral("updateTripPlanItemApp")) == 1; }, 10000))
        << hudText().toStdString();
    const DemoRequestRecord sent = m_session.backend().lastRequest(QStringLiteral("updateTripPlanItemApp"));
    EXPECT_EQ(sent.field(QStringLiteral("billnumber")), "A202406000118");
    const QJsonDocument nodes = QJsonDocument::fromJson(sent.field(QStringLiteral("otherinfo")).toUtf8());
    ASSERT_TRUE(nodes.isArray());
    ASSERT_EQ(nodes.array().size(), 1);
    EXPECT_EQ(nodes.array().first().toObject().value(QStringLiteral("amount")).toString(), "150");
    EXPECT_EQ(nodes.array().first().toObject().value(QStringLiteral("memo")).toString(), "停车#:=费");
    // The plan reopens from the server with the changed node, its reason as typed.
    ASSERT_TRUE(waitUntil([&] {
        const QList<BaseViewController *> stack = m_navigation->viewControllers();
        auto *shown = stack.size() == 2 ? qobject_cast<TripPlanViewController *>(stack.last()) : nullptr;
        return shown && shown != plan && shown->dataSource() && supplementOf(*shown->dataSource())
               && supplementOf(*shown->dataSource())->amount == QLatin1String("150");
    }));
    const auto *shown = qobject_cast<TripPlanViewController *>(m_navigation->viewControllers().last());
    EXPECT_EQ(supplementOf(*shown->dataSource())->memo, "停车#:=费");
}

TEST_F(SupplementScreensTest, AFailedServerEditKeepsTheFormAndStoresNoWidenedDates)
{
    auto *plan = TripPlanViewController::tripPlanWithBillNumber(QStringLiteral("A202406000118"), false);
    show(plan);
    ASSERT_TRUE(waitUntil([&] { return plan->dataSource() && supplementOf(*plan->dataSource()); }));
    plan->nodeOperateWithEntity(*supplementOf(*plan->dataSource()), TripPlanBaseCell::TagEdit);
    Form *form = waitForTop<Form>();
    ASSERT_TRUE(form && formReady(form));
    m_session.backend().injectFault(QStringLiteral("updateTripPlanItemApp"), DemoFault::httpError(), 1);
    ASSERT_TRUE(typeInto(form, Form::Reason, QStringLiteral("停车费")));
    ASSERT_TRUE(typeInto(form, Form::OtherAmount, QStringLiteral("150")));
    ASSERT_TRUE(tapConfirm(form));
    EXPECT_TRUE(waitUntil([] { return hudText() == QStringLiteral("请求服务器失败, 请重试"); }, 10000)) << hudText().toStdString();
    EXPECT_EQ(waitForTop<Form>(), form);
    EXPECT_FALSE(TripDataBaseManager::dataItineraryUpdateEntityWithBillNumber(QStringLiteral("A202406000118")));
}

TEST_F(SupplementScreensTest, LeavingAnEditLeavesThePlanAsItWas)
{
    storeLocalPlan(QStringLiteral("DEZ_LEAVE"), true);
    auto *plan = TripPlanViewController::tripPlanWithBillNumber(QStringLiteral("DEZ_LEAVE"), true);
    show(plan);
    ASSERT_TRUE(waitUntil([&] { return plan->dataSource() && supplementOf(*plan->dataSource()); }));
    plan->nodeOperateWithEntity(*supplementOf(*plan->dataSource()), TripPlanBaseCell::TagEdit);
    Form *form = waitForTop<Form>();
    ASSERT_TRUE(form && formReady(form));
    EXPECT_FALSE(form->information().savesOnServer());
    ASSERT_TRUE(typeInto(form, Form::OtherAmount, QStringLiteral("999")));
    ASSERT_TRUE(typeInto(form, Form::Reason, QStringLiteral("改过的事由")));
    form->navigationController()->popViewControllerAnimated(false);
    ASSERT_EQ(waitForTop<TripPlanViewController>(), plan);
    EXPECT_EQ(supplementOf(*plan->dataSource())->amount, "60");
    EXPECT_EQ(supplementOf(*plan->dataSource())->memo, "市内交通");
    const auto stored = TripDataBaseManager::dataTripEntityListWithBillNumber(QStringLiteral("DEZ_LEAVE"), 16);
    ASSERT_TRUE(stored && stored->size() == 1);
    EXPECT_EQ(dynamic_cast<const OtherEntity &>(*stored->first()).amount, "60");

    // Saved, the edit replaces the one node.
    plan->nodeOperateWithEntity(*supplementOf(*plan->dataSource()), TripPlanBaseCell::TagEdit);
    form = waitForTop<Form>();
    ASSERT_TRUE(form && form != nullptr && formReady(form));
    ASSERT_TRUE(typeInto(form, Form::OtherAmount, QStringLiteral("75")));
    ASSERT_TRUE(tapConfirm(form));
    ASSERT_TRUE(waitUntil([&] {
        const auto nodes = TripDataBaseManager::dataTripEntityListWithBillNumber(QStringLiteral("DEZ_LEAVE"), 16);
        return nodes && nodes->size() == 1 && dynamic_cast<const OtherEntity &>(*nodes->first()).amount == QLatin1String("75");
    })) << hudText().toStdString();
}

TEST_F(SupplementScreensTest, TheFloatingWindowOpensEachBuiltKindWithThePlanAndRefusesAKindNotOpened)
{
    storeLocalPlan(QStringLiteral("DEZ_KINDS"));
    auto *plan = TripPlanViewController::tripPlanWithBillNumber(QStringLiteral("DEZ_KINDS"), true);
    show(plan);
    ASSERT_TRUE(waitUntil([&] { return plan->dataSource().has_value(); }));
    // Kinds outside the five add nothing.
    for (qint64 kind : {3, 5, 6, 7, 32})
        EXPECT_TRUE(plan->paramViewControllerWithType(kind).first.isEmpty()) << kind;
    // Each booking page gets the state it reads, of a booking into this plan.
    const auto [name, arguments] = plan->paramViewControllerWithType(1);
    EXPECT_EQ(name, "RQFlightBookingViewController");
    const auto flight = arguments.value(QStringLiteral("flightData")).value<std::shared_ptr<RQFlightData>>();
    EXPECT_EQ(arguments.keys(), QStringList{QStringLiteral("flightData")});
    ASSERT_TRUE(flight);
    EXPECT_EQ(flight->itineraryEntity().billnumber, "DEZ_KINDS");
    EXPECT_EQ(flight->type, quint32(RQFlightData::AddToTrip));
    const auto train = plan->paramViewControllerWithType(8).second.value(QStringLiteral("trainData")).value<std::shared_ptr<RQTrainData>>();
    ASSERT_TRUE(train);
    EXPECT_EQ(train->createType, 1u);
    EXPECT_EQ(train->itineraryEntity().billnumber, "DEZ_KINDS");
    const auto hotel =
        plan->paramViewControllerWithType(2).second.value(QStringLiteral("hotelPushInformation")).value<std::shared_ptr<HotelPushInformation>>();
    ASSERT_TRUE(hotel);
    EXPECT_EQ(hotel->type, 2);
    EXPECT_EQ(hotel->itineraryEntity().billnumber, "DEZ_KINDS");
    const auto car = plan->paramViewControllerWithType(4).second.value(QStringLiteral("itinerary")).value<std::shared_ptr<ItineraryEntity>>();
    ASSERT_TRUE(car);
    EXPECT_EQ(car->billnumber, "DEZ_KINDS");
    ASSERT_TRUE(chooseKind(plan, QStringLiteral("飞机")));
    ASSERT_TRUE(waitUntil([&] { return m_navigation->viewControllers().size() == 3; }));
    EXPECT_EQ(m_navigation->viewControllers().last()->title(), "机票预订");
    m_navigation->popViewControllerAnimated(false);
    ASSERT_TRUE(waitUntil([&] { return m_navigation->viewControllers().size() == 2; }));

    // Without the flight permission the menu's flight says so and nothing opens.
    closeFlightBooking();
    RQProgressHUB::dismiss();
    plan->switchViewControllerWithType(1);
    EXPECT_TRUE(waitUntil([] { return hudText() == QStringLiteral("您的机票预订权限未开通，如需使用请联系管理员"); }));
    EXPECT_EQ(m_navigation->viewControllers().size(), 2);
}

TEST_F(SupplementScreensTest, TheBookingGridOpensEachKindAfterItsPermission)
{
    auto *grid = new TravelBookingController();
    show(grid);
    EXPECT_EQ(grid->title(), "商旅预订");
    const QList<TravelBookingCell *> cells = grid->cells();
    ASSERT_EQ(cells.size(), 5);
    QList<qint64> kinds;
    QStringList images;
    for (TravelBookingCell *cell : cells) {
        kinds << cell->type();
        images << cell->imageName();
        auto *opacity = qobject_cast<QGraphicsOpacityEffect *>(cell->graphicsEffect());
        EXPECT_TRUE(opacity && opacity->opacity() == 1.0);
    }
    EXPECT_EQ(kinds, QList<qint64>({1, 2, 4, 8, 16}));
    EXPECT_EQ(images, QStringList({"机票", "酒店", "汽车", "火车票", "补单"}));
    // Two tiles a row at 188:202.
    EXPECT_EQ(cells.at(0)->width(), grid->width() / 2);
    EXPECT_EQ(cells.at(0)->height(), grid->width() / 2 * 202 / 188);
    EXPECT_EQ(cells.at(1)->x(), cells.at(0)->width());
    // Another kind keeps the tile's picture.
    cells.at(4)->setType(64);
    EXPECT_EQ(cells.at(4)->imageName(), "补单");
    cells.at(4)->setType(16);
    // Each tile shows its kind's picture, filling the tile.
    for (TravelBookingCell *cell : cells) {
        const QPixmap picture = RQImage::pixmapNamed(cell->imageName());
        ASSERT_FALSE(picture.isNull()) << cell->imageName().toStdString();
        EXPECT_EQ(picture.deviceIndependentSize(), QSizeF(188, 202)) << "the tile's picture in points";
        const QImage shown = cell->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage expected = picture.toImage()
                                    .scaled(shown.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                    .convertToFormat(QImage::Format_RGB32);
        int differing = 0;
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                const QRgb a = shown.pixel(x, y);
                const QRgb b = expected.pixel(x, y);
                if (std::abs(qRed(a) - qRed(b)) > 2 || std::abs(qGreen(a) - qGreen(b)) > 2 || std::abs(qBlue(a) - qBlue(b)) > 2)
                    ++differing;
            }
        }
        EXPECT_EQ(differing, 0) << cell->imageName().toStdString();
    }
    screenshot(QStringLiteral("trips-booking-grid.png"));

    ASSERT_TRUE(tapOnWindow(cells.at(4)));
    Form *form = waitForTop<Form>();
    ASSERT_TRUE(form);
    EXPECT_EQ(form->title(), "补单");
    m_navigation->popViewControllerAnimated(false);
    ASSERT_EQ(waitForTop<TravelBookingController>(), grid);

    // The first tap fetches the booking permissions; the next one opens the flight search.
    for (int attempt = 0; attempt < 2 && m_navigation->viewControllers().size() == 2; ++attempt) {
        ASSERT_TRUE(tapOnWindow(cells.at(0)));
        waitUntil([&] { return m_navigation->viewControllers().size() == 3; }, 2000);
    }
    ASSERT_EQ(m_navigation->viewControllers().size(), 3);
    EXPECT_EQ(m_navigation->viewControllers().last()->title(), "机票预订");
    m_navigation->popViewControllerAnimated(false);
    ASSERT_EQ(waitForTop<TravelBookingController>(), grid);

    QTest::qWait(300);
    RQProgressHUB::dismiss();
    closeFlightBooking();
    ASSERT_TRUE(tapOnWindow(cells.at(0)));
    EXPECT_TRUE(waitUntil([] { return hudText() == QStringLiteral("您的机票预订权限未开通，如需使用请联系管理员"); })) << hudText().toStdString();
    QTest::qWait(200);
    EXPECT_EQ(m_navigation->viewControllers().size(), 2);
}

TEST_F(SupplementScreensTest, TheContainerSwitchesToTheSupplementPageAndRefusesAKindNotOpened)
{
    auto *container = new BusinessTravelBookingBaseViewController(1);
    show(container);
    ASSERT_TRUE(waitUntil([&] { return container->currentViewController() != nullptr; }));
    EXPECT_EQ(container->title(), "机票预订");
    container->switchViewControllerWithType(16);
    ASSERT_TRUE(waitUntil([&] { return container->type() == 16; }));
    auto *form = qobject_cast<Form *>(container->currentViewController());
    ASSERT_TRUE(form && formReady(form));
    EXPECT_EQ(container->title(), "补单");
    screenshot(QStringLiteral("trips-booking-container-supplement.png"));
    // The floating window keeps its place over the new page, which keeps its own layout.
    EXPECT_EQ(container->floatingView()->pos(), BookingFloatingView::initialOrigin(QSize(375, 667)));
    EXPECT_TRUE(container->floatingView()->isVisible());
    EXPECT_EQ(form->tableView()->bottomBand(), 0);

    closeFlightBooking();
    container->switchViewControllerWithType(1);
    EXPECT_TRUE(waitUntil([] { return hudText() == QStringLiteral("您的机票预订权限未开通，如需使用请联系管理员"); }));
    EXPECT_EQ(container->type(), 16);
}

// A container opened on a kind whose booking is not opened says so and keeps its spinner, with no
// page under it.
TEST_F(SupplementScreensTest, AContainerOpenedOnAKindNotOpenedKeepsItsSpinner)
{
    const struct {
        qint64 kind;
        const char *message;
    } rows[] = {
        {1, "您的机票预订权限未开通，如需使用请联系管理员"},
        {2, "您的酒店预订权限未开通，如需使用请联系管理员"},
        {4, "您的租车预订权限未开通，如需使用请联系管理员"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.kind);
        std::optional<UserInfo> user = UserInfo::userInfo();
        ASSERT_TRUE(user);
        auto flag = [&row](qint64 kind) { return row.kind == kind ? QStringLiteral("2") : QStringLiteral("1"); };
        user->permissiondata.setFlightflag(flag(1));
        user->permissiondata.setHotelflag(flag(2));
        user->permissiondata.setCarflag(flag(4));
        user->permissiondata.setTrainflag(QStringLiteral("1"));
        user->save();
        RQProgressHUB::dismiss();

        auto *container = new BusinessTravelBookingBaseViewController(row.kind);
        show(container);
        EXPECT_TRUE(waitUntil([&] { return hudText() == QString::fromUtf8(row.message); })) << hudText().toStdString();
        QTest::qWait(100);
        const auto *spinner = container->findChild<RQWarningView *>();
        ASSERT_TRUE(spinner);
        EXPECT_EQ(spinner->currentLoadingState(), RQWarningView::Loading);
        EXPECT_TRUE(spinner->isVisibleTo(container));
        EXPECT_EQ(container->currentViewController(), nullptr);
        for (const BaseViewController *child : container->findChildren<BaseViewController *>(Qt::FindDirectChildrenOnly))
            EXPECT_FALSE(child->isVisibleTo(container)) << child->metaObject()->className();
        if (row.kind == 1)
            screenshot(QStringLiteral("trips-booking-container-not-opened.png"));
        m_navigation->popViewControllerAnimated(false);
    }
}

// An item dated after the plan asks before the plan's dates change: "否" keeps everything as it
// was, and the next "确定" with "是" stores the item and moves the plan's end to its day.
TEST_F(SupplementScreensTest, AnItemOutsideThePlansDatesAsksBeforeWideningThem)
{
    storeLocalPlan(QStringLiteral("DEZ_WIDEN"));
    auto information = std::make_shared<SingleSupplementInformation>();
    information->type = SingleSupplementInformation::AddToTrip;
    const std::optional<ItineraryEntity> stored = TripDataBaseManager::dataItineraryEntityWithBillNumber(QStringLiteral("DEZ_WIDEN"));
    ASSERT_TRUE(stored);
    information->tripInformation = *stored;
    auto *form = new Form(information);
    show(form);
    ASSERT_TRUE(formReady(form));
    ASSERT_TRUE(typeInto(form, Form::Reason, QStringLiteral("线下打车")));
    ASSERT_TRUE(tapRow(form, Form::ItemType));
    chooseInSheet(4);
    ASSERT_TRUE(tapRow(form, Form::OtherDate));
    tapDay(QDate(2027, 3, 5));
    ASSERT_EQ(waitForTop<Form>(), form);
    ASSERT_TRUE(typeInto(form, Form::OtherAmount, QStringLiteral("45")));
    if (QWidget *focus = QApplication::focusWidget())
        focus->clearFocus();
    const auto storedItems = [] {
        const auto nodes = TripDataBaseManager::dataTripEntityListWithBillNumber(QStringLiteral("DEZ_WIDEN"), 16);
        return nodes ? nodes->size() : 0;
    };

    ASSERT_TRUE(tapConfirm(form));
    EXPECT_EQ(triptest::alertMessage(QStringLiteral("supplementTripDateQuestion")), "节点已超出当前行程单日期，是否修改行程单日期？");
    ASSERT_TRUE(triptest::answerAlert(QStringLiteral("supplementTripDateQuestion"), QStringLiteral("否")));
    QTest::qWait(200);
    EXPECT_EQ(m_navigation->viewControllers().last(), form);
    EXPECT_EQ(storedItems(), 0);
    EXPECT_EQ(TripDataBaseManager::dataItineraryEntityWithBillNumber(QStringLiteral("DEZ_WIDEN"))->tenddateValue().left(10), "2027-03-02");

    ASSERT_TRUE(tapConfirm(form));
    ASSERT_TRUE(triptest::answerAlert(QStringLiteral("supplementTripDateQuestion"), QStringLiteral("是")));
    ASSERT_TRUE(waitUntil([&] { return qobject_cast<TripPlanViewController *>(m_navigation->viewControllers().last()) != nullptr; }))
        << hudText().toStdString();
    EXPECT_EQ(storedItems(), 1);
    const std::optional<ItineraryEntity> widened = TripDataBaseManager::dataItineraryEntityWithBillNumber(QStringLiteral("DEZ_WIDEN"));
    ASSERT_TRUE(widened);
    EXPECT_EQ(widened->tbegindateValue().left(10), "2027-03-01");
    EXPECT_EQ(widened->tenddateValue().left(10), "2027-03-05");
}

// The booking options failed to load at the start: a tap on the cabin class says they are being
// fetched and opens the choice as soon as they come.
TEST_F(SupplementScreensTest, ACabinClassTappedBeforeTheOptionsCameFetchesThemAndOpensTheChoice)
{
    m_session.backend().injectFault(QStringLiteral("queryTravelCodeApp"), DemoFault::httpError(), 1);
    storeLocalPlan(QStringLiteral("DEZ_CABIN"));
    Form *form = openAddingToPlan(QStringLiteral("DEZ_CABIN"));
    ASSERT_TRUE(form);
    ASSERT_TRUE(waitUntil([&] { return m_session.backend().requestCount(QStringLiteral("queryTravelCodeApp")) == 1; }));
    QTest::qWait(200);
    // The failed start shows nothing.
    EXPECT_EQ(hudText(), QString());
    ASSERT_TRUE(tapRow(form, Form::ItemType));
    chooseInSheet(0);
    ASSERT_EQ(form->information().tripType, 1u);

    m_session.backend().injectFault(QStringLiteral("queryTravelCodeApp"), DemoFault::delay(800), 1);
    ASSERT_TRUE(tapRow(form, Form::Cabin));
    EXPECT_EQ(hudText(), QStringLiteral("正在获取维度信息"));
    chooseInSheet(0);
    EXPECT_EQ(m_session.backend().requestCount(QStringLiteral("queryTravelCodeApp")), 2);
    ASSERT_TRUE(form->information().coachType);
    EXPECT_FALSE(form->information().coachType->name.isEmpty());
    EXPECT_EQ(form->valueOfRow(Form::Cabin), form->information().coachType->name);
}

// A city picked equal to the other end of a flight or train is refused, and the row keeps its city.
TEST_F(SupplementScreensTest, APickedCityEqualToTheOtherEndIsRefused)
{
    const tvx::test::StandInOpenings openings = tvx::test::recordOpenings(RQCityViewController::kScreenName);
    Form *form = openAddingToPlan(QStringLiteral("DEZ_CITIES"));
    ASSERT_TRUE(form);
    const auto city = [](const char *name) {
        RQCityEntity picked;
        picked.name = QString::fromUtf8(name);
        return picked;
    };
    struct Case
    {
        const char *name;
        quint32 itemType;
        qint64 other; // given its own city first
        const char *kept;
        qint64 first; // then this end, whose city the other end is then given
        const char *clash;
    };
    const Case cases[] = {
        {"flight arrival", 1, Form::FlightTo, "杭州", Form::FlightFrom, "上海"},
        {"flight departure", 1, Form::FlightFrom, "南京", Form::FlightTo, "广州"},
        {"train arrival", 2, Form::TrainTo, "杭州", Form::TrainFrom, "上海"},
        {"train departure", 2, Form::TrainFrom, "南京", Form::TrainTo, "广州"},
    };
    for (const Case &each : cases) {
        SCOPED_TRACE(each.name);
        form->chooseItemType(each.itemType);
        const auto pick = [&](qint64 preset, const RQCityEntity &chosen) {
            openings->clear();
            const RQIndexPath at = form->indexPathOfRow(preset);
            ASSERT_TRUE(at.isValid());
            form->tableView()->scrollRectToVisible(form->tableView()->rectForRowAtIndexPath(at));
            QApplication::processEvents();
            ASSERT_TRUE(tapOnWindow(form->tableView()->cellForRowAtIndexPath(at)));
            ASSERT_TRUE(waitUntil([&] { return openings->size() == 1 && m_navigation->viewControllers().last() == openings->first().screen; }));
            RQScreenRegistry::handBack(openings->first().screen, RQCityViewController::resultOfCity(chosen));
            m_navigation->popViewControllerAnimated(false);
            ASSERT_TRUE(waitForTop<Form>());
        };
        pick(each.other, city(each.kept));
        pick(each.first, city(each.clash));
        RQProgressHUB::dismiss();
        pick(each.other, city(each.clash));
        EXPECT_EQ(hudText(), QStringLiteral("出发城市不能与到达城市相同"));
        EXPECT_EQ(form->valueOfRow(each.other), QString::fromUtf8(each.kept));
        EXPECT_EQ(form->valueOfRow(each.first), QString::fromUtf8(each.clash));
    }
}

// Set to fly in, the tiles start unseen and end fully shown in their places.
TEST_F(SupplementScreensTest, TheBookingGridsTilesFlyInWhenAskedTo)
{
    auto *grid = new TravelBookingController();
    grid->setAnimatedShow(true);
    grid->loadViewIfNeeded();
    const QList<TravelBookingCell *> cells = grid->cells();
    ASSERT_EQ(cells.size(), 5);
    const auto opacity = [](TravelBookingCell *cell) {
        auto *effect = qobject_cast<QGraphicsOpacityEffect *>(cell->graphicsEffect());
        return effect ? effect->opacity() : -1.0;
    };
    for (TravelBookingCell *cell : cells)
        EXPECT_EQ(opacity(cell), 0.0);
    show(grid);
    ASSERT_TRUE(waitUntil([&] {
        for (TravelBookingCell *cell : cells) {
            if (opacity(cell) != 1.0)
                return false;
        }
        return true;
    }));
    // Two a row at 188:202, back where they belong once the fly-in is over.
    const int width = grid->width() / 2;
    const int height = width * 202 / 188;
    for (int i = 0; i < cells.size(); ++i)
        EXPECT_TRUE(waitUntil([&] { return cells.at(i)->pos() == QPoint((i % 2) * width, (i / 2) * height); })) << i;
}

} // namespace
