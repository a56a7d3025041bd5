/*
 * Exercises a zooming photo page on its own, with no browser around it. The fixture builds the
 * page at a fixed size and gives it a photo, while a small owner object supplies the image and
 * counts what the page asks of the control bars. The tests then call the page's tap, pinch and pan
 * entry points directly and read back zoom scale, image frame and scroll offset. Tap timing runs
 * on the test window's clock, so a delay passes when a test advances it. The last test instead
 * loads over a local server and drives the progress ring through notifications.
 */
#include "DemoMediaLibrary.h"
#include "MediaTestServer.h"
#include "MediaTestWindow.h"
#include "RQImageLoader.h"
#include "PjPhoto.h"
#include "PjPhotoPageOwner.h"
#include "PjTapDetectingImageView.h"
#include "PjZoomingScrollView.h"
#include "RQCircularProgressView.h"
#include "RQNotificationCenter.h"
#include "RQScreen.h"
#include "TestSupport.h"

#include <QLabel>
#include <QVariantMap>
#include <gtest/gtest.h>
#include <cmath>

namespace {

// Stands in for the browser: hands out the items' images and counts the bar requests.
class ZoomingPageTestOwner : public QObject, public PjPhotoPageOwner
{
public:
    // Answers from the photo's own image and starts a load when it has none yet. A photo whose
    // load takes time still returns a null image here, so a caller has to cope with null both for
    // a missing photo and for one that is on its way.
    QImage imageForPhoto(const PjPhotoPtr &photo) override
    {
        if (!photo)
            return QImage();
        if (photo->underlyingImage().isNull())
            photo->loadUnderlyingImageAndNotify();
        return photo->underlyingImage();
    }
    bool zoomPhotosToFill() const override { return fill; }
    void cancelControlHiding() override { ++cancelHiding; }
    void hideControlsAfterDelay() override { ++hideLater; }
    void toggleControls() override { ++toggles; }
    QObject *ownerObject() override { return this; }

