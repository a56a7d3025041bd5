#include "BadgeImageView.h"
#include "DemoSession.h"
#include "HomePageHeaderView.h"
#include "RQAlertAnimation.h"
#include "RQBaseButton.h"
#include "RQFont.h"
#include "RQHorizontalScrollView.h"
#include "RQLayoutButton.h"
#include "RQNoteView.h"
#include "RQNotificationCenter.h"
#include "RQPageControl.h"
#include "TestGeometry.h"
#include "TestSupport.h"
#include "TravelAnimationView.h"
#include "SeparatorLineView.h"
#include "TravelAnimationViewDelegate.h"
#include "UserMainPageData.h"
#include "YbCycleScroll.h"
#include "YbCycleScrollDelegate.h"

#include <QLabel>
#include <QVariantAnimation>
#include <cmath>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

using tvx::test::waitUntil;

namespace {

// Records the banner taps a carousel reports.
class BannerTapRecorder : public YbCycleScrollDelegate
{
public:
    void didScrollSelect(qint64 position) override { positions << position; }
    void didScrollSelectSelectView(qint64 position, QWidget *view) override
    {
        views << (view ? view->property("tag").toLongLong() : -1);
    }
    QList<qint64> positions;
    QList<qint64> views;
};

QStringList sixBanners()
{
    return {QStringLiteral("广告_4"), QStringLiteral("广告_1"), QStringLiteral("广告_2"),
            QStringLiteral("广告_3"), QStringLiteral("广告_4"), QStringLiteral("广告_1")};
}

class HomeHeaderPiecesTest : public ::testing::Test
{
protected:
    void SetUp() override { RQAlertAnimation::setDurationScale(0); }
    void TearDown() override
    {
        m_window.reset();
        UserMainPageData::notificationLoginOut();
        RQAlertAnimation::setDurationScale(1);
    }

    QWidget *window()
    {
        if (!m_window) {
            m_window = std::make_unique<QWidget>();
            m_window->resize(375, 667);
        }
        return m_window.get();
    }
    void expose()
    {
        m_window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
    }
    // A finger drag on the window, resting before it lifts (the events' own times, not the
    // clock's, say how fast it went); a flick lifts while it still moves.
    void drag(QWidget *widget, QPoint from, QPoint by, int steps = 5, bool flick = false)
    {
        QWindow *handle = m_window->windowHandle();
        const QPoint start = widget->mapTo(m_window.get(), from);
        QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, start);
        for (int i = 1; i <= steps; ++i)
            QTest::mouseMove(handle, start + by * i / steps, flick ? 10 : 150);
        QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, start + by, flick ? 10 : 300);
    }

    std::unique_ptr<QWidget> m_window;
};

int currentDot(YbCycleScroll *carousel)
{
    return carousel->pageControl()->currentPage();
}

int position(YbCycleScroll *carousel)
{
    return int(std::lround(carousel->scrollView()->contentOffsetX() / 375));
}

TEST_F(HomeHeaderPiecesTest, CarouselStepsAndWrapsRoundBothEnds)
{
    auto *carousel = new YbCycleScroll(QRect(0, 0, 375, 300), sixBanners(), true, window());
    expose();
    EXPECT_EQ(carousel->pageControl()->numberOfPages(), 4);
    EXPECT_EQ(position(carousel), 1);
    EXPECT_EQ(currentDot(carousel), 0);
    EXPECT_TRUE(carousel->isAutoPlayPending());
    EXPECT_EQ(carousel->autoPlayIntervalMs(), 5000);

    carousel->switchFocusImageItems();
    EXPECT_EQ(position(carousel), 2);
    EXPECT_EQ(currentDot(carousel), 1);
    EXPECT_TRUE(carousel->isAutoPlayPending());
    carousel->switchFocusImageItems();
    carousel->switchFocusImageItems();
    EXPECT_EQ(position(carousel), 4);
    EXPECT_EQ(currentDot(carousel), 3);
    // From banner 4 onto the copy of banner 1, which is at once the real banner 1.
    carousel->switchFocusImageItems();
    EXPECT_EQ(position(carousel), 1);
    EXPECT_EQ(currentDot(carousel), 0);

    // A flick right from banner 1 reaches the copy of banner 4: the real banner 4.
    drag(carousel, QPoint(150, 150), QPoint(200, 0), 5, true);
    EXPECT_EQ(position(carousel), 4);
    EXPECT_EQ(currentDot(carousel), 3);

    // A release without momentum moves on to the next page.
    carousel->scrollView()->setContentOffset(375 * 1.3);
    carousel->scrollViewDidEndDragging(carousel->scrollView(), false);
    EXPECT_EQ(position(carousel), 2);
}

