#include "AttachmentCell.h"
#include "RQCameraFeed.h"
#include "RQCodeSource.h"
#include "AlertLayoutLabelView.h"
#include "FwScanViewController.h"
#include "BottomButtonView.h"
#include "BaseNavigationController.h"
#include "DemoBackend.h"
#include "DemoEnvelope.h"
#include "DemoSession.h"
#include "InvoiceCheckViewController.h"
#include "InvoiceScreens.h"
#include "MyInvoiceListViewController.h"
#include "MyInvoiceVerifyDetailViewController.h"
#include "NqButton.h"
#include "QrnSelectDatePicker.h"
#include "RQAddInvoiceViewController.h"
#include "RQBillScreeningViewController.h"
#include "RQLookupScreens.h"
#include "RQAlertAnimation.h"
#include "RQAlertView.h"
#include "AlertViewController.h"
#include "RQBillTailTextFieldCell.h"
#include "RQBillTailLabelCell.h"
#include "RQBillLabelImageViewCell.h"
#include "RQBillDataChooseController.h"
#include "RQButton.h"
#include "RQColor.h"
#include "RQFont.h"
#include "QrnOverlay.h"
#include <QGraphicsOpacityEffect>
#include "RQColumnEntity.h"
#include "RQHUDView.h"
#include "RQImage.h"
#include "RQMoney.h"
#include "RQMyInvoiceListCell.h"
#include "RQProgressHUB.h"
#include "RQReceiptBottomView.h"
#include "RQScreen.h"
#include "RQScreenRegistry.h"
#include "RQScanView.h"
#include "RQTrueTestScanViewController.h"
#include "LayoutLeftRightLabelView.h"
#include "SegmentViewController.h"
#include "TestScreenshot.h"
#include "TestSupport.h"
#include "XKeyboardNumberView.h"
#include "_XKeyboardNumberViewButton.h"

#include <QApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <gtest/gtest.h>

using tvx::test::tapOnWindow;
using tvx::test::waitUntil;

namespace {

const QString kVerifyText = QStringLiteral("01,04,044031900111,12345678,88.50,20240315,12345678901234567890,ABCD");

QString hudText()
{
    RQHUDView *hud = RQProgressHUB::hudView();
    return hud && hud->isShowing() ? hud->text() : QString();
}

// A picture of the QR code, as the album would hold it.
QString codePicture(const QString &text, const QString &name)
{
    const QString file = tvx::test::profileDir() + QLatin1Char('/') + name;
    RQImage::imageNonInterpolated(RQImage::qrcodeModules(text), QSizeF(300, 300)).save(file, "PNG");
    return file;
}

template<class W>
W *shownWidget(const QString &name = QString())
{
    for (QWidget *widget : QApplication::allWidgets()) {
        auto *found = qobject_cast<W *>(widget);
        if (found && found->isVisible() && (name.isEmpty() || found->objectName() == name))
            return found;
    }
    return nullptr;
}

class InvoiceScreensTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_session.isListening());
        m_session.signIn();
        RQScreen::setMainScreenSize(QSizeF(375, 667));
        RQAlertAnimation::setDurationScale(0);
        BaseNavigationController::setTransitionDuration(0);
        // Pushes close together count as one double tap: each push here is a second apart.
        BaseNavigationController::setClock([this] { return m_now += 1; });
        InvoiceScreens::registerScreens();
    }
    void TearDown() override
    {
        m_window.reset();
        AttachmentCell::setAlbumPicker({});
        RQCodeSource::setFactory({});
        RQCameraFeed::setFactory({});
        RQProgressHUB::dismiss();
        RQScreenRegistry::clear();
        BaseNavigationController::setClock({});
        DemoSession::signOut();
        RQAlertAnimation::setDurationScale(1);
        QrnOverlay::setDurationScale(1);
    }
    DemoBackend &backend() { return m_session.backend(); }
    int requests(const QString &action) { return backend().requestCount(action); }
    DemoRequestRecord last(const QString &action) { return backend().lastRequest(action); }

    SegmentViewController *showMyInvoices()
    {
        m_window = std::make_unique<QWidget>();
        m_window->resize(375, 667);
        m_navigation = new BaseNavigationController(new BaseViewController(), m_window.get());
        m_navigation->resize(375, 667);
        m_window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
        RQScreenRegistry::pushScreen(m_navigation, RQScreenRegistry::kMyInvoiceList);
        QCoreApplication::processEvents();
        return topScreen<SegmentViewController>();
    }
    // The screen on top once the push has run.
    template<class S>
    S *topScreen()
    {
        S *found = nullptr;
        // Up to 30 s: a busy machine under the sanitizers may take seconds; it ends when found.
        waitUntil([&] { return (found = qobject_cast<S *>(m_navigation->topViewController())) != nullptr; }, 30000);
        if (!found) {
            for (BaseViewController *screen : m_navigation->viewControllers())
                qWarning("DBG stack %s %s", screen->metaObject()->className(), qPrintable(screen->objectName()));
        }
        return found;
    }
    static MyInvoiceListViewController *tab(SegmentViewController *screen, int index)
    {
        return qobject_cast<MyInvoiceListViewController *>(screen->viewControllers().at(index));
    }
    RQMyInvoiceListCell *rowOf(MyInvoiceListViewController *list, const QString &invoiceId)
    {
        for (int row = 0; row < list->dataSource().dataList.size(); ++row) {
            if (list->dataSource().dataList.at(row).invoice_id == invoiceId)
                return qobject_cast<RQMyInvoiceListCell *>(list->tableView()->cellForRowAtIndexPath(RQIndexPath::indexPathForRow(row, 0)));
        }
        return nullptr;
    }
    // "添加" on the unfinished tab: the editor of a new invoice once its template has come.
    RQAddInvoiceViewController *openNewInvoiceEditor()
    {
        MyInvoiceListViewController *unfinished = tab(showMyInvoices(), 0);
        if (!waitUntil([&] { return unfinished->bottomView() != nullptr; }))
            return nullptr;
        tapBar(unfinished, QStringLiteral("添加"));
        auto *editor = topScreen<RQAddInvoiceViewController>();
        if (!editor || !waitUntil([&] { return editor->invoiceEntity().has_value() && editor->tableView()->numberOfSections() == 2; }))
            return nullptr;
        return editor;
    }
    void tapBar(BaseTableViewController *screen, const QString &title)
    {
        auto *bar = qobject_cast<RQReceiptBottomView *>(screen->bottomView());
        ASSERT_TRUE(bar);
        RQButton *found = nullptr;
        for (RQButton *button : {bar->leftButton(), bar->middleButton(), bar->rightButton()}) {
            if (button && button->isVisible() && button->title() == title)
                found = button;
        }
        ASSERT_TRUE(found) << title.toStdString();
        ASSERT_TRUE(tapOnWindow(found));
    }
    // A finger swipe to the left over the row shows its buttons.
    void swipeOpen(QWidget *row)
    {
        QWindow *handle = row->window()->windowHandle();
        const QPoint start = row->mapTo(row->window(), QPoint(300, 40));
        QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, start);
        QPoint at = start;
        for (int i = 1; i <= 4; ++i) {
            at = start + QPoint(-60 * i, 0);
            QTest::mouseMove(handle, at, 5);
        }
        QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, at, 5);
        QTest::qWait(300);
    }
    static RQBaseButton *rowButton(RQMyInvoiceListCell *row, const QString &title)
    {
        for (RQBaseButton *button : row->rightUtilityButtons()) {
            if (button->titleForState(RQBaseButton::Normal) == title)
                return button;
        }
        return nullptr;
    }
    static QStringList rowButtonTitles(RQMyInvoiceListCell *row)
    {
        QStringList titles;
        for (RQBaseButton *button : row->rightUtilityButtons())
            titles << button->titleForState(RQBaseButton::Normal);
        return titles;
    }
    void screenshot(const QString &name)
    {
        tvx::test::saveScreenshot(m_window, name);
    }
    // "识别" → "相册导入识别" with the picture as the album's choice.
    void recogniseFromAlbum(RQAddInvoiceViewController *editor, const QString &picture)
    {
        AttachmentCell::setAlbumPicker([picture](QWidget *, int) { return QStringList{picture}; });
        editor->pressRightBarButton(nullptr);
        QWidget *album = nullptr;
        ASSERT_TRUE(waitUntil([&] {
            album = nullptr;
            for (QWidget *widget : QApplication::allWidgets()) {
                auto *label = widget->objectName() == QLatin1String("QrnSheetCell_0") && widget->isVisible()
                                  ? widget->findChild<QLabel *>(QStringLiteral("myLabel"))
                                  : nullptr;
                if (label && label->text() == QStringLiteral("相册导入识别"))
                    album = widget;
            }
            // Once the sheet has slid in.
            return album && album->window()->rect().contains(QRect(album->mapTo(album->window(), QPoint(0, 0)), album->size()));
        }));
        ASSERT_TRUE(tapOnWindow(album));
    }
    void tapAlertButton(const QString &title)
    {
        QAbstractButton *found = nullptr;
        ASSERT_TRUE(waitUntil([&] {
            for (QWidget *widget : QApplication::allWidgets()) {
                auto *alert = qobject_cast<AlertViewController *>(widget);
                if (!alert || !alert->isVisible())
                    continue;
                for (QAbstractButton *button : alert->buttons())
                    if (button->text() == title || button->property("title").toString() == title)
                        found = button;
            }
            return found != nullptr;
        }));
        ASSERT_TRUE(tapOnWindow(found));
    }

    DemoSession m_session;
    double m_now = 0;
    std::unique_ptr<QWidget> m_window;
    BaseNavigationController *m_navigation = nullptr;
};

