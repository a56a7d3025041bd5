/*
 * Drives the train booking with taps and direct calls, from the search form through the result
 * list and the seat list to the order form, then reads what reached the demo back end and the
 * local trip store. One fixture registers the screens, signs in and holds a helper for each step;
 * a second builds on it to reach the order form in one call. The form and the result list share
 * one booking state. Replies arrive after the call that asks for them, so steps wait for a
 * condition before reading on. The last test uses the store directly, without screens.
 */
#include "AlertViewController.h"
#include "CalendarCollectionView.h"
#include "CalendarCollectionViewCell.h"
#include "CalendarViewController.h"
#include "RQBaseButton.h"
#include "RQTrainSearchModel.h"
#include "BaseNavigationController.h"
#include "BusinessTravelBookingBaseViewController.h"
#include "DemoBackend.h"
#include "LogCapture.h"
#include "PlaceholderTextView.h"
#include "RQAlertTextView.h"
#include "RQAlertView.h"
#include "RQCalendarViewController.h"
#include "RQDelegatePersonController.h"
#include "RQChooseContactViewController.h"
#include "RQContactCertificatesController.h"
#include "RQIntlContactController.h"
#include "RQNotificationCenter.h"
#include "RQChooseSeatGradeViewController.h"
#include "RQColor.h"
#include "RQCustomAlertView.h"
#include "RQProgressHUB.h"
#include "RQScreenRegistry.h"
#include "RQSeatGradeCell.h"
#include "RQServerTime.h"
#include "RQTableView.h"
#include "RQTrainBookViewController.h"
#include "RQTrainChooseCityCell.h"
#include "RQTrainChooseDateCell.h"
#include "RQTrainConfirmController.h"
#include "RQTrainQueryCell.h"
#include "RQTrainQueryResultViewController.h"
#include "RQFilterCheckDelegate.h"
#include "RQTrainsFilterView.h"
#include "RQUserDefaults.h"
#include "SeparatorLineView.h"
#include "TestGeometry.h"
#include "TestSupport.h"
#include "TrainScreens.h"
#include "TripDataBaseManager.h"
#include "TripPlanListViewController.h"
#include "TripScreenTest.h"
#include "TripFormReplies.h"
#include "RQBillLabelImageViewCell.h"
#include "RQBillTailTextFieldCell.h"
#include "RQReceiptCellHeight.h"
#include "RQSearchOtherViewController.h"
#include "TripScreens.h"
#include "OtherEntity.h"
#include "BookingTestScreens.h"

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMap>
#include <QSet>
#include <QListWidget>
#include <QPushButton>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <tuple>

using tvx::test::tapOnWindow;
using tvx::test::waitUntil;

namespace {

// How far from the list's left edge each row in sight starts its text: the first column with ink.
QList<int> textIndents(QListWidget *list)
{
    // Grabbing the viewport, not the whole list, puts the picture in the same coordinates as
    // visualItemRect. The pixel lookup below relies on one image pixel for each widget pixel.
    const QImage shot = list->viewport()->grab().toImage();
    QList<int> indents;
    for (int row = 0; row < list->count(); ++row) {
        const QRect box = list->visualItemRect(list->item(row)) & shot.rect();
        // The box was clipped to the picture, so a smaller height means the row is cut off at the
        // top or bottom edge. Such a row is left out, because the part of its text that starts
        // furthest left may be the part that is missing.
        if (box.height() < list->visualItemRect(list->item(row)).height())
            continue;
        int first = -1;
        // The scan goes column by column from the left, so the first dark pixel found is the
        // leftmost one in the row. The inner break leaves the column and the test on first ends
        // the outer loop.
        for (int x = box.left(); x <= box.right() && first < 0; ++x) {
            for (int y = box.top(); y <= box.bottom(); ++y) {
                // A grey value under 180 counts as ink. Anything lighter, such as a pale
                // background, is passed over.
                if (qGray(shot.pixel(x, y)) < 180) {
                    first = x;
                    break;
                }
            }
        }
        // A row without ink adds nothing, so the result can be shorter than the list and its
        // positions are not row numbers.
        if (first >= 0)
            indents << first;
    }
    return indents;
}

// The train booking as a user goes through it, in a phone-sized window over the demo back end.
class TrainBookingScreensTest : public tvx::test::TripScreenTest
{
protected:
    void SetUp() override
    {
        // The base fixture runs first, since the session and the navigation used by this class
        // come from it.
        TripScreenTest::SetUp();
        tvx::test::registerBookingPageStandIns();
        tvx::test::registerBookingChoosers();
        TrainScreens::registerScreens();
        TripScreens::registerScreens();
        RQCalendarViewController::registerScreen();
        RQChooseContactViewController::registerScreen();
        RQIntlContactController::registerScreen();
        m_session.signIn(QStringLiteral("demo"));
        // A search stores its two cities there, as the first test checks. Clearing them keeps one
        // test's cities from showing up in the next test's form, which is expected to open with
        // its defaults.
        RQUserDefaults::setLastTrainCityNames({});
    }

