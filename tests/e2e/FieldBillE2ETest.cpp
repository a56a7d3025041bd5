// Field-list bills in the running application: the demo employee fills a "日常报销单" with an
// invoice line and a photo from the module management and submits it, the demo manager agrees to
// it from the approval list, and the notification centre brings it back to the employee; the
// roads that open a filed bill on its field list.
#include "AttachmentCell.h"
#include "BaseNavigationController.h"
#include "DemoBackend.h"
#include "E2EApplication.h"
#include "HomeBottomView.h"
#include "HomePageController.h"
#include "InvoiceListViewController.h"
#include "InvoiceVettingViewController.h"
#include "LoginManager.h"
#include "MessageCenterViewController.h"
#include "RQBillAreaCell.h"
#include "RQBillTypeCollectionCell.h"
#include "RQBillTypeController.h"
#include "RQReceiptSectionData.h"
#include "RQContractDetailController.h"
#include "RQBillReimbursementViewController.h"
#include "RQBillMultiArea.h"
#include "RQBillSingleArea.h"
#include "RQImage.h"
#include "RQInvoiceVettingBottomView.h"
#include "RQInvoiceVettingCell.h"
#include "RQLoginViewController.h"
#include "RQMyCenterViewController.h"
#include "RQPersonHeadView.h"
#include "RQProgressHUB.h"
#include "RQReceiptManager.h"
#include "RQReceiptViewController.h"
#include "RQBaseButton.h"
#include "RQRelatedHeaderView.h"
#include "RQRelationEntryController.h"
#include "RQSearchFieldDataViewController.h"
#include "RQTableView.h"
#include "SegmentViewController.h"
#include "StoreImage.h"
#include "UploadManager.h"
#include "TestSupport.h"
#include "TripPlanFooterView.h"
#include "TripPlanViewController.h"
#include "desks/DemoBillLedger.h"

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using tvx::test::waitUntil;

namespace {

class FieldBillE2E : public E2EApplication
{
protected:
    void TearDown() override
    {
        AttachmentCell::setAlbumPicker({});
        E2EApplication::TearDown();
    }

    RQBillReimbursementViewController *bill() const { return qobject_cast<RQBillReimbursementViewController *>(topScreen()); }

    // A shown label or button of that text under the root, scrolled into sight in its list.
    static QWidget *shownText(QWidget *root, const QString &text)
    {
        const auto look = [&]() -> QWidget * {
            for (QWidget *widget : root->findChildren<QWidget *>()) {
                if (!widget->isVisible())
                    continue;
                auto *label = qobject_cast<QLabel *>(widget);
                auto *button = qobject_cast<QAbstractButton *>(widget);
                if ((label && label->text() == text) || (button && button->text() == text))
                    return widget;
            }
            return nullptr;
        };
        if (QWidget *found = look()) {
            for (QWidget *parent = found->parentWidget(); parent; parent = parent->parentWidget()) {
                if (auto *table = qobject_cast<RQTableView *>(parent)) {
                    table->ensureWidgetVisible(found, 0, 60);
                    QCoreApplication::processEvents();
                    break;
                }
            }
            return found;
        }
        for (RQTableView *table : root->findChildren<RQTableView *>()) {
            if (!table->isVisible())
                continue;
            for (int offset = 0; offset <= table->contentHeight(); offset += 200) {
                table->setContentOffsetY(offset);
                QCoreApplication::processEvents();
                if (QWidget *found = look()) {
                    table->ensureWidgetVisible(found, 0, 60);
                    return found;
                }
            }
        }
        return nullptr;
    }

    static QWidget *shownNamed(QWidget *root, const QString &name)
    {
        const auto look = [&]() -> QWidget * {
            for (QWidget *widget : root->findChildren<QWidget *>(name)) {
                if (widget->isVisible())
                    return widget;
            }
            return nullptr;
        };
        QWidget *found = look();
        RQTableView *table = nullptr;
        for (QWidget *parent = root; parent && !table; parent = parent->parentWidget())
            table = qobject_cast<RQTableView *>(parent);
        if (!table) {
            for (RQTableView *inner : root->findChildren<RQTableView *>()) {
                if (inner->isVisible())
                    table = inner;
            }
        }
        for (int offset = 0; !found && table && offset <= table->contentHeight(); offset += 200) {
            table->setContentOffsetY(offset);
            QCoreApplication::processEvents();
            found = look();
        }
        if (found && table) {
            table->ensureWidgetVisible(found, 0, 60);
            QCoreApplication::processEvents();
        }
        return found;
    }

