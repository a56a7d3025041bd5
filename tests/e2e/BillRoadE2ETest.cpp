#include "AttachmentCell.h"
#include "BaseNavigationController.h"
#include "BillJourney.h"
#include "DemoBackend.h"
#include "HomeBottomView.h"
#include "HomePageController.h"
#include "InvoiceVettingViewController.h"
#include "LoginManager.h"
#include "QrnSelectDatePicker.h"
#include "QrnSelectPickerView.h"
#include "RQApprovalRetreaViewController.h"
#include "RQRQApprovalRetreaCell.h"
#include "PlaceholderTextView.h"
#include "RQAreaButtonsCell.h"
#include "RQAssociationDataViewController.h"
#include "RQBillDataChooseController.h"
#include "RQBillLabelImageViewCell.h"
#include "RQBillTailTextFieldCell.h"
#include "RQBillTailTextViewCell.h"
#include "RQButton.h"
#include "RQIndexPath.h"
#include "RQInvoiceVettingCell.h"
#include "RQLoginViewController.h"
#include "RQProgressHUB.h"
#include "RQReceiptManager.h"
#include "RQWarningView.h"
#include "SegmentViewController.h"
#include "TestGeometry.h"
#include "TestScreenshot.h"
#include "TestSupport.h"
#include "UploadManager.h"
#include "desks/DemoBillLedger.h"

#include <QAbstractButton>
#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QTest>

using tvx::test::waitUntil;

namespace {

// A bill's road from the employee who fills it in to the approver who agrees to it, tapped
// through the application from its home page against the demo back end.
class BillRoadJourney : public BillJourney
{
protected:
    void saveScreenshot(const QString &name)
    {
        QCoreApplication::processEvents();
        tvx::test::saveScreenshot(window(), name);
    }

    RQBillLabelImageViewCell *choiceField(const QString &code)
    {
        return shownInBill<RQBillLabelImageViewCell>(QStringLiteral("field_") + code, 60);
    }

    QString shownChoice(const QString &code)
    {
        RQBillLabelImageViewCell *cell = choiceField(code);
        return cell ? cell->tailLabel()->text() : QString();
    }

    // Taps a choice field and takes the option at that row of its list.
    void pickOption(const QString &code, int row)
    {
        RQBillLabelImageViewCell *cell = choiceField(code);
        ASSERT_TRUE(cell) << code.toStdString();
        tap(cell);
        RQBillDataChooseController *chooser = nullptr;
        ASSERT_TRUE(waitUntil([&] { return (chooser = qobject_cast<RQBillDataChooseController *>(topScreen())) != nullptr; }))
            << code.toStdString();
        ASSERT_TRUE(waitUntil([&] { return chooser->dataSource().size() > row; })) << code.toStdString() << hudText().toStdString();
        BaseTableViewCell *option = chooser->tableView()->cellForRowAtIndexPath(RQIndexPath{0, row});
        ASSERT_TRUE(option);
        tap(option);
        ASSERT_TRUE(waitUntil([&] { return billScreen() != nullptr; })) << code.toStdString();
        RQProgressHUB::dismiss();
    }

    // Taps a date field and confirms the day the picker offers.
    void pickDate(const QString &code)
    {
        RQBillLabelImageViewCell *cell = choiceField(code);
        ASSERT_TRUE(cell) << code.toStdString();
        tap(cell);
        QrnSelectDatePicker *picker = nullptr;
        ASSERT_TRUE(waitUntil([&] { return (picker = qobject_cast<QrnSelectDatePicker *>(shownNamed(QStringLiteral("billDatePicker")))) != nullptr; }));
        ASSERT_TRUE(waitUntil([&] { return picker->pickerView()->confirmBtn()->isVisible(); }));
        tap(picker->pickerView()->confirmBtn());
        ASSERT_TRUE(waitUntil([&] { return !shownChoice(code).isEmpty(); })) << code.toStdString();
    }