    RQTrainBookViewController *openTrainPage()
    {
        auto *container = new BusinessTravelBookingBaseViewController(BusinessTravelBookingBaseViewController::Train);
        show(container);
        RQTrainBookViewController *page = nullptr;
        // The cast is repeated at each poll, and the pointer stays null while another child is
        // current. On a timeout the expectation fails and null goes back to the caller.
        EXPECT_TRUE(waitUntil([&] { return (page = qobject_cast<RQTrainBookViewController *>(container->currentViewController())) != nullptr; }));
        return page;
    }
    // Waits until the top screen is of type T and returns it. The pointer is set inside the
    // condition, so a timeout reports a failure and returns null; the expectation does not stop
    // the test, and the caller has to check the result.
    template<class T>
    T *waitForTop()
    {
        T *top = nullptr;
        EXPECT_TRUE(waitUntil([&] { return (top = qobject_cast<T *>(m_navigation->topViewController())) != nullptr; }));
        return top;
    }
    RQTrainQueryResultViewController *searchFromPage(RQTrainBookViewController *page)
    {
        page->pressSearchButton();
        auto *results = waitForTop<RQTrainQueryResultViewController>();
        // The entity list is an optional. Waiting for it to hold a value, and not for rows, lets a
        // reply with no trains end the wait as well. The test on results comes first so that a
        // missing screen is never dereferenced.
        EXPECT_TRUE(results && waitUntil([&] { return results->model().entityList.has_value(); }));
        return results;
    }
    static QStringList rowTexts(RQTrainQueryResultViewController *results, QLabel *(RQTrainQueryCell::*label)() const)
    {
        QStringList texts;
        for (RQTrainQueryCell *cell : results->findChildren<RQTrainQueryCell *>())
            texts.append((cell->*label)()->text());
        return texts;
    }
    // Books the offer of that seat code from the seat list, answering the overlap question "否".
    RQTrainConfirmController *bookSeat(RQChooseSeatGradeViewController *seats, const QString &zwcode)
    {
        const QList<RQTrainInfo> offers = seats->trainData()->entity->train;
        // The loop runs to the end, so the last offer with that code wins, and -1 means that no
        // offer has it.
        int row = -1;
        for (int i = 0; i < offers.size(); ++i)
            row = offers.at(i).zwcode == zwcode ? i : row;
        EXPECT_GE(row, 0);
        seats->bookBtnClick(row);
        RQTrainConfirmController *confirm = nullptr;
        // The condition also does the answering. The overlap question comes up or not depending on
        // the stored plans, so each poll looks for it, presses "否" if it is there, and then checks
        // whether the order form has arrived.
        EXPECT_TRUE(waitUntil([&] {
            if (auto *alert = m_window->window()->findChild<AlertViewController *>(QStringLiteral("overlapTripAlert"))) {
                for (QAbstractButton *button : alert->buttons()) {
                    // An alert that was already answered can still be found as a child of the
                    // window, so visibility is tested before the click.
                    if (alert->isVisible() && button->text() == QStringLiteral("否")) {
                        button->click();
                        break;
                    }
                }
            }
            return (confirm = qobject_cast<RQTrainConfirmController *>(m_navigation->topViewController())) != nullptr;
        }));
        // Being on top is not enough: callers go on to press the submit button, so the form counts
        // as ready once that button exists.
        EXPECT_TRUE(confirm && waitUntil([&] { return confirm->submitButton() != nullptr; }));
        return confirm;
    }
    // The row of that name the list shows (rows it no longer shows may linger unseen).
    template<class T>
    static T *shownRow(RQTrainConfirmController *confirm, const QString &name)
    {
        // isVisibleTo asks whether the row would show if the form did, so the answer does not
        // depend on another screen covering the form at that moment. With several rows in sight
        // the last one wins; with none the result is null.
        T *found = nullptr;
        for (T *each : confirm->findChildren<T *>(name))
            found = each->isVisibleTo(confirm) ? each : found;
        return found;
    }
    // Picks the return day through the calendar, as the user does: the train's arrival day.
    void chooseReturnDay(RQTrainConfirmController *confirm)
    {
        // A failed ASSERT leaves this helper but not the test that called it. The caller runs on
        // without a return day, so its later failures can be mere consequences of one here.
        ASSERT_TRUE(confirm->dataSource().entity);
        const QDate day = confirm->dataSource().entity->endDate().date().date();
        auto *endRow = shownRow<RQBillLabelImageViewCell>(confirm, QStringLiteral("endDateCell"));
        ASSERT_TRUE(endRow);
        ASSERT_TRUE(tvx::test::tapListRow(endRow));
        CalendarViewController *calendar = nullptr;
        ASSERT_TRUE(waitUntil([&] { return (calendar = qobject_cast<CalendarViewController *>(m_navigation->topViewController())) != nullptr; }));
        // Pending layout and paint events run first, so the calendar has its final size before a
        // day is scrolled to and tapped.
        QCoreApplication::processEvents();
        CalendarCollectionViewCell *cell = nullptr;
        const QList<CalendarMonth> &months = calendar->calendarMonth();
        // The break below ends the walk through one month, and the test on cell ends the walk
        // through the months.
        for (int section = 0; section < months.size() && !cell; ++section) {
            for (int item = 0; item < months[section].size(); ++item) {
                const CalendarDayRef &candidate = months[section][item];
                // Filler items sit in the same lists as the days. They are ruled out before their
                // date is looked at, so a real day is what gets tapped.
                if (candidate->style != CalendarDay::StyleFiller && candidate->qdate() == day) {
                    // The day must be in view before it is tapped, because the tap goes to a
                    // position in the window. The cell is therefore fetched after the scroll, and
                    // checked for null below.
                    calendar->calendarCollectionView()->scrollToItemCentredVertically(section, item);
                    cell = calendar->calendarCollectionView()->cellForItem(section, item);
                    break;
                }
            }
        }
        ASSERT_TRUE(cell);
        ASSERT_TRUE(tapOnWindow(cell));
        ASSERT_TRUE(waitUntil([&] { return m_navigation->topViewController() == confirm; }));
        // The form is on top again, but work queued by the choice may still be waiting. It runs
        // here, before the stored return day is read.
        QCoreApplication::processEvents();
        // The stored value is cut to its first ten characters, the length of yyyy-MM-dd, so a time
        // after the day would not upset the comparison.
        ASSERT_EQ(confirm->dataSource().itineraryEntity().tenddateValue().left(10), day.toString(QStringLiteral("yyyy-MM-dd")));
    }
    // Taps the button of the alert of that name once it shows.
    static bool answerAlert(const QString &name, const QString &title)
    {
        QAbstractButton *found = nullptr;
        waitUntil([&] {
            // The whole application is searched, not just the test window, so the alert is found
            // wherever it is attached. Its name and its visibility together pick it out.
            for (QWidget *widget : QApplication::allWidgets()) {
                auto *alert = qobject_cast<AlertViewController *>(widget);
                if (!alert || alert->objectName() != name || !alert->isVisible())
                    continue;
                for (QAbstractButton *button : alert->buttons())
                    found = button->text() == title ? button : found;
            }
            return found != nullptr;
        });
        // The click waits until the search is over, because closing an alert may delete widgets
        // while the list of them is being walked. The result of the wait is not needed: a null
        // button already means that it timed out.
        if (found)
            found->click();
        return found != nullptr;
    }
    static PassengerEntity traveller(const QString &name, const QString &mobile, const QString &idcard)
    {
        PassengerEntity person;
        // The name goes in both as the plain field and through setPassengerName, so code that
        // reads either one finds it. Employee number and rank stay unset here; the order form
        // fixture adds them where a test needs them.
        person.name = name;
        person.setPassengerName(name);
        person.setMobileNumber(mobile);
        person.certificateEntity.idNumber = idcard;
        person.certificateEntity.type = QStringLiteral("6");
        return person;
    }
};

// Follows one search from the defaults on the form to the fields of the request. The remembered
// cities are checked after the search, since SetUp has emptied them and the search is what fills
// them again.
TEST_F(TrainBookingScreensTest, TheTrainPageSearchesBeijingToShanghaiTomorrowAndKeepsTheCities)
{
    RQTrainBookViewController *page = openTrainPage();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->title(), QStringLiteral("火车票预订"));
    RQTrainChooseCityCell *cities = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (cities = page->findChild<RQTrainChooseCityCell *>()) != nullptr; }));
    EXPECT_EQ(cities->fromLabel()->text(), QStringLiteral("北京"));
    EXPECT_EQ(cities->toLabel()->text(), QStringLiteral("上海"));
    auto *day = page->findChild<RQTrainChooseDateCell *>();
    ASSERT_TRUE(day);
    EXPECT_EQ(day->dateLabel()->text(), RQDate::today().nextDays(1).dateString());
    EXPECT_EQ(day->weekLabel()->text(), QStringLiteral("明天"));
    // The chips are the demo employee's recent pairs from "queryTravelHisCity".
    ASSERT_TRUE(waitUntil([&] { return !page->footView()->dataSource().isEmpty(); }));
    // The recent pairs come from the back end, so this request and the chips can be read only
    // after the wait above has seen the data arrive.
    EXPECT_EQ(m_session.backend().lastRequest(QStringLiteral("queryTravelHisCity")).field(QStringLiteral("type")), QStringLiteral("4"));
    EXPECT_FALSE(page->footView()->chips().first()->isHidden());
    // The panel's buttons wear the standard styles: an orange search button, clear grey chips.
    EXPECT_EQ(page->footView()->searchBtn()->style(), 2u);
    EXPECT_EQ(page->footView()->searchBtn()->fillColorNormal(), RQColor::orangeNormalColor());
    for (RQButton *chip : page->footView()->chips())
        EXPECT_EQ(chip->style(), 5u);
    EXPECT_EQ(page->footView()->chips().first()->title(), QStringLiteral("北京 - 上海"));
    screenshot(QStringLiteral("train-search.png"));

    RQTrainQueryResultViewController *results = searchFromPage(page);
    ASSERT_TRUE(results);
    EXPECT_EQ(results->title(), QStringLiteral("北京-上海"));
    const DemoRequestRecord sent = m_session.backend().lastRequest(QStringLiteral("getTrainListApp"));
    EXPECT_EQ(sent.field(QStringLiteral("begintime")), RQDate::today().nextDays(1).dateString());
    // The cities are asked by their keys in the train city list.
    EXPECT_EQ(sent.field(QStringLiteral("fromcitycode")), page->trainData()->fromCityEntity.key);
    EXPECT_EQ(sent.field(QStringLiteral("tocitycode")), page->trainData()->toCityEntity.key);
    // Two empty strings would also have passed the comparisons above, so the key must be shown to
    // have content.
    EXPECT_FALSE(sent.field(QStringLiteral("fromcitycode")).isEmpty());
    EXPECT_EQ(sent.field(QStringLiteral("gdtype")), QStringLiteral("0"));
    // An ordinary search leaves this field out altogether. The rebooking search further down sends
    // it with the value 1.
    EXPECT_FALSE(sent.hasField(QStringLiteral("searchtype")));
    EXPECT_EQ(RQUserDefaults::lastTrainCityNames(), (QStringList{QStringLiteral("北京"), QStringLiteral("上海")}));

    // Back to today, the previous day is refused; the day stays.
    page->trainData()->trainDate = RQDate::today();
    // The day was changed on the form's booking state, not on the result list. The press is judged
    // against today because both screens hold the same state.
    results->pressPreviousDay();
    EXPECT_EQ(hudText(), QStringLiteral("查询日期不能小于当前时间"));
    EXPECT_EQ(page->trainData()->traindate(), RQDate::today().dateString());
}

TEST_F(TrainBookingScreensTest, ResultsOrderByTimesAndTheFilterKeepsTheChosenSeatKinds)
{
    RQTrainQueryResultViewController *results = searchFromPage(openTrainPage());
    ASSERT_TRUE(results);
    // Rows are refilled, not made anew, on every tap: each row on screen shows its own train.
    const auto rowsShowTheirTrains = [results](const char *after) {
        // The display list is read afresh at each call, so the same check serves after the reply,
        // after a sort and after a filter. A row that kept the texts of the train it showed before
        // would differ from its entry here.
        const QList<TrainEntity> &trains = results->model().displayList;
        int checked = 0;
        for (int row = 0; row < trains.size(); ++row) {
            auto *cell = qobject_cast<RQTrainQueryCell *>(results->tableView()->cellForRowAtIndexPath(RQIndexPath::indexPathForRow(row, 0)));
            // The table gives no cell for a row it is not displaying at the moment; such rows are
            // skipped and not counted.
            if (!cell)
                continue;
            ++checked;
            const TrainEntity &train = trains.at(row);
            EXPECT_EQ(cell->trainNoLabel()->text(), train.trainnumber) << after << " row " << row;
            EXPECT_EQ(cell->startTimeLabel()->text(), train.beginDate().timeString()) << after << " row " << row;
            EXPECT_EQ(cell->endTimeLabel()->text(), train.endDate().timeString()) << after << " row " << row;
            EXPECT_EQ(cell->timeCostLabel()->text(), train.runtimeFormat()) << after << " row " << row;
            EXPECT_EQ(cell->priceLabel()->text(), RQTrainQueryResultModel::priceText(train)) << after << " row " << row;
            EXPECT_EQ(cell->leftCountLabel()->text(), RQTrainQueryResultModel::leftCountText(train)) << after << " row " << row;
        }
        // Skipping unseen rows could leave nothing to compare, and the check would then pass
        // without proving anything. At least one row must have been checked unless the list itself
        // is empty.
        EXPECT_TRUE(trains.isEmpty() || checked > 0) << after;
    };
    rowsShowTheirTrains("the reply");
    // Departure order, compared as times.
    const QList<TrainEntity> &shown = results->model().displayList;
    ASSERT_FALSE(shown.isEmpty());
    // Each train is compared with the one before it, and equal times are allowed. A list with a
    // single train has no pair and passes.
    for (qsizetype i = 1; i < shown.size(); ++i)
        EXPECT_LE(*RQTrainQueryResultModel::minutesOfTimeText(shown.at(i - 1).begintime), *RQTrainQueryResultModel::minutesOfTimeText(shown.at(i).begintime));
    QTest::mouseClick(results->sortButton(), Qt::LeftButton);
    EXPECT_EQ(results->sortButton()->text(), QStringLiteral("耗时 短->长"));
    const QList<TrainEntity> &byJourney = results->model().displayList;
    // Journey times need the conversion to minutes as well: as text, 4:28 would sort after 10:05,
    // while in minutes it is 268 against 605.
    for (qsizetype i = 1; i < byJourney.size(); ++i)
        EXPECT_LE(*RQTrainQueryResultModel::minutesOfTimeText(byJourney.at(i - 1).runtime), *RQTrainQueryResultModel::minutesOfTimeText(byJourney.at(i).runtime));
    rowsShowTheirTrains("the journey order");
    QTest::mouseClick(results->sortButton(), Qt::LeftButton);

    // 商务座 or 软卧: every train left offers one of them, and the D trains (neither) leave.
    RQTrainsFilterView *panel = results->siftBtnClick();
    ASSERT_TRUE(panel);
    // Finds an option by the end of its text, so a mark in front of the name would not matter. The
    // first match is tapped and ends the search; running out of rows is reported as a failure that
    // names the option.
    const auto tapOption = [&](const QString &name) {
        for (int row = 0; row < panel->rightTableView()->count(); ++row) {
            if (panel->rightTableView()->item(row)->text().endsWith(name)) {
                panel->tapRightRow(row);
                return;
            }
        }
        ADD_FAILURE() << name.toStdString();
    };
    tapOption(QStringLiteral("商务座"));
    tapOption(QStringLiteral("软卧"));
    screenshot(QStringLiteral("train-results-filter.png"));
    // Rows read their own names, ticked at their end, and both lists start their texts at one
    // margin from their edge.
    QStringList options;
    QStringList ticked;
    for (int row = 0; row < panel->rightTableView()->count(); ++row) {
        options << panel->rightTableView()->item(row)->text();
        if (RQFilterCheckDelegate::isChecked(panel->rightTableView()->item(row)))
            ticked << options.last();
    }
    EXPECT_EQ(options.mid(0, 3), QStringList({"不限", "硬座", "硬卧"}));
    // The ticks are collected in row order, so the expected list follows the order of the options
    // and not the order of the taps.
    EXPECT_EQ(ticked, QStringList({"商务座", "软卧"}));
    for (QListWidget *list : {panel->leftTableView(), panel->rightTableView()}) {
        const QList<int> indents = textIndents(list);
        ASSERT_FALSE(indents.isEmpty());
        for (int indent : indents) {
            // The first limit asks for a margin of at least 10 pixels. The second lets rows differ
            // by up to 2 pixels from the first row, since characters do not all put ink at the
            // very start of their cell.
            EXPECT_GE(indent, 10) << list->objectName().toStdString();
            EXPECT_LE(std::abs(indent - indents.first()), 2) << list->objectName().toStdString();
        }
    }
    QTest::mouseClick(panel->confirmButton(), Qt::LeftButton);
    const QList<TrainEntity> &kept = results->model().displayList;
    ASSERT_FALSE(kept.isEmpty());
    // The list must have shrunk, or a filter that does nothing could pass when every train happens
    // to match. The check just above covers the opposite case, a filter that removes everything.
    EXPECT_LT(kept.size(), results->model().entityList->dataList.size());
    for (const TrainEntity &train : kept) {
        // One matching offer is enough to keep a train, whatever its other seats are: the chosen
        // kinds are joined by "or".
        EXPECT_TRUE(std::any_of(train.train.begin(), train.train.end(),
                                [](const RQTrainInfo &offer) { return offer.seatType() == 5 || offer.seatType() == 8; }))
            << train.trainnumber.toStdString();
    }
    rowsShowTheirTrains("the filter");
    // The high-speed toggle keeps only G, D and C trains, and a sold-out train shows "无票".
    QTest::mouseClick(results->gdButton(), Qt::LeftButton);
    EXPECT_TRUE(results->gdButton()->isChecked());
    for (const TrainEntity &train : results->model().displayList)
        EXPECT_TRUE(train.isGDTrainType());
    rowsShowTheirTrains("the high-speed toggle");
}