// A finger that drags the banners and rests before it lifts leaves them on the page after the
// one under the left edge: a drag to the left moves on, one to the right stays.
TEST_F(HomeHeaderPiecesTest, ASlowDragEndsOnThePageAfterTheLeftEdge)
{
    auto *carousel = new YbCycleScroll(QRect(0, 0, 375, 300), sixBanners(), false, window());
    expose();
    const struct
    {
        const char *name;
        QPoint from;
        int by;
        int position;
    } rows[] = {
        {"80 to the left", QPoint(300, 150), -80, 2},
        {"80 to the right", QPoint(100, 150), 80, 1},
        {"250 to the left", QPoint(300, 150), -250, 2},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        carousel->scrollToIndex(0);
        ASSERT_TRUE(waitUntil([carousel] { return !carousel->scrollView()->isAnimating(); }));
        ASSERT_EQ(position(carousel), 1);
        drag(carousel, row.from, QPoint(row.by, 0));
        ASSERT_TRUE(waitUntil([carousel] { return !carousel->scrollView()->isAnimating(); }));
        EXPECT_EQ(carousel->scrollView()->contentOffsetX(), 375.0 * row.position);
        EXPECT_EQ(currentDot(carousel), row.position - 1);
    }
}

// A finger that catches the carousel as it slides and lifts without dragging it sideways (a
// tap, or a stroke up or down the page) leaves it on the nearer banner, never between two.
TEST_F(HomeHeaderPiecesTest, ACarouselCaughtWhileSlidingRestsOnABanner)
{
    auto *carousel = new YbCycleScroll(QRect(0, 0, 375, 300), sixBanners(), false, window());
    expose();
    RQHorizontalScrollView *strip = carousel->scrollView();
    QWindow *handle = m_window->windowHandle();
    const struct
    {
        const char *name;
        QPoint stroke;
    } rows[] = {{"tap", QPoint(0, 0)}, {"stroke down", QPoint(0, 60)}, {"stroke up", QPoint(4, -60)}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        strip->setContentOffset(375 * 1.4, false);
        // A slide long enough that the finger surely catches it on its way.
        RQAlertAnimation::setDurationScale(100);
        strip->setContentOffset(375 * 3, true);
        ASSERT_TRUE(strip->isAnimating());
        RQAlertAnimation::setDurationScale(0);
        const QPoint at = carousel->mapTo(m_window.get(), QPoint(180, 150));
        QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, at);
        const double caught = strip->contentOffsetX();
        ASSERT_FALSE(strip->isAnimating());
        ASSERT_NE(std::fmod(caught, 375.0), 0.0) << caught;
        if (!row.stroke.isNull())
            QTest::mouseMove(handle, at + row.stroke, 50);
        QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, at + row.stroke, 100);
        EXPECT_EQ(strip->contentOffsetX(), std::round(caught / 375) * 375);
        EXPECT_EQ(currentDot(carousel), position(carousel) - 1);
    }
}

// Pages come into sight with their pictures, also when the carousel has not been drawn yet.
TEST_F(HomeHeaderPiecesTest, ABannerSlidesInWithItsPicture)
{
    auto *carousel = new YbCycleScroll(QRect(0, 0, 375, 300), sixBanners(), true, window());
    carousel->switchFocusImageItems();
    ASSERT_EQ(position(carousel), 2);
    auto *shown = qobject_cast<QLabel *>(carousel->imageViewAt(2));
    ASSERT_TRUE(shown);
    EXPECT_FALSE(shown->pixmap().isNull());
}

