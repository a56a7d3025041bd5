#include "AttachmentCell.h"
#include "BaseNavigationController.h"
#include "BottomButtonView.h"
#include "DemoBackend.h"
#include "E2EApplication.h"
#include "FwCodeScannerCoverView.h"
#include "FwCodeScannerView.h"
#include "FwScanViewController.h"
#include "HomePageCell.h"
#include "HomePageController.h"
#include "InvoiceCheckViewController.h"
#include "ModuleInformation.h"
#include "MyInvoiceListViewController.h"
#include "RQAddInvoiceViewController.h"
#include "RQAreaTableViewCell.h"
#include "RQBillDataChooseController.h"
#include "RQBillLabelImageViewCell.h"
#include "RQBillTailLabelCell.h"
#include "RQBillTailTextFieldCell.h"
#include "RQBillTypeCollectionCell.h"
#include "RQBillTypeController.h"
#include "RQButton.h"
#include "RQImage.h"
#include "RQProgressHUB.h"
#include "RQReceiptBottomView.h"
#include "RQReceiptManager.h"
#include "RQReceiptViewController.h"
#include "RQTableView.h"
#include "RQCodeSource.h"
#include "RQTrueTestScanViewController.h"
#include "SegmentViewController.h"
#include "TestSupport.h"

#include <QApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using tvx::test::waitUntil;

namespace {

// A new invoice's QR code, as printed on it.
const QString kNewInvoice = QStringLiteral("01,04,044031900555,55667788,320.00,20240320,80123456789012345678,EF12");

class InvoicesJourney : public E2EApplication
{
protected:
    void TearDown() override
    {
        AttachmentCell::setAlbumPicker({});
        E2EApplication::TearDown();
    }