TEST_F(InvoiceScreensTest, BothTabsPageTheirStatesAndRowsOfferTheirOwnActions)
{
    SegmentViewController *screen = showMyInvoices();
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->title(), "我的发票");
    MyInvoiceListViewController *unfinished = tab(screen, 0);
    MyInvoiceListViewController *finished = tab(screen, 1);
    ASSERT_TRUE(waitUntil([&] { return !unfinished->dataSource().dataList.isEmpty() && !finished->dataSource().dataList.isEmpty(); }));
    QStringList statuses;
    for (const DemoRequestRecord &record : backend().requests()) {
        if (record.action == QLatin1String("qryInvoiceInfoPage")) {
            statuses << record.field(QStringLiteral("status"));
            EXPECT_EQ(record.field(QStringLiteral("pageNum")), "1");
            EXPECT_EQ(record.field(QStringLiteral("pageSize")), "15");
        }
    }
    EXPECT_TRUE(statuses.contains("@(0),@(1)"));
    EXPECT_TRUE(statuses.contains("@(2)"));
    // Another employee's invoice is not in the pool.
    for (const MyInvoiceEntity &invoice : unfinished->dataSource().dataList)
        EXPECT_NE(invoice.invoice_id, "201");

    RQMyInvoiceListCell *saved = rowOf(unfinished, QStringLiteral("101"));
    RQMyInvoiceListCell *submitted = rowOf(unfinished, QStringLiteral("102"));
    RQMyInvoiceListCell *locked = rowOf(unfinished, QStringLiteral("103"));
    ASSERT_TRUE(saved && submitted && locked);
    EXPECT_EQ(rowButtonTitles(saved), QStringList({"编辑", "删除"}));
    EXPECT_EQ(rowButtonTitles(submitted), QStringList({"授权", "删除"}));
    EXPECT_EQ(rowButtonTitles(locked), QStringList({"授权"}));
    EXPECT_EQ(saved->invoiceNameLabel()->text(), "深圳市南山区海岸城餐饮管理有限公司");
    EXPECT_TRUE(saved->taxTotalAmountLabel()->text().contains("93.81"));
    EXPECT_FALSE(locked->invoiceShareState()->isHidden());
    screenshot(QStringLiteral("my-invoices-unfinished.png"));

    // Deleting asks first, then sends the bare id and takes exactly that row away.
    const qsizetype before = unfinished->dataSource().dataList.size();
    swipeOpen(saved);
    ASSERT_EQ(saved->cellState(), NqTableViewCell::kCellStateRight);
    ASSERT_TRUE(tapOnWindow(rowButton(saved, QStringLiteral("删除"))));
    // The row fades out: slowed down here so that the fade is surely seen under way.
    QrnOverlay::setDurationScale(10);
    tapAlertButton(QStringLiteral("确认"));
    ASSERT_TRUE(waitUntil([&] { return requests(QStringLiteral("deleteInvoiceInfo")) == 1; }));
    EXPECT_EQ(last(QStringLiteral("deleteInvoiceInfo")).field(QStringLiteral("main_id")), "101");
    ASSERT_TRUE(waitUntil([&] { return unfinished->dataSource().dataList.size() == before - 1; }));
    EXPECT_FALSE(rowOf(unfinished, QStringLiteral("101")));
    QPointer<QLabel> fade = unfinished->tableView()->findChild<QLabel *>(QStringLiteral("deletedRowFade"));
    ASSERT_TRUE(fade);
    EXPECT_TRUE(fade->isVisible());
    EXPECT_FALSE(fade->pixmap().isNull());
    QPointer<QGraphicsOpacityEffect> opacity = qobject_cast<QGraphicsOpacityEffect *>(fade->graphicsEffect());
    ASSERT_TRUE(opacity);
    ASSERT_TRUE(waitUntil([&] { return !opacity || opacity->opacity() < 1.0; }, 10000));
    ASSERT_TRUE(waitUntil([&] { return !fade || !fade->isVisible(); }, 10000));
    QrnOverlay::setDurationScale(1);

    screen->segmentControl()->setSelectedSegmentIndex(1);
    QCoreApplication::processEvents();
    QTest::qWait(100);
    screenshot(QStringLiteral("my-invoices-finished.png"));
    for (const MyInvoiceEntity &invoice : finished->dataSource().dataList)
        EXPECT_EQ(invoice.status, "2");
}

// A saved draft is not a dead end: its row opens it in the editor, which sends it back as an update.
TEST_F(InvoiceScreensTest, ASavedInvoiceIsEditedFromItsRow)
{
    SegmentViewController *screen = showMyInvoices();
    ASSERT_TRUE(screen);
    MyInvoiceListViewController *unfinished = tab(screen, 0);
    ASSERT_TRUE(waitUntil([&] { return rowOf(unfinished, QStringLiteral("101")) != nullptr; }));
    RQMyInvoiceListCell *saved = rowOf(unfinished, QStringLiteral("101"));
    swipeOpen(saved);
    ASSERT_EQ(saved->cellState(), NqTableViewCell::kCellStateRight);
    ASSERT_TRUE(tapOnWindow(rowButton(saved, QStringLiteral("编辑"))));

    auto *editor = topScreen<RQAddInvoiceViewController>();
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->title(), "发票编辑");
    ASSERT_TRUE(waitUntil([&] { return editor->invoiceEntity().has_value() && editor->tableView()->numberOfSections() == 2; }));
    EXPECT_EQ(last(QStringLiteral("qryInvoiceInfoById")).field(QStringLiteral("main_id")), "101");
    EXPECT_EQ(editor->invoiceEntity()->seller_name, "深圳市南山区海岸城餐饮管理有限公司");
    EXPECT_EQ(requests(QStringLiteral("qryCoditionSelection")), 0) << "the row's type chooses the template";

    editor->setCellContent(1, QStringLiteral("detail_name"), QStringLiteral("会议餐饮服务"));
    const int pages = requests(QStringLiteral("qryInvoiceInfoPage"));
    editor->billSave();
    ASSERT_TRUE(waitUntil([&] { return requests(QStringLiteral("modifyInvoiceInfo")) == 1; })) << hudText().toStdString();
    const QJsonObject sent = QJsonDocument::fromJson(last(QStringLiteral("modifyInvoiceInfo")).field(QStringLiteral("invoiceInfo")).toUtf8()).object();
    EXPECT_EQ(sent.value(QLatin1String("operation")).toString(), "update");
    EXPECT_EQ(sent.value(QLatin1String("id")).toString(), "101");
    EXPECT_EQ(sent.value(QLatin1String("status")).toString(), "0");
    const QJsonObject line = sent.value(QLatin1String("detailData")).toArray().first().toObject();
    EXPECT_EQ(line.value(QLatin1String("detail_name")).toString(), "会议餐饮服务");
    EXPECT_EQ(line.value(QLatin1String("operation")).toString(), "update");
    // The editor leaves and the list asks for its page again.
    ASSERT_TRUE(waitUntil([&] { return m_navigation->topViewController() == screen; }));
    ASSERT_TRUE(waitUntil([&] { return requests(QStringLiteral("qryInvoiceInfoPage")) > pages; }));
}

// "查询" on the container filters both tabs: each asks for its first page again with the filter.
TEST_F(InvoiceScreensTest, AFilterFromTheQueryButtonReloadsBothTabsFromTheFirstPage)
{
    RQLookupScreens::registerScreens(); // the filter screen, as the application registers it
    SegmentViewController *screen = showMyInvoices();
    ASSERT_TRUE(screen);
    MyInvoiceListViewController *unfinished = tab(screen, 0);
    MyInvoiceListViewController *finished = tab(screen, 1);
    ASSERT_TRUE(waitUntil([&] { return !unfinished->dataSource().dataList.isEmpty() && !finished->dataSource().dataList.isEmpty(); }));
    ASSERT_TRUE(screen->rightBarButton());
    ASSERT_TRUE(tapOnWindow(screen->rightBarButton()));
    auto *filter = topScreen<RQBillScreeningViewController>();
    ASSERT_TRUE(filter);
    EXPECT_EQ(filter->type(), 2u);

    const quint64 before = backend().requests().isEmpty() ? 0 : backend().requests().last().sequence;
    // Only a start date: the end is not sent.
    filter->pickStartDate(QDate(2024, 3, 1));
    filter->confirm();
    QStringList statuses;
    ASSERT_TRUE(waitUntil([&] {
        statuses.clear();
        for (const DemoRequestRecord &record : backend().requests()) {
            if (record.sequence > before && record.action == QLatin1String("qryInvoiceInfoPage"))
                statuses << record.field(QStringLiteral("status"));
        }
        return statuses.size() >= 2;
    }));
    EXPECT_TRUE(statuses.contains("@(0),@(1)"));
    EXPECT_TRUE(statuses.contains("@(2)"));
    for (const DemoRequestRecord &record : backend().requests()) {
        if (record.sequence <= before || record.action != QLatin1String("qryInvoiceInfoPage"))
            continue;
        EXPECT_EQ(record.field(QStringLiteral("pageNum")), "1");
        EXPECT_EQ(record.field(QStringLiteral("invoice_date_begin")), "2024-03-01");
        EXPECT_FALSE(record.fields.contains(QStringLiteral("invoice_date_end")));
    }
    ASSERT_TRUE(waitUntil([&] { return m_navigation->topViewController() == screen; }));
    ASSERT_TRUE(waitUntil([&] {
        for (const MyInvoiceEntity &invoice : unfinished->dataSource().dataList) {
            if (invoice.invoice_date < QLatin1String("2024-03-01"))
                return false;
        }
        return !unfinished->dataSource().dataList.isEmpty();
    }));
}

