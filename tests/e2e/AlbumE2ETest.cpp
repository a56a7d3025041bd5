#include "AttachCollectionCell.h"
#include "AttachController.h"
#include "AttachmentCell.h"
#include "BillJourney.h"
#include "DemoBackend.h"
#include "MyInvoiceListViewController.h"
#include "RQAddInvoiceViewController.h"
#include "RQAlbumGridView.h"
#include "RQAlbumPickerModel.h"
#include "RQAlbumPickerView.h"
#include "RQBillTailTextFieldCell.h"
#include "RQBaseButton.h"
#include "RQButton.h"
#include "RQHeadPhotoPicker.h"
#include "RQImage.h"
#include "RQMyCenterViewController.h"
#include "RQPersonHeadView.h"
#include "RQPersonSettingViewController.h"
#include "RQProgressHUB.h"
#include "RQProgressImageView.h"
#include "RQReceiptManager.h"
#include "RQReceiptBottomView.h"
#include "SegmentViewController.h"
#include "TestPictures.h"
#include "TestSupport.h"
#include "UploadManager.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QDir>
#include <QStandardPaths>
#include <QTimer>

using tvx::test::waitUntil;

namespace {

// Pictures are chosen on the album screen, whichever photo sheet opened it: the pictures of the
// user's pictures folder (here the test's own home) come back to the screen that asked.
class AlbumJourney : public BillJourney
{
protected:
    void SetUp() override
    {
        BillJourney::SetUp();
        pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
        ASSERT_TRUE(pictures.startsWith(tvx::test::profileDir()));
        // Only this test's pictures: earlier journeys may have saved some into the folder.
        QDir(pictures).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(pictures + QStringLiteral("/发票")));
        // The newest is the taxi receipt, then the hotel invoice, then an old one.
        taxi = picture(QStringLiteral("taxi.png"), Qt::darkCyan, 1);
        hotel = picture(QStringLiteral("发票/hotel.png"), Qt::darkYellow, 30);
        picture(QStringLiteral("old.png"), Qt::gray, 600);
        AttachmentCell::setAlbumPicker({});
        RQHeadPhotoPicker::setFileChooser({});
    }
    void TearDown() override
    {
        albumDriver.stop();
        QDir(pictures).removeRecursively();
        BillJourney::TearDown();
    }
    QString picture(const QString &relative, const QColor &colour, int minutesAgo)
    {
        return tvx::test::writeAgedPicture(pictures + QLatin1Char('/') + relative, colour, minutesAgo, QSize(400, 300));
    }
    // The open album of the application's window.
    RQAlbumPickerView *shownAlbum() const
    {
        for (RQAlbumPickerView *album : window()->findChildren<RQAlbumPickerView *>()) {
            if (album->isVisible())
                return album;
        }
        return nullptr;
    }
    // The photo sheet's "从相册选择" row, once the sheet is up over the application's window.
    QWidget *fromAlbumRow() const
    {
        for (QWidget *widget : QApplication::allWidgets()) {
            if (widget->objectName() == QLatin1String("QrnSheetCell_1") && widget->isVisible() && widget->window() == window())
                return widget;
        }
        return nullptr;
    }
    // The album runs its own loop while it is open: a timer taps its pictures and "完成" there.
    // An album that does not become ready in a while is cancelled, so that a fault fails the
    // test instead of hanging it.
    void chooseInAlbumWhenItOpens(const QList<int> &taps)
    {
        albumDriver.disconnect();
        albumDriver.setInterval(50);
        albumTicks = 0;
        QObject::connect(&albumDriver, &QTimer::timeout, [this, taps] {
            RQAlbumPickerView *album = shownAlbum();
            if (!album)
                return;
            if (!album->model()->isLoaded()) {
                if (++albumTicks > 200) {
                    albumDriver.stop();
                    albumForcedShut = true;
                    album->cancel();
                }
                return;
            }
            albumDriver.stop();
            albumSeen = true;
            shownInAlbum.clear();
            for (const RQPhotoAsset &asset : album->model()->shownAssets())
                shownInAlbum << asset.filePath();
            for (int index : taps) {
                album->ensureTileVisible(index);
                tap(album->gridView(), album->gridView()->tileRect(index).center());
            }
            tap(album->doneButton());
        });
        albumSeen = false;
        albumForcedShut = false;
        albumDriver.start();
    }

    QString pictures;
    QString taxi;
    QString hotel;
    QTimer albumDriver;
    int albumTicks = 0;
    bool albumSeen = false;
    bool albumForcedShut = false;
    QStringList shownInAlbum;
};