    // A widget of a list, scrolled into sight.
    template<class T>
    T *shownIn(BaseTableViewController *screen, const QString &name)
    {
        RQTableView *table = screen->tableView();
        auto find = [&]() -> T * {
            for (T *widget : table->findChildren<T *>(name))
                if (widget->isVisible())
                    return widget;
            return nullptr;
        };
        T *found = find();
        for (int offset = 0; !found && offset <= table->contentHeight(); offset += 150) {
            table->setContentOffsetY(offset);
            QCoreApplication::processEvents();
            found = find();
        }
        if (found)
            table->scrollRectToVisible(QRect(found->mapTo(table->contentView(), QPoint(0, 0)), found->size()));
        QCoreApplication::processEvents();
        return found;
    }
    void typeInto(BaseTableViewController *screen, const QString &row, const QString &text)
    {
        auto *cell = shownIn<RQBillTailTextFieldCell>(screen, row);
        ASSERT_TRUE(cell) << row.toStdString();
        tapAndType(cell->tailTextFiled(), text);
        // Leaving the field ends the edit.
        QTest::keyClick(cell->tailTextFiled(), Qt::Key_Return);
    }
    // Taps the line's 税率 and the choice whose key holds that text; back on the editor.
    void chooseRate(BaseTableViewController *editor, const QString &key, const QString &wanted)
    {
        auto *rate = shownIn<RQBillLabelImageViewCell>(editor, QStringLiteral("invoiceRow_1_tax_rate_label"));
        ASSERT_TRUE(rate);
        tap(rate);
        auto *rates = top<RQBillDataChooseController>();
        ASSERT_TRUE(rates);
        ASSERT_TRUE(waitUntil([&] { return !rates->dataSource().isEmpty(); }));
        int chosen = -1;
        for (int i = 0; i < rates->dataSource().size(); ++i)
            if (rates->dataSource().at(i).toObject().value(key).toVariant().toString() == wanted)
                chosen = i;
        ASSERT_GE(chosen, 0) << wanted.toStdString();
        tapRow(rates, chosen);
        ASSERT_TRUE(waitUntil([&] { return topScreen() == editor; }));
    }
    void tapBarButton(BaseTableViewController *screen, const QString &title)
    {
        auto *bar = qobject_cast<RQReceiptBottomView *>(screen->bottomView());
        ASSERT_TRUE(bar);
        RQButton *found = nullptr;
        for (RQButton *button : {bar->leftButton(), bar->middleButton(), bar->rightButton()})
            if (button && button->isVisible() && button->title() == title)
                found = button;
        ASSERT_TRUE(found) << title.toStdString();
        tap(found);
    }
    QPushButton *visibleButton(const QString &name)
    {
        QPushButton *found = nullptr;
        waitUntil([&] {
            for (QWidget *widget : QApplication::allWidgets())
                if (widget->objectName() == name && widget->isVisible())
                    found = qobject_cast<QPushButton *>(widget);
            return found != nullptr;
        });
        return found;
    }
    template<class S>
    S *top()
    {
        S *found = nullptr;
        waitUntil([&] { return (found = qobject_cast<S *>(topScreen())) != nullptr; });
        return found;
    }
};

// The demo adds an invoice from a picture of its QR code, verifies it, and reads it into a
// bill's invoice row, every screen reached by taps from the home page.
TEST_F(InvoicesJourney, AnInvoiceIsAddedFromAPictureVerifiedAndUsedOnABill)
{
    const QString picture = tvx::test::profileDir() + QStringLiteral("/new-invoice.png");
    ASSERT_TRUE(RQImage::imageNonInterpolated(RQImage::qrcodeModules(kNewInvoice), QSizeF(300, 300)).save(picture, "PNG"));
    AttachmentCell::setAlbumPicker([picture](QWidget *, int) { return QStringList{picture}; });
    startApplication();
    swipeThroughIntro();
    signInAndReturnHome();
    tapManagedModule(9);
    auto *invoices = top<SegmentViewController>();
    ASSERT_TRUE(invoices);
    EXPECT_EQ(invoices->title(), "我的发票");
    auto *unfinished = qobject_cast<MyInvoiceListViewController *>(invoices->viewControllers().at(0));
    ASSERT_TRUE(waitUntil([&] { return !unfinished->dataSource().dataList.isEmpty() && unfinished->bottomView(); }));
    RQProgressHUB::dismiss();

    // Added: "识别" reads the picture, the rest is typed, and it is submitted.
    tapBarButton(unfinished, QStringLiteral("添加"));
    auto *editor = top<RQAddInvoiceViewController>();
    ASSERT_TRUE(editor);
    ASSERT_TRUE(waitUntil([&] { return editor->invoiceEntity().has_value() && editor->bottomView(); }));
    tap(editor->rightBarButton());
    QWidget *album = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        for (QWidget *widget : QApplication::allWidgets()) {
            auto *label = widget->objectName() == QLatin1String("QrnSheetCell_0") && widget->isVisible()
                              ? widget->findChild<QLabel *>(QStringLiteral("myLabel"))
                              : nullptr;
            if (label && label->text() == QStringLiteral("相册导入识别"))
                album = widget;
        }
        return album && album->window()->rect().contains(QRect(album->mapTo(album->window(), QPoint(0, 0)), album->size()));
    }));
    tap(album);
    ASSERT_TRUE(waitUntil([&] { return editor->invoiceEntity()->invoice_code == QLatin1String("044031900555"); }));
    RQProgressHUB::dismiss();
    typeInto(editor, QStringLiteral("invoiceRow_0_seller_name"), QStringLiteral("上海锦江国际酒店有限公司"));
    typeInto(editor, QStringLiteral("invoiceRow_0_seller_payer_num"), QStringLiteral("913100001322010936"));
    typeInto(editor, QStringLiteral("invoiceRow_1_detail_name"), QStringLiteral("住宿服务"));
    typeInto(editor, QStringLiteral("invoiceRow_1_tax_free_amount"), QStringLiteral("320"));
    ASSERT_NO_FATAL_FAILURE(chooseRate(editor, QStringLiteral("value"), QStringLiteral("6")));
    EXPECT_EQ(editor->invoiceEntity()->detailData.first().tax_amount(), "19.20");
    EXPECT_EQ(editor->invoiceEntity()->amount(), "339.20");
    tapBarButton(editor, QStringLiteral("提交"));
    ASSERT_TRUE(waitUntil([&] { return backend().requestCount(QStringLiteral("modifyInvoiceInfo")) == 1; }));
    ASSERT_TRUE(waitUntil([&] { return topScreen() == invoices; }));
    ASSERT_TRUE(waitUntil([&] {
        for (const MyInvoiceEntity &invoice : unfinished->dataSource().dataList)
            if (invoice.invoice_num == QLatin1String("55667788"))
                return true;
        return false;
    }));
    RQProgressHUB::dismiss();

    // Verified: the same picture in the check, the server answers "N", the list takes it away.
    tapBarButton(unfinished, QStringLiteral("验真"));
    auto *scan = top<RQTrueTestScanViewController>();
    ASSERT_TRUE(scan);
    QPushButton *choose = visibleButton(QStringLiteral("verifyChoosePicture"));
    ASSERT_TRUE(choose);
    tap(choose);
    auto *check = top<InvoiceCheckViewController>();
    ASSERT_TRUE(check);
    EXPECT_EQ(check->tempModel().number, "55667788");
    auto *footer = qobject_cast<BottomButtonView *>(check->tableView()->tableFooterView());
    ASSERT_TRUE(footer);
    check->tableView()->scrollRectToVisible(QRect(footer->mapTo(check->tableView()->contentView(), QPoint(0, 0)), footer->size()));
    tap(footer->button());
    ASSERT_TRUE(waitUntil([&] { return backend().requestCount(QStringLiteral("checkInvoiceInfo")) == 1; }));
    EXPECT_EQ(backend().lastRequest(QStringLiteral("checkInvoiceInfo")).field(QStringLiteral("check_code")), "345678");
    ASSERT_TRUE(waitUntil([&] { return topScreen() == invoices; }, 4000));
    ASSERT_TRUE(waitUntil([&] {
        for (const MyInvoiceEntity &invoice : unfinished->dataSource().dataList)
            if (invoice.invoice_num == QLatin1String("55667788"))
                return false;
        return true;
    }));

    // Used: a daily reimbursement's line reads the same code through the invoice scan.
    // Back through the module management and "我的" to the home page.
    for (int step = 0; step < 4 && stack() != QStringList({"homePage"}); ++step)
        tapBack();
    ASSERT_TRUE(waitUntil([&] { return stack() == QStringList({"homePage"}); })) << stack().join(',').toStdString();
    RQProgressHUB::dismiss();
    tapHomeModule(1);
    auto *grid = top<RQBillTypeController>();
    ASSERT_TRUE(grid);
    ASSERT_TRUE(waitUntil([&] { return !grid->cells().isEmpty(); }));
    RQBillTypeCollectionCell *daily = nullptr;
    for (RQBillTypeCollectionCell *cell : grid->cells())
        if (cell->typeInfo().billInfoId == QLatin1String("BI005"))
            daily = cell;
    ASSERT_TRUE(daily);
    tap(daily);
    auto *bill = top<RQReceiptViewController>();
    ASSERT_TRUE(bill);
    ASSERT_TRUE(waitUntil([&] { return !bill->receiptManager()->sectionModels.isEmpty(); }));
    RQProgressHUB::dismiss();
    const BaseAreaRef line = bill->receiptManager()->detailsEntity()->areas.first();
    auto *code = shownIn<RQBillTailTextFieldCell>(bill, QStringLiteral("field_detail_invoicecode"));
    ASSERT_TRUE(code && code->scanButton());
    tap(code->scanButton());
    ASSERT_TRUE(waitUntil([&] { return topScreen() && topScreen()->title() == QStringLiteral("发票二维码扫描"); }));
    QPushButton *fromPicture = visibleButton(QStringLiteral("scannerChoosePicture"));
    ASSERT_TRUE(fromPicture);
    tap(fromPicture);
    ASSERT_TRUE(waitUntil([&] { return line->labelOf(QStringLiteral("detail_invoicecode")) == QLatin1String("044031900555"); }));
    EXPECT_EQ(line->labelOf(QStringLiteral("detail_invoicenum")), "55667788");
    EXPECT_EQ(line->labelOf(QStringLiteral("detail_billingtime")), "2024-03-20");
    ASSERT_TRUE(waitUntil([&] { return topScreen() == bill; }));
}

