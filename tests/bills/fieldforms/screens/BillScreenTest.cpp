#include "BillScreenTestSupport.h"

#include "AlertViewController.h"
#include "RQAlertView.h"
#include "AttachUploadNotification.h"
#include "AttachmentCell.h"
#include "BaseNavigationController.h"
#include "DemoEnvelope.h"
#include "DemoFault.h"
#include "RQBillAmountCell.h"
#include "PjPhotoBrowser.h"
#include "RQBillAreaCell.h"
#include "RQBillReimbursementViewController.h"
#include "RQBillTailLabelCell.h"
#include "RQBillFormEntity.h"
#include "RQBillStatus.h"
#include "RQReceiptCellHeight.h"
#include "RQBillTailTextViewCell.h"
#include "RQColor.h"
#include "RQFont.h"
#include "BaseSectionHeaderView.h"
#include "RQNetworkKind.h"
#include "RQNotificationCenter.h"
#include "RQHUDView.h"
#include "RQProgressHUB.h"
#include "RQReceiptCollectionViewCell.h"
#include "RQScreenRegistry.h"
#include "RQTableView.h"
#include "RQImage.h"
#include "RQUploadManager.h"
#include "UploadManager.h"
#include "DemoBackend.h"
#include "TestScreenshot.h"
#include "TestSupport.h"
#include "RQBillHeadButtonCell.h"
#include <QDir>
#include <optional>
#include "desks/DemoBillLedger.h"
#include "RQDelegatePersonController.h"
#include "RQDepartmentViewController.h"
#include "RQIndexPath.h"
#include "UserInfo.h"

#include <QApplication>
#include <QImage>
#include <QPushButton>
#include <QTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace billscreentest;
using tvx::test::tapOnWindow;
using tvx::test::waitUntil;

namespace {

QString amountShown(QWidget *bill)
{
    auto *cell = qobject_cast<RQBillAmountCell *>(visibleNamed(bill, QStringLiteral("billAmountCell")));
    return cell ? cell->amountLabel()->accessibleName() : QStringLiteral("<no amount row>");
}

QString paymentAmount(RQBillEntity &bill)
{
    const RQBillMultiArea *payment = bill.multiAreaWithType(RQAreaCommonInfo::AreaTypePayment);
    if (!payment || payment->multiAreaArray().isEmpty())
        return QStringLiteral("<no payment>");
    const RQColumnInfoRef field = payment->multiAreaArray().first()->searchColumnInfoWithKey(QStringLiteral("payment_originalCurrencySum"));
    return field ? field->rightData.name : QStringLiteral("<no field>");
}

} // namespace

TEST_F(BillScreenTest, ANewReimbursementOffersItsTypesThenLoadsTheChosenForm)
{
    openBill();
    tvx::test::saveScreenshot(m_window, QStringLiteral("bills-field-list-new.png"));
    EXPECT_EQ(m_bill->title(), QStringLiteral("报销单"));
    // The main section and the type grid only.
    ASSERT_EQ(m_bill->dataEntity().dataArray.size(), 2);
    EXPECT_EQ(m_bill->dataEntity().dataArray.at(1).sectionType, quint32(RQReceiptSectionData::SectionBillType));
    auto *grid = qobject_cast<RQReceiptCollectionViewCell *>(visibleNamed(m_bill, QStringLiteral("billTypeGrid")));
    ASSERT_TRUE(grid);
    // The demo offers the five reimbursement types that have a field-list form: two lines.
    EXPECT_EQ(grid->tiles().size(), 5);
    EXPECT_EQ(grid->height(), 190);
    EXPECT_EQ(grid->separatorOffsets(), QList<int>({95}));
    EXPECT_FALSE(visibleWithText(m_bill, QStringLiteral("提交")));

    ASSERT_TRUE(tapOnWindow(visibleWithText(m_bill, QStringLiteral("日常报销单"))));
    ASSERT_TRUE(waitUntil([this] { return m_bill->title() == QStringLiteral("日常报销单"); }));
    EXPECT_TRUE(m_bill->dataEntity().detailArea.has_value());
    EXPECT_TRUE(visibleNamed(m_bill, QStringLiteral("areaCell_1_0")));
    EXPECT_EQ(amountShown(m_bill), QStringLiteral("0.00元"));
    EXPECT_TRUE(visibleWithText(m_bill, QStringLiteral("提交")));
}

TEST_F(BillScreenTest, AnInvoiceLineWorksOutTaxFromItsRateAndAmount)
{
    openDailyReimbursement();
    pickInDetailRow(QStringLiteral("detail_invoicetype"), QStringLiteral("增值税普通发票"));
    // An ordinary invoice keeps its fields folded until the toggle opens them.
    RQBillAreaCell *row = detailRowCell();
    ASSERT_TRUE(row);
    BaseTableViewCell *toggle = row->lineOfAction(RQBillAreaCell::ActionInvoiceToggle);
    ASSERT_TRUE(toggle);
    ASSERT_TRUE(tapOnWindow(toggle));
    ASSERT_TRUE(waitUntil([this] { return detailRowValue(QStringLiteral("detail_taxRate")) != QStringLiteral("<no line>"); }));
    pickInDetailRow(QStringLiteral("detail_taxRate"), QStringLiteral("6%"));
    typeInDetailRow(QStringLiteral("detail_originalCurrencySum"), QStringLiteral("100"));

    EXPECT_EQ(detailRowValue(QStringLiteral("detail_notaxmoney")), QStringLiteral("94.34"));
    EXPECT_EQ(detailRowValue(QStringLiteral("detail_taxmoney")), QStringLiteral("5.66"));
    EXPECT_EQ(detailRowValue(QStringLiteral("detail_taxpricetotal")), QStringLiteral("100.00"));
    EXPECT_EQ(amountShown(m_bill), QStringLiteral("100.00元"));
    EXPECT_EQ(paymentAmount(m_bill->dataEntity()), QStringLiteral("100.00"));
}

