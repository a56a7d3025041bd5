#include "AlertViewController.h"
#include "BaseNavigationController.h"
#include "BaseViewController.h"
#include "DemoMediaLibrary.h"
#include "MediaTestServer.h"
#include "MediaTestWindow.h"
#include "PjPhotoBrowser.h"
#include "PjPhotoBrowserDelegate.h"
#include "PjVideoPlayerViewController.h"
#include "PjPagingScrollView.h"
#include "PjZoomingScrollView.h"
#include "QrnActionSheet.h"
#include "QrnOverlay.h"
#include "QrnSheetCell.h"
#include "RQAlertView.h"
#include "RQBarButtonItem.h"
#include "RQBaseButton.h"
#include "RQImage.h"
#include "RQActivityIndicatorView.h"
#include "RQCircularProgressView.h"
#include "RQHUDView.h"
#include "RQImageLoader.h"
#include "RQModuleLoader.h"
#include "RQNavigationBar.h"
#include "RQNavigationItem.h"
#include "RQPhotoAlbum.h"
#include "RQProgressHUB.h"
#include "TestSupport.h"

#include <QAbstractButton>
#include <QWeakPointer>
#include <QApplication>
#include <QDir>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <utility>
#include <gtest/gtest.h>

namespace {

// The bill screen's side of the browser: pictures by address, deleting them on request.
class BrowserTestSource : public PjPhotoBrowserDelegate
{
public:
    quint64 numberOfPhotosInPhotoBrowser(PjPhotoBrowser *) override { return quint64(urls.size()); }
    PjPhotoPtr photoBrowserPhotoAtIndex(PjPhotoBrowser *, quint64 index) override
    {
        PjPhotoPtr photo = PjPhoto::photoWithURL(urls.value(qsizetype(index)));
        handedOut.append({index, photo});
        return photo;
    }
    // The indexes of the items handed out that are loading now.
    QList<quint64> loadingIndexes() const
    {
        QList<quint64> indexes;
        for (const auto &[index, item] : handedOut) {
            const PjPhotoPtr photo = item.toStrongRef();
            if (photo && photo->isLoading() && !indexes.contains(index))
                indexes.append(index);
        }
        std::sort(indexes.begin(), indexes.end());
        return indexes;
    }
    void photoBrowserDidDisplayPhotoAtIndex(PjPhotoBrowser *, quint64 index) override { displayed.append(index); }
    bool answersDelete() const override { return true; }
    void photoBrowserDeleteButtonPressedForPhotoAtIndex(PjPhotoBrowser *browser, quint64 index) override
    {
        urls.removeAt(qsizetype(index));
        if (urls.isEmpty())
            browser->back();
        else
            browser->reloadData();
    }

    QList<QUrl> urls;
    QList<quint64> displayed;
    QList<std::pair<quint64, QWeakPointer<PjPhoto>>> handedOut;
};

class PhotoBrowserFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.isListening());
        RQImageLoader::sharedManager()->cancelAllDownloads();
        RQImageLoader::sharedManager()->clearCaches();
        ASSERT_TRUE(album.isValid());
        RQPhotoAlbum::setAlbumFolder(album.path());
        for (int n = 1; n <= 5; ++n)
            source.urls.append(server.imageUrl(QStringLiteral("photo-%1").arg(n)));
    }
    void TearDown() override
    {
        RQImageLoader::sharedManager()->cancelAllDownloads();
        RQImageLoader::sharedManager()->clearCaches();
        RQPhotoAlbum::setAlbumFolder(QString());
    }

    PjPhotoBrowser *open(quint64 index, bool deletable = false)
    {
        auto *browser = new PjPhotoBrowser(&source);
        browser->setDisplayDeleteButton(deletable);
        browser->setCurrentPhotoIndex(index);
        window.push(browser);
        return browser;
    }
    static bool pageShowsImage(PjPhotoBrowser *browser, quint64 index)
    {
        PjZoomingScrollView *page = browser->pageDisplayedAtIndex(index);
        return page && page->photo() && !page->photo()->underlyingImage().isNull()
               && page->loadingIndicator()->isHidden();
    }
    QString barTitle() const { return window.navigation()->navigationBar()->titleLabel()->text(); }
    // How much of the bar is drawn: 1 shown, 0 faded.
    double barOpacity() const
    {
        auto *effect = qobject_cast<QGraphicsOpacityEffect *>(window.navigation()->navigationBar()->graphicsEffect());
        return effect ? effect->opacity() : 1.0;
    }
    // Whether a tap where the back button is drawn reaches it (a faded bar lets taps through to
    // the photo).
    bool barTakesTaps(PjPhotoBrowser *browser) const
    {
        QAbstractButton *back = browser->leftBarButton();
        return window.window()->childAt(MediaTestWindow::windowPoint(back)) == back;
    }

    MediaTestServer server;
    MediaTestWindow window;
    QTemporaryDir album;
    BrowserTestSource source;
};

TEST_F(PhotoBrowserFixture, OpensOnTheChosenPhotoAndLoadsItBeforeItsNeighbours)
{
    PjPhotoBrowser *browser = open(2);
    EXPECT_EQ(barTitle(), QStringLiteral("3 / 5"));
    ASSERT_TRUE(tvx::test::waitUntil([&] { return server.imageRequestCount() == 3; }));
    const QStringList order = server.imageRequestOrder();
    EXPECT_EQ(order.first(), QStringLiteral("photo-3"));
    EXPECT_EQ(QSet<QString>(order.begin() + 1, order.end()),
              QSet<QString>({QStringLiteral("photo-2"), QStringLiteral("photo-4")}));
    ASSERT_TRUE(tvx::test::waitUntil([&] { return pageShowsImage(browser, 2); }));
    EXPECT_EQ(browser->visiblePages().size(), 1);
    EXPECT_EQ(source.displayed, QList<quint64>({2}));
    // The back button leads back; there is no done button on a pushed browser.
    EXPECT_FALSE(browser->leftBarButton()->isHidden());
    EXPECT_EQ(browser->rightBarButton()->text(), QString());
}

