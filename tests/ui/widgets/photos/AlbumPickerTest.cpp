/*
 * Drives the album picker as a user does, over real picture files that each test writes into a
 * pictures folder emptied beforehand. The fixture opens an album in a phone-sized window, waits
 * for its model to load, and records what the finished signal hands back and how often. Thumbnails
 * and folder lists arrive later than the calls that ask for them, so tests poll before they look
 * or tap. The last two tests call the chooser, which blocks in a loop of its own; timers started
 * beforehand do the tapping from inside that loop.
 */
#include "BaseNavigationController.h"
#include "MediaTestWindow.h"
#include "RQAlbumFileChooser.h"
#include "RQAlbumGridView.h"
#include "RQAlbumPickerModel.h"
#include "RQAlbumPickerView.h"
#include "RQFolderListView.h"
#include "RQBaseButton.h"
#include "RQHUDView.h"
#include "RQNavigationBar.h"
#include "RQNotificationCenter.h"
#include "RQProgressHUB.h"
#include "TestPictures.h"
#include "TestScreenshot.h"
#include "TestSupport.h"

#include <QApplication>
#include <QPushButton>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QStandardPaths>
#include <QTimer>
#include <gtest/gtest.h>

using tvx::test::waitUntil;

namespace {

// A pictures folder in the test's own home: pictures of known colours and ages, a folder of
// invoices, and files that are no pictures.
class AlbumPickerFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
        ASSERT_TRUE(pictures.startsWith(tvx::test::profileDir())) << pictures.toStdString();
        // Files left from an earlier test would change the order and the counts, so each test
        // begins with an empty folder that holds just the empty 发票.
        QDir(pictures).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(pictures + QStringLiteral("/发票")));
    }
    void TearDown() override
    {
        // The message view is shared by the whole program, so a message left on show would reach
        // the next test.
        RQProgressHUB::dismiss();
        QDir(pictures).removeRecursively();
    }
    // The age decides the place in the album, and the path returned is the one to compare with
    // filePath() or the files handed back.
    QString picture(const QString &relative, const QColor &colour, int minutesAgo)
    {
        return tvx::test::writeAgedPicture(pictures + QLatin1Char('/') + relative, colour, minutesAgo);
    }
    RQAlbumPickerView *openAlbum(int maximum)
    {
        auto *album = new RQAlbumPickerView(maximum, window.window());
        album->setGeometry(window.window()->rect());
        album->show();
        album->raise();
        // Connected before the load, so no finished signal can be missed.
        connect(album);
        album->model()->load();
        // EXPECT and not ASSERT: a fatal assertion returns without a value, which a function that
        // returns the album cannot do.
        EXPECT_TRUE(waitUntil([&] { return album->model()->isLoaded(); }));
        return album;
    }
    void connect(RQAlbumPickerView *album)
    {
        // The empty list of a cancel looks the same as no signal at all, so the count is kept
        // beside the files. The qualified name is needed because the fixture's own connect() hides
        // QObject's.
        QObject::connect(album, &RQAlbumPickerView::finished, [this](const QStringList &files) {
            handedBack = files;
            ++finishedCount;
        });
    }
    void tapTile(RQAlbumPickerView *album, int index)
    {
        // The tap goes to the window at the tile's place, so a tile scrolled out of sight has to
        // be brought in first.
        album->ensureTileVisible(index);
        tvx::test::tapOnWindow(album->gridView(), album->gridView()->tileRect(index).center());
    }
    static QString hudText()
    {
        RQHUDView *hud = RQProgressHUB::hudView();
        return hud ? hud->text() : QString();
    }
    QColor shownColour(RQAlbumPickerView *album, int index)
    {
        // The colour is read from what the window draws, not from the model. The point lies a
        // third in from the left and a third up from the bottom: (30, 59) in a tile of 90 by 90 at
        // the origin. A thumbnail not yet drawn gives another colour, so callers poll.
        const QImage shot = window.window()->grab().toImage();
        const QRect tile = album->gridView()->tileRect(index);
        return shot.pixelColor(album->gridView()->mapTo(window.window(), tile.bottomLeft() + QPoint(tile.width() / 3, -tile.height() / 3)));
    }

    MediaTestWindow window;
    QString pictures;
    QStringList handedBack;
    int finishedCount = 0;
};

