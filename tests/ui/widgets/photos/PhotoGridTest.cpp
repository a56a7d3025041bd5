/*
 * Drives the photo browser's thumbnail grid and caption bar through real widgets, with pictures
 * served by a local test server. The grid tests share a fixture whose source object acts as the
 * browser's delegate: the browser asks it for photos, thumbnails and selection state, and the
 * tests change its sets beforehand or read them afterwards. Loading and closing the grid finish
 * later, so those steps are polled with waitUntil, while layout is checked at once. The layout and
 * caption tests at the end need no server and build their objects directly.
 */
#include "MediaTestServer.h"
#include "MediaTestWindow.h"
#include "PjCaptionView.h"
#include "PjGridCell.h"
#include "PjGridViewController.h"
#include "PjPagingScrollView.h"
#include "PjPhotoBrowser.h"
#include "PjPhotoBrowserDelegate.h"
#include "PjZoomingScrollView.h"
#include "RQBaseButton.h"
#include "RQImageLoader.h"
#include "RQScreen.h"
#include "TestSupport.h"

#include <QFontMetrics>
#include <QLabel>
#include <gtest/gtest.h>

namespace {

// A source with thumbnails (which allows the grid) and selections.
class GridTestSource : public PjPhotoBrowserDelegate
{
public:
    quint64 numberOfPhotosInPhotoBrowser(PjPhotoBrowser *) override { return quint64(urls.size()); }
    PjPhotoPtr photoBrowserPhotoAtIndex(PjPhotoBrowser *, quint64 index) override
    {
        // QList::value gives an empty QUrl for an index past the end instead of asserting.
        return PjPhoto::photoWithURL(urls.value(qsizetype(index)));
    }
    bool answersThumbPhotos() const override { return true; }
    PjPhotoPtr photoBrowserThumbPhotoAtIndex(PjPhotoBrowser *, quint64 index) override
    {
        // A null photo stands for a thumbnail that cannot be had; the full photo at the same index
        // is still delivered.
        if (missingThumbs.contains(index))
            return {};
        return PjPhoto::photoWithURL(urls.value(qsizetype(index)));
    }
    std::optional<bool> photoBrowserIsPhotoSelectedAtIndex(PjPhotoBrowser *, quint64 index) override
    {
        // The optional always holds a value here, so an unselected photo answers false rather than
        // "no answer".
        return selected.contains(index);
    }
    // Being a set, the record is unchanged when the same state is reported twice.
    void photoBrowserPhotoAtIndexSelectedChanged(PjPhotoBrowser *, quint64 index, bool isSelected) override
    {
        if (isSelected)
            selected.insert(index);
        else
            selected.remove(index);
    }

    QList<QUrl> urls;
    QSet<quint64> missingThumbs;
    QSet<quint64> selected;
};

// A fixed list of one captioned photo.
QList<PjPhotoPtr> captionedPhotos(const QString &caption)
{
    // The pixels are left uninitialised, since only the size and the caption matter to the test.
    PjPhotoPtr photo = PjPhoto::photoWithImage(QImage(200, 200, QImage::Format_RGB32));
    photo->setCaption(caption);
    // The second photo carries no caption, which gives page 1 its case without a bar.
    return {photo, PjPhoto::photoWithImage(QImage(200, 200, QImage::Format_RGB32))};
}

// Gives each test its own server, window and 20-photo source. The image loader is shared by the
// whole process, so it is emptied before and after each test; otherwise a cached picture would
// spare a request and distort the server's count.
class PhotoGridFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here skips the test body, but TearDown still runs.
        ASSERT_TRUE(server.isListening());
        RQImageLoader::sharedManager()->cancelAllDownloads();
        RQImageLoader::sharedManager()->clearCaches();
        // Five picture names repeat, but the second argument differs for each photo: n = 7 gives
        // photo-3 with g7. Thumbnails showing the same picture therefore still have separate
        // addresses, which keeps the request count meaningful.
        for (int n = 0; n < 20; ++n)
            source.urls.append(server.imageUrl(QStringLiteral("photo-%1").arg(n % 5 + 1), QStringLiteral("g%1").arg(n)));
    }
    void TearDown() override
    {
        RQImageLoader::sharedManager()->cancelAllDownloads();
        RQImageLoader::sharedManager()->clearCaches();
    }
    PjPhotoBrowser *openGrid(quint64 index, bool selection = false)
    {
        auto *browser = new PjPhotoBrowser(&source);
        browser->setDisplaySelectionButtons(selection);
        // Set before the grid opens, because the grid scrolls to the current photo's thumbnail.
        browser->setCurrentPhotoIndex(index);
        window.push(browser);
        browser->showGrid(false);
        return browser;
    }
    MediaTestServer server;
    MediaTestWindow window;
    GridTestSource source;
};

