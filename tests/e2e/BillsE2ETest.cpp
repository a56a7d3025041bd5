/*
 * Drives the bill screens end to end with taps and typed text, then checks the result in what the
 * widgets show, in the requests and stored data of the demo backend, and in the stack of open
 * screens. A test signs in, opens a bill, acts through the fixture's helpers and waits with
 * waitUntil, because saves, uploads and screen changes finish later than the tap that starts them.
 * The clock, the album picker, the overlay duration and the transition duration are set through
 * static calls, so they are shared by whatever runs in the process. The album picker has to be in
 * place before the photo sheet is opened, and the progress notice is often dismissed before the
 * next tap.
 */
#include "AlertViewController.h"
#include "AttachmentCell.h"
#include "QrnSheetCell.h"
#include "UploadManager.h"
#include "BaseNavigationController.h"
#include "AttachUploadNotification.h"
#include "DemoBackend.h"
#include "DemoEnvelope.h"
#include "desks/DemoBillLedger.h"
#include "BillJourney.h"
#include "E2EApplication.h"
#include "HomeBottomView.h"
#include "HomePageCell.h"
#include "HomePageController.h"
#include "LoginManager.h"
#include "RQAlertPopMainView.h"
#include "RQAlertPopViewController.h"
#include "RQBillAmountCell.h"
#include "RQBillDataChooseController.h"
#include "RQBillLabelImageViewCell.h"
#include "RQBillTailLabelCell.h"
#include "RQBillTailTextFieldCell.h"
#include "RQBillTailTextViewCell.h"
#include "RQBillTypeCollectionCell.h"
#include "RQBillTypeController.h"
#include "RQButton.h"
#include "RQClock.h"
#include "RQHUDView.h"
#include "RQNotificationCenter.h"
#include "RQProgressHUB.h"
#include "RQProgressImageView.h"
#include "RQReceiptBottomView.h"
#include "RQReceiptManager.h"
#include "RQReceiptViewController.h"
#include "PjPhotoBrowser.h"
#include "QrnOverlay.h"
#include "RQAreaButtonsCell.h"
#include "RQAreaTableViewCell.h"
#include "RQDetailAreaEntity.h"
#include "RQFillShareController.h"
#include "RQTableView.h"
#include "RQSearchHeadView.h"
#include "TVXSingerListViewController.h"
#include "TestGeometry.h"
#include "TestScreenshot.h"
#include "TestSupport.h"
#include "TmvAlertInputView.h"
#include "TmvPlacehoderTextView.h"
#include "XKeyboardInputAccessoryView.h"
#include "XKeyboardNumberView.h"
#include "_XKeyboardNumberViewButton.h"

#include <QImage>
#include <QMap>
#include <QAbstractButton>
#include <QJsonArray>
#include <QApplication>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using tvx::test::waitUntil;

namespace {

// Adds to BillJourney the means to find bill fields by their code, to answer alerts and to put
// photos on a bill. The lookups return null or a marker text when nothing is shown, and the
// helpers that act on a widget report a fatal failure instead. Such a failure ends the helper
// alone; the calling test goes on unless it wraps the call in ASSERT_NO_FATAL_FAILURE.
class BillDocumentJourney : public BillJourney
{
protected:
    // Some tests hold the clock at a fixed time. A failed ASSERT leaves the test body before its
    // own reset, so the reset is repeated here; without it the next test could start with time
    // standing still.
    void TearDown() override
    {
        RQClock::reset();
        BillJourney::TearDown();
    }

    // Asked afresh at each use instead of being kept in a variable. The tests also read null as
    // "the bill is not the screen on top": after closing an editor or the photo browser they wait
    // for this to become non-null.
    RQReceiptViewController *screen() const { return billScreen(); }

    // The first shown field cell of the column, scrolled into sight as a user would.
    template<class Cell>
    Cell *field(const QString &code)
    {
        // The cells are named by their field code, so "detail_taxRate" is looked up as
        // "field_detail_taxRate". The cell class is part of the search: a code shown by another
        // kind of cell gives null, and shownValue builds on that.
        return shownInBill<Cell>(QStringLiteral("field_") + code, 60);
    }

    void typeInto(const QString &code, const QString &text) { typeIntoBillField(code, text); }

    // Tries the four cell kinds in turn and reads the text from the first that matches, so a test
    // can compare a field by its code without knowing whether it is editable or read-only at that
    // moment. The lookup scrolls the bill, so even reading a value can move the list. A field that
    // is not found gives a marker text, which makes the comparison fail with a readable message
    // instead of following a null pointer.
    QString shownValue(const QString &code)
    {
        if (auto *text = field<RQBillTailTextFieldCell>(code))
            return text->tailTextFiled()->text();
        if (auto *label = field<RQBillLabelImageViewCell>(code))
            return label->tailLabel()->text();
        if (auto *readOnly = field<RQBillTailLabelCell>(code))
            return readOnly->tailLabel()->text();
        if (auto *amount = field<RQBillAmountCell>(code))
            return amount->amountLabel()->accessibleName();
        return QStringLiteral("<no field>");
    }

    // Searches the whole application and not just the children of the main window, so it does not
    // matter what the alert's parent is. The visibility check skips an alert that has been closed
    // but whose object still exists, which lets a test wait for this to return null.
    AlertViewController *shownAlert(const QString &name)
    {
        for (QWidget *widget : QApplication::allWidgets()) {
            auto *alert = qobject_cast<AlertViewController *>(widget);
            if (alert && alert->objectName() == name && alert->isVisible())
                return alert;
        }
        return nullptr;
    }

    void tapAlertButton(const QString &name, const QString &title)
    {
        AlertViewController *alert = nullptr;
        // The condition stores the alert while testing it, so the pointer used below is the one
        // found by the last poll.
        ASSERT_TRUE(waitUntil([&] { return (alert = shownAlert(name)) != nullptr; })) << name.toStdString();
        // Buttons are matched by their exact title. The loop is left right after the tap, since
        // the tap may close the alert and take its buttons with it; FAIL is reached when no title
        // matched.
        for (QAbstractButton *button : alert->buttons()) {
            if (button->text() == title) {
                tap(button);
                return;
            }
        }
        FAIL() << "no button " << title.toStdString();
    }

    // Works on a bill whose "main_remark" row is the multi-line text cell; with another kind of
    // cell the lookup gives null and the helper stops before typing.
    void typeSummary(const QString &text)
    {
        auto *summary = field<RQBillTailTextViewCell>(QStringLiteral("main_remark"));
        ASSERT_TRUE(summary);
        tapAndType(summary->textView(), text);
        // The keyboard bar covers the action bar until the typing ends.
        tapKeyboardDone();
    }

    // Every value the last request of the action carried, one text.
    QString sentFields(const QString &action)
    {
        // The field names are dropped and the values are joined with line breaks. The separator
        // matters for searches: without it the neighbouring values "1" and "2.00" would read as
        // "12.00" and match a text that was not sent.
        return QStringList(backend().lastRequest(action).fields.values()).join(QLatin1Char('\n'));
    }

    // The window can hold more than one keypad object, so the one that is visible is taken. Null
    // means that no keypad is up, which lets callers poll until it appears.
    XKeyboardNumberView *shownKeypad() const
    {
        for (auto *keypad : window()->findChildren<XKeyboardNumberView *>()) {
            if (keypad->isVisible())
                return keypad;
        }
        return nullptr;
    }