TEST_F(AlbumPickerFixture, ThePicturesOfEveryFolderShowNewestFirstAndAFolderShowsItsOwn)
{
    // The files are written in another order than their ages of 300, 5, 60 and 120 minutes, so
    // creation order or name order would not pass for newest first.
    const QString old = picture(QStringLiteral("old.png"), Qt::red, 300);
    const QString invoice = picture(QStringLiteral("发票/invoice.png"), Qt::green, 5);
    const QString recent = picture(QStringLiteral("recent.jpg"), Qt::blue, 60);
    const QString olderInvoice = picture(QStringLiteral("发票/older.png"), Qt::yellow, 120);
    QFile notes(pictures + QStringLiteral("/notes.txt"));
    // Opening for writing creates the file; it must not turn up among the pictures.
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));

    RQAlbumPickerView *album = openAlbum(9);
    EXPECT_EQ(album->navigationBar()->titleLabel()->text(), QStringLiteral("所有照片"));
    // The bar's title in the size of every screen's title.
    auto *screens = qobject_cast<BaseNavigationController *>(window.window());
    ASSERT_TRUE(screens);
    // QFont answers -1 for the unit it was not set in, so comparing one unit alone could match -1
    // with -1. Both are compared.
    EXPECT_EQ(album->navigationBar()->titleLabel()->font().pixelSize(), screens->navigationBar()->titleLabel()->font().pixelSize());
    EXPECT_EQ(album->navigationBar()->titleLabel()->font().pointSizeF(), screens->navigationBar()->titleLabel()->font().pointSizeF());
    QStringList shown;
    for (const RQPhotoAsset &asset : album->model()->shownAssets())
        shown << asset.filePath();
    EXPECT_EQ(shown, QStringList({invoice, recent, olderInvoice, old}));
    // What the grid draws: the newest green first, the oldest red last.
    const QList<QColor> colours{Qt::green, Qt::blue, Qt::yellow, Qt::red};
    ASSERT_TRUE(waitUntil([&] {
        for (int n = 0; n < 4; ++n) {
            if (shownColour(album, n) != colours.at(n))
                return false;
        }
        return true;
    }));

    // The folders: the pictures folder's own, then 发票; choosing one shows its pictures alone.
    tvx::test::tapOnWindow(album->groupsButton());
    ASSERT_TRUE(waitUntil([&] { return album->groupsView()->isVisible(); }));
    EXPECT_EQ(album->navigationBar()->titleLabel()->text(), QStringLiteral("相册"));
    ASSERT_EQ(album->model()->groups().size(), 3);
    // 发票 comes last of the three groups, at index 2, the same index that groupRow() takes below.
    EXPECT_EQ(album->model()->groups().at(2).name, QStringLiteral("发票"));
    tvx::test::tapOnWindow(album->groupRow(2));
    ASSERT_TRUE(waitUntil([&] { return album->gridScrollArea()->isVisible(); }));
    EXPECT_EQ(album->navigationBar()->titleLabel()->text(), QStringLiteral("发票"));
    ASSERT_EQ(album->model()->shownAssets().size(), 2);
    EXPECT_EQ(album->model()->shownAssets().first().filePath(), invoice);
    ASSERT_TRUE(waitUntil([&] { return shownColour(album, 0) == QColor(Qt::green) && shownColour(album, 1) == QColor(Qt::yellow); }));
}

