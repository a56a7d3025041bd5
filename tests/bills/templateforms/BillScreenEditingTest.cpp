#include "AlertViewController.h"
#include "AttachCollectionCell.h"
#include "AttachController.h"
#include "AttachmentCell.h"
#include "BaseImageView.h"
#include "BaseNavigationController.h"
#include "BaseTabelViewHeaderFooterView.h"
#include "BillScreenFixture.h"
#include "DemoBackend.h"
#include "DemoFault.h"
#include "DemoSession.h"
#include "MultipleOptionsView.h"
#include "PjPhoto.h"
#include "QrnSelectDatePicker.h"
#include "PjPhotoBrowser.h"
#include "RQAlbumPickerView.h"
#include "RQAlertAnimation.h"
#include "RQAreaButtonsCell.h"
#include "RQAreaTableViewCell.h"
#include "RQAreaViewModel.h"
#include "RQAssociationDataViewController.h"
#include "RQBaseButton.h"
#include "RQBillControlCell.h"
#include "RQBillDataChooseController.h"
#include "RQBillFieldBinding.h"
#include "RQBillLabelImageViewCell.h"
#include "RQBillTailLabelCell.h"
#include "RQBillTailTextFieldCell.h"
#include "RQColor.h"
#include "RQBillTailTextViewCell.h"
#include "RQBudgetDetailController.h"
#include "RQLookupScreens.h"
#include "RQClock.h"
#include "RQColumnViewModel.h"
#include "RQControlEvents.h"
#include "RQDetailAreaEntity.h"
#include "RQHUDView.h"
#include "RQOptionPanelRows.h"
#include "RQImage.h"
#include "RQFillShareController.h"
#include "RQNotificationCenter.h"
#include "RQOtherAttachmentCell.h"
#include "RQOtherAttachmentView.h"
#include "RQPaymentAreaEntity.h"
#include "RQProgressHUB.h"
#include "RQReceiptManager.h"
#include "RQReceiptViewController.h"
#include "RQSpeechRecognizer.h"
#include "RQSwitchControl.h"
#include "RQTableView.h"
#include "RQTemplateEntityViewController.h"
#include "TVXInvoiceChoiceViewController.h"
#include "TVXSingleEntity.h"
#include "TestReset.h"
#include "TestScreenshot.h"
#include "TestSupport.h"
#include "UploadManager.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QTimer>
#include <QJsonArray>
#include <QCoreApplication>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

using tvx::test::waitUntil;

namespace {

const tvx::test::ResetHookRegistration billScreenEditingReset([] {
    AttachmentCell::setAlbumPicker({});
    RQSpeechRecognizer::setFactory({});
    RQClock::reset();
});

// A recogniser the test drives: available or not, and the results it hands back.
class ScriptedSpeechRecognizer : public RQSpeechRecognizer
{
public:
    explicit ScriptedSpeechRecognizer(bool available) : RQSpeechRecognizer(QStringLiteral("zh_CN")), m_available(available) {}
    bool isAvailable() const override { return m_available; }
    bool startRecognition(ResultHandler result, FailureHandler failed) override
    {
        ++starts;
        m_running = true;
        m_result = std::move(result);
        m_failed = std::move(failed);
        return true;
    }
    void endAudio() override
    {
        ++ends;
        m_running = false;
    }
    bool isRunning() const override { return m_running; }
    void hear(const QString &text, bool isFinal) const { m_result(text, isFinal); }
    void fail()
    {
        m_running = false;
        m_failed(QStringLiteral("识别失败"));
    }
    void changeAvailability(bool available)
    {
        m_available = available;
        availabilityDidChange(available);
    }

    int starts = 0;
    int ends = 0;

private:
    bool m_available;
    bool m_running = false;
    ResultHandler m_result;
    FailureHandler m_failed;
};

// The travel bill on its screen in a window, signed in to a demo back end of its own (the
// choosers ask it for their rows).
class BillScreenEditingTest : public BillScreenTest
{
protected:
    // The editor on its own (no bill screen), with a list of its own.
    RQFillShareController *showEditor(const RQAreasRef &list, qint64 type, RQFillShareController::Block block)
    {
        m_window = std::make_unique<QWidget>();
        m_window->resize(375, 667);
        auto *root = new BaseViewController();
        root->setObjectName(QStringLiteral("fillShareRoot"));
        m_navigation = new BaseNavigationController(root, m_window.get());
        m_navigation->resize(375, 667);
        auto *editor = new RQFillShareController();
        editor->setControllerType(type);
        editor->setShareEntity(list);
        editor->setBlock(std::move(block));
        m_window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
        m_navigation->pushViewController(editor, false);
        QCoreApplication::processEvents();
        return editor;
    }

    BaseViewController *top() const { return m_navigation->topViewController(); }

    // Stages nine pictures on the bill, then taps its count line, which opens the screen of all
    // images.
    void stageNinePicturesAndOpenAllImages(AttachController **images)
    {
        UploadManager *uploads = m_bill->receiptManager()->uploadManager();
        for (int i = 0; i < 9; ++i) {
            QImage picture(30, 20, QImage::Format_RGB32);
            picture.fill(QColor(20 * i, 100, 150));
            ASSERT_TRUE(uploads->addAnImage(picture));
        }
        m_bill->tableView()->reloadData();
        if (QWidget *focused = QApplication::focusWidget())
            focused->clearFocus();
        RQTableView *table = m_bill->tableView();
        QLabel *count = nullptr;
        for (int offset = 0; !count && offset <= table->contentHeight(); offset += 200) {
            table->setContentOffsetY(offset);
            for (auto *shown : table->findChildren<QLabel *>(QStringLiteral("attachmentCount"))) {
                if (shown->isVisible())
                    count = shown;
            }
        }
        ASSERT_TRUE(count);
        table->ensureWidgetVisible(count, 0, 10);
        ASSERT_TRUE(tvx::test::tapOnWindow(count));
        ASSERT_TRUE(waitUntil([&] { return (*images = qobject_cast<AttachController *>(top())) != nullptr; }));
    }
    RQFillShareController *editor() const { return qobject_cast<RQFillShareController *>(top()); }

    // The row cell of a list, scrolled into sight.
    static RQAreaTableViewCell *rowCell(BaseTableViewController *screen, const QString &name)
    {
        return shownCell<RQAreaTableViewCell>(screen, name, 0);
    }

    void tapRowButton(BaseTableViewController *screen, const QString &cellName, QPushButton *(RQAreaButtonsCell::*which)() const)
    {
        RQAreaTableViewCell *cell = rowCell(screen, cellName);
        ASSERT_TRUE(cell) << cellName.toStdString();
        auto *buttons = cell->findChild<RQAreaButtonsCell *>();
        ASSERT_TRUE(buttons);
        QPushButton *button = (buttons->*which)();
        screen->tableView()->ensureWidgetVisible(button, 0, 10);
        ASSERT_TRUE(button->isVisible());
        ASSERT_TRUE(tvx::test::tapOnWindow(button));
    }

    // Types an amount into a field of the editor's row, as a user does.
    void typeIntoRow(const QString &cellName, const QString &code, const QString &text)
    {
        RQAreaTableViewCell *cell = rowCell(editor(), cellName);
        ASSERT_TRUE(cell) << cellName.toStdString();
        auto *field = cell->findChild<RQBillTailTextFieldCell *>(QStringLiteral("field_") + code);
        ASSERT_TRUE(field) << code.toStdString();
        editor()->tableView()->ensureWidgetVisible(field, 0, 40);
        ASSERT_TRUE(tvx::test::tapOnWindow(field->tailTextFiled()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        ASSERT_TRUE(tvx::test::typeIntoFocus(text));
        ASSERT_TRUE(tvx::test::pressKeyInFocus(Qt::Key_Return));
    }

    void tapDetermine()
    {
        QWidget *footer = editor()->tableView()->tableFooterView();
        ASSERT_TRUE(footer);
        auto *button = footer->findChild<QAbstractButton *>();
        ASSERT_TRUE(button);
        editor()->tableView()->ensureWidgetVisible(button, 0, 10);
        ASSERT_TRUE(tvx::test::tapOnWindow(button));
    }

    void goBack()
    {
        BaseViewController *screen = top();
        ASSERT_TRUE(screen->leftBarButton());
        ASSERT_TRUE(tvx::test::tapOnWindow(screen->leftBarButton()));
        ASSERT_TRUE(waitUntil([&] { return top() != screen; }));
    }

    BaseAreaRef detailRow() const { return m_bill->receiptManager()->detailsEntity()->areas.first(); }
    BaseAreaRef paymentRow() const { return m_bill->receiptManager()->paymentsEntity()->areas.first(); }
    RQAreasRef detailShares() const { return dynamic_cast<RQDetailAreaEntity *>(detailRow().get())->shareEntity; }
    RQAreasRef paymentWriteOffs() const { return dynamic_cast<RQPaymentAreaEntity *>(paymentRow().get())->reverEntity; }
};

TEST_F(BillScreenEditingTest, OneKeyExpenseOffersItsBillKindsInTheSingleChoicePanel)
{
    // Opened without a list row (a message, a push): the list is asked for with no bill id.
    showBill(billReceipt(QStringLiteral("travel-reimbursement")), [](RQReceiptViewController *bill) {
        bill->setEntranceType(3);
        bill->setBillId(QStringLiteral("WF300001"));
    });
    m_bill->bottomViewAction(7, QStringLiteral("oneKeyExpense"));
    ASSERT_TRUE(waitUntil([&] { return m_session.backend().requestCount(QStringLiteral("getOneKeyRefExpenseList")) == 1; }));
    EXPECT_TRUE(m_session.backend().lastRequest(QStringLiteral("getOneKeyRefExpenseList")).hasField(QStringLiteral("billId")));
    EXPECT_EQ(m_session.backend().lastRequest(QStringLiteral("getOneKeyRefExpenseList")).field(QStringLiteral("billId")), "");
    MultipleOptionsView *panel = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        for (QWidget *widget : QApplication::allWidgets()) {
            if (auto *shown = qobject_cast<MultipleOptionsView *>(widget); shown && shown->objectName() == "oneKeyExpenseMenu")
                panel = shown;
        }
        return panel != nullptr;
    }));
    EXPECT_TRUE(panel->isSingleOption());
    EXPECT_EQ(panel->panelRows()->titleLabel()->text(), "一键报销");
    // The list's own reply text is shown as well.
    EXPECT_EQ(shownHudText(), "查询成功");

    // Urging from there names no list row's number either.
    m_bill->bottomViewAction(1, QStringLiteral("flowReminders"));
    ASSERT_TRUE(waitUntil([&] { return m_session.backend().requestCount(QStringLiteral("flowReminders")) == 1; }));
    EXPECT_EQ(m_session.backend().lastRequest(QStringLiteral("flowReminders")).field(QStringLiteral("businessKey")), "");
}