    // Photos picked from the album onto the new bill, waited for until they are uploaded.
    void addAlbumPhotos(int count)
    {
        // Writes real PNG files into the test profile, because the picker hands over paths and the
        // upload needs something to read. For a count of 2 these are kept-0.png in dark blue and
        // kept-1.png in dark magenta, so the first can be told from the other.
        QStringList files;
        for (int i = 0; i < count; ++i) {
            QImage picture(120, 90, QImage::Format_RGB32);
            picture.fill(i == 0 ? Qt::darkBlue : Qt::darkMagenta);
            files << tvx::test::profileDir() + QStringLiteral("/kept-%1.png").arg(i);
            ASSERT_TRUE(picture.save(files.last(), "PNG"));
        }
        // The picker ignores its arguments and returns the whole list. It holds its own copy of
        // the paths, so it still works after this helper has returned. It must be installed before
        // the sheet is opened, as the choice made there calls for it.
        AttachmentCell::setAlbumPicker([files](QWidget *, int) { return files; });
        ASSERT_NO_FATAL_FAILURE(openAlbumFromPhotoSheet());
        UploadManager *uploads = screen()->receiptManager()->uploadManager();
        // Both conditions are needed: the number of images alone does not tell whether their
        // uploads have ended. The total is compared with count, so this helper expects a bill that
        // has no photos yet.
        ASSERT_TRUE(waitUntil([&] { return uploads->currentImages().size() == count && !uploads->isUploading(); }));
        // The run ends 0.6 s after its last reply, when its count goes.
        ASSERT_TRUE(waitUntil([] { return !RQProgressHUB::isVisible(); }));
    }