// Only the page in sight has its picture, also after the first frame: each picture drawn holds
// its pixels. The next page is drawn as it slides in, by a step or by a finger.
TEST_F(HomeHeaderPiecesTest, APageIsDrawnWhenItComesIntoSight)
{
    auto *carousel = new YbCycleScroll(QRect(0, 0, 375, 300), sixBanners(), false, window());
    expose();
    QCoreApplication::processEvents();
    const auto drawn = [carousel](int page) {
        const auto *view = qobject_cast<QLabel *>(carousel->imageViewAt(page));
        return view && !view->pixmap().isNull();
    };
    EXPECT_TRUE(drawn(1));
    for (int page : {0, 2, 3, 4, 5})
        EXPECT_FALSE(drawn(page)) << page;

    carousel->switchFocusImageItems();
    ASSERT_EQ(position(carousel), 2);
    EXPECT_TRUE(drawn(2));
    EXPECT_FALSE(drawn(3));
    // The page that slid out of sight let its picture go.
    EXPECT_FALSE(drawn(1));

    // A finger pulling the next page halfway in: both pages in sight show their pictures.
    QTest::mousePress(m_window->windowHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(300, 150));
    for (int i = 1; i <= 5; ++i)
        QTest::mouseMove(m_window->windowHandle(), QPoint(300 - 30 * i, 150), 150);
    EXPECT_TRUE(drawn(2));
    EXPECT_TRUE(drawn(3));
    EXPECT_FALSE(drawn(4));
    QTest::mouseRelease(m_window->windowHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(150, 150), 300);

    // Round every page and the wrap: only the page in sight holds a picture at each stop.
    for (int step = 0; step < 6; ++step) {
        carousel->switchFocusImageItems();
        const int shown = position(carousel);
        for (int page = 0; page < 6; ++page)
            EXPECT_EQ(drawn(page), page == shown) << "step " << step << " page " << page;
    }
}

// With the real glides, round the wrap: at every moment a page in
// sight has its picture, and each step rests on a real banner with its dot.
TEST_F(HomeHeaderPiecesTest, GlidingStepsRoundTheWrapNeverShowAPageWithoutItsPicture)
{
    RQAlertAnimation::setDurationScale(1);
    auto *carousel = new YbCycleScroll(QRect(0, 0, 375, 300), sixBanners(), false, window());
    expose();
    const auto pagesInSightWithoutPicture = [carousel] {
        const double left = carousel->scrollView()->contentOffsetX();
        const double right = left + carousel->scrollView()->width();
        int missing = 0;
        for (int page = 0; page < 6; ++page) {
            const auto *view = qobject_cast<QLabel *>(carousel->imageViewAt(page));
            if (view && view->x() < right && view->x() + view->width() > left && view->pixmap().isNull())
                ++missing;
        }
        return missing;
    };
    int worst = 0;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&] { worst = std::max(worst, pagesInSightWithoutPicture()); });
    look.start(2);
    for (int step = 0; step < 9; ++step) {
        carousel->switchFocusImageItems();
        ASSERT_TRUE(waitUntil([carousel] { return !carousel->scrollView()->isAnimating(); }));
        worst = std::max(worst, pagesInSightWithoutPicture());
        const int shown = position(carousel);
        EXPECT_GE(shown, 1) << step;
        EXPECT_LE(shown, 4) << step;
        EXPECT_EQ(currentDot(carousel), shown - 1) << step;
    }
    EXPECT_EQ(worst, 0);
}

