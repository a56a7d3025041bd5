/*
 * Follows a travel bill's attachments through the running application: photos that upload or fail,
 * an archive that is refused, and documents shown in the in-app browser. The demo back end is
 * steered by scripted replies and a stored preview address, each set before the step that uses it.
 * In the photo test the bill is saved first, because its number is what later ties the failed
 * upload to the bill, both in attachment management and in the request that links the resent file.
 * Results are checked on the screens and in the back end's request counts and stored files.
 */
#include "AttachmentCell.h"
#include "AttachmentUploadCell.h"
#include "AttachmentUploadViewController.h"
#include "RQBaseButton.h"
#include "BaseNavigationController.h"
#include "DemoBackend.h"
#include "DemoEnvelope.h"
#include "BillJourney.h"
#include "DemoMediaLibrary.h"
#include "InvoiceListViewController.h"
#include "RQIndexPath.h"
#include "RequestIPPortData.h"
#include "UserDefaultsFile.h"
#include "RQWebView.h"
#include "XWebViewController.h"
#include "E2EApplication.h"
#include "HomeBottomView.h"
#include "HomePageController.h"
#include "LoginManager.h"
#include "RQBillTailTextFieldCell.h"
#include "RQBillTypeCollectionCell.h"
#include "RQBillTypeController.h"
#include "RQButton.h"
#include "OtherAttachmentController.h"
#include "RQOtherAttachmentCell.h"
#include "RQOtherAttachmentView.h"
#include "RQProgressHUB.h"
#include "RQReceiptBottomView.h"
#include "RQReceiptManager.h"
#include "RQReceiptViewController.h"
#include "RQTableView.h"
#include "RQUploadManager.h"
#include "ReUploadBillsCell.h"
#include "ReUploadBillsViewController.h"
#include "TestGeometry.h"
#include "TestScreenshot.h"
#include "TestSupport.h"
#include "UploadManager.h"
#include "desks/DemoBillLedger.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QSettings>
#include <QTest>

using tvx::test::waitUntil;

namespace {

// Adds to the shared bill steps what the attachment tests need: finding a visible widget on a
// given screen, saving a bill and keeping a picture of the window.
class AttachmentsJourney : public BillJourney
{
protected:
    // Searches the whole widget tree below the screen and skips hidden widgets of the same name.
    // It returns null when none is visible, so it can be polled until a row appears.
    template<class T>
    static T *shownIn(QWidget *screen, const QString &name)
    {
        for (T *widget : screen->findChildren<T *>(name)) {
            if (widget->isVisible())
                return widget;
        }
        return nullptr;
    }

    // A failed ASSERT in here ends only this helper, and the calling test runs on.
    void saveTheBill()
    {
        typeIntoBillField(QStringLiteral("detail_notaxmoney"), QStringLiteral("80"));
        RQProgressHUB::dismiss();
        RQButton *save = barButton(QStringLiteral("保存"));
        ASSERT_TRUE(save);
        tap(save);
        // The switch to billView marks the save as done, and the section models show that the
        // document has its content again. The screen is asked for anew at each poll, because it
        // can be null in between.
        ASSERT_TRUE(waitUntil([&] { return billScreen() && billScreen()->pageStatus() == QLatin1String("billView"); }));
        ASSERT_TRUE(waitUntil([&] { return billScreen() && !billScreen()->receiptManager()->sectionModels.isEmpty(); }));
        RQProgressHUB::dismiss();
    }