    void saveScreenshot(const QString &name)
    {
        tvx::test::saveScreenshot(window(), name);
    }
};

// Follows one amount from typing to the saved bill. A rate of 0.06 on 100 gives a tax of 6.00 and
// a row sum of 106.00; as the bill has one row, its main amount is 106.00 too. The same amount
// must still be shown once the bill has been saved and loaded again.
TEST_F(BillDocumentJourney, RateAndNoTaxAmountFillTheRowAndTheMainAmountAndASaveReopensTheBill)
{
    signInAndOpenNewTravelBill();
    EXPECT_EQ(screen()->pageStatus(), "billIn");
    // A new bill names the signed-in user as its applicant.
    EXPECT_EQ(shownValue(QStringLiteral("main_reqUser")), "张伟");
    typeInto(QStringLiteral("detail_taxRate"), QStringLiteral("0.06"));
    typeInto(QStringLiteral("detail_notaxmoney"), QStringLiteral("100"));
    EXPECT_EQ(shownValue(QStringLiteral("detail_taxmoney")), "6.00");
    EXPECT_EQ(shownValue(QStringLiteral("detail_originalCurrencySum")), "106.00");
    EXPECT_EQ(shownValue(QStringLiteral("main_originalCurrencySum")), "106.00元");

    RQButton *save = barButton(QStringLiteral("保存"));
    ASSERT_TRUE(save);
    tap(save);
    // The waits follow the order of events: the save request arrives, the screen turns into a view
    // of a saved bill with an id, and the bill is queried again under that id. The id is read
    // after the second wait because it is checked there to be non-empty.
    ASSERT_TRUE(waitUntil([&] { return backend().requestCount(QStringLiteral("saveBillForDraft")) == 1; }));
    ASSERT_TRUE(waitUntil([&] { return screen()->pageStatus() == QLatin1String("billView") && !screen()->billId().isEmpty(); }));
    const QString mainId = screen()->billId();
    // The last query is compared by its bill id instead of being counted, so a query made for
    // anything but the bill just saved does not end the wait.
    ASSERT_TRUE(waitUntil([&] {
        return backend().lastRequest(QStringLiteral("qryBillTemplateByBillInfoIdAndBillId")).field(QStringLiteral("billId")) == mainId;
    }));
    EXPECT_EQ(backend().lastRequest(QStringLiteral("qryBillTemplateByBillInfoIdAndBillId")).field(QStringLiteral("pageStatus")), "billView");
    // The tests take this button as the sign that the action bar of the reopened bill is in place.
    // Fields are read after it appears, so the values come from the loaded bill.
    ASSERT_TRUE(waitUntil([&] { return barButton(QStringLiteral("更多")) != nullptr; }));
    EXPECT_EQ(shownValue(QStringLiteral("main_originalCurrencySum")), "106.00元");
    // The reopened bill names its department, as it did before the save.
    EXPECT_EQ(shownValue(QStringLiteral("main_reqDept")), "财务部");
    EXPECT_EQ(shownValue(QStringLiteral("main_reqUser")), "张伟");
    // Reads the backend's own ledger, which shows that the bill was stored as a draft and not
    // merely displayed as one.
    EXPECT_EQ(backend().bills().find(mainId)->status, "draft");
    saveScreenshot(QStringLiteral("bills-travel-reimbursement.png"));
}

// The first tap on submit is stopped on the screen for want of a summary and sends nothing. The
// second sends a request without "isPassWarn" and brings up the question for a reason. Confirming
// the reason sends a second request with "isPassWarn" set to "Y", in which the reason is appended
// to the summary: "出差" and "客户会议" become "出差客户会议".
TEST_F(BillDocumentJourney, SubmitAsksForTheSummaryThenTakesAnOverStandardReasonOnce)
{
    // The daily reimbursement keeps its summary in its remark row, where the reason goes.
    signInAndReturnHome();
    openNewTemplateBill(QStringLiteral("BI005"));
    // The choice fields are filled beforehand, so that the missing summary is what the first
    // submit reports.
    fillChoices();
    typeInto(QStringLiteral("detail_notaxmoney"), QStringLiteral("6000"));
    RQButton *submit = barButton(QStringLiteral("提交"));
    ASSERT_TRUE(submit);
    tap(submit);
    EXPECT_TRUE(waitUntil([] { return hudText() == QStringLiteral("请填写摘要"); }));
    // A count of zero shows that the check happens before any request is made, and it gives the
    // later count of two a known start.
    EXPECT_EQ(backend().requestCount(QStringLiteral("submitBillForApprove")), 0);
    RQProgressHUB::dismiss();

    typeSummary(QStringLiteral("出差"));
    // A second tap comes well after the first, as a user's does.
    RQClock::setFixedNow(RQClock::now().addSecs(2));
    // The clock is moved ahead by two seconds instead of waiting for them. It is released straight
    // after the tap, so the steps that follow run on real time.
    tap(barButton(QStringLiteral("提交")));
    RQClock::reset();
    // A new bill is a draft: no signer this time.
    tapAlertButton(QStringLiteral("signerQuestionAlert"), QStringLiteral("取消"));
    TmvAlertInputView *reason = nullptr;
    // The dialog is looked for by name inside the main window first and, if it is not there, as
    // the active window of the application. Either way the pointer is stored for the steps below,
    // and on a timeout the message shows the current notice and the number of submits.
    ASSERT_TRUE(waitUntil([&] { return (reason = window()->findChild<TmvAlertInputView *>(QStringLiteral("overStandardInput"))) != nullptr
                                     || (reason = qobject_cast<TmvAlertInputView *>(QApplication::activeWindow())) != nullptr; }))
        << hudText().toStdString() << backend().requestCount(QStringLiteral("submitBillForApprove"));
    EXPECT_EQ(reason->title(), "警告！");
    EXPECT_EQ(reason->placeholderText(), "请输入超标原因");
    tapAndType(reason->textView(), QStringLiteral("客户会议"));
    tap(reason->okbtn());
    ASSERT_TRUE(waitUntil([&] { return backend().requestCount(QStringLiteral("submitBillForApprove")) == 2; }));
    ASSERT_TRUE(waitUntil([&] { return stack() == QStringList({"homePage", "RQBillTypeController"}); }));
    // The two submits are read from one list, with the first attempt at index 0 and the confirmed
    // one at index 1.
    const QList<DemoRequestRecord> submits = backend().requests(QStringLiteral("submitBillForApprove"));
    EXPECT_FALSE(submits.at(0).hasField(QStringLiteral("isPassWarn")));
    EXPECT_EQ(submits.at(1).field(QStringLiteral("isPassWarn")), "Y");
    const QJsonObject body = QJsonDocument::fromJson(submits.at(1).field(QStringLiteral("billData")).toUtf8()).object();
    const QJsonValue remarks = body.value(QLatin1String("DATA")).toObject().value(QLatin1String("remark"));
    // The remark section is accepted either as a list, of which the first entry is taken, or as a
    // single object. The check is about the text that is sent and does not depend on that form.
    const QJsonObject remark = remarks.isArray() ? remarks.toArray().first().toObject() : remarks.toObject();
    EXPECT_EQ(remark.value(QLatin1String("main_remark")).toString(), "出差客户会议");
}

// Here the bill is saved first and the signer question is answered with "确认", which leads to the
// list of signers. The submit goes out after a signer has been picked and confirmed there, and
// carries that person's id.
TEST_F(BillDocumentJourney, ADraftSubmitAsksForASignerAndSendsItOnce)
{
    signInAndOpenNewTravelBill();
    fillChoices();
    typeSummary(QStringLiteral("培训"));
    typeInto(QStringLiteral("detail_notaxmoney"), QStringLiteral("300"));
    tap(barButton(QStringLiteral("保存")));
    ASSERT_TRUE(waitUntil([&] { return screen()->pageStatus() == QLatin1String("billView"); }));
    ASSERT_TRUE(waitUntil([&] { return barButton(QStringLiteral("更多")) != nullptr; }));
    RQProgressHUB::dismiss();

    tap(barButton(QStringLiteral("提交")));
    tapAlertButton(QStringLiteral("signerQuestionAlert"), QStringLiteral("确认"));
    // The list is expected as the fourth screen, above the home page, the bill types and the bill.
    // QStringList::value gives an empty text when the stack is shorter, so polling during the
    // change of screens does not run past the end.
    ASSERT_TRUE(waitUntil([&] { return stack().value(3) == QLatin1String("singerList"); })) << stack().join(",").toStdString();
    auto *signers = qobject_cast<TVXSingerListViewController *>(topScreen());
    ASSERT_TRUE(signers);
    tapAndType(signers->searchHeadView()->searchBar(), QStringLiteral("唐杰"));
    QLineEdit *search = signers->searchHeadView()->searchBar();
    // The key is sent to whatever widget has the focus, as a keyboard would do, and not to the
    // search field directly. The checks below then show that this key press took the focus away.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // Return searches and ends the typing: the keyboard's bar goes with it.
    EXPECT_FALSE(search->hasFocus());
    for (auto *bar : window()->findChildren<XKeyboardInputAccessoryView *>())
        EXPECT_FALSE(bar->isVisible());
    // The rows come with the answer to the search, so the first row can be tapped only once there
    // is one.
    ASSERT_TRUE(waitUntil([&] { return signers->tableView()->numberOfRowsInSection(0) > 0; }));
    RQProgressHUB::dismiss();
    tap(signers->tableView()->cellForRowAtIndexPath(RQIndexPath{0, 0}));
    ASSERT_TRUE(signers->bottomView());
    auto *confirm = signers->bottomView()->findChild<QAbstractButton *>();
    ASSERT_TRUE(confirm);
    tap(confirm);
    ASSERT_TRUE(waitUntil([&] { return backend().requestCount(QStringLiteral("submitBillForApprove")) == 1; }));
    // The signer is sent as a JSON list in text form, here with a single id.
    EXPECT_EQ(backend().lastRequest(QStringLiteral("submitBillForApprove")).field(QStringLiteral("startNodeAddition")), "[\"E00005\"]");
    ASSERT_TRUE(waitUntil([&] { return stack() == QStringList({"homePage", "RQBillTypeController"}); }));
    // The same count is checked again after the screens have closed. The wait above ends at the
    // first submit, so a repeated one sent while leaving would show up here.
    EXPECT_EQ(backend().requestCount(QStringLiteral("submitBillForApprove")), 1);
}

TEST_F(BillDocumentJourney, DeletingADraftIsConfirmedFirst)
{
    signInAndOpenNewTravelBill();
    typeInto(QStringLiteral("detail_notaxmoney"), QStringLiteral("50"));
    tap(barButton(QStringLiteral("保存")));
    ASSERT_TRUE(waitUntil([&] { return screen()->pageStatus() == QLatin1String("billView"); }));
    ASSERT_TRUE(waitUntil([&] { return barButton(QStringLiteral("更多")) != nullptr; }));
    RQProgressHUB::dismiss();
    // Taken while the bill is still open, since the screen is gone by the time the id is compared
    // with the delete request and looked up in the ledger.
    const QString mainId = screen()->billId();

    // Opens the menu and picks its first entry, which should bring up the delete question. It is
    // called twice because the first question is answered with "取消". A missing entry is reported
    // without ending the test here, so the tap is guarded by a null check.
    auto chooseDeleteFromMore = [&] {
        tap(barButton(QStringLiteral("更多")));
        // The menu lists the entries after the first two: "删除" first, then "抄送".
        QWidget *entry = nullptr;
        EXPECT_TRUE(waitUntil([&] {
            for (QWidget *widget : QApplication::allWidgets()) {
                if (widget->objectName() == QLatin1String("RQAlertPopSingleView_0") && widget->isVisible())
                    entry = widget;
            }
            return entry != nullptr;
        }));
        if (entry)
            tap(entry);
        // Moves the clock past the menu tap, so that the answer to the question counts as a later
        // tap. The time adds up over the calls: starting from T, the clock stands at T+2 seconds
        // after the first call and at T+4 after the second.
        RQClock::setFixedNow(RQClock::now().addSecs(2));
    };
    chooseDeleteFromMore();
    // "取消" keeps the bill.
    tapAlertButton(QStringLiteral("billDeleteAlert"), QStringLiteral("取消"));
    // Checked before the menu is opened again, so that a request sent in spite of "取消" is not
    // mistaken for the confirmed one.
    EXPECT_EQ(backend().requestCount(QStringLiteral("deleteDraftBillByMainId")), 0);

    chooseDeleteFromMore();
    tapAlertButton(QStringLiteral("billDeleteAlert"), QStringLiteral("确认"));
    RQClock::reset();
    ASSERT_TRUE(waitUntil([&] { return backend().requestCount(QStringLiteral("deleteDraftBillByMainId")) == 1; }));
    EXPECT_EQ(backend().lastRequest(QStringLiteral("deleteDraftBillByMainId")).field(QStringLiteral("main_id")), mainId);
    // The server's confirmation is its message in the general notice.
    ASSERT_TRUE(waitUntil([&] { return hudText() == QStringLiteral("删除成功"); })) << hudText().toStdString();
    EXPECT_EQ(RQProgressHUB::hudView()->mode(), RQHUDView::Info);
    ASSERT_TRUE(waitUntil([&] { return stack() == QStringList({"homePage", "RQBillTypeController"}); }));
    // The lookup gives null for an id the ledger does not hold, which shows that the bill is gone
    // from the backend and not just from the screen.
    EXPECT_EQ(backend().bills().find(mainId), nullptr);
}

// A photo added to a bill already saved joins it only with the next save: "<" asks first, and
// "确定" saves it with the bill.
TEST_F(BillDocumentJourney, APhotoAddedToASavedBillIsNotLostOnLeaving)
{
    signInAndOpenNewTravelBill();
    RQProgressHUB::dismiss();
    tap(barButton(QStringLiteral("保存")));
    // The screen is tested for null first, because the poll can run while the screens are
    // changing; the status and the id are looked at when there is a bill to ask.
    ASSERT_TRUE(waitUntil([&] { return screen() && screen()->pageStatus() == QLatin1String("billView") && !screen()->billId().isEmpty(); }));
    const QString mainId = screen()->billId();
    // The photo must go onto the reopened bill. The test therefore waits until the template has
    // been queried at least twice and the bill has its sections before it adds anything.
    ASSERT_TRUE(waitUntil([&] { return backend().requestCount(QStringLiteral("qryBillTemplateByBillInfoIdAndBillId")) >= 2; }));
    ASSERT_TRUE(waitUntil([&] { return !screen()->receiptManager()->sectionModels.isEmpty(); }));
    if (QWidget *focused = QApplication::focusWidget())
        focused->clearFocus();
    ASSERT_NO_FATAL_FAILURE(addAlbumPhotos(1));

    RQProgressHUB::dismiss();
    tap(screen()->leftBarButton());
    tapAlertButton(QStringLiteral("billLeaveAlert"), QStringLiteral("确定"));
    // One save comes from the button at the start and the second from the answer to the leave
    // question.
    ASSERT_TRUE(waitUntil([&] { return backend().requestCount(QStringLiteral("saveBillForDraft")) == 2; }));
    ASSERT_TRUE(waitUntil([&] { return stack() == QStringList({"homePage", "RQBillTypeController"}); }));

    tapBackToHome();
    openFromMyBills(mainId);
    // The bill has been closed and opened from the list by its id, so this photo comes from what
    // was stored and not from the earlier screen.
    ASSERT_TRUE(waitUntil([&] { return screen()->receiptManager()->uploadManager()->currentImages().size() == 1; }));
}

// Goes through the photo sheet by hand instead of using addAlbumPhotos, so that the entry's label
// and the number of files stored by the backend can be checked on the way. The bill is then saved,
// closed and opened again to show that both photos belong to it.
TEST_F(BillDocumentJourney, AlbumPhotosUploadAndStayWithTheSavedBill)
{
    QStringList files;
    for (int i = 0; i < 2; ++i) {
        QImage picture(120, 90, QImage::Format_RGB32);
        picture.fill(i == 0 ? Qt::darkCyan : Qt::darkYellow);
        files << tvx::test::profileDir() + QStringLiteral("/receipt-%1.png").arg(i);
        ASSERT_TRUE(picture.save(files.last(), "PNG"));
    }
    AttachmentCell::setAlbumPicker([files](QWidget *, int) { return files; });
    signInAndOpenNewTravelBill();

    AttachmentCell *cell = shownInBill<AttachmentCell>();
    ASSERT_TRUE(cell);
    tap(cell->addButton());
    // The sheet offers "拍照获取" and "从相册选择".
    QWidget *album = nullptr;
    // The entries are numbered from zero, so this is the second one. Its label is asserted before
    // the tap, so a changed order of entries fails here and not in a later wait.
    ASSERT_TRUE(waitUntil([&] { return (album = shownNamed(QStringLiteral("QrnSheetCell_1"))) != nullptr; }));
    ASSERT_EQ(album->findChild<QLabel *>(QStringLiteral("myLabel"))->text(), "从相册选择");
    tap(album);
    UploadManager *uploads = screen()->receiptManager()->uploadManager();
    ASSERT_TRUE(waitUntil([&] { return uploads->currentImages().size() == 2 && !uploads->isUploading(); }));
    EXPECT_EQ(backend().storedFiles().size(), 2);
    // The count stays until the run ends, 0.6 s after its last reply.
    ASSERT_TRUE(waitUntil([] { return !RQProgressHUB::isVisible(); }));
    // The cell is looked up again after the upload instead of reusing the earlier pointer, as the
    // row may have been built anew in the meantime.
    cell = shownInBill<AttachmentCell>();
    ASSERT_TRUE(cell);
    // Under eight images without failures the row shows no count line.
    EXPECT_EQ(cell->imageCount(), 2);
    EXPECT_TRUE(cell->countLabel()->isHidden());
    // There is one state for each tile, and both are blank once the uploads are over.
    EXPECT_EQ(cell->tileStates(), QStringList({QString(), QString()}));

    typeInto(QStringLiteral("detail_notaxmoney"), QStringLiteral("80"));
    RQProgressHUB::dismiss();
    tap(barButton(QStringLiteral("保存")));
    ASSERT_TRUE(waitUntil([&] { return screen()->pageStatus() == QLatin1String("billView"); }));
    const QString mainId = screen()->billId();

    // Closed and opened again from the bill's id, the photos are still there.
    tapBackToHome();
    openFromMyBills(mainId);
    ASSERT_TRUE(waitUntil([&] { return screen()->receiptManager()->uploadManager()->currentImages().size() == 2; }));
    cell = shownInBill<AttachmentCell>();
    ASSERT_TRUE(cell);
    // Under eight images without failures the row shows no count line.
    EXPECT_EQ(cell->imageCount(), 2);
    EXPECT_TRUE(cell->countLabel()->isHidden());
    saveScreenshot(QStringLiteral("bills-travel-reimbursement-photos.png"));
}

// Splits a line of 106.00 into 60.00 and 46.00 and confirms it, then makes further changes and
// leaves without confirming. The entity behind the line is checked after both visits, and at the
// end the saved request must carry the confirmed split.
TEST_F(BillDocumentJourney, TheSharingEditorChangesTheLineOnlyWhenConfirmed)
{
    signInAndOpenNewTravelBill();
    // No rate is typed here, yet the editor below shows 106.00 for this line, so the new line
    // already counts tax on the 100.
    typeInto(QStringLiteral("detail_notaxmoney"), QStringLiteral("100"));
    RQProgressHUB::dismiss();
    // The return type is written out because one path returns nullptr and the other a typed
    // pointer, which could not be deduced together. Since the lambda returns a value it has to use
    // EXPECT, as the ASSERT macros work only in functions returning void; the null check after it
    // does the stopping.
    auto openShareEditor = [&]() -> RQFillShareController * {
        auto *line = shownInBill<RQAreaTableViewCell>(QStringLiteral("areaCell_1_0"));
        EXPECT_TRUE(line);
        if (!line)
            return nullptr;
        auto *buttons = line->findChild<RQAreaButtonsCell *>();
        screen()->tableView()->ensureWidgetVisible(buttons->shareButton(), 0, 20);
        EXPECT_EQ(buttons->shareButton()->text(), "分摊");
        tap(buttons->shareButton());
        RQFillShareController *editor = nullptr;
        EXPECT_TRUE(waitUntil([&] { return (editor = qobject_cast<RQFillShareController *>(topScreen())) != nullptr; }));
        return editor;
    };
    // Looks for the amount field of a share row by scrolling the editor from top to bottom in
    // steps of 200, since a row counts only while it is visible. With a content height of 500 the
    // offsets 0, 200 and 400 are tried. The result is null when no position shows the row.
    auto shareAmountField = [&](RQFillShareController *editor, int row) -> QLineEdit * {
        RQTableView *table = editor->tableView();
        for (int offset = 0; offset <= table->contentHeight(); offset += 200) {
            table->setContentOffsetY(offset);
            for (auto *cell : table->findChildren<RQAreaTableViewCell *>(QStringLiteral("shareCell_%1").arg(row))) {
                auto *field = cell->isVisible() ? cell->findChild<RQBillTailTextFieldCell *>(QStringLiteral("field_share_originalCurrency")) : nullptr;
                if (field) {
                    table->ensureWidgetVisible(field, 0, 60);
                    return field->tailTextFiled();
                }
            }
        }
        return nullptr;
    };
    // Selecting the whole text first makes the typing replace the old amount: "60" takes the place
    // of "106.00" instead of being added to it. Return then ends the entry.
    auto typeShareAmount = [&](RQFillShareController *editor, int row, const QString &text) {
        QLineEdit *field = shareAmountField(editor, row);
        ASSERT_TRUE(field) << row;
        tapToFocus(field);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        ASSERT_TRUE(tvx::test::typeIntoFocus(text));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    };
    // Finds the row with the same scrolling search and taps its add or delete button, depending on
    // the flag. It returns right after the tap, because the tap changes the rows that the loops
    // are walking through.
    auto tapEditorButton = [&](RQFillShareController *editor, int row, bool add) {
        RQTableView *table = editor->tableView();
        for (int offset = 0; offset <= table->contentHeight(); offset += 200) {
            table->setContentOffsetY(offset);
            for (auto *cell : table->findChildren<RQAreaTableViewCell *>(QStringLiteral("shareCell_%1").arg(row))) {
                if (!cell->isVisible())
                    continue;
                auto *buttons = cell->findChild<RQAreaButtonsCell *>();
                QPushButton *button = add ? buttons->addButton() : buttons->deleteButton();
                table->ensureWidgetVisible(button, 0, 20);
                tap(button);
                return;
            }
        }
        FAIL() << "no row " << row;
    };
    // Fetches the first detail line again at each call, so the checks see its present state. The
    // list holds a more general type, hence the cast before the sharing can be read.
    auto detail = [&] { return std::dynamic_pointer_cast<RQDetailAreaEntity>(screen()->receiptManager()->detailsEntity()->areas.first()); };

    // The editor opens on one row taken from the line: its amount, shared by the line's department.
    RQFillShareController *editor = openShareEditor();
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->title(), "分摊页");
    QLineEdit *amount = shareAmountField(editor, 0);
    ASSERT_TRUE(amount);
    EXPECT_EQ(amount->text(), "106.00");
    // Adds a second row, so that the 106.00 can be split. The amounts typed next, 60 and 46, add
    // up to the line's amount again.
    tapEditorButton(editor, 0, true);
    typeShareAmount(editor, 0, QStringLiteral("60"));
    typeShareAmount(editor, 1, QStringLiteral("46"));
    saveScreenshot(QStringLiteral("bills-share-editor.png"));
    QWidget *footer = editor->tableView()->tableFooterView();
    ASSERT_TRUE(footer);
    auto *determine = footer->findChild<QAbstractButton *>();
    ASSERT_TRUE(determine);
    editor->tableView()->ensureWidgetVisible(determine, 0, 20);
    EXPECT_EQ(determine->text(), "确定");
    tap(determine);
    ASSERT_TRUE(waitUntil([&] { return screen() != nullptr; }));
    // Asserted before the rows are counted, because the pointer is empty on a line without
    // sharing.
    ASSERT_TRUE(detail()->shareEntity);
    ASSERT_EQ(detail()->shareEntity->areas.size(), 2);
    EXPECT_EQ(detail()->shareEntity->totalCurrency.toText(), "106.00");

