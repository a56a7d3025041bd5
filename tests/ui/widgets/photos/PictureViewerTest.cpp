#include "BaseViewController.h"
#include "MediaTestServer.h"
#include "MediaTestWindow.h"
#include "PicCell.h"
#include "QrnOverlay.h"
#include "QrnPictureView.h"
#include "QrnSheetCell.h"
#include "RQHUDView.h"
#include "RQImageLoader.h"
#include "RQPhotoAlbum.h"
#include "RQProgressHUB.h"
#include "TestSupport.h"
#include "YbPickerDatas.h"

#include <QApplication>
#include <QCoreApplication>
#include <QWheelEvent>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

QImage pictureViewerImage(const QColor &colour)
{
    QImage image(300, 200, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

TEST(PictureViewer, TheCountAndTheFirstPictureFollowTheLists)
{
    const QList<QImage> three = {pictureViewerImage(Qt::red), pictureViewerImage(Qt::green), pictureViewerImage(Qt::blue)};
    struct Row
    {
        const char *name;
        int index;
        std::optional<QList<QImage>> images;
        std::optional<QStringList> urls;
        int count;
        int shown;
    };
    const QList<Row> rows = {
        {"second of three", 1, three, std::nullopt, 3, 1},
        {"past the end opens the first", 5, three, std::nullopt, 3, 0},
        {"nothing given", 0, std::nullopt, std::nullopt, 0, 0},
        {"an empty image list decides", 1, QList<QImage>(), QStringList({QStringLiteral("a"), QStringLiteral("b")}), 0, 0},
        {"addresses", 1, std::nullopt, QStringList({QStringLiteral("a"), QStringLiteral("b")}), 2, 1},
    };
    for (const Row &row : rows) {
        QrnPictureView viewer(QRect(0, 0, 375, 667), row.index, row.images, row.urls);
        EXPECT_EQ(viewer.numberOfItems(), row.count) << row.name;
        EXPECT_EQ(viewer.currentIndex(), row.shown) << row.name;
        EXPECT_DOUBLE_EQ(viewer.contentOffset(), row.shown * 375.0) << row.name;
    }
}

TEST(PictureViewer, TapsZoomAndATapClosesTheViewer)
{
    MediaTestWindow window;
    QList<int> codes;
    auto *viewer = new QrnPictureView(QRect(0, 0, 375, 667), 0, QList<QImage>{pictureViewerImage(Qt::red)}, std::nullopt,
                                      window.root());
    viewer->setEventBlock([&](int code) { codes.append(code); });
    viewer->show();
    PicCell *page = viewer->cellForItem(0);
    ASSERT_NE(page, nullptr);

    // A double tap reports only itself: the single tap waited for it.
    MediaTestWindow::doubleClick(page, QPoint(100, 300));
    window.advance(1);
    EXPECT_EQ(codes, QList<int>({PicCell::DoubleTap}));
    EXPECT_DOUBLE_EQ(page->zoomScale(), 2.0);
    MediaTestWindow::doubleClick(page, QPoint(100, 300));
    window.advance(1);
    EXPECT_DOUBLE_EQ(page->zoomScale(), 1.0);

    QPointer<QrnPictureView> guard(viewer);
    MediaTestWindow::click(page, QPoint(100, 300));
    window.advance(1);
    EXPECT_EQ(codes.last(), int(PicCell::SingleTap));
    // Faded out and taken away; gone at the next turn of the event loop.
    ASSERT_TRUE(guard);
    EXPECT_EQ(guard->parentWidget(), nullptr);
    EXPECT_FALSE(guard->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(guard);
}

// A page-sized picture whose every point has its own colour (red across, green down), never black.
QImage pictureViewerGradient()
{
    QImage image(375, 667, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x * 255 / 374, y * 255 / 666, 200));
    }
    return image;
}

// The colour the page shows at a point of its own (the picture and the black behind it).
QRgb pictureViewerShown(PicCell *page, QPoint at)
{
    return page->grab().toImage().pixel(at);
}

bool pictureViewerNear(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) <= 3 && std::abs(qGreen(a) - qGreen(b)) <= 3 && std::abs(qBlue(a) - qBlue(b)) <= 3;
}