// The search form shares its booking state with the result list: the day moved there shows on
// the form when it appears again.
TEST_F(TrainBookingScreensTest, ADayMovedOnTheResultListShowsWhenTheFormAppearsAgain)
{
    RQTrainBookViewController *page = openTrainPage();
    ASSERT_TRUE(page);
    struct Case {
        const char *name;
        // Each case moves the day through the result list's own buttons. The number after it is
        // the net shift in days: two forward and one back gives 1.
        std::function<void(RQTrainQueryResultViewController *)> move;
        int days;
    };
    const Case cases[] = {
        {"a day on", [](RQTrainQueryResultViewController *r) { r->pressNextDay(); }, 1},
        {"two on, one back", [](RQTrainQueryResultViewController *r) {
             r->pressNextDay();
             r->pressNextDay();
             r->pressPreviousDay();
         }, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The day is copied before the search because the state it comes from is about to change.
        // The page is kept between the cases, so the second one starts from the day the first left
        // and the form ends two days after its opening day.
        const RQDate before = page->trainData()->trainDate;
        RQTrainQueryResultViewController *results = searchFromPage(page);
        ASSERT_TRUE(results);
        // Both screens must hold the very same state object. An equal copy would pass a comparison
        // of values at this point, but the form would then miss the day moved on the list.
        EXPECT_EQ(results->trainData(), page->trainData());
        c.move(results);
        const QString moved = before.nextDays(c.days).dateString();
        ASSERT_EQ(page->trainData()->traindate(), moved);
        m_navigation->popViewControllerAnimated(false);
        // The form is told directly that it appears again, and the events waiting after that are
        // run, before its rows are read.
        page->viewWillAppear(false);
        QCoreApplication::processEvents();
        RQTrainChooseDateCell *shown = nullptr;
        // Rows replaced by a refresh can remain as hidden children, and a plain findChild might
        // return one that still has the old day. The last row that is not hidden is used.
        for (RQTrainChooseDateCell *cell : page->findChildren<RQTrainChooseDateCell *>(QStringLiteral("trainDateCell"))) {
            if (!cell->isHidden())
                shown = cell;
        }
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->dateLabel()->text(), moved);
        EXPECT_EQ(shown->weekLabel()->text(), RQTrainSearchModel::dayWord(before.nextDays(c.days), RQDate::today()).first);
    }
    // The form's own calendar: 365 days from today, the day shown selected.
    page->chooseDay();
    CalendarViewController *calendar = waitForTop<CalendarViewController>();
    ASSERT_TRUE(calendar);
    EXPECT_EQ(calendar->startDate().dateString(), RQDate::today().dateString());
    EXPECT_EQ(calendar->dayNumber(), 365);
    // The selected day comes from the shared state, so it is the day moved to above and not the
    // form's default of tomorrow.
    EXPECT_EQ(calendar->selectedDate().dateString(), page->trainData()->traindate());
}

TEST_F(TrainBookingScreensTest, TheSeatListAndTheOrderFormOfferTheWayHomeAfterAQuestion)
{
    RQTrainQueryResultViewController *results = searchFromPage(openTrainPage());
    ASSERT_TRUE(results && !results->model().displayList.isEmpty());
    results->chooseTrainAtRow(0);
    auto *seats = waitForTop<RQChooseSeatGradeViewController>();
    ASSERT_TRUE(seats);
    // The question on each screen: "取消" stays, "确定" goes back to the first screen.
    const auto askHome = [&](BaseViewController *screen, const QString &answer) {
        ASSERT_TRUE(screen->rightBarButton() && screen->rightBarButton()->isVisible());
        ASSERT_TRUE(tapOnWindow(screen->rightBarButton()));
        AlertViewController *alert = nullptr;
        ASSERT_TRUE(waitUntil([&] {
            for (QWidget *widget : QApplication::allWidgets()) {
                auto *shown = qobject_cast<AlertViewController *>(widget);
                if (shown && shown->objectName() == QLatin1String("goHomeQuestion") && shown->isVisible())
                    alert = shown;
            }
            return alert != nullptr;
        }));
        EXPECT_EQ(alert->titleLabel()->text(), QStringLiteral("提示"));
        EXPECT_EQ(alert->messageLabel()->text(), QStringLiteral("确定要直接退回首页"));
        ASSERT_TRUE(answerAlert(QStringLiteral("goHomeQuestion"), answer));
    };
    askHome(seats, QStringLiteral("取消"));
    EXPECT_EQ(m_navigation->topViewController(), seats);
    // The lambda runs at once and gives the first offer with tickets left, or -1 when the train is
    // sold out. A count that is not a number converts to 0 and is treated as sold out too.
    const int offer = [&] {
        const QList<RQTrainInfo> offers = seats->trainData()->entity->train;
        for (int i = 0; i < offers.size(); ++i) {
            if (offers.at(i).num.toInt() > 0)
                return i;
        }
        return -1;
    }();
    ASSERT_GE(offer, 0);
    RQTrainConfirmController *confirm = bookSeat(seats, seats->trainData()->entity->train.at(offer).zwcode);
    ASSERT_TRUE(confirm);
    askHome(confirm, QStringLiteral("确定"));
    // One screen left on the stack means that the answer removed the whole booking flow, and not
    // just the order form.
    ASSERT_TRUE(waitUntil([&] { return m_navigation->viewControllers().size() == 1; }));
}

// The seat list has its rows from the start: a line closes the last one, drawn in the window.
TEST_F(TrainBookingScreensTest, ALineClosesTheLastSeatGrade)
{
    // The state is built by hand, without a search, so the number of rows is fixed at three and
    // the last one is known.
    auto data = std::make_shared<RQTrainData>();
    TrainEntity train;
    train.trainnumber = QStringLiteral("D815");
    train.fromstationname = QStringLiteral("北京南");
    train.tostationname = QStringLiteral("上海虹桥");
    train.trainstartdate = QStringLiteral("2027-01-10");
    train.begintime = QStringLiteral("07:10");
    train.endtime = QStringLiteral("14:20");
    for (const auto &[code, name, left] : {std::tuple{"ydz", "一等座", "0"}, std::tuple{"edz", "二等座", "4"}, std::tuple{"wz", "无座", "0"}}) {
        RQTrainInfo offer;
        offer.zwcode = offer.type = QString::fromLatin1(code);
        offer.seatname = QString::fromUtf8(name);
        offer.num = QString::fromLatin1(left);
        offer.price = 413.5f;
        train.train.append(offer);
    }
    data->entity = train;
    auto *seats = new RQChooseSeatGradeViewController(data);
    show(seats);
    RQTableView *table = seats->tableView();
    // The braces take the section first and then the row, so this is the third row of the first
    // section. indexPathForRow, used elsewhere, takes the two the other way round.
    ASSERT_TRUE(waitUntil([&] { return table->cellForRowAtIndexPath(RQIndexPath{0, 2}) != nullptr; }));
    auto *line = qobject_cast<SeparatorLineView *>(table->tableFooterView());
    ASSERT_TRUE(line);
    ASSERT_TRUE(line->isVisible());
    const QRect last = tvx::test::windowRect(table->cellForRowAtIndexPath(RQIndexPath{0, 2}));
    const QRect drawn = tvx::test::windowRect(line);
    // QRect's bottom is the last row of pixels inside the rectangle, so one more is the first row
    // below it. A cell that starts at 100 and is 60 high has its bottom at 159, and the line must
    // start at 160: no gap and no overlap.
    EXPECT_EQ(drawn.top(), last.bottom() + 1);
    // The window shows the line: its pixels differ from the grey just under it across the row.
    const QImage window = m_window->grab().toImage();
    // A grabbed picture can have more pixels than the window has units on a dense display. All
    // positions below are multiplied by this factor before the picture is read.
    const double scale = window.width() / double(m_window->width());
    const int y = int(drawn.top() * scale), below = int((drawn.top() + 6) * scale);
    int differing = 0;
    // The scan leaves out 20 units at each side. In a window 375 wide at scale 1 it looks at 335
    // columns, and more than 315 of them must differ, so up to 19 columns may match the background
    // without failing the test.
    for (int x = int(20 * scale); x < int((m_window->width() - 20) * scale); ++x)
        differing += window.pixelColor(x, y) != window.pixelColor(x, below) ? 1 : 0;
    EXPECT_GT(differing, int((m_window->width() - 60) * scale));
}