TEST_F(HomeHeaderPiecesTest, CarouselIndexesTapsAndEdges)
{
    auto *carousel = new YbCycleScroll(QRect(0, 0, 375, 300), sixBanners(), false, window());
    BannerTapRecorder recorder;
    carousel->setDelegate(&recorder);
    expose();
    EXPECT_FALSE(carousel->isAutoPlayPending());
    for (int index : {7, -1, 3}) {
        carousel->scrollToIndex(index);
        EXPECT_EQ(position(carousel), 4) << index;
    }
    carousel->scrollToIndex(0);
    ASSERT_TRUE(tvx::test::tapOnWindow(carousel, QPoint(180, 150)));
    EXPECT_EQ(recorder.positions, QList<qint64>{1});
    EXPECT_EQ(recorder.views, QList<qint64>{1001});

    // Within 30 points of either side edge, a touch neither taps nor scrolls.
    ASSERT_TRUE(tvx::test::tapOnWindow(carousel, QPoint(10, 150)));
    ASSERT_TRUE(tvx::test::tapOnWindow(carousel, QPoint(360, 150)));
    drag(carousel, QPoint(360, 150), QPoint(-250, 0));
    EXPECT_EQ(recorder.positions.size(), 1);
    EXPECT_EQ(position(carousel), 1);
}

TEST_F(HomeHeaderPiecesTest, CarouselWithNoneOrOneEntry)
{
    auto *empty = new YbCycleScroll(QRect(0, 0, 375, 300), {}, true, window());
    BannerTapRecorder recorder;
    empty->setDelegate(&recorder);
    auto *single = new YbCycleScroll(QRect(0, 310, 375, 300), {QStringLiteral("广告_2")}, true, window());
    expose();
    EXPECT_EQ(empty->pageControl()->numberOfPages(), 0);
    EXPECT_FALSE(empty->isAutoPlayPending());
    ASSERT_TRUE(tvx::test::tapOnWindow(empty, QPoint(180, 150)));
    EXPECT_TRUE(recorder.positions.isEmpty());
    empty->scrollToIndex(2);
    EXPECT_DOUBLE_EQ(empty->scrollView()->contentOffsetX(), 0);

    EXPECT_EQ(single->pageControl()->numberOfPages(), 1);
    EXPECT_EQ(single->pageControl()->currentPage(), 0);
    EXPECT_DOUBLE_EQ(single->scrollView()->contentOffsetX(), 0);
    EXPECT_FALSE(single->isAutoPlayPending());
}

TEST_F(HomeHeaderPiecesTest, CarouselLoadsServerBannersThroughTheImageLoader)
{
    DemoSession session;
    ASSERT_TRUE(session.isListening());
    const QString token = session.signIn();
    auto address = [&](const char *code) {
        return session.backend().baseUrl() + QStringLiteral("/storage/image?fileCode=%1&token=%2").arg(QString::fromLatin1(code), token);
    };
    auto *carousel = new YbCycleScroll(QRect(0, 0, 375, 300), {}, false, window());
    expose();
    // The placeholder shows until a banner's picture has come.
    QPixmap placeholder(10, 10);
    placeholder.fill(Qt::red);
    carousel->setPlaceholder(placeholder);
    carousel->setUrlImages({address("photo-3"), address("photo-1"), address("photo-2"), address("photo-3"), address("photo-1")});
    EXPECT_EQ(carousel->pageControl()->numberOfPages(), 3);
    EXPECT_EQ(position(carousel), 1);
    auto *first = qobject_cast<QLabel *>(carousel->imageViewAt(1));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->pixmap().size(), QSize(10, 10));
    ASSERT_TRUE(waitUntil([&] { return first->pixmap().size() != QSize(10, 10); }));
    EXPECT_FALSE(first->pixmap().isNull());
    EXPECT_GE(session.backend().requestCount(QStringLiteral("storageImage")), 1);
    DemoSession::signOut();
}