TEST_F(BillScreenTest, SubmittingANewBillAsksAboutMissingPhotosAndLeavesWithTheServersMessage)
{
    openDailyReimbursement();
    pickInDetailRow(QStringLiteral("detail_costType"), QStringLiteral("办公用品"));
    typeInDetailRow(QStringLiteral("detail_originalCurrencySum"), QStringLiteral("100"));
    fillPayee();
    // The other areas' names (付款信息, 分摊信息) head their rows in a section header: a 15-pt
    // title in the important black at x 25 on a 35-high band; the detail row has none.
    EXPECT_EQ(detailRowCell()->areaHeaderView(), nullptr);
    QStringList areaNames;
    for (RQBillAreaCell *row : m_bill->findChildren<RQBillAreaCell *>()) {
        if (!row->isVisible() || !row->areaHeaderView())
            continue;
        BaseSectionHeaderView *header = row->areaHeaderView();
        ASSERT_EQ(row->findChildren<BaseSectionHeaderView *>().size(), 1);
        QLabel *areaName = header->leftLabel();
        ASSERT_TRUE(areaName->isVisible());
        areaNames << areaName->text();
        EXPECT_EQ(areaName->text(), row->dataSource()->areaName);
        EXPECT_EQ(areaName->palette().color(QPalette::WindowText), RQColor::importantBlackColor()) << areaName->text().toStdString();
        EXPECT_TRUE(areaName->font() == RQFont::UIFontOfSize(15));
        EXPECT_EQ(areaName->mapTo(row, QPoint(0, 0)).x(), 25);
        EXPECT_EQ(header->height(), 35);
        EXPECT_EQ(header->width(), row->width());
    }
    EXPECT_TRUE(areaNames.contains(QStringLiteral("付款信息"))) << areaNames.join(QLatin1Char(',')).toStdString();
    QStringList posted;
    QObject observer;
    RQNotificationCenter::addObserver(&observer, QString::fromLatin1(kNotificationTripPlanChanged),
                                      [&posted](const RQNotification &note) { posted.append(note.object.toString()); });

    ASSERT_TRUE(tapOnWindow(visibleWithText(m_bill, QStringLiteral("提交"))));
    ASSERT_TRUE(waitUntil([] { return shownAlert(QStringLiteral("noAttachmentAlert")) != nullptr; })) << shownHudText().toStdString();
    AlertViewController *prompt = shownAlert(QStringLiteral("noAttachmentAlert"));
    // "取消" sends nothing and leaves the bill as it was.
    ASSERT_TRUE(tapAlertButton(prompt, QStringLiteral("取消")));
    ASSERT_TRUE(waitUntil([] { return shownAlert(QStringLiteral("noAttachmentAlert")) == nullptr; }));
    EXPECT_EQ(topScreen(), m_bill.data());
    EXPECT_TRUE(m_bill->dataEntity().billNo.isEmpty());

    // The button takes a second press only after a moment, as a person's would come.
    QTest::qWait(250);
    ASSERT_TRUE(tapOnWindow(visibleWithText(m_bill, QStringLiteral("提交"))));
    ASSERT_TRUE(waitUntil([] { return shownAlert(QStringLiteral("noAttachmentAlert")) != nullptr; }));
    ASSERT_TRUE(tapAlertButton(shownAlert(QStringLiteral("noAttachmentAlert")), QStringLiteral("提交")));
    ASSERT_TRUE(waitUntil([this] { return topScreen() == m_root.data(); })) << shownHudText().toStdString();
    EXPECT_EQ(shownHudText(), QStringLiteral("提交成功"));
    EXPECT_EQ(RQProgressHUB::hudView()->mode(), RQHUDView::Info);
    ASSERT_EQ(posted.size(), 1);
    QString status;
    for (const DemoBillLedger::Bill &bill : m_session.backend().bills().bills()) {
        if (bill.billNo == posted.first())
            status = bill.status;
    }
    EXPECT_EQ(status, QStringLiteral("approving")) << posted.first().toStdString();
}

TEST_F(BillScreenTest, AFailedSubmitKeepsTheBillAndASecondTapSendsNothing)
{
    openDailyReimbursement();
    pickInDetailRow(QStringLiteral("detail_costType"), QStringLiteral("办公用品"));
    typeInDetailRow(QStringLiteral("detail_originalCurrencySum"), QStringLiteral("100"));
    fillPayee();
    const qsizetype before = m_session.backend().bills().bills().size();
    m_session.backend().injectFault(QStringLiteral("saveBillBusinesFormSubmitApp"), DemoFault::delay(300), 1);
    ASSERT_TRUE(tapOnWindow(visibleWithText(m_bill, QStringLiteral("提交"))));
    ASSERT_TRUE(waitUntil([] { return shownAlert(QStringLiteral("noAttachmentAlert")) != nullptr; }));
    ASSERT_TRUE(tapAlertButton(shownAlert(QStringLiteral("noAttachmentAlert")), QStringLiteral("提交")));
    ASSERT_TRUE(m_bill->isRequestRunning());
    // A second submit while the first runs goes nowhere.
    m_bill->pressFooterButtonSubmit();
    EXPECT_FALSE(shownAlert(QStringLiteral("noAttachmentAlert")));
    ASSERT_TRUE(waitUntil([this] { return topScreen() == m_root.data(); }));
    EXPECT_EQ(m_session.backend().bills().bills().size(), before + 1);

    // Now a failure: the screen stays with what was typed, and says why.
    openDailyReimbursement();
    typeInDetailRow(QStringLiteral("detail_originalCurrencySum"), QStringLiteral("80"));
    pickInDetailRow(QStringLiteral("detail_costType"), QStringLiteral("办公用品"));
    fillPayee();
    m_session.backend().injectFault(QStringLiteral("saveBillBusinesFormSubmitApp"), DemoFault::httpError(), 1);
    ASSERT_TRUE(tapOnWindow(visibleWithText(m_bill, QStringLiteral("提交"))));
    ASSERT_TRUE(waitUntil([] { return shownAlert(QStringLiteral("noAttachmentAlert")) != nullptr; }));
    ASSERT_TRUE(tapAlertButton(shownAlert(QStringLiteral("noAttachmentAlert")), QStringLiteral("提交")));
    ASSERT_TRUE(waitUntil([this] { return !m_bill->isRequestRunning() && !shownHudText().isEmpty(); }));
    EXPECT_EQ(topScreen(), m_bill.data());
    EXPECT_FALSE(shownHudText().isEmpty());
    EXPECT_EQ(detailRowValue(QStringLiteral("detail_originalCurrencySum")), QStringLiteral("80.00"));
}