TEST_F(AlbumPickerFixture, TheCallersMaximumHoldsAndTheChoicesComeBackInTheOrderTapped)
{
    QStringList files;
    // Picture n is n minutes old and newest comes first, so tile n shows files.at(n) and the taps
    // below can use the same numbers.
    for (int n = 0; n < 4; ++n)
        files << picture(QStringLiteral("p%1.png").arg(n), QColor::fromHsv(n * 60, 200, 200), n);
    struct Case { int maximum; QList<int> taps; QStringList expected; bool refused; };
    // In the second case the choices run 1, then 1 and 3, then 3 alone, then 3 and 0. The order is
    // that of the taps that still count, not that of the tiles.
    const QList<Case> cases{
        {2, {2, 0, 1}, {files.at(2), files.at(0)}, true},      // the third choice is refused
        {3, {1, 3, 1, 0}, {files.at(3), files.at(0)}, false},  // a second tap takes a choice back
        {1, {0, 3}, {files.at(3)}, false},                     // one picture: a new choice replaces
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.maximum);
        // The cases share one window and one fixture, so the old message, files and count are
        // cleared; otherwise a refusal from the first case could answer for a later one.
        RQProgressHUB::dismiss();
        handedBack.clear();
        finishedCount = 0;
        RQAlbumPickerView *album = openAlbum(c.maximum);
        EXPECT_FALSE(album->doneButton()->isEnabled());
        for (int index : c.taps)
            tapTile(album, index);
        EXPECT_EQ(album->model()->selectedFiles(), c.expected);
        if (c.refused) {
            EXPECT_TRUE(waitUntil([&] { return hudText() == QStringLiteral("你最多只能选择%1张照片").arg(c.maximum); })) << hudText().toStdString();
        }
        // The title counts what is chosen, not what was tapped: four taps in the second case still
        // give 完成(2).
        EXPECT_EQ(album->doneButton()->currentTitle(), QStringLiteral("完成(%1)").arg(c.expected.size()));
        EXPECT_TRUE(album->doneButton()->isVisible());
        // geometry() is relative to the button's parent, so it is moved by the parent's place in
        // the window before it is compared with the window's 375 by 667.
        EXPECT_TRUE(window.window()->rect().contains(album->doneButton()->geometry().translated(album->doneButton()->parentWidget()->mapTo(window.window(), QPoint()))));
        tvx::test::tapOnWindow(album->doneButton());
        ASSERT_TRUE(waitUntil([&] { return finishedCount == 1; }));
        EXPECT_EQ(handedBack, c.expected);
        EXPECT_FALSE(album->isVisible());
        // A finished album only hides itself. It is deleted here so that the next case does not
        // find it in the window.
        delete album;
    }
}

TEST_F(AlbumPickerFixture, CancelHandsNothingBackAndAnEmptyFolderSaysSo)
{
    // The pictures folder holds nothing but the empty 发票, so the album has nothing to show.
    RQAlbumPickerView *album = openAlbum(90);
    EXPECT_TRUE(album->emptyLabel()->isVisible());
    EXPECT_EQ(album->emptyLabel()->text(), QStringLiteral("没有找到图片"));
    tvx::test::tapOnWindow(album->cancelButton());
    // The count proves that cancelling does report back, if only with an empty list.
    ASSERT_TRUE(waitUntil([&] { return finishedCount == 1; }));
    EXPECT_TRUE(handedBack.isEmpty());
}