TEST_F(InvoiceScreensTest, AuthorisingAddsAColleagueBesideThoseAlreadyAllowed)
{
    SegmentViewController *screen = showMyInvoices();
    MyInvoiceListViewController *unfinished = tab(screen, 0);
    ASSERT_TRUE(waitUntil([&] { return rowOf(unfinished, QStringLiteral("102")) != nullptr; }));
    RQMyInvoiceListCell *row = rowOf(unfinished, QStringLiteral("102"));
    swipeOpen(row);
    ASSERT_TRUE(tapOnWindow(rowButton(row, QStringLiteral("授权"))));
    auto *chooser = topScreen<RQBillDataChooseController>();
    ASSERT_TRUE(chooser);
    ASSERT_TRUE(waitUntil([&] { return !chooser->dataSource().isEmpty(); }));
    EXPECT_EQ(chooser->title(), "授权人列表");
    // 姜娜红 is already allowed; 丁一 joins.
    int pick = -1;
    for (int i = 0; i < chooser->dataSource().size(); ++i) {
        if (chooser->dataSource().at(i).toObject().value(QLatin1String("name")).toString() == QStringLiteral("丁一"))
            pick = i;
    }
    ASSERT_GE(pick, 0) << QJsonDocument(chooser->dataSource()).toJson().left(600).toStdString();
    chooser->selectRow(pick);
    chooser->pressClickButton();
    ASSERT_TRUE(waitUntil([&] { return requests(QStringLiteral("invoiceAuthorization")) == 1; }));
    const DemoRequestRecord sent = last(QStringLiteral("invoiceAuthorization"));
    EXPECT_EQ(sent.field(QStringLiteral("main_id")), "@(102)");
    EXPECT_EQ(sent.field(QStringLiteral("authorized_person")), "@(E00009),@(E00008)");
    EXPECT_EQ(sent.field(QStringLiteral("authorized_person_name")), "姜娜红,丁一");
}

TEST_F(InvoiceScreensTest, VerifyingAPictureOfTheCodeSendsTheCheckAndReturnsToTheList)
{
    const QString picture = codePicture(kVerifyText, QStringLiteral("verify.png"));
    const QString unknown = codePicture(QStringLiteral("01,04,044031900777,77777777,10.00,20240301,11112222333344445555,AB"),
                                        QStringLiteral("unknown.png"));
    QString chosen = picture;
    AttachmentCell::setAlbumPicker([&chosen](QWidget *, int) { return QStringList{chosen}; });
    SegmentViewController *screen = showMyInvoices();
    MyInvoiceListViewController *unfinished = tab(screen, 0);
    ASSERT_TRUE(waitUntil([&] { return !unfinished->dataSource().dataList.isEmpty(); }));

    const auto verify = [&](const QString &file) -> InvoiceCheckViewController * {
        chosen = file;
        tapBar(unfinished, QStringLiteral("验真"));
        auto *scan = topScreen<RQTrueTestScanViewController>();
        EXPECT_TRUE(scan);
        if (!scan)
            return nullptr;
        EXPECT_EQ(scan->title(), "发票验真");
        EXPECT_TRUE(waitUntil([&] { return scan->choosePictureButton()->isVisible(); }));
        RQProgressHUB::dismiss();
        screenshot(QStringLiteral("invoice-verify-scan.png"));
        tapOnWindow(scan->choosePictureButton());
        EXPECT_TRUE(waitUntil([&] { return topScreen<InvoiceCheckViewController>(); }));
        return topScreen<InvoiceCheckViewController>();
    };

    // An invoice the server does not know: its message, and the page stays.
    InvoiceCheckViewController *check = verify(unknown);
    ASSERT_TRUE(check);
    check->postData();
    ASSERT_TRUE(waitUntil([&] { return hudText() == QStringLiteral("发票不存在"); }));
    EXPECT_EQ(m_navigation->topViewController(), check);
    m_navigation->popToViewController(screen, false);

    check = verify(picture);
    ASSERT_TRUE(check);
    EXPECT_EQ(check->tempModel().code, "044031900111");
    QTest::qWait(50);
    screenshot(QStringLiteral("invoice-check.png"));
    const int pagesBefore = requests(QStringLiteral("qryInvoiceInfoPage"));
    auto *footer = qobject_cast<BottomButtonView *>(check->tableView()->tableFooterView());
    ASSERT_TRUE(footer);
    RQButton *submit = footer->button();
    EXPECT_EQ(submit->title(), "提交");
    ASSERT_TRUE(tapOnWindow(submit));
    ASSERT_TRUE(waitUntil([&] { return requests(QStringLiteral("checkInvoiceInfo")) == 2; }));
    const DemoRequestRecord sent = last(QStringLiteral("checkInvoiceInfo"));
    EXPECT_EQ(sent.field(QStringLiteral("invoice_code")), "044031900111");
    EXPECT_EQ(sent.field(QStringLiteral("invoice_no")), "12345678");
    EXPECT_EQ(sent.field(QStringLiteral("invoice_date")), "20240315");
    EXPECT_EQ(sent.field(QStringLiteral("check_code")), "567890");
    EXPECT_EQ(sent.field(QStringLiteral("notax_amount")), "88.50");
    // A passed check is the one confirmation with the success mark: the server's text.
    ASSERT_TRUE(waitUntil([&] { return hudText() == QStringLiteral("发票查验成功"); }));
    EXPECT_EQ(RQProgressHUB::hudView()->mode(), RQHUDView::Success);
    // The success shows for 1.236 s, then the list is back and both tabs reload.
    QTest::qWait(900);
    EXPECT_EQ(m_navigation->topViewController(), check);
    ASSERT_TRUE(waitUntil([&] { return m_navigation->topViewController() == screen; }, 3000));
    ASSERT_TRUE(waitUntil([&] { return requests(QStringLiteral("qryInvoiceInfoPage")) >= pagesBefore + 2; }));
    ASSERT_TRUE(waitUntil([&] { return rowOf(unfinished, QStringLiteral("101")) == nullptr; }));
}

TEST_F(InvoiceScreensTest, AManualCheckNeedsItsFields)
{
    SegmentViewController *screen = showMyInvoices();
    MyInvoiceListViewController *unfinished = tab(screen, 0);
    ASSERT_TRUE(waitUntil([&] { return unfinished->bottomView() != nullptr; }));
    tapBar(unfinished, QStringLiteral("验真"));
    auto *scan = topScreen<RQTrueTestScanViewController>();
    ASSERT_TRUE(scan);
    // The bordered button lies 20 under the two-line hint, which is centred 50 under the window.
    const QRectF window = scan->qRScanView()->scanRetangleRect();
    EXPECT_EQ(scan->manualButton()->geometry(), QRectF(40, window.bottom() + 70, 295, 40).toRect());
    ASSERT_TRUE(tapOnWindow(scan->manualButton()));
    auto *check = topScreen<InvoiceCheckViewController>();
    ASSERT_TRUE(check);
    const struct
    {
        int row;
        const char *text;
        const char *message;
    } steps[] = {{-1, "", "发票代码为必填项"}, {0, "044031900112", "发票号码为必填项"}, {1, "23456789", "请选择开票日期"}};
    for (const auto &step : steps) {
        if (step.row >= 0) {
            auto *field = check->tableView()->findChild<QWidget *>(QStringLiteral("checkRow%1").arg(step.row))->findChild<QLineEdit *>();
            ASSERT_TRUE(field);
            ASSERT_TRUE(tvx::test::tapAndType(field, QString::fromLatin1(step.text)));
        }
        check->postData();
        EXPECT_EQ(hudText(), QString::fromUtf8(step.message));
    }
    EXPECT_EQ(requests(QStringLiteral("checkInvoiceInfo")), 0);
}