TEST_F(TrainBookingScreensTest, BookingASecondClassSeatForOneTravellerStoresItsNodeInANewPlan)
{
    RQTrainQueryResultViewController *results = searchFromPage(openTrainPage());
    ASSERT_TRUE(results);
    int g101 = -1;
    for (int i = 0; i < results->model().displayList.size(); ++i)
        g101 = results->model().displayList.at(i).trainnumber == QLatin1String("G101") ? i : g101;
    ASSERT_GE(g101, 0);
    results->chooseTrainAtRow(g101);
    auto *seats = waitForTop<RQChooseSeatGradeViewController>();
    ASSERT_TRUE(seats);
    EXPECT_EQ(seats->title(), QStringLiteral("选择车票"));
    ASSERT_TRUE(waitUntil([&] { return !seats->findChildren<RQSeatGradeCell *>().isEmpty(); }));
    // Each row shows its offer's price and tickets; a sold-out row's button does not react.
    for (RQSeatGradeCell *cell : seats->findChildren<RQSeatGradeCell *>()) {
        EXPECT_TRUE(cell->priceLabel()->text().startsWith(QStringLiteral("¥ ")));
        // This compares two yes-or-no values, so it works in both directions: a row with tickets
        // must have an enabled button and a sold-out row a disabled one.
        EXPECT_EQ(cell->bookBtn()->isEnabled(), cell->leftCountLabel()->text() != QStringLiteral("无票"));
    }
    screenshot(QStringLiteral("train-seat-grade.png"));

    RQTrainConfirmController *confirm = bookSeat(seats, QStringLiteral("edz"));
    ASSERT_TRUE(confirm);
    EXPECT_EQ(confirm->title(), QStringLiteral("订单填写"));
    EXPECT_EQ(confirm->priceLabel()->text(), QStringLiteral("¥ 558.00"));
    // With no traveller chosen yet, the second section consists of the add row alone.
    EXPECT_EQ(confirm->sectionArray2(), QList<int>{RQTrainConfirmController::AddPassengerRow});

    // Input faults, each with its own message and nothing stored.
    struct Case {
        QString memo;
        QList<PassengerEntity> travellers;
        QString message;
    };
    const PassengerEntity a = traveller(QStringLiteral("王甲"), QStringLiteral("13900000001"), QStringLiteral("110101199001010011"));
    const PassengerEntity b = traveller(QStringLiteral("王乙"), QStringLiteral("13900000002"), QStringLiteral("110101199001010022"));
    // Runs faulty inputs through the form and compares the message each one brings up.
    // addPassengers sets the whole list and does not add to it: after three rounds with one
    // traveller, an empty list must bring the message that asks for at least one.
    const auto refused = [&](const QList<Case> &cases) {
        for (const Case &each : cases) {
            confirm->setTripReason(each.memo);
            confirm->addPassengers(each.travellers);
            confirm->pressSubmitButton();
            EXPECT_EQ(hudText(), each.message);
        }
    };
    // A new trip starts on the train's day; its return day is the user's to choose.
    EXPECT_FALSE(confirm->dataSource().itineraryEntity().tbegindateValue().isEmpty());
    EXPECT_TRUE(confirm->dataSource().itineraryEntity().tenddateValue().isEmpty());
    auto *endRow = shownRow<RQBillLabelImageViewCell>(confirm, QStringLiteral("endDateCell"));
    ASSERT_TRUE(endRow);
    EXPECT_EQ(endRow->tailLabel()->text(), QStringLiteral("请选择返程日期"));
    // These cases also show the order of the checks. The return day is missing in all three, yet
    // the first two complain about the reason, so the reason is checked first. With 101 characters
    // the second case is just one over the limit.
    refused({{QString(), {a}, QStringLiteral("请输入出差事由")},
             {QString(101, QLatin1Char('x')), {a}, QStringLiteral("出差事由不能超过100个字")},
             {QStringLiteral("会议"), {a}, QStringLiteral("请选择返程日期")}});
    // Faulty input is stopped on the form itself, before the identity check is sent to the back
    // end.
    EXPECT_EQ(m_session.backend().requestCount(QStringLiteral("passengerCheckApp")), 0);
    // The day has to be chosen before the next cases, or they would stop at the return day message
    // and never reach the checks on travellers.
    chooseReturnDay(confirm);
    // The repeated traveller is placed second and third, so a check that looks at the first entry
    // alone would miss the pair. The message must name the one who is repeated.
    refused({{QStringLiteral("会议"), {}, QStringLiteral("请至少添加一位乘车人")},
             {QStringLiteral("会议"), {b, a, a}, QStringLiteral("乘车人:王甲 重复")}});
    EXPECT_TRUE(TripDataBaseManager::itineraryEntityList().isEmpty());
    // Three travellers keep the add row; four take it away.
    confirm->addPassengers({a, b, traveller(QStringLiteral("王丙"), QStringLiteral("13900000003"), QStringLiteral("110101199001010033"))});
    EXPECT_EQ(confirm->sectionArray2().last(), RQTrainConfirmController::AddPassengerRow);
    // The bar shows one ticket and its fee, whatever the number of travellers.
    EXPECT_EQ(confirm->priceLabel()->text(), QStringLiteral("¥ 558.00"));
    // The full list is passed again with the fourth traveller added, because each call replaces
    // the one before it.
    confirm->addPassengers({a, b, traveller(QStringLiteral("王丙"), QStringLiteral("13900000003"), QStringLiteral("110101199001010033")),
                            traveller(QStringLiteral("王丁"), QStringLiteral("13900000004"), QStringLiteral("110101199001010044"))});
    EXPECT_FALSE(confirm->sectionArray2().contains(RQTrainConfirmController::AddPassengerRow));

    // The demo employee travels: the identity check passes, then the standard is asked.
    PassengerEntity me = traveller(QStringLiteral("张伟"), QStringLiteral("13800138000"), QStringLiteral("110101198806150013"));
    me.empid = QStringLiteral("TVX-E0001");
    // This replaces the four travellers above with one, so the booking below must store a single
    // node.
    confirm->addPassengers({me});
    confirm->setTripReason(QStringLiteral("上海客户拜访"));
    // The message of the last refused input is cleared before the picture is taken.
    RQProgressHUB::dismiss();
    screenshot(QStringLiteral("train-confirm.png"));
    confirm->pressSubmitButton();
    // As in bookSeat, the condition also answers a question that may come up: if a reason for
    // exceeding the standard is asked for, it is given. The wait gets a longer limit because
    // checks at the back end and the storing of the plan lie between the press and the plan
    // screen.
    ASSERT_TRUE(waitUntil([&] {
        if (auto *reason = m_window->window()->findChild<RQCustomAlertView *>(QStringLiteral("overStandardReasonAlert"))) {
            if (reason->isVisible() && reason->textView()) {
                reason->textView()->setPlainText(QStringLiteral("会议需要"));
                reason->pressOKButton();
            }
        }
        return m_navigation->topViewController() && m_navigation->topViewController()->objectName() == QLatin1String("tripPlanScreen");
    }, 15000)) << hudText().toStdString() << ' ' << m_navigation->topViewController()->objectName().toStdString();
    EXPECT_GE(m_session.backend().requestCount(QStringLiteral("passengerCheckApp")), 1);
    const QList<ItineraryEntity> plans = TripDataBaseManager::itineraryEntityList();
    ASSERT_EQ(plans.size(), 1);
    const auto trains = TripDataBaseManager::dataTripEntityListWithBillNumber(plans.first().billnumber, 2);
    ASSERT_TRUE(trains && trains->size() == 1);
    // The list is typed by a common base, and this cast is not checked at run time. It relies on
    // the query having returned train nodes.
    const auto &node = static_cast<const TrainEntity &>(*trains->first());
    EXPECT_EQ(node.trainnumber, QStringLiteral("G101"));
    EXPECT_EQ(node.zwcode, QStringLiteral("edz"));
    EXPECT_EQ(node.passengername, QStringLiteral("张伟"));
    EXPECT_EQ(plans.first().memo, QStringLiteral("上海客户拜访"));
}