// A new invoice by hand: a rate chosen first, then the line's amount typed. The line's tax and
// total and the invoice's three totals show at once on the rows already on screen, and the rate
// row keeps the chosen label.
TEST_F(InvoicesJourney, ARateThenAnAmountShowTheLineAndTheTotalsAtOnce)
{
    startApplication();
    swipeThroughIntro();
    signInAndReturnHome();
    tapManagedModule(9);
    auto *invoices = top<SegmentViewController>();
    ASSERT_TRUE(invoices);
    auto *unfinished = qobject_cast<MyInvoiceListViewController *>(invoices->viewControllers().at(0));
    ASSERT_TRUE(waitUntil([&] { return unfinished->bottomView() != nullptr; }));
    RQProgressHUB::dismiss();
    tapBarButton(unfinished, QStringLiteral("添加"));
    auto *editor = top<RQAddInvoiceViewController>();
    ASSERT_TRUE(editor);
    ASSERT_TRUE(waitUntil([&] { return editor->invoiceEntity().has_value() && editor->bottomView(); }));
    RQProgressHUB::dismiss();

    ASSERT_NO_FATAL_FAILURE(chooseRate(editor, QStringLiteral("label"), QStringLiteral("10%")));

    // The totals at the top of the screen, the line's amounts below them.
    RQTableView *table = editor->tableView();
    auto *totalBeforeTax = shownIn<RQBillTailLabelCell>(editor, QStringLiteral("invoiceRow_0_tax_free_amount"));
    ASSERT_TRUE(totalBeforeTax);
    table->setContentOffsetY(totalBeforeTax->mapTo(table->contentView(), QPoint(0, 0)).y());
    QCoreApplication::processEvents();
    auto onScreen = [&](const QString &name) -> QWidget * {
        for (QWidget *widget : table->findChildren<QWidget *>(name))
            if (widget->isVisible())
                return widget;
        return nullptr;
    };
    const QStringList rows = {QStringLiteral("invoiceRow_0_tax_free_amount"), QStringLiteral("invoiceRow_0_tax_amount"),
                              QStringLiteral("invoiceRow_0_amount"), QStringLiteral("invoiceRow_1_tax_free_amount"),
                              QStringLiteral("invoiceRow_1_tax_rate_label"), QStringLiteral("invoiceRow_1_tax_amount"),
                              QStringLiteral("invoiceRow_1_amount")};
    QList<QPointer<QWidget>> shown;
    for (const QString &name : rows) {
        shown.append(onScreen(name));
        ASSERT_TRUE(shown.last()) << name.toStdString();
    }
    EXPECT_EQ(qobject_cast<RQBillLabelImageViewCell *>(shown.at(4))->tailLabel()->text(), "10%");

    auto *amount = qobject_cast<RQBillTailTextFieldCell *>(shown.at(3));
    ASSERT_TRUE(amount);
    tapAndType(amount->tailTextFiled(), QStringLiteral("1.25"));
    QTest::keyClick(amount->tailTextFiled(), Qt::Key_Return);
    ASSERT_EQ(editor->invoiceEntity()->amount(), "1.38");

    // The same rows, not made again, show the new figures.
    const QStringList expected = {"1.25", "0.13", "1.38", "1.25", "10%", "0.13", "1.38"};
    for (int i = 0; i < rows.size(); ++i) {
        ASSERT_TRUE(shown.at(i)) << rows.at(i).toStdString();
        QString text;
        if (auto *label = qobject_cast<RQBillLabelImageViewCell *>(shown.at(i)))
            text = label->tailLabel()->text();
        else if (auto *fixed = qobject_cast<RQBillTailLabelCell *>(shown.at(i)))
            text = fixed->tailLabel()->text();
        else if (auto *field = qobject_cast<RQBillTailTextFieldCell *>(shown.at(i)))
            text = field->tailTextFiled()->text();
        EXPECT_EQ(text, expected.at(i)) << rows.at(i).toStdString();
    }
}