// The code and the number take what a Latin keyboard types; the check code types on the number
// keypad and the amount on the decimal keypad, and a desktop keyboard adds nothing those keys lack.
TEST_F(InvoiceScreensTest, EachCheckRowTypesOnItsOwnKeyboard)
{
    SegmentViewController *screen = showMyInvoices();
    MyInvoiceListViewController *unfinished = tab(screen, 0);
    ASSERT_TRUE(waitUntil([&] { return unfinished->bottomView() != nullptr; }));
    tapBar(unfinished, QStringLiteral("验真"));
    auto *scan = topScreen<RQTrueTestScanViewController>();
    ASSERT_TRUE(scan);
    ASSERT_TRUE(tapOnWindow(scan->manualButton()));
    auto *check = topScreen<InvoiceCheckViewController>();
    ASSERT_TRUE(check);
    const auto shownKeypad = [&]() -> XKeyboardNumberView * {
        for (auto *keypad : m_window->findChildren<XKeyboardNumberView *>())
            if (keypad->isVisible())
                return keypad;
        return nullptr;
    };
    constexpr int kNoKeypad = -1;
    const struct
    {
        int row;
        const char *typed;
        QList<quint64> keys;   // then tapped on the keypad
        int keypad;
        const char *shown;
    } rows[] = {
        {0, "0440319001中11", {}, kNoKeypad, "044031900111"},
        {1, "Ab-12 发34", {}, kNoKeypad, "Ab-12 34"},
        {3, "xyZ9", {4, 5}, XKeyboardNumberView::KeyboardTypeNumber, "945"},
        {4, "ab1", {XKeyboardNumberView::kKeyOther, 2, 5}, XKeyboardNumberView::KeyboardTypeDecimal, "1.25"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.row);
        auto *field = check->tableView()->findChild<QWidget *>(QStringLiteral("checkRow%1").arg(row.row))->findChild<QLineEdit *>();
        ASSERT_TRUE(field);
        ASSERT_TRUE(tvx::test::tapAndType(field, QString::fromUtf8(row.typed)));
        XKeyboardNumberView *keypad = shownKeypad();
        if (row.keypad == kNoKeypad) {
            EXPECT_FALSE(keypad);
        } else {
            ASSERT_TRUE(keypad);
            EXPECT_EQ(keypad->keyboardType(), quint64(row.keypad));
            for (const quint64 key : row.keys)
                ASSERT_TRUE(tapOnWindow(keypad->button(key)));
            if (row.row == 4)
                screenshot(QStringLiteral("invoice-check-amount-keypad.png"));
        }
        EXPECT_EQ(field->text(), QString::fromUtf8(row.shown));
    }
    // What the rows show is what goes out.
    ASSERT_TRUE(tapOnWindow(check->tableView()->findChild<QWidget *>(QStringLiteral("checkRow2"))));
    QrnSelectDatePicker *picker = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (picker = shownWidget<QrnSelectDatePicker>()) != nullptr; }));
    picker->datePickerValueChange(QDateTime(QDate(2024, 3, 15), QTime(0, 0)));
    picker->confirmBtnClick();
    ASSERT_TRUE(waitUntil([&] { return check->tempModel().date == QStringLiteral("20240315"); }));
    check->postData();
    ASSERT_TRUE(waitUntil([&] { return requests(QStringLiteral("checkInvoiceInfo")) == 1; }));
    const DemoRequestRecord sent = last(QStringLiteral("checkInvoiceInfo"));
    EXPECT_EQ(sent.field(QStringLiteral("invoice_code")), "044031900111");
    EXPECT_EQ(sent.field(QStringLiteral("invoice_no")), "Ab-12 34");
    EXPECT_EQ(sent.field(QStringLiteral("check_code")), "945");
    EXPECT_EQ(sent.field(QStringLiteral("notax_amount")), "1.25");
}

TEST_F(InvoiceScreensTest, TheEditorWorksOutTaxAndSubmitsAValidInvoice)
{
    RQAddInvoiceViewController *editor = openNewInvoiceEditor();
    ASSERT_TRUE(editor);
    auto *screen = qobject_cast<SegmentViewController *>(m_navigation->viewControllers().value(m_navigation->viewControllers().size() - 2));
    ASSERT_TRUE(screen);
    EXPECT_EQ(editor->title(), "发票添加");

    // Typing into a row: the detail line's tax and total follow its amount and rate.
    editor->setCellContent(1, QStringLiteral("detail_name"), QStringLiteral("餐饮服务"));
    MyInvoiceEntity invoice = *editor->invoiceEntity();
    editor->setCellContent(1, QStringLiteral("tax_free_amount"), QStringLiteral("1.25"));
    EXPECT_EQ(editor->invoiceEntity()->detailData.first().amount(), "1.25");   // no rate yet
    // The rate as the chooser leaves it.
    const_cast<MyInvoiceEntity &>(*editor->invoiceEntity()).detailData[0].tax_rate = QStringLiteral("10");
    editor->setCellContent(1, QStringLiteral("tax_free_amount"), QStringLiteral("1.25"));
    EXPECT_EQ(editor->invoiceEntity()->detailData.first().tax_amount(), "0.13");
    EXPECT_EQ(editor->invoiceEntity()->detailData.first().amount(), "1.38");
    EXPECT_EQ(editor->invoiceEntity()->amount(), "1.38");
    // The totals the user may not edit are plain name-and-value rows, the value in the tail label.
    RQBillTailLabelCell *total = nullptr;
    for (auto *cell : editor->tableView()->findChildren<RQBillTailLabelCell *>(QStringLiteral("invoiceRow_0_amount")))
        if (cell->isVisible())
            total = cell;
    ASSERT_TRUE(total);
    EXPECT_EQ(total->headLabel()->text(), "价税合计");
    EXPECT_EQ(total->tailLabel()->text(), "1.38");
    EXPECT_EQ(total->tailLabel()->palette().color(QPalette::WindowText), RQColor::blackRightTextColor());

    auto *code = editor->tableView()->findChild<RQBillTailTextFieldCell *>(QStringLiteral("invoiceRow_0_invoice_code"));
    ASSERT_TRUE(code);
    ASSERT_TRUE(tvx::test::tapAndType(code->tailTextFiled(), QStringLiteral("123456789")));
    editor->billSubmit();
    EXPECT_EQ(hudText(), "发票代码10-12位");
    EXPECT_EQ(requests(QStringLiteral("modifyInvoiceInfo")), 0);
    QTest::qWait(50);
    screenshot(QStringLiteral("invoice-editor.png"));

    // "识别" on a picture of the code fills code, number, date, check code and amount.
    ASSERT_NO_FATAL_FAILURE(recogniseFromAlbum(editor, codePicture(kVerifyText, QStringLiteral("recognise.png"))));
    ASSERT_TRUE(waitUntil([&] { return editor->invoiceEntity()->invoice_code == QLatin1String("044031900111"); }));
    EXPECT_EQ(editor->invoiceEntity()->invoice_num, "12345678");
    EXPECT_EQ(editor->invoiceEntity()->invoice_date, "2024-03-15");
    EXPECT_EQ(editor->invoiceEntity()->check_code, "567890");

    // The code's scan button reads the same code through the scan screen, which then leaves.
    const_cast<MyInvoiceEntity &>(*editor->invoiceEntity()).invoice_code.clear();
    editor->tableView()->reloadData();
    QCoreApplication::processEvents();
    RQBillTailTextFieldCell *scanned = nullptr;
    for (auto *cell : editor->tableView()->findChildren<RQBillTailTextFieldCell *>(QStringLiteral("invoiceRow_0_invoice_code")))
        if (cell->isVisible())
            scanned = cell;
    ASSERT_TRUE(scanned && scanned->scanButton());
    ASSERT_TRUE(tapOnWindow(scanned->scanButton()));
    ASSERT_TRUE(topScreen<FwScanViewController>());
    QPushButton *choose = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (choose = shownWidget<QPushButton>(QStringLiteral("scannerChoosePicture"))) != nullptr; }));
    ASSERT_TRUE(tapOnWindow(choose));
    ASSERT_TRUE(waitUntil([&] { return editor->invoiceEntity()->invoice_code == QLatin1String("044031900111"); }));
    ASSERT_TRUE(waitUntil([&] { return m_navigation->topViewController() == editor; }));

    editor->setCellContent(0, QStringLiteral("seller_name"), QStringLiteral("深圳市南山区海岸城餐饮管理有限公司"));
    editor->setCellContent(0, QStringLiteral("seller_payer_num"), QStringLiteral("91440300MA5DQ1XR2K"));
    const_cast<MyInvoiceEntity &>(*editor->invoiceEntity()).detailData[0].tax_rate_label = QStringLiteral("10%");
    editor->billSubmit();
    ASSERT_TRUE(waitUntil([&] { return requests(QStringLiteral("modifyInvoiceInfo")) == 1; })) << hudText().toStdString();
    const QJsonObject sent = QJsonDocument::fromJson(last(QStringLiteral("modifyInvoiceInfo")).field(QStringLiteral("invoiceInfo")).toUtf8()).object();
    EXPECT_EQ(sent.value(QLatin1String("operation")).toString(), "add");
    EXPECT_EQ(sent.value(QLatin1String("status")).toString(), "1");
    const QJsonObject line = sent.value(QLatin1String("detailData")).toArray().first().toObject();
    EXPECT_EQ(line.value(QLatin1String("detail_name")).toString(), "餐饮服务");
    EXPECT_EQ(line.value(QLatin1String("operation")).toString(), "add");
    // Saved: the editor leaves and the list reloads its page.
    ASSERT_TRUE(waitUntil([&] { return m_navigation->topViewController() == screen; }));
}

// Each photo fills the invoice's date from what was read on it: a date that could not be read
// leaves the date empty, never the one of the photo before.
TEST_F(InvoiceScreensTest, APhotoFillTakesItsOwnDateOrNone)
{
    RQAddInvoiceViewController *editor = openNewInvoiceEditor();
    ASSERT_TRUE(editor);
    const struct {
        const char *code;
        const char *date;
        const char *shown;
    } photos[] = {
        {"01,04,044031900555,55667788,320.00,20240320,12345678901234567890,ABCD", "2024-03-20", "2024-03-20"},
        {"01,04,044031900111,12345678,100.00,20241399,12345678901234567890,ABCD", "", "请选择开票日期"},
    };
    int taken = 0;
    for (const auto &photo : photos) {
        const QString text = QString::fromLatin1(photo.code);
        SCOPED_TRACE(photo.code);
        ASSERT_NO_FATAL_FAILURE(recogniseFromAlbum(editor, codePicture(text, QStringLiteral("photo-%1.png").arg(++taken))));
        ASSERT_TRUE(waitUntil([&] { return editor->invoiceEntity()->invoice_code == text.section(QLatin1Char(','), 2, 2); }));
        EXPECT_EQ(editor->invoiceEntity()->invoice_num, text.section(QLatin1Char(','), 3, 3));
        EXPECT_EQ(editor->invoiceEntity()->tax_free_amount(), text.section(QLatin1Char(','), 4, 4));
        EXPECT_EQ(editor->invoiceEntity()->invoice_date, QString::fromLatin1(photo.date));
        QCoreApplication::processEvents();
        RQBillLabelImageViewCell *row = nullptr;
        for (auto *cell : editor->tableView()->findChildren<RQBillLabelImageViewCell *>(QStringLiteral("invoiceRow_0_invoice_date")))
            if (cell->isVisible())
                row = cell;
        ASSERT_TRUE(row);
        EXPECT_EQ(row->tailLabel()->text(), QString::fromUtf8(photo.shown));
    }
}