    // From a signed-out home page: the approval entry, its sign-in, then the approval lists.
    SegmentViewController *signInToApprovalsAs(const QString &name)
    {
        tap(home()->bottomView()->shenPiBtn());
        EXPECT_TRUE(waitUntil([&] { return stack() == QStringList({"homePage", "login"}); })) << stack().join(',').toStdString();
        signInAgainAs(name);
        EXPECT_TRUE(waitUntil([&] { return stack() == QStringList({"homePage", "invoiceVetting"}); }));
        return qobject_cast<SegmentViewController *>(topScreen());
    }

    static InvoiceVettingViewController *toDoPage(SegmentViewController *screen)
    {
        return qobject_cast<InvoiceVettingViewController *>(screen->viewControllers().at(0));
    }

    // Opens the to-do row of that bill, scrolled into sight and tapped.
    QStringList barTitles() const
    {
        QStringList titles;
        RQReceiptBottomView *bar = billScreen() ? billScreen()->receiptBottomView() : nullptr;
        if (!bar)
            return titles;
        for (RQButton *button : {bar->leftButton(), bar->middleButton(), bar->rightButton()}) {
            if (button->isVisible())
                titles << button->title();
        }
        return titles;
    }

    // What a bill the user may not change must not offer anywhere on its page.
    void expectNothingCanBeChanged()
    {
        RQTableView *table = billScreen()->tableView();
        for (int offset = 0; offset <= table->contentHeight(); offset += 300) {
            table->setContentOffsetY(offset);
            QCoreApplication::processEvents();
            for (RQBillLabelImageViewCell *cell : table->findChildren<RQBillLabelImageViewCell *>()) {
                if (cell->isVisible()) {
                    EXPECT_FALSE(cell->arrowLabel()->isVisibleTo(cell)) << cell->objectName().toStdString();
                }
            }
            for (RQBillTailTextFieldCell *cell : table->findChildren<RQBillTailTextFieldCell *>())
                EXPECT_FALSE(cell->isVisible()) << cell->objectName().toStdString();
            for (RQBillTailTextViewCell *cell : table->findChildren<RQBillTailTextViewCell *>())
                EXPECT_FALSE(cell->isVisible()) << cell->objectName().toStdString();
            for (RQAreaButtonsCell *buttons : table->findChildren<RQAreaButtonsCell *>()) {
                if (!buttons->isVisible())
                    continue;
                EXPECT_FALSE(buttons->addButton()->isVisible());
                EXPECT_FALSE(buttons->deleteButton()->isVisible());
            }
            for (AttachmentCell *photos : table->findChildren<AttachmentCell *>()) {
                if (photos->isVisible()) {
                    EXPECT_FALSE(photos->addButton() && photos->addButton()->isVisible());
                }
            }
        }
    }
};

TEST_F(BillRoadJourney, ANewUserFillsATravelBillByTapsAndTheApproverAgreesInsideIt)
{
    QImage picture(160, 120, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    const QString photo = tvx::test::profileDir() + QStringLiteral("/taxi-receipt.png");
    ASSERT_TRUE(picture.save(photo, "PNG"));
    AttachmentCell::setAlbumPicker([photo](QWidget *, int) { return QStringList{photo}; });

    // The employee: 费用报销 → 差旅报销单, every field by taps and keys.
    signInAndOpenNewTravelBill();
    pickOption(QStringLiteral("main_reqDept"), 1);
    EXPECT_EQ(shownChoice(QStringLiteral("main_reqDept")), "市场部");
    pickDate(QStringLiteral("main_billDate"));
    auto *summary = shownInBill<RQBillTailTextViewCell>(QStringLiteral("field_main_remark"), 60);
    ASSERT_TRUE(summary);
    tapAndType(summary->textView(), QStringLiteral("上海客户拜访"));
    pickOption(QStringLiteral("detail_expenseType"), 0);
    EXPECT_FALSE(shownChoice(QStringLiteral("detail_expenseType")).isEmpty());
    pickDate(QStringLiteral("detail_startDate"));
    typeIntoBillField(QStringLiteral("detail_notaxmoney"), QStringLiteral("300"));
    RQProgressHUB::dismiss();

    // The payee comes from its list, with the bank card the list names.
    RQBillLabelImageViewCell *payee = choiceField(QStringLiteral("payment_receiveName"));
    ASSERT_TRUE(payee);
    tap(payee);
    RQAssociationDataViewController *payees = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (payees = qobject_cast<RQAssociationDataViewController *>(topScreen())) != nullptr; }));
    ASSERT_TRUE(waitUntil([&] { return !payees->data().isEmpty(); })) << hudText().toStdString();
    const QJsonObject chosen = payees->data().first().row;
    QWidget *first = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (first = shownNamed(QStringLiteral("associationHeader0"))) != nullptr; }));
    saveScreenshot(QStringLiteral("bill-payee-list.png"));
    tap(first);
    ASSERT_TRUE(waitUntil([&] { return billScreen() != nullptr; }));
    EXPECT_EQ(shownChoice(QStringLiteral("payment_receiveName")), chosen.value(QLatin1String("label")).toString());
    const BaseAreaRef payment = billScreen()->receiptManager()->paymentsEntity()->areas.first();
    EXPECT_EQ(payment->labelOf(QStringLiteral("payment_bankaccountid")), chosen.value(QLatin1String("payment_bankaccountid")).toString());
    EXPECT_FALSE(payment->labelOf(QStringLiteral("payment_bankaccountid")).isEmpty());
    typeIntoBillField(QStringLiteral("payment_payableAmount"), QStringLiteral("318"));
    RQProgressHUB::dismiss();

    // A photo of the receipt from the album, uploaded at once.
    AttachmentCell *photos = shownInBill<AttachmentCell>();
    ASSERT_TRUE(photos);
    tap(photos->addButton());
    QWidget *album = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (album = shownNamed(QStringLiteral("QrnSheetCell_1"))) != nullptr; }));
    tap(album);
    UploadManager *uploads = billScreen()->receiptManager()->uploadManager();
    ASSERT_TRUE(waitUntil([&] { return uploads->currentImages().size() == 1 && uploads->currentImages().first().data.isUploadSuccess(); }, 10000));
    RQProgressHUB::dismiss();

    RQButton *submit = barButton(QStringLiteral("提交"));
    ASSERT_TRUE(submit);
    tap(submit);
    QAbstractButton *noSigner = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        if (auto *alert = shownNamed(QStringLiteral("signerQuestionAlert"))) {
            for (QAbstractButton *button : alert->findChildren<QAbstractButton *>()) {
                if (button->text() == QStringLiteral("取消") && button->isVisible())
                    noSigner = button;
            }
        }
        return noSigner != nullptr;
    })) << hudText().toStdString();
    tap(noSigner);
    ASSERT_TRUE(waitUntil([] { return hudText() == QStringLiteral("提交成功"); })) << hudText().toStdString();
    ASSERT_TRUE(waitUntil([&] { return stack() == QStringList({"homePage", "RQBillTypeController"}); }));
    QString mainId;
    for (const DemoBillLedger::Bill &bill : backend().bills().bills()) {
        if (bill.loginName == QLatin1String("demo") && bill.status == QLatin1String("approving") && bill.mainId.startsWith("DM"))
            mainId = bill.mainId;
    }
    ASSERT_FALSE(mainId.isEmpty());
    const QJsonObject sent = QJsonDocument::fromJson(backend().lastRequest(QStringLiteral("submitBillForApprove")).field(QStringLiteral("billData")).toUtf8()).object();
    EXPECT_EQ(sent.value(QLatin1String("DATA")).toObject().value(QLatin1String("file")).toArray().size(), 1);

    // The approver: the bill waits in 未审批, opens read-only with agree, return and counter-sign.
    LoginManager::loginOutWithViewController(topScreen());
    ASSERT_TRUE(waitUntil([&] { return stack() == QStringList({"homePage"}); }));
    RQProgressHUB::dismiss();
    SegmentViewController *approvals = signInToApprovalsAs(QStringLiteral("manager"));
    ASSERT_TRUE(approvals);
    openToDo(toDoPage(approvals), mainId);
    EXPECT_EQ(billScreen()->title(), "差旅费报销单");
    // The bill as the server keeps it names the payee chosen, not its id.
    EXPECT_EQ(billScreen()->receiptManager()->paymentsEntity()->areas.first()->labelOf(QStringLiteral("payment_receiveName")).toStdString(),
              chosen.value(QLatin1String("label")).toString().toStdString());
    EXPECT_EQ(barTitles(), QStringList({"同意", "退回", "加签"}));
    EXPECT_EQ(barButton(QStringLiteral("提交")), nullptr);
    // 同意 leads as the filled button; the buttons fill the bar from edge to edge.
    EXPECT_EQ(barButton(QStringLiteral("同意"))->style(), 0u);
    EXPECT_EQ(barButton(QStringLiteral("退回"))->style(), 1u);
    EXPECT_EQ(tvx::test::listed(tvx::test::controlsOutsideWindow(billScreen())), "");
    EXPECT_EQ(tvx::test::windowRect(barButton(QStringLiteral("同意"))).left(), 0);
    EXPECT_EQ(tvx::test::windowRect(barButton(QStringLiteral("加签"))).right(), 375 - 1);
    saveScreenshot(QStringLiteral("bill-approver-actions.png"));
    expectNothingCanBeChanged();
    tap(barButton(QStringLiteral("同意")));
    ASSERT_TRUE(waitUntil([&] { return backend().bills().find(mainId)->status == QLatin1String("approved"); })) << hudText().toStdString();
    ASSERT_TRUE(waitUntil([&] { return stack() == QStringList({"homePage", "invoiceVetting"}); }));
    ASSERT_TRUE(waitUntil([&] {
        for (const InvoiceEntity &row : toDoPage(approvals)->dataSource().dataList) {
            if (row.ID == mainId)
                return false;
        }
        return true;
    }));
}