    // Taps a line of a bill row, picks the choice from the list it opens and comes back.
    void pickInRow(const QString &row, const QString &column, const QString &choice)
    {
        QWidget *cell = shownNamed(bill(), row);
        ASSERT_TRUE(cell) << row.toStdString();
        QWidget *line = shownNamed(cell, QStringLiteral("field_") + column);
        ASSERT_TRUE(line) << column.toStdString();
        BaseViewController *screen = topScreen();
        tap(line);
        ASSERT_TRUE(waitUntil([&] { return topScreen() != screen; })) << column.toStdString();
        QWidget *option = nullptr;
        ASSERT_TRUE(waitUntil([&] { return (option = shownText(topScreen(), choice)) != nullptr; })) << choice.toStdString();
        tap(option);
        ASSERT_TRUE(waitUntil([&] { return topScreen() == screen; }));
    }

    void typeInRow(const QString &row, const QString &column, const QString &text)
    {
        QWidget *cell = shownNamed(bill(), row);
        ASSERT_TRUE(cell);
        QWidget *line = shownNamed(cell, QStringLiteral("field_") + column);
        ASSERT_TRUE(line);
        auto *field = line->findChild<QLineEdit *>(QStringLiteral("tailTextFiled"));
        ASSERT_TRUE(field);
        tapAndType(field, text);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }

    // From the home page: "我的单据" and there the row of the number; waits until the bill
    // document is loaded.
    void openFromMyBills(const QString &number)
    {
        tapHomeModule(4);
        InvoiceListViewController *bills = nullptr;
        ASSERT_TRUE(waitUntil([&] { return (bills = qobject_cast<InvoiceListViewController *>(topScreen())) != nullptr; }))
            << stack().join(',').toStdString();
        int at = -1;
        ASSERT_TRUE(waitUntil([&] {
            const auto &rows = bills->dataSource().dataList;
            for (int i = 0; i < rows.size(); ++i) {
                if (rows.at(i).billNo == number)
                    at = i;
            }
            return at >= 0;
        }));
        tapRow(bills, 0, at);
        ASSERT_TRUE(waitUntil([&] {
            auto *document = qobject_cast<RQReceiptViewController *>(topScreen());
            return document && !document->receiptManager()->sectionModels.isEmpty();
        })) << stack().join(',').toStdString() << " " << hudText().toStdString();
    }

    // A start in the side-menu shell, signed in there as that account, then the feature menu's
    // "通知中心"; answers the unread page once it lists its notices.
    MessageCenterViewController *openUnreadNotices(const QString &name = QStringLiteral("demo"))
    {
        if (!signInOnTheSideShell(name) || !openSideMenuRow(QStringLiteral("通知中心")))
            return nullptr;
        SegmentViewController *pages = nullptr;
        EXPECT_TRUE(waitUntil([&] { return (pages = qobject_cast<SegmentViewController *>(topScreen())) != nullptr; }));
        auto *unread = pages ? qobject_cast<MessageCenterViewController *>(pages->viewControllers().first()) : nullptr;
        EXPECT_TRUE(unread && waitUntil([&] { return !unread->dataSource().dataList.isEmpty(); }));
        RQProgressHUB::dismiss();
        return unread;
    }

    // Taps the unread notice about that bill number; waits until the bill it opens is loaded.
    void openNotice(MessageCenterViewController *unread, const QString &number)
    {
        int at = -1;
        ASSERT_TRUE(waitUntil([&] {
            const auto &rows = unread->dataSource().dataList;
            for (int i = 0; i < rows.size() && at < 0; ++i) {
                if (rows.at(i).billnumber == number)
                    at = i;
            }
            return at >= 0;
        })) << number.toStdString();
        RQTableView *table = unread->tableView();
        table->scrollRectToVisible(table->rectForRowAtIndexPath(RQIndexPath::indexPathForRow(0, at)));
        QCoreApplication::processEvents();
        BaseTableViewCell *cell = table->cellForRowAtIndexPath(RQIndexPath::indexPathForRow(0, at));
        ASSERT_TRUE(cell);
        tap(cell);
        ASSERT_TRUE(waitUntil([&] { return bill() != nullptr && bill()->dataEntity().billFormEntity.has_value(); }))
            << stack().join(',').toStdString() << " " << hudText().toStdString();
        RQProgressHUB::dismiss();
    }

    // The album hands back one picture of that colour, saved under the name.
    static void albumWithPicture(const QColor &colour, const QString &name)
    {
        QImage picture(160, 120, QImage::Format_RGB32);
        picture.fill(colour);
        const QString photo = tvx::test::profileDir() + QLatin1Char('/') + name;
        ASSERT_TRUE(picture.save(photo, "PNG"));
        AttachmentCell::setAlbumPicker([photo](QWidget *, int) { return QStringList{photo}; });
    }