TEST_F(TrainBookingScreensTest, ARebookSearchKeepsTheTicketsCitiesAndAsksForRebookTrains)
{
    // An issued G101 ticket leaving in 30 hours by the server's clock.
    const QDateTime departure = RQServerTime::currentTime().addSecs(30 * 3600);
    // Type 2 makes the state a change of an existing ticket. The old ticket must then be set as
    // well, since the fixed cities and the latest day are taken from it.
    RQTrainData state = RQTrainData::dataWithTrainCreateType(2);
    ItineraryEntity plan;
    plan.billnumber = QStringLiteral("A202406000118");
    state.setItineraryEntity(plan);
    TrainEntity old;
    old.ID = QStringLiteral("1");
    old.trainnumber = QStringLiteral("G101");
    old.zwcode = QStringLiteral("edz");
    old.fromcityname = QStringLiteral("北京");
    old.tocityname = QStringLiteral("上海");
    old.trainstartdate = departure.date().toString(QStringLiteral("yyyy-MM-dd"));
    old.begintime = departure.time().toString(QStringLiteral("HH:mm"));
    // The ticket counts as issued, not as a local node. A local one would be under different
    // rules: the same seat on the same train is not refused for it.
    old.isLocalData = false;
    state.oldEntity = old;
    // The page is made by name through the registry, and its state travels in a QVariant as a
    // shared pointer. The page gets its own copy of the state, so later changes have to go through
    // page->trainData() and not through the local variable.
    auto *page = qobject_cast<RQTrainBookViewController *>(
        RQScreenRegistry::makeScreen(TrainScreens::kTrainBook, {{QStringLiteral("trainData"), QVariant::fromValue(std::make_shared<RQTrainData>(state))}}));
    ASSERT_TRUE(page);
    show(page);
    RQTrainChooseCityCell *cities = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (cities = page->findChild<RQTrainChooseCityCell *>()) != nullptr; }));
    EXPECT_FALSE(cities->fromCityBtn()->isEnabled());
    EXPECT_FALSE(cities->toCityBtn()->isEnabled());
    EXPECT_FALSE(cities->changeCityBtn()->isEnabled());
    EXPECT_TRUE(page->footView()->historyCityHidden());
    screenshot(QStringLiteral("train-rebook-search.png"));

    RQTrainQueryResultViewController *results = searchFromPage(page);
    ASSERT_TRUE(results);
    EXPECT_EQ(m_session.backend().lastRequest(QStringLiteral("getTrainListApp")).field(QStringLiteral("searchtype")), QStringLiteral("1"));
    // Not past the ticket's own day.
    page->trainData()->trainDate = RQDate::dateWithDate(departure);
    // The state was just set to the ticket's own day, the last one allowed, so a single step
    // forward is enough to be refused.
    results->pressNextDay();
    EXPECT_EQ(hudText(), QStringLiteral("改签日期不能晚于票面日期当日24:00"));
}

// The same booking flow, driven from a chosen train to the order form.
class TrainOrderFormTest : public TrainBookingScreensTest
{
protected:
    // Goes from an empty window to the order form with the given seat of G101 booked, answering
    // any overlap question with "否". A null result means that a screen on the way did not come up,
    // and the tests stop on it.
    RQTrainConfirmController *orderFormForG101(const QString &zwcode)
    {
        RQTrainQueryResultViewController *results = searchFromPage(openTrainPage());
        if (!results)
            return nullptr;
        int g101 = -1;
        for (int i = 0; i < results->model().displayList.size(); ++i)
            g101 = results->model().displayList.at(i).trainnumber == QLatin1String("G101") ? i : g101;
        EXPECT_GE(g101, 0);
        results->chooseTrainAtRow(g101);
        auto *seats = waitForTop<RQChooseSeatGradeViewController>();
        return seats ? bookSeat(seats, zwcode) : nullptr;
    }
    // Adds an employee number and a rank to a plain traveller. The rank is what decides whether
    // the booked seat is within this traveller's standard.
    static PassengerEntity employee(const QString &name, const QString &mobile, const QString &idcard, const QString &empid, const QString &rank)
    {
        PassengerEntity person = traveller(name, mobile, idcard);
        person.empid = empid;
        person.rank = rank;
        return person;
    }
    // Submits and answers the over-standard reason, when asked, with each text in turn.
    bool submitUntilThePlan(RQTrainConfirmController *confirm, QStringList reasons, QStringList *shown = nullptr)
    {
        // The reasons come in by value because each answer is taken off the front of the list.
        // Once the list is empty a further question stays unanswered, so a test that passes no
        // reasons relies on none being asked for.
        confirm->pressSubmitButton();
        return waitUntil([&] {
            auto *reason = m_window->window()->findChild<RQCustomAlertView *>(QStringLiteral("overStandardReasonAlert"));
            if (reason && reason->isVisible() && reason->textView() && !reasons.isEmpty()) {
                reason->textView()->setPlainText(reasons.takeFirst());
                reason->pressOKButton();
                // The message is read right after the press, while the answer to that very reason
                // is still on the screen. A refused reason leaves the alert open, and the next
                // poll tries the next text.
                if (shown)
                    shown->append(hudText());
            }
            return m_navigation->topViewController()->objectName() == QLatin1String("tripPlanScreen");
        }, 15000);
    }
};

TEST_F(TrainOrderFormTest, EachTravellerIsJudgedByHisOwnRankAndGetsHisOwnNode)
{
    // Everything the booking writes to the log while it runs.
    auto capture = std::make_unique<tvx::test::LogCapture>();
    RQTrainConfirmController *confirm = orderFormForG101(QStringLiteral("edz"));
    ASSERT_TRUE(confirm);
    // 孙思洋's rank (R01) does not allow a second-class seat; the booker's own (R03) would.
    confirm->addPassengers({employee(QStringLiteral("孙思洋"), QStringLiteral("18708189758"), QStringLiteral("510107198003228366"),
                                     QStringLiteral("TVX-E0002"), QStringLiteral("R01")),
                            employee(QStringLiteral("卢俊"), QStringLiteral("19972082895"), QStringLiteral("330106197406127397"),
                                     QStringLiteral("TVX-E0006"), QStringLiteral("R03")),
                            employee(QStringLiteral("史佳辉"), QStringLiteral("18934194252"), QStringLiteral("510107198011032611"),
                                     QStringLiteral("TVX-E0008"), QStringLiteral("R03"))});
    confirm->setTripReason(QStringLiteral("上海客户拜访"));
    chooseReturnDay(confirm);
    QStringList messages;
    // An empty reason is refused in the alert; the reason given then goes with the node.
    ASSERT_TRUE(submitUntilThePlan(confirm, {QString(), QStringLiteral("会议需要")}, &messages)) << hudText().toStdString();
    ASSERT_FALSE(messages.isEmpty());
    EXPECT_EQ(messages.first(), QStringLiteral("请填写超标事由"));
    const QList<ItineraryEntity> plans = TripDataBaseManager::itineraryEntityList();
    ASSERT_EQ(plans.size(), 1);
    const auto trains = TripDataBaseManager::dataTripEntityListWithBillNumber(plans.first().billnumber, 2);
    // Three travellers give three nodes, all under the bill number of one plan.
    ASSERT_TRUE(trains && trains->size() == 3);
    // The server's duplicate question is asked once, for all three travellers.
    ASSERT_EQ(m_session.backend().requestCount(QStringLiteral("checkTripPlanItemExistApp")), 1);
    // The one request carries a list with an entry for each traveller. Together with the count
    // above, this rules out both three separate questions and one question about the first
    // traveller alone.
    EXPECT_EQ(QJsonDocument::fromJson(m_session.backend().lastRequest(QStringLiteral("checkTripPlanItemExistApp")).field(QStringLiteral("traininfo")).toUtf8())
                  .array().size(),
              3);
    QMap<QString, QPair<QString, QString>> flags;
    QSet<QString> recordIds;
    for (const auto &node : *trains) {
        const auto &train = static_cast<const TrainEntity &>(*node);
        flags.insert(train.passengername, {train.overrankflag, train.overmemo});
        // A set drops duplicates, so the size of 3 expected below means that no two nodes share a
        // record id.
        recordIds.insert(train.itemrecordid);
    }
    EXPECT_EQ(flags.value(QStringLiteral("孙思洋")), (QPair<QString, QString>{QStringLiteral("1"), QStringLiteral("会议需要")}));
    // One traveller's excess must not spread to the others: this node keeps the flag 0 although it
    // was booked in the same submit.
    EXPECT_EQ(flags.value(QStringLiteral("卢俊")).first, QStringLiteral("0"));
    EXPECT_EQ(recordIds.size(), 3);
    // The standard was asked for each traveller with that traveller's rank.
    const QString rankjson = m_session.backend().lastRequest(QStringLiteral("cotrolStandardsValidateApp")).field(QStringLiteral("rankjson"));
    EXPECT_TRUE(rankjson.contains(QStringLiteral("R01")) && rankjson.contains(QStringLiteral("R03"))) << rankjson.toStdString();
    // The lines are copied out before the capture is released, and the checks below work on the
    // copy.
    const QStringList logged = capture->lines();
    capture.reset();
    // The identity check and the duplicate check carried the document numbers; the log never does.
    EXPECT_FALSE(m_session.backend().lastRequest(QStringLiteral("passengerCheckApp")).field(QStringLiteral("passagerjson")).isEmpty());
    for (const QString &line : logged) {
        // The field names are looked for beside the number itself, so a logged request body would
        // be caught even if it held other travellers' numbers.
        EXPECT_FALSE(line.contains(QStringLiteral("510107198003228366")) || line.contains(QStringLiteral("passagerjson"))
                     || line.contains(QStringLiteral("idcard")))
            << line.toStdString();
    }
    // An empty log would satisfy the loop above without showing anything, so something must have
    // been logged.
    EXPECT_FALSE(logged.isEmpty());
}