namespace {

// A picture standing in for the camera roll: a plain image, or a QR code of a text.
QString albumPicture(const QTemporaryDir &dir, const QString &name, const QString &qrText = QString())
{
    const QString path = dir.filePath(name + QStringLiteral(".png"));
    QImage image = qrText.isEmpty() ? QImage(64, 48, QImage::Format_RGB32) : RQImage::qrcodeWithString(qrText, QSizeF(300, 300));
    if (qrText.isEmpty())
        image.fill(QColor::fromHsv(int(qHash(name) % 360), 120, 200));
    EXPECT_TRUE(image.save(path));
    return path;
}

} // namespace

TEST_F(BillScreenTest, ScanningASpecialInvoiceFillsItsFields)
{
    QTemporaryDir dir;
    const QString picture = albumPicture(dir, QStringLiteral("invoice"), QStringLiteral("01,04,3100171130,12345678,200.00,20240315,,1234"));
    AttachmentCell::setAlbumPicker([picture](QWidget *, int) { return QStringList{picture}; });
    openDailyReimbursement();
    pickInDetailRow(QStringLiteral("detail_invoicetype"), QStringLiteral("增值税专用发票"));
    RQBillAreaCell *row = detailRowCell();
    ASSERT_TRUE(row);
    QWidget *codeLine = visibleNamed(row, QStringLiteral("field_detail_invoicecode"));
    ASSERT_TRUE(codeLine);
    ASSERT_TRUE(tapOnWindow(codeLine->findChild<QPushButton *>(QStringLiteral("scanButton"))));
    ASSERT_TRUE(waitUntil([this] { return detailRowValue(QStringLiteral("detail_invoicecode")) == QStringLiteral("3100171130"); }));
    EXPECT_EQ(detailRowValue(QStringLiteral("detail_invoicenum")), QStringLiteral("12345678"));
    EXPECT_EQ(detailRowValue(QStringLiteral("detail_notaxmoney")), QStringLiteral("200.00"));
    EXPECT_TRUE(detailRowValue(QStringLiteral("detail_billingtime")).startsWith(QStringLiteral("2024-03-15")));

    // The demo's values carry no deductible flag: the line is not deductible and its amount holds
    // the tax.
    pickInDetailRow(QStringLiteral("detail_taxRate"), QStringLiteral("13%"));
    EXPECT_EQ(detailRowValue(QStringLiteral("detail_isdeductible")), QStringLiteral("不可抵扣"));
    EXPECT_EQ(detailRowValue(QStringLiteral("detail_originalCurrencySum")), QStringLiteral("226.00"));
    AttachmentCell::setAlbumPicker({});
}

TEST_F(BillScreenTest, PhotosUploadAfterTheSubmitAndTheirCountsShowOnTheWay)
{
    QTemporaryDir dir;
    const QStringList pictures{albumPicture(dir, QStringLiteral("taxi")), albumPicture(dir, QStringLiteral("hotel")),
                               albumPicture(dir, QStringLiteral("meal"))};
    AttachmentCell::setAlbumPicker([pictures](QWidget *, int maximum) { return pictures.mid(0, maximum); });
    RQNetworkKind::setSource([] { return RQNetworkKind::WiFi; });
    openDailyReimbursement();
    pickInDetailRow(QStringLiteral("detail_costType"), QStringLiteral("办公用品"));
    typeInDetailRow(QStringLiteral("detail_originalCurrencySum"), QStringLiteral("100"));
    fillPayee();
    addPhotosFromAlbum(3);
    // One of the three is refused by the storage service.
    m_session.backend().scriptReply(DemoBackend::StorageUploadAction, DemoEnvelope::storage(QStringLiteral("500"), QStringLiteral("存储服务繁忙")), 1);
    QStringList progress;
    QObject watcher;
    // The screen observes first, so each photo's count is on the HUD when this one hears it.
    RQNotificationCenter::addObserver(&watcher, QString::fromLatin1(kAttachUploadComeleteNotification),
                                      [&progress](const RQNotification &) { progress.append(shownHudText()); });

    ASSERT_TRUE(tapOnWindow(visibleWithText(m_bill, QStringLiteral("提交"))));
    // Photos are there: no question about missing ones.
    ASSERT_TRUE(waitUntil([this] { return topScreen() == m_root.data(); }, 10000)) << shownHudText().toStdString();
    ASSERT_FALSE(progress.isEmpty());
    EXPECT_TRUE(progress.contains(QStringLiteral("正在上传3张图片 \n 成功:2张,失败:1张"))) << progress.join(QLatin1Char('|')).toStdString();
    RQNetworkKind::setSource({});
    AttachmentCell::setAlbumPicker({});
}

TEST_F(BillScreenTest, OnACellularNetworkPhotosAskFirst)
{
    QTemporaryDir dir;
    // An album picture is staged as it is, however large.
    QImage large(3000, 2000, QImage::Format_RGB32);
    large.fill(Qt::darkGreen);
    const QString largePath = dir.filePath(QStringLiteral("large.png"));
    ASSERT_TRUE(large.save(largePath));
    const QStringList pictures{largePath};
    AttachmentCell::setAlbumPicker([pictures](QWidget *, int) { return pictures; });
    RQNetworkKind::setSource([] { return RQNetworkKind::Cellular; });
    openDailyReimbursement();
    pickInDetailRow(QStringLiteral("detail_costType"), QStringLiteral("办公用品"));
    typeInDetailRow(QStringLiteral("detail_originalCurrencySum"), QStringLiteral("20"));
    fillPayee();
    addPhotosFromAlbum(1);
    const QImage staged = m_bill->dataEntity().uploadManager()->images().first();
    EXPECT_EQ(staged.size(), QSize(3000, 2000));
    const qsizetype before = m_session.backend().bills().bills().size();
    ASSERT_TRUE(tapOnWindow(visibleWithText(m_bill, QStringLiteral("提交"))));
    ASSERT_TRUE(waitUntil([] { return shownAlert(QStringLiteral("cellularAlert")) != nullptr; }));
    ASSERT_TRUE(tapAlertButton(shownAlert(QStringLiteral("cellularAlert")), QStringLiteral("取消")));
    QTest::qWait(100);
    EXPECT_EQ(m_session.backend().bills().bills().size(), before);
    EXPECT_EQ(topScreen(), m_bill.data());
    RQNetworkKind::setSource({});
    AttachmentCell::setAlbumPicker({});
}