TEST_F(AlbumPickerFixture, OtherPlacesListsTheFoldersByNameAndAFoldersPicturesJoinTheAlbum)
{
    picture(QStringLiteral("here.png"), Qt::red, 1);
    const QString home = QDir::homePath();
    // mkpath() makes the parents too, so 出差照片 gets a subfolder, which has to appear as a row of
    // its own later.
    ASSERT_TRUE(QDir().mkpath(home + QStringLiteral("/出差照片/北京")));
    ASSERT_TRUE(QDir().mkpath(home + QStringLiteral("/.hidden")));
    const QString newer = tvx::test::writeAgedPicture(home + QStringLiteral("/出差照片/ticket.png"), Qt::cyan, 1);
    tvx::test::writeAgedPicture(home + QStringLiteral("/出差照片/hotel.png"), Qt::magenta, 30);
    RQAlbumPickerView *album = openAlbum(1);
    EXPECT_EQ(album->otherPlacesButton()->currentTitle(), QStringLiteral("其他位置…"));

    // The home folder first, named, never by its path; hidden folders are left out.
    tvx::test::tapOnWindow(album->otherPlacesButton());
    RQFolderListView *folders = album->folderList();
    ASSERT_TRUE(folders);
    // The list of folders is read after the tap returns, so its rows are not there at once.
    ASSERT_TRUE(waitUntil([&] { return folders->isLoaded(); }));
    EXPECT_TRUE(folders->isVisible());
    EXPECT_EQ(folders->navigationBar()->findChild<QLabel *>()->text(), QStringLiteral("个人文件夹"));
    QStringList rows;
    for (RQBaseButton *row : folders->folderRows())
        rows << row->currentTitle();
    EXPECT_TRUE(rows.contains(QStringLiteral("出差照片"))) << rows.join(QLatin1Char(' ')).toStdString();
    EXPECT_FALSE(rows.contains(QStringLiteral(".hidden")));
    // Goes through every label, not just the title, so that the path shows up nowhere on the
    // screen.
    for (QLabel *label : folders->findChildren<QLabel *>())
        EXPECT_FALSE(label->text().contains(home)) << label->text().toStdString();

    // Into a folder and up again; then into it to take its pictures.
    const auto tapRow = [&](const QString &title) {
        // Tells whether the row was there, so a missing folder fails at the tap and not in the
        // wait after it.
        for (RQBaseButton *row : folders->folderRows()) {
            if (row->currentTitle() == title) {
                tvx::test::tapOnWindow(row);
                return true;
            }
        }
        return false;
    };
    ASSERT_TRUE(tapRow(QStringLiteral("出差照片")));
    ASSERT_TRUE(waitUntil([&] { return folders->folder().title == QStringLiteral("出差照片"); }));
    ASSERT_TRUE(folders->picturesRow());
    // Only pictures that lie directly in the folder count: the two written above, with 北京 listed
    // as a folder.
    EXPECT_EQ(folders->picturesRow()->currentTitle(), QStringLiteral("本文件夹的图片（2）"));
    ASSERT_EQ(folders->folderRows().size(), 1);
    EXPECT_EQ(folders->folderRows().first()->currentTitle(), QStringLiteral("北京"));
    tvx::test::saveScreenshot(window.window(), QStringLiteral("album-other-places.png"));
    ASSERT_TRUE(tvx::test::tapOnWindow(folders->upButton()));
    ASSERT_TRUE(waitUntil([&] { return folders->folder().title == QStringLiteral("个人文件夹"); }));
    ASSERT_TRUE(tapRow(QStringLiteral("出差照片")));
    // The title alone is not enough here, because the next step taps the pictures row.
    ASSERT_TRUE(waitUntil([&] { return folders->folder().title == QStringLiteral("出差照片") && folders->picturesRow(); }));
    tvx::test::tapOnWindow(folders->picturesRow());
    // Taking a folder's pictures closes the list and makes that folder the album's current one. It
    // is no final choice, so finished must not have been sent yet.
    EXPECT_FALSE(folders->isVisible());
    EXPECT_EQ(album->model()->currentTitle(), QStringLiteral("出差照片"));
    ASSERT_EQ(album->model()->shownAssets().size(), 2);
    EXPECT_EQ(album->model()->shownAssets().first().filePath(), newer);
    EXPECT_EQ(finishedCount, 0);

    // Chosen from there like any picture of the album.
    tapTile(album, 0);
    tvx::test::tapOnWindow(album->doneButton());
    ASSERT_EQ(finishedCount, 1);
    EXPECT_EQ(handedBack, QStringList{newer});
}