TEST_F(BillScreenEditingTest, SharingIsEditedOnACopyAndOnlyConfirmingChangesTheLine)
{
    showBill(billReceipt(QStringLiteral("travel-reimbursement")));
    detailRow()->setLabel(QStringLiteral("detail_originalCurrencySum"), QStringLiteral("300.00"));
    detailRow()->updateAreaDataWithColumn(*detailRow()->findColumnWithKey(QStringLiteral("detail_dimAccount")),
                                          QJsonObject{{"label", "财务部"}, {"value", "D01"}});
    m_bill->tableView()->reloadData();

    // A line without sharing opens on one row taken from the line.
    tapRowButton(m_bill, QStringLiteral("areaCell_1_0"), &RQAreaButtonsCell::shareButton);
    ASSERT_TRUE(waitUntil([&] { return editor() != nullptr; }));
    EXPECT_EQ(editor()->title(), "分摊页");
    ASSERT_EQ(editor()->shareEntity()->areas.size(), 1);
    EXPECT_EQ(editor()->shareEntity()->areas.first()->labelOf(QStringLiteral("share_originalCurrency")), "300.00");
    EXPECT_EQ(editor()->shareEntity()->areas.first()->labelOf(QStringLiteral("share_ownerDept")), "财务部");

    // Changes left without "确定" stay in the editor.
    tapRowButton(editor(), QStringLiteral("shareCell_0"), &RQAreaButtonsCell::addButton);
    ASSERT_EQ(editor()->shareEntity()->areas.size(), 2);
    typeIntoRow(QStringLiteral("shareCell_1"), QStringLiteral("share_originalCurrency"), QStringLiteral("100"));
    goBack();
    EXPECT_EQ(top(), m_bill);
    EXPECT_FALSE(detailShares());

    // Confirmed, the line keeps the edited list with its total, linked by the line's number.
    tapRowButton(m_bill, QStringLiteral("areaCell_1_0"), &RQAreaButtonsCell::shareButton);
    ASSERT_TRUE(waitUntil([&] { return editor() != nullptr; }));
    ASSERT_EQ(editor()->shareEntity()->areas.size(), 1);
    tapRowButton(editor(), QStringLiteral("shareCell_0"), &RQAreaButtonsCell::addButton);
    typeIntoRow(QStringLiteral("shareCell_0"), QStringLiteral("share_originalCurrency"), QStringLiteral("200"));
    typeIntoRow(QStringLiteral("shareCell_1"), QStringLiteral("share_originalCurrency"), QStringLiteral("100"));
    tapDetermine();
    ASSERT_TRUE(waitUntil([&] { return top() == m_bill; }));
    ASSERT_TRUE(detailShares());
    ASSERT_EQ(detailShares()->areas.size(), 2);
    EXPECT_EQ(detailShares()->totalCurrency.toText(), "300.00");
    EXPECT_EQ(detailShares()->areas.at(0)->labelOf(QStringLiteral("share_originalCurrency")), "200.00");
    EXPECT_EQ(detailShares()->areas.at(1)->labelOf(QStringLiteral("share_no")), "2");
    EXPECT_EQ(detailShares()->areas.at(1)->labelOf(QStringLiteral("share_connNo")), detailRow()->current_area_no());

    // Opened again, the editor shows the stored rows; deleting one and going back keeps both.
    tapRowButton(m_bill, QStringLiteral("areaCell_1_0"), &RQAreaButtonsCell::shareButton);
    ASSERT_TRUE(waitUntil([&] { return editor() != nullptr; }));
    ASSERT_EQ(editor()->shareEntity()->areas.size(), 2);
    EXPECT_NE(editor()->shareEntity()->areas.first(), detailShares()->areas.first());
    tapRowButton(editor(), QStringLiteral("shareCell_1"), &RQAreaButtonsCell::deleteButton);
    EXPECT_EQ(editor()->shareEntity()->areas.size(), 1);
    goBack();
    EXPECT_EQ(detailShares()->areas.size(), 2);

    // Deleting every row and confirming takes the sharing away.
    tapRowButton(m_bill, QStringLiteral("areaCell_1_0"), &RQAreaButtonsCell::shareButton);
    ASSERT_TRUE(waitUntil([&] { return editor() != nullptr; }));
    tapRowButton(editor(), QStringLiteral("shareCell_1"), &RQAreaButtonsCell::deleteButton);
    tapRowButton(editor(), QStringLiteral("shareCell_0"), &RQAreaButtonsCell::deleteButton);
    // The only row is cleared and still shown.
    EXPECT_EQ(editor()->sectionModel()->cellArray.size(), 1);
    tapDetermine();
    ASSERT_TRUE(waitUntil([&] { return top() == m_bill; }));
    EXPECT_FALSE(detailShares());
}

// A line without sharing or write-off opens the editor on one row numbered 1, as the bill's own
// rows are numbered; an added row follows as 2.
TEST_F(BillScreenEditingTest, TheEditorsOnlyRowOfALineWithoutDataIsNumberedOne)
{
    const struct
    {
        const char *line;
        const char *number;
    } cases[] = {{"areaCell_1_0", "share_no"}, {"areaCell_2_0", "rever_no"}};
    const auto shownNumber = [this](const QString &row, const QString &code) -> QString {
        RQAreaTableViewCell *cell = rowCell(editor(), row);
        if (!cell)
            return QStringLiteral("<no row>");
        QWidget *field = cell->findChild<QWidget *>(QStringLiteral("field_") + code);
        if (auto *label = qobject_cast<RQBillTailLabelCell *>(field))
            return label->tailLabel()->text();
        if (auto *typed = qobject_cast<RQBillTailTextFieldCell *>(field))
            return typed->tailTextFiled()->text();
        return QStringLiteral("<no field>");
    };
    showBill(billReceipt(QStringLiteral("travel-reimbursement")));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line);
        const QString code = QString::fromLatin1(c.number);
        tapRowButton(m_bill, QString::fromLatin1(c.line), &RQAreaButtonsCell::shareButton);
        ASSERT_TRUE(waitUntil([&] { return editor() != nullptr; }));
        ASSERT_EQ(editor()->shareEntity()->areas.size(), 1);
        EXPECT_EQ(shownNumber(QStringLiteral("shareCell_0"), code), "1");
        tapRowButton(editor(), QStringLiteral("shareCell_0"), &RQAreaButtonsCell::addButton);
        EXPECT_EQ(shownNumber(QStringLiteral("shareCell_0"), code), "1");
        EXPECT_EQ(shownNumber(QStringLiteral("shareCell_1"), code), "2");
        goBack();
    }
}

// The write-off sets the payment line's written-off amount and its own amount rule, and nothing
// more: also on a loan-kind bill, whose totals rule would put the loan total in its place.
class WriteOffTest : public BillScreenEditingTest, public ::testing::WithParamInterface<int>
{
};

TEST_P(WriteOffTest, WriteOffSetsThePaymentsWrittenOffAmountAndNoneSetsZero)
{
    QJsonObject reply = billTemplateReply(QStringLiteral("travel-reimbursement"));
    reply.insert(QStringLiteral("BILLTYPE"), GetParam());
    showBill(RQReceiptEntity::fromReplyData(reply));
    // A 500.00 line, all of it payable.
    detailRow()->setLabel(QStringLiteral("detail_originalCurrencySum"), QStringLiteral("500.00"));
    paymentRow()->setLabel(QStringLiteral("payment_payableAmount"), QStringLiteral("500.00"));
    paymentRow()->setLabel(QStringLiteral("payment_originalCurrencySum"), QStringLiteral("500.00"));
    m_bill->tableView()->reloadData();

    tapRowButton(m_bill, QStringLiteral("areaCell_2_0"), &RQAreaButtonsCell::shareButton);
    ASSERT_TRUE(waitUntil([&] { return editor() != nullptr; }));
    EXPECT_EQ(editor()->title(), "冲销页");
    ASSERT_EQ(editor()->shareEntity()->areas.size(), 1);
    // What the chosen loan leaves open caps the written-off amount.
    editor()->shareEntity()->areas.first()->setLabel(QStringLiteral("rever_availAmount"), QStringLiteral("150.00"));
    // As the loan picked from the list leaves them.
    editor()->shareEntity()->areas.first()->setLabel(QStringLiteral("rever_dzBillNo"), QStringLiteral("JK202403010001"));
    const QString mainAmount = m_bill->receiptManager()->mainEntity()->labelOf(QStringLiteral("main_originalCurrencySum"));
    typeIntoRow(QStringLiteral("shareCell_0"), QStringLiteral("rever_originalCurrency"), QStringLiteral("180"));
    EXPECT_EQ(editor()->shareEntity()->areas.first()->labelOf(QStringLiteral("rever_originalCurrency")), "150.00");
    // Typed in the editor, the amount changes nothing of the bill until the list goes back.
    EXPECT_FALSE(paymentWriteOffs());
    EXPECT_EQ(paymentRow()->labelOf(QStringLiteral("payment_originalCurrencySum")), "500.00");
    EXPECT_EQ(m_bill->receiptManager()->mainEntity()->labelOf(QStringLiteral("main_originalCurrencySum")), mainAmount);
    tapDetermine();
    ASSERT_TRUE(waitUntil([&] { return top() == m_bill; }));
    ASSERT_TRUE(paymentWriteOffs());
    EXPECT_EQ(paymentRow()->labelOf(QStringLiteral("payment_reverAmount")), "150.00");
    EXPECT_EQ(paymentRow()->labelOf(QStringLiteral("payment_originalCurrencySum")), "350.00");

    tapRowButton(m_bill, QStringLiteral("areaCell_2_0"), &RQAreaButtonsCell::shareButton);
    ASSERT_TRUE(waitUntil([&] { return editor() != nullptr; }));
    tapRowButton(editor(), QStringLiteral("shareCell_0"), &RQAreaButtonsCell::deleteButton);
    tapDetermine();
    ASSERT_TRUE(waitUntil([&] { return top() == m_bill; }));
    EXPECT_FALSE(paymentWriteOffs());
    EXPECT_EQ(paymentRow()->labelOf(QStringLiteral("payment_reverAmount")), "0.00");
    EXPECT_EQ(paymentRow()->labelOf(QStringLiteral("payment_originalCurrencySum")), "500.00");
}

INSTANTIATE_TEST_SUITE_P(BillKinds, WriteOffTest, ::testing::Values(3, 4));

TEST_F(BillScreenEditingTest, ConfirmingChecksTheRowsAndNumbersWhatIsLeft)
{
    RQReceiptManager manager;
    manager.setReceiptEntity(billReceipt(QStringLiteral("travel-reimbursement")));
    const RQAreasRef list = manager.detailsEntity()->copySharesEntityWithIndexPath(0);
    ASSERT_TRUE(list);
    // The sharing department is required.
    list->areas.first()->updateAreaDataWithColumn(*list->areas.first()->findColumnWithKey(QStringLiteral("share_ownerDept")),
                                                  QJsonObject{{"label", ""}, {"value", ""}});
    list->areas.first()->setLabel(QStringLiteral("share_originalCurrency"), QStringLiteral("10.00"));
    list->areas.append(list->areas.first()->copyAreaEntity());
    list->areas.append(list->areas.first()->copyAreaEntity());
    list->areas.at(1)->setLabel(QStringLiteral("share_originalCurrency"), QStringLiteral("20.00"));
    list->areas.at(2)->setLabel(QStringLiteral("share_originalCurrency"), QStringLiteral("30.00"));
    list->updateHangBianHao();

    int answers = 0;
    RQAreasRef handed;
    showEditor(list, RQFillShareController::Share, [&](const RQAreasRef &back) {
        ++answers;
        handed = back;
    });
    // An empty required field refuses the list; the editor stays.
    tapDetermine();
    EXPECT_EQ(answers, 0);
    EXPECT_EQ(shownHudText(), "请选择分摊部门");
    EXPECT_TRUE(editor());

    for (const BaseAreaRef &row : std::as_const(list->areas))
        row->updateAreaDataWithColumn(*row->findColumnWithKey(QStringLiteral("share_ownerDept")), QJsonObject{{"label", "市场部"}, {"value", "D02"}});
    tapRowButton(editor(), QStringLiteral("shareCell_0"), &RQAreaButtonsCell::deleteButton);
    // A second tap on the same button, well after the first.
    RQClock::setFixedNow(RQClock::now().addSecs(2));
    tapDetermine();
    RQClock::reset();
    ASSERT_EQ(answers, 1);
    ASSERT_TRUE(handed);
    ASSERT_EQ(handed->areas.size(), 2);
    EXPECT_EQ(handed->areas.at(0)->labelOf(QStringLiteral("share_no")), "1");
    EXPECT_EQ(handed->areas.at(1)->labelOf(QStringLiteral("share_no")), "2");
    EXPECT_EQ(handed->totalCurrency.toText(), "50.00");
    EXPECT_EQ(handed->areas.at(0)->labelOf(QStringLiteral("share_originalCurrency")), "20.00");
}

TEST_F(BillScreenEditingTest, ARowFilledAfterTheOnlyRowWasDeletedIsHandedBack)
{
    RQReceiptManager manager;
    manager.setReceiptEntity(billReceipt(QStringLiteral("travel-reimbursement")));
    const RQAreasRef list = manager.detailsEntity()->copySharesEntityWithIndexPath(0);
    RQAreasRef handed;
    bool answered = false;
    showEditor(list, RQFillShareController::Share, [&](const RQAreasRef &back) {
        answered = true;
        handed = back;
    });
    tapRowButton(editor(), QStringLiteral("shareCell_0"), &RQAreaButtonsCell::deleteButton);
    EXPECT_TRUE(list->areas.isEmpty());
    // The user fills the row still shown: that is the sharing they mean.
    typeIntoRow(QStringLiteral("shareCell_0"), QStringLiteral("share_originalCurrency"), QStringLiteral("88"));
    const BaseAreaRef shown = editor()->sectionModel()->cellArray.isEmpty()
        ? BaseAreaRef()
        : std::dynamic_pointer_cast<RQAreaViewModel>(editor()->sectionModel()->cellArray.first())->area();
    ASSERT_TRUE(shown);
    shown->updateAreaDataWithColumn(*shown->findColumnWithKey(QStringLiteral("share_ownerDept")), QJsonObject{{"label", "市场部"}, {"value", "D02"}});
    tapDetermine();
    ASSERT_TRUE(answered);
    ASSERT_TRUE(handed);
    ASSERT_EQ(handed->areas.size(), 1);
    EXPECT_EQ(handed->totalCurrency.toText(), "88.00");
}