TEST_F(PhotoGridFixture, ThumbnailsSitThreeARowBelowTheBar)
{
    PjPhotoBrowser *browser = openGrid(0);
    PjGridViewController *grid = browser->gridController();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->getColumns(), 3);
    EXPECT_EQ(grid->getGutter(), 1);
    EXPECT_EQ(grid->getMargin(), 0);
    EXPECT_EQ(grid->itemSide(), 124); // (375 − 2) ÷ 3, rounded down
    EXPECT_EQ(grid->frameForItemAtIndex(0).topLeft(), QPoint(0, 20 + 44 + 1));
    // Index 4 is in the second row, one pitch down: side 124 plus gutter 1.
    EXPECT_EQ(grid->frameForItemAtIndex(4).top(), 65 + 125);
    EXPECT_EQ(browser->title(), QStringLiteral("20 张照片"));
    // Only thumbnails on screen load: 5 rows and a part of the sixth are in view.
    EXPECT_LE(grid->visibleCells().size(), 18);
    ASSERT_TRUE(tvx::test::waitUntil([&] {
        const QList<PjGridCell *> cells = grid->visibleCells();
        return std::all_of(cells.begin(), cells.end(), [](PjGridCell *cell) { return !cell->shownImage().isNull(); });
    }));
    EXPECT_LE(server.imageRequestCount(), 18);
}

TEST_F(PhotoGridFixture, ATappedThumbnailOpensItsPhoto)
{
    // Must come before openGrid, as the cells ask for their thumbnails when the grid is shown.
    source.missingThumbs.insert(4);
    PjPhotoBrowser *browser = openGrid(0);
    PjGridViewController *grid = browser->gridController();
    ASSERT_NE(grid, nullptr);
    // A missing thumbnail shows the failure picture at once.
    ASSERT_NE(grid->cellAtIndex(4), nullptr);
    EXPECT_NE(grid->cellAtIndex(4)->failureImageView(), nullptr);

    PjGridCell *cell = grid->cellAtIndex(7);
    ASSERT_NE(cell, nullptr);
    MediaTestWindow::click(cell);
    ASSERT_TRUE(tvx::test::waitUntil([&] { return browser->gridController() == nullptr; }));
    EXPECT_EQ(browser->currentIndex(), 7u);
    // The title counts from one, so index 7 reads as 8.
    EXPECT_EQ(browser->title(), QStringLiteral("8 / 20"));
}

TEST_F(PhotoGridFixture, InSelectionModeTheCheckButtonSelectsWithoutClosing)
{
    PjPhotoBrowser *browser = openGrid(0, true);
    PjGridViewController *grid = browser->gridController();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(browser->title(), QStringLiteral("选择图片"));
    PjGridCell *cell = grid->cellAtIndex(1);
    ASSERT_NE(cell, nullptr);
    EXPECT_FALSE(cell->selectionButton()->isVisible()); // only once the picture shows
    ASSERT_TRUE(tvx::test::waitUntil([&] { return cell->selectionButton()->isVisible(); }));
    // The source is told during the click itself, so no wait is needed before reading its set.
    MediaTestWindow::click(cell->selectionButton());
    EXPECT_TRUE(source.selected.contains(1));
    EXPECT_NE(browser->gridController(), nullptr);
    MediaTestWindow::click(cell->selectionButton());
    EXPECT_FALSE(source.selected.contains(1));
}

TEST_F(PhotoGridFixture, OpeningTheGridAgainKeepsItsPlace)
{
    PjPhotoBrowser *browser = openGrid(19);
    PjGridViewController *grid = browser->gridController();
    ASSERT_NE(grid, nullptr);
    // Scrolled, without animation, until the current photo's thumbnail shows.
    const QRect last = grid->frameForItemAtIndex(19);
    // Frames are in content coordinates. Photo 19 is in the seventh row, so its top is 65 + 6 ×
    // 125 = 815 and its bottom 938; in a window 667 high the offset must be at least 271.
    EXPECT_GE(grid->contentOffset().y() + window.window()->height(), last.bottom());
    grid->setContentOffset(QPointF(0, 100));
    browser->hideGrid();
    ASSERT_TRUE(tvx::test::waitUntil([&] { return browser->gridController() == nullptr; }));
    // With photo 0 current, an offset worked out afresh would not be 100, so the value below can
    // only come from the remembered place.
    browser->setCurrentPhotoIndex(0);
    browser->showGrid(false);
    ASSERT_NE(browser->gridController(), nullptr);
    EXPECT_EQ(browser->gridController()->contentOffset(), QPointF(0, 100));
}