TEST_F(InvoiceScreensTest, TheRateListsHostileRatesAreNotTaken)
{
    RQAddInvoiceViewController *editor = openNewInvoiceEditor();
    ASSERT_TRUE(editor);
    editor->setCellContent(1, QStringLiteral("tax_free_amount"), QStringLiteral("900000000000000"));
    ASSERT_EQ(editor->invoiceEntity()->detailData.first().amount(), "900000000000000.00");

    int rateRow = -1;
    for (int row = 0; row < editor->tableView()->numberOfRowsInSection(1); ++row) {
        const RQColumnEntity *column = editor->columnOfCellForRowAtIndexPath(1, row);
        if (column && column->COL_CODE.startsWith(QLatin1String("tax_rate")))
            rateRow = row;
    }
    ASSERT_GE(rateRow, 0);
    const RQIndexPath ratePath = RQIndexPath::indexPathForRow(rateRow, 1);
    // Each rate of the list: 1e300 is no decimal, 200% of the amount lies past the cap.
    const struct {
        QJsonValue value;
        QString message;
    } cases[] = {{QJsonValue(1e300), RQAddInvoiceViewController::kInvalidTaxRateText},
                 {QJsonValue(QStringLiteral("200")), RQMoney::overLimitMessage()}};
    for (const auto &c : cases) {
        m_session.backend().scriptReply(QStringLiteral("qryObjectInfoByTypeCode"),
                                        DemoEnvelope::success(QJsonArray{QJsonObject{{QStringLiteral("label"), QStringLiteral("怪")},
                                                                                     {QStringLiteral("value"), c.value}}}),
                                        1);
        editor->tableView()->scrollRectToVisible(editor->tableView()->rectForRowAtIndexPath(ratePath));
        QWidget *rateCell = nullptr;
        ASSERT_TRUE(waitUntil([&] { return (rateCell = editor->tableView()->cellForRowAtIndexPath(ratePath)) && rateCell->isVisible(); }));
        ASSERT_TRUE(tapOnWindow(rateCell));
        auto *chooser = topScreen<RQBillDataChooseController>();
        ASSERT_TRUE(chooser);
        ASSERT_TRUE(waitUntil([&] { return !chooser->dataSource().isEmpty(); }));
        // A row of a single choice is taken as it is tapped, and the chooser closes.
        chooser->selectRow(0);
        ASSERT_TRUE(waitUntil([&] { return hudText() == c.message; })) << hudText().toStdString();
        ASSERT_TRUE(waitUntil([&] { return m_navigation->topViewController() == editor; }));
        const InvoiceInfoPageApp &line = editor->invoiceEntity()->detailData.first();
        EXPECT_TRUE(line.tax_rate.isEmpty()) << line.tax_rate.toStdString();
        EXPECT_EQ(line.tax_amount(), "0.00");
        EXPECT_EQ(line.amount(), "900000000000000.00");
        EXPECT_EQ(editor->invoiceEntity()->amount(), "900000000000000.00");
    }
}

TEST_F(InvoiceScreensTest, TheDetailPageShowsTheInvoiceInShortAndInFull)
{
    SegmentViewController *screen = showMyInvoices();
    MyInvoiceListViewController *unfinished = tab(screen, 0);
    ASSERT_TRUE(waitUntil([&] { return rowOf(unfinished, QStringLiteral("102")) != nullptr; }));
    RQMyInvoiceListCell *row = rowOf(unfinished, QStringLiteral("102"));
    ASSERT_TRUE(tapOnWindow(row, QPoint(100, 40)));
    auto *detail = topScreen<MyInvoiceVerifyDetailViewController>();
    ASSERT_TRUE(detail);
    ASSERT_TRUE(waitUntil([&] { return detail->invoiceDetailEntity().has_value(); }));
    EXPECT_EQ(last(QStringLiteral("qryInvoiceInfoById")).field(QStringLiteral("main_id")), "102");
    EXPECT_EQ(detail->invoiceTitleLabel()->text(), "增值税普通发票");
    EXPECT_FALSE(detail->detailView(2)->isHidden());
    EXPECT_TRUE(detail->detailView(4)->isHidden());
    QTest::qWait(50);
    screenshot(QStringLiteral("invoice-detail.png"));
    ASSERT_TRUE(tapOnWindow(detail->showAllButton()));
    EXPECT_FALSE(detail->detailView(4)->isHidden());
    const QStringList texts = [&] {
        QStringList all;
        for (QLabel *label : detail->detailView(4)->findChildren<QLabel *>())
            all << label->text();
        return all;
    }();
    EXPECT_TRUE(texts.contains("住宿服务"));
    EXPECT_TRUE(texts.contains("¥ 1200.00"));
    ASSERT_TRUE(tapOnWindow(detail->showAllButton()));
    EXPECT_TRUE(detail->detailView(4)->isHidden());
}

// The page is built before the reply comes; when the request fails it stays as built then:
// "通用发票", and amounts that read "¥ 0.00" on rows as high as their captions.
TEST_F(InvoiceScreensTest, AFailedDetailRequestLeavesTheFirstPageReadable)
{
    SegmentViewController *screen = showMyInvoices();
    MyInvoiceListViewController *unfinished = tab(screen, 0);
    ASSERT_TRUE(waitUntil([&] { return rowOf(unfinished, QStringLiteral("102")) != nullptr; }));
    backend().injectFault(QStringLiteral("qryInvoiceInfoById"), DemoFault::httpError());
    ASSERT_TRUE(tapOnWindow(rowOf(unfinished, QStringLiteral("102")), QPoint(100, 40)));
    auto *detail = topScreen<MyInvoiceVerifyDetailViewController>();
    ASSERT_TRUE(detail);
    ASSERT_TRUE(waitUntil([&] { return requests(QStringLiteral("qryInvoiceInfoById")) >= 1 && !hudText().isEmpty(); }));
    QTest::qWait(50);
    EXPECT_FALSE(detail->invoiceDetailEntity().has_value());
    EXPECT_EQ(detail->invoiceTitleLabel()->text(), "通用发票");
    LayoutLeftRightLabelView *summary = detail->detailView(2);
    const QList<QWidget *> captions = summary->leftViews();
    const QList<QWidget *> values = summary->rightViews();
    ASSERT_EQ(captions.size(), 4);
    ASSERT_EQ(values.size(), 4);
    for (int row = 1; row < 4; ++row) {
        auto *value = qobject_cast<QLabel *>(values.at(row));
        ASSERT_TRUE(value) << row;
        EXPECT_EQ(value->text(), "¥ 0.00");
        EXPECT_TRUE(value->isVisible());
        // The whole text fits on one line of the value's column.
        EXPECT_GE(value->width(), value->fontMetrics().horizontalAdvance(value->text()));
        EXPECT_EQ(value->height(), captions.at(row)->height()) << row;
    }
    screenshot(QStringLiteral("invoice-detail-failed.png"));
}