TEST_F(HomeHeaderPiecesTest, BadgeShowsBouncesAndGoes)
{
    window();
    auto *image = new BadgeImageView(QRect(100, 100, 36, 36), m_window.get());
    expose();
    image->setBadgeFont(RQFont::systemFontOfSize(20));
    image->setBadgeValue(QStringLiteral("7"));
    ASSERT_NE(image->badge(), nullptr);
    const QRect seven = image->badgeFrame();
    EXPECT_EQ(seven.x(), 36 - 16);
    EXPECT_EQ(seven.y(), -4);
    EXPECT_EQ(seven.width(), seven.height()) << "one character: a circle";
    EXPECT_DOUBLE_EQ(RQFont::pointsOf(image->badgeFont()), 12) << "the label's defaults replace earlier settings";
    EXPECT_EQ(image->bounceCount(), 0);

    image->setBadgeValue(QStringLiteral("12"));
    EXPECT_EQ(image->bounceCount(), 1);
    EXPECT_EQ(image->badgeFrame().x(), seven.x());
    EXPECT_GT(image->badgeFrame().width(), seven.width());
    image->setBadgeValue(QStringLiteral("12"));
    EXPECT_EQ(image->bounceCount(), 1);
    image->setBadgeValue(QStringLiteral("100"));
    EXPECT_EQ(image->badge()->text(), QStringLiteral("100"));

    image->setBadgeValue(QStringLiteral("0"));
    EXPECT_EQ(image->badge(), nullptr);
    EXPECT_EQ(image->badgeValue(), QStringLiteral("0"));
    image->setBadgeValue(QStringLiteral("3"));
    image->setBadgeValue(QString());
    EXPECT_EQ(image->badge(), nullptr);

    // A fresh view's first "0" shows: hiding at zero is a default of the badge label.
    auto *fresh = new BadgeImageView(QRect(200, 100, 36, 36), m_window.get());
    fresh->setBadgeValue(QStringLiteral("0"));
    ASSERT_NE(fresh->badge(), nullptr);
    EXPECT_EQ(fresh->badge()->text(), QStringLiteral("0"));
}

// A new value grows the badge out of its old size in 0.2 s, its left edge fixed; a changed text
// also bounces, starting at one and a half times the old size.
TEST_F(HomeHeaderPiecesTest, ABadgeGrowsToItsNewSize)
{
    window();
    auto *image = new BadgeImageView(QRect(100, 100, 36, 36), m_window.get());
    expose();
    RQAlertAnimation::setDurationScale(1);
    for (const bool bounces : {false, true}) {
        SCOPED_TRACE(bounces ? "bounce" : "no bounce");
        image->setBadgeValue(QString());
        ASSERT_TRUE(waitUntil([image] { return image->badge() == nullptr; }));
        image->setBadgeValue(QStringLiteral("7"));
        const QRect seven = image->badgeFrame();
        image->setShouldAnimateBadge(bounces);
        image->setBadgeValue(QStringLiteral("12"));
        const auto running = image->badge()->findChildren<QVariantAnimation *>();
        ASSERT_EQ(running.size(), 1);
        QVariantAnimation *grow = running.first();
        EXPECT_EQ(grow->duration(), 200);
        grow->pause();
        grow->setCurrentTime(0);
        if (bounces) {
            EXPECT_NEAR(image->badgeFrame().width(), seven.width() * 1.5, 1.0);
        } else {
            EXPECT_EQ(image->badgeFrame(), seven);
        }
        grow->setCurrentTime(200);
        const QRect twelve = image->badgeFrame();
        EXPECT_EQ(twelve.x(), seven.x());
        EXPECT_GT(twelve.width(), seven.width());
        if (!bounces) {
            grow->setCurrentTime(100);
            EXPECT_GT(image->badgeFrame().width(), seven.width());
            EXPECT_LT(image->badgeFrame().width(), twelve.width());
            EXPECT_EQ(image->badgeFrame().x(), seven.x());
        }
        grow->stop();
    }
    RQAlertAnimation::setDurationScale(0);
}