    // Opened again it shows the two rows; a change left without "确定" changes nothing.
    editor = openShareEditor();
    ASSERT_TRUE(editor);
    ASSERT_TRUE((amount = shareAmountField(editor, 1)));
    EXPECT_EQ(amount->text(), "46.00");
    typeShareAmount(editor, 1, QStringLiteral("10"));
    // Two changes are pending when the editor is left: the second row reads 10 and the first has
    // been deleted. The checks below find two rows and 46.00, so neither reached the line.
    tapEditorButton(editor, 0, false);
    tap(editor->leftBarButton());
    ASSERT_TRUE(waitUntil([&] { return screen() != nullptr; }));
    ASSERT_EQ(detail()->shareEntity->areas.size(), 2);
    EXPECT_EQ(detail()->shareEntity->areas.at(1)->labelOf(QStringLiteral("share_originalCurrency")), "46.00");

    // The save carries the two share rows, linked to the line.
    fillChoices();
    RQProgressHUB::dismiss();
    tap(barButton(QStringLiteral("保存")));
    ASSERT_TRUE(waitUntil([&] { return backend().requestCount(QStringLiteral("saveBillForDraft")) == 1; }));
    // The bill travels as JSON text inside a single form field, so it is parsed before the share
    // rows can be examined.
    const QJsonObject body = QJsonDocument::fromJson(backend().lastRequest(QStringLiteral("saveBillForDraft")).field(QStringLiteral("billData")).toUtf8()).object();
    const QJsonArray shares = body.value(QLatin1String("DATA")).toObject().value(QLatin1String("share")).toArray();
    ASSERT_EQ(shares.size(), 2);
    EXPECT_EQ(shares.at(0).toObject().value(QLatin1String("share_originalCurrency")).toString(), "60.00");
    EXPECT_EQ(shares.at(1).toObject().value(QLatin1String("share_originalCurrency")).toString(), "46.00");
    // A share row names its line by number; this must be the number of the line it was split from.
    EXPECT_EQ(shares.at(1).toObject().value(QLatin1String("share_connNo")).toString(), detail()->current_area_no());
}