    // Signed in as demo, from the home page: 我的 → 首页管理 → 费用报销, and there the type
    // "日常报销单" opens on its field list.
    void openNewDailyReimbursement()
    {
        signInAndReturnHome();
        tapManagedModule(1);
        ASSERT_TRUE(waitUntil([&] { return bill() != nullptr; })) << stack().join(QLatin1Char(',')).toStdString();
        EXPECT_EQ(bill()->title(), "报销单");
        QWidget *tile = nullptr;
        ASSERT_TRUE(waitUntil([&] { return (tile = shownText(bill(), QStringLiteral("日常报销单"))) != nullptr; }));
        tap(tile);
        ASSERT_TRUE(waitUntil([&] { return bill()->title() == QStringLiteral("日常报销单"); }));
    }

    // "+" under the bill's pictures, then "从相册选择"; waits until the photo waits to go up.
    void addPhotoFromAlbum()
    {
        auto *images = qobject_cast<AttachmentCell *>(shownNamed(bill(), QStringLiteral("billImagesCell")));
        ASSERT_TRUE(images);
        tap(images->addButton());
        tapSheetItem(QStringLiteral("从相册选择"));
        ASSERT_TRUE(waitUntil([&] { return bill()->dataEntity().needUploadAttachment(); }));
    }

    // A tap on a field of the other areas (under "其他"); waits until the screen of class T it
    // opens is on top.
    template<class T>
    void openFromOtherField(const QString &column, T **opened)
    {
        RQBillReimbursementViewController *screen = bill();
        ASSERT_TRUE(screen);
        const QString name = QStringLiteral("field_") + column;
        if (!shownNamed(screen, name))
            tap(shownText(screen, QStringLiteral("其他")));
        QWidget *field = nullptr;
        ASSERT_TRUE(waitUntil([&] { return (field = shownNamed(screen, name)) != nullptr; })) << column.toStdString();
        tap(field);
        ASSERT_TRUE(waitUntil([&] { return (*opened = qobject_cast<T *>(topScreen())) != nullptr; }))
            << stack().join(QLatin1Char(',')).toStdString();
    }