TEST_F(AlbumJourney, TwoPicturesFromTheAlbumComeBackToTheBill)
{
    signInAndOpenNewTravelBill();
    AttachmentCell *photos = shownInBill<AttachmentCell>();
    ASSERT_TRUE(photos);
    tap(photos->addButton());
    QWidget *fromAlbum = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (fromAlbum = fromAlbumRow()) != nullptr; }));
    chooseInAlbumWhenItOpens({1, 0});
    tap(fromAlbum);
    UploadManager *uploads = billScreen()->receiptManager()->uploadManager();
    ASSERT_TRUE(waitUntil([&] { return uploads->currentImages().size() == 2; }, 15000)) << hudText().toStdString();
    EXPECT_TRUE(albumSeen);
    EXPECT_FALSE(albumForcedShut);
    EXPECT_EQ(shownInAlbum.mid(0, 2), QStringList({taxi, hotel}));
    // The pictures in the order tapped: the hotel invoice, then the taxi receipt.
    const QColor first = uploads->localImageAtIndex(0).pixelColor(10, 10);
    const QColor second = uploads->localImageAtIndex(1).pixelColor(10, 10);
    EXPECT_TRUE(first.red() > 100 && first.blue() < 30) << first.name().toStdString();
    EXPECT_TRUE(second.red() < 30 && second.blue() > 100) << second.name().toStdString();
}

TEST_F(AlbumJourney, TheHeadPhotoIsChosenOnTheAlbum)
{
    RQMyCenterViewController *centre = signInThroughTheCentre();
    ASSERT_TRUE(centre);
    tap(centre->headView()->actionBtn());
    ASSERT_TRUE(waitUntil([&] { return qobject_cast<RQPersonSettingViewController *>(topScreen()) != nullptr; }));
    auto *settings = qobject_cast<RQPersonSettingViewController *>(topScreen());
    tap(rowCaptioned(settings, QStringLiteral("头像设置")));
    QWidget *fromAlbum = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (fromAlbum = fromAlbumRow()) != nullptr; }));
    chooseInAlbumWhenItOpens({0});
    tap(fromAlbum);
    ASSERT_TRUE(waitUntil([&] { return albumSeen && settings->selectIamge().size() == QSize(300, 300); }, 15000))
        << hudText().toStdString();
    EXPECT_FALSE(albumForcedShut);
    EXPECT_EQ(shownAlbum(), nullptr);
}

// "我的发票" → "添加" → "识别" → "相册导入识别": the picture of a new invoice's QR code, chosen on
// the album, is read into the invoice being added.
TEST_F(AlbumJourney, AnInvoiceIsReadFromAPictureChosenOnTheAlbum)
{
    const QString code = QStringLiteral("01,04,044031900555,55667788,320.00,20240320,80123456789012345678,EF12");
    const QString invoice = pictures + QStringLiteral("/发票/new-invoice.png");
    ASSERT_TRUE(RQImage::imageNonInterpolated(RQImage::qrcodeModules(code), QSizeF(300, 300)).save(invoice, "PNG"));
    signInAndReturnHome();
    tapManagedModule(9);
    SegmentViewController *invoices = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (invoices = qobject_cast<SegmentViewController *>(topScreen())) != nullptr; }));
    auto *unfinished = qobject_cast<MyInvoiceListViewController *>(invoices->viewControllers().at(0));
    ASSERT_TRUE(unfinished);
    ASSERT_TRUE(waitUntil([&] { return qobject_cast<RQReceiptBottomView *>(unfinished->bottomView()) != nullptr; }));
    RQProgressHUB::dismiss();
    auto *bar = qobject_cast<RQReceiptBottomView *>(unfinished->bottomView());
    RQButton *add = nullptr;
    for (RQButton *button : {bar->leftButton(), bar->middleButton(), bar->rightButton()}) {
        if (button && button->isVisible() && button->title() == QStringLiteral("添加"))
            add = button;
    }
    ASSERT_TRUE(add);
    tap(add);
    RQAddInvoiceViewController *editor = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (editor = qobject_cast<RQAddInvoiceViewController *>(topScreen())) != nullptr; }));
    ASSERT_TRUE(waitUntil([&] { return editor->invoiceEntity().has_value() && editor->bottomView(); }));
    tap(editor->rightBarButton());
    QWidget *fromAlbum = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        for (QWidget *widget : QApplication::allWidgets()) {
            auto *label = widget->objectName() == QLatin1String("QrnSheetCell_0") && widget->isVisible() && widget->window() == window()
                              ? widget->findChild<QLabel *>(QStringLiteral("myLabel"))
                              : nullptr;
            if (label && label->text() == QStringLiteral("相册导入识别"))
                fromAlbum = widget;
        }
        return fromAlbum != nullptr;
    }));
    // The invoice's picture is the newest.
    chooseInAlbumWhenItOpens({0});
    tap(fromAlbum);
    ASSERT_TRUE(waitUntil([&] { return editor->invoiceEntity()->invoice_code == QLatin1String("044031900555"); }, 15000))
        << hudText().toStdString();
    EXPECT_TRUE(albumSeen);
    EXPECT_FALSE(albumForcedShut);
    EXPECT_EQ(shownInAlbum.value(0), invoice);
    EXPECT_EQ(editor->invoiceEntity()->invoice_num, QLatin1String("55667788"));
    EXPECT_EQ(shownAlbum(), nullptr);
}