// Whatever date row is tapped, the date is the invoice's; a line keeps only its name and
// figures; a long seller's name shows its start, ending in "…", while it is not edited.
TEST_F(InvoiceScreensTest, TheEditorKeepsDatesOnTheInvoiceAndLinesToTheirFigures)
{
    // A template whose date rows are of other keys, one on the invoice and one on its lines.
    const auto column = [](const char *area, const char *code, const char *name, const char *type) {
        return QJsonObject{{"area", area}, {"col_code", code}, {"col_name", QString::fromUtf8(name)}, {"col_type", type},
                           {"isEdit", "Y"}, {"isRequer", "N"}, {"isShow", "Y"}, {"maxlength", "100"}};
    };
    backend().scriptReply(QStringLiteral("qryInvoiceRefRuleByType"),
                          DemoEnvelope::success(QJsonArray{column("main", "seller_name", "销售方名称", "TEXT"),
                                                           column("main", "modifyTime", "录入日期", "DATE"),
                                                           column("detail", "detail_name", "名称", "TEXT"),
                                                           column("detail", "amount", "价税合计", "AMOUNT"),
                                                           column("detail", "createTime", "日期", "DATE")}));
    RQAddInvoiceViewController *editor = openNewInvoiceEditor();
    ASSERT_TRUE(editor);
    const auto pickDate = [&](const QString &rowName, const QDate &date) {
        QWidget *dateRow = nullptr;
        for (QWidget *row : editor->tableView()->findChildren<QWidget *>(rowName))
            if (row->isVisible())
                dateRow = row;
        ASSERT_TRUE(dateRow) << rowName.toStdString();
        ASSERT_TRUE(tapOnWindow(dateRow));
        QrnSelectDatePicker *picker = nullptr;
        ASSERT_TRUE(waitUntil([&] { return (picker = shownWidget<QrnSelectDatePicker>()) != nullptr; }));
        picker->datePickerValueChange(QDateTime(date, QTime(0, 0)));
        picker->confirmBtnClick();
        ASSERT_TRUE(waitUntil([&] { return !shownWidget<QrnSelectDatePicker>(); }));
    };
    const struct {
        const char *row;
        QDate date;
    } dates[] = {{"invoiceRow_0_modifyTime", QDate(2024, 3, 2)}, {"invoiceRow_1_createTime", QDate(2023, 11, 30)}};
    for (const auto &pick : dates) {
        ASSERT_NO_FATAL_FAILURE(pickDate(QString::fromLatin1(pick.row), pick.date));
        EXPECT_EQ(editor->invoiceEntity()->invoice_date, pick.date.toString(QStringLiteral("yyyy-MM-dd"))) << pick.row;
        EXPECT_TRUE(editor->invoiceEntity()->modifyTime.isEmpty());
        EXPECT_TRUE(editor->invoiceEntity()->textForKey(QStringLiteral("createTime"), 0).isEmpty());
        // The row tapped shows the date chosen.
        RQBillLabelImageViewCell *row = nullptr;
        for (auto *cell : editor->tableView()->findChildren<RQBillLabelImageViewCell *>(QString::fromLatin1(pick.row)))
            if (cell->isVisible())
                row = cell;
        ASSERT_TRUE(row);
        EXPECT_EQ(row->tailLabel()->text(), pick.date.toString(QStringLiteral("yyyy-MM-dd")));
    }

    // A line's other keys are not kept; its name and amount are.
    const struct {
        const char *key;
        const char *text;
        bool kept;
    } edits[] = {{"detail_name", "住宿服务", true}, {"amount", "212.00", true}, {"tax_rate_label", "99%", false}, {"invoice_code", "0440319001", false}};
    for (const auto &edit : edits) {
        editor->setCellContent(1, QString::fromLatin1(edit.key), QString::fromUtf8(edit.text));
        EXPECT_EQ(editor->invoiceEntity()->textForKey(QString::fromLatin1(edit.key), 0) == QString::fromUtf8(edit.text), edit.kept)
            << edit.key;
    }
    EXPECT_TRUE(editor->invoiceEntity()->invoice_code.isEmpty());

    // Two long names that differ at their start: the rows show them apart.
    const auto shownSeller = [&](const QString &name) {
        editor->setCellContent(0, QStringLiteral("seller_name"), name);
        editor->tableView()->reloadData();
        QCoreApplication::processEvents();
        RQBillTailTextFieldCell *row = nullptr;
        for (auto *cell : editor->tableView()->findChildren<RQBillTailTextFieldCell *>(QStringLiteral("invoiceRow_0_seller_name")))
            if (cell->isVisible())
                row = cell;
        EXPECT_TRUE(row);
        if (!row)
            return QImage();
        EXPECT_FALSE(row->tailTextFiled()->hasFocus());
        return row->tailTextFiled()->grab().toImage();
    };
    const QString tail = QString(30, QChar(0x5E97));
    const QImage north = shownSeller(QStringLiteral("北京") + tail);
    const QImage south = shownSeller(QStringLiteral("深圳") + tail);
    EXPECT_NE(north, south);
    screenshot(QStringLiteral("invoice-editor-long-name.png"));
}

} // namespace

#include "AlertLayoutLabelView.h"
#include "FwScanViewController.h"
#include "InvoiceWebViewController.h"
#include "RQNotificationCenter.h"
#include "RQWebView.h"

namespace {

// Web mode: the code's fields go to the check page (never the session's credentials), and the
// page's result goes to the mobile service; a verified invoice returns below the scan screen.
TEST_F(InvoiceScreensTest, TheCheckPageGetsTheFieldsAndItsResultReachesTheMobileService)
{
    if (!RQWebView::isEngineAvailable())
        GTEST_SKIP() << "no web engine here";
    const QString picture = codePicture(kVerifyText, QStringLiteral("web.png"));
    AttachmentCell::setAlbumPicker([picture](QWidget *, int) { return QStringList{picture}; });
    SegmentViewController *screen = showMyInvoices();
    auto *scan = new FwScanViewController();
    scan->setIstoH5web(true);
    m_navigation->pushViewController(scan, false);
    ASSERT_TRUE(topScreen<FwScanViewController>());
    int refreshes = 0;
    QObject context;
    RQNotificationCenter::addObserver(&context, QString::fromLatin1(kNotificationRefresh), [&](const RQNotification &) { ++refreshes; });

    QPushButton *choose = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (choose = shownWidget<QPushButton>(QStringLiteral("scannerChoosePicture"))) != nullptr; }));
    ASSERT_TRUE(tapOnWindow(choose));
    auto *page = topScreen<InvoiceWebViewController>();
    ASSERT_TRUE(page);
    const QJsonObject initial = QJsonDocument::fromJson(page->jsonString().toUtf8()).object();
    EXPECT_EQ(initial.value(QLatin1String("code")).toString(), "044031900111");
    EXPECT_EQ(initial.value(QLatin1String("date")).toString(), "2024-03-15");
    EXPECT_EQ(initial.value(QLatin1String("invoiceCode")).toString(), "567890");
    EXPECT_FALSE(initial.value(QLatin1String("IP")).toString().isEmpty());
    for (const char *secret : {"accesstoken", "sign", "authenticator", "employeeId"})
        EXPECT_FALSE(initial.contains(QLatin1String(secret))) << secret;
    EXPECT_TRUE(page->requestUrl().toString().endsWith(QStringLiteral("/validastion/index.html")));

    // The page shows the fields it was handed.
    QString shownCode;
    ASSERT_TRUE(waitUntil(
        [&] {
            page->webview()->runJavaScript(QStringLiteral("document.getElementById('code').value"), page,
                                           [&](const QVariant &value) { shownCode = value.toString(); });
            return shownCode == QLatin1String("044031900111");
        },
        30000));
    EXPECT_EQ(page->title(), "增值税发票查验");
    // A message without its invoice type is not a result.
    page->scriptMessage(InvoiceWebViewController::kResultHandler, QStringLiteral("{\"data\":\"x\"}"));
    page->scriptMessage(InvoiceWebViewController::kResultHandler, QStringLiteral("[1,2]"));
    page->webview()->runJavaScript(QStringLiteral("document.getElementById('submit').click()"));
    ASSERT_TRUE(waitUntil([&] { return requests(QStringLiteral("handleInvoiceInfo")) == 1; }, 10000));
    const DemoRequestRecord sent = last(QStringLiteral("handleInvoiceInfo"));
    EXPECT_EQ(sent.service, "dvmobile");
    EXPECT_EQ(sent.field(QStringLiteral("invoicetype")), "04");
    EXPECT_TRUE(sent.field(QStringLiteral("data")).contains(QStringLiteral("044031900111")));
    EXPECT_FALSE(sent.field(QStringLiteral("employeeid")).isEmpty());
    ASSERT_TRUE(waitUntil([&] { return hudText() == QStringLiteral("发票验证成功"); }, 10000)) << hudText().toStdString();
    EXPECT_EQ(RQProgressHUB::hudView()->mode(), RQHUDView::Info);
    ASSERT_TRUE(waitUntil([&] { return m_navigation->topViewController() == screen; }, 4000));
    EXPECT_EQ(refreshes, 1);
}

// A result the mobile service refuses shows the service's text, and the page still closes back
// below the scan screen and refreshes the lists: the check itself is done.
TEST_F(InvoiceScreensTest, ARefusedCheckResultShowsTheServiceTextAndStillReturnsToTheList)
{
    SegmentViewController *screen = showMyInvoices();
    auto *scan = new FwScanViewController();
    scan->setIstoH5web(true);
    m_navigation->pushViewController(scan, false);
    auto *page = new InvoiceWebViewController();
    m_navigation->pushViewController(page, false);
    ASSERT_TRUE(topScreen<InvoiceWebViewController>());
    int refreshes = 0;
    QObject context;
    RQNotificationCenter::addObserver(&context, QString::fromLatin1(kNotificationRefresh), [&](const RQNotification &) { ++refreshes; });
    backend().scriptReply(QStringLiteral("handleInvoiceInfo"),
                          DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("该发票已查验过")), 1);

    page->scriptMessage(InvoiceWebViewController::kResultHandler,
                        QStringLiteral("{\"invoiceType\":\"04\",\"data\":{\"code\":\"044031900111\"}}"));
    ASSERT_TRUE(waitUntil([&] { return hudText() == QStringLiteral("该发票已查验过"); }));
    EXPECT_EQ(requests(QStringLiteral("handleInvoiceInfo")), 1);
    ASSERT_TRUE(waitUntil([&] { return m_navigation->topViewController() == screen; }, 4000));
    EXPECT_EQ(refreshes, 1);
}

} // namespace

#include "InvoiceUseStatusViewController.h"
#include "MyInvoiceSearchCell.h"
#include "RQRelationInvoiceCell.h"
#include "RQRelationInvoiceHeaderView.h"
#include "RQTextField.h"
#include "RQRelationInvoiceViewController.h"