TEST(PictureViewer, ADoubleTapZoomsSmoothlyBringingTheTappedPointToTheMiddle)
{
    MediaTestWindow window;
    const QImage picture = pictureViewerGradient();
    auto *viewer = new QrnPictureView(QRect(0, 0, 375, 667), 0, QList<QImage>{picture}, std::nullopt, window.root());
    viewer->show();
    PicCell *page = viewer->cellForItem(0);
    ASSERT_NE(page, nullptr);
    const QPoint middle(187, 333);

    // The zoom is animated: real animation time for this part.
    QrnOverlay::setDurationScale(1);
    const std::shared_ptr<void> instant(nullptr, [](void *) { QrnOverlay::setDurationScale(0); });
    MediaTestWindow::doubleClick(page, QPoint(100, 300));
    bool between = false;
    ASSERT_TRUE(tvx::test::waitUntil([&] {
        between = between || (page->zoomScale() > 1.01 && page->zoomScale() < 1.99);
        return !page->isZooming();
    }));
    EXPECT_TRUE(between) << "the zoom jumped";
    EXPECT_DOUBLE_EQ(page->zoomScale(), 2.0);
    // The tapped point of the picture is now in the page's middle.
    EXPECT_TRUE(pictureViewerNear(pictureViewerShown(page, middle), picture.pixel(100, 300)));

    // A second double tap zooms back out to the whole picture.
    MediaTestWindow::doubleClick(page, middle);
    ASSERT_TRUE(tvx::test::waitUntil([&] { return !page->isZooming(); }));
    EXPECT_DOUBLE_EQ(page->zoomScale(), 1.0);
    EXPECT_TRUE(pictureViewerNear(pictureViewerShown(page, QPoint(20, 20)), picture.pixel(20, 20)));

    // Near a corner the picture's edge stops the zoom rectangle: the page stays covered.
    QrnOverlay::setDurationScale(0);
    MediaTestWindow::doubleClick(page, QPoint(5, 5));
    EXPECT_DOUBLE_EQ(page->zoomScale(), 2.0);
    EXPECT_TRUE(pictureViewerNear(pictureViewerShown(page, QPoint(0, 0)), picture.pixel(0, 0)));
    window.advance(1);
}