TEST_F(BillScreenTest, LeavingAChangedBillOffersADraftThatReopensWithItsPhotos)
{
    QTemporaryDir dir;
    const QStringList pictures{albumPicture(dir, QStringLiteral("taxi")), albumPicture(dir, QStringLiteral("hotel"))};
    AttachmentCell::setAlbumPicker([pictures](QWidget *, int) { return pictures; });
    RQNetworkKind::setSource([] { return RQNetworkKind::WiFi; });
    openDailyReimbursement();
    pickInDetailRow(QStringLiteral("detail_costType"), QStringLiteral("办公用品"));
    typeInDetailRow(QStringLiteral("detail_originalCurrencySum"), QStringLiteral("66"));
    addPhotosFromAlbum(2);
    QStringList posted;
    QObject observer;
    RQNotificationCenter::addObserver(&observer, QString::fromLatin1(kNotificationTripPlanChanged),
                                      [&posted](const RQNotification &note) { posted.append(note.object.toString()); });

    m_bill->pressLeftBarButton(nullptr);
    ASSERT_TRUE(waitUntil([] { return shownAlert(QStringLiteral("billLeaveAlert")) != nullptr; }));
    ASSERT_TRUE(tapAlertButton(shownAlert(QStringLiteral("billLeaveAlert")), QStringLiteral("确定")));
    ASSERT_TRUE(waitUntil([this] { return topScreen() == m_root.data(); }, 10000)) << shownHudText().toStdString();
    ASSERT_EQ(posted.size(), 1);
    const QString number = posted.first();
    // The photos went up after the draft was saved.
    EXPECT_EQ(m_session.backend().storedFiles().size(), 2);

    openBill({{QStringLiteral("billNumber"), number}, {QStringLiteral("billId"), QStringLiteral("BI005")}});
    ASSERT_TRUE(waitUntil([this] { return m_bill->dataEntity().billFormEntity.has_value(); }));
    EXPECT_TRUE(m_bill->dataEntity().isDraft);
    EXPECT_EQ(detailRowValue(QStringLiteral("detail_originalCurrencySum")), QStringLiteral("66.00"));
    // Both photos come back from the server, each with the address of its stored file.
    const QList<StoreImage> photos = m_bill->dataEntity().uploadManager()->currentImages();
    ASSERT_EQ(photos.size(), 2);
    for (const StoreImage &photo : photos) {
        EXPECT_EQ(photo.type, StoreImage::TypeServer);
        EXPECT_TRUE(photo.imageURL.contains(DemoBackend::StorageFilesPath)) << photo.imageURL.toStdString();
    }
    RQNetworkKind::setSource({});
    AttachmentCell::setAlbumPicker({});
}

TEST_F(BillScreenTest, APhotoTheServerDoesNotLinkToTheBillCountsAsFailedAndIsKeptForLater)
{
    QTemporaryDir dir;
    const QStringList pictures{albumPicture(dir, QStringLiteral("taxi")), albumPicture(dir, QStringLiteral("hotel"))};
    AttachmentCell::setAlbumPicker([pictures](QWidget *, int) { return pictures; });
    RQNetworkKind::setSource([] { return RQNetworkKind::WiFi; });
    openDailyReimbursement();
    pickInDetailRow(QStringLiteral("detail_costType"), QStringLiteral("办公用品"));
    typeInDetailRow(QStringLiteral("detail_originalCurrencySum"), QStringLiteral("40"));
    fillPayee();
    addPhotosFromAlbum(2);
    m_session.backend().scriptReply(QStringLiteral("saveAttachmentInfoApp"),
                                    DemoEnvelope::failure(DemoEnvelope::ServerException, QStringLiteral("附件保存失败")), 1);
    QStringList progress;
    QObject watcher;
    RQNotificationCenter::addObserver(&watcher, QString::fromLatin1(kAttachUploadComeleteNotification),
                                      [&progress](const RQNotification &) { progress.append(shownHudText()); });

    const qsizetype keptBefore = RQUploadManager::keptUploads().size();

    ASSERT_TRUE(tapOnWindow(visibleWithText(m_bill, QStringLiteral("提交"))));
    ASSERT_TRUE(waitUntil([this] { return topScreen() == m_root.data(); }, 10000)) << shownHudText().toStdString();
    EXPECT_TRUE(progress.contains(QStringLiteral("正在上传2张图片 \n 成功:1张,失败:1张"))) << progress.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(m_session.backend().requestCount(QStringLiteral("saveAttachmentInfoApp")), 2);
    // A copy: bills() answers a list of its own, gone after the loop.
    std::optional<DemoBillLedger::Bill> sent;
    const QList<DemoBillLedger::Bill> bills = m_session.backend().bills().bills();
    for (const DemoBillLedger::Bill &bill : bills) {
        if (bill.data.value(QLatin1String("fieldForm")).toBool())
            sent = bill;
    }
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->data.value(QLatin1String("images")).toArray().size(), 1);
    // The other waits, under the bill's number, for the re-upload screens.
    const QList<AttachUploadInformation> kept = RQUploadManager::keptUploads();
    ASSERT_EQ(kept.size(), keptBefore + 1);
    EXPECT_EQ(kept.last().billnumber, sent->billNo);
    RQNetworkKind::setSource({});
    AttachmentCell::setAlbumPicker({});
}