TEST_F(BillRoadJourney, AnApproverCounterSignsOrReturnsFromInsideTheBill)
{
    startApplication();
    swipeThroughIntro();
    // The 审批 badge counts what waits for the signed-in approver.
    SegmentViewController *approvals = signInToApprovalsAs(QStringLiteral("manager"));
    ASSERT_TRUE(approvals);
    navigation()->popViewControllerAnimated(false);
    ASSERT_TRUE(waitUntil([&] { return home()->bottomView()->pageNumLabel()->isVisible(); }));
    EXPECT_EQ(home()->bottomView()->pageNumLabel()->text(), "43");
    tap(home()->bottomView()->shenPiBtn());
    ASSERT_TRUE(waitUntil([&] { return stack() == QStringList({"homePage", "invoiceVetting"}); }));
    approvals = qobject_cast<SegmentViewController *>(topScreen());

    // Counter-sign: its list of colleagues opens from the bill.
    openToDo(toDoPage(approvals), QStringLiteral("WF300001"));
    EXPECT_EQ(barTitles(), QStringList({"同意", "退回", "加签"}));
    tap(barButton(QStringLiteral("加签")));
    ASSERT_TRUE(waitUntil([&] { return stack().last() == QLatin1String("counterSigned"); })) << stack().join(',').toStdString();
    navigation()->popViewControllerAnimated(false);
    ASSERT_TRUE(waitUntil([&] { return billScreen() != nullptr; }));
    navigation()->popViewControllerAnimated(false);
    ASSERT_TRUE(waitUntil([&] { return stack() == QStringList({"homePage", "invoiceVetting"}); }));

    // Return: the earlier nodes and the reasons, a comment, and the bill goes back.
    openToDo(toDoPage(approvals), QStringLiteral("WF300000"));
    tap(barButton(QStringLiteral("退回")));
    RQApprovalRetreaViewController *back = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (back = qobject_cast<RQApprovalRetreaViewController *>(topScreen())) != nullptr; }));
    EXPECT_EQ(back->title(), "退回");
    ASSERT_TRUE(waitUntil([&] { return !back->approvalList().isEmpty() && !back->reasonList().isEmpty(); })) << hudText().toStdString();
    EXPECT_EQ(back->approvalList().first().toObject().value(QLatin1String("nodeName")).toString(), "填写单据");
    EXPECT_EQ(back->reasonList().first().toObject().value(QLatin1String("label")).toString(), "金额有误");
    RQProgressHUB::dismiss();
    RQTableView *form = back->tableView();
    form->scrollRectToVisible(form->rectForRowAtIndexPath(RQIndexPath::indexPathForRow(1, RQApprovalRetreaViewController::ReasonSection)));
    QCoreApplication::processEvents();
    tap(form->cellForRowAtIndexPath(RQIndexPath::indexPathForRow(1, RQApprovalRetreaViewController::ReasonSection)));
    ASSERT_TRUE(waitUntil([&] { return back->resaonSelectIndex() == 1; }));
    form->scrollRectToVisible(form->rectForRowAtIndexPath(RQIndexPath::indexPathForRow(0, RQApprovalRetreaViewController::CommentSection)));
    QCoreApplication::processEvents();
    auto *comment = qobject_cast<RQRQApprovalRetreaCell *>(
        form->cellForRowAtIndexPath(RQIndexPath::indexPathForRow(0, RQApprovalRetreaViewController::CommentSection)));
    ASSERT_TRUE(comment);
    tapAndType(comment->retreaTextView(), QStringLiteral("请补充住宿发票"));
    ASSERT_TRUE(back->bottomView());
    auto *confirm = back->bottomView()->findChild<QAbstractButton *>();
    ASSERT_TRUE(confirm);
    EXPECT_EQ(back->comment(), "请补充住宿发票");
    // The keyboard's "完成" puts it away, uncovering the confirm button.
    QWidget *done = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (done = shownNamed(QStringLiteral("rightButton"))) != nullptr; }));
    tap(done);
    ASSERT_TRUE(waitUntil([&] { return shownNamed(QStringLiteral("rightButton")) == nullptr; }));
    tap(confirm);
    ASSERT_TRUE(waitUntil([&] { return backend().bills().find(QStringLiteral("WF300000"))->status == QLatin1String("returned"); }))
        << hudText().toStdString();
    EXPECT_EQ(backend().lastRequest(QStringLiteral("sendBackTask")).field(QStringLiteral("comment")), "请补充住宿发票");
    EXPECT_EQ(backend().lastRequest(QStringLiteral("sendBackTask")).field(QStringLiteral("backResonType")), "R02");
    // The return screen and the bill both close onto the list.
    ASSERT_TRUE(waitUntil([&] { return stack() == QStringList({"homePage", "invoiceVetting"}); })) << stack().join(',').toStdString();
}