    void saveScreenshot(const QString &name)
    {
        tvx::test::saveScreenshot(window(), name);
    }
};

TEST_F(AttachmentsJourney, AFailedPhotoLeavesTheBillAndIsSentAgainFromAttachmentManagement)
{
    QStringList files;
    for (int i = 0; i < 2; ++i) {
        QImage picture(120, 90, QImage::Format_RGB32);
        picture.fill(i == 0 ? Qt::darkMagenta : Qt::darkGreen);
        files << tvx::test::profileDir() + QStringLiteral("/receipt-photo-%1.png").arg(i);
        ASSERT_TRUE(picture.save(files.last(), "PNG"));
    }
    // The picker stands in for the system's album dialog and has to be set before the album is
    // opened. It ignores the parent and the number it is given, and holds its own copy of the file
    // list.
    AttachmentCell::setAlbumPicker([files](QWidget *, int) { return files; });
    signInAndOpenNewTravelBill();
    saveTheBill();
    const QString mainId = billScreen()->billId();
    ASSERT_TRUE(backend().bills().find(mainId));
    // The number is compared twice later on: with the entry in attachment management and with the
    // busId of the resent file.
    const QString billNumber = backend().bills().find(mainId)->billNo;
    ASSERT_FALSE(billNumber.isEmpty());

    // The storage service refuses the first picture it is sent.
    backend().scriptReply(DemoBackend::StorageUploadAction,
                          DemoEnvelope::storage(QStringLiteral("500"), QStringLiteral("存储服务繁忙")), 1);
    openAlbumFromPhotoSheet();
    UploadManager *uploads = billScreen()->receiptManager()->uploadManager();
    // The second request is counted before its answer has been handled, so the wait also needs the
    // manager to be idle. Only then are the image and file counts below final.
    ASSERT_TRUE(waitUntil([&] { return backend().requestCount(DemoBackend::StorageUploadAction) == 2 && !uploads->isUploading(); }));
    ASSERT_TRUE(waitUntil([&] { return uploads->currentImages().size() == 1; }));
    // Of two pictures sent, one was refused, so one file is stored and one image stays in the
    // bill.
    EXPECT_EQ(backend().storedFiles().size(), 1);
    RQProgressHUB::dismiss();
    saveScreenshot(QStringLiteral("attachments-image-grid.png"));

    // The photo that went up joins the bill with its save, which leaving offers first.
    const int saves = backend().requestCount(QStringLiteral("saveBillForDraft"));
    tap(billScreen()->leftBarButton());
    tapAlertButton(QStringLiteral("billLeaveAlert"), QStringLiteral("确定"));
    ASSERT_TRUE(waitUntil([&] { return backend().requestCount(QStringLiteral("saveBillForDraft")) == saves + 1; }));
    ASSERT_TRUE(waitUntil([&] { return billScreen() == nullptr; }));
    // The failed one waits under "附件管理", among the modules of the home page's management.
    tapBackToHome();
    tapManagedModule(7);
    ASSERT_TRUE(waitUntil([&] { return qobject_cast<ReUploadBillsViewController *>(topScreen()) != nullptr; }));
    auto *bills = qobject_cast<ReUploadBillsViewController *>(topScreen());
    ASSERT_TRUE(bills);
    // The list holds one entry for each bill, not for each photo: this one counts both pictures as
    // attachments and one of them as failed.
    ASSERT_EQ(bills->dataSource().size(), 1);
    EXPECT_EQ(bills->dataSource().first().billnumber, billNumber);
    EXPECT_EQ(bills->dataSource().first().failNumber, 1);
    ReUploadBillsCell *entry = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (entry = shownIn<ReUploadBillsCell>(bills, QStringLiteral("reUploadBillsCell_0"))) != nullptr; }));
    EXPECT_EQ(entry->countText(), "附件 2,  失败 1");
    tap(entry);
    ASSERT_TRUE(waitUntil([&] { return stack().last() == QLatin1String("attachmentUpload"); }));
    auto *jobs = qobject_cast<AttachmentUploadViewController *>(topScreen());
    ASSERT_TRUE(jobs);
    EXPECT_EQ(jobs->reUploadButtonTitle(), "全部重传");
    // The scripted refusal was limited to one request and is used up, so this attempt is stored.
    // The button then changes from 全部重传 to 上传完毕 and is disabled.
    tap(jobs->rightBarButton());
    ASSERT_TRUE(waitUntil([&] { return jobs->reUploadButtonTitle() == QStringLiteral("上传完毕"); }));
    EXPECT_FALSE(jobs->rightBarButton()->isEnabled());
    AttachmentUploadCell *row = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (row = shownIn<AttachmentUploadCell>(jobs, QStringLiteral("attachmentUploadCell_0"))) != nullptr; }));
    EXPECT_EQ(row->contentLabel()->text(), "上传完成");
    EXPECT_TRUE(row->reUploadButton()->isHidden());
    // One file from the first round and one from the retry make two; the picture that had already
    // gone up is not stored a second time.
    EXPECT_EQ(backend().storedFiles().size(), 2);
    EXPECT_EQ(backend().lastRequest(QStringLiteral("saveAttachmentInfoApp")).field(QStringLiteral("busId")), billNumber);
    // The bar button's frame holds its title with room on both sides, within the window.
    RQBaseButton *done = jobs->rightBarButton();
    EXPECT_EQ(done->size(), QSize(75, 25));
    // The 8 allows 4 points on each side, so in a button 75 wide the title may take up to 67.
    EXPECT_LE(done->fontMetrics().horizontalAdvance(jobs->reUploadButtonTitle()) + 8, done->width());
    EXPECT_EQ(tvx::test::listed(tvx::test::controlsOutsideWindow(jobs)), "");
    // A worded bar button stands as near the edge as a picture one: 16 - 12 points from it.
    EXPECT_EQ(tvx::test::windowRect(done).right() + 1, 375 - 4);
    saveScreenshot(QStringLiteral("attachments-reupload.png"));

    // Back on the list, nothing is left to send.
    tap(jobs->leftBarButton());
    // The list screen stayed on the stack below the upload screen, so the same object comes back
    // and the pointer is still good. Its entry is gone because nothing failed is left.
    ASSERT_TRUE(waitUntil([&] { return topScreen() == bills; }));
    EXPECT_TRUE(bills->dataSource().isEmpty());

    // Opened again, the bill shows both pictures: the one sent at once, which the save on
    // leaving listed, and the one sent again, which the re-upload linked to the bill.
    tapBackToHome();
    openFromMyBills(mainId);
    EXPECT_TRUE(waitUntil([&] { return billScreen()->receiptManager()->uploadManager()->currentImages().size() == 2; }));
}