// A line shared out asks before its delete takes the sharing with it: "取消" keeps both, "确定"
// clears the only line and drops its sharing.
TEST_F(BillDocumentJourney, DeletingASharedLineAsksFirstAndDropsItsSharing)
{
    signInAndOpenNewTravelBill();
    typeInto(QStringLiteral("detail_notaxmoney"), QStringLiteral("100"));
    RQProgressHUB::dismiss();
    // The row is looked up and scrolled into sight again for each round, since answering the alert
    // can change the line and its cells. Null is passed on to the caller, which asserts it.
    auto lineButtons = [&]() -> RQAreaButtonsCell * {
        auto *line = shownInBill<RQAreaTableViewCell>(QStringLiteral("areaCell_1_0"));
        auto *buttons = line ? line->findChild<RQAreaButtonsCell *>() : nullptr;
        if (buttons)
            screen()->tableView()->ensureWidgetVisible(buttons, 0, 20);
        return buttons;
    };
    auto detail = [&] { return std::dynamic_pointer_cast<RQDetailAreaEntity>(screen()->receiptManager()->detailsEntity()->areas.first()); };
    RQAreaButtonsCell *buttons = lineButtons();
    ASSERT_TRUE(buttons);
    tap(buttons->shareButton());
    RQFillShareController *editor = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (editor = qobject_cast<RQFillShareController *>(topScreen())) != nullptr; }));
    auto *determine = editor->tableView()->tableFooterView()->findChild<QAbstractButton *>();
    ASSERT_TRUE(determine);
    editor->tableView()->ensureWidgetVisible(determine, 0, 20);
    // Confirming the editor unchanged is enough: the row it opens with becomes the sharing of the
    // line, which is the state the delete question needs.
    tap(determine);
    ASSERT_TRUE(waitUntil([&] { return screen() != nullptr; }));
    ASSERT_TRUE(detail()->shareEntity);

    struct Answer { const char *button; bool keeps; };
    // The order of the answers matters. "取消" leaves the line and its sharing as they were, so the
    // second round can ask the same question; after "确定" there would be no sharing left to ask
    // about.
    for (const Answer &answer : {Answer{"取消", true}, Answer{"确定", false}}) {
        SCOPED_TRACE(answer.button);
        ASSERT_TRUE((buttons = lineButtons()));
        tap(buttons->deleteButton());
        AlertViewController *alert = nullptr;
        ASSERT_TRUE(waitUntil([&] { return (alert = shownAlert(QStringLiteral("linkedRowRemovalAlert"))) != nullptr; }));
        EXPECT_EQ(alert->titleLabel()->text(), "提示");
        EXPECT_EQ(alert->messageLabel()->text(), "该明细关联了分摊数据，是否确认清除");
        tapAlertButton(QStringLiteral("linkedRowRemovalAlert"), QString::fromUtf8(answer.button));
        // The alert must be gone before the line is read, and before the next round, which would
        // otherwise find the old alert and take it for a new one.
        ASSERT_TRUE(waitUntil([&] { return !shownAlert(QStringLiteral("linkedRowRemovalAlert")); }));
        // Comparing with the flag covers both directions: the sharing has to be there after "取消"
        // and has to be missing after "确定". The amount below is treated the same way, with 100.00
        // as the kept value.
        EXPECT_EQ(detail()->shareEntity != nullptr, answer.keeps);
        EXPECT_EQ(detail()->labelOf(QStringLiteral("detail_notaxmoney")) == QLatin1String("100.00"), answer.keeps)
            << detail()->labelOf(QStringLiteral("detail_notaxmoney")).toStdString();
    }
    // The only line stays, emptied.
    EXPECT_EQ(screen()->receiptManager()->detailsEntity()->areas.size(), 1);
}