// A colour or font set while a badge shows (as the trip reminder strip sets its font after the
// value) keeps it round: its top-left corner shows what lies behind it.
TEST_F(HomeHeaderPiecesTest, ABadgeRestyledWhileShownStaysRound)
{
    struct Row
    {
        const char *name;
        std::function<void(BadgeImageView *)> restyle;
    };
    const QList<Row> rows = {
        {"background colour", [](BadgeImageView *image) { image->setBadgeBGColor(QColor(0, 0, 255)); }},
        {"text colour", [](BadgeImageView *image) { image->setBadgeTextColor(QColor(0, 0, 0)); }},
        {"font", [](BadgeImageView *image) { image->setBadgeFont(RQFont::systemFontOfSize(12)); }},
    };
    window();
    QPalette palette = m_window->palette();
    palette.setColor(QPalette::Window, Qt::white);
    m_window->setPalette(palette);
    m_window->setAutoFillBackground(true);
    expose();
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        auto *image = new BadgeImageView(QRect(100, 100, 36, 36), m_window.get());
        image->show();
        image->setBadgeValue(QStringLiteral("7"));
        row.restyle(image);
        ASSERT_NE(image->badge(), nullptr);
        QLabel *badge = image->badge();
        const QImage shot = m_window->grab().toImage();
        const QColor corner = shot.pixelColor(badge->mapTo(m_window.get(), QPoint(0, 0)));
        const QColor middle = shot.pixelColor(badge->mapTo(m_window.get(), QPoint(2, badge->height() / 2)));
        EXPECT_NE(corner, image->badgeBGColor()) << corner.name().toStdString();
        EXPECT_EQ(middle, image->badgeBGColor()) << middle.name().toStdString();
        delete image;
    }
}

TEST_F(HomeHeaderPiecesTest, BadgePicturesPlayAgainWhenActive)
{
    BadgeImageView image(QRect(0, 0, 36, 36));
    QPixmap a(4, 4);
    a.fill(Qt::red);
    QPixmap b(4, 4);
    b.fill(Qt::blue);
    image.setAnimationImages({a, b});
    image.setAnimationDuration(10);
    image.startAnimating();
    EXPECT_TRUE(image.isAnimating());
    image.stopAnimating();
    image.active();
    EXPECT_TRUE(image.isAnimating());
}

TEST_F(HomeHeaderPiecesTest, NoticePanelSizesToItsTexts)
{
    RQNoteView panel;
    panel.setNoteList({});
    EXPECT_EQ(panel.size(), QSize(0, 0));
    panel.setNoteList({QStringLiteral("一条通知")});
    EXPECT_EQ(panel.height(), int(std::lround(panel.height1() + 64)));
    EXPECT_TRUE(panel.label2()->text().isEmpty());
    panel.setNoteList({QStringLiteral("第一条"), QStringLiteral("第二条通知的内容比较长，需要换行显示才能看完整，所以它占两行或者更多的高度。"),
                       QStringLiteral("第三条不显示")});
    EXPECT_EQ(panel.height(), int(std::lround(panel.height1() + 72 + panel.height2())));
    EXPECT_GT(panel.height2(), panel.height1());
    EXPECT_EQ(panel.label2()->text().left(3), QStringLiteral("第二条"));
}