TEST_F(TrainOrderFormTest, AnOverlappingPlanIsOfferedAndTheTicketJoinsIt)
{
    // An unsent plan that covers the coming days.
    ItineraryEntity plan;
    plan.billnumber = QStringLiteral("DEZ_TRAIN_OVERLAP");
    plan.setTbegindate(RQDate::today().dateString());
    // The plan runs from today to three days ahead. The search form opens on tomorrow, so the
    // train falls inside these dates and brings up the overlap question.
    plan.setTenddate(RQDate::today().nextDays(3).dateString());
    plan.memo = QStringLiteral("上海项目驻场");
    OtherEntity other;
    other.begintime = RQDate::today().nextDays(1).dateString();
    other.amount = QStringLiteral("30");
    other.memo = QStringLiteral("市内交通");
    plan.addEntity(other);
    // The store calls give back something that tests true on an error, so false here means that
    // the plan was written.
    ASSERT_FALSE(TripDataBaseManager::createDataBaseWithItineraryEntity(plan));

    RQTrainQueryResultViewController *results = searchFromPage(openTrainPage());
    ASSERT_TRUE(results);
    int g101 = -1;
    for (int i = 0; i < results->model().displayList.size(); ++i)
        g101 = results->model().displayList.at(i).trainnumber == QLatin1String("G101") ? i : g101;
    results->chooseTrainAtRow(g101);
    auto *seats = waitForTop<RQChooseSeatGradeViewController>();
    ASSERT_TRUE(seats);
    const QList<RQTrainInfo> offers = seats->trainData()->entity->train;
    int edz = -1;
    for (int i = 0; i < offers.size(); ++i)
        edz = offers.at(i).zwcode == QLatin1String("edz") ? i : edz;
    // bookSeat cannot be used in this test because it answers "否" to the overlap question; the row
    // is booked directly and the answer is "是".
    seats->bookBtnClick(edz);
    ASSERT_TRUE(answerAlert(QStringLiteral("overlapTripAlert"), QStringLiteral("是")));
    QStringList texts;
    auto *chooser = waitForTop<TripPlanListViewController>();
    ASSERT_TRUE(chooser) << texts.join(',').toStdString() << ' ' << m_navigation->topViewController()->objectName().toStdString();
    // The chooser is on top before its list is filled, so the wait is for the plan itself to be
    // among the entries.
    ASSERT_TRUE(waitUntil([&] {
        for (const MyTripEntity &entry : chooser->dataSource().dataList) {
            if (entry.itineraryEntity.billnumber == QLatin1String("DEZ_TRAIN_OVERLAP"))
                return true;
        }
        return false;
    }));
    for (const MyTripEntity &entry : chooser->dataSource().dataList) {
        if (entry.itineraryEntity.billnumber == QLatin1String("DEZ_TRAIN_OVERLAP"))
            chooser->pressSelectedButtonWithEntity(entry);
    }
    // The press on an entry just marks it. This second press confirms the choice and opens the
    // order form.
    chooser->pressOKButton();
    auto *confirm = waitForTop<RQTrainConfirmController>();
    ASSERT_TRUE(confirm);
    // Type 1 is a ticket that joins an existing plan, as opposed to 2 for a change.
    EXPECT_EQ(confirm->dataSource().createType, 1u);
    EXPECT_EQ(confirm->dataSource().itineraryEntity().billnumber, QStringLiteral("DEZ_TRAIN_OVERLAP"));
    ASSERT_TRUE(waitUntil([&] { return confirm->submitButton() != nullptr; }));
    confirm->addPassengers({employee(QStringLiteral("张伟"), QStringLiteral("13800138000"), QStringLiteral("110101198806150013"),
                                     QStringLiteral("TVX-E0001"), QStringLiteral("R03"))});
    // No return day is chosen in this test: the plan that was joined already has both of its
    // dates.
    confirm->setTripReason(QStringLiteral("上海项目驻场"));
    ASSERT_TRUE(submitUntilThePlan(confirm, {})) << hudText().toStdString();
    // The count stays at one, so the ticket went into the chosen plan and no second plan was
    // created.
    EXPECT_EQ(TripDataBaseManager::itineraryEntityList().size(), 1);
    const auto trains = TripDataBaseManager::dataTripEntityListWithBillNumber(QStringLiteral("DEZ_TRAIN_OVERLAP"), 2);
    ASSERT_TRUE(trains && trains->size() == 1);
}

TEST_F(TrainOrderFormTest, ARebookRefusesTheSameSeatAndSendsTheChangeForAnotherOne)
{
    // Thirty hours always reach at least the next calendar day: from 10:00 they lead to 16:00
    // tomorrow, from 20:00 to 02:00 on the day after. Just the day of this moment is used; the
    // departure time is set separately below.
    const QDateTime departure = RQServerTime::currentTime().addSecs(30 * 3600);
    RQTrainData state = RQTrainData::dataWithTrainCreateType(2);
    ItineraryEntity plan;
    plan.billnumber = QStringLiteral("A202406000118");
    plan.memo = QStringLiteral("上海客户拜访");
    plan.setTbegindate(departure.date().toString(QStringLiteral("yyyy-MM-dd")));
    plan.setTenddate(departure.date().addDays(2).toString(QStringLiteral("yyyy-MM-dd")));
    state.setItineraryEntity(plan);
    TrainEntity old;
    // The order and ticket numbers, the traveller and the document describe the old ticket. The
    // order form takes its single traveller from here, as no one is added in this test.
    old.ID = QStringLiteral("1");
    old.orderid = QStringLiteral("TR20240605001");
    old.ticketno = QStringLiteral("E123456789");
    old.trainnumber = QStringLiteral("G101");
    old.zwcode = QStringLiteral("ydz");
    old.fromcityname = QStringLiteral("北京");
    old.tocityname = QStringLiteral("上海");
    old.passengername = QStringLiteral("张伟");
    old.idcard = QStringLiteral("110101198806150013");
    old.passporttypeseid = QStringLiteral("6");
    old.orderpersonmobile = QStringLiteral("13800138000");
    old.trainstartdate = departure.date().toString(QStringLiteral("yyyy-MM-dd"));
    old.begintime = QStringLiteral("06:40");
    old.isLocalData = false;
    state.oldEntity = old;
    show(RQScreenRegistry::makeScreen(TrainScreens::kTrainBook, {{QStringLiteral("trainData"), QVariant::fromValue(std::make_shared<RQTrainData>(state))}}));
    auto *page = waitForTop<RQTrainBookViewController>();
    ASSERT_TRUE(page);
    RQTrainQueryResultViewController *results = searchFromPage(page);
    ASSERT_TRUE(results);
    int g101 = -1;
    for (int i = 0; i < results->model().displayList.size(); ++i)
        g101 = results->model().displayList.at(i).trainnumber == QLatin1String("G101") ? i : g101;
    ASSERT_GE(g101, 0);
    results->chooseTrainAtRow(g101);
    auto *seats = waitForTop<RQChooseSeatGradeViewController>();
    ASSERT_TRUE(seats);
    const QList<RQTrainInfo> offers = seats->trainData()->entity->train;
    int same = -1;
    int other = -1;
    // One pass finds both rows: the seat the old ticket has, which must be refused, and the seat
    // to change to.
    for (int i = 0; i < offers.size(); ++i) {
        same = offers.at(i).zwcode == QLatin1String("ydz") ? i : same;
        other = offers.at(i).zwcode == QLatin1String("edz") ? i : other;
    }
    // The leftover tickets of the demo day decide whether the seat can be booked at all.
    if (offers.at(same).ticketsLeft() > 0) {
        seats->bookBtnClick(same);
        EXPECT_EQ(hudText(), QStringLiteral("无法改签，新车票不能与原车票相同车次相同坐席"));
        // A refusal leaves the user on the seat list, so that another seat can be chosen.
        EXPECT_EQ(m_navigation->topViewController(), seats);
    }
    // Without a ticket there is nothing to change to. Skipping ends the test at this point without
    // counting it as failed.
    if (offers.at(other).ticketsLeft() < 1)
        GTEST_SKIP() << "no second-class ticket left on the demo day";
    // The refusal is cleared, so a message printed by a later failure does not come from this
    // step.
    RQProgressHUB::dismiss();
    seats->bookBtnClick(other);
    auto *confirm = waitForTop<RQTrainConfirmController>();
    ASSERT_TRUE(confirm && waitUntil([&] { return confirm->submitButton() != nullptr; }));
    // The traveller of the old ticket is filled in by the form, and there is no add row, because a
    // change stays with the same person.
    EXPECT_EQ(confirm->comfirmData().passengerEntityArray.size(), 1);
    EXPECT_EQ(confirm->sectionArray2(), QList<int>{RQTrainConfirmController::PassengerRow});
    confirm->pressSubmitButton();
    // The plan of the ticket itself is chosen, so the change stays in it.
    TripPlanListViewController *chooser = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (chooser = qobject_cast<TripPlanListViewController *>(m_navigation->topViewController())) != nullptr; }, 10000))
        << hudText().toStdString();
    // The chooser's list comes first (a user waits for it); its current trip is then the server's
    // plan under way, which asks once why the new ticket leaves its dates.
    ASSERT_TRUE(waitUntil([&] { return !chooser->isRefreshingOrLoadingState() && !chooser->dataSource().dataList.isEmpty(); }, 10000));
    // The chooser's own current trip is preferred. If it has none, the first entry with the
    // ticket's bill number is taken, so the change stays in the plan of the old ticket.
    std::optional<MyTripEntity> mine = chooser->currentTripEntity();
    for (const MyTripEntity &entry : chooser->dataSource().dataList) {
        if (!mine && entry.itineraryEntity.billnumber == QLatin1String("A202406000118"))
            mine = entry;
    }
    ASSERT_TRUE(mine);
    chooser->pressSelectedButtonWithEntity(*mine);
    chooser->pressOKButton();
    AlertViewController *done = nullptr;
    // The counter goes up each time the question is answered. If it came up a second time the wait
    // would still succeed, and the check below would catch it with a 2.
    int delayAsked = 0;
    ASSERT_TRUE(waitUntil([&] {
        if (auto *reason = m_window->window()->findChild<RQCustomAlertView *>(QStringLiteral("delayReasonAlert"))) {
            if (reason->isVisible() && reason->textView()) {
                ++delayAsked;
                reason->textView()->setPlainText(QStringLiteral("客户改期"));
                reason->pressOKButton();
            }
        }
        return (done = m_window->window()->findChild<AlertViewController *>(QStringLiteral("rebookDoneAlert"))) != nullptr;
    }, 15000)) << hudText().toStdString();
    EXPECT_EQ(delayAsked, 1);
    const DemoRequestRecord sent = m_session.backend().lastRequest(QStringLiteral("trainChangeApplyApp"));
    EXPECT_EQ(sent.field(QStringLiteral("fromtrainnum")), QStringLiteral("G101"));
    EXPECT_EQ(sent.field(QStringLiteral("passengertype")), QStringLiteral("1"));
    // The amount is the new seat's price plus 5, and %f prints six decimals. For a price of 553
    // the field must read 558.000000, so a text with two decimals would not match.
    EXPECT_EQ(sent.field(QStringLiteral("amount")), QString::asprintf("%f", double(offers.at(other).price) + 5));
    done->pressButton(done->buttons().first());
    EXPECT_TRUE(waitUntil([&] { return m_navigation->topViewController()->objectName() == QLatin1String("tripPlanScreen"); }));
}