TEST_F(BillRoadJourney, AMessagesBillOpensWithItsTitleAndAFinishedBillCannotBeChanged)
{
    startApplication();
    swipeThroughIntro();
    tapHomeModule(10);
    ASSERT_TRUE(waitUntil([&] { return stack() == QStringList({"homePage", "login"}); })) << stack().join(',').toStdString();
    signInOnLoginScreen(QStringLiteral("demo"), QStringLiteral("demo123"));
    ASSERT_TRUE(waitUntil([&] { return stack().value(1) == QLatin1String("myMessages"); })) << stack().join(',').toStdString();
    auto *messages = qobject_cast<BaseTableViewController *>(topScreen());
    ASSERT_TRUE(messages);
    // The third message: the employee's bill was approved.
    ASSERT_TRUE(waitUntil([&] { return messages->tableView()->numberOfSections() > 2; }));
    RQProgressHUB::dismiss();
    BaseTableViewCell *approved = messages->tableView()->cellForRowAtIndexPath(RQIndexPath::indexPathForRow(0, 2));
    ASSERT_TRUE(approved);
    tap(approved);
    ASSERT_TRUE(waitUntil([&] { return billScreen() && !billScreen()->receiptManager()->sectionModels.isEmpty(); }))
        << hudText().toStdString();
    RQProgressHUB::dismiss();
    EXPECT_EQ(billScreen()->title(), "还款单");
    EXPECT_EQ(billScreen()->receiptManager()->flowStatus(), 2);
    EXPECT_TRUE(barTitles().isEmpty());
    expectNothingCanBeChanged();
    billScreen()->tableView()->setContentOffsetY(0);
    saveScreenshot(QStringLiteral("bill-finished-read-only.png"));

    // The push of the same message, tapped while the application is in the background, opens
    // the same bill.
    navigation()->popToRootViewControllerAnimated(false);
    const QJsonObject message = backend().fixture(QStringLiteral("messages-demo.json")).value(QLatin1String("messages")).toArray().at(2).toObject();
    QJsonObject notice;
    for (const char *key : {"notiType", "billId", "billnumber", "taskId", "nodeId"})
        notice.insert(QLatin1String(key), message.value(QLatin1String(key)));
    notice.insert(QStringLiteral("aps"), QJsonObject{{QStringLiteral("alert"), message.value(QLatin1String("title"))}});
    app()->applicationWillResignActive();
    app()->applicationDidEnterBackground();
    pushLine(QJsonDocument(QJsonObject{{QStringLiteral("type"), QStringLiteral("response")}, {QStringLiteral("userInfo"), notice}})
                 .toJson(QJsonDocument::Compact));
    ASSERT_TRUE(waitUntil([&] { return billScreen() && !billScreen()->receiptManager()->sectionModels.isEmpty(); }))
        << stack().join(',').toStdString() << hudText().toStdString();
    EXPECT_EQ(billScreen()->billId(), message.value(QLatin1String("main_id")).toString());
    EXPECT_EQ(billScreen()->title(), "还款单");
    EXPECT_TRUE(barTitles().isEmpty());
}