TEST_F(BillScreenTest, APayPlanNeedsAContractFirst)
{
    openDailyReimbursement();
    RQBillEntity &bill = m_bill->dataEntity();
    const RQBillSingleAreaRef row = bill.detailArea->multiAreaArray().first();
    auto plan = std::make_shared<RQColumnInfo>(
        RQColumnInfo::infoWithDbColumn(QStringLiteral("payment_planecode"), QStringLiteral("付款计划"), RQColumnInfo::ShowTypeSelected));
    m_bill->pushSearchViewControllerWithAreaData(row, plan);
    EXPECT_EQ(shownHudText(), QStringLiteral("尚未关联合同，请先关联合同"));
    EXPECT_EQ(topScreen(), m_bill.data());
}

TEST_F(BillScreenTest, AnotherApplicantAfterAFormLoadedAsksBeforeClearingIt)
{
    // The acting-for list lives in a layer above; a stand-in hands back its second person.
    RQScreenRegistry::registerScreen(RQDelegatePersonController::kScreenName, RQDelegatePersonController::screenArguments(), [](const QVariantMap &) -> BaseViewController * {
        auto *picker = new BaseViewController();
        picker->setObjectName(QStringLiteral("delegateStandIn"));
        QTimer::singleShot(0, picker, [picker] {
            RQScreenRegistry::handBack(picker, QVariantMap{{QStringLiteral("id"), QStringLiteral("TVX-E0102")},
                                                           {QStringLiteral("name"), QStringLiteral("陈静")},
                                                           {QStringLiteral("deptId"), QStringLiteral("TVX-D103")},
                                                           {QStringLiteral("deptName"), QStringLiteral("销售部")},
                                                           {QStringLiteral("billType"), QVariantList{QVariantMap{
                                                                {QStringLiteral("id"), QStringLiteral("BT005")},
                                                                {QStringLiteral("name"), QStringLiteral("日常报销单")},
                                                                {QStringLiteral("billType"), QStringLiteral("3")}}}}});
            if (picker->navigationController())
                picker->navigationController()->popViewControllerAnimated(false);
        });
        return picker;
    });
    openDailyReimbursement();
    ASSERT_TRUE(m_bill->dataEntity().isExitDelegatePerson);
    typeInDetailRow(QStringLiteral("detail_originalCurrencySum"), QStringLiteral("30"));
    QWidget *applicant = visibleNamed(m_bill, QStringLiteral("mainCell_1"));
    ASSERT_TRUE(applicant);

    ASSERT_TRUE(tapOnWindow(applicant));
    ASSERT_TRUE(waitUntil([] { return shownAlert(QStringLiteral("switchApplicantAlert")) != nullptr; }));
    ASSERT_TRUE(tapAlertButton(shownAlert(QStringLiteral("switchApplicantAlert")), QStringLiteral("不切换")));
    ASSERT_TRUE(waitUntil([] { return shownAlert(QStringLiteral("switchApplicantAlert")) == nullptr; }));
    EXPECT_TRUE(m_bill->dataEntity().billFormEntity.has_value());
    EXPECT_EQ(detailRowValue(QStringLiteral("detail_originalCurrencySum")), QStringLiteral("30.00"));

    QTest::qWait(250);
    ASSERT_TRUE(tapOnWindow(visibleNamed(m_bill, QStringLiteral("mainCell_1"))));
    ASSERT_TRUE(waitUntil([] { return shownAlert(QStringLiteral("switchApplicantAlert")) != nullptr; }));
    ASSERT_TRUE(tapAlertButton(shownAlert(QStringLiteral("switchApplicantAlert")), QStringLiteral("切换")));
    ASSERT_TRUE(waitUntil([this] { return !m_bill->dataEntity().billFormEntity && m_bill->dataEntity().delegatePerson.name == QStringLiteral("陈静"); }));
    EXPECT_TRUE(waitUntil([this] { return visibleNamed(m_bill, QStringLiteral("billTypeGrid")) != nullptr; }));
}

// The applicant's department is picked from the acting-for person's list: the bill's own record at
// the chosen row takes the signed-in user's company, and no other record changes.
TEST_F(BillScreenTest, TheChosenDepartmentsRecordInTheBillsListTakesTheUsersCompany)
{
    RQDepartmentViewController::registerScreen();
    openDailyReimbursement();
    QList<DepartmentInfo> &departments = m_bill->dataEntity().delegatePerson.deptList;
    ASSERT_GE(departments.size(), 2);
    for (DepartmentInfo &department : departments) {
        department.companyid = QStringLiteral("TVX-C009");
        department.companyname = QStringLiteral("其他公司");
    }
    const std::optional<UserInfo> user = UserInfo::userInfo();
    ASSERT_TRUE(user && !user->corpid.isEmpty());
    // The row of the department the bill is in already: nothing else to ask.
    qsizetype current = -1;
    for (qsizetype row = 0; row < departments.size(); ++row)
        if (departments.at(row).deptidValue() == m_bill->dataEntity().delegatePerson.deptId)
            current = row;
    ASSERT_GE(current, 0);

    QWidget *department = visibleNamed(m_bill, QStringLiteral("mainCell_%1").arg(RQBillEntity::CellDepartment));
    ASSERT_TRUE(department);
    ASSERT_TRUE(tapOnWindow(department));
    RQDepartmentViewController *chooser = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (chooser = qobject_cast<RQDepartmentViewController *>(m_bill->navigationController()->topViewController())); }));
    ASSERT_TRUE(waitUntil([&] { return chooser->tableView()->numberOfRowsInSection(0) == int(departments.size()); }));
    BaseTableViewCell *row = chooser->tableView()->cellForRowAtIndexPath(RQIndexPath::indexPathForRow(int(current), 0));
    ASSERT_TRUE(row);
    ASSERT_TRUE(tapOnWindow(row));
    ASSERT_TRUE(waitUntil([&] { return m_bill->navigationController()->topViewController() == m_bill; }));
    for (qsizetype index = 0; index < departments.size(); ++index) {
        SCOPED_TRACE(index);
        EXPECT_EQ(departments.at(index).companyid, index == current ? user->corpid : QStringLiteral("TVX-C009"));
        EXPECT_EQ(departments.at(index).companyname, index == current ? user->corpname : QStringLiteral("其他公司"));
    }
    RQScreenRegistry::unregisterScreen(RQDepartmentViewController::kScreenName);
}