// With nothing in the cache the opened photo is the only one asked for; its neighbours follow
// once it has its picture. A push that slides in (as the screens make it) changes nothing.
TEST_F(PhotoBrowserFixture, OnlyTheOpenedPhotoLoadsUntilItHasItsPicture)
{
    struct Row
    {
        const char *name;
        int photos;
        quint64 opened;
        bool sliding;
        QList<quint64> then;
    };
    const QList<Row> rows = {
        {"third of five", 5, 2, false, {1, 3}},    {"third of five, sliding in", 5, 2, true, {1, 3}},
        {"first of five", 5, 0, false, {1}},       {"last of five, sliding in", 5, 4, true, {3}},
        {"only photo", 1, 0, true, {}},
    };
    for (const Row &row : rows) {
        RQImageLoader::sharedManager()->cancelAllDownloads();
        RQImageLoader::sharedManager()->clearCaches();
        BrowserTestSource list;
        QList<int> before;
        for (int n = 1; n <= row.photos; ++n) {
            list.urls.append(server.imageUrl(QStringLiteral("photo-%1").arg(n)));
            before.append(server.imageRequestCount(QStringLiteral("photo-%1").arg(n)));
        }
        auto *browser = new PjPhotoBrowser(&list);
        browser->setCurrentPhotoIndex(row.opened);
        BaseNavigationController::setTransitionDuration(row.sliding ? 300 : 0);
        window.navigation()->pushViewController(browser, row.sliding);
        EXPECT_EQ(list.loadingIndexes(), QList<quint64>({row.opened})) << row.name;
        // The slide and the first layouts ask for nothing more.
        QTest::qWait(row.sliding ? 400 : 50);
        QList<quint64> neighbours;
        ASSERT_TRUE(tvx::test::waitUntil([&] {
            if (!pageShowsImage(browser, row.opened)) {
                EXPECT_EQ(list.loadingIndexes(), QList<quint64>({row.opened})) << row.name;
                return false;
            }
            return true;
        })) << row.name;
        ASSERT_TRUE(tvx::test::waitUntil([&] {
            QList<quint64> asked;
            for (quint64 i = 0; i < quint64(row.photos); ++i) {
                if (i != row.opened && server.imageRequestCount(QStringLiteral("photo-%1").arg(i + 1)) > before.at(int(i)))
                    asked.append(i);
            }
            neighbours = asked;
            return asked == row.then;
        })) << row.name << " asked for " << neighbours.size();
        BaseNavigationController::setTransitionDuration(0);
        window.navigation()->popViewControllerAnimated(false);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(PhotoBrowserFixture, SwipesTurnPagesAndOnlyTheNeighboursKeepTheirPictures)
{
    PjPhotoBrowser *browser = open(1);
    ASSERT_TRUE(tvx::test::waitUntil([&] { return pageShowsImage(browser, 1); }));
    QWidget *pages = browser->pagingScrollView();
    struct Row
    {
        const char *name;
        bool left;
        quint64 index;
        QString title;
    };
    const QList<Row> rows = {
        {"to the third", true, 2, QStringLiteral("3 / 5")},
        {"to the fourth", true, 3, QStringLiteral("4 / 5")},
        {"to the last", true, 4, QStringLiteral("5 / 5")},
        {"past the last stays", true, 4, QStringLiteral("5 / 5")},
        {"back to the fourth", false, 3, QStringLiteral("4 / 5")},
    };
    for (const Row &row : rows) {
        const QPoint right(300, 300);
        const QPoint left(60, 300);
        MediaTestWindow::drag(pages, row.left ? right : left, row.left ? left : right);
        ASSERT_TRUE(tvx::test::waitUntil([&] { return browser->currentIndex() == row.index; })) << row.name;
        EXPECT_EQ(barTitle(), row.title) << row.name;
        ASSERT_TRUE(tvx::test::waitUntil([&] { return pageShowsImage(browser, row.index); })) << row.name;
        for (quint64 i = 0; i < 5; ++i) {
            const bool neighbour = i + 1 >= row.index && i <= row.index + 1;
            if (!neighbour) {
                EXPECT_FALSE(browser->holdsPhotoAtIndex(i)) << row.name << " slot " << i;
            }
        }
        EXPECT_LE(browser->recycledPageCount(), PjPhotoBrowser::kRecycledPageLimit) << row.name;
    }
    // Dragging hid the bars.
    EXPECT_TRUE(browser->areControlsHidden());
}

TEST_F(PhotoBrowserFixture, APictureThatCannotBeLoadedShowsTheFailurePicture)
{
    source.urls[1] = server.imageUrl(QStringLiteral("no-such-file"));
    PjPhotoBrowser *browser = open(1);
    ASSERT_TRUE(tvx::test::waitUntil([&] {
        PjZoomingScrollView *page = browser->pageDisplayedAtIndex(1);
        return page && page->failureImageView() && page->loadingIndicator()->isHidden();
    }));
    EXPECT_TRUE(browser->pageDisplayedAtIndex(1)->failureImageView()->isVisible());
}

// A picture whose first load failed is fetched again when its page comes back into view, and
// shows once the server gives it.
TEST_F(PhotoBrowserFixture, APictureThatFailedIsFetchedAgainWhenItsPageComesBack)
{
    server.backend().injectFault(DemoMediaLibrary::ImageAction, DemoFault::httpError(), 1);
    PjPhotoBrowser *browser = open(2);
    ASSERT_TRUE(tvx::test::waitUntil([&] {
        PjZoomingScrollView *page = browser->pageDisplayedAtIndex(2);
        return page && page->failureImageView() && page->failureImageView()->isVisible();
    }));
    EXPECT_EQ(barTitle(), QStringLiteral("3 / 5"));
    EXPECT_EQ(server.imageRequestCount(QStringLiteral("photo-3")), 1);
    QWidget *pages = browser->pagingScrollView();
    for (const quint64 index : {3, 4}) {
        MediaTestWindow::drag(pages, QPoint(300, 300), QPoint(60, 300));
        ASSERT_TRUE(tvx::test::waitUntil([&] { return browser->currentIndex() == index; }));
    }
    EXPECT_FALSE(browser->holdsPhotoAtIndex(2));
    for (const quint64 index : {3, 2}) {
        MediaTestWindow::drag(pages, QPoint(60, 300), QPoint(300, 300));
        ASSERT_TRUE(tvx::test::waitUntil([&] { return browser->currentIndex() == index; }));
    }
    EXPECT_EQ(barTitle(), QStringLiteral("3 / 5"));
    ASSERT_TRUE(tvx::test::waitUntil([&] { return pageShowsImage(browser, 2); }));
    EXPECT_EQ(server.imageRequestCount(QStringLiteral("photo-3")), 2);
    EXPECT_FALSE(browser->pageDisplayedAtIndex(2)->failureImageView()
                 && browser->pageDisplayedAtIndex(2)->failureImageView()->isVisible());
}

// The bottom toolbar is built and kept up to date but never shown: with the arrows, its items
// and their states follow the page, and its opacity follows the controls.
TEST_F(PhotoBrowserFixture, TheToolbarIsKeptUpToDateButNeverShown)
{
    auto *browser = new PjPhotoBrowser(&source);
    browser->setDisplayNavArrows(true);
    browser->setCurrentPhotoIndex(0);
    window.push(browser);
    ASSERT_TRUE(tvx::test::waitUntil([&] { return pageShowsImage(browser, 0); }));
    QWidget *toolbar = browser->toolbar();
    ASSERT_NE(toolbar, nullptr);
    EXPECT_EQ(toolbar->parentWidget(), nullptr);
    EXPECT_FALSE(toolbar->isVisible());
    EXPECT_EQ(browser->toolbarItemNames(),
              QStringList({"fixed", "flexible", "previous", "flexible", "next", "flexible", "fixed"}));
    EXPECT_EQ(browser->frameForToolbarAtOrientation(), QRect(0, browser->height() - 44, browser->width(), 44));
    ASSERT_NE(browser->previousButton(), nullptr);
    ASSERT_NE(browser->nextButton(), nullptr);
    struct Row
    {
        const char *name;
        QAbstractButton *(PjPhotoBrowser::*item)() const;
        int taps;
        quint64 index;
        bool previousEnabled;
        bool nextEnabled;
    };
    const QList<Row> rows = {
        {"at the first", nullptr, 0, 0, false, true},
        {"next", &PjPhotoBrowser::nextButton, 1, 1, true, true},
        {"next to the last", &PjPhotoBrowser::nextButton, 3, 4, true, false},
        {"previous", &PjPhotoBrowser::previousButton, 1, 3, true, true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // Nobody can tap an item never shown: its action runs as a tap would run it.
        for (int tap = 0; tap < row.taps; ++tap) {
            const quint64 before = browser->currentIndex();
            (browser->*row.item)()->click();
            ASSERT_TRUE(tvx::test::waitUntil([&] { return browser->currentIndex() != before; }));
        }
        EXPECT_EQ(browser->currentIndex(), row.index);
        EXPECT_EQ(browser->previousButton()->isEnabled(), row.previousEnabled);
        EXPECT_EQ(browser->nextButton()->isEnabled(), row.nextEnabled);
    }
    EXPECT_DOUBLE_EQ(browser->toolbarAlpha(), 1.0);
    browser->setControlsHidden(true, false, true);
    EXPECT_DOUBLE_EQ(browser->toolbarAlpha(), 0.0);
    browser->setControlsHidden(false, false, true);
    EXPECT_DOUBLE_EQ(browser->toolbarAlpha(), 1.0);

    // With one photo the arrows leave the row; without them it is two spaces.
    source.urls = {source.urls.first()};
    browser->reloadData();
    EXPECT_EQ(browser->toolbarItemNames(), QStringList({"fixed", "flexible", "fixed"}));
}

TEST_F(PhotoBrowserFixture, DeletingLeavesTheDecisionToTheDelegateAndTheBackButtonTakesItsFirstTap)
{
    PjPhotoBrowser *browser = open(2, true);
    ASSERT_TRUE(tvx::test::waitUntil([&] { return pageShowsImage(browser, 2); }));
    QAbstractButton *remove =
        window.navigation()->navigationBar()->findChild<QAbstractButton *>(QStringLiteral("PjPhotoBrowserDeleteButton"));
    ASSERT_NE(remove, nullptr);
    // A tap with no move before it, as a finger lands: the delegate is told at once.
    MediaTestWindow::press(remove);
    MediaTestWindow::release(remove);
    EXPECT_EQ(source.urls.size(), 4);
    for (AlertViewController *alert : window.window()->findChildren<AlertViewController *>())
        EXPECT_FALSE(alert->isVisible());
    ASSERT_TRUE(tvx::test::waitUntil([&] { return barTitle() == QStringLiteral("3 / 4"); }));
    ASSERT_TRUE(tvx::test::waitUntil([&] { return pageShowsImage(browser, 2); }));
    EXPECT_EQ(browser->pageDisplayedAtIndex(2)->photo()->photoURL(), server.imageUrl(QStringLiteral("photo-4")));
    window.advance(0.3);
    EXPECT_FALSE(browser->areControlsHidden());

    MediaTestWindow::press(browser->leftBarButton());
    MediaTestWindow::release(browser->leftBarButton());
    ASSERT_TRUE(tvx::test::waitUntil([&] { return window.navigation()->topViewController() == window.root(); }));
}

// A visible button of the question (alert or sheet) that carries the text.
QAbstractButton *questionButton(QWidget *window, const QString &text)
{
    for (QAbstractButton *button : window->findChildren<QAbstractButton *>()) {
        if (button->text() == text && button->isVisible() && !button->window()->isHidden()
            && (qobject_cast<AlertViewController *>(button->parentWidget()->parentWidget())
                || button->objectName() == QLatin1String("footButton")))
            return button;
    }
    return nullptr;
}

TEST_F(PhotoBrowserFixture, TheBarsFadeOnTheirClockWhileTheSaveSheetIsUp)
{
    PjPhotoBrowser *browser = open(2, true);
    ASSERT_TRUE(tvx::test::waitUntil([&] { return pageShowsImage(browser, 2); }));
    window.advance(4);
    MediaTestWindow::press(browser->pagingScrollView());
    window.advance(PjPagingScrollView::kLongPressSeconds);
    MediaTestWindow::release(browser->pagingScrollView());
    ASSERT_TRUE(tvx::test::waitUntil([&] { return questionButton(window.window(), QStringLiteral("取消")) != nullptr; }));
    EXPECT_FALSE(browser->areControlsHidden());
    // Five seconds after they were shown, the sheet or not.
    window.advance(5.1 - 4 - PjPagingScrollView::kLongPressSeconds);
    EXPECT_TRUE(browser->areControlsHidden());
    EXPECT_FALSE(barTakesTaps(browser));

    QAbstractButton *answer = questionButton(window.window(), QStringLiteral("取消"));
    ASSERT_TRUE(answer);
    MediaTestWindow::press(answer);
    MediaTestWindow::release(answer);
    ASSERT_TRUE(tvx::test::waitUntil([&] { return questionButton(window.window(), QStringLiteral("取消")) == nullptr; }));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(source.urls.size(), 5);
    EXPECT_TRUE(browser->areControlsHidden());
}

TEST_F(PhotoBrowserFixture, ATapRightAfterASheetButtonAtTheSamePlaceIsASingleTapOnThePhoto)
{
    PjPhotoBrowser *browser = open(2, true);
    ASSERT_TRUE(tvx::test::waitUntil([&] { return pageShowsImage(browser, 2); }));
    PjZoomingScrollView *page = browser->pageDisplayedAtIndex(2);
    const double unzoomed = page->zoomScale();
    MediaTestWindow::press(browser->pagingScrollView());
    window.advance(PjPagingScrollView::kLongPressSeconds);
    MediaTestWindow::release(browser->pagingScrollView());
    ASSERT_TRUE(tvx::test::waitUntil([&] { return questionButton(window.window(), QStringLiteral("取消")) != nullptr; }));
    QWindow *handle = window.window()->windowHandle();
    const QPoint cancelAt = MediaTestWindow::windowPoint(questionButton(window.window(), QStringLiteral("取消")));
    QTest::mouseClick(handle, Qt::LeftButton, Qt::NoModifier, cancelAt);
    ASSERT_TRUE(tvx::test::waitUntil([&] { return questionButton(window.window(), QStringLiteral("取消")) == nullptr; }));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(browser->areControlsHidden());

    // The next tap lands on the photo where the button was, quickly enough for the window system
    // to call it a double click.
    QTest::lastMouseTimestamp -= QTest::mouseDoubleClickInterval;
    QTest::mouseClick(handle, Qt::LeftButton, Qt::NoModifier, cancelAt);
    window.advance(0.3);
    EXPECT_DOUBLE_EQ(page->zoomScale(), unzoomed);
    EXPECT_TRUE(browser->areControlsHidden());

    // Two taps of the photo's own still zoom it.
    MediaTestWindow::doubleClick(browser->pagingScrollView(), browser->pagingScrollView()->mapFrom(window.window(), cancelAt));
    window.advance(0.3);
    EXPECT_GT(page->zoomScale(), unzoomed);
    EXPECT_TRUE(browser->areControlsHidden());
    EXPECT_EQ(source.urls.size(), 5);
}

// A finger that comes down on the trash icon or on "<" just before the bars fade finishes its
// tap there, as a touch under way keeps its view on a phone: the faded bar lets only new taps
// through to the photo.
TEST_F(PhotoBrowserFixture, ATapThatBeganOnTheBarsFinishesThereWhenTheyFadeUnderTheFinger)
{
    PjPhotoBrowser *browser = open(2, true);
    ASSERT_TRUE(tvx::test::waitUntil([&] { return pageShowsImage(browser, 2); }));
    QWindow *handle = window.window()->windowHandle();
    auto *remove = window.navigation()->navigationBar()->findChild<QAbstractButton *>(QStringLiteral("PjPhotoBrowserDeleteButton"));
    ASSERT_NE(remove, nullptr);
    const QList<QAbstractButton *> buttons = {remove, browser->leftBarButton()};
    for (QAbstractButton *button : buttons) {
        const QPoint at = MediaTestWindow::windowPoint(button);
        window.advance(4.5);
        ASSERT_TRUE(barTakesTaps(browser));
        QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, at);
        window.advance(0.6); // the bars fade while the finger is down
        EXPECT_TRUE(browser->areControlsHidden());
        EXPECT_FALSE(barTakesTaps(browser));
        QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, at);
        if (button == remove) {
            EXPECT_EQ(source.urls.size(), 4);
            ASSERT_TRUE(tvx::test::waitUntil([&] { return barTitle() == QStringLiteral("3 / 4"); }));
            // The next tap where the bar was reaches the photo and brings the bars back.
            QTest::lastMouseTimestamp += QTest::mouseDoubleClickInterval;
            QTest::mouseClick(handle, Qt::LeftButton, Qt::NoModifier, at);
            window.advance(0.3);
            EXPECT_FALSE(browser->areControlsHidden());
            EXPECT_EQ(source.urls.size(), 4);
        }
    }
    ASSERT_TRUE(tvx::test::waitUntil([&] { return window.navigation()->topViewController() == window.root(); }));
}

// A swipe up or down on a pushed browser does nothing, and the taps after it work as before it:
// one on the photo fades the bars, one where "<" was brings them back, then "<" leads back,
// however quickly or slowly the taps follow.
TEST_F(PhotoBrowserFixture, AfterAVerticalSwipeTheBarsAndTheBackButtonStillAnswer)
{
    QWidget *top = window.window();
    QWindow *handle = top->windowHandle();
    auto wait = [&](double seconds) {
        QTest::lastMouseTimestamp += ulong(seconds * 1000);
        window.advance(seconds);
    };
    for (double pause : {0.3, 0.7, 1.0, 1.5}) {
        PjPhotoBrowser *browser = open(1, true);
        ASSERT_TRUE(tvx::test::waitUntil([&] { return pageShowsImage(browser, 1); }));
        const QPoint backAt = MediaTestWindow::windowPoint(browser->leftBarButton());
        const QPoint photo(187, 330);
        MediaTestWindow::drag(browser->pagingScrollView(), QPoint(197, 200), QPoint(197, 500));
        wait(pause);
        EXPECT_EQ(window.navigation()->topViewController(), browser) << pause;
        EXPECT_FALSE(browser->areControlsHidden()) << pause;
        QTest::mouseClick(handle, Qt::LeftButton, Qt::NoModifier, photo);
        wait(pause);
        EXPECT_TRUE(browser->areControlsHidden()) << pause;
        QTest::mouseClick(handle, Qt::LeftButton, Qt::NoModifier, backAt);
        wait(pause);
        EXPECT_FALSE(browser->areControlsHidden()) << pause;
        EXPECT_EQ(window.navigation()->topViewController(), browser) << pause;
        QTest::mouseClick(handle, Qt::LeftButton, Qt::NoModifier, backAt);
        ASSERT_TRUE(tvx::test::waitUntil([&] { return window.navigation()->topViewController() == window.root(); }))
            << pause;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Hidden bars stay hidden when the window is resized on the desktop (the navigation bar is laid
// out anew): a tap where "<" is drawn reaches the photo and brings them back. And a page turned
// from tall to wide (a phone turned) stays the page shown, laid out for its new shape.
TEST_F(PhotoBrowserFixture, ResizingOrTurningKeepsThePageAndTheHiddenBars)
{
    PjPhotoBrowser *browser = open(3);
    ASSERT_TRUE(tvx::test::waitUntil([&] { return pageShowsImage(browser, 3); }));
    window.advance(5.1);
    ASSERT_TRUE(browser->areControlsHidden());
    QWidget *top = window.window();
    top->resize(400, 700);
    ASSERT_TRUE(tvx::test::waitUntil([&] { return top->size() == QSize(400, 700); }));
    EXPECT_TRUE(browser->areControlsHidden());
    EXPECT_FALSE(barTakesTaps(browser));

    const QSize upright = browser->size();
    for (const QSize &size : {upright.transposed(), upright}) {
        browser->resize(size);
        EXPECT_EQ(browser->currentIndex(), 3u) << size.width();
        EXPECT_FALSE(browser->isRotating());
        ASSERT_NE(browser->pageDisplayedAtIndex(3), nullptr);
        EXPECT_EQ(browser->pageDisplayedAtIndex(3)->geometry(), browser->frameForPageAtIndex(3)) << size.width();
        EXPECT_DOUBLE_EQ(browser->pagingScrollView()->contentOffset(), browser->contentOffsetForPageAtIndex(3));
        EXPECT_TRUE(browser->areControlsHidden()) << size.width();
        EXPECT_FALSE(barTakesTaps(browser)) << size.width();
    }
    MediaTestWindow::click(browser->leftBarButton());
    window.advance(0.3);
    EXPECT_FALSE(browser->areControlsHidden());
    EXPECT_EQ(window.navigation()->topViewController(), browser);
    EXPECT_EQ(barTitle(), QStringLiteral("4 / 5"));
    top->resize(375, 667);
}

TEST_F(PhotoBrowserFixture, DeletingTheLastPageMovesToTheNewLastPage)
{
    PjPhotoBrowser *browser = open(4, true);
    ASSERT_TRUE(tvx::test::waitUntil([&] { return pageShowsImage(browser, 4); }));
    source.photoBrowserDeleteButtonPressedForPhotoAtIndex(browser, 4);
    EXPECT_EQ(browser->currentIndex(), 3u);
    EXPECT_EQ(barTitle(), QStringLiteral("4 / 4"));
}

TEST_F(PhotoBrowserFixture, ALongPressSavesThePhotoIntoTheAlbum)
{
    PjPhotoBrowser *browser = open(0);
    ASSERT_TRUE(tvx::test::waitUntil([&] { return pageShowsImage(browser, 0); }));
    QWidget *pages = browser->pagingScrollView();
    MediaTestWindow::press(pages);
    window.advance(0.5);
    MediaTestWindow::release(pages);
    auto saveRow = [&]() -> QLabel * {
        for (QrnSheetCell *cell : window.window()->findChildren<QrnSheetCell *>()) {
            if (cell->myLabel() && cell->myLabel()->text() == QStringLiteral("保存至相册") && cell->isVisible())
                return cell->myLabel();
        }
        return nullptr;
    };
    ASSERT_TRUE(tvx::test::waitUntil([&] { return saveRow() != nullptr; }));
    EXPECT_FALSE(browser->areControlsHidden()); // the press was not a tap
    MediaTestWindow::click(saveRow());
    ASSERT_TRUE(tvx::test::waitUntil([&] {
        return RQProgressHUB::hudView() && RQProgressHUB::hudView()->text() == QStringLiteral("成功保存到相册");
    }));
    EXPECT_EQ(RQProgressHUB::hudView()->mode(), RQHUDView::Info); // the information message
    const QStringList saved = QDir(album.filePath(RQPhotoAlbum::SavedFolderName)).entryList({QStringLiteral("*.jpg")});
    ASSERT_EQ(saved.size(), 1);
    const QImage written(QDir(album.filePath(RQPhotoAlbum::SavedFolderName)).filePath(saved.first()));
    EXPECT_EQ(written.size(), QSize(800, 600));
}

TEST_F(PhotoBrowserFixture, SavingIntoAnAlbumThatCannotBeWrittenSaysSo)
{
    PjPhotoBrowser *browser = open(0);
    ASSERT_TRUE(tvx::test::waitUntil([&] { return pageShowsImage(browser, 0); }));
    // The album's folder is a plain file: nothing can go into it.
    const QString blocked = album.filePath(QStringLiteral("not-a-folder"));
    QFile file(blocked);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    RQPhotoAlbum::setAlbumFolder(blocked);
    browser->saveCurrentPhotoToAlbum();
    EXPECT_EQ(RQProgressHUB::hudView()->text(), QStringLiteral("正在保存图片"));
    ASSERT_TRUE(tvx::test::waitUntil([&] {
        return RQProgressHUB::hudView() && RQProgressHUB::hudView()->text() == QStringLiteral("无法写入相册");
    }));
    EXPECT_EQ(RQProgressHUB::hudView()->mode(), RQHUDView::Info);
}

TEST_F(PhotoBrowserFixture, TheBarsFadeAfterFiveSecondsAndATapBringsThemBack)
{
    PjPhotoBrowser *browser = open(0);
    ASSERT_TRUE(tvx::test::waitUntil([&] { return pageShowsImage(browser, 0); }));
    RQNavigationBar *bar = window.navigation()->navigationBar();
    window.advance(4.9);
    EXPECT_FALSE(browser->areControlsHidden());
    EXPECT_TRUE(barTakesTaps(browser));
    window.advance(0.1);
    EXPECT_TRUE(browser->areControlsHidden());
    EXPECT_FALSE(barTakesTaps(browser));

    MediaTestWindow::click(browser->pagingScrollView());
    window.advance(0.2);
    EXPECT_FALSE(browser->areControlsHidden());
    EXPECT_TRUE(barTakesTaps(browser));
    window.advance(5);
    EXPECT_TRUE(browser->areControlsHidden());

    // Leaving the browser gives the bar back as it was.
    window.navigation()->popViewControllerAnimated(false);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_FALSE(bar->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_EQ(bar->barTintColor().alpha(), 255);
}

TEST_F(PhotoBrowserFixture, TheCurrentIndexStaysInsideTheList)
{
    struct Row
    {
        const char *name;
        int photos;
        quint64 asked;
        quint64 index;
    };
    const QList<Row> rows = {
        {"inside", 5, 3, 3},
        {"past the end", 5, 9, 4},
        {"no photos", 0, 2, 0},
    };
    for (const Row &row : rows) {
        BrowserTestSource list;
        for (int n = 0; n < row.photos; ++n)
            list.urls.append(server.imageUrl(QStringLiteral("photo-1")));
        PjPhotoBrowser browser(&list);
        browser.setCurrentPhotoIndex(row.asked);
        EXPECT_EQ(browser.currentIndex(), row.index) << row.name;
    }
}

TEST_F(PhotoBrowserFixture, WithNoPhotosTheBarsStay)
{
    source.urls.clear();
    PjPhotoBrowser *browser = open(0);
    EXPECT_EQ(barTitle(), QString());
    window.advance(10);
    EXPECT_FALSE(browser->areControlsHidden());
    browser->hideControls();
    EXPECT_FALSE(browser->areControlsHidden());
}

TEST_F(PhotoBrowserFixture, ABrowserPushedASecondTimeIsRefused)
{
    PjPhotoBrowser *browser = open(0);
    window.push(browser);
    ASSERT_TRUE(tvx::test::waitUntil([&] { return window.navigation()->viewControllers().count(browser) == 1; }));
    EXPECT_EQ(window.navigation()->topViewController(), browser);
}

// One video among the photos.
class VideoTestSource : public PjPhotoBrowserDelegate
{
public:
    quint64 numberOfPhotosInPhotoBrowser(PjPhotoBrowser *) override { return 1; }
    PjPhotoPtr photoBrowserPhotoAtIndex(PjPhotoBrowser *, quint64) override
    {
        return PjPhoto::videoWithURL(QUrl::fromLocalFile(QStringLiteral("/nonexistent/trip.mp4")));
    }
};

TEST(PhotoBrowserVideo, ThePlayButtonOpensThePlayerWhichNeverTakesTheApplicationDown)
{
    MediaTestWindow window;
    VideoTestSource source;
    auto *browser = new PjPhotoBrowser(&source);
    window.push(browser);
    PjZoomingScrollView *page = browser->pageDisplayedAtIndex(0);
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->displayingVideo());
    ASSERT_NE(page->playButton(), nullptr);
    // A video never shows the failure picture.
    ASSERT_TRUE(tvx::test::waitUntil([&] { return !page->photo()->isLoading(); }));
    EXPECT_EQ(page->failureImageView(), nullptr);

    MediaTestWindow::click(page->playButton());
    auto *player = qobject_cast<PjVideoPlayerViewController *>(window.navigation()->topViewController());
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->url(), QUrl::fromLocalFile(QStringLiteral("/nonexistent/trip.mp4")));
    EXPECT_EQ(browser->currentVideoIndex(), 0u);
    if (!PjVideoPlayerViewController::isPlaybackAvailable()) {
        // This machine lacks parts of the media framework: the player says so and stays until closed.
        ASSERT_NE(player->noticeLabel(), nullptr);
        EXPECT_EQ(player->noticeLabel()->text(), PjVideoPlayerViewController::UnavailableText);
        EXPECT_EQ(player->player(), nullptr);
        player->pressLeftBarButton(nullptr);
    } else {
        // A video that cannot play closes a second after the error.
        QPointer<PjVideoPlayerViewController> guard(player);
        ASSERT_TRUE(tvx::test::waitUntil([&] {
            window.advance(1);
            return !guard || window.navigation()->topViewController() == browser;
        }));
    }
    EXPECT_EQ(window.navigation()->topViewController(), browser);
}

// A video whose address comes from the server a while after it is asked for.
class LateVideoPhoto : public PjPhoto
{
public:
    LateVideoPhoto()
    {
        setIsVideo(true);
        setEmptyImage(true);
    }
    void getVideoURL(QObject *, const std::function<void(const QUrl &)> &completion) override { pending = completion; }
    // Hands the address over, as the answer arriving does.
    void answer(const QUrl &url)
    {
        const auto completion = std::exchange(pending, nullptr);
        completion(url);
    }
    std::function<void(const QUrl &)> pending;
};

class LateVideoSource : public PjPhotoBrowserDelegate
{
public:
    quint64 numberOfPhotosInPhotoBrowser(PjPhotoBrowser *) override { return 1; }
    PjPhotoPtr photoBrowserPhotoAtIndex(PjPhotoBrowser *, quint64) override { return video; }
    QSharedPointer<LateVideoPhoto> video = QSharedPointer<LateVideoPhoto>::create();
};

// While the address is fetched a spinner turns in the middle of the page and no player is up; it
// goes when the address arrives (the player opens) or when none comes (the page stays).
TEST(PhotoBrowserVideo, ASpinnerTurnsOnThePageWhileTheVideoAddressIsFetched)
{
    for (const bool arrives : {true, false}) {
        SCOPED_TRACE(arrives ? "address arrives" : "no address");
        MediaTestWindow window;
        LateVideoSource source;
        auto *browser = new PjPhotoBrowser(&source);
        window.push(browser);
        PjZoomingScrollView *page = browser->pageDisplayedAtIndex(0);
        ASSERT_NE(page, nullptr);
        ASSERT_NE(page->playButton(), nullptr);
        EXPECT_EQ(browser->videoLoadingIndicator(), nullptr);

        MediaTestWindow::click(page->playButton());
        ASSERT_TRUE(source.video->pending);
        RQActivityIndicatorView *spinner = browser->videoLoadingIndicator();
        ASSERT_NE(spinner, nullptr);
        EXPECT_TRUE(spinner->isVisible());
        EXPECT_TRUE(spinner->isAnimating());
        EXPECT_EQ(spinner->mapTo(page->parentWidget(), spinner->rect().center()), page->geometry().center());
        EXPECT_EQ(window.navigation()->topViewController(), browser);
        // A second tap while it loads asks nothing more.
        MediaTestWindow::click(page->playButton());
        EXPECT_EQ(browser->videoLoadingIndicator(), spinner);

        QPointer<RQActivityIndicatorView> guard(spinner);
        source.video->answer(arrives ? QUrl::fromLocalFile(QStringLiteral("/nonexistent/late.mp4")) : QUrl());
        EXPECT_TRUE(guard.isNull());
        EXPECT_EQ(browser->videoLoadingIndicator(), nullptr);
        auto *player = qobject_cast<PjVideoPlayerViewController *>(window.navigation()->topViewController());
        if (arrives) {
            ASSERT_NE(player, nullptr);
            EXPECT_EQ(player->url(), QUrl::fromLocalFile(QStringLiteral("/nonexistent/late.mp4")));
        } else {
            EXPECT_EQ(player, nullptr);
            EXPECT_EQ(browser->currentVideoIndex(), PjPhotoBrowser::NoIndex);
        }
    }
}

TEST(PhotoBrowserVideo, WithoutTheMediaModuleThePlayerSaysSo)
{
    QTemporaryDir emptyFolder;
    RQModuleLoader::setSearchFolders({emptyFolder.path()});
    MediaTestWindow window;
    auto *player = new PjVideoPlayerViewController(QUrl::fromLocalFile(QStringLiteral("/nonexistent/trip.mp4")));
    window.push(player);
    RQModuleLoader::setSearchFolders({});
    ASSERT_NE(player->noticeLabel(), nullptr);
    EXPECT_TRUE(player->noticeLabel()->isVisible());
    EXPECT_EQ(player->noticeLabel()->text(), PjVideoPlayerViewController::UnavailableText);
    EXPECT_EQ(player->player(), nullptr);
}

// After turning a page the bars come back with a tap, and both bar buttons take the first tap at
// the place where they are drawn: 🗑 deletes the photo, "<" leads back.
TEST_F(PhotoBrowserFixture, AfterTurningAPageTheDeleteAndBackButtonsTakeTheirFirstTaps)
{
    PjPhotoBrowser *browser = open(0, true);
    ASSERT_TRUE(tvx::test::waitUntil([&] { return pageShowsImage(browser, 0); }));
    MediaTestWindow::drag(browser->pagingScrollView(), QPoint(300, 300), QPoint(60, 300));
    ASSERT_TRUE(tvx::test::waitUntil([&] { return browser->currentIndex() == 1; }));
    window.advance(0.5);
    MediaTestWindow::click(browser->pagingScrollView());
    window.advance(0.5);
    ASSERT_FALSE(browser->areControlsHidden());
    QWidget *top = window.window();
    QAbstractButton *remove =
        window.navigation()->navigationBar()->findChild<QAbstractButton *>(QStringLiteral("PjPhotoBrowserDeleteButton"));
    ASSERT_NE(remove, nullptr);
    const QPoint removeAt = MediaTestWindow::windowPoint(remove);
    EXPECT_EQ(top->childAt(removeAt), remove);
    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, Qt::NoModifier, removeAt);
    EXPECT_EQ(source.urls.size(), 4);
    ASSERT_TRUE(tvx::test::waitUntil([&] { return barTitle() == QStringLiteral("2 / 4"); }));
    // The back button where it is drawn, tapped as a finger does, with no wait after the delete.
    const QPoint backAt = MediaTestWindow::windowPoint(browser->leftBarButton());
    EXPECT_EQ(top->childAt(backAt), browser->leftBarButton());
    QTest::lastMouseTimestamp -= QTest::mouseDoubleClickInterval;
    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, Qt::NoModifier, backAt);
    ASSERT_TRUE(tvx::test::waitUntil([&] { return window.navigation()->topViewController() == window.root(); }));
}

// A page whose picture comes late: the bars fade on their clock while it loads. A tap where 🗑 or
// "<" was drawn then lands on the photo and only brings the bars back (a faded bar takes no
// taps); once they show again, both take their first tap where they are drawn, before and after
// the picture has arrived.
TEST_F(PhotoBrowserFixture, WhileAndAfterALatePictureArrivesTheDrawnBarButtonsTakeTheirTaps)
{
    server.backend().injectFault(DemoMediaLibrary::ImageAction, DemoFault::hold(), 1);
    PjPhotoBrowser *browser = open(0, true);
    ASSERT_TRUE(tvx::test::waitUntil([&] { return server.imageRequestCount() == 1; }));
    QWidget *top = window.window();
    QWindow *handle = top->windowHandle();
    auto *remove =
        window.navigation()->navigationBar()->findChild<QAbstractButton *>(QStringLiteral("PjPhotoBrowserDeleteButton"));
    ASSERT_NE(remove, nullptr);
    const QPoint removeAt = MediaTestWindow::windowPoint(remove);
    const QPoint backAt = MediaTestWindow::windowPoint(browser->leftBarButton());
    auto tapAt = [&](const QPoint &at) {
        QTest::lastMouseTimestamp += QTest::mouseDoubleClickInterval; // a tap of its own
        QTest::mouseClick(handle, Qt::LeftButton, Qt::NoModifier, at);
    };
    struct Row
    {
        const char *name;
        bool pictureArrives;
    };
    for (const Row &row : {Row{"while the picture loads", false}, Row{"after it arrived", true}}) {
        SCOPED_TRACE(row.name);
        if (row.pictureArrives) {
            server.backend().releaseHeldReplies();
            ASSERT_TRUE(tvx::test::waitUntil([&] { return pageShowsImage(browser, 0); }));
        } else {
            EXPECT_FALSE(pageShowsImage(browser, 0));
        }
        window.advance(5.1);
        ASSERT_TRUE(browser->areControlsHidden());
        EXPECT_DOUBLE_EQ(barOpacity(), 0.0);
        EXPECT_FALSE(barTakesTaps(browser));
        const qsizetype before = source.urls.size();
        tapAt(removeAt);
        window.advance(0.3);
        EXPECT_FALSE(browser->areControlsHidden());
        EXPECT_DOUBLE_EQ(barOpacity(), 1.0);
        EXPECT_EQ(source.urls.size(), before);
        EXPECT_EQ(top->childAt(removeAt), remove);
        EXPECT_EQ(top->childAt(backAt), browser->leftBarButton());
        tapAt(removeAt);
        EXPECT_EQ(source.urls.size(), before - 1);
        ASSERT_TRUE(tvx::test::waitUntil(
            [&] { return barTitle() == QStringLiteral("1 / %1").arg(before - 1); }));
    }
    tapAt(backAt);
    ASSERT_TRUE(tvx::test::waitUntil([&] { return window.navigation()->topViewController() == window.root(); }));
}

// A screen pushed over the browser keeps the browser's bar look; the screen below gets its own
// back only when the browser is popped.
TEST_F(PhotoBrowserFixture, TheBarLookGoesBackOnlyWhenTheBrowserIsPopped)
{
    PjPhotoBrowser *browser = open(0);
    RQNavigationBar *bar = window.navigation()->navigationBar();
    const QColor browserLook = bar->barTintColor();
    ASSERT_LT(browserLook.alpha(), 255);
    window.push(new BaseViewController);
    EXPECT_EQ(bar->barTintColor(), browserLook);
    window.navigation()->popViewControllerAnimated(false);
    ASSERT_EQ(window.navigation()->topViewController(), browser);
    EXPECT_EQ(bar->barTintColor(), browserLook);
    window.navigation()->popViewControllerAnimated(false);
    EXPECT_EQ(bar->barTintColor().alpha(), 255);
}

} // namespace