    // Waits until a sheet's item has slid in, then taps it.
    void tapSheetItem(const QString &text)
    {
        QWidget *item = nullptr;
        ASSERT_TRUE(waitUntil([&] {
            for (QWidget *top : QApplication::topLevelWidgets()) {
                if (top->isVisible() && (item = shownText(top, text)) != nullptr)
                    return top->rect().contains(QRect(item->mapTo(top, QPoint(0, 0)), item->size()));
            }
            return false;
        }));
        QTest::qWait(50);
        tap(item);
    }
};

TEST_F(FieldBillE2E, ADailyReimbursementWithAnInvoiceLineAndAPhotoIsSubmittedAndApproved)
{
    albumWithPicture(Qt::darkYellow, QStringLiteral("meal-receipt.png"));
    // The employee: 我的 → 首页管理 → 费用报销 opens the bill with its type grid.
    ASSERT_NO_FATAL_FAILURE(openNewDailyReimbursement());

    // The invoice line: type, its folded fields opened, the rate, the amount.
    const QString line = QStringLiteral("areaCell_1_0");
    pickInRow(line, QStringLiteral("detail_costType"), QStringLiteral("餐费"));
    pickInRow(line, QStringLiteral("detail_invoicetype"), QStringLiteral("增值税普通发票"));
    auto *row = qobject_cast<RQBillAreaCell *>(shownNamed(bill(), line));
    ASSERT_TRUE(row);
    tap(row->lineOfAction(RQBillAreaCell::ActionInvoiceToggle));
    pickInRow(line, QStringLiteral("detail_taxRate"), QStringLiteral("6%"));
    typeInRow(line, QStringLiteral("detail_originalCurrencySum"), QStringLiteral("100"));
    const auto typedValue = [&](const QString &column) {
        QWidget *cell = shownNamed(bill(), line);
        QWidget *field = cell ? shownNamed(cell, QStringLiteral("field_") + column) : nullptr;
        auto *edit = field ? field->findChild<QLineEdit *>(QStringLiteral("tailTextFiled")) : nullptr;
        return edit ? edit->text() : QString();
    };
    EXPECT_EQ(typedValue(QStringLiteral("detail_notaxmoney")), "94.34");
    EXPECT_EQ(typedValue(QStringLiteral("detail_taxmoney")), "5.66");

    // The payee, in the other areas.
    tap(shownText(bill(), QStringLiteral("其他")));
    ASSERT_TRUE(waitUntil([&] { return shownNamed(bill(), QStringLiteral("areaCell_2_0")) != nullptr; }));
    pickInRow(QStringLiteral("areaCell_2_0"), QStringLiteral("payment_getName"), QStringLiteral("叶磊勇"));

    // A photo from the album.
    ASSERT_NO_FATAL_FAILURE(addPhotoFromAlbum());

    const QStringList before = stack();
    tap(shownText(bill(), QStringLiteral("提交")));
    ASSERT_TRUE(waitUntil([&] { return backend().requestCount(QStringLiteral("saveBillBusinesFormSubmitApp")) == 1; }))
        << hudText().toStdString();
    ASSERT_TRUE(waitUntil([&] { return !stack().contains(QStringLiteral("billReimbursementView")); }, 10000))
        << stack().join(QLatin1Char(',')).toStdString() << " " << hudText().toStdString();
    EXPECT_EQ(backend().storedFiles().size(), 1);
    QString mainId;
    for (const DemoBillLedger::Bill &stored : backend().bills().bills()) {
        if (stored.data.value(QLatin1String("fieldForm")).toBool() && stored.status == QLatin1String("approving"))
            mainId = stored.mainId;
    }
    ASSERT_FALSE(mainId.isEmpty());
    RQProgressHUB::dismiss();
    while (stack().size() > 1)
        tapBack();
    signOutFromTheCentre();

    // The manager: 单据审批 asks him to sign in, and the bill waits first in his list.
    tap(home()->bottomView()->shenPiBtn());
    ASSERT_TRUE(waitUntil([&] { return stack() == QStringList({"homePage", "login"}); }));
    signInAgainAs(QStringLiteral("manager"));
    ASSERT_TRUE(waitUntil([&] { return stack() == QStringList({"homePage", "invoiceVetting"}); }));
    auto *lists = qobject_cast<SegmentViewController *>(topScreen());
    ASSERT_TRUE(lists);
    auto *toDo = qobject_cast<InvoiceVettingViewController *>(lists->viewControllers().first());
    ASSERT_TRUE(toDo);
    ASSERT_TRUE(waitUntil([&] { return !toDo->dataSource().dataList.isEmpty(); }));
    ASSERT_EQ(toDo->dataSource().dataList.first().ID, mainId);
    toDo->tableView()->scrollRectToVisible(toDo->tableView()->rectForRowAtIndexPath(RQIndexPath::indexPathForRow(0, 0)));
    auto *cell = qobject_cast<RQInvoiceVettingCell *>(toDo->tableView()->cellForRowAtIndexPath(RQIndexPath::indexPathForRow(0, 0)));
    ASSERT_TRUE(cell);

    // The row opens the bill on the bill document, with the photo the employee sent; he agrees
    // inside.
    tap(cell);
    RQReceiptViewController *document = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        document = qobject_cast<RQReceiptViewController *>(topScreen());
        return document && !document->receiptManager()->sectionModels.isEmpty();
    })) << stack().join(QLatin1Char(',')).toStdString() << " " << hudText().toStdString();
    EXPECT_EQ(document->billId(), mainId);
    EXPECT_EQ(document->title(), QStringLiteral("日常报销单"));
    ASSERT_TRUE(waitUntil([&] { return document->receiptManager()->uploadManager()->currentImages().size() == 1; }));
    RQProgressHUB::dismiss();
    QWidget *agree = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (agree = shownText(document, QStringLiteral("同意"))) != nullptr; }));
    tap(agree);
    ASSERT_TRUE(waitUntil([&] { return backend().bills().find(mainId)->status == QLatin1String("approved"); }))
        << hudText().toStdString();
    ASSERT_TRUE(waitUntil([&] { return qobject_cast<RQReceiptViewController *>(topScreen()) == nullptr; }, 10000));
    const QString number = backend().bills().find(mainId)->billNo;
    RQProgressHUB::dismiss();
    while (stack().size() > 1)
        tapBack();
    signOutFromTheCentre();

    // The employee again, on a start in the side-menu shell: 通知中心 tells that the bill was
    // approved, and opens it on its field list, read-only, with 红冲 as its action.
    MessageCenterViewController *unread = openUnreadNotices(QStringLiteral("demo"));
    ASSERT_TRUE(unread);
    ASSERT_NO_FATAL_FAILURE(openNotice(unread, number));
    EXPECT_EQ(bill()->mode(), 3u);
    EXPECT_FALSE(bill()->dataEntity().isDraft);
    EXPECT_FALSE(bill()->dataEntity().canSaveReceipt());
    QWidget *bar = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (bar = shownNamed(bill(), QStringLiteral("billActionBar"))) != nullptr; }));
    EXPECT_EQ(shownText(bar, QStringLiteral("提交")), nullptr);
    QWidget *reverse = shownText(bar, QStringLiteral("红冲"));
    ASSERT_TRUE(reverse);

    // 红冲 with the default voucher date; the bill reloads and offers it no more.
    RQBillReimbursementViewController *approved = bill();
    const int loads = backend().requestCount(QStringLiteral("editAndShowBillFormActionApp"));
    tap(reverse);
    tapAlertButton(QStringLiteral("billRedRushAlert"), QStringLiteral("是"));
    ASSERT_TRUE(waitUntil([&] { return backend().requestCount(QStringLiteral("billRedRushApp")) == 1; }));
    ASSERT_TRUE(waitUntil([&] { return backend().requestCount(QStringLiteral("editAndShowBillFormActionApp")) > loads; }));
    ASSERT_TRUE(waitUntil([&] { return bill()->dataEntity().billFormEntity && bill()->dataEntity().billFormEntity->main_redStatus == 2; }))
        << hudText().toStdString();
    const QString redNumber = backend().bills().find(mainId)->data.value(QLatin1String("redbillnumber")).toString();
    EXPECT_FALSE(redNumber.isEmpty());
    QCoreApplication::processEvents();
    bar = shownNamed(bill(), QStringLiteral("billActionBar"));
    EXPECT_TRUE(!bar || shownText(bar, QStringLiteral("红冲")) == nullptr);

    // The footer's "关联单据号" names the red bill; its number opens it on the field list too.
    RQProgressHUB::dismiss();
    auto *footer = qobject_cast<TripPlanFooterView *>(bill()->tableView()->tableFooterView());
    ASSERT_TRUE(footer);
    ASSERT_TRUE(waitUntil([&] { return shownText(bill(), redNumber) != nullptr; }));
    tap(shownText(bill(), redNumber));
    ASSERT_TRUE(waitUntil([&] { return bill() != approved && bill() && bill()->dataEntity().billFormEntity.has_value(); }))
        << stack().join(',').toStdString() << " " << hudText().toStdString();
    EXPECT_EQ(bill()->dataEntity().billNo, redNumber);
    EXPECT_TRUE(bill()->dataEntity().billFormEntity->billredflag);
    RQProgressHUB::dismiss();
    tapBack();
    ASSERT_TRUE(waitUntil([&] { return bill() == approved; }));

    // "<" on the unchanged read-only bill leaves without asking to keep a draft.
    tap(bill()->leftBarButton());
    ASSERT_TRUE(waitUntil([&] { return !stack().contains(QStringLiteral("billReimbursementView")); }))
        << stack().join(',').toStdString();
    EXPECT_EQ(backend().requestCount(QStringLiteral("saveBillBusinesFormApp")), 0);
}