TEST_F(BillScreenTest, TypingAnAmountKeepsItsEditorAndTheTotalsFollow)
{
    openDailyReimbursement();
    RQBillAreaCell *row = detailRowCell();
    ASSERT_TRUE(row);
    QWidget *line = visibleNamed(row, QStringLiteral("field_detail_originalCurrencySum"));
    ASSERT_TRUE(line);
    QPointer<QLineEdit> editor = line->findChild<QLineEdit *>(QStringLiteral("tailTextFiled"));
    ASSERT_TRUE(editor);
    typeInDetailRow(QStringLiteral("detail_originalCurrencySum"), QStringLiteral("250"));
    EXPECT_TRUE(editor);
    EXPECT_EQ(visibleNamed(detailRowCell(), QStringLiteral("field_detail_originalCurrencySum"))->findChild<QLineEdit *>(QStringLiteral("tailTextFiled")),
              editor.data());
    EXPECT_EQ(amountShown(m_bill), QStringLiteral("250.00元"));
    EXPECT_EQ(paymentAmount(m_bill->dataEntity()), QStringLiteral("250.00"));

    // A second line, then the first one deleted: the total follows the rows left.
    auto *buttons = qobject_cast<RQBillHeadButtonCell *>(detailRowCell()->lineOfAction(RQBillAreaCell::ActionHeadButtons));
    ASSERT_TRUE(buttons);
    ASSERT_TRUE(tapOnWindow(buttons->rightButton()));
    ASSERT_TRUE(waitUntil([this] { return m_bill->dataEntity().detailArea->multiAreaArray().size() == 2; }));
    tvx::test::saveScreenshot(m_window, QStringLiteral("bills-field-list-daily.png"));
}

// With the over-budget mark and the budget button beside it the amount row is narrow: a total
// typed past one line makes the row taller at once, the typed line kept as it is.
TEST_F(BillScreenTest, TheAmountRowGrowsWithATypedTotalThatNoLongerFitsOneLine)
{
    openDailyReimbursement();
    RQBillFormEntity &form = *m_bill->dataEntity().billFormEntity;
    form.budgetShow = QStringLiteral("000");
    RQBillStatus status;
    status.overBudgetFlag = QStringLiteral("1");
    form.setBillStatus(status);
    // A second line: its add rebuilds the list, with both marks.
    auto *buttons = qobject_cast<RQBillHeadButtonCell *>(detailRowCell()->lineOfAction(RQBillAreaCell::ActionHeadButtons));
    ASSERT_TRUE(buttons);
    ASSERT_TRUE(tapOnWindow(buttons->rightButton()));
    ASSERT_TRUE(waitUntil([this] { return m_bill->dataEntity().detailArea->multiAreaArray().size() == 2; }));
    QWidget *amountRow = visibleNamed(m_bill, QStringLiteral("billAmountCell"));
    ASSERT_TRUE(amountRow);
    EXPECT_EQ(amountRow->height(), 50);

    RQBillAreaCell *row = detailRowCell();
    ASSERT_TRUE(row);
    QPointer<QLineEdit> editor = visibleNamed(row, QStringLiteral("field_detail_originalCurrencySum"))->findChild<QLineEdit *>(QStringLiteral("tailTextFiled"));
    ASSERT_TRUE(editor);
    typeInDetailRow(QStringLiteral("detail_originalCurrencySum"), QStringLiteral("999999999"));
    const QString total = m_bill->dataEntity().contentWithCellType(RQBillEntity::CellAmount);
    EXPECT_EQ(total, QStringLiteral("999,999,999.00元"));
    ASSERT_EQ(RQReceiptCellHeight::cellHeightWithAmount(total, false, false), 70.0);
    amountRow = visibleNamed(m_bill, QStringLiteral("billAmountCell"));
    ASSERT_TRUE(amountRow);
    EXPECT_EQ(amountRow->height(), 70);
    EXPECT_TRUE(editor);
}

TEST_F(BillScreenTest, TheApproverAgreesWithTheEditedBillThroughTheActionBar)
{
    // The employee submits; the manager opens it from his list.
    openDailyReimbursement();
    pickInDetailRow(QStringLiteral("detail_costType"), QStringLiteral("办公用品"));
    typeInDetailRow(QStringLiteral("detail_originalCurrencySum"), QStringLiteral("88"));
    fillPayee();
    ASSERT_TRUE(tapOnWindow(visibleWithText(m_bill, QStringLiteral("提交"))));
    ASSERT_TRUE(waitUntil([] { return shownAlert(QStringLiteral("noAttachmentAlert")) != nullptr; }));
    ASSERT_TRUE(tapAlertButton(shownAlert(QStringLiteral("noAttachmentAlert")), QStringLiteral("提交")));
    ASSERT_TRUE(waitUntil([this] { return topScreen() == m_root.data(); }));
    QString number;
    for (const DemoBillLedger::Bill &bill : m_session.backend().bills().bills()) {
        if (bill.data.value(QLatin1String("fieldForm")).toBool() && bill.status == QLatin1String("approving"))
            number = bill.billNo;
    }
    ASSERT_FALSE(number.isEmpty());
    RQProgressHUB::dismiss();
    m_session.signIn(QStringLiteral("manager"));

    openBill({{QStringLiteral("billNumber"), number}, {QStringLiteral("billId"), QStringLiteral("BI005")}, {QStringLiteral("mode"), 3}});
    ASSERT_TRUE(waitUntil([this] { return m_bill->dataEntity().billFormEntity.has_value(); }));
    EXPECT_TRUE(visibleNamed(m_bill, QStringLiteral("billApprovalFooter")));
    QWidget *bar = visibleNamed(m_bill, QStringLiteral("billActionBar"));
    ASSERT_TRUE(bar);
    QWidget *agree = visibleWithText(bar, QStringLiteral("同意"));
    ASSERT_TRUE(agree);
    tvx::test::saveScreenshot(m_window, QStringLiteral("bills-field-list-approval.png"));
    ASSERT_TRUE(tapOnWindow(agree));
    ASSERT_TRUE(waitUntil([this] { return m_session.backend().requestCount(QStringLiteral("billSkipWorkFlowActionApp")) == 1; }))
        << shownHudText().toStdString();
    EXPECT_FALSE(m_session.backend().lastRequest(QStringLiteral("billSkipWorkFlowActionApp")).field(QStringLiteral("title[]")).isEmpty());
    EXPECT_EQ(m_session.backend().requestCount(QStringLiteral("existsLoanBillApp")), 0);
    ASSERT_TRUE(waitUntil([this] { return topScreen() == m_root.data(); })) << shownHudText().toStdString();
}