namespace {

// The bar items of a pushed browser are the pictures themselves, as large as their images,
// each behind an 8-point space from the bar's margin: "<" at 24 points from the window's left
// edge, the 22-point trash icon ending 24 points from its right edge. A tap where each picture
// is drawn reaches it.
TEST_F(PhotoBrowserFixture, TheBackAndDeletePicturesStandEightPointsInsideTheBarsMargins)
{
    PjPhotoBrowser *browser = open(1, true);
    QWidget *top = window.window();
    ASSERT_EQ(top->size(), QSize(375, 667));
    RQNavigationBar *bar = window.navigation()->navigationBar();
    auto *remove = bar->findChild<RQBaseButton *>(QStringLiteral("PjPhotoBrowserDeleteButton"));
    ASSERT_NE(remove, nullptr);
    auto *back = qobject_cast<RQBaseButton *>(browser->leftBarButton());
    ASSERT_NE(back, nullptr);
    RQNavigationItem *item = browser->navigationItem();
    struct Row
    {
        const char *name;
        RQBaseButton *button;
        QList<RQBarButtonItem *> items;
        QString image;
        QRect inWindow;
    };
    const int barTop = bar->mapTo(top, QPoint(0, 0)).y();
    const QList<Row> rows = {
        {"back", back, item->leftBarButtonItems(), QStringLiteral("public_back_btu_normal"), QRect(24, barTop, 44, 44)},
        {"delete", remove, item->rightBarButtonItems(), QStringLiteral("image_delete"), QRect(375 - 24 - 22, barTop + 11, 22, 22)},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_EQ(row.items.size(), 2);
        EXPECT_TRUE(row.items.at(0)->isFixedSpace());
        EXPECT_DOUBLE_EQ(row.items.at(0)->width(), 8);
        EXPECT_EQ(row.items.at(1)->customView(), row.button);
        // The picture is the button's background, not an image inside a larger button.
        const QPixmap picture = RQImage::pixmapNamed(row.image);
        EXPECT_EQ(row.button->backgroundImageForState(RQBaseButton::Normal).cacheKey(), picture.cacheKey());
        EXPECT_TRUE(row.button->imageForState(RQBaseButton::Normal).isNull());
        EXPECT_EQ(QRect(row.button->mapTo(top, QPoint(0, 0)), row.button->size()), row.inWindow);
        EXPECT_EQ(top->childAt(row.inWindow.center()), row.button);
    }
    // No other button is left on the bar (the screen's first back button has gone).
    QList<QAbstractButton *> shown;
    for (QAbstractButton *button : bar->findChildren<QAbstractButton *>()) {
        if (button->isVisible())
            shown.append(button);
    }
    EXPECT_EQ(shown.size(), 2);
    // The back picture draws its "<" 16 to 25 points into its frame: at 40 to 49 in the window.
    EXPECT_EQ(top->childAt(QPoint(44, barTop + 22)), back);
    EXPECT_NE(top->childAt(QPoint(20, barTop + 22)), back);

    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, Qt::NoModifier, rows.at(1).inWindow.center());
    EXPECT_EQ(source.urls.size(), 4);
    QTest::lastMouseTimestamp += QTest::mouseDoubleClickInterval;
    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(44, barTop + 22));
    ASSERT_TRUE(tvx::test::waitUntil([&] { return window.navigation()->topViewController() == window.root(); }));
}