TEST_F(FieldBillE2E, TheFillABillGridOpensATypeOnItsTemplate)
{
    // 首页 → 费用报销 opens "填单": a type that also has a field list (日常报销单) starts on its
    // template; a type with only a field list (会议费报销单) is not offered there.
    signInAndReturnHome();
    tapHomeModule(1);
    RQBillTypeController *grid = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (grid = qobject_cast<RQBillTypeController *>(topScreen())) != nullptr; }))
        << stack().join(',').toStdString();
    RQBillTypeCollectionCell *daily = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        for (RQBillTypeCollectionCell *cell : grid->findChildren<RQBillTypeCollectionCell *>()) {
            if (cell->typeInfo().billName == QStringLiteral("日常报销单"))
                daily = cell;
        }
        return daily != nullptr;
    }));
    for (RQBillTypeCollectionCell *cell : grid->findChildren<RQBillTypeCollectionCell *>()) {
        EXPECT_NE(cell->typeInfo().billName, QStringLiteral("会议费报销单"));
        EXPECT_NE(cell->typeInfo().billName, QStringLiteral("费用调整单"));
    }
    tap(daily);
    RQReceiptViewController *document = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        document = qobject_cast<RQReceiptViewController *>(topScreen());
        return document && !document->receiptManager()->sectionModels.isEmpty();
    })) << stack().join(',').toStdString() << " " << hudText().toStdString();
    EXPECT_EQ(document->title(), QStringLiteral("日常报销单"));
    EXPECT_EQ(backend().lastRequest(QStringLiteral("qryBillTemplateByBillInfoIdAndBillId")).field(QStringLiteral("billInfoId")), "BI005");
}