TEST_F(BillScreenEditingTest, EachLookupAnswersOnlyTheRowThatOpenedItWhileItIsOpen)
{
    showBill(billReceipt(QStringLiteral("travel-reimbursement")));
    const QString billDept = m_bill->receiptManager()->mainEntity()->labelOf(QStringLiteral("main_reqDept"));
    auto postDeeperChoice = [](const char *label, const char *value) {
        RQNotificationCenter::postNotificationName(RQBillDataChooseController::kMultiLevelvSelectNotification,
                                                   QVariantMap{{"label", QString::fromUtf8(label)}, {"value", QString::fromUtf8(value)}});
    };

    // The bill's own department lookup, left without a choice.
    m_bill->pushSelectDataSourceWithAreaEntity(m_bill->receiptManager()->mainEntity(), QStringLiteral("main_reqDept"));
    ASSERT_TRUE(waitUntil([&] { return qobject_cast<RQBillDataChooseController *>(top()) != nullptr; }));
    goBack();

    tapRowButton(m_bill, QStringLiteral("areaCell_1_0"), &RQAreaButtonsCell::shareButton);
    ASSERT_TRUE(waitUntil([&] { return editor() != nullptr; }));
    tapRowButton(editor(), QStringLiteral("shareCell_0"), &RQAreaButtonsCell::addButton);
    const RQAreasRef list = editor()->shareEntity();
    ASSERT_EQ(list->areas.size(), 2);

    struct Case {
        const char *code;
        bool association;
    };
    const Case routes[] = {{"share_ownerDept", false}, {"share_expenseSubject", false}};
    for (const Case &route : routes) {
        RQAreaTableViewCell *cell = rowCell(editor(), QStringLiteral("shareCell_1"));
        ASSERT_TRUE(cell);
        auto *field = cell->findChild<RQBillLabelImageViewCell *>(QStringLiteral("field_") + QString::fromLatin1(route.code));
        ASSERT_TRUE(field) << route.code;
        editor()->tableView()->ensureWidgetVisible(field, 0, 40);
        ASSERT_TRUE(tvx::test::tapOnWindow(field));
        ASSERT_TRUE(waitUntil([&] { return top()->objectName() == QStringLiteral("shareLookup_") + QString::fromLatin1(route.code); }));
        EXPECT_EQ(qobject_cast<RQAssociationDataViewController *>(top()) != nullptr, route.association) << route.code;
        goBack();
    }

    // A department picked from the list goes to the row that asked.
    {
        RQAreaTableViewCell *first = rowCell(editor(), QStringLiteral("shareCell_0"));
        ASSERT_TRUE(first);
        ASSERT_TRUE(tvx::test::tapOnWindow(first->findChild<RQBillLabelImageViewCell *>(QStringLiteral("field_share_ownerDept"))));
        RQBillDataChooseController *chooser = nullptr;
        ASSERT_TRUE(waitUntil([&] { return (chooser = qobject_cast<RQBillDataChooseController *>(top())) != nullptr; }));
        ASSERT_TRUE(waitUntil([&] { return chooser->dataSource().size() > 1; }));
        EXPECT_EQ(chooser->dataSource().at(1).toObject().value(QLatin1String("label")).toString(), "市场部");
        BaseTableViewCell *option = chooser->tableView()->cellForRowAtIndexPath(RQIndexPath{0, 1});
        ASSERT_TRUE(option);
        ASSERT_TRUE(tvx::test::tapOnWindow(option));
        ASSERT_TRUE(waitUntil([&] { return editor() != nullptr; }));
        EXPECT_EQ(list->areas.at(0)->labelOf(QStringLiteral("share_ownerDept")), "市场部");
        EXPECT_EQ(list->areas.at(0)->findColumnWithKey(QStringLiteral("share_ownerDept"))->rightData().value, "D1002");
        EXPECT_NE(list->areas.at(1)->labelOf(QStringLiteral("share_ownerDept")), "市场部");
    }

    // A deeper subject level answers the department lookup of the second row only.
    RQAreaTableViewCell *cell = rowCell(editor(), QStringLiteral("shareCell_1"));
    ASSERT_TRUE(tvx::test::tapOnWindow(cell->findChild<RQBillLabelImageViewCell *>(QStringLiteral("field_share_ownerDept"))));
    ASSERT_TRUE(waitUntil([&] { return qobject_cast<RQBillDataChooseController *>(top()) != nullptr; }));
    postDeeperChoice("研发中心", "D1004");
    EXPECT_EQ(list->areas.at(1)->labelOf(QStringLiteral("share_ownerDept")), "研发中心");
    EXPECT_EQ(list->areas.at(0)->labelOf(QStringLiteral("share_ownerDept")), "市场部");
    EXPECT_EQ(m_bill->receiptManager()->mainEntity()->labelOf(QStringLiteral("main_reqDept")), billDept);
    goBack();

    // With no lookup open, a stray choice lands nowhere.
    postDeeperChoice("人事部", "D03");
    for (const BaseAreaRef &row : std::as_const(list->areas))
        EXPECT_NE(row->labelOf(QStringLiteral("share_ownerDept")), "人事部");
    EXPECT_EQ(m_bill->receiptManager()->mainEntity()->labelOf(QStringLiteral("main_reqDept")), billDept);
    EXPECT_NE(detailRow()->labelOf(QStringLiteral("detail_dimAccount")), "人事部");
}

TEST_F(BillScreenEditingTest, LoansAndRelatedBillsArePickedFromTheAssociatedDataList)
{
    showBill(billReceipt(QStringLiteral("travel-reimbursement")));
    tapRowButton(m_bill, QStringLiteral("areaCell_2_0"), &RQAreaButtonsCell::shareButton);
    ASSERT_TRUE(waitUntil([&] { return editor() != nullptr; }));
    RQAreaTableViewCell *cell = rowCell(editor(), QStringLiteral("shareCell_0"));
    ASSERT_TRUE(cell);
    auto *field = cell->findChild<RQBillLabelImageViewCell *>(QStringLiteral("field_rever_dzBillNo"));
    ASSERT_TRUE(field);
    ASSERT_TRUE(tvx::test::tapOnWindow(field));
    RQAssociationDataViewController *loans = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (loans = qobject_cast<RQAssociationDataViewController *>(top())) != nullptr; }));
    EXPECT_EQ(top()->title(), "借款单号");
    ASSERT_TRUE(waitUntil([&] { return loans->data().size() == 2; }));
    QWidget *second = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (second = loans->tableView()->findChild<QWidget *>(QStringLiteral("associationHeader1"))) != nullptr; }));
    // Each loan's values end before its arrow.
    {
        auto *arrow = second->findChild<BaseImageView *>();
        ASSERT_TRUE(arrow && arrow->isVisible());
        const QList<QLabel *> labels = second->findChildren<QLabel *>();
        ASSERT_FALSE(labels.isEmpty());
        for (QLabel *label : labels)
            EXPECT_LT(label->geometry().right(), arrow->geometry().left()) << label->text().toStdString();
    }
    ASSERT_TRUE(tvx::test::tapOnWindow(second));
    ASSERT_TRUE(waitUntil([&] { return editor() != nullptr; }));
    // The loan fills the write-off row: its number and what is still open on it.
    const BaseAreaRef row = editor()->shareEntity()->areas.first();
    EXPECT_EQ(row->labelOf(QStringLiteral("rever_dzBillNo")), "JK202402150007");
    EXPECT_EQ(row->labelOf(QStringLiteral("rever_availAmount")), "800.00");
    EXPECT_EQ(row->labelOf(QStringLiteral("rever_dzbilldetailid")), "JKL007");
}

TEST_F(BillScreenEditingTest, DictationFollowsTheRecogniser)
{
    QPointer<QPushButton> record;
    auto recordButton = [&]() -> QPushButton * {
        RQTableView *table = m_bill->tableView();
        if (QWidget *focused = QApplication::focusWidget())
            focused->clearFocus();
        table->setContentOffsetY(table->contentHeight());
        QCoreApplication::processEvents();
        return m_bill->recordButton();
    };
    auto remark = [&] {
        for (const RQAreasRef &list : std::as_const(m_bill->receiptManager()->areasArray)) {
            if (list->areaCode() == QLatin1String("remark"))
                return list->firstArea()->columns.first().rightData().label;
        }
        return QStringLiteral("<no remark area>");
    };

    // This machine has no recogniser.
    showBill(billReceipt(QStringLiteral("travel-reimbursement")));
    ASSERT_TRUE(record = recordButton());
    EXPECT_EQ(record->text(), "语音识别不可用");
    EXPECT_FALSE(record->isEnabled());
    m_window.reset();

    ScriptedSpeechRecognizer *recognizer = nullptr;
    RQSpeechRecognizer::setFactory([&recognizer](const QString &locale) -> std::unique_ptr<RQSpeechRecognizer> {
        EXPECT_EQ(locale, "zh_CN");
        auto made = std::make_unique<ScriptedSpeechRecognizer>(true);
        recognizer = made.get();
        return made;
    });
    showBill(billReceipt(QStringLiteral("travel-reimbursement")));
    ASSERT_TRUE(record = recordButton());
    ASSERT_TRUE(recognizer);
    EXPECT_EQ(record->text(), "开始说话");
    ASSERT_TRUE(record->isEnabled());

    struct Step {
        const char *action;   // "tap", "hear", "final", "fail", "unavailable", "available"
        const char *text;
        const char *title;
        bool enabled;
        const char *remark;
    };
    const Step steps[] = {
        {"tap", "", "停止说话", true, ""},
        {"hear", "去上海", "停止说话", true, "去上海"},
        {"tap", "", "正在结束", false, "去上海"},
        {"final", "去上海见客户", "开始说话", true, "去上海见客户"},
        {"tap", "", "停止说话", true, "去上海见客户"},
        {"hear", "返程", "停止说话", true, "返程"},
        // A failure ends dictation and keeps what was heard.
        {"fail", "", "开始说话", true, "返程"},
        {"unavailable", "", "语音识别不可用", false, "返程"},
        {"available", "", "开始说话", true, "返程"},
    };
    for (const Step &step : steps) {
        const QString action = QString::fromLatin1(step.action);
        if (action == QLatin1String("tap")) {
            ASSERT_TRUE(record = recordButton());
            m_bill->tableView()->ensureWidgetVisible(record, 0, 10);
            ASSERT_TRUE(tvx::test::tapOnWindow(record));
        } else if (action == QLatin1String("hear") || action == QLatin1String("final")) {
            recognizer->hear(QString::fromUtf8(step.text), action == QLatin1String("final"));
        } else if (action == QLatin1String("fail")) {
            recognizer->fail();
        } else {
            recognizer->changeAvailability(action == QLatin1String("available"));
        }
        ASSERT_TRUE(record = recordButton()) << step.action;
        EXPECT_EQ(record->text(), QString::fromUtf8(step.title)) << step.action << " " << step.text;
        EXPECT_EQ(record->isEnabled(), step.enabled) << step.action << " " << step.text;
        EXPECT_EQ(remark(), QString::fromUtf8(step.remark)) << step.action << " " << step.text;
    }
    EXPECT_EQ(recognizer->starts, 2);
    EXPECT_EQ(recognizer->ends, 1);
}

} // namespace