TEST_F(AttachmentsJourney, AnArchiveInTheBillsFilesIsRefusedOnThePhone)
{
    // The bill arrives with two files: an archive and a document.
    QJsonObject reply = DemoBackend::defaultFixture(QStringLiteral("bills/travel-reimbursement.json"));
    // An empty object would mean that the fixture was not read, and the reply would then hold
    // nothing but the files.
    ASSERT_FALSE(reply.isEmpty());
    reply.insert(QStringLiteral("FILE"),
                 QJsonArray{QJsonObject{{QStringLiteral("fileType"), QStringLiteral("application/zip")},
                                        {QStringLiteral("name"), QStringLiteral("合同扫描件.zip")},
                                        {QStringLiteral("code"), QStringLiteral("zip")},
                                        {QStringLiteral("url"), QStringLiteral("http://files.example/合同扫描件.zip")}},
                            QJsonObject{{QStringLiteral("fileType"), QStringLiteral("application/pdf")},
                                        {QStringLiteral("name"), QStringLiteral("行程单.pdf")},
                                        {QStringLiteral("code"), QStringLiteral("pdf")},
                                        {QStringLiteral("url"), QStringLiteral("http://files.example/行程单.pdf")}}});
    // The reply is used once, for the template request made when the new bill opens, so it has to
    // be scripted before that step.
    backend().scriptReply(QStringLiteral("qryBillTemplateByBillInfoIdAndBillId"), DemoEnvelope::success(reply, QStringLiteral("查询成功")), 1);
    signInAndOpenNewTravelBill();
    RQOtherAttachmentCell *files = shownInBill<RQOtherAttachmentCell>();
    ASSERT_TRUE(files);
    const QList<RQOtherAttachmentView *> rows = files->fileRows();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows.at(0)->label()->text(), "合同扫描件.zip");
    EXPECT_EQ(rows.at(1)->label()->text(), "行程单.pdf");
    const QStringList before = stack();
    tap(rows.at(0));
    // The refusal is a message only: the stack is the same as before the tap, so no preview screen
    // was pushed.
    EXPECT_EQ(hudText(), OtherAttachmentController::kArchiveRefusedText);
    EXPECT_EQ(stack(), before);
}