TEST_F(HomeHeaderPiecesTest, HeaderFoldsUnfoldsAndFollowsTheHomeData)
{
    window();
    auto *header = new HomePageHeaderView(QRect(0, 0, 375, 394), m_window.get());
    expose();
    RQNoteView *panel = header->noteView();
    EXPECT_TRUE(panel->isHidden());
    EXPECT_EQ(header->cycleScroll()->containerArray(), HomePageHeaderView::bannerNamesForDeviceType(3));
    EXPECT_TRUE(HomePageHeaderView::bannerNamesForDeviceType(5).first().endsWith(QStringLiteral("_X.png")));

    QList<UserNoticeData> notices;
    for (const char *info : {"第一条通知", "第二条通知", "第三条通知"}) {
        UserNoticeData notice;
        notice.info = QString::fromUtf8(info);
        notices << notice;
    }
    UserMainPageData::share()->noticeList = notices;
    RQNotificationCenter::postNotificationName(QString::fromLatin1(kHomeViewReloadNote));
    ASSERT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->noteList(), (QStringList{QStringLiteral("第一条通知"), QStringLiteral("第二条通知")}));
    EXPECT_EQ(panel->y(), 394 - 45);
    EXPECT_EQ(header->children().last(), panel) << "the panel lies over everything";

    ASSERT_TRUE(tvx::test::tapOnWindow(panel, QPoint(100, 20)));
    EXPECT_TRUE(panel->isOpen());
    EXPECT_EQ(panel->y(), 394 - panel->height());
    // A refresh keeps it open.
    RQNotificationCenter::postNotificationName(QString::fromLatin1(kHomeViewReloadNote));
    EXPECT_TRUE(panel->isOpen());
    EXPECT_EQ(panel->y(), 394 - panel->height());
    ASSERT_TRUE(tvx::test::tapOnWindow(panel, QPoint(100, 20)));
    EXPECT_FALSE(panel->isOpen());
    EXPECT_EQ(panel->y(), 394 - 45);

    // Dragging up unfolds; pushing past the unfolded place stops there; dragging down folds.
    drag(panel, QPoint(100, 20), QPoint(0, -30));
    EXPECT_TRUE(panel->isOpen());
    EXPECT_EQ(panel->y(), 394 - panel->height());
    drag(panel, QPoint(100, 20), QPoint(0, -60), 3);
    EXPECT_TRUE(panel->isOpen());
    drag(panel, QPoint(100, 20), QPoint(0, 30));
    EXPECT_FALSE(panel->isOpen());
    EXPECT_EQ(panel->y(), 394 - 45);

    // The foot button opens the messages and leaves the panel as it is.
    int opened = 0;
    QObject listener;
    RQNotificationCenter::addObserver(&listener, QString::fromLatin1(kHomeNoteBtnClickNote),
                                      [&](const RQNotification &) { ++opened; });
    ASSERT_TRUE(tvx::test::tapOnWindow(panel, QPoint(100, 20)));
    ASSERT_TRUE(tvx::test::tapOnWindow(panel->bottomBtn()));
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(panel->isOpen());

    UserMainPageData::share()->noticeList.clear();
    RQNotificationCenter::postNotificationName(QString::fromLatin1(kHomeViewReloadNote));
    EXPECT_TRUE(panel->isHidden());
    EXPECT_FALSE(panel->isOpen());
}

// Folded, the strip shows the first notice alone and whole, also when it is short enough for
// the second to lie within the strip's height; unfolded, both show whole.
TEST_F(HomeHeaderPiecesTest, TheFoldedStripShowsTheFirstNoticeAlone)
{
    window();
    auto *header = new HomePageHeaderView(QRect(0, 0, 375, 394), m_window.get());
    expose();
    QList<UserNoticeData> notices;
    for (const char *info : {"短通知", "第二条通知在折叠时不露出来"}) {
        UserNoticeData notice;
        notice.info = QString::fromUtf8(info);
        notices << notice;
    }
    UserMainPageData::share()->noticeList = notices;
    RQNotificationCenter::postNotificationName(QString::fromLatin1(kHomeViewReloadNote));
    RQNoteView *panel = header->noteView();
    ASSERT_TRUE(panel->isVisible());
    ASSERT_FALSE(panel->isOpen());
    ASSERT_EQ(panel->y(), 394 - int(RQNoteView::kFoldedStrip));
    // The second notice would begin inside the strip were it shown.
    ASSERT_LT(panel->label2()->y(), int(RQNoteView::kFoldedStrip));

    const auto shownInHeader = [&] {
        QStringList shown;
        for (const tvx::test::ShownText &text : tvx::test::shownTexts(header)) {
            if (!tvx::test::visibleRect(text.widget).isEmpty())
                shown << text.text;
        }
        return shown;
    };
    QCoreApplication::processEvents();
    EXPECT_FALSE(shownInHeader().contains(QStringLiteral("第二条通知在折叠时不露出来")));
    EXPECT_TRUE(shownInHeader().contains(QStringLiteral("短通知")));
    EXPECT_EQ(tvx::test::listed(tvx::test::textsCutWithoutEllipsis(tvx::test::shownTexts(header))), "");

    ASSERT_TRUE(tvx::test::tapOnWindow(panel, QPoint(100, 20)));
    ASSERT_TRUE(panel->isOpen());
    QCoreApplication::processEvents();
    EXPECT_TRUE(shownInHeader().contains(QStringLiteral("第二条通知在折叠时不露出来")));
    EXPECT_EQ(tvx::test::listed(tvx::test::textsCutWithoutEllipsis(tvx::test::shownTexts(header))), "");
}