namespace {

AlertViewController *billScreenShownAlert()
{
    for (QWidget *widget : QApplication::allWidgets()) {
        auto *alert = qobject_cast<AlertViewController *>(widget);
        if (alert && alert->isVisible())
            return alert;
    }
    return nullptr;
}

TEST_F(BillScreenEditingTest, ThePhotoBrowserDeletesEditableImagesAndClosesWithTheLast)
{
    auto shownDeleteButton = [&]() -> QWidget * {
        for (QWidget *button : m_window->findChildren<QWidget *>(QStringLiteral("PjPhotoBrowserDeleteButton"))) {
            if (button->isVisible())
                return button;
        }
        return nullptr;
    };
    showBill(billReceipt(QStringLiteral("travel-reimbursement")));
    UploadManager *uploads = m_bill->receiptManager()->uploadManager();
    for (const QColor colour : {QColor(Qt::darkCyan), QColor(Qt::darkYellow)}) {
        QImage picture(60, 40, QImage::Format_RGB32);
        picture.fill(colour);
        ASSERT_TRUE(uploads->addAnImage(picture));
    }

    // A tap on the second picture of the images row.
    m_bill->tableView()->reloadData();
    auto tapTile = [&](int index) {
        RQTableView *table = m_bill->tableView();
        if (QWidget *focused = QApplication::focusWidget())
            focused->clearFocus();
        QWidget *tile = nullptr;
        for (int offset = 0; !tile && offset <= table->contentHeight(); offset += 200) {
            table->setContentOffsetY(offset);
            for (auto *shown : table->findChildren<QWidget *>(QStringLiteral("attachmentTile_%1").arg(index))) {
                if (shown->isVisible())
                    tile = shown;
            }
        }
        ASSERT_TRUE(tile);
        table->ensureWidgetVisible(tile, 0, 10);
        ASSERT_TRUE(tvx::test::tapOnWindow(tile));
    };
    tapTile(1);
    ASSERT_TRUE(waitUntil([&] { return qobject_cast<PjPhotoBrowser *>(top()) != nullptr; }));
    EXPECT_EQ(qobject_cast<PjPhotoBrowser *>(top())->currentIndex(), 1u);
    EXPECT_TRUE(shownDeleteButton());
    goBack();

    // A bill whose images may not be edited shows them without a delete button.
    m_bill->attachmentCellDidSelectImage(1, false);
    ASSERT_TRUE(waitUntil([&] { return qobject_cast<PjPhotoBrowser *>(top()) != nullptr; }));
    auto *browser = qobject_cast<PjPhotoBrowser *>(top());
    EXPECT_EQ(browser->numberOfPhotos(), 2u);
    EXPECT_EQ(browser->currentIndex(), 1u);
    EXPECT_FALSE(shownDeleteButton());
    // The staged picture itself (stored compressed).
    const QColor first = browser->photoAtIndex(0)->underlyingImage().pixelColor(10, 10);
    EXPECT_LT(first.red(), 30);
    EXPECT_GT(first.blue(), 100);
    EXPECT_FALSE(browser->photoAtIndex(2));
    goBack();

    tapTile(0);
    ASSERT_TRUE(waitUntil([&] { return qobject_cast<PjPhotoBrowser *>(top()) != nullptr; }));
    browser = qobject_cast<PjPhotoBrowser *>(top());
    for (int left = 1; left >= 0; --left) {
        QWidget *remove = shownDeleteButton();
        ASSERT_TRUE(remove);
        // Taps seconds apart, as a user's.
        RQControlEvents::setCustom_acceptEventTime(remove, 0);
        ASSERT_TRUE(tvx::test::tapOnWindow(remove));
        // The browser asks nothing: the bill takes the photo away at once.
        EXPECT_FALSE(billScreenShownAlert());
        ASSERT_TRUE(waitUntil([&] { return uploads->currentImages().size() == left; }));
        if (left > 0) {
            // The browser stays on what is left.
            EXPECT_EQ(top(), browser);
            EXPECT_EQ(browser->numberOfPhotos(), quint64(left));
        }
    }
    // Deleting the last closes it.
    ASSERT_TRUE(waitUntil([&] { return top() == m_bill; }));
}

} // namespace

namespace {

TEST_F(BillScreenEditingTest, AnAmountRowThatOffersTheBudgetOpensItsDetail)
{
    auto shownBudgetButton = [&]() -> QPushButton * {
        for (auto *button : m_bill->tableView()->findChildren<QPushButton *>(QStringLiteral("budgetDetailButton"))) {
            if (button->isVisible())
                return button;
        }
        return nullptr;
    };
    // The main amount row hides the button.
    showBill(billReceipt(QStringLiteral("travel-reimbursement")));
    EXPECT_FALSE(shownBudgetButton());

    std::shared_ptr<RQColumnViewModel> amountRow;
    for (const auto &model : m_bill->receiptManager()->sectionModels.first()->cellArray) {
        if (model->cellType == BaseViewModel::CellAmount)
            amountRow = std::dynamic_pointer_cast<RQColumnViewModel>(model);
    }
    ASSERT_TRUE(amountRow);
    amountRow->hiddenTailButton = false;
    m_bill->tableView()->reloadData();
    QPushButton *budget = shownBudgetButton();
    ASSERT_TRUE(budget);
    m_bill->tableView()->ensureWidgetVisible(budget, 0, 20);
    EXPECT_EQ(budget->text(), "预算明细");
    // The detail is opened by name, as the application registers it.
    RQLookupScreens::registerScreens();
    ASSERT_TRUE(tvx::test::tapOnWindow(budget));
    ASSERT_TRUE(waitUntil([&] { return qobject_cast<RQBudgetDetailController *>(top()) != nullptr; }));
}

} // namespace

namespace {

TEST_F(BillScreenEditingTest, TheBillsFilesAreListedUnderItsImages)
{
    struct Case {
        int files;
        double height;
        int rows;
    };
    const Case cases[] = {{1, 114, 1}, {0, 0, 0}, {4, 202, 3}};
    for (const Case &c : cases) {
        RQReceiptEntity receipt = billReceipt(QStringLiteral("travel-reimbursement"));
        QJsonArray files;
        for (int i = 0; i < c.files; ++i)
            files.append(QJsonObject{{"fileType", "pdf"}, {"name", QStringLiteral("行程单%1.pdf").arg(i + 1)}, {"code", "pdf"}});
        receipt.FILE = files;
        showBill(receipt);
        RQTableView *table = m_bill->tableView();
        // Nothing typed: no field holds the keyboard while the rows move.
        if (QWidget *focused = QApplication::focusWidget())
            focused->clearFocus();
        table->setContentOffsetY(table->contentHeight());
        QCoreApplication::processEvents();
        RQOtherAttachmentCell *cell = nullptr;
        for (auto *shown : table->findChildren<RQOtherAttachmentCell *>()) {
            if (shown->isVisible())
                cell = shown;
        }
        if (c.files == 0) {
            EXPECT_FALSE(cell);
            continue;
        }
        ASSERT_TRUE(cell) << c.files;
        EXPECT_EQ(cell->height(), int(c.height)) << c.files;
        ASSERT_EQ(cell->fileRows().size(), c.rows) << c.files;
        EXPECT_EQ(cell->fileRows().first()->label()->text(), "行程单1.pdf");
        // One "附件" caption over images and files: the files have a caption of their own.
        int captions = 0;
        for (auto *label : table->findChildren<QLabel *>()) {
            if (label->isVisible() && label->text() == QStringLiteral("附件"))
                ++captions;
        }
        EXPECT_EQ(captions, 1) << c.files;
        EXPECT_EQ(cell->findChild<QLabel *>(QStringLiteral("otherAttachmentTitle"))->text(), "其他附件");
    }
}

} // namespace

namespace {

TEST_F(BillScreenEditingTest, EightPicturesAndMoreLeadToTheScreenOfAllImages)
{
    showBill(billReceipt(QStringLiteral("travel-reimbursement")));
    UploadManager *uploads = m_bill->receiptManager()->uploadManager();
    AttachController *images = nullptr;
    stageNinePicturesAndOpenAllImages(&images);
    ASSERT_TRUE(images);
    EXPECT_EQ(images->uploadManager(), uploads);
    EXPECT_TRUE(images->canAddImage());
    EXPECT_TRUE(images->canDeleteImage());
    goBack();
    EXPECT_EQ(top(), m_bill);
}

} // namespace