TEST_F(TrainOrderFormTest, ANewTripCanBeBookedForAColleagueChosenAsItsApplicant)
{
    RQTrainConfirmController *confirm = orderFormForG101(QStringLiteral("edz"));
    ASSERT_TRUE(confirm);
    // A new trip without a form field offers the applicant first, then the reason and the dates.
    const QList<int> rows = confirm->sectionArray1();
    ASSERT_FALSE(rows.isEmpty());
    ASSERT_EQ(rows.first(), RQTrainConfirmController::ApplicantRow) << "the demo employee may book for colleagues";
    // The comparison starts at the reason row, wherever it stands, so rows between the applicant
    // and the reason would not affect it.
    EXPECT_EQ(rows.mid(rows.indexOf(RQTrainConfirmController::ReasonRow), 3),
              (QList<int>{RQTrainConfirmController::ReasonRow, RQTrainConfirmController::BeginDateRow, RQTrainConfirmController::EndDateRow}));
    auto *applicant = confirm->findChild<BaseTableViewCell *>(QStringLiteral("applicantCell"));
    ASSERT_TRUE(applicant);
    // The applicant and date rows are the bill forms' label rows, as high as their values need.
    const ItineraryEntity shownTrip = confirm->dataSource().itineraryEntity();
    for (const auto &[name, caption, value] : {std::tuple{"applicantCell", "申请人", shownTrip.reqUser},
                                               {"beginDateCell", "去程日期", shownTrip.tbegindateValue()},
                                               {"endDateCell", "返程日期", shownTrip.tenddateValue()}}) {
        auto *cell = confirm->findChild<RQBillLabelImageViewCell *>(QLatin1String(name));
        ASSERT_TRUE(cell) << name;
        EXPECT_EQ(cell->height(), qRound(RQReceiptCellHeight::cellHeightWithTailText(value, 1))) << name;
        EXPECT_EQ(cell->headLabel()->text(), QString::fromUtf8(caption)) << name;
        // A row without a value shows a prompt made of "请选择" and its own caption. For the return
        // day, which a new trip leaves open, that gives "请选择返程日期".
        EXPECT_EQ(cell->tailLabel()->text(), value.isEmpty() ? QStringLiteral("请选择") + QString::fromUtf8(caption) : value) << name;
    }
    QTest::mouseClick(applicant, Qt::LeftButton);
    auto *picker = waitForTop<RQDelegatePersonController>();
    ASSERT_TRUE(picker);
    // The data source is a null pointer at first, so it is tested before its list is looked at.
    ASSERT_TRUE(waitUntil([&] { return picker->dataSource() && !picker->dataSource()->dataList.isEmpty(); }));
    // The person is copied out before the tap, because the picker leaves the stack once the choice
    // is made and its data may go with it.
    const RQQueryDelegatePerson colleague = *picker->personChosenAtRow(0);
    auto *row = picker->tableView()->cellForRowAtIndexPath(RQIndexPath::indexPathForRow(0, 0));
    ASSERT_TRUE(row);
    QTest::mouseClick(row, Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return m_navigation->topViewController() == confirm; }));
    EXPECT_EQ(confirm->dataSource().itineraryEntity().reqUser, colleague.name);
    // Choosing a colleague changes more than the name shown: the trip's department must follow as
    // well.
    EXPECT_EQ(confirm->dataSource().itineraryEntity().deptid, colleague.deptId);

    // The trip form's fields follow the dates.
    EXPECT_TRUE(confirm->sectionArray1().contains(RQTrainConfirmController::FormFieldRow));
}

TEST_F(TrainOrderFormTest, TheAddRowTakesAFrequentTrainTravellerWithTheDocumentChosenForThisForm)
{
    RQTrainConfirmController *confirm = orderFormForG101(QStringLiteral("edz"));
    ASSERT_TRUE(confirm);
    // Taps the add row wherever it currently stands. Its position among the travellers' rows gives
    // the row number, in the second section of the table, and it is scrolled into view first so
    // that the click has a cell to go to.
    const auto tapAddRow = [&] {
        const RQIndexPath at = RQIndexPath::indexPathForRow(int(confirm->sectionArray2().indexOf(RQTrainConfirmController::AddPassengerRow)), 1);
        confirm->tableView()->scrollRectToVisible(confirm->tableView()->rectForRowAtIndexPath(at));
        BaseTableViewCell *row = nullptr;
        EXPECT_TRUE(waitUntil([&] { return (row = confirm->tableView()->cellForRowAtIndexPath(at)) != nullptr; }));
        if (row)
            QTest::mouseClick(row, Qt::LeftButton);
    };
    tapAddRow();
    // "常用乘车人": a traveller, then the document to travel on (a passport is offered beside the card).
    auto *contacts = waitForTop<RQIntlContactController>();
    ASSERT_TRUE(contacts);
    EXPECT_EQ(contacts->title(), QStringLiteral("常用乘车人"));
    ASSERT_TRUE(waitUntil([&] { return !contacts->dataSource().dataList.isEmpty(); }));
    int anna = -1;
    // The position in the data is used as the row number below, which relies on the table showing
    // the contacts in the same order in one section.
    for (int i = 0; i < contacts->dataSource().dataList.size(); ++i)
        anna = contacts->dataSource().dataList.at(i).chineseName == QStringLiteral("李安娜") ? i : anna;
    ASSERT_GE(anna, 0);
    auto *contactRow = contacts->tableView()->cellForRowAtIndexPath(RQIndexPath::indexPathForRow(anna, 0));
    ASSERT_TRUE(contactRow);
    QTest::mouseClick(contactRow, Qt::LeftButton);
    auto *documents = waitForTop<RQContactCertificatesController>();
    ASSERT_TRUE(documents);
    EXPECT_EQ(documents->title(), QStringLiteral("乘车人证件"));
    ASSERT_TRUE(waitUntil([&] { return !documents->dataSource().isEmpty(); }));
    // The contact may have several documents, so the row is found by its type code and not by its
    // place in the list.
    int card = -1;
    for (int i = 0; i < documents->dataSource().size(); ++i)
        card = documents->dataSource().at(i).type == QLatin1String("6") ? i : card;
    ASSERT_GE(card, 0);
    auto *documentRow = documents->tableView()->cellForRowAtIndexPath(RQIndexPath::indexPathForRow(card, 0));
    ASSERT_TRUE(documentRow);
    QTest::mouseClick(documentRow, Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return m_navigation->topViewController() == confirm; }));
    ASSERT_EQ(confirm->comfirmData().passengerEntityArray.size(), 1);
    const PassengerEntity chosen = confirm->comfirmData().passengerEntityArray.first();
    EXPECT_EQ(chosen.passengerName(), QStringLiteral("李安娜"));
    EXPECT_EQ(chosen.certificateEntity.type, QStringLiteral("6"));
    EXPECT_EQ(chosen.certificateEntity.idNumber, QStringLiteral("110101199004120026"));
    // From outside the company: her row shows the whole number.
    const auto *row = confirm->tableView()->cellForRowAtIndexPath(RQIndexPath::indexPathForRow(0, 1));
    ASSERT_TRUE(row);
    // The texts of all labels in the row are gathered, so the check does not depend on which label
    // holds the number. A masked number would not match, since the whole text is compared.
    QStringList shown;
    for (const QLabel *label : row->findChildren<QLabel *>())
        shown.append(label->text());
    EXPECT_TRUE(shown.contains(QStringLiteral("110101199004120026"))) << shown.join(QLatin1Char('|')).toStdString();
    screenshot(QStringLiteral("train-confirm-frequent-traveller.png"));

    // A second form on top: a traveller chosen for it never reaches the first, and the reverse.
    auto *second = new RQTrainConfirmController(confirm->dataSource());
    // The first form stays alive under the second, so both can receive the same notification. The
    // data handed over is the first form's, but the travellers are kept separately by each form.
    m_navigation->pushViewController(second, false);
    ASSERT_TRUE(waitUntil([&] { return second->submitButton() != nullptr; }));
    // The same string serves as the name of the notification and as the key of the traveller
    // inside it.
    const QString key = QString::fromLatin1(kSelectIntlPassengerNote);
    // Posts what the document screen would send after a choice, including the object that opened
    // it. This lets the test name the receiver without going through the contact screens again.
    const auto choose = [&key](QObject *opener, const PassengerEntity &person) {
        RQNotificationCenter::postNotificationName(key, QVariantMap{{key, person.jsonDictionary().toVariantMap()},
                                                                    {RQContactCertificatesController::kOpenerKey, QVariant::fromValue(opener)}});
    };
    choose(second, traveller(QStringLiteral("王甲"), QStringLiteral("13900000001"), QStringLiteral("110101199001010011")));
    // An opener of null belongs to neither form, so this traveller must be ignored by both. The
    // counts below stay at one each.
    choose(nullptr, traveller(QStringLiteral("王乙"), QStringLiteral("13900000002"), QStringLiteral("110101199001010022")));
    ASSERT_EQ(second->comfirmData().passengerEntityArray.size(), 1);
    EXPECT_EQ(second->comfirmData().passengerEntityArray.first().passengerName(), QStringLiteral("王甲"));
    EXPECT_EQ(confirm->comfirmData().passengerEntityArray.size(), 1);
    // Up to four: the add row goes with the fourth, and a fifth choice is not taken.
    for (const QString &name : {QStringLiteral("王乙"), QStringLiteral("王丙"), QStringLiteral("王丁"), QStringLiteral("王戊")})
        choose(second, traveller(name, QStringLiteral("13900000009"), QStringLiteral("11010119900101009X")));
    // The second form already had one traveller, so four more choices make five, and the last is
    // dropped. The added ones have different names but one shared document number, and that number
    // does not stop them from being taken at this stage.
    EXPECT_EQ(second->comfirmData().passengerEntityArray.size(), RQTrainComfirmData::kMaxPassengerCount);
    EXPECT_FALSE(second->sectionArray2().contains(RQTrainConfirmController::AddPassengerRow));
}

