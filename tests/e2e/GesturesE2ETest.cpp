#include "AttachmentCell.h"
#include "BaseNavigationController.h"
#include "BillJourney.h"
#include "BusinessTravelBookingBaseViewController.h"
#include "HandTurnedAnimations.h"
#include "HomeBottomView.h"
#include "HomePageCell.h"
#include "HomePageController.h"
#include "PjPhotoBrowser.h"
#include "QrnOverlay.h"
#include "RQNavigationBar.h"
#include "RQFlightBookingCityCell.h"
#include "RQFlightBookingViewController.h"
#include "RQFlightData.h"
#include "RQProgressHUB.h"
#include "RQReceiptManager.h"
#include "TestSupport.h"
#include "UploadManager.h"

#include <QAbstractAnimation>
#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QTest>

using tvx::test::waitUntil;

namespace {

class GesturesJourney : public BillJourney
{
protected:
    void TearDown() override
    {
        BaseNavigationController::setTransitionDuration(0);
        BillJourney::TearDown();
    }

    // A click on the window at the middle of the widget. Quick: press and release in one turn of
    // the event loop, as a quick finger or the window system's click gives them. Held: the loop
    // runs between them.
    static void click(QWidget *widget, bool held)
    {
        QWidget *top = widget->window();
        QWindow *handle = top->windowHandle();
        const QPoint at = widget->mapTo(top, widget->rect().center());
        ASSERT_EQ(top->childAt(at), widget) << "something lies over " << widget->objectName().toStdString();
        if (!held) {
            QTest::mouseClick(handle, Qt::LeftButton, Qt::NoModifier, at);
            return;
        }
        QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, at);
        QTest::qWait(20);
        QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, at);
    }

    // Five pictures from the album into the bill; waits until the run has ended.
    void uploadFivePhotos(int round)
    {
        QStringList files;
        for (int i = 0; i < 5; ++i) {
            QImage picture(160, 120, QImage::Format_RGB32);
            picture.fill(QColor::fromHsv((round * 5 + i) * 23 % 360, 200, 180));
            files << tvx::test::profileDir() + QStringLiteral("/round-%1-%2.png").arg(round).arg(i);
            ASSERT_TRUE(picture.save(files.last(), "PNG"));
        }
        AttachmentCell::setAlbumPicker([files](QWidget *, int) { return files; });
        UploadManager *uploads = billScreen()->receiptManager()->uploadManager();
        const qsizetype before = uploads->currentImages().size();
        ASSERT_NO_FATAL_FAILURE(openAlbumFromPhotoSheet());
        ASSERT_TRUE(waitUntil([&] { return uploads->currentImages().size() == before + 5 && !uploads->isUploading(); }, 15000));
        ASSERT_TRUE(waitUntil([] { return !RQProgressHUB::isVisible(); }));
    }
};

// The first browser after each upload of five photos: 🗑 deletes on its first click and "<"
// leads back on its first click, whether the click is quick or held.
TEST_F(GesturesJourney, TheFirstPhotoBrowserAfterAnUploadTakesQuickAndHeldClicks)
{
    signInAndOpenNewTravelBill();
    if (QWidget *focused = QApplication::focusWidget())
        focused->clearFocus();
    UploadManager *uploads = billScreen()->receiptManager()->uploadManager();
    const struct { bool heldDelete; bool heldBack; } rounds[] = {{false, false}, {true, true}, {false, true}, {true, false}};
    int round = 0;
    for (const auto &clicks : rounds) {
        ++round;
        QrnOverlay::setDurationScale(0);
        BaseNavigationController::setTransitionDuration(0);
        ASSERT_NO_FATAL_FAILURE(uploadFivePhotos(round));
        // The browser slides in and its bars fade as a user sees them.
        QrnOverlay::setDurationScale(1);
        BaseNavigationController::setTransitionDuration(300);
        const qsizetype count = uploads->currentImages().size();
        QWidget *tile = shownInBill<QWidget>(QStringLiteral("attachmentTile_2"));
        ASSERT_TRUE(tile) << round;
        ASSERT_TRUE(tvx::test::tapOnWindow(tile));
        PjPhotoBrowser *browser = nullptr;
        ASSERT_TRUE(waitUntil([&] { return (browser = qobject_cast<PjPhotoBrowser *>(topScreen())) != nullptr; })) << round;
        ASSERT_TRUE(waitUntil([&] { return browser->pos() == QPoint(0, 0); })) << round;
        QWidget *remove = navigation()->navigationBar()->findChild<QWidget *>(QStringLiteral("PjPhotoBrowserDeleteButton"));
        ASSERT_TRUE(remove && remove->isVisible()) << round;

        ASSERT_NO_FATAL_FAILURE(click(remove, clicks.heldDelete)) << round;
        ASSERT_TRUE(waitUntil([&] { return uploads->currentImages().size() == count - 1; }, 2000))
            << "the first click on 🗑 did nothing, round " << round << (clicks.heldDelete ? " (held)" : " (quick)");
        QPointer<PjPhotoBrowser> gone(browser);
        ASSERT_NO_FATAL_FAILURE(click(browser->leftBarButton(), clicks.heldBack)) << round;
        ASSERT_TRUE(waitUntil([&] { return billScreen() != nullptr; }, 2000))
            << "the first click on < did nothing, round " << round << (clicks.heldBack ? " (held)" : " (quick)");
        ASSERT_TRUE(waitUntil([&] { return gone.isNull(); }));
    }
}

