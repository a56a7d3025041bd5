#include "BaseNavigationController.h"
#include "MediaTestWindow.h"
#include "RQAlbumFileChooser.h"
#include "RQAlbumGridView.h"
#include "RQAlbumPickerModel.h"
#include "RQAlbumPickerView.h"
#include "RQBaseButton.h"
#include "RQHUDView.h"
#include "RQNavigationBar.h"
#include "RQNotificationCenter.h"
#include "RQProgressHUB.h"
#include "TestPictures.h"
#include "TestScreenshot.h"
#include "TestSupport.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QDir>
#include <QFile>
#include <QFileDialog>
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
        QDir(pictures).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(pictures + QStringLiteral("/发票")));
    }
    void TearDown() override
    {
        RQProgressHUB::dismiss();
        QDir(pictures).removeRecursively();
    }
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
        connect(album);
        album->model()->load();
        EXPECT_TRUE(waitUntil([&] { return album->model()->isLoaded(); }));
        return album;
    }
    void connect(RQAlbumPickerView *album)
    {
        QObject::connect(album, &RQAlbumPickerView::finished, [this](const QStringList &files) {
            handedBack = files;
            ++finishedCount;
        });
    }
    void tapTile(RQAlbumPickerView *album, int index)
    {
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
    const QString old = picture(QStringLiteral("old.png"), Qt::red, 300);
    const QString invoice = picture(QStringLiteral("发票/invoice.png"), Qt::green, 5);
    const QString recent = picture(QStringLiteral("recent.jpg"), Qt::blue, 60);
    const QString olderInvoice = picture(QStringLiteral("发票/older.png"), Qt::yellow, 120);
    QFile notes(pictures + QStringLiteral("/notes.txt"));
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));

    RQAlbumPickerView *album = openAlbum(9);
    EXPECT_EQ(album->navigationBar()->titleLabel()->text(), QStringLiteral("所有照片"));
    // The bar's title in the size of every screen's title.
    auto *screens = qobject_cast<BaseNavigationController *>(window.window());
    ASSERT_TRUE(screens);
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
    for (int n = 0; n < 4; ++n)
        files << picture(QStringLiteral("p%1.png").arg(n), QColor::fromHsv(n * 60, 200, 200), n);
    struct Case { int maximum; QList<int> taps; QStringList expected; bool refused; };
    const QList<Case> cases{
        {2, {2, 0, 1}, {files.at(2), files.at(0)}, true},      // the third choice is refused
        {3, {1, 3, 1, 0}, {files.at(3), files.at(0)}, false},  // a second tap takes a choice back
        {1, {0, 3}, {files.at(3)}, false},                     // one picture: a new choice replaces
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.maximum);
        RQProgressHUB::dismiss();
        handedBack.clear();
        finishedCount = 0;
        RQAlbumPickerView *album = openAlbum(c.maximum);
        EXPECT_FALSE(album->doneButton()->isEnabled());
        for (int index : c.taps)
            tapTile(album, index);
        EXPECT_EQ(album->model()->selectedFiles(), c.expected);
        if (c.refused)
            EXPECT_TRUE(waitUntil([&] { return hudText() == QStringLiteral("你最多只能选择%1张照片").arg(c.maximum); })) << hudText().toStdString();
        EXPECT_EQ(album->doneButton()->currentTitle(), QStringLiteral("完成(%1)").arg(c.expected.size()));
        EXPECT_TRUE(album->doneButton()->isVisible());
        EXPECT_TRUE(window.window()->rect().contains(album->doneButton()->geometry().translated(album->doneButton()->parentWidget()->mapTo(window.window(), QPoint()))));
        tvx::test::tapOnWindow(album->doneButton());
        ASSERT_TRUE(waitUntil([&] { return finishedCount == 1; }));
        EXPECT_EQ(handedBack, c.expected);
        EXPECT_FALSE(album->isVisible());
        delete album;
    }
}

TEST_F(AlbumPickerFixture, CancelHandsNothingBackAndAnEmptyFolderSaysSo)
{
    RQAlbumPickerView *album = openAlbum(90);
    EXPECT_TRUE(album->emptyLabel()->isVisible());
    EXPECT_EQ(album->emptyLabel()->text(), QStringLiteral("没有找到图片"));
    tvx::test::tapOnWindow(album->cancelButton());
    ASSERT_TRUE(waitUntil([&] { return finishedCount == 1; }));
    EXPECT_TRUE(handedBack.isEmpty());
}