TEST_F(BillDocumentJourney, DictationSaysThereIsNoRecogniser)
{
    signInAndOpenNewTravelBill();
    QPushButton *record = nullptr;
    RQTableView *table = screen()->tableView();
    // Nothing is being typed while the list moves to the remark.
    if (QWidget *focused = QApplication::focusWidget())
        focused->clearFocus();
    // Scrolls to the end at every poll and not just once, so a list whose height is still changing
    // is followed down. The button is also fetched anew each time and may be null until its row
    // exists.
    ASSERT_TRUE(waitUntil([&] {
        table->setContentOffsetY(table->contentHeight());
        return (record = screen()->recordButton()) != nullptr && record->isVisible();
    }));
    EXPECT_EQ(record->text(), "语音识别不可用");
    EXPECT_FALSE(record->isEnabled());
    // Tapping it does nothing.
    tap(record);
    EXPECT_EQ(screen()->recordButton()->text(), "语音识别不可用");
}

// Opens the second of two photos and deletes until none is left. After the first deletion the
// browser stays open with the remaining photo; after the second it closes by itself and the bill
// is on top again.
TEST_F(BillDocumentJourney, APictureIsDeletedInThePhotoBrowserAndTheLastClosesIt)
{
    signInAndOpenNewTravelBill();
    if (QWidget *focused = QApplication::focusWidget())
        focused->clearFocus();
    ASSERT_NO_FATAL_FAILURE(addAlbumPhotos(2));
    UploadManager *uploads = screen()->receiptManager()->uploadManager();

    QWidget *tile = shownInBill<QWidget>(QStringLiteral("attachmentTile_1"));
    ASSERT_TRUE(tile);
    // The browser's bar stays its five seconds, as for a user.
    QrnOverlay::setDurationScale(1);
    tap(tile);
    PjPhotoBrowser *browser = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (browser = qobject_cast<PjPhotoBrowser *>(topScreen())) != nullptr; }));
    // The index starts at zero, so the tile named with 1 opens the second photo.
    EXPECT_EQ(browser->currentIndex(), 1u);
    // The counter is the number of photos that should remain after the round's tap: 1, then 0.
    for (int left = 1; left >= 0; --left) {
        QWidget *remove = nullptr;
        // The button is searched again in each round, and hidden ones with the same name are
        // passed over, so the tap goes to one that can be seen.
        for (QWidget *button : window()->findChildren<QWidget *>(QStringLiteral("PjPhotoBrowserDeleteButton"))) {
            if (button->isVisible())
                remove = button;
        }
        ASSERT_TRUE(remove);
        // Keeps the second deletion from following the first too closely on the clock. From a
        // start at T the first round sets T+2 seconds, and the second adds 4 to that, giving T+6.
        RQClock::setFixedNow(RQClock::now().addSecs(2 * (2 - left)));
        // One tap deletes: the browser asks nothing, the bill takes the photo away.
        tap(remove);
        ASSERT_TRUE(waitUntil([&] { return uploads->currentImages().size() == left; }));
        for (QWidget *widget : QApplication::allWidgets())
            EXPECT_FALSE(qobject_cast<AlertViewController *>(widget) && widget->isVisible());
    }
    RQClock::reset();
    // The last one gone, the bill shows again without pictures.
    ASSERT_TRUE(waitUntil([&] { return screen() != nullptr; }));
    EXPECT_TRUE(uploads->currentImages().isEmpty());
}