TEST_F(TrainOrderFormTest, TheTripFormsFieldsAreTypedAndChosenAndReachTheStoredPlan)
{
    // The reply with editable fields is set up before the order form opens, because the form asks
    // for its fields on the way in.
    tvx::test::scriptEditableTripForm(m_session.backend());
    RQTrainConfirmController *confirm = orderFormForG101(QStringLiteral("edz"));
    ASSERT_TRUE(confirm);
    // Field rows are numbered upwards from FormFieldRow, so the offset 2 shows that at least three
    // fields have arrived. The object names used below count the same way, from 0.
    ASSERT_TRUE(confirm->sectionArray1().contains(RQTrainConfirmController::FormFieldRow + 2));
    QApplication::processEvents();
    // This local version finds rows of the common base type and hides the fixture's helper of the
    // same name. The last visible row wins, as rows from before a refresh may still exist.
    const auto shownRow = [confirm](const QString &name) -> BaseTableViewCell * {
        BaseTableViewCell *found = nullptr;
        for (BaseTableViewCell *each : confirm->findChildren<BaseTableViewCell *>(name))
            if (each->isVisibleTo(confirm))
                found = each;
        return found;
    };
    auto *note = qobject_cast<RQBillTailTextFieldCell *>(shownRow(QStringLiteral("formFieldRow2")));
    ASSERT_TRUE(note);
    confirm->tableView()->scrollRectToVisible(confirm->tableView()->rectForRowAtIndexPath(confirm->tableView()->indexPathForCell(note)));
    ASSERT_TRUE(tvx::test::tapAndType(note->tailTextFiled(), QStringLiteral("拜访三家门店")));
    // Giving up the focus ends the typing, so the text is taken over before another screen opens.
    // The test after this one leaves that step out on purpose.
    BaseViewController::resignViewFirstResponder();

    ASSERT_TRUE(tvx::test::tapListRow(shownRow(QStringLiteral("formFieldRow1"))));
    auto *lookup = waitForTop<RQSearchOtherViewController>();
    ASSERT_TRUE(lookup);
    ASSERT_TRUE(waitUntil([&] { return lookup->dataSource() && !lookup->dataSource()->dataList.isEmpty(); }));
    EXPECT_EQ(lookup->title(), QStringLiteral("项目"));
    // The project is copied before its row is tapped, since the lookup screen closes on the
    // choice.
    const RQSearchFieldOther project = lookup->dataSource()->dataList.first();
    ASSERT_TRUE(tvx::test::tapListRow(lookup->tableView()->cellForRowAtIndexPath(RQIndexPath::indexPathForRow(0, 0))));
    ASSERT_TRUE(waitUntil([&] { return m_navigation->topViewController() == confirm; }));
    const RQBillSingleAreaRef area = confirm->dataSource().itineraryEntity().billSingleArea;
    ASSERT_TRUE(area);
    EXPECT_EQ(area->searchColumnInfoWithKey(QStringLiteral("detail_project"))->showContent(), project.name);

    // A form that already contains a traveller is left as it is, so that the reason prepared for
    // the submit fits whoever is on it.
    if (confirm->comfirmData().passengerEntityArray.isEmpty())
        confirm->addPassengers({employee(QStringLiteral("卢俊"), QStringLiteral("19972082895"), QStringLiteral("330106197406127397"),
                                         QStringLiteral("TVX-E0006"), QStringLiteral("R03"))});
    confirm->setTripReason(QStringLiteral("上海客户拜访"));
    chooseReturnDay(confirm);
    QStringList shown;
    // The reason is a spare: it is used if the seat exceeds the traveller's standard and stays in
    // the list otherwise.
    ASSERT_TRUE(submitUntilThePlan(confirm, {QStringLiteral("会议需要")}, &shown)) << hudText().toStdString() << shown.join(QLatin1Char('|')).toStdString();
    const QList<ItineraryEntity> plans = TripDataBaseManager::itineraryEntityList();
    ASSERT_EQ(plans.size(), 1);
    ASSERT_TRUE(plans.first().billSingleArea);
    const QVariantMap sent = plans.first().billSingleArea->submitDictionary();
    EXPECT_EQ(sent.value(QStringLiteral("detail_remark")).toString(), QStringLiteral("拜访三家门店"));
    // The form shows the project by its name alone, while the submitted value may have something
    // in front of it. Just the end of the text is compared.
    EXPECT_TRUE(sent.value(QStringLiteral("detail_project")).toString().endsWith(project.name));
}

TEST_F(TrainOrderFormTest, AnAmountStillBeingTypedGoesWithTheSubmit)
{
    // One field is added to the scripted form. It is the fourth, which is why its row is looked up
    // as formFieldRow3.
    tvx::test::scriptEditableTripForm(m_session.backend(),
                                      {tvx::test::tripFormField("detail_originalCurrencySum", QStringLiteral("预计金额"), "text")});
    RQTrainConfirmController *confirm = orderFormForG101(QStringLiteral("edz"));
    ASSERT_TRUE(confirm);
    if (confirm->comfirmData().passengerEntityArray.isEmpty())
        confirm->addPassengers({employee(QStringLiteral("卢俊"), QStringLiteral("19972082895"), QStringLiteral("330106197406127397"),
                                         QStringLiteral("TVX-E0006"), QStringLiteral("R03"))});
    confirm->setTripReason(QStringLiteral("上海客户拜访"));
    chooseReturnDay(confirm);
    QApplication::processEvents();
    RQBillTailTextFieldCell *amount = nullptr;
    for (auto *each : confirm->findChildren<RQBillTailTextFieldCell *>(QStringLiteral("formFieldRow3")))
        amount = each->isVisibleTo(confirm) ? each : amount;
    ASSERT_TRUE(amount);
    confirm->tableView()->scrollRectToVisible(confirm->tableView()->rectForRowAtIndexPath(confirm->tableView()->indexPathForCell(amount)));
    // The typing has to come last. Choosing the return day opens another screen, which would take
    // the focus from the field and finish the input before the submit.
    ASSERT_TRUE(tvx::test::tapAndType(amount->tailTextFiled(), QStringLiteral("12")));
    // Straight from typing to the button, with no 完成 between.
    ASSERT_TRUE(submitUntilThePlan(confirm, {QStringLiteral("会议需要")})) << hudText().toStdString();
    const QList<ItineraryEntity> plans = TripDataBaseManager::itineraryEntityList();
    ASSERT_EQ(plans.size(), 1);
    ASSERT_TRUE(plans.first().billSingleArea);
    // The value is compared as a number, so 12 and 12.00 would both do. An amount lost at the
    // submit would give 0 and fail.
    EXPECT_EQ(plans.first().billSingleArea->submitDictionary().value(QStringLiteral("detail_originalCurrencySum")).toDouble(), 12.0);
}

TEST_F(TrainBookingScreensTest, ChangingALocalTrainNodeReplacesItInTheStore)
{
    // A local plan with one train node, as an earlier booking left it.
    ItineraryEntity plan;
    plan.billnumber = QStringLiteral("DEZ_TRAIN_CHANGE");
    plan.isLocalData = true;
    plan.memo = QStringLiteral("上海客户拜访");
    plan.setTbegindate(RQDate::today().nextDays(1).dateString());
    plan.setTenddate(RQDate::today().nextDays(2).dateString());
    TrainEntity booked;
    booked.trainnumber = QStringLiteral("G1");
    booked.trainstartdate = RQDate::today().nextDays(1).dateString();
    booked.begintime = QStringLiteral("09:00");
    booked.passengername = QStringLiteral("张伟");
    booked.idcard = QStringLiteral("110101198806150013");
    booked.itemrecordid = QStringLiteral("OLD-NODE");
    plan.trainList = {booked};
    ASSERT_FALSE(TripDataBaseManager::createDataBaseWithItineraryEntity(plan));
    const auto stored = TripDataBaseManager::dataTripEntityListWithBillNumber(plan.billnumber, 2);
    ASSERT_TRUE(stored && stored->size() == 1);
    // This is a reference into the stored list, not a copy, so that list has to stay alive until
    // the end of the test.
    const auto &old = static_cast<const TrainEntity &>(*stored->first());

    RQTrainComfirmData data;
    data.trainData = RQTrainData::dataWithTrainCreateType(2);
    // The plan is read back from the store, so the change starts from what was really saved and
    // not from the object built above.
    ItineraryEntity trip = *TripDataBaseManager::dataItineraryEntityWithBillNumber(plan.billnumber);
    data.trainData.setItineraryEntity(trip);
    data.trainData.oldEntity = old;
    // The new node begins as a full copy of the old one, record id included, and differs in the
    // train number alone.
    TrainEntity fresh = old;
    fresh.trainnumber = QStringLiteral("G101");
    data.trainData.entity = fresh;
    data.passengerEntityArray = {*old.passengerEntity()};
    ItineraryEntity after;
    // False means that no error came back. The updated plan is written to the object passed in,
    // but the checks below read the store again.
    ASSERT_FALSE(data.storeNodes(&after));
    const auto replaced = TripDataBaseManager::dataTripEntityListWithBillNumber(plan.billnumber, 2);
    // A count of one shows a replacement: a node that was merely added would make it two, and one
    // that was merely removed would leave none.
    ASSERT_TRUE(replaced && replaced->size() == 1);
    EXPECT_EQ(static_cast<const TrainEntity &>(*replaced->first()).trainnumber, QStringLiteral("G101"));
    // The copy brought the old record id along, so a different id here shows that storing gave the
    // node a new one.
    EXPECT_NE(static_cast<const TrainEntity &>(*replaced->first()).itemrecordid, QStringLiteral("OLD-NODE"));
}

} // namespace