TEST_F(BillScreenTest, ALoanBillIsCheckedForOpenLoansBeforeItIsSent)
{
    const auto openLoan = [this] {
        DemoBillLedger::Bill loan;
        loan.billInfoId = QStringLiteral("BI008");
        loan.loginName = QStringLiteral("demo");
        loan.status = QStringLiteral("approving");
        loan.data = QJsonObject{{QStringLiteral("fieldForm"), true},
                                {QStringLiteral("billType"), QStringLiteral("4")},
                                {QStringLiteral("reqUserId"), QStringLiteral("TVX-E0001")}};
        m_session.backend().bills().store(loan);
    };
    const auto fillLoan = [this] {
        openBill({{QStringLiteral("billType"), 2}});
        ASSERT_TRUE(waitUntil([this] { return visibleWithText(m_bill, QStringLiteral("借款单")) != nullptr; }));
        ASSERT_TRUE(tapOnWindow(visibleWithText(m_bill, QStringLiteral("借款单"))));
        ASSERT_TRUE(waitUntil([this] { return m_bill->title() == QStringLiteral("借款单"); }));
        pickInDetailRow(QStringLiteral("detail_costType"), QStringLiteral("办公用品"));
        typeInDetailRow(QStringLiteral("detail_originalCurrencySum"), QStringLiteral("500"));
        fillPayee();
        ASSERT_TRUE(tapOnWindow(visibleWithText(m_bill, QStringLiteral("提交"))));
        ASSERT_TRUE(waitUntil([] { return shownAlert(QStringLiteral("noAttachmentAlert")) != nullptr; }));
        ASSERT_TRUE(tapAlertButton(shownAlert(QStringLiteral("noAttachmentAlert")), QStringLiteral("提交")));
    };

    // Two open loans: the check says so and nothing is sent.
    openLoan();
    openLoan();
    fillLoan();
    ASSERT_TRUE(waitUntil([] { return shownHudText() == QStringLiteral("请还清借款单后，再提交新的借款单。"); })) << shownHudText().toStdString();
    EXPECT_EQ(m_session.backend().requestCount(QStringLiteral("saveBillBusinesFormSubmitApp")), 0);
    EXPECT_EQ(topScreen(), m_bill.data());
}

TEST_F(BillScreenTest, OneOpenLoanAsksFirstAndCancelSendsNothing)
{
    DemoBillLedger::Bill loan;
    loan.billInfoId = QStringLiteral("BI008");
    loan.loginName = QStringLiteral("demo");
    loan.status = QStringLiteral("approving");
    loan.data = QJsonObject{{QStringLiteral("fieldForm"), true},
                            {QStringLiteral("billType"), QStringLiteral("4")},
                            {QStringLiteral("reqUserId"), QStringLiteral("TVX-E0001")}};
    m_session.backend().bills().store(loan);
    openBill({{QStringLiteral("billType"), 2}});
    ASSERT_TRUE(waitUntil([this] { return visibleWithText(m_bill, QStringLiteral("借款单")) != nullptr; }));
    ASSERT_TRUE(tapOnWindow(visibleWithText(m_bill, QStringLiteral("借款单"))));
    ASSERT_TRUE(waitUntil([this] { return m_bill->title() == QStringLiteral("借款单"); }));
    pickInDetailRow(QStringLiteral("detail_costType"), QStringLiteral("办公用品"));
    typeInDetailRow(QStringLiteral("detail_originalCurrencySum"), QStringLiteral("500"));
    fillPayee();

    const struct
    {
        const char *answer;
        int sent;
    } answers[] = {{"取消", 0}, {"确认", 1}};
    for (const auto &answer : answers) {
        QTest::qWait(250);
        ASSERT_TRUE(tapOnWindow(visibleWithText(m_bill, QStringLiteral("提交"))));
        ASSERT_TRUE(waitUntil([] { return shownAlert(QStringLiteral("noAttachmentAlert")) != nullptr; }));
        ASSERT_TRUE(tapAlertButton(shownAlert(QStringLiteral("noAttachmentAlert")), QStringLiteral("提交")));
        ASSERT_TRUE(waitUntil([] { return shownAlert(QStringLiteral("loanBillAlert")) != nullptr; }));
        EXPECT_EQ(shownAlert(QStringLiteral("loanBillAlert"))->titleLabel()->text(), QStringLiteral("温馨提示"));
        ASSERT_TRUE(tapAlertButton(shownAlert(QStringLiteral("loanBillAlert")), QString::fromUtf8(answer.answer)));
        ASSERT_TRUE(waitUntil([] { return shownAlert(QStringLiteral("loanBillAlert")) == nullptr; }));
        QTest::qWait(100);
        EXPECT_EQ(m_session.backend().requestCount(QStringLiteral("saveBillBusinesFormSubmitApp")), answer.sent) << answer.answer;
        if (answer.sent)
            break;
    }
    ASSERT_TRUE(waitUntil([this] { return topScreen() == m_root.data(); })) << shownHudText().toStdString();
}