namespace {

TEST_F(BillScreenEditingTest, ScrollingAwayFromAFieldBeingTypedInKeepsTheTextAndTheList)
{
    // A bill of twelve lines: the first one is far from the end.
    QJsonArray lines;
    for (int i = 1; i <= 12; ++i)
        lines.append(QJsonObject{{"detail_no", QString::number(i)}, {"detail_city", "上海"}, {"detail_originalCurrencySum", "0.00"}});
    showBill(billReceipt(QStringLiteral("travel-reimbursement"), QJsonObject{{"detail", lines}}));
    RQTableView *table = m_bill->tableView();
    RQAreaTableViewCell *line = rowCell(m_bill, QStringLiteral("areaCell_1_0"));
    ASSERT_TRUE(line);
    auto *amount = line->findChild<RQBillTailTextFieldCell *>(QStringLiteral("field_detail_notaxmoney"));
    ASSERT_TRUE(amount);
    table->ensureWidgetVisible(amount, 0, 40);
    ASSERT_TRUE(tvx::test::tapOnWindow(amount->tailTextFiled()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    ASSERT_TRUE(tvx::test::typeIntoFocus(QStringLiteral("250")));
    ASSERT_EQ(QApplication::focusWidget(), amount->tailTextFiled());

    // The line leaves the list's reach while its field still has the keyboard.
    for (int offset = table->contentOffsetY(); offset <= table->contentHeight(); offset += 400)
        table->setContentOffsetY(offset);
    table->setContentOffsetY(table->contentHeight());
    QCoreApplication::processEvents();
    EXPECT_TRUE(!line->isVisible() || line->dataSource()->area() != detailRow());
    EXPECT_EQ(detailRow()->labelOf(QStringLiteral("detail_notaxmoney")), "250.00");
    EXPECT_EQ(m_bill->receiptManager()->mainEntity()->labelOf(QStringLiteral("main_originalCurrencySum")), "265.00");
    // Back at the top the list shows the line with what was typed.
    table->setContentOffsetY(0);
    line = rowCell(m_bill, QStringLiteral("areaCell_1_0"));
    ASSERT_TRUE(line);
    EXPECT_EQ(line->findChild<RQBillTailTextFieldCell *>(QStringLiteral("field_detail_notaxmoney"))->tailTextFiled()->text(), "250.00");
}

// A summary typed past its limit keeps every character: the counter under it turns red, a save
// carries the whole text, and a submit is refused with the limit named.
TEST_F(BillScreenEditingTest, ALongSummaryIsCountedKeptWholeAndRefusedOnSubmit)
{
    showBill(billReceipt(QStringLiteral("travel-reimbursement")));
    RQReceiptManager *manager = m_bill->receiptManager();
    BaseAreaRef remark;
    for (const RQAreasRef &list : std::as_const(manager->areasArray)) {
        if (list->areaCode() == QLatin1String("remark"))
            remark = list->firstArea();
    }
    ASSERT_TRUE(remark);
    auto *summary = shownField<RQBillTailTextViewCell>(QStringLiteral("field_main_remark"));
    ASSERT_TRUE(summary);
    ASSERT_TRUE(summary->textCountLabel());
    EXPECT_TRUE(summary->textCountLabel()->isVisible());
    EXPECT_EQ(summary->textCountLabel()->text(), "0/200");
    // The empty summary's hint reads in its name's colour.
    EXPECT_EQ(summary->textView()->placeholderText(), "请填写摘要");
    EXPECT_EQ(summary->textView()->palette().color(QPalette::PlaceholderText),
              summary->findChild<QLabel *>(QStringLiteral("headLabel"))->palette().color(QPalette::WindowText));

    const QString typed = QString(205, QLatin1Char('a'));
    ASSERT_TRUE(tvx::test::tapAndType(summary->textView(), typed));
    EXPECT_EQ(summary->textView()->toPlainText(), typed);
    EXPECT_EQ(summary->textCountLabel()->text(), "205/200");
    EXPECT_EQ(summary->textCountLabel()->palette().color(QPalette::WindowText), RQColor::redTextColor());
    EXPECT_EQ(remark->labelOf(QStringLiteral("main_remark")), typed);
    tvx::test::saveScreenshot(m_window, QStringLiteral("bills-template-long-summary.png"));

    // Everything else filled in, the summary's length is what stops the submit.
    manager->mainEntity()->setLabel(QStringLiteral("main_billDate"), QStringLiteral("2024-03-15"));
    manager->mainEntity()->setLabel(QStringLiteral("main_originalCurrencySum"), QStringLiteral("10.00"));
    BaseAreaRef detail = manager->detailsEntity()->areas.first();
    detail->setLabel(QStringLiteral("detail_expenseType"), QStringLiteral("住宿费"));
    detail->setLabel(QStringLiteral("detail_startDate"), QStringLiteral("2024-03-14"));
    detail->setLabel(QStringLiteral("detail_originalCurrencySum"), QStringLiteral("10.00"));
    manager->paymentsEntity()->areas.first()->setLabel(QStringLiteral("payment_receiveName"), QStringLiteral("张伟"));
    RQButton *submit = barButton(QStringLiteral("提交"));
    ASSERT_TRUE(submit);
    ASSERT_TRUE(tvx::test::tapOnWindow(submit));
    ASSERT_TRUE(waitUntil([this] { return m_hudTexts.contains(QStringLiteral("摘要不能大于200个字符")); }))
        << m_hudTexts.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(m_session.backend().requestCount(QStringLiteral("submitBillForApprove")), 0);
    EXPECT_EQ(remark->labelOf(QStringLiteral("main_remark")), typed);

    RQButton *save = barButton(QStringLiteral("保存"));
    ASSERT_TRUE(save);
    ASSERT_TRUE(tvx::test::tapOnWindow(save));
    ASSERT_TRUE(waitUntil([&] { return m_session.backend().requestCount(QStringLiteral("saveBillForDraft")) == 1; }));
    EXPECT_TRUE(m_session.backend().lastRequest(QStringLiteral("saveBillForDraft")).field(QStringLiteral("billData")).contains(typed));
}

TEST_F(BillScreenEditingTest, ALineCellShownForAnotherLineShowsAndTakesThatLinesValues)
{
    // Thirty lines, each with a city of its own: far more than the list keeps cells for.
    QJsonArray lines;
    for (int i = 1; i <= 30; ++i) {
        lines.append(QJsonObject{{"detail_no", QString::number(i)},
                                 {"detail_city", QStringLiteral("城市%1").arg(i)},
                                 {"detail_originalCurrencySum", "0.00"}});
    }
    showBill(billReceipt(QStringLiteral("travel-reimbursement"), QJsonObject{{"detail", lines}}));
    RQTableView *table = m_bill->tableView();
    const QList<BaseAreaRef> rows = m_bill->receiptManager()->detailsEntity()->areas;
    ASSERT_EQ(rows.size(), 30);
    const QString cityCode = QStringLiteral("detail_city");
    const QString cityField = QStringLiteral("field_") + cityCode;
    QPointer<RQAreaTableViewCell> cell = rowCell(m_bill, QStringLiteral("areaCell_1_0"));
    ASSERT_TRUE(cell);
    QPointer<RQBillTailTextFieldCell> city = cell->findChild<RQBillTailTextFieldCell *>(cityField);
    ASSERT_TRUE(city);
    EXPECT_EQ(city->tailTextFiled()->text(), "城市1");

    // Scrolled on until the first line's cell shows another line: its editors stay, with that
    // line's values, and every line on screen shows its own.
    for (int offset = table->contentOffsetY(); offset <= table->contentHeight() && cell && cell->dataSource()->area() == rows.first();
         offset += 300)
        table->setContentOffsetY(offset);
    ASSERT_TRUE(cell && city);
    const BaseAreaRef shown = cell->dataSource()->area();
    ASSERT_NE(shown, rows.first());
    EXPECT_EQ(cell->findChild<RQBillTailTextFieldCell *>(cityField), city.data());
    EXPECT_EQ(city->tailTextFiled()->text(), shown->labelOf(cityCode));
    int checked = 0;
    for (RQAreaTableViewCell *each : table->findChildren<RQAreaTableViewCell *>()) {
        if (!each->isVisible() || !each->dataSource() || !each->dataSource()->area())
            continue;
        const auto *field = each->findChild<RQBillTailTextFieldCell *>(cityField);
        ASSERT_TRUE(field);
        EXPECT_EQ(field->tailTextFiled()->text(), each->dataSource()->area()->labelOf(cityCode));
        ++checked;
    }
    EXPECT_GT(checked, 0);

    // What is typed there goes into the line shown, not into the line the cell showed first.
    table->ensureWidgetVisible(city, 0, 40);
    ASSERT_TRUE(tvx::test::tapOnWindow(city->tailTextFiled()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    ASSERT_TRUE(tvx::test::typeIntoFocus(QStringLiteral("HZ")));
    EXPECT_EQ(shown->labelOf(cityCode), "HZ");
    EXPECT_EQ(rows.first()->labelOf(cityCode), "城市1");

    // Back at the top the first line shows its own city again.
    table->setContentOffsetY(0);
    RQAreaTableViewCell *first = rowCell(m_bill, QStringLiteral("areaCell_1_0"));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->dataSource()->area(), rows.first());
    EXPECT_EQ(first->findChild<RQBillTailTextFieldCell *>(cityField)->tailTextFiled()->text(), "城市1");
}

} // namespace

namespace {

TEST_F(BillScreenEditingTest, AnAmountTypedAsItStandsChangesNothingInTheLine)
{
    // A saved line whose total the server holds apart from its tax and no-tax amounts.
    showBill(billReceipt(QStringLiteral("daily-reimbursement"),
                         QJsonObject{{"detail", QJsonArray{QJsonObject{{"detail_no", "1"},
                                                                       {"detail_notaxmoney", "100.00"},
                                                                       {"detail_taxRate", "0.06"},
                                                                       {"detail_taxmoney", "6.00"},
                                                                       {"detail_taxpricetotal", "200.00"},
                                                                       {"detail_originalCurrencySum", "200.00"}}}}}));
    const BaseAreaRef line = m_bill->receiptManager()->detailsEntity()->areas.first();
    RQAreaTableViewCell *cell = rowCell(m_bill, QStringLiteral("areaCell_1_0"));
    ASSERT_TRUE(cell);
    auto *noTax = cell->findChild<RQBillTailTextFieldCell *>(QStringLiteral("field_detail_notaxmoney"));
    ASSERT_TRUE(noTax);
    struct Case {
        const char *typed;
        const char *total;
    };
    // The same amount again leaves the line alone; another one works the line out anew.
    const Case cases[] = {{"100.00", "200.00"}, {"50", "53.00"}};
    for (const Case &c : cases) {
        m_bill->tableView()->ensureWidgetVisible(noTax, 0, 40);
        ASSERT_TRUE(tvx::test::tapOnWindow(noTax->tailTextFiled()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        ASSERT_TRUE(tvx::test::typeIntoFocus(QString::fromUtf8(c.typed)));
        BaseViewController::resignViewFirstResponder();
        ASSERT_TRUE(waitUntil([&] { return QApplication::focusWidget() != noTax->tailTextFiled(); }));
        EXPECT_EQ(line->labelOf(QStringLiteral("detail_taxpricetotal")), QString::fromUtf8(c.total)) << c.typed;
    }
}

TEST_F(BillScreenEditingTest, ABillsRecordColumnOpensTheAssociatedDataList)
{
    showBill(billReceipt(QStringLiteral("travel-reimbursement")));
    RQAreaTableViewCell *payment = rowCell(m_bill, QStringLiteral("areaCell_2_0"));
    ASSERT_TRUE(payment);
    auto *payee = payment->findChild<RQBillLabelImageViewCell *>(QStringLiteral("field_payment_receiveName"));
    ASSERT_TRUE(payee);
    m_bill->tableView()->ensureWidgetVisible(payee, 0, 40);
    ASSERT_TRUE(tvx::test::tapOnWindow(payee));
    ASSERT_TRUE(waitUntil([&] { return qobject_cast<RQAssociationDataViewController *>(top()) != nullptr; }));
    EXPECT_EQ(top()->title(), "收款人");
    EXPECT_EQ(top()->objectName(), "billLookup_payment_receiveName");
}

} // namespace

namespace {

TEST_F(BillScreenEditingTest, AnInvoiceColumnOpensTheInvoiceLines)
{
    QJsonObject reply = billTemplateReply(QStringLiteral("travel-reimbursement"));
    QJsonArray areas = reply.value(QLatin1String("TEMPLATE")).toArray();
    for (qsizetype a = 0; a < areas.size(); ++a) {
        QJsonObject area = areas.at(a).toObject();
        if (area.value(QLatin1String("AREA_CODE")).toString() != QLatin1String("detail"))
            continue;
        QJsonArray columns = area.value(QLatin1String("AREA_COLUMNS")).toArray();
        columns.insert(2, QJsonObject{{"COL_CODE", "detail_invoice_detail_id"}, {"COL_NAME", "关联发票"}, {"COL_TYPE", "TABLE"},
                                      {"COL_ISEDIT", true}, {"COL_SELECT_URL", "qryInvoiceDetailApp.ajax"}});
        area.insert(QStringLiteral("AREA_COLUMNS"), columns);
        areas.replace(a, area);
    }
    reply.insert(QStringLiteral("TEMPLATE"), areas);
    showBill(RQReceiptEntity::fromReplyData(reply));
    RQAreaTableViewCell *line = rowCell(m_bill, QStringLiteral("areaCell_1_0"));
    ASSERT_TRUE(line);
    auto *invoice = line->findChild<RQBillLabelImageViewCell *>(QStringLiteral("field_detail_invoice_detail_id"));
    ASSERT_TRUE(invoice);
    m_bill->tableView()->ensureWidgetVisible(invoice, 0, 40);
    ASSERT_TRUE(tvx::test::tapOnWindow(invoice));
    ASSERT_TRUE(waitUntil([&] { return qobject_cast<TVXInvoiceChoiceViewController *>(top()) != nullptr; }));
    EXPECT_EQ(top()->title(), "关联发票");
}

} // namespace

namespace {

TEST_F(BillScreenEditingTest, ALinesDateAndTimeFieldsTakeTheConfirmedDateInTheirOwnForm)
{
    QJsonObject reply = billTemplateReply(QStringLiteral("travel-reimbursement"));
    QJsonArray areas = reply.value(QLatin1String("TEMPLATE")).toArray();
    for (qsizetype a = 0; a < areas.size(); ++a) {
        QJsonObject area = areas.at(a).toObject();
        if (area.value(QLatin1String("AREA_CODE")).toString() != QLatin1String("detail"))
            continue;
        QJsonArray columns = area.value(QLatin1String("AREA_COLUMNS")).toArray();
        columns.insert(2, QJsonObject{{"COL_CODE", "detail_arriveTime"}, {"COL_NAME", "到达时间"}, {"COL_TYPE", "TIME"}, {"COL_ISEDIT", true}});
        area.insert(QStringLiteral("AREA_COLUMNS"), columns);
        areas.replace(a, area);
    }
    reply.insert(QStringLiteral("TEMPLATE"), areas);
    showBill(RQReceiptEntity::fromReplyData(reply));
    struct Case {
        const char *code;
        QString stored;
    };
    const Case cases[] = {
        {"detail_startDate", QStringLiteral("2024-03-01")},
        {"detail_arriveTime", QStringLiteral("2024-03-01 09:30:00")},
    };
    for (const Case &c : cases) {
        RQAreaTableViewCell *line = rowCell(m_bill, QStringLiteral("areaCell_1_0"));
        ASSERT_TRUE(line) << c.code;
        auto *field = line->findChild<RQBillLabelImageViewCell *>(QStringLiteral("field_") + QLatin1String(c.code));
        ASSERT_TRUE(field) << c.code;
        m_bill->tableView()->ensureWidgetVisible(field, 0, 40);
        ASSERT_TRUE(tvx::test::tapOnWindow(field)) << c.code;
        QrnSelectDatePicker *picker = nullptr;
        ASSERT_TRUE(waitUntil([&] {
            for (QWidget *widget : QApplication::allWidgets()) {
                if (auto *shown = qobject_cast<QrnSelectDatePicker *>(widget); shown && shown->isVisible())
                    picker = shown;
            }
            return picker != nullptr;
        })) << c.code;
        picker->setSelectDate(QDateTime(QDate(2024, 3, 1), QTime(9, 30)));
        QPointer<QrnSelectDatePicker> closing(picker);
        picker->confirmBtnClick();
        ASSERT_TRUE(waitUntil([&] { return !closing || !closing->isVisible(); })) << c.code;
        const BaseAreaRef row = m_bill->receiptManager()->detailsEntity()->areas.first();
        ASSERT_TRUE(waitUntil([&] { return row->labelOf(QLatin1String(c.code)) == c.stored; }))
            << c.code << " " << row->labelOf(QLatin1String(c.code)).toStdString();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(BillScreenEditingTest, AContractPaymentPlanColumnSendsTheLinesContracts)
{
    struct Case {
        const char *name;
        QStringList contracts; // one detail line per entry; null: the line has no contract column
        QString sent;
    };
    const Case cases[] = {
        {"one line without a contract", {QStringLiteral("")}, QString()},
        {"two lines, the second with a contract", {QStringLiteral(""), QStringLiteral("HT002")}, QStringLiteral(",HT002")},
    };
    for (const Case &c : cases) {
        QJsonObject reply = billTemplateReply(QStringLiteral("travel-reimbursement"));
        QJsonArray areas = reply.value(QLatin1String("TEMPLATE")).toArray();
        for (qsizetype a = 0; a < areas.size(); ++a) {
            QJsonObject area = areas.at(a).toObject();
            const QString code = area.value(QLatin1String("AREA_CODE")).toString();
            QJsonArray columns = area.value(QLatin1String("AREA_COLUMNS")).toArray();
            if (code == QLatin1String("detail"))
                columns.append(QJsonObject{{"COL_CODE", "detail_contract_id"}, {"COL_NAME", "合同"}, {"COL_TYPE", "HIDDEN"}});
            else if (code == QLatin1String("payment"))
                columns.insert(0, QJsonObject{{"COL_CODE", "payment_contract_pay_plan_id"}, {"COL_NAME", "付款计划"}, {"COL_TYPE", "TABLE"},
                                              {"COL_ISEDIT", true}, {"COL_SELECT_URL", "qryContractPayPlanMainData.ajax"}});
            else
                continue;
            area.insert(QStringLiteral("AREA_COLUMNS"), columns);
            areas.replace(a, area);
        }
        reply.insert(QStringLiteral("TEMPLATE"), areas);
        QJsonArray lines;
        for (int i = 0; i < c.contracts.size(); ++i)
            lines.append(QJsonObject{{"detail_no", QString::number(i + 1)},
                                     {"detail_contract_id", QJsonObject{{"LABEL", c.contracts.at(i)}, {"VALUE", c.contracts.at(i)}}}});
        reply.insert(QStringLiteral("DATA"), QJsonObject{{"detail", lines}});
        showBill(RQReceiptEntity::fromReplyData(reply));
        RQAreaTableViewCell *payment = nullptr;
        for (int section = 0; section < 6 && !payment; ++section) {
            RQAreaTableViewCell *cell = rowCell(m_bill, QStringLiteral("areaCell_%1_0").arg(section));
            if (cell && cell->findChild<RQBillLabelImageViewCell *>(QStringLiteral("field_payment_contract_pay_plan_id")))
                payment = cell;
        }
        ASSERT_TRUE(payment) << c.name;
        auto *plan = payment->findChild<RQBillLabelImageViewCell *>(QStringLiteral("field_payment_contract_pay_plan_id"));
        m_bill->tableView()->ensureWidgetVisible(plan, 0, 40);
        ASSERT_TRUE(tvx::test::tapOnWindow(plan)) << c.name;
        ASSERT_TRUE(waitUntil([&] { return qobject_cast<RQAssociationDataViewController *>(top()) != nullptr; })) << c.name;
        auto *associated = qobject_cast<RQAssociationDataViewController *>(top());
        EXPECT_TRUE(associated->infoDict().contains(QStringLiteral("contractIds"))) << c.name;
        EXPECT_EQ(associated->infoDict().value(QStringLiteral("contractIds")).toString(), c.sent) << c.name;
        RQProgressHUB::dismiss();
    }
}

TEST_F(BillScreenEditingTest, TravelStandardRowsBecomeDetailLines)
{
    QJsonObject reply = billTemplateReply(QStringLiteral("travel-reimbursement"));
    QJsonArray areas = reply.value(QLatin1String("TEMPLATE")).toArray();
    for (qsizetype a = 0; a < areas.size(); ++a) {
        QJsonObject area = areas.at(a).toObject();
        if (area.value(QLatin1String("AREA_CODE")).toString() != QLatin1String("detail"))
            continue;
        QJsonArray columns = area.value(QLatin1String("AREA_COLUMNS")).toArray();
        columns.append(QJsonObject{{"COL_CODE", "detail_summary"}, {"COL_NAME", "事由"}, {"COL_TYPE", "TEXT"}, {"COL_ISEDIT", true}});
        columns.append(QJsonObject{{"COL_CODE", "detail_subject"}, {"COL_NAME", "会计科目"}, {"COL_TYPE", "SELECT"}, {"COL_ISEDIT", true},
                                   {"COL_DEFVALUE", QJsonObject{{"LABEL", "差旅费"}, {"VALUE", "6602"}}}});
        area.insert(QStringLiteral("AREA_COLUMNS"), columns);
        areas.replace(a, area);
    }
    areas.insert(1, QJsonObject{{"AREA_CODE", "standard"}, {"AREA_NAME", "差旅标准"}, {"AREA_ISSHOW", true}, {"AREA_ISEDIT", true}, {"AREA_ISMORE", true},
                                {"AREA_COLUMNS", QJsonArray{QJsonObject{{"COL_CODE", "standard_no"}, {"COL_NAME", "序号"}, {"COL_TYPE", "TEXT"}},
                                                            QJsonObject{{"COL_CODE", "standard_item02"}, {"COL_NAME", "项目"}, {"COL_TYPE", "TEXT"}},
                                                            QJsonObject{{"COL_CODE", "standard_amount_type"}, {"COL_NAME", "类型"}, {"COL_TYPE", "SELECT"}},
                                                            QJsonObject{{"COL_CODE", "standard_amount"}, {"COL_NAME", "标准金额"}, {"COL_TYPE", "AMOUNT"}}}}});
    reply.insert(QStringLiteral("TEMPLATE"), areas);
    reply.insert(QStringLiteral("DATA"),
                 QJsonObject{{"standard", QJsonArray{QJsonObject{{"standard_no", "1"}, {"standard_item02", "住宿"}, {"standard_amount", "450.00"},
                                                                 {"standard_amount_type", QJsonObject{{"LABEL", "住宿"}, {"VALUE", "HOTEL"}}}},
                                                     QJsonObject{{"standard_no", "2"}, {"standard_item02", "市内交通"}, {"standard_amount", "80.00"},
                                                                 {"standard_amount_type", QJsonObject{{"LABEL", "其他"}, {"VALUE", "OTHER"}}}}}},
                             {"detail", QJsonArray{QJsonObject{{"detail_no", "1"}, {"detail_city", "上海"}, {"detail_originalCurrencySum", "99.00"}},
                                                   QJsonObject{{"detail_no", "2"}, {"detail_city", "杭州"}, {"detail_originalCurrencySum", "11.00"}},
                                                   QJsonObject{{"detail_no", "3"}, {"detail_city", "苏州"}, {"detail_originalCurrencySum", "5.00"}}}}});
    showBill(RQReceiptEntity::fromReplyData(reply));
    ASSERT_TRUE(m_bill->receiptManager()->sandardEntity());
    ASSERT_EQ(m_bill->receiptManager()->detailsEntity()->areas.size(), 3);

    QPushButton *save = nullptr;
    for (auto *header : m_bill->tableView()->findChildren<BaseTabelViewHeaderFooterView *>()) {
        if (header->isVisible() && header->btnSave() && header->btnSave()->isVisible())
            save = header->btnSave();
    }
    ASSERT_TRUE(save);
    EXPECT_EQ(save->text(), "保存");
    ASSERT_TRUE(tvx::test::tapOnWindow(save));

    const QList<BaseAreaRef> lines = m_bill->receiptManager()->detailsEntity()->areas;
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines.at(0)->labelOf(QStringLiteral("detail_summary")), "住宿");
    EXPECT_EQ(lines.at(0)->labelOf(QStringLiteral("detail_originalCurrencySum")), "450.00");
    EXPECT_EQ(lines.at(0)->labelOf(QStringLiteral("detail_subject")), "差旅费-住宿");
    EXPECT_EQ(lines.at(0)->findColumnWithKey(QStringLiteral("detail_subject"))->rightData().value, "6602.03");
    // No mapping for this kind: the subject of the cleared first line stays.
    EXPECT_EQ(lines.at(1)->labelOf(QStringLiteral("detail_summary")), "市内交通");
    EXPECT_EQ(lines.at(1)->labelOf(QStringLiteral("detail_subject")), "差旅费");
    // Copies of the cleared first line: nothing of the old lines' cities is left.
    EXPECT_EQ(lines.at(1)->labelOf(QStringLiteral("detail_city")), "");
    EXPECT_EQ(lines.at(1)->labelOf(QStringLiteral("detail_no")), "2");

    // Without standard rows the lines are replaced by none, and the bill goes out without them.
    const RQAreasRef details = m_bill->receiptManager()->detailsEntity();
    ASSERT_TRUE(details);
    m_bill->receiptManager()->sandardEntity()->areas.clear();
    m_bill->travelStandardsIntoDetails();
    QCoreApplication::processEvents();
    EXPECT_TRUE(details->areas.isEmpty());
    const QJsonObject data = QJsonDocument::fromJson(m_bill->receiptManager()->submitParameter().value(QStringLiteral("billData")).toString().toUtf8())
                                 .object()
                                 .value(QLatin1String("DATA"))
                                 .toObject();
    EXPECT_FALSE(data.contains(QLatin1String("detail")));
}

} // namespace

namespace {

bool hasSectionOf(RQReceiptManager *manager, const RQAreasRef &list)
{
    for (const auto &section : manager->sectionModels) {
        if (list && section->areasEntity == list)
            return true;
    }
    return false;
}

TEST_F(BillScreenEditingTest, TheLoanSwitchShowsTheLoanAreaAndTheTypedLoanIsSaved)
{
    showBill(billReceipt(QStringLiteral("application")));
    RQReceiptManager *manager = m_bill->receiptManager();
    auto *loan = shownField<RQBillControlCell>(QStringLiteral("field_main_ifShowLend"));
    ASSERT_TRUE(loan);
    EXPECT_FALSE(loan->isOn());
    EXPECT_FALSE(hasSectionOf(manager, manager->lendsEntity()));
    EXPECT_FALSE(hasSectionOf(manager, manager->paymentsEntity()));

    ASSERT_TRUE(tvx::test::tapOnWindow(loan->switchControl()));
    ASSERT_TRUE(waitUntil([&] { return hasSectionOf(manager, manager->lendsEntity()); }));
    EXPECT_TRUE(hasSectionOf(manager, manager->paymentsEntity()));
    EXPECT_EQ(manager->mainEntity()->labelOf(QStringLiteral("main_ifShowLend")), "1");

    // The loan row takes an amount like any other row.
    RQAreaTableViewCell *lend = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        for (auto *cell : m_bill->tableView()->findChildren<RQAreaTableViewCell *>()) {
            if (cell->isVisible() && cell->dataSource() && cell->dataSource()->area() == manager->lendsEntity()->areas.first())
                lend = cell;
        }
        if (!lend)
            m_bill->tableView()->setContentOffsetY(m_bill->tableView()->contentOffsetY() + 150);
        return lend != nullptr;
    }));
    auto *amount = lend->findChild<RQBillTailTextFieldCell *>(QStringLiteral("field_lend_originalCurrencySum"));
    ASSERT_TRUE(amount);
    m_bill->tableView()->ensureWidgetVisible(amount, 0, 40);
    ASSERT_TRUE(tvx::test::tapOnWindow(amount->tailTextFiled()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    ASSERT_TRUE(tvx::test::typeIntoFocus(QStringLiteral("800")));
    ASSERT_TRUE(tvx::test::pressKeyInFocus(Qt::Key_Return));
    EXPECT_EQ(manager->lendsEntity()->areas.first()->labelOf(QStringLiteral("lend_originalCurrencySum")), "800.00");
    ASSERT_TRUE(waitUntil([] { return shownHudText().isEmpty() && !(RQProgressHUB::hudView() && RQProgressHUB::hudView()->isShowing()); }));
    tvx::test::saveScreenshot(m_window, QStringLiteral("bills-application-loan.png"));

    // Saved, the body holds the loan row and the switch.
    QWidget *save = m_bill->receiptBottomView()->findChild<QWidget *>(QStringLiteral("receiptLeftButton"));
    ASSERT_TRUE(save);
    ASSERT_TRUE(tvx::test::tapOnWindow(save));
    ASSERT_TRUE(waitUntil([&] { return m_session.backend().requestCount(QStringLiteral("saveBillForDraft")) == 1; }));
    const QJsonObject body = QJsonDocument::fromJson(
        m_session.backend().lastRequest(QStringLiteral("saveBillForDraft")).field(QStringLiteral("billData")).toUtf8()).object();
    const QJsonObject data = body.value(QLatin1String("DATA")).toObject();
    ASSERT_TRUE(data.value(QLatin1String("lend")).isArray());
    EXPECT_EQ(data.value(QLatin1String("lend")).toArray().first().toObject().value(QLatin1String("lend_originalCurrencySum")).toString(),
              "800.00");
    EXPECT_EQ(data.value(QLatin1String("main")).toArray().first().toObject().value(QLatin1String("main_ifShowLend")).toString(), "1");
}

// The travel bill with its head's department and the payment area made read-only.
RQReceiptEntity readOnlyTravelBill(QJsonObject reply)
{
    QJsonArray areas = reply.value(QLatin1String("TEMPLATE")).toArray();
    for (qsizetype a = 0; a < areas.size(); ++a) {
        QJsonObject area = areas.at(a).toObject();
        const QString code = area.value(QLatin1String("AREA_CODE")).toString();
        if (code == QLatin1String("payment"))
            area.insert(QStringLiteral("AREA_ISEDIT"), false);
        QJsonArray columns = area.value(QLatin1String("AREA_COLUMNS")).toArray();
        for (qsizetype c = 0; c < columns.size(); ++c) {
            QJsonObject column = columns.at(c).toObject();
            if (column.value(QLatin1String("COL_CODE")).toString() == QLatin1String("main_reqDept"))
                column.insert(QStringLiteral("COL_ISEDIT"), false);
            columns.replace(c, column);
        }
        area.insert(QStringLiteral("AREA_COLUMNS"), columns);
        areas.replace(a, area);
    }
    reply.insert(QStringLiteral("TEMPLATE"), areas);
    return RQReceiptEntity::fromReplyData(reply);
}

TEST_F(BillScreenEditingTest, AReadOnlyFieldOpensNothingAndAReadOnlyRowsLookupTakesNothing)
{
    showBill(readOnlyTravelBill(billTemplateReply(QStringLiteral("travel-reimbursement"))));
    RQReceiptManager *manager = m_bill->receiptManager();
    const QString department = manager->mainEntity()->labelOf(QStringLiteral("main_reqDept"));

    // A read-only option column reads as a plain label, and a tap on it opens nothing.
    auto *head = shownField<RQBillTailLabelCell>(QStringLiteral("field_main_reqDept"));
    ASSERT_TRUE(head);
    EXPECT_EQ(head->headLabel()->text(), manager->mainEntity()->findColumnWithKey(QStringLiteral("main_reqDept"))->displayName());
    EXPECT_EQ(head->tailLabel()->text(), department);
    const int lookups = m_session.backend().requestCount();
    ASSERT_TRUE(tvx::test::tapOnWindow(head));
    QTest::qWait(50);
    EXPECT_EQ(top(), m_bill);
    EXPECT_EQ(m_session.backend().requestCount(), lookups);
    EXPECT_EQ(manager->mainEntity()->labelOf(QStringLiteral("main_reqDept")), department);

    // A row of a read-only area: its record list opens without taking a record.
    RQAreaTableViewCell *payment = rowCell(m_bill, QStringLiteral("areaCell_2_0"));
    ASSERT_TRUE(payment);
    auto *payee = payment->findChild<RQBillLabelImageViewCell *>(QStringLiteral("field_payment_receiveName"));
    ASSERT_TRUE(payee);
    m_bill->tableView()->ensureWidgetVisible(payee, 0, 40);
    ASSERT_TRUE(tvx::test::tapOnWindow(payee));
    RQAssociationDataViewController *records = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (records = qobject_cast<RQAssociationDataViewController *>(top())) != nullptr; }));
    EXPECT_EQ(records->title(), "收款人");
    goBack();
    EXPECT_EQ(manager->paymentsEntity()->areas.first()->labelOf(QStringLiteral("payment_receiveName")), "");

    // A read-only field without a lookup opens nothing.
    auto *number = shownField<RQBillTailLabelCell>(QStringLiteral("field_main_billNo"));
    ASSERT_TRUE(number);
    ASSERT_TRUE(tvx::test::tapOnWindow(number));
    QTest::qWait(50);
    EXPECT_EQ(top(), m_bill);
}

// Which cell a field gets goes by the column's own kind: a yes/no column that may not be changed
// is a read-only row with its value; the invoice code carries the scan wherever it is typed in.
TEST_F(BillScreenEditingTest, AFieldsCellFollowsItsColumnsKind)
{
    RQReceiptManager application;
    application.setReceiptEntity(billReceipt(QStringLiteral("application")));
    const BaseAreaRef main = application.mainEntity();
    ASSERT_TRUE(main);
    RQColumnEntity *loan = main->findColumnWithKey(QStringLiteral("main_ifShowLend"));
    ASSERT_TRUE(loan);
    RQReceiptManager daily;
    daily.setReceiptEntity(billReceipt(QStringLiteral("daily-reimbursement")));
    const BaseAreaRef line = daily.detailsEntity()->firstArea();
    ASSERT_TRUE(line);

    struct Case {
        const char *name;
        std::function<void()> arrange;
        BaseAreaRef row;
        QString column;
        const char *cellClass;
        QString tail; // the read-only row's value
        bool scan;
    };
    const Case cases[] = {
        {"editable switch", [&] { loan->COL_ISEDIT = true; loan->updateShowType(); }, main, QStringLiteral("main_ifShowLend"),
         "RQBillControlCell", QString(), false},
        {"read-only switch, off", [&] { loan->COL_ISEDIT = false; loan->updateShowType(); loan->rightData().label = QStringLiteral("0"); },
         main, QStringLiteral("main_ifShowLend"), "RQBillTailLabelCell", QStringLiteral("0"), false},
        {"read-only switch, on", [&] { loan->rightData().label = QStringLiteral("1"); }, main, QStringLiteral("main_ifShowLend"),
         "RQBillTailLabelCell", QStringLiteral("1"), false},
        {"invoice code, editable row", [&] { line->isEdit = true; }, line, QStringLiteral("detail_invoicecode"), "RQBillTailTextFieldCell",
         QString(), true},
        {"invoice code, read-only row", [&] { line->isEdit = false; }, line, QStringLiteral("detail_invoicecode"), "RQBillTailTextFieldCell",
         QString(), true},
        {"invoice number", [] {}, line, QStringLiteral("detail_invoicenum"), "RQBillTailTextFieldCell", QString(), false},
    };
    for (const Case &c : cases) {
        c.arrange();
        std::unique_ptr<BaseTableViewCell> cell(RQBillFieldBinding::makeCell(c.row, c.column, nullptr));
        ASSERT_TRUE(cell) << c.name;
        EXPECT_STREQ(cell->metaObject()->className(), c.cellClass) << c.name;
        if (auto *label = qobject_cast<RQBillTailLabelCell *>(cell.get())) {
            EXPECT_EQ(label->tailLabel()->text(), c.tail) << c.name;
        }
        if (auto *field = qobject_cast<RQBillTailTextFieldCell *>(cell.get())) {
            EXPECT_EQ(field->scanButton() != nullptr, c.scan) << c.name;
        }
    }
}

} // namespace

namespace {

QString scanTestPicture(const QString &name, const QString &code)
{
    QImage picture(320, 320, QImage::Format_RGB32);
    picture.fill(Qt::white);
    if (!code.isEmpty())
        picture = RQImage::imageNonInterpolated(RQImage::qrcodeModules(code), QSizeF(320, 320)).convertToFormat(QImage::Format_RGB32);
    const QString file = tvx::test::profileDir() + QLatin1Char('/') + name + QStringLiteral(".png");
    EXPECT_TRUE(picture.save(file, "PNG"));
    return file;
}

TEST_F(BillScreenEditingTest, TheInvoiceCodesScanButtonFillsTheLineFromAPictureOfItsCode)
{
    showBill(billReceipt(QStringLiteral("daily-reimbursement")));
    QStringList picked;
    int asked = 0;
    AttachmentCell::setAlbumPicker([&](QWidget *, int maximum) {
        ++asked;
        EXPECT_EQ(maximum, 1);
        return picked;
    });
    auto scan = [&] {
        RQAreaTableViewCell *line = rowCell(m_bill, QStringLiteral("areaCell_1_0"));
        ASSERT_TRUE(line);
        auto *code = line->findChild<RQBillTailTextFieldCell *>(QStringLiteral("field_detail_invoicecode"));
        ASSERT_TRUE(code);
        ASSERT_TRUE(code->scanButton());
        m_bill->tableView()->ensureWidgetVisible(code, 0, 40);
        ASSERT_TRUE(tvx::test::tapOnWindow(code->scanButton()));
    };
    const BaseAreaRef line = detailRow();

    // Nothing chosen, a picture without a code, a code that is not an invoice's: the line stays.
    struct Case {
        const char *name;
        QString code;
        bool picture;
        QString progressText;
        QString modelText;
    };
    const Case unread[] = {
        {"nothing chosen", QString(), false, QString(), QString()},
        {"no code", QString(), true, QStringLiteral("未识别到发票二维码"), QString()},
        {"not an invoice", QStringLiteral("https://www.example.com/"), true, QString(), QStringLiteral("发票信息解析失败，请手工填写发票信息")},
    };
    for (const Case &c : unread) {
        picked = c.picture ? QStringList{scanTestPicture(QString::fromLatin1(c.name).replace(QLatin1Char(' '), QLatin1Char('-')), c.code)}
                           : QStringList();
        m_hudTexts.clear();
        RQProgressHUB::dismiss();
        scan();
        if (!c.progressText.isEmpty()) {
            EXPECT_TRUE(waitUntil([&] { return shownHudText() == c.progressText; })) << c.name;
        }
        if (!c.modelText.isEmpty()) {
            EXPECT_EQ(m_hudTexts, QStringList{c.modelText}) << c.name;
        }
        EXPECT_EQ(line->labelOf(QStringLiteral("detail_invoicecode")), "") << c.name;
    }

    // An invoice's code: its code, number, date and amount fill the line, and the bill follows.
    picked = {scanTestPicture(QStringLiteral("invoice"),
                              QStringLiteral("01,04,031001900111,12345678,100.00,20240315,62135512345678901234,A1B2"))};
    scan();
    EXPECT_EQ(line->labelOf(QStringLiteral("detail_invoicecode")), "031001900111");
    EXPECT_EQ(line->labelOf(QStringLiteral("detail_invoicenum")), "12345678");
    EXPECT_EQ(line->labelOf(QStringLiteral("detail_billingtime")), "2024-03-15");
    EXPECT_EQ(line->labelOf(QStringLiteral("detail_notaxmoney")), "100.00");
    const QString lineTotal = line->labelOf(QStringLiteral("detail_originalCurrencySum"));
    EXPECT_NE(lineTotal, "0.00");
    EXPECT_EQ(m_bill->receiptManager()->mainEntity()->labelOf(QStringLiteral("main_originalCurrencySum")), lineTotal);
    RQAreaTableViewCell *shown = rowCell(m_bill, QStringLiteral("areaCell_1_0"));
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->findChild<RQBillTailTextFieldCell *>(QStringLiteral("field_detail_invoicenum"))->tailTextFiled()->text(), "12345678");
    tvx::test::saveScreenshot(m_window, QStringLiteral("bills-invoice-scan.png"));
    EXPECT_EQ(asked, 4);

    // Only the invoice code offers the scan.
    EXPECT_FALSE(shown->findChild<RQBillTailTextFieldCell *>(QStringLiteral("field_detail_invoicenum"))->scanButton());
}

TEST_F(BillScreenEditingTest, CopyingABillToColleaguesNamesTheBillAndItsNode)
{
    QJsonObject reply = billTemplateReply(QStringLiteral("travel-reimbursement"));
    reply.insert(QStringLiteral("BUTTON"), QJsonArray{QJsonObject{{"LABEL", "抄送"}, {"VALUE", "sendInfo"}}});
    showBill(RQReceiptEntity::fromReplyData(reply), [](RQReceiptViewController *bill) {
        bill->setBillId(QStringLiteral("BILL-7731"));
        bill->setNodeId(QStringLiteral("usertask3"));
    });
    QWidget *copy = m_bill->receiptBottomView()->findChild<QWidget *>(QStringLiteral("receiptLeftButton"));
    ASSERT_TRUE(copy);
    ASSERT_TRUE(tvx::test::tapOnWindow(copy));
    RQBillDataChooseController *people = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (people = qobject_cast<RQBillDataChooseController *>(top())) != nullptr; }));
    EXPECT_EQ(people->title(), "抄送人列表");
    BaseTableViewCell *person = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (person = people->tableView()->cellForRowAtIndexPath(RQIndexPath::indexPathForRow(0, 0))) != nullptr; }));
    // Each colleague of the page once.
    QCoreApplication::processEvents();
    EXPECT_EQ(people->dataSource().size(), 15);
    EXPECT_EQ(people->tableView()->numberOfRowsInSection(0), 15);
    // The list itself asks with its pages only.
    const DemoRequestRecord list = m_session.backend().lastRequest(QStringLiteral("qryWfTaskAllEmp"));
    EXPECT_EQ(list.field(QStringLiteral("pageNum")), "1");
    EXPECT_EQ(list.field(QStringLiteral("main_id")), "");
    ASSERT_TRUE(tvx::test::tapOnWindow(person));
    QAbstractButton *confirm = nullptr;
    for (auto *button : people->findChildren<QAbstractButton *>()) {
        if (button->isVisible() && button->text() == QStringLiteral("确定"))
            confirm = button;
    }
    ASSERT_TRUE(confirm);
    ASSERT_TRUE(tvx::test::tapOnWindow(confirm));
    ASSERT_TRUE(waitUntil([&] { return m_session.backend().requestCount(QStringLiteral("queryBillSend")) == 1; }));
    const DemoRequestRecord sent = m_session.backend().lastRequest(QStringLiteral("queryBillSend"));
    EXPECT_EQ(sent.field(QStringLiteral("main_id")), "BILL-7731");
    EXPECT_EQ(sent.field(QStringLiteral("nodeName")), "usertask3");
    EXPECT_FALSE(sent.field(QStringLiteral("ids")).isEmpty());
    // The server's "抄送成功" is shown as a message, the general notice.
    ASSERT_TRUE(waitUntil([] { return shownHudText() == QStringLiteral("抄送成功"); })) << shownHudText().toStdString();
    EXPECT_EQ(RQProgressHUB::hudView()->mode(), RQHUDView::Info);
}