// A browser that is the first screen of its stack has no back button; its one right item is
// "完成", in place of the delete button.
TEST(PhotoBrowserBar, ABrowserFirstOnItsStackShowsTheDoneButtonOnly)
{
    MediaTestServer server;
    QList<PjPhotoPtr> photos{PjPhoto::photoWithURL(server.imageUrl(QStringLiteral("photo-1")))};
    auto *browser = new PjPhotoBrowser(photos);
    browser->setDisplayDeleteButton(true);
    BaseNavigationController navigation(browser);
    navigation.show();
    EXPECT_TRUE(browser->leftBarButton()->isHidden());
    EXPECT_EQ(navigation.navigationBar()->findChild<QWidget *>(QStringLiteral("PjPhotoBrowserDeleteButton")), nullptr);
    ASSERT_NE(browser->navigationItem()->rightBarButtonItem(), nullptr);
    EXPECT_EQ(browser->rightBarButton(), browser->navigationItem()->rightBarButtonItem()->customView());
    EXPECT_EQ(browser->rightBarButton()->currentTitle(), QStringLiteral("完成"));
}

// The bar's alpha and its take on taps always agree: a bar whose fading is taken away from it
// is drawn whole and takes taps again.
TEST_F(PhotoBrowserFixture, ABarDrawnWholeAgainTakesTapsWhateverTookItsFadingAway)
{
    PjPhotoBrowser *browser = open(0, true);
    ASSERT_TRUE(tvx::test::waitUntil([&] { return pageShowsImage(browser, 0); }));
    RQNavigationBar *bar = window.navigation()->navigationBar();
    window.advance(5.1);
    ASSERT_TRUE(browser->areControlsHidden());
    ASSERT_FALSE(barTakesTaps(browser));
    bar->setGraphicsEffect(nullptr);
    EXPECT_DOUBLE_EQ(barOpacity(), 1.0);
    EXPECT_TRUE(barTakesTaps(browser));
    // Taps on the photo then show and fade the bars as usual, the taps following what is drawn.
    for (const bool hidden : {false, true}) {
        MediaTestWindow::click(browser->pagingScrollView());
        window.advance(0.5);
        EXPECT_EQ(browser->areControlsHidden(), hidden);
        EXPECT_DOUBLE_EQ(barOpacity(), hidden ? 0.0 : 1.0);
        EXPECT_EQ(barTakesTaps(browser), !hidden);
    }
}