    // Set this before showPage: the zoom a page opens with depends on it, and the tests read that
    // zoom straight after the photo is set.
    bool fill = true;
    // The counters are not reset between calls. Tests can compare them with absolute numbers
    // because gtest builds a new fixture, and with it a new owner, for each test.
    int cancelHiding = 0;
    int hideLater = 0;
    int toggles = 0;
};

// The fill matters because QImage leaves the pixels of a newly sized image uninitialised.
QImage zoomingPageImage(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    return image;
}

// A page the size of a browser page on the phone (375 wide less 10 on each side).
class ZoomingPageFixture : public ::testing::Test
{
protected:
    // Replaces the page from an earlier call, which destroys it, so a pointer returned before is
    // dead once this runs again. The fixture keeps ownership of the page it returns.
    PjZoomingScrollView *showPage(const PjPhotoPtr &photo)
    {
        page = std::make_unique<PjZoomingScrollView>(&owner);
        // The size has to be in place before the photo arrives, since the expected scales come
        // from it: an 800 wide picture on a 355 wide page gives 355 / 800 = 0.44375.
        page->resize(355, 667);
        photo->loadUnderlyingImageAndNotify(); // already loaded, as the browser hands it over
        page->setPhoto(photo);
        return page.get();
    }
    MediaTestWindow window; // virtual clock for the tap delay
    ZoomingPageTestOwner owner;
    // Declared after the window and the owner so that it is destroyed before them; the page is
    // built with a pointer to the owner.
    std::unique_ptr<PjZoomingScrollView> page;
};

// The smallest zoom is the lesser of page width / image width and page height / image height,
// capped at 1. For 800x600 that is min(355 / 800, 667 / 600) = 0.44375. The opening zoom equals it
// unless filling is on and the two ratios lie close together, in which case the larger ratio is
// used.
TEST_F(ZoomingPageFixture, ZoomLimitsFollowThePictureAndThePage)
{
    struct Row
    {
        const char *name;
        QSize image;
        bool fill;
        // Smallest allowed scale, at which the whole picture fits on the page.
        double minimum;
        // Scale right after the photo is set; it differs from the minimum in the row that opens
        // filled.
        double zoom;
        QRectF frame; // the image's place on the page
    };
    // Centring gaps are rounded down to whole points: (355 - 100) / 2 = 127.5 gives 127, and (667
    // - 266.25) / 2 = 200.375 gives 200. In the filled row the picture is about 375.8 wide on a
    // 355 page, so its left edge lies about 10.4 points outside.
    const QList<Row> rows = {
        // Smaller than the page both ways: never enlarged, centred.
        {"small picture", {100, 80}, true, 1.0, 1.0, QRectF(127, 293, 100, 80)},
        // Landscape on a portrait page: whole, centred from top to bottom, not filled.
        {"landscape picture", {800, 600}, true, 0.44375, 0.44375, QRectF(0, 200, 355, 266.25)},
        // Nearly the page's shape: it opens filling the page, centred.
        {"nearly the page's shape", {640, 1136}, true, 355.0 / 640, 667.0 / 1136,
         QRectF(-(640 * 667.0 / 1136 - 355) / 2, 0, 640 * 667.0 / 1136, 667)},
        {"nearly the page's shape, fill off", {640, 1136}, false, 355.0 / 640, 355.0 / 640,
         QRectF(0, 18, 355, 1136 * 355.0 / 640)},
    };
    for (const Row &row : rows) {
        owner.fill = row.fill;
        PjZoomingScrollView *shown = showPage(PjPhoto::photoWithImage(zoomingPageImage(row.image.width(), row.image.height())));
        EXPECT_NEAR(shown->minimumZoomScale(), row.minimum, 1e-6) << row.name;
        EXPECT_NEAR(shown->maximumZoomScale(), 3.0, 1e-6) << row.name;
        EXPECT_NEAR(shown->zoomScale(), row.zoom, 1e-6) << row.name;
        // The frame is in scroll content coordinates. Taking the offset away turns it into a place
        // on the page, which is how a filled picture can show a negative x.
        const QRectF place(shown->imageFrame().topLeft() - shown->contentOffset(), shown->imageFrame().size());
        EXPECT_NEAR(place.x(), row.frame.x(), 0.01) << row.name;
        EXPECT_NEAR(place.y(), row.frame.y(), 0.01) << row.name;
        EXPECT_NEAR(place.width(), row.frame.width(), 0.01) << row.name;
        EXPECT_NEAR(place.height(), row.frame.height(), 0.01) << row.name;
        // Until the first pinch a sideways drag turns the page.
        EXPECT_FALSE(shown->isScrollEnabled()) << row.name;
        EXPECT_FALSE(shown->canPan()) << row.name;
        EXPECT_TRUE(shown->loadingIndicator()->isHidden()) << row.name;
    }
}

// The largest zoom depends on the kind of device, while the smallest still depends on page and
// picture alone.
TEST_F(ZoomingPageFixture, ATabletZoomsFurtherThanAPhone)
{
    struct Row
    {
        const char *name;
        RQScreen::UserInterfaceIdiom idiom;
        double maximum;
    };
    const QList<Row> rows = {
        {"phone", RQScreen::UserInterfaceIdiomPhone, 3.0},
        {"tablet", RQScreen::UserInterfaceIdiomPad, 4.0},
    };
    // The idiom is global, so it is saved here and put back at the end; otherwise later tests
    // would see a tablet. The checks in the loop are EXPECT and not ASSERT, so a failed one still
    // lets the restore run.
    const RQScreen::UserInterfaceIdiom before = RQScreen::userInterfaceIdiom();
    for (const Row &row : rows) {
        // Has to come before showPage, because the limit is read from a page built under this
        // idiom.
        RQScreen::setUserInterfaceIdiom(row.idiom);
        PjZoomingScrollView *shown = showPage(PjPhoto::photoWithImage(zoomingPageImage(800, 600)));
        EXPECT_NEAR(shown->maximumZoomScale(), row.maximum, 1e-6) << row.name;
        EXPECT_NEAR(shown->minimumZoomScale(), 0.44375, 1e-6) << row.name;
        // A double tap goes half way between the smallest and the largest zoom.
        shown->touchesEndedAt(QPointF(177, 333), 2);
        // Phone: (3 + 0.44375) / 2 = 1.721875. Tablet: (4 + 0.44375) / 2 = 2.221875.
        EXPECT_NEAR(shown->zoomScale(), (row.maximum + 0.44375) / 2, 1e-6) << row.name;
    }
    RQScreen::setUserInterfaceIdiom(before);
}

// Follows a double tap in both directions and then a single tap, using the tap count passed with
// each lift. The picture starts at its minimum of 1, so zooming in ends at (1 + 3) / 2 = 2.
TEST_F(ZoomingPageFixture, DoubleTapsZoomInAroundThePointAndBackOut)
{
    PjZoomingScrollView *shown = showPage(PjPhoto::photoWithImage(zoomingPageImage(100, 80)));
    // Driven as the pager drives it: the first lift, then the second.
    shown->touchesEndedAt(QPointF(127 + 50, 293 + 40), 1);
    shown->touchesEndedAt(QPointF(127 + 50, 293 + 40), 2);
    EXPECT_NEAR(shown->zoomScale(), 2.0, 1e-6);
    // Goes well past the 0.2 s tap delay, so a toggle still pending from the first lift would have
    // fired by now.
    window.advance(1);
    EXPECT_EQ(owner.toggles, 0); // the first lift's toggle was dropped by the second
    EXPECT_EQ(owner.hideLater, 1);

    // The page is now above its minimum zoom, so the same gesture goes back out, even though the
    // tap is at another point. The picture must also return to its centred place.
    shown->touchesEndedAt(QPointF(100, 300), 2);
    EXPECT_NEAR(shown->zoomScale(), 1.0, 1e-6);
    EXPECT_EQ(shown->imageView()->geometry(), QRect(127, 293, 100, 80));

    // One tap: the bars change 0.2 s later.
    shown->touchesEndedAt(QPointF(10, 10), 1);
    // Stops half way through the delay to show that nothing fires early; the second advance
    // completes the 0.2 s.
    window.advance(0.1);
    EXPECT_EQ(owner.toggles, 0);
    window.advance(0.1);
    EXPECT_EQ(owner.toggles, 1);
}

// This picture opens at 667 / 1136, about 0.587, which is already above its minimum of 355 / 640,
// about 0.555. The first double tap must still zoom in, and the second must go to the minimum, not
// back to the filled opening zoom.
TEST_F(ZoomingPageFixture, APhotoThatOpenedFilledZoomsInThenBackToTheWholePhoto)
{
    PjZoomingScrollView *shown = showPage(PjPhoto::photoWithImage(zoomingPageImage(640, 1136)));
    const double whole = 355.0 / 640;
    shown->handleDoubleTap(QPointF(320, 568));
    // Half way between the limits, about (3 + 0.5547) / 2 = 1.777.
    EXPECT_NEAR(shown->zoomScale(), (3 + whole) / 2, 1e-6);
    shown->handleDoubleTap(QPointF(320, 568));
    EXPECT_NEAR(shown->zoomScale(), whole, 1e-6);
}

TEST_F(ZoomingPageFixture, APinchTurnsScrollingOnAndPansTheZoomedPhoto)
{
    PjZoomingScrollView *shown = showPage(PjPhoto::photoWithImage(zoomingPageImage(800, 600)));
    // Scale goes from 0.44375 to 1.775, making the picture 1420x1065. That is larger than the page
    // in both directions, so it can be panned both ways.
    shown->zoomBy(4, QPointF(177, 333));
    EXPECT_TRUE(shown->isScrollEnabled());
    EXPECT_NEAR(shown->zoomScale(), 0.44375 * 4, 1e-6);
    EXPECT_EQ(owner.cancelHiding, 1);
    ASSERT_TRUE(shown->canPan());
    const QPointF before = shown->contentOffset();
    // The offset moves against the finger: a drag of (-40, -30) shows more of the right and
    // bottom, so the offset grows by (40, 30).
    shown->panBy(QPointF(-40, -30));
    EXPECT_EQ(shown->contentOffset(), before + QPointF(40, 30));
    // Never beyond the picture's edges.
    shown->panBy(QPointF(10000, 10000));
    EXPECT_EQ(shown->contentOffset(), QPointF(0, 0));
    // And never past the largest zoom.
    shown->zoomBy(100, QPointF(0, 0));
    EXPECT_NEAR(shown->zoomScale(), 3.0, 1e-6);
}

// A video has equal zoom limits, which leaves a double tap nowhere to go. The second half compares
// a failed video with a failed photo: the photo gets a failure picture and the video gets none.
TEST_F(ZoomingPageFixture, AVideoPageCannotZoomAndShowsNoFailurePicture)
{
    PjPhotoPtr video = PjPhoto::photoWithImage(zoomingPageImage(800, 600));
    // Marked before the page sees it, because the zoom limits are checked straight after showPage.
    video->setIsVideo(true);
    PjZoomingScrollView *shown = showPage(video);
    EXPECT_TRUE(shown->displayingVideo());
    EXPECT_EQ(shown->minimumZoomScale(), shown->maximumZoomScale());
    const double zoom = shown->zoomScale();
    shown->handleDoubleTap(QPointF(10, 10));
    EXPECT_EQ(shown->zoomScale(), zoom);

    PjPhotoPtr empty = PjPhoto::videoWithURL(QUrl(QStringLiteral("file:///tmp/v.mp4")));
    PjZoomingScrollView *failed = showPage(empty);
    // Lets the load finish first, so that a late result cannot arrive between the failure call and
    // the check.
    ASSERT_TRUE(tvx::test::waitUntil([&] { return !empty->isLoading(); }));
    failed->displayImageFailure();
    EXPECT_EQ(failed->failureImageView(), nullptr);

    PjZoomingScrollView *broken = showPage(PjPhoto::photoWithURL(QUrl(QStringLiteral("http://127.0.0.1:1/none.jpg"))));
    // Reports the failure by hand, so the check need not wait for the connection to fail.
    broken->displayImageFailure();
    ASSERT_NE(broken->failureImageView(), nullptr);
    const QRect failure = broken->failureImageView()->geometry();
    // Both sides are cut to tens by integer division: 355 / 2 / 10 = 17, so a centre x from 170 to
    // 179 passes. This leaves room for rounding in the centring.
    EXPECT_EQ(failure.center().x() / 10, 355 / 2 / 10);
}

TEST_F(ZoomingPageFixture, TheRingFollowsOnlyItsOwnItemsProgress)
{
    // Lives only as long as the test body, so the wait for zero running downloads further down
    // also makes sure no transfer is still using it when it goes.
    MediaTestServer server;
    ASSERT_TRUE(server.isListening());
    // Holds the image reply back so that the photo is still loading while the progress
    // notifications are posted.
    server.backend().injectFault(DemoMediaLibrary::ImageAction, DemoFault::delay(5000));
    PjPhotoPtr loading = PjPhoto::photoWithURL(server.imageUrl(QStringLiteral("photo-2")));
    // Built here and not through showPage, which would start the load before the page has the
    // photo.
    page = std::make_unique<PjZoomingScrollView>(&owner);
    page->resize(355, 667);
    page->setPhoto(loading);
    EXPECT_FALSE(page->loadingIndicator()->isHidden());
    PjPhotoPtr other = PjPhoto::photo();
    struct Row
    {
        const char *name;
        PjPhoto *photo;
        float progress;
        double shown;
    };
    // The order of the rows matters. The second expects 0.25 because that is what the first left
    // on the ring; the last two show values outside 0 to 1 being clamped.
    const QList<Row> rows = {
        {"own item", loading.data(), 0.25f, 0.25},
        {"another item", other.data(), 0.75f, 0.25},
        {"above one", loading.data(), 1.5f, 1.0},
        {"below zero", loading.data(), -0.5f, 0.0},
    };
    for (const Row &row : rows) {
        QVariantMap object;
        object.insert(QStringLiteral("progress"), row.progress);
        // The photo travels with the progress value, which lets a page tell its own item's
        // notifications from another's.
        object.insert(QStringLiteral("photo"), PjPhoto::notificationObject(row.photo));
        RQNotificationCenter::postNotificationName(QString::fromLatin1(kPjPhotoProgressNotification), object);
        ASSERT_TRUE(tvx::test::waitUntil([&] { return std::fabs(page->loadingIndicator()->progress() - row.shown) < 1e-6; }))
            << row.name;
    }
    // Taken away while it loads, the page stops the load.
    EXPECT_TRUE(loading->isLoading());
    page->prepareForReuse();
    EXPECT_FALSE(loading->isLoading());
    // The transfer ends as the network hears of the cancel.
    EXPECT_TRUE(tvx::test::waitUntil([] { return RQImageLoader::sharedManager()->runningDownloadCount() == 0; }));
    EXPECT_EQ(page->index(), PjZoomingScrollView::NoIndex);
}

} // namespace