TEST_F(FieldBillE2E, ADraftLeftWithAPhotoReopensFromMyBillsWithIt)
{
    albumWithPicture(Qt::darkCyan, QStringLiteral("taxi-receipt.png"));
    ASSERT_NO_FATAL_FAILURE(openNewDailyReimbursement());
    const QString line = QStringLiteral("areaCell_1_0");
    pickInRow(line, QStringLiteral("detail_costType"), QStringLiteral("餐费"));
    typeInRow(line, QStringLiteral("detail_originalCurrencySum"), QStringLiteral("58"));
    ASSERT_NO_FATAL_FAILURE(addPhotoFromAlbum());

    // Back asks about a draft; "确定" saves it, the photo goes up and the screen leaves.
    ASSERT_TRUE(bill()->leftBarButton());
    tap(bill()->leftBarButton());
    tapAlertButton(QStringLiteral("billLeaveAlert"), QStringLiteral("确定"));
    ASSERT_TRUE(waitUntil([&] { return !stack().contains(QStringLiteral("billReimbursementView")); }, 10000))
        << stack().join(QLatin1Char(',')).toStdString() << " " << hudText().toStdString();
    QString number;
    for (const DemoBillLedger::Bill &stored : backend().bills().bills()) {
        if (stored.data.value(QLatin1String("fieldForm")).toBool() && stored.status == QLatin1String("draft"))
            number = stored.billNo;
    }
    ASSERT_FALSE(number.isEmpty());
    RQProgressHUB::dismiss();
    while (stack().size() > 1)
        tapBack();

    // "我的单据": the draft's row opens it on the bill document, with the photo.
    openFromMyBills(number);
    auto *document = qobject_cast<RQReceiptViewController *>(topScreen());
    ASSERT_TRUE(document);
    ASSERT_TRUE(waitUntil([&] { return document->receiptManager()->uploadManager()->currentImages().size() == 1; }));
    EXPECT_EQ(document->receiptManager()->uploadManager()->currentImages().first().type, StoreImage::TypeServer);
    QWidget *submit = nullptr;
    EXPECT_TRUE(waitUntil([&] { return (submit = shownText(document, QStringLiteral("提交"))) != nullptr; }));
}

// "扫描" on a line's invoice code opens the invoice scan screen over the bill, and the code read
// there fills the line.
TEST_F(FieldBillE2E, ALinesScanButtonOpensTheInvoiceScanScreen)
{
    const QString file = tvx::test::profileDir() + QStringLiteral("/line-invoice-code.png");
    ASSERT_TRUE(RQImage::imageNonInterpolated(RQImage::qrcodeModules(QStringLiteral("01,10,044031900111,87654321,200.00,20240402,,C3D4")),
                                              QSizeF(300, 300))
                    .save(file, "PNG"));
    AttachmentCell::setAlbumPicker([file](QWidget *, int) { return QStringList{file}; });
    ASSERT_NO_FATAL_FAILURE(openNewDailyReimbursement());
    const QString line = QStringLiteral("areaCell_1_0");
    pickInRow(line, QStringLiteral("detail_costType"), QStringLiteral("餐费"));
    pickInRow(line, QStringLiteral("detail_invoicetype"), QStringLiteral("增值税普通发票"));
    auto *row = qobject_cast<RQBillAreaCell *>(shownNamed(bill(), line));
    ASSERT_TRUE(row);
    tap(row->lineOfAction(RQBillAreaCell::ActionInvoiceToggle));
    RQBillReimbursementViewController *screen = bill();
    QWidget *code = shownNamed(shownNamed(screen, line), QStringLiteral("field_detail_invoicecode"));
    ASSERT_TRUE(code);
    QWidget *scan = code->findChild<QWidget *>(QStringLiteral("scanButton"));
    ASSERT_TRUE(scan);
    tap(scan);
    // The scan screen is pushed over the bill; with no camera here the picture is chosen on it.
    ASSERT_TRUE(waitUntil([&] { return topScreen() != screen; })) << stack().join(QLatin1Char(',')).toStdString();
    QWidget *choose = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        for (QWidget *button : QApplication::allWidgets()) {
            if (button->objectName() == QLatin1String("scannerChoosePicture") && button->isVisible())
                choose = button;
        }
        return choose != nullptr;
    }));
    tap(choose);
    ASSERT_TRUE(waitUntil([&] { return bill() == screen; }));
    ASSERT_TRUE(waitUntil([&] {
        QWidget *field = shownNamed(shownNamed(screen, line), QStringLiteral("field_detail_invoicecode"));
        auto *edit = field ? field->findChild<QLineEdit *>(QStringLiteral("tailTextFiled")) : nullptr;
        return edit && edit->text() == QLatin1String("044031900111");
    }));
}

