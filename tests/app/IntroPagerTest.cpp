#include "RQImage.h"
#include "RQIntroPagerView.h"
#include "RQScreen.h"
#include "RQUserDefaults.h"
#include "TestSupport.h"
#include "YbIntroductView.h"

#include <QImage>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <algorithm>

namespace {
struct Fixture : ::testing::Test
{
    Fixture()
    {
        RQIntroPagerView::setFadeOutDuration(0);
        window.resize(375, 667);
        window.show();
    }
    QWidget window;
};
TEST_F(Fixture, LaunchIntroHasThreePagesAndEndsByTheTapZoneOnTheLastPage)
{
    auto *field = new QLineEdit(&window);
    field->show();
    field->setFocus();
    window.activateWindow();
    QPointer<RQIntroPagerView> pager = nullptr;
    int completed = 0;
    RQUserDefaults::setIsFirstLaunched(true);
    pager = YbIntroductView::showWithCompelteBlock([&completed] { ++completed; });
    ASSERT_TRUE(pager);
    EXPECT_FALSE(field->hasFocus());
    EXPECT_EQ(pager->pageCount(), 3);
    EXPECT_EQ(pager->size(), window.size());
    EXPECT_DOUBLE_EQ(pager->opacity(), 1.0);
    EXPECT_EQ(pager->enterButton(), nullptr);

    pager->scrollToPage(2);
    ASSERT_TRUE(pager->enterButton());
    EXPECT_EQ(pager->enterButton()->geometry(), QRect(93, 533, 187, 133));
    pager->scrollToPage(1);
    EXPECT_EQ(pager->enterButton(), nullptr);
    pager->scrollToPage(2);
    QTest::mouseClick(pager->enterButton(), Qt::LeftButton);
    EXPECT_EQ(completed, 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(pager.isNull());
    // Only the owner's presentation ends the first launch.
    EXPECT_TRUE(RQUserDefaults::isFirstLaunched());
}

TEST_F(Fixture, DraggingPastTheLastPageFadesAndOnlyRestingThereEnds)
{
    int completed = 0;
    QPointer<RQIntroPagerView> pager = YbIntroductView::showWithCompelteBlock([&completed] { ++completed; });
    const double w = pager->width();
    pager->scrollToPage(2);
    pager->setContentOffset(2 * w + w / 4);
    EXPECT_NEAR(pager->opacity(), 0.75, 0.001);
    pager->setContentOffset(2 * w);
    EXPECT_NEAR(pager->opacity(), 1.0, 0.001);
    EXPECT_EQ(completed, 0);

    // A drag with the mouse past the last page.
    QTest::mousePress(pager, Qt::LeftButton, {}, QPoint(300, 300));
    QMouseEvent move(QEvent::MouseMove, QPointF(100, 300), pager->mapToGlobal(QPointF(100, 300)), Qt::LeftButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(pager, &move);
    QTest::mouseRelease(pager, Qt::LeftButton, {}, QPoint(100, 300));
    EXPECT_EQ(completed, 1);
}

// On the last page the lower middle is a tap zone; a finger that comes down there and moves
// swipes the pages as anywhere else, and only a finger lifted where it came down taps.
TEST_F(Fixture, ASwipeThatStartsOnTheTapZoneTurnsThePages)
{
    const struct
    {
        const char *name;
        QPoint press;
        int dx; // moved sideways before the finger lifts
        bool ends;
        int pageAfter; // when it does not end
    } rows[] = {
        {"tap in the zone", {187, 600}, 0, true, 0},
        {"swipe left from the zone", {270, 600}, -270, true, 0},
        {"swipe right from the zone", {120, 600}, 250, false, 1},
        {"swipe left above the zone", {270, 300}, -270, true, 0},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        int completed = 0;
        QPointer<RQIntroPagerView> pager = YbIntroductView::showWithCompelteBlock([&completed] { ++completed; });
        ASSERT_TRUE(pager);
        pager->scrollToPage(2);
        ASSERT_TRUE(pager->enterButton());
        QWidget *top = pager->window();
        const QPoint start = pager->mapTo(top, row.press);
        tvx::test::fingerOnWindow(top, QEvent::MouseButtonPress, start);
        const int steps = 6;
        for (int i = 1; i <= steps && row.dx != 0; ++i)
            tvx::test::fingerOnWindow(top, QEvent::MouseMove, start + QPoint(row.dx * i / steps, 0));
        tvx::test::fingerOnWindow(top, QEvent::MouseButtonRelease, start + QPoint(row.dx, 0));
        EXPECT_EQ(completed, row.ends ? 1 : 0);
        if (!row.ends) {
            EXPECT_EQ(pager->currentPage(), row.pageAfter);
            delete pager;
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(pager.isNull());
    }
}

TEST_F(Fixture, OwnerPresentationHasFourPagesAndEndsTheFirstLaunch)
{
    RQUserDefaults::setIsFirstLaunched(true);
    std::vector<std::string> order;
    window.resize(300, 500); // an owner's view smaller than the screen
    QPointer<RQIntroPagerView> first = YbIntroductView::showInView(&window, {});
    QPointer<RQIntroPagerView> pager = YbIntroductView::showInView(&window, [&order] {
        order.push_back(RQUserDefaults::isFirstLaunched() ? "block-before-flag" : "block-after-flag");
    });
    EXPECT_EQ(pager->pageCount(), 4);
    EXPECT_EQ(pager->geometry(), RQScreen::mainScreenBounds().toRect()) << "the main screen's bounds, not the owner's";
    // The replaced object's pager no longer refers to it.
    EXPECT_EQ(first->delegate(), nullptr);
    EXPECT_EQ(pager->delegate(), YbIntroductView::current());

    pager->scrollToPage(4);
    EXPECT_FALSE(RQUserDefaults::isFirstLaunched());
    EXPECT_EQ(order, std::vector<std::string>{"block-after-flag"});

    // The first pager still ends safely without its object.
    first->scrollToPage(4);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
}

TEST(YbIntroductView, PageImagesAreNamedByPage)
{
    EXPECT_EQ(YbIntroductView::imageNameForPage(1), "intro_5_1.png");
    EXPECT_EQ(YbIntroductView::imageNameForPage(4), "intro_5_4.png");
    for (const auto &page : YbIntroductView::pages(4)) {
        EXPECT_TRUE(page.image.isNull());
        EXPECT_FALSE(RQImage::imageNamed(page.imageName).isNull()) << page.imageName.toStdString();
    }
}

// A page's full-screen picture is drawn when the page first shows, or when a press may start a
// swipe towards it: at launch only the first page's picture is in memory.
TEST_F(Fixture, PagePicturesAreDrawnWhenTheirPageMayShow)
{
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QPointer<RQIntroPagerView> pager = YbIntroductView::showWithCompelteBlock([] {});
    ASSERT_TRUE(pager);
    pager->repaint();
    EXPECT_TRUE(pager->hasPageImage(0));
    EXPECT_FALSE(pager->hasPageImage(1));
    EXPECT_FALSE(pager->hasPageImage(2));

    const QPoint middle = pager->rect().center();
    QTest::mousePress(pager, Qt::LeftButton, {}, middle);
    EXPECT_TRUE(pager->hasPageImage(1));
    EXPECT_FALSE(pager->hasPageImage(2));
    QTest::mouseMove(pager, middle - QPoint(pager->width() / 2, 0));
    QTest::mouseRelease(pager, Qt::LeftButton, {}, middle - QPoint(pager->width() / 2, 0));
    EXPECT_EQ(pager->currentPage(), 1);

    pager->scrollToPage(2);
    pager->repaint();
    EXPECT_TRUE(pager->hasPageImage(2));
    delete pager;
}

// The pages are whole pictures with no page dots over them: across the band under the words
// each page shows only its own background.
TEST_F(Fixture, PagesShowNoPageDots)
{
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QPointer<RQIntroPagerView> pager = YbIntroductView::showInView(&window, {});
    ASSERT_TRUE(pager);
    for (int page = 0; page < pager->pageCount(); ++page) {
        pager->scrollToPage(page);
        const QImage shot = pager->grab().toImage();
        const QRect band(100, 440, 175, 60);
        int brightest = 0;
        int darkest = 255;
        for (int y = band.top(); y <= band.bottom(); y += 2) {
            for (int x = band.left(); x <= band.right(); ++x) {
                const int lightness = shot.pixelColor(x, y).lightness();
                brightest = std::max(brightest, lightness);
                darkest = std::min(darkest, lightness);
            }
        }
        EXPECT_LT(brightest - darkest, 24) << "page " << page + 1;
    }
    delete pager;
}

// In a window a swipe may also come as a wheel notch, a touchpad stroke or an arrow key: each turns
// one page, and turning past the last page ends the intro as a swipe does.
TEST_F(Fixture, WheelAndArrowKeysTurnPagesAndPastTheLastEndTheIntro)
{
    const auto wheel = [](QWidget *target, QPoint delta) {
        QWheelEvent event(QPointF(100, 100), target->mapToGlobal(QPointF(100, 100)), QPoint(), delta, Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(target, &event);
    };
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    int completed = 0;
    QPointer<RQIntroPagerView> pager = YbIntroductView::showWithCompelteBlock([&completed] { ++completed; });
    ASSERT_TRUE(pager);
    // The keys reach the pager without a click first.
    EXPECT_TRUE(pager->hasFocus());

    wheel(pager, QPoint(0, -120)); // one notch down
    EXPECT_EQ(pager->currentPage(), 1);
    wheel(pager, QPoint(0, 60)); // half a notch back: not yet a page
    EXPECT_EQ(pager->currentPage(), 1);
    wheel(pager, QPoint(0, 60));
    EXPECT_EQ(pager->currentPage(), 0);
    wheel(pager, QPoint(-120, 0)); // a touchpad stroke to the left
    EXPECT_EQ(pager->currentPage(), 1);
    QTest::keyClick(pager, Qt::Key_Left);
    EXPECT_EQ(pager->currentPage(), 0);
    QTest::keyClick(pager, Qt::Key_Right);
    QTest::keyClick(pager, Qt::Key_Right);
    EXPECT_EQ(pager->currentPage(), 2);
    EXPECT_TRUE(pager->enterButton());
    EXPECT_EQ(completed, 0);
    QTest::keyClick(pager, Qt::Key_Right);
    EXPECT_EQ(completed, 1);
}

} // namespace