namespace {

TEST_F(InvoiceScreensTest, SpecialInvoicesOpenTheirLinesAndKeepTheirStateAcrossAPullDown)
{
    m_window = std::make_unique<QWidget>();
    m_window->resize(375, 667);
    m_navigation = new BaseNavigationController(new BaseViewController(), m_window.get());
    m_navigation->resize(375, 667);
    m_window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
    SegmentViewController *screen = RQRelationInvoiceViewController::segmentViewControllerWithSelectedBlock({});
    m_navigation->pushViewController(screen, false);
    ASSERT_TRUE(topScreen<SegmentViewController>());
    EXPECT_EQ(screen->title(), "我的专票");
    auto *unused = qobject_cast<RQRelationInvoiceViewController *>(screen->viewControllers().at(0));
    auto *used = qobject_cast<RQRelationInvoiceViewController *>(screen->viewControllers().at(1));
    ASSERT_TRUE(waitUntil([&] { return !unused->dataSource().dataList.isEmpty() && !used->dataSource().dataList.isEmpty(); }));
    EXPECT_EQ(unused->status(), "@(0),@(1)");
    EXPECT_EQ(used->status(), "@(2)");
    EXPECT_EQ(unused->cellStateArray(), QStringList(unused->dataSource().dataList.size(), QStringLiteral("n")));
    EXPECT_EQ(unused->tableView()->numberOfRowsInSection(0), 0);

    // The arrow opens the first invoice: its line fades in; closing fades it out; open again.
    // Slowed down so that a moment of each fade is seen.
    QrnOverlay::setDurationScale(5);
    const auto headerOf = [&](int section) {
        RQRelationInvoiceHeaderView *found = nullptr;
        for (auto *header : unused->tableView()->findChildren<RQRelationInvoiceHeaderView *>())
            if (header->isVisible() && header->allClickButton()->property("tag").toInt() == RQRelationInvoiceHeaderView::kSectionTagBase + section)
                found = header;
        return found;
    };
    const auto firstHeader = [&] { return headerOf(0); };
    ASSERT_TRUE(firstHeader());
    ASSERT_GE(unused->tableView()->numberOfSections(), 2);
    ASSERT_TRUE(headerOf(1));
    const int secondHeadTop = headerOf(1)->y();
    ASSERT_TRUE(tapOnWindow(firstHeader()->rightButton()));
    EXPECT_EQ(unused->tableView()->numberOfRowsInSection(0), 1);
    // The next invoice's head slides down by the opened line's 30 points.
    ASSERT_TRUE(waitUntil([&] { return headerOf(1) && headerOf(1)->y() > secondHeadTop && headerOf(1)->y() < secondHeadTop + 30; }));
    ASSERT_TRUE(waitUntil([&] { return headerOf(1) && headerOf(1)->y() == secondHeadTop + 30; }));
    const auto lineOpacity = [&]() -> double {
        BaseTableViewCell *line = unused->tableView()->cellForRowAtIndexPath(RQIndexPath::indexPathForRow(0, 0));
        if (!line)
            return -1;
        auto *effect = qobject_cast<QGraphicsOpacityEffect *>(line->graphicsEffect());
        return effect ? effect->opacity() : 1;
    };
    ASSERT_TRUE(waitUntil([&] { return lineOpacity() > 0 && lineOpacity() < 1; }));
    ASSERT_TRUE(waitUntil([&] { return lineOpacity() == 1; }));
    EXPECT_EQ(firstHeader()->rightButton()->property("imageName").toString(), "arrow_down");
    ASSERT_TRUE(tapOnWindow(firstHeader()->rightButton()));
    EXPECT_EQ(unused->tableView()->numberOfRowsInSection(0), 0);
    const auto fading = [&] { return unused->tableView()->viewport()->findChild<QLabel *>(QStringLiteral("closedLinesFade")); };
    ASSERT_TRUE(waitUntil([&] { return fading() && fading()->isVisible(); }));
    ASSERT_TRUE(waitUntil([&] { return !fading(); }));
    EXPECT_EQ(headerOf(1)->y(), secondHeadTop);
    QrnOverlay::setDurationScale(0);
    ASSERT_TRUE(tapOnWindow(firstHeader()->rightButton()));
    ASSERT_TRUE(waitUntil([&] { return unused->tableView()->numberOfRowsInSection(0) == 1; }));
    // A pull-down brings the first page again; the first section stays open.
    const int pages = requests(QStringLiteral("qryInvoiceInfoPage"));
    unused->refreshViewBeginRefreshingAction(BaseTableViewController::RefreshHeader);
    ASSERT_TRUE(waitUntil([&] { return requests(QStringLiteral("qryInvoiceInfoPage")) == pages + 1 && !unused->isRefreshing(); }));
    EXPECT_EQ(last(QStringLiteral("qryInvoiceInfoPage")).field(QStringLiteral("pageNum")), "1");
    EXPECT_EQ(unused->cellStateArray().first(), "y");
    // A changed trip plan reloads both pages.
    RQNotificationCenter::postNotificationName(QString::fromLatin1(kNotificationTripPlanChanged));
    ASSERT_TRUE(waitUntil([&] { return requests(QStringLiteral("qryInvoiceInfoPage")) == pages + 3; }));

    // An invoice's head reads small and light grey; as a plain title larger and dark grey, 10 in.
    RQRelationInvoiceHeaderView title;
    title.resize(375, 40);
    title.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&title));
    const struct {
        const char *name;
        double points;
        QColor colour;
        int inset;
    } heads[] = {{"invoice", 13, RQColor::lightGrayColor(), 15}, {"title", 16, RQColor::darkGrayColor(), 10}};
    for (const auto &head : heads) {
        SCOPED_TRACE(head.name);
        if (head.inset == 10)
            title.setLeftLabelText(QStringLiteral("关联发票"));
        EXPECT_EQ(title.leftLabel()->font(), RQFont::UIFontOfSize(head.points));
        EXPECT_EQ(title.leftLabel()->palette().color(QPalette::WindowText), head.colour);
        EXPECT_EQ(title.leftLabel()->geometry().x(), head.inset);
    }
    EXPECT_EQ(RQColor::lightGrayColor(), QColor(170, 170, 170));
    EXPECT_TRUE(title.rightButton()->isHidden());
    EXPECT_TRUE(title.testAttribute(Qt::WA_TransparentForMouseEvents));
    title.hide();

    // The link line of a special invoice: linked or not, with its icon.
    RQRelationInvoiceCell link;
    EXPECT_EQ(link.rightLabel()->text(), "解除关联");
    EXPECT_FALSE(link.leftImageView()->pixmap().isNull());
    link.setCellRelationState(1);
    EXPECT_EQ(link.rightLabel()->text(), "关联发票");
    EXPECT_EQ(link.rightLabel()->palette().color(QPalette::WindowText), RQColor::redTextColor());
    EXPECT_FALSE(link.leftImageView()->pixmap().isNull());

    // A search row: its caption on the left, the typed text on its right.
    MyInvoiceSearchCell search(QStringLiteral("发票号码"));
    search.resize(375, 44);
    search.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&search));
    EXPECT_EQ(search.leftLabel()->text(), "发票号码");
    ASSERT_TRUE(search.rightTextField());
    EXPECT_GT(search.rightTextField()->geometry().left(), search.leftLabel()->geometry().right());
    QTest::mouseClick(search.rightTextField(), Qt::LeftButton);
    QTest::keyClicks(search.rightTextField(), QStringLiteral("0423"));
    EXPECT_EQ(search.rightTextField()->text(), "0423");
    search.hide();

    // The use status: ten fixed months a page, pages changed by the segments only.
    SegmentViewController *status = InvoiceUseStatusViewController::segmentViewControllerExistTabBar(false);
    m_navigation->pushViewController(status, false);
    ASSERT_EQ(topScreen<SegmentViewController>(), status);
    auto *unfinished = qobject_cast<InvoiceUseStatusViewController *>(status->viewControllers().at(0));
    ASSERT_TRUE(unfinished);
    QCoreApplication::processEvents();
    EXPECT_EQ(unfinished->tableView()->numberOfRowsInSection(0), 10);
    EXPECT_EQ(unfinished->tableView()->rectForRowAtIndexPath(RQIndexPath::indexPathForRow(1, 0)).height(), 150);
    EXPECT_EQ(status->title(), "我的专票");
}

} // namespace

#include "MyInvoiceVerifyResultViewController.h"

namespace {

TEST_F(InvoiceScreensTest, TheResultPageShowsOnlyTheInvoiceItIsGiven)
{
    m_window = std::make_unique<QWidget>();
    m_window->resize(375, 667);
    m_navigation = new BaseNavigationController(new BaseViewController(), m_window.get());
    m_navigation->resize(375, 667);
    m_window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
    MyInvoiceEntity invoice;
    invoice.invoice_code = QStringLiteral("044031900111");
    invoice.buyer_name = QStringLiteral("北京拓维科技有限公司");
    invoice.seller_name = QStringLiteral("深圳华侨城洲际大酒店有限公司");
    invoice.seller_bank = QStringLiteral("招商银行深圳华侨城支行");
    invoice.setAmount(QStringLiteral("1200"));
    auto *page = new MyInvoiceVerifyResultViewController(invoice);
    m_navigation->pushViewController(page, false);
    ASSERT_TRUE(topScreen<MyInvoiceVerifyResultViewController>());
    EXPECT_EQ(page->title(), "发票验真结果");
    const auto texts = [&](int group) {
        QStringList all;
        for (QLabel *label : page->detailView(group)->findChildren<QLabel *>())
            all << label->text();
        return all;
    };
    EXPECT_TRUE(texts(1).contains("044031900111"));
    EXPECT_TRUE(texts(2).contains("北京拓维科技有限公司"));
    EXPECT_TRUE(texts(2).contains("¥ 1200.00"));
    EXPECT_TRUE(page->detailView(3)->isHidden());
    QCoreApplication::processEvents();
    page->findChild<QScrollArea *>()->ensureWidgetVisible(page->showAllButton());
    ASSERT_TRUE(tapOnWindow(page->showAllButton()));
    EXPECT_TRUE(texts(3).contains("招商银行深圳华侨城支行"));
    // Nothing is asked of the server, and nothing made up: an empty field stays empty.
    EXPECT_EQ(requests(QStringLiteral("qryInvoiceInfoById")), 0);
    EXPECT_TRUE(texts(2).contains(""));
}

} // namespace