// A bill a colleague filed with documents, opened from "我的单据": its files open in the in-app
// browser at the document preview service, which the demo back end serves as a page of its own.
TEST_F(AttachmentsJourney, MyBillsOpenABillWhoseDocumentsPreviewInTheBrowser)
{
    startApplication();
    // Points the document preview at the demo back end. The address opened later must begin with
    // this same value, followed by the file parameter.
    UserDefaultsFile::open()->setValue(RequestIPPortData::kDocumentPreviewAddressKey,
                                       backend().baseUrl() + QStringLiteral("/document-preview.html"));
    swipeThroughIntro();
    // The approval entry is used here only to sign in. Going back from its lists leaves the user
    // signed in on the home page, from where the bills module opens.
    tap(home()->bottomView()->shenPiBtn());
    ASSERT_TRUE(waitUntil([&] { return stack() == QStringList({"homePage", "login"}); }));
    signInOnLoginScreen(QStringLiteral("demo"), QStringLiteral("demo123"));
    ASSERT_TRUE(waitUntil([&] { return stack() == QStringList({"homePage", "invoiceVetting"}); }));
    RQProgressHUB::dismiss();
    tapBack();
    ASSERT_TRUE(waitUntil([&] { return stack() == QStringList({"homePage"}); }));
    RQProgressHUB::dismiss();
    tapHomeModule(4);
    InvoiceListViewController *bills = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (bills = qobject_cast<InvoiceListViewController *>(topScreen())) != nullptr; }));
    ASSERT_TRUE(waitUntil([&] { return !bills->dataSource().dataList.isEmpty(); }));
    BaseTableViewCell *first = bills->tableView()->cellForRowAtIndexPath(RQIndexPath::indexPathForRow(0, 0));
    ASSERT_TRUE(first);
    tap(first);
    ASSERT_TRUE(waitUntil([&] { return billScreen() && !billScreen()->receiptManager()->sectionModels.isEmpty(); }));
    RQProgressHUB::dismiss();
    // The seeded bill opens filled in, its documents in the files row.
    EXPECT_EQ(billScreen()->billId(), bills->dataSource().dataList.first().ID);
    RQOtherAttachmentCell *files = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (files = shownInBill<RQOtherAttachmentCell>()) != nullptr; }));
    const QList<RQOtherAttachmentView *> rows = files->fileRows();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows.at(0)->label()->text(), "行程单.pdf");
    EXPECT_EQ(rows.at(1)->label()->text(), "会议议程.docx");

    // The count is taken before the tap and only has to grow, so the check holds even if the
    // browser asks for the page more than once.
    const int pagesBefore = backend().requestCount(DemoMediaLibrary::PageAction);
    tap(rows.at(0));
    XWebViewController *preview = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (preview = qobject_cast<XWebViewController *>(topScreen())) != nullptr; }));
    EXPECT_TRUE(preview->openUrl().startsWith(backend().baseUrl() + QStringLiteral("/document-preview.html/?furl=")));
    EXPECT_TRUE(waitUntil([&] { return backend().requestCount(DemoMediaLibrary::PageAction) > pagesBefore; }));
    // The web engine, loaded only now, shows the preview page.
    ASSERT_TRUE(preview->webView()->isAvailable());
    // Both conditions are needed: loading has ended and the title is that of the preview page, not
    // of some other page. The limit is set explicitly to leave time for the engine to start.
    EXPECT_TRUE(waitUntil([&] { return !preview->webView()->isLoading() && preview->webView()->title() == QStringLiteral("文档预览"); },
                          30000));
}

} // namespace