TEST_F(BillRoadJourney, ABillTheServerDoesNotHoldSaysSoAndOpensOnceItIsBack)
{
    startApplication();
    swipeThroughIntro();
    tapHomeModule(10);
    ASSERT_TRUE(waitUntil([&] { return stack() == QStringList({"homePage", "login"}); }));
    signInOnLoginScreen(QStringLiteral("demo"), QStringLiteral("demo123"));
    ASSERT_TRUE(waitUntil([&] { return stack().value(1) == QLatin1String("myMessages"); }));
    auto *messages = qobject_cast<BaseTableViewController *>(topScreen());
    ASSERT_TRUE(waitUntil([&] { return messages->tableView()->numberOfSections() > 0; }));
    RQProgressHUB::dismiss();
    // The bill of the first message was deleted on the server meanwhile.
    backend().bills().seed(backend().fixture(QStringLiteral("approvals/workflow-bills.json")));
    ASSERT_TRUE(backend().bills().remove(QStringLiteral("WF300002")));
    tap(messages->tableView()->cellForRowAtIndexPath(RQIndexPath::indexPathForRow(0, 0)));
    ASSERT_TRUE(waitUntil([&] { return billScreen() != nullptr; }));
    // The HUD says why; the screen stays empty, without an action bar or a retry button.
    ASSERT_TRUE(waitUntil([&] { return hudText() == QStringLiteral("单据不存在"); })) << hudText().toStdString();
    ASSERT_TRUE(waitUntil([&] { return billScreen()->warningView() && billScreen()->warningView()->isVisible(); }));
    RQWarningView *warning = billScreen()->warningView();
    EXPECT_FALSE(warning->button() && warning->button()->isVisible());
    EXPECT_TRUE(billScreen()->receiptManager()->sectionModels.isEmpty());
    EXPECT_TRUE(barTitles().isEmpty());
    RQProgressHUB::dismiss();
    saveScreenshot(QStringLiteral("bill-load-failed.png"));

    // Once the bill is back, leaving and entering again loads it.
    DemoBillLedger::Bill again;
    again.mainId = QStringLiteral("WF300002");
    again.billNo = QStringLiteral("SQ202612130003");
    again.billInfoId = QStringLiteral("BT-101");
    again.corpId = QStringLiteral("TVX-C001");
    again.status = QStringLiteral("approving");
    again.data = QJsonObject{{QStringLiteral("billName"), QStringLiteral("出差申请单")}, {QStringLiteral("amount"), QStringLiteral("1200.00")}};
    backend().bills().store(again);
    tapBack();
    ASSERT_TRUE(waitUntil([&] { return topScreen() == messages; }));
    tap(messages->tableView()->cellForRowAtIndexPath(RQIndexPath::indexPathForRow(0, 0)));
    ASSERT_TRUE(waitUntil([&] { return billScreen() && !billScreen()->receiptManager()->sectionModels.isEmpty(); })) << hudText().toStdString();
    EXPECT_EQ(billScreen()->title(), "出差申请单");
}

} // namespace