// The bar is shared by the screens of the stack: the browser's clock, started while another
// screen covers it, fades nothing of that screen's bar; back on the browser, its bars show and
// its "<" takes the first tap.
TEST_F(PhotoBrowserFixture, TheBrowsersClockNeverFadesTheBarOfAScreenAboveIt)
{
    PjPhotoBrowser *browser = open(0, true);
    ASSERT_TRUE(tvx::test::waitUntil([&] { return pageShowsImage(browser, 0); }));
    auto *cover = new BaseViewController;
    window.push(cover);
    ASSERT_EQ(window.navigation()->topViewController(), cover);
    QWidget *top = window.window();
    // The opener turns the covered browser's page (its delegate may): the fade clock starts.
    browser->setCurrentPhotoIndex(1);
    window.advance(5.5);
    EXPECT_DOUBLE_EQ(barOpacity(), 1.0);
    const QPoint coverBack = MediaTestWindow::windowPoint(cover->leftBarButton());
    EXPECT_EQ(top->childAt(coverBack), cover->leftBarButton());

    window.navigation()->popViewControllerAnimated(false);
    ASSERT_EQ(window.navigation()->topViewController(), browser);
    EXPECT_FALSE(browser->areControlsHidden());
    EXPECT_TRUE(barTakesTaps(browser));
    QTest::lastMouseTimestamp += QTest::mouseDoubleClickInterval;
    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, Qt::NoModifier, MediaTestWindow::windowPoint(browser->leftBarButton()));
    ASSERT_TRUE(tvx::test::waitUntil([&] { return window.navigation()->topViewController() == window.root(); }));
}