TEST_F(AlbumPickerFixture, OtherPlacesCancelsBackToTheAlbumAndAnEmptyFolderSaysSo)
{
    // One picture keeps the album itself from being empty, so the empty message checked below can
    // come only from the folder list.
    picture(QStringLiteral("here.png"), Qt::red, 1);
    ASSERT_TRUE(QDir().mkpath(QDir::homePath() + QStringLiteral("/空文件夹")));
    RQAlbumPickerView *album = openAlbum(1);
    tvx::test::tapOnWindow(album->otherPlacesButton());
    RQFolderListView *folders = album->folderList();
    ASSERT_TRUE(folders && waitUntil([&] { return folders->isLoaded(); }));
    for (RQBaseButton *row : folders->folderRows()) {
        if (row->currentTitle() == QStringLiteral("空文件夹"))
            tvx::test::tapOnWindow(row);
    }
    ASSERT_TRUE(waitUntil([&] { return folders->folder().title == QStringLiteral("空文件夹"); }));
    // A folder without pictures has no such row at all, rather than one that counts to zero.
    EXPECT_FALSE(folders->picturesRow());
    EXPECT_TRUE(folders->emptyLabel()->isVisible());
    EXPECT_EQ(folders->emptyLabel()->text(), QStringLiteral("这里没有图片或文件夹"));

    tvx::test::tapOnWindow(folders->cancelButton());
    // This cancel belongs to the folder list alone: the album stays open with its own title, and
    // no finished signal goes out.
    EXPECT_FALSE(folders->isVisible());
    EXPECT_TRUE(album->isVisible());
    EXPECT_EQ(album->model()->currentTitle(), QStringLiteral("所有照片"));
    // Opened again, it is where the user left it.
    tvx::test::tapOnWindow(album->otherPlacesButton());
    // The same list object is shown again, which is how it still knows its folder.
    EXPECT_TRUE(folders->isVisible());
    EXPECT_EQ(folders->folder().title, QStringLiteral("空文件夹"));
    EXPECT_EQ(finishedCount, 0);
}

TEST_F(AlbumPickerFixture, HundredsOfPicturesReadOnlyTheThumbnailsInSight)
{
    for (int n = 0; n < 300; ++n)
        picture(QStringLiteral("many-%1.png").arg(n), QColor::fromHsv(n % 360, 180, 220), n);
    RQAlbumPickerView *album = openAlbum(90);
    // The model lists all 300 at once; what is held back is the reading of thumbnails.
    ASSERT_EQ(album->model()->shownAssets().size(), 300);
    ASSERT_TRUE(waitUntil([&] { return album->gridView()->hasThumbnail(0); }));
    // The count covers every request so far. The jump to tile 299 may add one more screenful, but
    // reading the tiles passed over would take it towards 300 and break the second limit.
    EXPECT_LT(album->gridView()->requestedThumbnailCount(), 60);
    album->ensureTileVisible(299);
    ASSERT_TRUE(waitUntil([&] { return album->gridView()->hasThumbnail(299); }));
    EXPECT_LT(album->gridView()->requestedThumbnailCount(), 120);
}