TEST_F(BillScreenEditingTest, AFailedPhotoLeavesTheBillAndTheScreenOfAllImagesWhenTheRunEnds)
{
    showBill(billReceipt(QStringLiteral("travel-reimbursement")));
    TVXSingleEntity::share().setStorageUrlString(m_session.backend().storageUploadUrl(DemoSession::currentToken()));
    UploadManager *uploads = m_bill->receiptManager()->uploadManager();
    AttachController *images = nullptr;
    stageNinePicturesAndOpenAllImages(&images);
    ASSERT_TRUE(images);
    ASSERT_EQ(images->tiles().size(), 10);

    // One of the nine uploads fails.
    m_session.backend().injectFault(DemoBackend::StorageUploadAction, DemoFault::httpError(), 1);
    images->submitImages();
    ASSERT_TRUE(waitUntil([&] { return uploads->successCount + uploads->failCount == 9; }));
    // The counts of the run stay while its end is shown, then the failed photo leaves both lists.
    EXPECT_EQ(uploads->failCount, 1);
    EXPECT_EQ(uploads->currentImages().size(), 9);
    ASSERT_TRUE(waitUntil([&] { return uploads->currentImages().size() == 8 && images->tiles().size() == 9; }, 5000));
    EXPECT_EQ(uploads->successCount + uploads->failCount, 0);
    EXPECT_EQ(images->tiles().last()->objectName(), "attachAddTile");
    EXPECT_EQ(images->tiles().at(7)->objectName(), "attachTile_7");
}

} // namespace