// A minimised window is the application in the background: a scanning scanner rests while it
// is away and scans again when it is back; a stopped one stays stopped.
TEST_F(InvoicesJourney, TheInvoiceScannerRestsWhileTheWindowIsMinimised)
{
    startApplication();
    swipeThroughIntro();
    signInAndReturnHome();
    tapManagedModule(9);
    auto *invoices = top<SegmentViewController>();
    ASSERT_TRUE(invoices);
    auto *unfinished = qobject_cast<MyInvoiceListViewController *>(invoices->viewControllers().at(0));
    ASSERT_TRUE(waitUntil([&] { return unfinished->bottomView() != nullptr; }));
    RQProgressHUB::dismiss();
    tapBarButton(unfinished, QStringLiteral("添加"));
    auto *editor = top<RQAddInvoiceViewController>();
    ASSERT_TRUE(editor);
    ASSERT_TRUE(waitUntil([&] { return editor->invoiceEntity().has_value() && editor->bottomView(); }));
    RQProgressHUB::dismiss();
    auto *code = shownIn<RQBillTailTextFieldCell>(editor, QStringLiteral("invoiceRow_0_invoice_code"));
    ASSERT_TRUE(code && code->scanButton());
    tap(code->scanButton());
    auto *scan = top<FwScanViewController>();
    ASSERT_TRUE(scan);
    FwCodeScannerView *scanner = scan->codeScannerView();
    ASSERT_TRUE(waitUntil([&] { return scanner->isScanning(); }));

    const struct {
        const char *name;
        bool scanning;
        int awayState, backState;
    } rows[] = {
        {"scanning", true, FwCodeScannerCoverView::Stopped, FwCodeScannerCoverView::Scanning},
        {"stopped", false, FwCodeScannerCoverView::Stopped, FwCodeScannerCoverView::Stopped},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        if (!row.scanning)
            scanner->stop();   // as after a code was read
        ASSERT_EQ(scanner->isScanning(), row.scanning);
        window()->showMinimized();
        ASSERT_TRUE(waitUntil([&] { return app()->applicationState() == AppDelegate::ApplicationStateBackground; }));
        EXPECT_FALSE(scanner->isScanning());
        EXPECT_EQ(scanner->coverView()->scannerState(), row.awayState);
        window()->showNormal();
        ASSERT_TRUE(waitUntil([&] { return app()->applicationState() != AppDelegate::ApplicationStateBackground; }));
        EXPECT_EQ(scanner->isScanning(), row.scanning);
        EXPECT_EQ(scanner->coverView()->scannerState(), row.backState);
    }
}

} // namespace