TEST_F(AlbumPickerFixture, TheChooserWaitsForTheAlbumAndASignOutClosesIt)
{
    const QString chosen = picture(QStringLiteral("receipt.png"), Qt::darkCyan, 1);
    picture(QStringLiteral("older.png"), Qt::gray, 10);
    // The chooser runs its own loop: an album still open after a while is closed here, so that
    // a fault fails the test instead of hanging it.
    bool forcedShut = false;
    QTimer watchdog;
    watchdog.setInterval(10000);
    QObject::connect(&watchdog, &QTimer::timeout, [&] {
        // chooseImages() does not return while an album is open, so the way out has to come from a
        // timer, which still fires inside the chooser's loop.
        for (RQAlbumPickerView *album : window.window()->findChildren<RQAlbumPickerView *>()) {
            if (album->isVisible()) {
                forcedShut = true;
                album->cancel();
            }
        }
    });
    watchdog.start();
    QTimer driver;
    driver.setInterval(50);
    bool shot = false;
    QObject::connect(&driver, &QTimer::timeout, [&] {
        auto *album = window.window()->findChild<RQAlbumPickerView *>(QStringLiteral("receiptAlbum"));
        // Waits for the second thumbnail too, so that the screenshot shows both pictures. Until
        // then each tick simply returns and the next one looks again.
        if (!album || !album->isVisible() || !album->model()->isLoaded() || !album->gridView()->hasThumbnail(1))
            return;
        // Stopped before the taps, so that no later tick can tap a second time.
        driver.stop();
        tapTile(album, 0);
        if (!shot) {
            shot = true;
            const QImage image = window.window()->grab().toImage();
            EXPECT_EQ(image.size(), QSize(375, 667));
            tvx::test::saveScreenshot(window.window(), image, QStringLiteral("album-picker.png"));
        }
        tvx::test::tapOnWindow(album->doneButton());
    });
    driver.start();
    // Both timers must be running before this call, as nothing after it happens until the album
    // closes. The name given here is the one the driver searches for.
    EXPECT_EQ(RQAlbumFileChooser::chooseImages(window.root(), 90, QStringLiteral("receiptAlbum")), QStringList{chosen});
    EXPECT_TRUE(shot);
    EXPECT_FALSE(forcedShut);

    // A sign-out while the album is open hands nothing back.
    QTimer signOut;
    signOut.setInterval(50);
    QObject::connect(&signOut, &QTimer::timeout, [&] {
        auto *album = window.window()->findChild<RQAlbumPickerView *>();
        if (album && album->isVisible() && album->model()->isLoaded()) {
            signOut.stop();
            // One picture is chosen first, so that the empty result shows a sign-out dropping a
            // choice rather than an album where nothing was picked.
            tapTile(album, 0);
            RQNotificationCenter::postNotificationName(QString::fromLatin1(kNotificationKeyLoginOut));
        }
    });
    signOut.start();
    // Starting a running timer begins its interval again, so the second call gets its full ten
    // seconds.
    watchdog.start();
    EXPECT_TRUE(RQAlbumFileChooser::chooseImages(window.root(), 9).isEmpty());
    EXPECT_FALSE(forcedShut) << "the sign-out left the album open";
}

TEST_F(AlbumPickerFixture, ASignOutWhileOtherPlacesIsOpenClosesItWithTheAlbum)
{
    picture(QStringLiteral("here.png"), Qt::red, 1);
    // The chooser runs its own loop: an album still open after a while is closed here, so that
    // a fault fails the test instead of hanging it.
    bool forcedShut = false;
    // A QPointer turns null when the list is deleted, so it can still be asked after the chooser
    // has returned and the album may be gone.
    QPointer<RQFolderListView> folders;
    QTimer driver;
    driver.setInterval(50);
    int ticks = 0;
    QObject::connect(&driver, &QTimer::timeout, [&] {
        auto *album = window.window()->findChild<RQAlbumPickerView *>();
        // Counted before any early return, or an album that never loads would never be given up.
        // 200 ticks of 50 milliseconds make ten seconds.
        if (++ticks > 200) {
            forcedShut = true;
            if (album)
                album->cancel();
            return;
        }
        if (!album || !album->isVisible() || !album->model()->isLoaded())
            return;
        if (!album->folderList()) {
            tvx::test::tapOnWindow(album->otherPlacesButton());
            // Leaves the list time to read its folders; a later tick goes on from here and signs
            // out once the list is loaded and in view.
            return;
        }
        folders = album->folderList();
        if (folders->isLoaded() && folders->isVisible())
            RQNotificationCenter::postNotificationName(QString::fromLatin1(kNotificationKeyLoginOut));
    });
    driver.start();
    EXPECT_TRUE(RQAlbumFileChooser::chooseImages(window.root(), 9).isEmpty());
    // The driver does not stop itself on the way through, so it is stopped once the chooser has
    // returned.
    driver.stop();
    EXPECT_TRUE(folders);
    EXPECT_FALSE(forcedShut) << "the sign-out left the album open";
    EXPECT_TRUE(!folders || !folders->isVisible());
}

} // namespace
