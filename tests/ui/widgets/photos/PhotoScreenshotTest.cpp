#include "MediaTestServer.h"
#include "MediaTestWindow.h"
#include "PjGridCell.h"
#include "PjGridViewController.h"
#include "PjPhotoBrowser.h"
#include "PjPhotoBrowserDelegate.h"
#include "PjZoomingScrollView.h"
#include "RQCircularProgressView.h"
#include "RQImageLoader.h"
#include "TestScreenshot.h"
#include "TestSupport.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

// A bill's five receipts, with thumbnails for the grid.
class ScreenshotPhotoSource : public PjPhotoBrowserDelegate
{
public:
    explicit ScreenshotPhotoSource(const MediaTestServer &server)
    {
        for (int n = 0; n < 12; ++n)
            urls.append(server.imageUrl(QStringLiteral("photo-%1").arg(n % 5 + 1), QStringLiteral("s%1").arg(n)));
    }
    quint64 numberOfPhotosInPhotoBrowser(PjPhotoBrowser *) override { return quint64(shown); }
    PjPhotoPtr photoBrowserPhotoAtIndex(PjPhotoBrowser *, quint64 index) override
    {
        return PjPhoto::photoWithURL(urls.value(qsizetype(index)));
    }
    bool answersThumbPhotos() const override { return true; }
    PjPhotoPtr photoBrowserThumbPhotoAtIndex(PjPhotoBrowser *, quint64 index) override
    {
        return PjPhoto::photoWithURL(urls.value(qsizetype(index)));
    }
    bool answersDelete() const override { return true; }

    QList<QUrl> urls;
    int shown = 5;
};

class PhotoScreenshotFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.isListening());
        RQImageLoader::sharedManager()->clearCaches();
    }
    void TearDown() override
    {
        RQImageLoader::sharedManager()->cancelAllDownloads();
        RQImageLoader::sharedManager()->clearCaches();
    }
    MediaTestServer server;
    MediaTestWindow window;
};

TEST_F(PhotoScreenshotFixture, TheBrowserOnTheThirdOfFivePhotos)
{
    ScreenshotPhotoSource source(server);
    auto *browser = new PjPhotoBrowser(&source);
    browser->setDisplayDeleteButton(true);
    browser->setCurrentPhotoIndex(2);
    window.push(browser);
    ASSERT_TRUE(tvx::test::waitUntil([&] {
        PjZoomingScrollView *page = browser->pageDisplayedAtIndex(2);
        return page && page->loadingIndicator()->isHidden() && page->photo() && !page->photo()->underlyingImage().isNull();
    }));
    const QImage shot = window.window()->grab().toImage();
    ASSERT_EQ(shot.size(), QSize(375, 667));
    // The third photo has nearly the screen's shape, so it opens filling the screen.
    EXPECT_GT(shot.pixelColor(187, 660).red(), 200);
    EXPECT_EQ(browser->title(), QStringLiteral("3 / 5"));
    tvx::test::saveScreenshot(window.window(), shot, QStringLiteral("photo-browser.png"));
}

TEST_F(PhotoScreenshotFixture, TheGridOfTwelveThumbnails)
{
    ScreenshotPhotoSource source(server);
    source.shown = 12;
    auto *browser = new PjPhotoBrowser(&source);
    window.push(browser);
    browser->showGrid(false);
    PjGridViewController *grid = browser->gridController();
    ASSERT_NE(grid, nullptr);
    ASSERT_TRUE(tvx::test::waitUntil([&] {
        const QList<PjGridCell *> cells = grid->visibleCells();
        return cells.size() == 12
               && std::all_of(cells.begin(), cells.end(), [](PjGridCell *cell) { return !cell->shownImage().isNull(); });
    }));
    tvx::test::saveScreenshot(window.window(), QStringLiteral("photo-grid.png"));
}

} // namespace