// A zero typed on the keypad over an amount ends as 0.00: the line's tax and the bill's amount
// follow and the save sends it.
TEST_F(BillDocumentJourney, AZeroTypedOverTheAmountBeforeTaxIsSavedAsZero)
{
    signInAndOpenNewTravelBill();
    typeInto(QStringLiteral("detail_notaxmoney"), QStringLiteral("12"));
    // These two values are preconditions. The amounts must be other than zero first, or the zeros
    // found later would prove nothing about the typing.
    ASSERT_EQ(shownValue(QStringLiteral("detail_notaxmoney")), "12.00");
    ASSERT_NE(shownValue(QStringLiteral("main_originalCurrencySum")), "0.00元");
    RQProgressHUB::dismiss();

    auto *cell = field<RQBillTailTextFieldCell>(QStringLiteral("detail_notaxmoney"));
    ASSERT_TRUE(cell);
    tap(cell->tailTextFiled());
    XKeyboardNumberView *keypad = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (keypad = shownKeypad()) != nullptr; }));
    // Empties the field with keys while the edit is still going on, so that the keypad's zero is
    // the first character entered.
    QTest::keyClick(cell->tailTextFiled(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(cell->tailTextFiled(), Qt::Key_Backspace);
    ASSERT_TRUE(cell->tailTextFiled()->text().isEmpty());
    // A zero tapped into the empty field is shown as "0.", ready for decimals. The done key then
    // turns the unfinished "0." into "0.00".
    tap(keypad->button(0));
    EXPECT_EQ(cell->tailTextFiled()->text(), "0.");
    tap(keypad->button(XKeyboardNumberView::kKeyDone));
    ASSERT_TRUE(waitUntil([&] { return cell->tailTextFiled()->text() == QLatin1String("0.00"); }))
        << cell->tailTextFiled()->text().toStdString();
    EXPECT_EQ(shownValue(QStringLiteral("detail_taxmoney")), "0.00");
    EXPECT_EQ(shownValue(QStringLiteral("detail_originalCurrencySum")), "0.00");
    EXPECT_EQ(shownValue(QStringLiteral("main_originalCurrencySum")), "0.00元");

    RQProgressHUB::dismiss();
    tap(barButton(QStringLiteral("保存")));
    ASSERT_TRUE(waitUntil([&] { return backend().requestCount(QStringLiteral("saveBillForDraft")) == 1; }));
    const QString sent = sentFields(QStringLiteral("saveBillForDraft"));
    // Searches all values of the request, so the old amount is noticed wherever it might still be
    // sent and not just in its own field.
    EXPECT_FALSE(sent.contains(QStringLiteral("12.00"))) << sent.toStdString();
    ASSERT_TRUE(waitUntil([&] { return screen()->pageStatus() == QLatin1String("billView"); }));
    ASSERT_TRUE(waitUntil([&] { return barButton(QStringLiteral("更多")) != nullptr; }));
    // Read once the saved bill has been loaded again: a stored zero must come back as 0.00 and not
    // as an empty field.
    EXPECT_EQ(shownValue(QStringLiteral("detail_notaxmoney")), "0.00");
    EXPECT_EQ(shownValue(QStringLiteral("main_originalCurrencySum")), "0.00元");
}

// A note typed only into the summary is not dropped silently: "<" asks to keep it as a draft.
TEST_F(BillDocumentJourney, ANoteTypedInTheSummaryAsksToBeSavedOnTheWayBack)
{
    signInAndOpenNewTravelBill();
    typeSummary(QStringLiteral("客户拜访"));
    RQProgressHUB::dismiss();
    tap(screen()->leftBarButton());
    AlertViewController *alert = nullptr;
    // The alert is fetched here for its message; tapAlertButton then finds it a second time by
    // name to answer it.
    ASSERT_TRUE(waitUntil([&] { return (alert = shownAlert(QStringLiteral("billLeaveAlert"))) != nullptr; }));
    EXPECT_EQ(alert->messageLabel()->text(), "是否将此单据存为草稿？");
    tapAlertButton(QStringLiteral("billLeaveAlert"), QStringLiteral("确定"));
    ASSERT_TRUE(waitUntil([&] { return backend().requestCount(QStringLiteral("saveBillForDraft")) == 1; }));
    ASSERT_TRUE(waitUntil([&] { return stack() == QStringList({"homePage", "RQBillTypeController"}); }))
        << stack().join(',').toStdString();
    // The request is searched for the note itself, because a save that was sent without it would
    // satisfy the count above.
    EXPECT_TRUE(sentFields(QStringLiteral("saveBillForDraft")).contains(QStringLiteral("客户拜访")));
}

// A saved photo deleted in the browser leaves the server with the next save and stays gone.
// The last payable amount follows the lines: what is typed over it is put right at once, and
// the field shows what the save sends.
TEST_F(BillDocumentJourney, ATypedPayableAmountShowsWhatTheSaveSends)
{
    signInAndOpenNewTravelBill();
    typeInto(QStringLiteral("detail_notaxmoney"), QStringLiteral("80"));
    RQProgressHUB::dismiss();
    typeInto(QStringLiteral("payment_payableAmount"), QStringLiteral("99.99"));
    // The amount held by the bill's data after the correction. It is the reference for the rest of
    // the test: the field must show it, and the save must send it.
    const QString held = screen()->receiptManager()->paymentsEntity()->areas.first()->labelOf(QStringLiteral("payment_payableAmount"));
    EXPECT_NE(held, "99.99");
    EXPECT_EQ(shownValue(QStringLiteral("payment_payableAmount")), held);

    // The payable amount one types and the amounts the bill works out end on one line.
    QMap<QString, int> ends;
    for (const QString &code : {QStringLiteral("payment_payableAmount"), QStringLiteral("payment_reverAmount"),
                                QStringLiteral("payment_originalCurrencySum")}) {
        // The kind of cell differs between these fields, so the three possible kinds are tried
        // until one is found.
        QWidget *cell = field<RQBillTailTextFieldCell>(code);
        if (!cell)
            cell = field<RQBillLabelImageViewCell>(code);
        if (!cell)
            cell = field<RQBillTailLabelCell>(code);
        ASSERT_TRUE(cell) << code.toStdString();
        // Lets pending layout and paint events run, so that the picture shows the row as it ends
        // up after the scrolling.
        QCoreApplication::processEvents();
        const QImage row = tvx::test::visibleImage(cell);
        int end = -1;
        // Walks the columns from the right and stops at the first that holds a pixel darker than
        // 120. In a row 400 wide whose last digit ends at 380, the columns 399 to 381 are passed
        // and 380 is kept. A row without dark pixels leaves -1.
        for (int x = row.width() - 1; x >= 0 && end < 0; --x) {
            for (int y = 0; y < row.height(); ++y) {
                if (row.pixelColor(x, y).lightness() < 120) {
                    end = x;
                    break;
                }
            }
        }
        ends.insert(code, end);
    }
    // Makes the comparisons below meaningful: a row in which no text was found has -1 and fails
    // here, while two such rows would otherwise agree with each other. The ends may differ by two
    // pixels, as digits have different shapes.
    EXPECT_GT(ends.value(QStringLiteral("payment_payableAmount")), 300);
    EXPECT_NEAR(ends.value(QStringLiteral("payment_payableAmount")), ends.value(QStringLiteral("payment_reverAmount")), 2);
    EXPECT_NEAR(ends.value(QStringLiteral("payment_originalCurrencySum")), ends.value(QStringLiteral("payment_reverAmount")), 2);

    fillChoices();
    RQProgressHUB::dismiss();
    tap(barButton(QStringLiteral("保存")));
    ASSERT_TRUE(waitUntil([&] { return backend().requestCount(QStringLiteral("saveBillForDraft")) == 1; }));
    const QJsonObject body =
        QJsonDocument::fromJson(backend().lastRequest(QStringLiteral("saveBillForDraft")).field(QStringLiteral("billData")).toUtf8()).object();
    const QJsonArray payments = body.value(QLatin1String("DATA")).toObject().value(QLatin1String("payment")).toArray();
    ASSERT_EQ(payments.size(), 1);
    EXPECT_EQ(payments.first().toObject().value(QLatin1String("payment_payableAmount")).toString(), held);
}

// Five photos from the album, the storage service refusing one: the count stays up until 0.6 s
// after the last reply, every accepted tile carries its success mark meanwhile, and then the
// refused photo leaves the bill. The browser then opens on a photo and closes on one tap.
TEST_F(BillDocumentJourney, FivePhotosWithOneRefusedAreMarkedUntilTheRunEndsAndBrowsed)
{
    QStringList files;
    for (int i = 0; i < 5; ++i) {
        QImage picture(120, 90, QImage::Format_RGB32);
        // The hue moves by 60 with each picture, from 0 to 240, so the five can be told apart.
        picture.fill(QColor::fromHsv(i * 60, 200, 160));
        files << tvx::test::profileDir() + QStringLiteral("/ticket-%1.png").arg(i);
        ASSERT_TRUE(picture.save(files.last(), "PNG"));
    }
    AttachmentCell::setAlbumPicker([files](QWidget *, int) { return files; });
    signInAndOpenNewTravelBill();
    if (QWidget *focused = QApplication::focusWidget())
        focused->clearFocus();
    QElapsedTimer sinceLastReply;
    QObject listener;
    int replies = 0;
    // Counts the replies through the upload notification, so the timer starts at the fifth reply
    // itself and not at some later poll. The observer refers to local variables of this test,
    // which have to exist while uploads are reporting.
    RQNotificationCenter::addObserver(&listener, QString::fromLatin1(kAttachUploadComeleteNotification),
                                      [&](const RQNotification &) {
                                          if (++replies == 5)
                                              sinceLastReply.start();
                                      });
    // Makes one upload fail and lets the others through. It has to be scripted before the sheet is
    // opened, because the uploads start from there.
    backend().scriptReply(DemoBackend::StorageUploadAction, DemoEnvelope::storage(QStringLiteral("500"), QStringLiteral("存储服务繁忙")), 1);

    ASSERT_NO_FATAL_FAILURE(openAlbumFromPhotoSheet());
    UploadManager *uploads = screen()->receiptManager()->uploadManager();
    ASSERT_TRUE(waitUntil([&] { return replies == 5; }));

    // The run has had its last reply: the count is still up, with each tile's mark.
    ASSERT_TRUE(RQProgressHUB::isVisible());
    EXPECT_EQ(RQProgressHUB::hudView()->text(), QStringLiteral("正在上传5张图片 \n 成功:4张,失败:1张"));
    // The refused photo is still in the list at this point, hence five records. Which one it is
    // does not matter: each record tells whether it failed, and the mark on its tile is compared
    // with that.
    const QList<StoreImage> records = uploads->currentImages();
    ASSERT_EQ(records.size(), 5);
    int refused = 0;
    for (int i = 0; i < records.size(); ++i) {
        auto *tile = shownInBill<RQProgressImageView>(QStringLiteral("attachmentTile_%1").arg(i));
        ASSERT_TRUE(tile) << i;
        refused += records.at(i).isFailImage() ? 1 : 0;
        EXPECT_EQ(tile->markName(), records.at(i).isFailImage() ? "upload_fail" : "upload_success") << i;
        EXPECT_TRUE(tile->isDimmed()) << i;
    }
    EXPECT_EQ(refused, 1);

    // 0.6 s after the last reply the run ends: the HUD goes, nothing else is said, and the
    // refused photo has left.
    ASSERT_TRUE(waitUntil([&] { return !RQProgressHUB::isVisible(); }));
    // The bound lies 50 ms below the 0.6 s, which leaves room for the inexact start and end of the
    // two timers.
    EXPECT_GE(sinceLastReply.elapsed(), 550);
    ASSERT_TRUE(waitUntil([&] { return uploads->currentImages().size() == 4; }));
    EXPECT_FALSE(RQProgressHUB::isVisible());
    // The four that remain must be the accepted ones, which the number alone would not show.
    for (const StoreImage &record : uploads->currentImages())
        EXPECT_TRUE(record.isUploaded);

    // The third photo in the browser, sliding in with its bars shown: "<" leads back on its first
    // tap, tapped on the window as a finger does, twice over.
    QrnOverlay::setDurationScale(1);
    // Gives the change of screens a real duration, so that the tap on "<" is tried on a browser
    // that has slid in. The second round shows that it works again after a return.
    BaseNavigationController::setTransitionDuration(300);
    for (int opening = 0; opening < 2; ++opening) {
        QWidget *tile = shownInBill<QWidget>(QStringLiteral("attachmentTile_2"));
        ASSERT_TRUE(tile) << opening;
        ASSERT_TRUE(tvx::test::tapOnWindow(tile));
        PjPhotoBrowser *browser = nullptr;
        ASSERT_TRUE(waitUntil([&] { return (browser = qobject_cast<PjPhotoBrowser *>(topScreen())) != nullptr; })) << opening;
        // Waits until the browser has reached its final position and shows the third page. A tap
        // aimed at a position in the window would miss a button that is still moving.
        ASSERT_TRUE(waitUntil([&] { return browser->pos() == QPoint(0, 0) && browser->pageDisplayedAtIndex(2); })) << opening;
        EXPECT_FALSE(browser->areControlsHidden());
        // QPointer turns null when the browser is destroyed, which a plain pointer could not tell.
        // The next round waits for that, so its search cannot meet the old browser.
        QPointer<PjPhotoBrowser> gone(browser);
        ASSERT_TRUE(tvx::test::tapOnWindow(browser->leftBarButton()));
        ASSERT_TRUE(waitUntil([&] { return screen() != nullptr; }, 2000)) << "the first tap on < did nothing, opening " << opening;
        // The next tap comes once the browser has slid away.
        ASSERT_TRUE(waitUntil([&] { return gone.isNull(); }));
    }
    // The duration is set for the class and not for one screen, so it is put back to zero before
    // the test ends.
    BaseNavigationController::setTransitionDuration(0);
}

// Deletes one of two photos from a bill that is already saved. The deletion is a change to the
// bill, so leaving asks first; confirming sends the deletion to the backend, and the bill opened
// again has a single photo.
TEST_F(BillDocumentJourney, APhotoDeletedAfterASaveStaysDeleted)
{
    signInAndOpenNewTravelBill();
    addAlbumPhotos(2);
    typeInto(QStringLiteral("detail_notaxmoney"), QStringLiteral("30"));
    RQProgressHUB::dismiss();
    tap(barButton(QStringLiteral("保存")));
    ASSERT_TRUE(waitUntil([&] { return screen()->pageStatus() == QLatin1String("billView"); }));
    // Fetched after the save and followed by a wait for both photos, so the deletion starts from
    // the complete saved bill.
    UploadManager *uploads = screen()->receiptManager()->uploadManager();
    ASSERT_TRUE(waitUntil([&] { return uploads->currentImages().size() == 2; }));
    const QString mainId = screen()->billId();
    ASSERT_TRUE(waitUntil([&] { return barButton(QStringLiteral("更多")) != nullptr; }));
    RQProgressHUB::dismiss();

    QWidget *tile = shownInBill<QWidget>(QStringLiteral("attachmentTile_0"));
    ASSERT_TRUE(tile);
    // The browser's bar stays its five seconds, as for a user.
    QrnOverlay::setDurationScale(1);
    tap(tile);
    PjPhotoBrowser *browser = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (browser = qobject_cast<PjPhotoBrowser *>(topScreen())) != nullptr; }));
    QWidget *remove = nullptr;
    for (QWidget *button : window()->findChildren<QWidget *>(QStringLiteral("PjPhotoBrowserDeleteButton"))) {
        if (button->isVisible())
            remove = button;
    }
    ASSERT_TRUE(remove);
    // The browser asks nothing: the bill takes the photo away.
    tap(remove);
    ASSERT_TRUE(waitUntil([&] { return uploads->currentImages().size() == 1; }));
    // One photo is left, so the browser stays open and has to be closed by hand.
    tapBack();
    ASSERT_TRUE(waitUntil([&] { return screen() != nullptr; }));

    // Leaving now asks; the save takes the deletion to the server.
    tap(screen()->leftBarButton());
    tapAlertButton(QStringLiteral("billLeaveAlert"), QStringLiteral("确定"));
    ASSERT_TRUE(waitUntil([&] { return backend().requestCount(QStringLiteral("deleteAttachmentInfoApp")) == 1; }));
    // Two screens mean that the bill has closed and the list of bill types is on top; the way home
    // starts from there.
    ASSERT_TRUE(waitUntil([&] { return stack().size() == 2; })) << stack().join(',').toStdString();
    tapBackToHome();
    openFromMyBills(mainId);
    // The photos are counted once the action bar of the reopened bill is up, so the count belongs
    // to the bill as it was loaded.
    ASSERT_TRUE(waitUntil([&] { return barButton(QStringLiteral("更多")) != nullptr; }));
    EXPECT_EQ(screen()->receiptManager()->uploadManager()->currentImages().size(), 1);
}

} // namespace