// A share row's "明细区条目" opens the linked-detail picker over the bill; the line chosen there
// comes back linked to the share row.
TEST_F(FieldBillE2E, AShareRowIsLinkedToALineThroughTheLinkedDetailPicker)
{
    ASSERT_NO_FATAL_FAILURE(openNewDailyReimbursement());
    RQBillReimbursementViewController *screen = bill();
    pickInRow(QStringLiteral("areaCell_1_0"), QStringLiteral("detail_costType"), QStringLiteral("餐费"));
    RQRelationEntryController *picker = nullptr;
    ASSERT_NO_FATAL_FAILURE(openFromOtherField(QStringLiteral("detail_detailNo"), &picker));
    EXPECT_EQ(picker->title(), QStringLiteral("关联明细区条目"));
    ASSERT_TRUE(picker->hasBlock());
    ASSERT_TRUE(waitUntil([&] { return picker->tableView()->numberOfRowsInSection(0) == 1; }));
    // The line shows its fields: the expense type just chosen.
    BaseTableViewCell *line = picker->tableView()->cellForRowAtIndexPath(RQIndexPath::indexPathForRow(0, 0));
    ASSERT_TRUE(line);
    EXPECT_TRUE(shownText(line, QStringLiteral("餐费")));
    tap(line);
    ASSERT_TRUE(waitUntil([&] { return topScreen() == screen; })) << stack().join(QLatin1Char(',')).toStdString();
    // Both rows know the link, and the share row names it.
    ASSERT_TRUE(screen->dataEntity().detailArea);
    ASSERT_FALSE(screen->dataEntity().detailArea->multiAreaArray().isEmpty());
    EXPECT_EQ(screen->dataEntity().detailArea->multiAreaArray().first()->relatedAreas().size(), 1);
    qsizetype shareLinks = -1;
    for (const RQBillMultiArea &area : screen->dataEntity().otherAreaArray) {
        for (const RQBillSingleAreaRef &row : area.multiAreaArray()) {
            if (row->areaType == RQAreaCommonInfo::AreaTypeShare)
                shareLinks = row->relatedAreas().size();
        }
    }
    EXPECT_EQ(shareLinks, 1);
    // "其他" is still open: the share row reads the link without another tap.
    bool otherOpen = false;
    for (int section = 0; section < screen->dataEntity().dataArray.size(); ++section) {
        const RQReceiptSectionData *data = screen->dataEntity().sectionDataWithSection(section);
        if (data && data->headerTitle == QStringLiteral("其他"))
            otherOpen = data->open;
    }
    EXPECT_TRUE(otherOpen);
    QStringList shown;
    EXPECT_TRUE(waitUntil([&] {
        shown.clear();
        if (QWidget *field = shownNamed(screen, QStringLiteral("field_detail_detailNo"))) {
            for (QLabel *label : field->findChildren<QLabel *>())
                shown << label->text();
            for (QLineEdit *edit : field->findChildren<QLineEdit *>())
                shown << edit->text();
        }
        return shown.contains(QStringLiteral("已关联"));
    })) << shown.join('|').toStdString();
}