namespace {

TEST_F(BillScreenEditingTest, ASubmittedBillsInvoiceLinesOpenToBeLookedAt)
{
    QJsonObject reply = billTemplateReply(QStringLiteral("travel-reimbursement"));
    QJsonArray areas = reply.value(QLatin1String("TEMPLATE")).toArray();
    for (qsizetype a = 0; a < areas.size(); ++a) {
        QJsonObject area = areas.at(a).toObject();
        if (area.value(QLatin1String("AREA_CODE")).toString() != QLatin1String("detail"))
            continue;
        // Past its draft the bill's lines may not be changed.
        area.insert(QStringLiteral("AREA_ISEDIT"), false);
        QJsonArray columns = area.value(QLatin1String("AREA_COLUMNS")).toArray();
        columns.insert(2, QJsonObject{{"COL_CODE", "detail_invoice_detail_id"}, {"COL_NAME", "关联发票"}, {"COL_TYPE", "TABLE"},
                                      {"COL_ISEDIT", false}, {"COL_SELECT_URL", "qryInvoiceDetailApp.ajax"}});
        columns.append(QJsonObject{{"COL_CODE", "detail_id"}, {"COL_NAME", "明细编号"}, {"COL_TYPE", "HIDDEN"}});
        area.insert(QStringLiteral("AREA_COLUMNS"), columns);
        areas.replace(a, area);
    }
    reply.insert(QStringLiteral("TEMPLATE"), areas);
    reply.insert(QStringLiteral("DATA"),
                 QJsonObject{{"main", QJsonArray{QJsonObject{{"main_billNo", "BX202403150001"},
                                                             {"main_billStatus", QJsonObject{{"LABEL", "审批中"}, {"VALUE", "1"}}}}}},
                             {"detail", QJsonArray{QJsonObject{{"detail_no", "1"}, {"detail_id", "DL-88"}}}}});
    showBill(RQReceiptEntity::fromReplyData(reply));
    RQAreaTableViewCell *line = rowCell(m_bill, QStringLiteral("areaCell_1_0"));
    ASSERT_TRUE(line);
    auto *invoice = line->findChild<RQBillLabelImageViewCell *>(QStringLiteral("field_detail_invoice_detail_id"));
    ASSERT_TRUE(invoice);
    m_bill->tableView()->ensureWidgetVisible(invoice, 0, 40);
    ASSERT_TRUE(tvx::test::tapOnWindow(invoice));
    ASSERT_TRUE(waitUntil([&] { return qobject_cast<TVXInvoiceChoiceViewController *>(top()) != nullptr; }));
    ASSERT_TRUE(waitUntil([&] { return m_session.backend().requestCount(QStringLiteral("qryDetailInvoiceViewData")) == 1; }));
    EXPECT_EQ(m_session.backend().lastRequest(QStringLiteral("qryDetailInvoiceViewData")).field(QStringLiteral("detail_id")), "DL-88");
}

// A tax-out column opens its small form; what is typed stays through a redraw, an amount over
// the tax is refused, and the save sends no more than the tax and closes the form.
TEST_F(BillScreenEditingTest, ATaxOutColumnOpensItsFormWhichSavesNoMoreThanTheTax)
{
    QJsonObject reply = billTemplateReply(QStringLiteral("travel-reimbursement"));
    QJsonArray areas = reply.value(QLatin1String("TEMPLATE")).toArray();
    for (qsizetype a = 0; a < areas.size(); ++a) {
        QJsonObject area = areas.at(a).toObject();
        if (area.value(QLatin1String("AREA_CODE")).toString() != QLatin1String("detail"))
            continue;
        QJsonArray columns = area.value(QLatin1String("AREA_COLUMNS")).toArray();
        columns.insert(2, QJsonObject{{"COL_CODE", "detail_taxOut"}, {"COL_NAME", "进项转出"}, {"COL_TYPE", "TABLE"},
                                      {"COL_ISEDIT", true}, {"COL_SELECT_URL", "qryTaxOutTemplateApp.ajax"}});
        area.insert(QStringLiteral("AREA_COLUMNS"), columns);
        areas.replace(a, area);
    }
    reply.insert(QStringLiteral("TEMPLATE"), areas);
    showBill(RQReceiptEntity::fromReplyData(reply));
    RQAreaTableViewCell *line = rowCell(m_bill, QStringLiteral("areaCell_1_0"));
    ASSERT_TRUE(line);
    auto *taxOut = line->findChild<RQBillLabelImageViewCell *>(QStringLiteral("field_detail_taxOut"));
    ASSERT_TRUE(taxOut);
    m_bill->tableView()->ensureWidgetVisible(taxOut, 0, 40);
    ASSERT_TRUE(tvx::test::tapOnWindow(taxOut));
    RQTemplateEntityViewController *entry = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (entry = qobject_cast<RQTemplateEntityViewController *>(top())) != nullptr; }));
    ASSERT_TRUE(waitUntil([&] { return entry->tableView()->numberOfRowsInSection(0) == 2; }));
    auto shownAmount = [&]() -> RQBillTailTextFieldCell * {
        for (auto *cell : entry->tableView()->findChildren<RQBillTailTextFieldCell *>(QStringLiteral("field_taxOutAmount"))) {
            if (cell->isVisible())
                return cell;
        }
        return nullptr;
    };
    auto typeAmount = [&](const QString &text) {
        RQBillTailTextFieldCell *amount = nullptr;
        ASSERT_TRUE(waitUntil([&] { return (amount = shownAmount()) != nullptr; }));
        ASSERT_TRUE(tvx::test::tapOnWindow(amount->tailTextFiled()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        ASSERT_TRUE(tvx::test::typeIntoFocus(text));
        ASSERT_TRUE(tvx::test::pressKeyInFocus(Qt::Key_Return));
    };
    auto tapConfirm = [&] {
        QWidget *footer = entry->tableView()->tableFooterView();
        ASSERT_TRUE(footer);
        auto *button = footer->findChild<QAbstractButton *>();
        ASSERT_TRUE(button);
        entry->tableView()->ensureWidgetVisible(button, 0, 10);
        ASSERT_TRUE(tvx::test::tapOnWindow(button));
    };
    typeAmount(QStringLiteral("7"));
    // A redraw keeps the typed value.
    entry->tableView()->reloadData();
    RQBillTailTextFieldCell *amount = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (amount = shownAmount()) != nullptr; }));
    EXPECT_EQ(amount->tailTextFiled()->text(), "7.00");
    tvx::test::saveScreenshot(m_window, QStringLiteral("bills-template-entry.png"));
    tapConfirm();
    EXPECT_EQ(shownHudText(), "金额必须小于等于税额");
    EXPECT_EQ(m_session.backend().requestCount(QStringLiteral("saveTaxOutApp")), 0);
    // The message goes before the next try.
    RQProgressHUB::dismiss();

    typeAmount(QStringLiteral("6"));
    // The second tap on the button comes seconds after the first, past the repeated-tap window.
    RQClock::setFixedNow(RQClock::now().addSecs(5));
    tapConfirm();
    RQClock::reset();
    ASSERT_TRUE(waitUntil([&] { return m_session.backend().requestCount(QStringLiteral("saveTaxOutApp")) == 1; }));
    const DemoRequestRecord save = m_session.backend().lastRequest(QStringLiteral("saveTaxOutApp"));
    EXPECT_EQ(save.field(QStringLiteral("taxOutAmount")), "6.00");
    EXPECT_EQ(save.field(QStringLiteral("taxAmount")), "6.00");
    ASSERT_TRUE(waitUntil([&] { return top() == m_bill; }));
}

} // namespace