TEST_F(AlbumPickerFixture, OtherPlacesOpensTheDesktopDialogAndItsChoiceComesBack)
{
    picture(QStringLiteral("here.png"), Qt::red, 1);
    const QString elsewhere = tvx::test::profileDir() + QStringLiteral("/elsewhere.png");
    QImage image(40, 40, QImage::Format_RGB32);
    image.fill(Qt::cyan);
    ASSERT_TRUE(image.save(elsewhere, "PNG"));
    RQAlbumPickerView *album = openAlbum(1);
    EXPECT_EQ(album->otherPlacesButton()->currentTitle(), QStringLiteral("其他位置…"));

    // First the user closes the dialog: the album stays; then types the file's path and taps
    // the dialog's open button. The dialog runs its own loop, so a timer answers each dialog once
    // it shows; one still open a while after its answer (or any message box over it) is closed
    // here, so that a fault fails the test instead of hanging it.
    QStringList answers{QStringLiteral("cancel"), QStringLiteral("open")};
    int dialogsSeen = 0;
    bool forcedShut = false;
    QPointer<QFileDialog> answered;
    int ticksSinceAnswer = 0;
    QTimer driver;
    driver.setInterval(50);
    QObject::connect(&driver, &QTimer::timeout, [&] {
        auto *dialog = window.window()->findChild<QFileDialog *>(QStringLiteral("photoFileDialog"));
        if (!dialog || !dialog->isVisible())
            return;
        if (dialog == answered) {
            if (++ticksSinceAnswer < 100)
                return;
            forcedShut = true;
            for (QWidget *widget : QApplication::topLevelWidgets()) {
                if (auto *open = qobject_cast<QDialog *>(widget); open && open->isVisible())
                    open->reject();
            }
            return;
        }
        answered = dialog;
        ticksSinceAnswer = 0;
        ++dialogsSeen;
        auto *buttons = dialog->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
        ASSERT_TRUE(buttons);
        if (answers.value(dialogsSeen - 1) == QLatin1String("open")) {
            auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            ASSERT_TRUE(name);
            name->setText(elsewhere);
            tvx::test::tapOnWindow(buttons->button(QDialogButtonBox::Open));
        } else {
            tvx::test::tapOnWindow(buttons->button(QDialogButtonBox::Cancel));
        }
    });
    driver.start();
    tvx::test::tapOnWindow(album->otherPlacesButton());
    EXPECT_EQ(dialogsSeen, 1);
    EXPECT_EQ(finishedCount, 0);
    EXPECT_TRUE(album->isVisible());
    tvx::test::tapOnWindow(album->otherPlacesButton());
    driver.stop();
    EXPECT_FALSE(forcedShut) << "a dialog stayed open after its answer";
    EXPECT_EQ(dialogsSeen, 2);
    ASSERT_EQ(finishedCount, 1);
    EXPECT_EQ(handedBack, QStringList{elsewhere});
    EXPECT_FALSE(album->isVisible());
}

TEST_F(AlbumPickerFixture, HundredsOfPicturesReadOnlyTheThumbnailsInSight)
{
    for (int n = 0; n < 300; ++n)
        picture(QStringLiteral("many-%1.png").arg(n), QColor::fromHsv(n % 360, 180, 220), n);
    RQAlbumPickerView *album = openAlbum(90);
    ASSERT_EQ(album->model()->shownAssets().size(), 300);
    ASSERT_TRUE(waitUntil([&] { return album->gridView()->hasThumbnail(0); }));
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
        if (!album || !album->isVisible() || !album->model()->isLoaded() || !album->gridView()->hasThumbnail(1))
            return;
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
            tapTile(album, 0);
            RQNotificationCenter::postNotificationName(QString::fromLatin1(kNotificationKeyLoginOut));
        }
    });
    signOut.start();
    watchdog.start();
    EXPECT_TRUE(RQAlbumFileChooser::chooseImages(window.root(), 9).isEmpty());
    EXPECT_FALSE(forcedShut) << "the sign-out left the album open";
}

TEST_F(AlbumPickerFixture, ASignOutWhileTheDesktopDialogIsOpenClosesItWithTheAlbum)
{
    picture(QStringLiteral("here.png"), Qt::red, 1);
    // The album opens the dialog; while the dialog is up the user is signed out. Whatever is
    // still open after a while is closed here, so that a fault fails the test instead of hanging it.
    bool dialogSeen = false;
    bool forcedShut = false;
    int ticks = 0;
    // The dialog's loop runs inside the opener's tap, so another timer watches it.
    QTimer opener;
    opener.setInterval(50);
    QObject::connect(&opener, &QTimer::timeout, [&] {
        auto *album = window.window()->findChild<RQAlbumPickerView *>();
        if (!album || !album->isVisible() || !album->model()->isLoaded())
            return;
        opener.stop();
        tvx::test::tapOnWindow(album->otherPlacesButton());
    });
    QTimer driver;
    driver.setInterval(50);
    QObject::connect(&driver, &QTimer::timeout, [&] {
        auto *dialog = window.window()->findChild<QFileDialog *>(QStringLiteral("photoFileDialog"));
        if (dialog && dialog->isVisible() && !dialogSeen) {
            dialogSeen = true;
            RQNotificationCenter::postNotificationName(QString::fromLatin1(kNotificationKeyLoginOut));
        }
        if (++ticks < 200)
            return;
        forcedShut = true;
        if (dialog && dialog->isVisible())
            dialog->reject();
        for (RQAlbumPickerView *album : window.window()->findChildren<RQAlbumPickerView *>())
            album->cancel();
    });
    opener.start();
    driver.start();
    EXPECT_TRUE(RQAlbumFileChooser::chooseImages(window.root(), 9).isEmpty());
    driver.stop();
    EXPECT_TRUE(dialogSeen);
    EXPECT_FALSE(forcedShut) << "the sign-out left the dialog or the album open";
    const QFileDialog *dialog = window.window()->findChild<QFileDialog *>(QStringLiteral("photoFileDialog"));
    EXPECT_TRUE(!dialog || !dialog->isVisible());
}

} // namespace