// The bill's side on a delete: it takes the photo away and reloads the browser at once, inside
// the click on 🗑, and notes what the reload left of the page shown.
class ReloadWatchingSource : public BrowserTestSource
{
public:
    void photoBrowserDeleteButtonPressedForPhotoAtIndex(PjPhotoBrowser *browser, quint64 index) override
    {
        QPointer<PjZoomingScrollView> page = browser->pageDisplayedAtIndex(index);
        pageBefore = page;
        BrowserTestSource::photoBrowserDeleteButtonPressedForPhotoAtIndex(browser, index);
        pageKeptThroughTheClick = !page.isNull();
        titleRightAfter = browser->title();
    }
    QPointer<PjZoomingScrollView> pageBefore;
    bool pageKeptThroughTheClick = false;
    QString titleRightAfter;
};

// A delete's reload takes nothing of the window away inside the click that asked for it: the
// title is new at once, the pages are laid out anew after the click.
TEST_F(PhotoBrowserFixture, ADeletesReloadLeavesThePagesUntilTheClickIsDelivered)
{
    ReloadWatchingSource watching;
    watching.urls = source.urls;
    auto *browser = new PjPhotoBrowser(&watching);
    browser->setDisplayDeleteButton(true);
    browser->setCurrentPhotoIndex(1);
    window.push(browser);
    ASSERT_TRUE(tvx::test::waitUntil([&] { return pageShowsImage(browser, 1); }));
    QWidget *top = window.window();
    QWidget *remove = window.navigation()->navigationBar()->findChild<QWidget *>(QStringLiteral("PjPhotoBrowserDeleteButton"));
    ASSERT_NE(remove, nullptr);
    const QPoint at = MediaTestWindow::windowPoint(remove);
    ASSERT_EQ(top->childAt(at), remove);
    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_EQ(watching.urls.size(), 4);
    EXPECT_TRUE(watching.pageKeptThroughTheClick);
    EXPECT_EQ(watching.titleRightAfter, QStringLiteral("2 / 4"));
    ASSERT_TRUE(tvx::test::waitUntil([&] {
        PjZoomingScrollView *page = browser->pageDisplayedAtIndex(1);
        return watching.pageBefore.isNull() && page && page->photo()
               && page->photo()->photoURL() == server.imageUrl(QStringLiteral("photo-3"));
    }));
    ASSERT_TRUE(tvx::test::waitUntil([&] { return pageShowsImage(browser, 1); }));
    // And both buttons take their next taps.
    ASSERT_EQ(top->childAt(at), remove);
    QTest::lastMouseTimestamp += QTest::mouseDoubleClickInterval;
    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_EQ(watching.urls.size(), 3);
    QTest::lastMouseTimestamp += QTest::mouseDoubleClickInterval;
    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, Qt::NoModifier, MediaTestWindow::windowPoint(browser->leftBarButton()));
    ASSERT_TRUE(tvx::test::waitUntil([&] { return window.navigation()->topViewController() == window.root(); }));
}

} // namespace