// Hears which drawer button was pressed.
class DrawerButtonRecorder : public TravelAnimationViewDelegate
{
public:
    void travelAnimationViewButtonPressed(RQBaseButton *button) override { tags << button->property("tag").toLongLong(); }
    QList<qint64> tags;
};

TEST_F(HomeHeaderPiecesTest, DrawerOpensClosesAndReportsItsButtons)
{
    window();
    auto *drawer = new TravelAnimationView(QRect(0, 560, 375, 102), m_window.get());
    DrawerButtonRecorder recorder;
    drawer->setDelegate(&recorder);
    expose();
    EXPECT_DOUBLE_EQ(drawer->minY(), 452);
    EXPECT_EQ(TravelAnimationView::tagAtIndex(3), 8);
    EXPECT_EQ(TravelAnimationView::tagAtIndex(9), 16);
    EXPECT_EQ(TravelAnimationView::nameAtIndex(7), QStringLiteral("火车票"));

    ASSERT_TRUE(tvx::test::tapOnWindow(drawer->handleView()));
    EXPECT_EQ(drawer->y(), 452);
    ASSERT_TRUE(tvx::test::tapOnWindow(drawer->handleView()));
    EXPECT_EQ(drawer->y(), 560);

    // Down from the closed place: cancelled at once, back where it was.
    drag(drawer, QPoint(300, 10), QPoint(0, 40), 2);
    EXPECT_EQ(drawer->y(), 560);
    // Up and back to where it began: open.
    drag(drawer, QPoint(300, 10), QPoint(0, -40), 1);
    EXPECT_EQ(drawer->y(), 452);
    ASSERT_TRUE(tvx::test::tapOnWindow(drawer->handleView()));
    ASSERT_EQ(drawer->y(), 560);
    // Up and back down to where it began: that opens it too.
    QWindow *handle = m_window->windowHandle();
    const QPoint start = drawer->mapTo(m_window.get(), QPoint(300, 10));
    QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, start);
    QTest::mouseMove(handle, start - QPoint(0, 30), 100);
    QTest::mouseMove(handle, start, 100);
    QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, start, 100);
    EXPECT_EQ(drawer->y(), 452);

    RQLayoutButton *hotel = drawer->buttons().at(1);
    EXPECT_EQ(hotel->currentTitle(), QStringLiteral("酒店"));
    ASSERT_TRUE(tvx::test::tapOnWindow(hotel));
    EXPECT_EQ(recorder.tags, QList<qint64>{2});
    EXPECT_EQ(drawer->y(), 560);

    // A drag that starts on a button moves the drawer and presses no button, up and down again.
    const QPoint onFlight(drawer->buttons().at(0)->geometry().center().x(), TravelAnimationView::kHandleHeight + 40);
    drag(drawer, onFlight, QPoint(0, -60), 4);
    EXPECT_EQ(drawer->y(), 452);
    drag(drawer, onFlight, QPoint(0, 60), 4);
    EXPECT_EQ(drawer->y(), 560);
    EXPECT_EQ(recorder.tags, QList<qint64>{2});
    EXPECT_FALSE(drawer->buttons().at(0)->isDown());

    // The three separators between the buttons are half a point wide, white at 0.6.
    for (int i = 0; i < 3; ++i) {
        auto *line = drawer->findChild<SeparatorLineView *>(QStringLiteral("drawerSeparator%1").arg(i));
        ASSERT_TRUE(line) << i;
        EXPECT_DOUBLE_EQ(line->lineWidth(), 0.5);
        EXPECT_EQ(line->lineDirection(), 1);
        EXPECT_EQ(line->lineColor(), QColor(255, 255, 255, 153));
        EXPECT_EQ(line->geometry().topLeft(), QPoint(qRound(375 / 4.0 * (i + 1)), 18));
        EXPECT_EQ(line->height(), 44);
    }
}

} // namespace