// With eight pictures on a bill its count line opens the screen of all pictures, whose last tile
// adds more: "从相册选择" there opens the album, and the picture chosen joins the others.
TEST_F(AlbumJourney, APictureChosenOnTheAlbumJoinsTheBillsPictureScreen)
{
    for (int i = 0; i < 6; ++i)
        picture(QStringLiteral("receipt-%1.png").arg(i), Qt::darkGreen, 60 + i);
    signInAndOpenNewTravelBill();
    AttachmentCell *photos = shownInBill<AttachmentCell>();
    ASSERT_TRUE(photos);
    tap(photos->addButton());
    QWidget *fromAlbum = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (fromAlbum = fromAlbumRow()) != nullptr; }));
    // All but the newest, the taxi receipt.
    chooseInAlbumWhenItOpens({1, 2, 3, 4, 5, 6, 7, 8});
    tap(fromAlbum);
    UploadManager *uploads = billScreen()->receiptManager()->uploadManager();
    ASSERT_TRUE(waitUntil([&] {
        return uploads->currentImages().size() == 8 && !uploads->isUploading() && !RQProgressHUB::isVisible();
    }, 15000)) << hudText().toStdString();
    EXPECT_FALSE(albumForcedShut);
    QLabel *count = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        photos = shownInBill<AttachmentCell>(QString(), 10);
        count = photos ? photos->countLabel() : nullptr;
        if (count && count->isVisible())
            billScreen()->tableView()->ensureWidgetVisible(count, 0, 10);
        return count && count->isVisible();
    }));
    tap(count);
    AttachController *images = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (images = qobject_cast<AttachController *>(topScreen())) != nullptr; }));
    ASSERT_TRUE(waitUntil([&] { return images->tiles().size() == 9; }));
    AttachCollectionCell *addTile = images->tiles().last();
    ASSERT_EQ(addTile->objectName(), QStringLiteral("attachAddTile"));
    tap(addTile->contentImageView());
    fromAlbum = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (fromAlbum = fromAlbumRow()) != nullptr; })) << hudText().toStdString();
    chooseInAlbumWhenItOpens({0});
    tap(fromAlbum);
    ASSERT_TRUE(waitUntil([&] {
        return images->tiles().size() == 10 && images->tiles().at(8)->objectName() == QLatin1String("attachTile_8");
    }, 15000)) << hudText().toStdString();
    EXPECT_TRUE(albumSeen);
    EXPECT_FALSE(albumForcedShut);
    EXPECT_EQ(shownAlbum(), nullptr);
    ASSERT_EQ(uploads->currentImages().size(), 9);
    // The taxi receipt, last.
    const QColor added = uploads->localImageAtIndex(8).pixelColor(10, 10);
    EXPECT_TRUE(added.red() < 30 && added.green() > 100 && added.blue() > 100) << added.name().toStdString();
}

// A daily reimbursement line's scan button → "发票二维码扫描" → the picture button: the picture of
// the invoice's QR code, chosen on the album, fills the line's invoice.
TEST_F(AlbumJourney, ABillLinesInvoiceIsReadFromAPictureChosenOnTheAlbum)
{
    const QString invoice = pictures + QStringLiteral("/发票/line-invoice.png");
    ASSERT_TRUE(RQImage::imageNonInterpolated(RQImage::qrcodeModules(QStringLiteral("01,10,044031900111,87654321,200.00,20240402,,C3D4")),
                                              QSizeF(300, 300))
                    .save(invoice, "PNG"));
    signInAndReturnHome();
    ASSERT_NO_FATAL_FAILURE(openNewTemplateBill(QStringLiteral("BI005")));
    RQReceiptViewController *bill = billScreen();
    ASSERT_TRUE(bill);
    auto *code = shownInBill<RQBillTailTextFieldCell>(QStringLiteral("field_detail_invoicecode"));
    ASSERT_TRUE(code && code->scanButton());
    const BaseAreaRef line = bill->receiptManager()->detailsEntity()->areas.first();
    tap(code->scanButton());
    ASSERT_TRUE(waitUntil([&] { return topScreen() && topScreen()->title() == QStringLiteral("发票二维码扫描"); }));
    QPushButton *fromPicture = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        for (QWidget *widget : QApplication::allWidgets()) {
            if (widget->objectName() == QLatin1String("scannerChoosePicture") && widget->isVisible())
                fromPicture = qobject_cast<QPushButton *>(widget);
        }
        return fromPicture != nullptr;
    }));
    // The invoice's picture is the newest.
    chooseInAlbumWhenItOpens({0});
    tap(fromPicture);
    ASSERT_TRUE(waitUntil([&] { return line->labelOf(QStringLiteral("detail_invoicecode")) == QLatin1String("044031900111"); }, 15000))
        << hudText().toStdString();
    EXPECT_TRUE(albumSeen);
    EXPECT_FALSE(albumForcedShut);
    EXPECT_EQ(shownInAlbum.value(0), invoice);
    EXPECT_EQ(line->labelOf(QStringLiteral("detail_invoicenum")), "87654321");
    ASSERT_TRUE(waitUntil([&] { return topScreen() == bill; }));
    EXPECT_EQ(shownAlbum(), nullptr);
}

} // namespace
