/*
 * Opens the hotel screens as a user would, with taps sent through the window, and hands the
 * resulting controllers to the tests. SetUp puts settings held outside the fixture into a known
 * state before a screen reads them. openFirstHotel builds on openList, and both wait for the data
 * their callers need, recording a failure and returning null when a screen does not open.
 */
#include "HotelScreenFixture.h"

#include "BaseNavigationController.h"
#include "HotelBookViewController.h"
#include "HotelDetailsViewController.h"
#include "HotelListCell.h"
#include "HotelListViewController.h"
#include "HotelScreens.h"
#include "RQAlertAnimation.h"
#include "RQClock.h"
#include "RQComfirmPriceBottomView.h"
#include "RQLocationSetting.h"
#include "RQRouteMapView.h"
#include "RQTableView.h"
#include "RQUserDefaults.h"
#include "TestSupport.h"
#include "BookingTestScreens.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDateTime>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

namespace tvx::test {

void HotelScreenFixture::SetUp()
{
    // Comes first because m_session and m_navigation belong to the base fixture.
    TripScreenTest::SetUp();
    tvx::test::registerBookingChoosers();
    RQAlertAnimation::setDurationScale(0);
    HotelScreens::registerScreens();
    m_session.signIn(QStringLiteral("demo"));
    RQUserDefaults::setLastestHotelCityName(QString());
    RQLocationSetting::setPermission(RQLocationSetting::Off);
    RQLocationSetting::apply();
}

BaseViewController *HotelScreenFixture::top() const
{
    const auto screens = m_navigation->viewControllers();
    return screens.isEmpty() ? nullptr : screens.last();
}

QAbstractButton *HotelScreenFixture::searchButton(HotelBookViewController *form)
{
    QWidget *footer = form->tableView()->tableFooterView();
    return footer ? footer->findChild<QAbstractButton *>() : nullptr;
}

HotelListViewController *HotelScreenFixture::openList()
{
    auto *form = new HotelBookViewController();
    show(form);
    EXPECT_TRUE(tapOnWindow(searchButton(form)));
    // Read right after the tap without waiting, so the form has to open the list within the tap
    // itself.
    auto *list = qobject_cast<HotelListViewController *>(top());
    if (!list) {
        ADD_FAILURE() << "the list did not open";
        return nullptr;
    }
    // The first page with its photos, which a sanitizer build on a busy machine takes seconds to draw.
    EXPECT_TRUE(waitUntil([&] { return !list->dataSource().dataList.isEmpty(); }, 30000));
    QApplication::processEvents();
    return list;
}

HotelDetailsViewController *HotelScreenFixture::openFirstHotel()
{
    HotelListViewController *list = openList();
    if (!list)
        return nullptr;
    auto *row = newestShown<HotelListCell>(list, QStringLiteral("hotelListCell0"));
    EXPECT_TRUE(row && tapOnWindow(row));
    auto *detail = qobject_cast<HotelDetailsViewController *>(top());
    if (!detail) {
        ADD_FAILURE() << "the detail did not open";
        return nullptr;
    }
    // Ends on a failed load too, sparing the full timeout; a caller that needs rooms has to check
    // for them.
    EXPECT_TRUE(waitUntil([&] { return !detail->dataSource().roomtypeinfo.isEmpty() || detail->loadFail(); }));
    QApplication::processEvents();
    return detail;
}

bool HotelScreenFixture::tapBar(RQComfirmPriceBottomView *bar)
{
    if (!bar)
        return false;
    static int taps = 0;
    // The counter is static, so the spacing holds across bars and tests: the first tap is 5 s
    // ahead of the real time, the second 10 s. The clock is set back straight after the tap.
    RQClock::setFixedNow(QDateTime::currentDateTime().addSecs(5 * ++taps));
    const bool tapped = tapOnWindow(bar->button());
    RQClock::reset();
    return tapped;
}

void HotelScreenFixture::longPress(RQRouteMapView *map, QPoint at)
{
    // The press goes to the native window, so the map's point has to be given in window
    // coordinates.
    const QPoint inWindow = map->mapTo(m_window.get(), at);
    QSignalSpy held(map, &RQRouteMapView::longPressed);
    QTest::mousePress(m_window->windowHandle(), Qt::LeftButton, {}, inWindow);
    // Held until the map takes it as a long press: a fixed wait can end before a starved timer fires.
    QTest::qWait(RQRouteMapView::kLongPressMs);
    EXPECT_TRUE(waitUntil([&] { return held.size() == 1; }));
    QTest::mouseRelease(m_window->windowHandle(), Qt::LeftButton, {}, inWindow);
}

} // namespace tvx::test