TEST(PhotoGridLayout, TheDeviceAndTheTurnChooseColumnsMarginAndGutter)
{
    struct Row
    {
        const char *name;
        RQScreen::UserInterfaceIdiom idiom;
        QSizeF screen; // main screen when the grid is made
        // The turned rows swap only this size and leave the screen upright, so the turn has to be
        // read from the grid itself.
        QSize grid;    // the grid's size, portrait or turned
        double columns, margin, gutter;
        // Width less both margins and the gutters between columns, divided by the columns and
        // rounded down: (667 − 4 × 2) ÷ 5 gives 131, and (480 − 2 − 3 × 2) ÷ 4 gives 118.
        int side;
    };
    const QList<Row> rows = {
        {"phone portrait", RQScreen::UserInterfaceIdiomPhone, {375, 667}, {375, 667}, 3, 0, 1, 124},
        {"phone landscape", RQScreen::UserInterfaceIdiomPhone, {375, 667}, {667, 375}, 5, 0, 2, 131},
        {"short phone landscape", RQScreen::UserInterfaceIdiomPhone, {320, 480}, {480, 320}, 4, 1, 2, 118},
        {"tablet portrait", RQScreen::UserInterfaceIdiomPad, {768, 1024}, {768, 1024}, 6, 1, 2, 126},
        {"tablet landscape", RQScreen::UserInterfaceIdiomPad, {768, 1024}, {1024, 768}, 8, 1, 2, 126},
    };
    // Idiom and screen size are global, so they are put back after the loop. The checks inside are
    // EXPECT, not ASSERT, so a failing row cannot skip that.
    const RQScreen::UserInterfaceIdiom idiomBefore = RQScreen::userInterfaceIdiom();
    const QSizeF screenBefore = RQScreen::mainScreenBounds().size();
    for (const Row &row : rows) {
        RQScreen::setUserInterfaceIdiom(row.idiom);
        RQScreen::setMainScreenSize(row.screen);
        PjGridViewController grid;
        grid.resize(row.grid);
        EXPECT_EQ(grid.getColumns(), row.columns) << row.name;
        EXPECT_EQ(grid.getMargin(), row.margin) << row.name;
        EXPECT_EQ(grid.getGutter(), row.gutter) << row.name;
        EXPECT_EQ(grid.itemSide(), row.side) << row.name;
    }
    RQScreen::setUserInterfaceIdiom(idiomBefore);
    RQScreen::setMainScreenSize(screenBefore);
}

TEST(PhotoCaption, ACaptionSitsOnTheBottomEdgeAndGrowsWithItsLines)
{
    MediaTestWindow window;
    const QString shortCaption = QStringLiteral("北京首都国际机场");
    auto *browser = new PjPhotoBrowser(captionedPhotos(shortCaption));
    window.push(browser);
    PjZoomingScrollView *page = browser->pageDisplayedAtIndex(0);
    ASSERT_NE(page, nullptr);
    PjCaptionView *caption = page->captionView();
    ASSERT_NE(caption, nullptr);
    const QFontMetrics metrics(caption->label()->font());
    // One line of text plus 20 of padding; the upper bound allows for leading and a pixel of
    // rounding.
    EXPECT_GE(caption->height(), metrics.height() + 20);
    EXPECT_LE(caption->height(), metrics.lineSpacing() + 21);
    EXPECT_EQ(caption->width(), 375); // a page is as wide as the screen
    // QRect::bottom() is top + height − 1, hence 666 for a bar touching the edge of a 667 high
    // screen.
    EXPECT_EQ(caption->geometry().bottom(), 667 - 1);
    // The photo without a caption has no bar.
    browser->setCurrentPhotoIndex(1);
    ASSERT_NE(browser->pageDisplayedAtIndex(1), nullptr);
    EXPECT_EQ(browser->pageDisplayedAtIndex(1)->captionView(), nullptr);

    // A long caption wraps and the bar grows upwards.
    PjCaptionView longer(PjPhoto::photoWithImage(QImage()), nullptr);
    longer.label()->setText(QStringLiteral("出差期间的住宿发票，请在回到公司后十五天之内连同行程单一起提交报销，逾期将无法报销。"));
    // At least two lines must fit at the page width, whatever font the machine supplies.
    EXPECT_GE(longer.sizeThatFits(QSize(375, 0)).height(), 2 * metrics.height() + 20);
    // No caption at all still gives a line.
    PjCaptionView blank(PjPhoto::photo(), nullptr);
    EXPECT_EQ(blank.label()->text(), QStringLiteral(" "));
}

} // namespace