#include "RQCodeSource.h"

namespace {

QStringList shownAlertMessages()
{
    QStringList messages;
    for (QWidget *widget : QApplication::allWidgets()) {
        auto *alert = qobject_cast<AlertViewController *>(widget);
        if (alert && alert->isVisible() && alert->messageLabel())
            messages << alert->messageLabel()->text();
    }
    return messages;
}

// Where there is neither a camera nor a picture to choose, the screens say so instead of scanning.
TEST_F(InvoiceScreensTest, WithoutAnySourceTheScreensSaySo)
{
    RQCodeSource::setFactory([](QObject *) -> RQCodeSource * { return nullptr; });
    RQCodeSource::setAvailable(false);
    SegmentViewController *screen = showMyInvoices();
    MyInvoiceListViewController *unfinished = tab(screen, 0);
    ASSERT_TRUE(waitUntil([&] { return unfinished->bottomView() != nullptr; }));
    tapBar(unfinished, QStringLiteral("验真"));
    ASSERT_TRUE(waitUntil([] { return shownAlertMessages().contains(QStringLiteral("设备不支持拍照功能")); }));
    EXPECT_EQ(m_navigation->topViewController(), screen);
    tapAlertButton(QStringLiteral("确定"));

    // The scan screen asks once however often it starts.
    auto *scan = new FwScanViewController();
    m_navigation->pushViewController(scan, false);
    ASSERT_TRUE(topScreen<FwScanViewController>());
    ASSERT_TRUE(waitUntil([] { return shownAlertMessages().contains(FwScanViewController::kCameraAlertMessage); }));
    scan->viewWillDisappear(false);
    scan->viewWillAppear(false);
    QTest::qWait(100);
    EXPECT_EQ(shownAlertMessages().count(FwScanViewController::kCameraAlertMessage), 1);
    tapAlertButton(QStringLiteral("好"));

    // The editor's code scan does not open the scan screen either.
    m_navigation->popViewControllerAnimated(false);
    ASSERT_TRUE(waitUntil([&] { return m_navigation->topViewController() == screen; }));
    tapBar(unfinished, QStringLiteral("添加"));
    auto *editor = topScreen<RQAddInvoiceViewController>();
    ASSERT_TRUE(editor);
    ASSERT_TRUE(waitUntil([&] { return editor->invoiceEntity().has_value() && editor->tableView()->numberOfSections() == 2; }));
    RQBillTailTextFieldCell *code = nullptr;
    for (auto *cell : editor->tableView()->findChildren<RQBillTailTextFieldCell *>(QStringLiteral("invoiceRow_0_invoice_code")))
        if (cell->isVisible())
            code = cell;
    ASSERT_TRUE(code && code->scanButton());
    ASSERT_TRUE(tapOnWindow(code->scanButton()));
    ASSERT_TRUE(waitUntil([] { return shownAlertMessages().contains(QStringLiteral("设备不支持拍照功能")); }));
    QTest::qWait(100);
    EXPECT_EQ(m_navigation->topViewController(), editor);
}

} // namespace

#include "QRCode.h"
#include "RQCameraDevice.h"
#include "QrnActionSheet.h"
#include "RQCameraPickerController.h"
#include "VATMediaController.h"
#include "RQCameraFeed.h"
#include "VATCameraController.h"
#include "VATCornerEditViewController.h"

#include <QPainter>
#include <QTimer>

namespace {

// The machine's camera, showing one picture of the invoice's code.
class EditorCamera : public RQCameraDevice
{
public:
    void setHandlers(Handlers given) override { handlers = std::move(given); }
    void start() override { active = true; }
    void stop() override { active = false; }
    bool isActive() const override { return active; }
    void captureStill() override
    {
        QTimer::singleShot(0, [deliver = handlers.still, still = frame] { deliver(still); });
    }
    void showFrame()
    {
        if (active && handlers.frame)
            handlers.frame(frame);
    }
    Handlers handlers;
    QImage frame;
    bool active = false;
};

// Where the machine has a camera, "拍照识别" takes a photo with it, which fills the editor it came
// from; the live invoice camera, with the corners confirmed, fills it the same way.
TEST_F(InvoiceScreensTest, APhotoTakenInTheEditorFillsItAsTheLiveCameraDoes)
{
    EditorCamera *camera = nullptr;
    RQCameraFeed::setFactory([&camera] { return camera = new EditorCamera(); });
    SegmentViewController *screen = showMyInvoices();
    MyInvoiceListViewController *unfinished = tab(screen, 0);
    ASSERT_TRUE(waitUntil([&] { return unfinished->bottomView() != nullptr; }));
    tapBar(unfinished, QStringLiteral("添加"));
    auto *editor = topScreen<RQAddInvoiceViewController>();
    ASSERT_TRUE(editor);
    ASSERT_TRUE(waitUntil([&] { return editor->invoiceEntity().has_value() && editor->tableView()->numberOfSections() == 2; }));

    editor->pressRightBarButton(nullptr);
    QWidget *photo = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        for (QWidget *widget : QApplication::allWidgets()) {
            auto *label = widget->objectName() == QLatin1String("QrnSheetCell_1") && widget->isVisible()
                              ? widget->findChild<QLabel *>(QStringLiteral("myLabel"))
                              : nullptr;
            if (label && label->text() == QStringLiteral("拍照识别"))
                photo = widget;
        }
        return photo && photo->window()->rect().contains(QRect(photo->mapTo(photo->window(), QPoint(0, 0)), photo->size()));
    }));
    ASSERT_TRUE(tapOnWindow(photo));
    auto *picker = topScreen<RQCameraPickerController>();
    ASSERT_TRUE(picker);
    ASSERT_TRUE(camera);
    EXPECT_EQ(picker->title(), "拍照");
    QImage invoiceFrame(640, 360, QImage::Format_RGB32);
    invoiceFrame.fill(Qt::white);
    QPainter(&invoiceFrame).drawImage(QRect(220, 80, 200, 200), QRCode::encode(kVerifyText, 200, 2, Qt::black, Qt::white));
    camera->frame = invoiceFrame;
    ASSERT_TRUE(tapOnWindow(picker->takeButton()));
    ASSERT_TRUE(waitUntil([&] { return m_navigation->topViewController() == editor; }));
    ASSERT_TRUE(waitUntil([&] { return editor->invoiceEntity()->invoice_code == QLatin1String("044031900111"); }));
    EXPECT_EQ(editor->invoiceEntity()->invoice_num, "12345678");
    EXPECT_EQ(editor->invoiceEntity()->invoice_date, "2024-03-15");

    // The live camera, which no entry of the sheet offers.
    const_cast<MyInvoiceEntity &>(*editor->invoiceEntity()).invoice_code.clear();
    const_cast<MyInvoiceEntity &>(*editor->invoiceEntity()).check_code.clear();
    auto *media = new VATMediaController(editor);
    QPointer<RQAddInvoiceViewController> host(editor);
    media->startRecognizeWithCallBack([host](const QVariantMap &result) {
        if (host)
            host->applyRecognition(result);
    });
    // Its sheet is not wanted here: the live camera is opened straight away.
    for (QWidget *widget : QApplication::allWidgets())
        if (auto *sheet = qobject_cast<QrnActionSheet *>(widget); sheet && widget->objectName() == QLatin1String("recognitionSourceSheet"))
            sheet->dismiss();
    QTest::qWait(QrnActionSheet::kAnimationMs + 100);
    media->startVideo();
    auto *live = topScreen<VATCameraController>();
    ASSERT_TRUE(live);
    // The live camera's own device, showing the same invoice.
    camera->frame = invoiceFrame;
    ASSERT_TRUE(waitUntil([&] {
        camera->showFrame();
        QTest::qWait(20);
        return live->pointCorner().size() == 4;
    }));
    ASSERT_TRUE(tapOnWindow(live->cameraBtn()));
    auto *corners = topScreen<VATCornerEditViewController>();
    ASSERT_TRUE(corners);
    corners->pressRightBarButton(nullptr);
    ASSERT_TRUE(waitUntil([&] { return m_navigation->topViewController() == editor; }));
    ASSERT_TRUE(waitUntil([&] { return editor->invoiceEntity()->invoice_code == QLatin1String("044031900111"); }));
    EXPECT_EQ(editor->invoiceEntity()->invoice_num, "12345678");
    EXPECT_EQ(editor->invoiceEntity()->invoice_date, "2024-03-15");
    EXPECT_EQ(editor->invoiceEntity()->check_code, "567890");
    EXPECT_FALSE(m_navigation->isNavigationBarHidden());
}

} // namespace