// On the home page a slow swipe across the module grid moves nothing; a finger held still drags a
// module to its new place, and the new order is there after a restart.
TEST_F(GesturesJourney, OnTheHomeGridOnlyAFingerHeldStillMovesAModule)
{
    startApplication();
    swipeThroughIntro();
    const auto titles = [this] {
        QStringList shown;
        for (HomePageCell *cell : home()->cells())
            shown << cell->titleLabel()->text();
        return shown;
    };
    const QStringList before = titles();
    ASSERT_GE(before.size(), 3);
    QWidget *top = window();
    const auto centreOf = [&](int item) {
        HomePageCell *cell = home()->cells().at(item);
        return cell->mapTo(top, cell->rect().center());
    };
    const QPoint from = centreOf(0);
    const QPoint to = centreOf(2);

    // A slow swipe, longer than a long press, from the first module over the third.
    tvx::test::fingerOnWindow(top, QEvent::MouseButtonPress, from);
    for (int step = 1; step <= 8; ++step) {
        tvx::test::fingerOnWindow(top, QEvent::MouseMove, from + (to - from) * step / 8);
        QTest::qWait(100);
    }
    tvx::test::fingerOnWindow(top, QEvent::MouseButtonRelease, to);
    QTest::qWait(600);
    EXPECT_EQ(home()->draggingType(), 0u);
    EXPECT_EQ(titles(), before);
    EXPECT_EQ(stack(), QStringList({"homePage"}));

    // Held still, the finger picks the module up and takes it over the third place.
    tvx::test::fingerOnWindow(top, QEvent::MouseButtonPress, from);
    ASSERT_TRUE(waitUntil([&] { return home()->draggingType() == 1; }));
    for (int step = 1; step <= 8; ++step)
        tvx::test::fingerOnWindow(top, QEvent::MouseMove, from + (to - from) * step / 8);
    tvx::test::fingerOnWindow(top, QEvent::MouseButtonRelease, to);
    ASSERT_TRUE(waitUntil([&] { return home()->draggingType() == 0; }));
    QStringList after = before;
    after.move(0, 2);
    EXPECT_EQ(titles(), after);
    EXPECT_EQ(stack(), QStringList({"homePage"}));

    stopApplication();
    startApplication();
    ASSERT_TRUE(waitUntil([&] { return home() && home()->cells().size() == before.size(); }));
    EXPECT_EQ(titles(), after);
}

// 机票预订: ⇄ sends the departure over to the destination's place and back the other way; the
// button is off while they cross, a second tap then does nothing, and the cities end swapped once.
TEST_F(GesturesJourney, TheFlightCitiesCrossOverOnceWhileTheSwitchIsOff)
{
    signInAndReturnHome();
    tap(home()->bottomView()->chaiLvBtn());
    BusinessTravelBookingBaseViewController *container = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (container = qobject_cast<BusinessTravelBookingBaseViewController *>(topScreen())) != nullptr; }));
    RQFlightBookingViewController *form = nullptr;
    const auto cityCell = [&]() -> RQFlightBookingCityCell * {
        form = container->findChild<RQFlightBookingViewController *>(QStringLiteral("flightOneWayForm"));
        return form ? newestShown<RQFlightBookingCityCell>(form, QStringLiteral("flightCityCell0")) : nullptr;
    };
    ASSERT_TRUE(waitUntil([&] { return cityCell() != nullptr; }));
    EXPECT_EQ(container->currentViewController()->title(), QStringLiteral("机票预订"));
    RQFlightBookingCityCell *cell = cityCell();
    const QString departure = cell->fromCityLabel()->text();
    const QString destination = cell->toCityLabel()->text();
    ASSERT_FALSE(departure.isEmpty());
    ASSERT_NE(departure, destination);
    const int departureX = cell->fromCityLabel()->x();
    const int destinationX = cell->toCityLabel()->x();
    ASSERT_LT(departureX, destinationX);

    QrnOverlay::setDurationScale(1);
    HandTurnedAnimations clock;
    tap(cell->switchButton());
    EXPECT_FALSE(cell->switchButton()->isEnabled());
    clock.turn(RQFlightBookingViewController::kSwitchCitiesMs / 2);
    ASSERT_EQ(cityCell(), cell);
    // Halfway: each label on its way to the other's place, the button still off.
    EXPECT_GT(cell->fromCityLabel()->x(), departureX);
    EXPECT_LT(cell->fromCityLabel()->x(), destinationX);
    EXPECT_LT(cell->toCityLabel()->x(), destinationX);
    EXPECT_GT(cell->toCityLabel()->x(), departureX);
    EXPECT_FALSE(cell->switchButton()->isEnabled());
    tap(cell->switchButton());
    const RQFlightData::Leg leg = form->dataSource()->entityList().first();
    EXPECT_EQ(leg->fromCityEntity.name, destination);

    clock.turn(RQFlightBookingViewController::kSwitchCitiesMs);
    ASSERT_TRUE(waitUntil([&] { return !form->isSwitchingCities() && cityCell() && cityCell()->switchButton()->isEnabled(); }));
    cell = cityCell();
    EXPECT_EQ(cell->fromCityLabel()->text(), destination);
    EXPECT_EQ(cell->toCityLabel()->text(), departure);
    EXPECT_EQ(cell->fromCityLabel()->x(), departureX);
    EXPECT_EQ(cell->toCityLabel()->x(), destinationX);
    EXPECT_EQ(leg->fromCityEntity.name, destination);
    EXPECT_EQ(leg->toCityEntity.name, departure);
}

} // namespace