namespace {

TEST_F(BillScreenEditingTest, ASignOutClosesTheAlbumOpenedFromTheBillsPlusWithNothingStaged)
{
    showBill(billReceipt(QStringLiteral("travel-reimbursement")));
    UploadManager *uploads = m_bill->receiptManager()->uploadManager();
    const auto staged = uploads->currentImages().size();
    RQTableView *table = m_bill->tableView();
    if (QWidget *focused = QApplication::focusWidget())
        focused->clearFocus();
    QWidget *plus = nullptr;
    for (int offset = 0; !plus && offset <= table->contentHeight(); offset += 200) {
        table->setContentOffsetY(offset);
        for (auto *shown : table->findChildren<QWidget *>(QStringLiteral("attachmentAddTile"))) {
            if (shown->isVisible())
                plus = shown;
        }
    }
    ASSERT_TRUE(plus);
    table->ensureWidgetVisible(plus, 0, 10);

    // The album runs its own loop: the sign-out comes while it is open. An album still open
    // after a while is closed here, so a fault fails the test instead of hanging it.
    bool signedOutWhileOpen = false;
    bool closedByTest = false;
    int ticks = 0;
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        ++ticks;
        for (QWidget *widget : QApplication::allWidgets()) {
            auto *files = qobject_cast<RQAlbumPickerView *>(widget);
            if (!files || !files->isVisible())
                continue;
            if (!signedOutWhileOpen) {
                signedOutWhileOpen = true;
                RQNotificationCenter::postNotificationName(QString::fromLatin1(kNotificationKeyLoginOut));
            } else if (ticks > 100) {
                closedByTest = true;
                files->cancel();
            }
        }
    });
    watcher.start(50);
    ASSERT_TRUE(tvx::test::tapOnWindow(plus));
    QWidget *album = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        for (QWidget *widget : QApplication::allWidgets()) {
            auto *label = widget->objectName() == QLatin1String("QrnSheetCell_1") && widget->isVisible()
                              ? widget->findChild<QLabel *>(QStringLiteral("myLabel"))
                              : nullptr;
            if (label && label->text() == QStringLiteral("从相册选择"))
                album = widget;
        }
        return album && album->window()->rect().contains(QRect(album->mapTo(album->window(), QPoint(0, 0)), album->size()));
    }));
    ASSERT_TRUE(tvx::test::tapOnWindow(album));
    ASSERT_TRUE(waitUntil([&] { return signedOutWhileOpen; }));
    ASSERT_TRUE(waitUntil([&] {
        for (auto *dialog : QApplication::allWidgets()) {
            if (qobject_cast<RQAlbumPickerView *>(dialog) && dialog->isVisible())
                return false;
        }
        return true;
    }));
    watcher.stop();
    EXPECT_FALSE(closedByTest);
    EXPECT_EQ(uploads->currentImages().size(), staged);
    EXPECT_FALSE(uploads->isUploading());
}

} // namespace