TEST(PictureViewer, APinchZoomsUpToThreeAndAZoomedPictureNeverLeavesThePage)
{
    MediaTestWindow window;
    const QImage picture = pictureViewerGradient();
    auto *viewer = new QrnPictureView(QRect(0, 0, 375, 667), 0, QList<QImage>{picture, picture}, std::nullopt,
                                      window.root());
    viewer->show();
    PicCell *page = viewer->cellForItem(0);
    ASSERT_NE(page, nullptr);
    // Ctrl + wheel is the desktop's pinch: notch by notch up to the most, 3.
    double last = page->zoomScale();
    for (int notch = 0; notch < 10; ++notch) {
        QWheelEvent wheel(QPointF(187, 333), page->mapToGlobal(QPointF(187, 333)), QPoint(), QPoint(0, 120), Qt::NoButton,
                          Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(page, &wheel);
        EXPECT_GE(page->zoomScale(), last);
        last = page->zoomScale();
    }
    EXPECT_DOUBLE_EQ(page->zoomScale(), 3.0);

    // Dragged far to the right and far down: it stops at its own left and top edges.
    for (int drag = 0; drag < 2; ++drag) {
        MediaTestWindow::drag(page, QPoint(10, 10), QPoint(360, 650));
        window.advance(1);
    }
    EXPECT_DOUBLE_EQ(page->zoomScale(), 3.0);
    EXPECT_EQ(page->contentOffset(), QPointF(0, 0));
    EXPECT_TRUE(pictureViewerNear(pictureViewerShown(page, QPoint(0, 333)), picture.pixel(0, 111)));
    EXPECT_TRUE(pictureViewerNear(pictureViewerShown(page, QPoint(187, 0)), picture.pixel(62, 0)));
    EXPECT_EQ(viewer->currentIndex(), 0);

    // Dragged to the left, drag after drag: it scrolls to its right edge (3 × 375 − 375 = 750),
    // and what it cannot take then turns the page.
    for (int drag = 0; drag < 4 && viewer->currentIndex() == 0; ++drag) {
        const QPointF before = page->contentOffset();
        MediaTestWindow::drag(page, QPoint(360, 300), QPoint(10, 300));
        window.advance(1);
        if (viewer->currentIndex() == 0) {
            EXPECT_DOUBLE_EQ(page->contentOffset().x(), before.x() + 350);
        }
    }
    EXPECT_EQ(viewer->currentIndex(), 1);
    EXPECT_DOUBLE_EQ(viewer->contentOffset(), 375.0);
}

TEST(PictureViewer, APagePagedAwayAndBackIsBuiltAgain)
{
    MediaTestWindow window;
    const QList<QImage> three = {pictureViewerImage(Qt::red), pictureViewerImage(Qt::green), pictureViewerImage(Qt::blue)};
    auto *viewer = new QrnPictureView(QRect(0, 0, 375, 667), 0, three, std::nullopt, window.root());
    viewer->show();
    MediaTestWindow::doubleClick(viewer->cellForItem(0), QPoint(100, 300));
    window.advance(1);
    ASSERT_DOUBLE_EQ(viewer->cellForItem(0)->zoomScale(), 2.0);
    // Turned by the user, a little at a time, two pages on and back.
    for (const int to : {1, 2, 1, 0}) {
        PicCell *shown = viewer->cellForItem(viewer->currentIndex());
        ASSERT_NE(shown, nullptr);
        const bool forward = to > viewer->currentIndex();
        if (shown->zoomScale() > 1)
            viewer->scrollToItem(to, false); // a zoomed page pans first; the pager is moved directly
        else
            MediaTestWindow::drag(shown, QPoint(forward ? 300 : 75, 300), QPoint(forward ? 75 : 300, 300));
        window.advance(1);
        ASSERT_EQ(viewer->currentIndex(), to);
    }
    PicCell *again = viewer->cellForItem(0);
    ASSERT_NE(again, nullptr);
    EXPECT_DOUBLE_EQ(again->zoomScale(), 1.0);
    EXPECT_EQ(again->image().pixel(0, 0), pictureViewerImage(Qt::red).pixel(0, 0));
    // Only what is in view is kept.
    EXPECT_EQ(viewer->cellForItem(2), nullptr);
}

TEST(PictureViewer, ALongPressOffersToSaveOnlyALoadedPicture)
{
    MediaTestWindow window;
    QTemporaryDir album;
    RQPhotoAlbum::setAlbumFolder(album.path());
    QList<int> codes;
    // An address that never answers: the page has no picture yet.
    auto *waiting = new QrnPictureView(QRect(0, 0, 375, 667), 0, std::nullopt,
                                       QStringList({QStringLiteral("http://127.0.0.1:1/none.jpg")}), window.root());
    waiting->setEventBlock([&](int code) { codes.append(code); });
    waiting->show();
    auto sheetRow = [&]() -> QLabel * {
        for (QrnSheetCell *cell : window.window()->findChildren<QrnSheetCell *>()) {
            if (cell->myLabel() && cell->myLabel()->text() == QStringLiteral("保存图片到相册") && cell->isVisible())
                return cell->myLabel();
        }
        return nullptr;
    };
    // The long press is told when it begins, as the held finger moves and when it lifts; it is
    // never a tap.
    QWidget *cell = waiting->cellForItem(0);
    const QPoint held = MediaTestWindow::windowPoint(cell);
    MediaTestWindow::press(cell);
    window.advance(PicCell::kLongPressSeconds);
    QTest::mouseMove(window.window()->windowHandle(), held + QPoint(20, 0));
    QTest::mouseRelease(window.window()->windowHandle(), Qt::LeftButton, Qt::NoModifier, held + QPoint(20, 0));
    window.advance(1);
    EXPECT_EQ(codes, QList<int>({PicCell::LongPress, PicCell::LongPress, PicCell::LongPress}));
    EXPECT_EQ(sheetRow(), nullptr);
    delete waiting;

    auto *shown = new QrnPictureView(QRect(0, 0, 375, 667), 0, QList<QImage>{pictureViewerImage(Qt::blue)}, std::nullopt,
                                     window.root());
    shown->show();
    MediaTestWindow::press(shown->cellForItem(0));
    window.advance(PicCell::kLongPressSeconds);
    MediaTestWindow::release(shown->cellForItem(0));
    ASSERT_NE(sheetRow(), nullptr);
    MediaTestWindow::click(sheetRow());
    ASSERT_TRUE(tvx::test::waitUntil(
        [&] { return RQProgressHUB::hudView() && RQProgressHUB::hudView()->text() == QStringLiteral("已保存到相册"); }));
    EXPECT_EQ(RQProgressHUB::hudView()->mode(), RQHUDView::Info); // the general notice, as every message
    EXPECT_EQ(QDir(album.filePath(RQPhotoAlbum::SavedFolderName)).entryList({QStringLiteral("*.jpg")}).size(), 1);
    RQPhotoAlbum::setAlbumFolder(QString());
}

TEST(AlbumPicker, GroupsComeWithPostersAndARefusedAlbumIsReported)
{
    QTemporaryDir album;
    RQPhotoAlbum::setAlbumFolder(album.path());
    QDir(album.path()).mkpath(QStringLiteral("出差"));
    ASSERT_TRUE(pictureViewerImage(Qt::red).save(album.filePath(QStringLiteral("出差/a.jpg"))));
    ASSERT_TRUE(pictureViewerImage(Qt::green).save(album.filePath(QStringLiteral("出差/b.png"))));

    std::unique_ptr<YbPickerDatas> picker(YbPickerDatas::defaultPicker());
    std::unique_ptr<YbPickerDatas> other(YbPickerDatas::defaultPicker());
    EXPECT_NE(picker.get(), other.get());
    EXPECT_EQ(picker->library(), other->library());
    std::optional<QList<YbPickerGroup>> groups;
    picker->getAllGroupWithPhotos([&](const QList<YbPickerGroup> &found) { groups = found; });
    ASSERT_TRUE(tvx::test::waitUntil([&] { return groups.has_value(); }));
    ASSERT_EQ(groups->size(), 1);
    EXPECT_EQ(groups->first().groupName, QStringLiteral("出差"));
    EXPECT_EQ(groups->first().assetsCount, 2);
    EXPECT_FALSE(groups->first().thumbImage.isNull());
    std::optional<QList<RQPhotoAsset>> assets;
    picker->getGroupPhotosWithGroup(groups->first(), [&](const QList<RQPhotoAsset> &found) { assets = found; });
    ASSERT_TRUE(tvx::test::waitUntil([&] { return assets.has_value(); }));
    EXPECT_EQ(assets->size(), 2);

    // The album folder is a plain file: the failure reaches the caller, the completion does not.
    QFile plain(album.filePath(QStringLiteral("plain")));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    RQPhotoAlbum::setAlbumFolder(plain.fileName());
    QString failure;
    bool completed = false;
    picker->setFailureBlock([&](const QString &error) { failure = error; });
    picker->getAllGroupWithPhotos([&](const QList<YbPickerGroup> &) { completed = true; });
    ASSERT_TRUE(tvx::test::waitUntil([&] { return !failure.isEmpty(); }));
    EXPECT_FALSE(completed);
    RQPhotoAlbum::setAlbumFolder(QString());
}

} // namespace