TEST_F(BillScreenTest, ALookupLeftByBackAndALateReplyChangeNothing)
{
    openDailyReimbursement();
    RQBillAreaCell *row = detailRowCell();
    ASSERT_TRUE(row);
    ASSERT_TRUE(tapOnWindow(visibleNamed(row, QStringLiteral("field_detail_costType"))));
    ASSERT_TRUE(waitUntil([this] { return topScreen() != m_bill.data(); }));
    topScreen()->pressLeftBarButton(nullptr);
    ASSERT_TRUE(waitUntil([this] { return topScreen() == m_bill.data(); }));
    EXPECT_EQ(detailRowValue(QStringLiteral("detail_costType")), QStringLiteral("请选择费用类型"));

    // The form of a chosen type arrives after the user left: the closed screen is not touched.
    m_session.backend().injectFault(QStringLiteral("searchBillFiledsCustomActionApp"), DemoFault::delay(300), 1);
    QPointer<BaseViewController> below = topScreen();
    openBill();
    ASSERT_TRUE(waitUntil([this] { return visibleWithText(m_bill, QStringLiteral("日常报销单")) != nullptr; }));
    ASSERT_TRUE(tapOnWindow(visibleWithText(m_bill, QStringLiteral("日常报销单"))));
    QPointer<RQBillReimbursementViewController> leaving = m_bill;
    RQProgressHUB::dismiss();
    leaving->pressLeftBarButton(nullptr);
    ASSERT_TRUE(waitUntil([&] { return topScreen() == below.data(); }));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QTest::qWait(400);
    EXPECT_EQ(topScreen(), below.data());
    EXPECT_EQ(below->title(), QStringLiteral("日常报销单"));
    EXPECT_EQ(m_session.backend().requestCount(QStringLiteral("searchBillFiledsCustomActionApp")), 2);
}

// "<" leaves the screen, also from a form picked on its own type grid: the draft question's
// "取消" means "no draft" and leaves as well; without a form there is no question.
TEST_F(BillScreenTest, BackLeavesTheScreenAndCancelOnTheDraftQuestionSavesNothing)
{
    const struct
    {
        const char *name;
        bool pickType;
        QString typed;
    } cases[] = {
        {"a line typed in", true, QStringLiteral("66")},
        {"the form untouched", true, QString()},
        {"only the type grid", false, QString()},
    };
    for (const auto &each : cases) {
        SCOPED_TRACE(each.name);
        if (each.pickType)
            openDailyReimbursement();
        else
            openBill();
        if (!each.typed.isEmpty())
            typeInDetailRow(QStringLiteral("detail_originalCurrencySum"), each.typed);
        RQProgressHUB::dismiss();
        ASSERT_TRUE(tapOnWindow(m_bill->leftBarButton()));
        if (each.pickType) {
            ASSERT_TRUE(waitUntil([] { return shownAlert(QStringLiteral("billLeaveAlert")) != nullptr; }));
            EXPECT_EQ(topScreen(), m_bill.data());
            ASSERT_TRUE(tapAlertButton(shownAlert(QStringLiteral("billLeaveAlert")), QStringLiteral("取消")));
        } else {
            EXPECT_FALSE(shownAlert(QStringLiteral("billLeaveAlert")));
        }
        ASSERT_TRUE(waitUntil([this] { return topScreen() == m_root.data(); }));
        QTest::qWait(100);
        EXPECT_EQ(m_session.backend().requestCount(QStringLiteral("saveBillBusinesFormApp")), 0);
        EXPECT_TRUE(shownHudText().isEmpty()) << shownHudText().toStdString();
    }
}

// Whether an invoice line may be deducted follows from its values; the line shows it and the
// user cannot set it.
TEST_F(BillScreenTest, TheDeductibleStateOfAnInvoiceLineIsShownNotChosen)
{
    const struct
    {
        const char *invoiceType;
        const char *costType;
        bool unfold;
    } cases[] = {
        {"增值税专用发票", "交通费", false},
        {"增值税专用发票", "餐费", false},
        {"增值税普通发票", "交通费", true},
    };
    const auto sheetShown = [] {
        for (QWidget *widget : QApplication::allWidgets()) {
            if (widget->objectName() == QLatin1String("deductibleSheet") && widget->isVisible())
                return true;
        }
        return false;
    };
    for (const auto &each : cases) {
        SCOPED_TRACE(std::string(each.invoiceType) + " " + each.costType);
        openDailyReimbursement();
        pickInDetailRow(QStringLiteral("detail_costType"), QString::fromUtf8(each.costType));
        pickInDetailRow(QStringLiteral("detail_invoicetype"), QString::fromUtf8(each.invoiceType));
        if (each.unfold) {
            BaseTableViewCell *toggle = detailRowCell()->lineOfAction(RQBillAreaCell::ActionInvoiceToggle);
            ASSERT_TRUE(toggle);
            ASSERT_TRUE(tapOnWindow(toggle));
            ASSERT_TRUE(waitUntil([this] { return detailRowValue(QStringLiteral("detail_taxRate")) != QStringLiteral("<no line>"); }));
        }
        pickInDetailRow(QStringLiteral("detail_taxRate"), QStringLiteral("6%"));
        typeInDetailRow(QStringLiteral("detail_notaxmoney"), QStringLiteral("100"));
        // No value of the demo carries a deductible flag: not deductible, the tax in the amount.
        EXPECT_EQ(detailRowValue(QStringLiteral("detail_isdeductible")), QStringLiteral("不可抵扣"));
        EXPECT_EQ(detailRowValue(QStringLiteral("detail_originalCurrencySum")), QStringLiteral("106.00"));

        QWidget *line = visibleNamed(detailRowCell(), QStringLiteral("field_detail_isdeductible"));
        ASSERT_TRUE(line);
        EXPECT_TRUE(qobject_cast<RQBillTailLabelCell *>(line)) << line->metaObject()->className();
        ASSERT_TRUE(tapOnWindow(line));
        QTest::qWait(300);
        EXPECT_FALSE(sheetShown());
        EXPECT_EQ(topScreen(), m_bill.data());
        EXPECT_EQ(detailRowValue(QStringLiteral("detail_isdeductible")), QStringLiteral("不可抵扣"));
        EXPECT_EQ(detailRowValue(QStringLiteral("detail_originalCurrencySum")), QStringLiteral("106.00"));

        RQProgressHUB::dismiss();
        m_bill->pressLeftBarButton(nullptr);
        ASSERT_TRUE(tapAlertButton(shownAlert(QStringLiteral("billLeaveAlert")), QStringLiteral("取消")));
        ASSERT_TRUE(waitUntil([this] { return topScreen() == m_root.data(); }));
    }
}