// A bill number in the related-bill lookup opens that colleague's application on the field
// list, read-only.
TEST_F(FieldBillE2E, ABillOfTheRelatedBillLookupOpensOnTheFieldList)
{
    ASSERT_NO_FATAL_FAILURE(openNewDailyReimbursement());
    RQBillReimbursementViewController *newBill = bill();
    RQSearchFieldDataViewController *lookup = nullptr;
    ASSERT_NO_FATAL_FAILURE(openFromOtherField(QStringLiteral("rever_advanceBillNo"), &lookup));
    RQRelatedHeaderView *header = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        header = lookup->findChild<RQRelatedHeaderView *>(QStringLiteral("relatedHeader1"));
        return header && header->isVisible();
    })) << hudText().toStdString();
    // The second bill is an application without a trip plan (the first opens its plan).
    const QString number = header->headTopButton()->titleForState(RQBaseButton::Normal);
    EXPECT_EQ(number, QStringLiteral("SQ202600002"));
    tap(header->headTopButton());
    ASSERT_TRUE(waitUntil([&] { return bill() != nullptr && bill() != newBill && bill()->dataEntity().billFormEntity.has_value(); }))
        << stack().join(QLatin1Char(',')).toStdString() << " " << hudText().toStdString();
    EXPECT_EQ(bill()->title(), QStringLiteral("费用申请单"));
    EXPECT_EQ(bill()->dataEntity().billNo, number);
    EXPECT_EQ(bill()->dataEntity().amount.toText(), QStringLiteral("29559.24"));
    EXPECT_FALSE(bill()->dataEntity().canSaveReceipt());
    const DemoRequestRecord load = backend().lastRequest(QStringLiteral("editAndShowBillFormActionApp"));
    EXPECT_EQ(load.field(QStringLiteral("businessKey")), number);
    EXPECT_EQ(load.field(QStringLiteral("billId")), "RB00002");

    // Back in the lookup, the first bill belongs to a trip plan: its number opens the plan.
    RQProgressHUB::dismiss();
    tapBack();
    ASSERT_TRUE(waitUntil([&] { return topScreen() == lookup; }));
    ASSERT_TRUE(waitUntil([&] {
        header = lookup->findChild<RQRelatedHeaderView *>(QStringLiteral("relatedHeader0"));
        return header && header->isVisible();
    }));
    EXPECT_EQ(header->headTopButton()->titleForState(RQBaseButton::Normal), QStringLiteral("SQ202600001"));
    tap(header->headTopButton());
    TripPlanViewController *plan = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        plan = qobject_cast<TripPlanViewController *>(topScreen());
        return plan && plan->dataSource() && !plan->dataSource()->otherList.isEmpty();
    })) << stack().join(QLatin1Char(',')).toStdString() << " " << hudText().toStdString();
    EXPECT_EQ(plan->dataSource()->billnumber, QStringLiteral("SQ202600001"));
    EXPECT_EQ(backend().lastRequest(QStringLiteral("queryTripPlanApp")).field(QStringLiteral("billnumber")), "SQ202600001");
}

// 通知中心: a message about a colleague's travel reimbursement opens that bill on its field list, as
// it was filed, for reading.
TEST_F(FieldBillE2E, ABillMessageOfTheNotificationCentreOpensTheFieldListBillItNames)
{
    MessageCenterViewController *unread = openUnreadNotices();
    ASSERT_TRUE(unread);
    ASSERT_NO_FATAL_FAILURE(openNotice(unread, QStringLiteral("BX202612070025")));
    EXPECT_EQ(bill()->title(), QStringLiteral("差旅报销单"));
    EXPECT_EQ(bill()->mode(), 3u);
    EXPECT_EQ(bill()->dataEntity().amount.toText(), QStringLiteral("4973.16"));
    ASSERT_TRUE(bill()->dataEntity().detailArea);
    EXPECT_EQ(bill()->dataEntity().detailArea->multiAreaArray().size(), 2);
    EXPECT_FALSE(bill()->dataEntity().canSaveReceipt());
    EXPECT_TRUE(shownText(bill(), QStringLiteral("刘洋")));
    const DemoRequestRecord load = backend().lastRequest(QStringLiteral("editAndShowBillFormActionApp"));
    EXPECT_EQ(load.field(QStringLiteral("businessKey")), "BX202612070025");
    EXPECT_EQ(load.field(QStringLiteral("billId")), "WF300024");
}

// A contract a field-list bill's line names opens its detail: 通知中心 → a colleague's meeting
// bill copied to the user → the line's contract.
TEST_F(FieldBillE2E, AContractOfAFieldListBillOpensItsDetail)
{
    MessageCenterViewController *unread = openUnreadNotices();
    ASSERT_TRUE(unread);
    ASSERT_NO_FATAL_FAILURE(openNotice(unread, QStringLiteral("BX202612100014")));
    EXPECT_EQ(bill()->title(), QStringLiteral("会议费报销单"));
    QWidget *line = shownNamed(bill(), QStringLiteral("areaCell_1_0"));
    ASSERT_TRUE(line);
    QWidget *contract = shownNamed(line, QStringLiteral("field_detail_contract"));
    ASSERT_TRUE(contract);
    EXPECT_TRUE(shownText(contract, QStringLiteral("HT-2026-0001")));
    tap(contract);
    RQContractDetailController *detail = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (detail = qobject_cast<RQContractDetailController *>(topScreen())) != nullptr; }))
        << stack().join(',').toStdString() << " " << hudText().toStdString();
    ASSERT_TRUE(waitUntil([&] { return detail->contractEntity().has_value(); })) << hudText().toStdString();
    EXPECT_EQ(detail->title(), QStringLiteral("合同详情"));
    EXPECT_EQ(detail->valueAtRow(1), QStringLiteral("季度会务服务合同"));
    EXPECT_EQ(backend().lastRequest(QStringLiteral("editContractApp")).field(QStringLiteral("contractId")), "HT00001");
}

} // namespace
