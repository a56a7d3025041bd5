/*
 * Checks the bottom action bar of a receipt screen, the screen's status and alert handling, and
 * the text rule of the bill tail field. The bar tests build a bar under a shared host widget,
 * click its buttons and read what a recording delegate was told. The screen tests load a receipt
 * built from a named template into a view controller and then inspect its manager, the keypad's
 * class-wide minus-key state or the HUD. Most bar and screen cases are tables run in a loop, so
 * shared state such as the recorder must be cleared between cases.
 */
#include "BillTestFixture.h"
#include "RQBillTailTextFieldCell.h"
#include "RQButton.h"
#include "RQReceiptBottomView.h"
#include "RQReceiptBottomViewDelegate.h"
#include "RQReceiptManager.h"
#include "RQReceiptViewController.h"
#include "TestSupport.h"
#include "TmvAlertInputView.h"
#include "RQProgressHUB.h"
#include "RQHUDView.h"
#include "TmvPlacehoderTextView.h"
#include <QPushButton>
#include "XKeyboardNumberView.h"

#include <QAbstractButton>
#include <QApplication>
#include <QJsonArray>
#include <QList>
#include <QPair>
#include <QTest>
#include <QWidget>

namespace {

// LABEL becomes the button's title and VALUE the action name the bar looks up, so ("保存",
// "billSave") gives a button titled 保存 that reports code 4.
RQDefaultEntity receiptBarEntry(const QString &label, const QString &value)
{
    RQDefaultEntity entry;
    entry.LABEL = label;
    entry.VALUE = value;
    return entry;
}

// Stores the bar's reports in call order as (code, name) pairs. Nothing empties the list by
// itself, so a test that clicks several bars clears it before each expectation on its size.
class ReceiptBarRecorder : public RQReceiptBottomViewDelegate
{
public:
    void bottomViewAction(qint64 index, const QString &selName) override { reports.append({index, selName}); }
    QList<QPair<qint64, QString>> reports;
};

class ReceiptBarTest : public BillTest
{
protected:
    // Deletes windows a test left open, so that they cannot show up in the widget searches of a
    // later test. The host is skipped because it is a member of the fixture and is destroyed with
    // it; deleting it here as well would free it twice.
    void TearDown() override
    {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (widget != &m_host)
                widget->deleteLater();
        }
        // deleteLater only queues the deletion, and no event loop runs at this point, so the
        // queued deletions are delivered by hand before the base fixture tears down.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        BillTest::TearDown();
    }

    // Builds a bar 400 pixels wide, the width that the geometry expectations are computed from.
    // The host is its parent and owns it, so callers keep a plain pointer and don't delete it;
    // bars from earlier loop rounds live on until the host goes.
    RQReceiptBottomView *makeBar(const QList<RQDefaultEntity> &buttons)
    {
        auto *bar = new RQReceiptBottomView(&m_host);
        bar->resize(400, RQReceiptBottomView::kRowHeight);
        bar->setDelegate(&m_recorder);
        bar->setButtons(buttons);
        return bar;
    }

    QWidget m_host;
    ReceiptBarRecorder m_recorder;
};

TEST_F(ReceiptBarTest, ShowsUpToThreeButtonsAndPutsTheRestBehindMore)
{
    const QList<RQDefaultEntity> all = {receiptBarEntry("保存", "billSave"), receiptBarEntry("提交", "billSubmit"),
                                        receiptBarEntry("删除", "billDelete"), receiptBarEntry("抄送", "sendInfo")};
    struct Case {
        int entries;
        QStringList titles;
    };
    // Up to three entries each get their own button. With four, the third button turns into 更多, so
    // 删除 is no longer shown directly although it would fit in a row of three.
    const Case cases[] = {
        {1, {"保存"}}, {2, {"保存", "提交"}}, {3, {"保存", "提交", "删除"}}, {4, {"保存", "提交", "更多"}},
    };
    for (const Case &c : cases) {
        RQReceiptBottomView *bar = makeBar(all.mid(0, c.entries));
        QStringList shown;
        // Unused buttons are hidden rather than removed, so all three pointers can be read
        // whatever the number of entries. isHidden looks at the button's own flag and works
        // although the host is never shown.
        for (RQButton *button : {bar->leftButton(), bar->middleButton(), bar->rightButton()}) {
            if (!button->isHidden())
                shown << button->title();
        }
        EXPECT_EQ(shown, c.titles) << c.entries;
        // Buttons fill the row from its left edge to its right edge, 5% of its width apart.
        QList<QRect> frames;
        for (RQButton *button : {bar->leftButton(), bar->middleButton(), bar->rightButton()}) {
            if (!button->isHidden())
                frames << button->geometry();
        }
        // The overflow button counts as the third one, so four entries are laid out like three.
        const int shownCount = std::min(c.entries, 3);
        // The gaps are taken off first and the rest is shared out: one button is 400 wide, two are
        // (400 - 20) / 2 = 190, three are (400 - 40) / 3 = 120. One pixel of tolerance allows for
        // rounding to whole pixels.
        for (const QRect &frame : frames)
            EXPECT_NEAR(frame.width(), (400 - 400 * 0.05 * (shownCount - 1)) / shownCount, 1.0) << c.entries;
        EXPECT_EQ(frames.first().left(), 0) << c.entries;
        // QRect::right() is left + width - 1, so the last pixel of a 400 wide row is 399. The gap
        // below subtracts 1 for the same reason: a button ending at 119 and the next starting at
        // 140 are 20 apart.
        EXPECT_EQ(frames.last().right(), 400 - 1) << c.entries;
        for (int i = 1; i < frames.size(); ++i)
            EXPECT_EQ(frames.at(i).left() - frames.at(i - 1).right() - 1, 20) << c.entries << " gap " << i;
    }
}

// Style 0 is the filled look and style 1 the other one. The main action is picked by action name,
// not by position: 提交 is filled in second place, while a submit pushed behind 更多 doesn't count and
// the first button takes over.
TEST_F(ReceiptBarTest, TheStepsMainActionIsTheFilledButton)
{
    struct Case {
        QList<RQDefaultEntity> entries;
        QString filled;
    };
    const QList<Case> cases = {
        {{receiptBarEntry("同意", "wfAgree"), receiptBarEntry("退回", "backFlow"), receiptBarEntry("加签", "addEndorse")}, "同意"},
        {{receiptBarEntry("保存", "billSave"), receiptBarEntry("提交", "billSubmit")}, "提交"},
        {{receiptBarEntry("确定", "click01")}, "确定"},
        // Without a submit or agree the first button leads; "更多" never does.
        {{receiptBarEntry("保存", "billSave"), receiptBarEntry("删除", "billDelete"), receiptBarEntry("抄送", "sendInfo"),
          receiptBarEntry("提交", "billSubmit")},
         "保存"},
    };
    for (const Case &c : cases) {
        RQReceiptBottomView *bar = makeBar(c.entries);
        QStringList filled;
        for (RQButton *button : {bar->leftButton(), bar->middleButton(), bar->rightButton()}) {
            if (button->isHidden())
                continue;
            EXPECT_TRUE(button->style() == 0 || button->style() == 1) << button->title().toStdString();
            if (button->style() == 0)
                filled << button->title();
        }
        // Comparing whole lists also catches a bar with two filled buttons or with none.
        EXPECT_EQ(filled, QStringList{c.filled}) << c.filled.toStdString();
    }
    // A bar laid out again for the next step moves the filled button with the main action.
    RQReceiptBottomView *bar = makeBar(cases.at(1).entries);
    // The first layout fills the middle button (提交) and the second the left one (同意), so a style
    // left over from the earlier layout would show on either button.
    bar->setButtons(cases.at(0).entries);
    EXPECT_EQ(bar->leftButton()->style(), 0u);
    EXPECT_EQ(bar->middleButton()->style(), 1u);
}

// The numbers are the contract between the bar and its delegate: the host receives the code
// together with the name. Renumbering an action here means changing whatever acts on the code too.
TEST_F(ReceiptBarTest, KnownActionsReportTheirCodesAndUnknownOnesDoNothing)
{
    const QList<QPair<QString, qint64>> codes = {
        {"backOutFlow", 0}, {"flowReminders", 1}, {"addEndorse", 2}, {"billRed", 3}, {"billSave", 4},
        {"billSubmit", 5},  {"sendInfo", 6},      {"oneKeyExpense", 7}, {"click01", 8}, {"click02", 9},
    };
    for (const auto &[name, code] : codes) {
        m_recorder.reports.clear();
        // A new bar per name keeps a click from running an action bound by the previous round.
        RQReceiptBottomView *bar = makeBar({receiptBarEntry("按钮", name)});
        bar->leftButton()->click();
        // Stops the test here if nothing was reported, since first() must not be called on an
        // empty list.
        ASSERT_EQ(m_recorder.reports.size(), 1) << name.toStdString();
        EXPECT_EQ(m_recorder.reports.first().first, code) << name.toStdString();
        EXPECT_EQ(m_recorder.reports.first().second, name);
    }

    // Agreeing is submitting.
    m_recorder.reports.clear();
    // The delegate gets the name billSubmit, not wfAgree, so a host cannot tell agreeing from
    // submitting by this report.
    makeBar({receiptBarEntry("同意", "wfAgree")})->leftButton()->click();
    ASSERT_EQ(m_recorder.reports.size(), 1);
    EXPECT_EQ(m_recorder.reports.first(), qMakePair(qint64(5), QStringLiteral("billSubmit")));

    // A name outside the table keeps its title and runs nothing.
    m_recorder.reports.clear();
    // The second entry differs from billSave only in its small s: names are matched with regard to
    // case. Both buttons are on a fresh bar, because on a reused one an unknown name would run the
    // earlier action.
    RQReceiptBottomView *odd = makeBar({receiptBarEntry("奇怪", "deleteAllBills"), receiptBarEntry("保存 ", "billsave")});
    EXPECT_EQ(odd->leftButton()->title(), "奇怪");
    odd->leftButton()->click();
    odd->middleButton()->click();
    EXPECT_TRUE(m_recorder.reports.isEmpty());
    EXPECT_FALSE(odd->performAction(QStringLiteral("deleteAllBills")));
}

// backFlow takes a path of its own: it goes to the action callback with its name as key and
// doesn't reach the delegate. In mode 1 the click is dropped; back in mode 0 the same button works
// without a new setButtons call.
TEST_F(ReceiptBarTest, ReturnGoesToTheHostOnlyInTheNormalMode)
{
    QStringList called;
    RQReceiptBottomView *bar = makeBar({receiptBarEntry("退回", "backFlow")});
    bar->setActionCallBack([&called](const QString &key) { called << key; });
    bar->setMode(1);
    bar->leftButton()->click();
    EXPECT_TRUE(called.isEmpty());
    bar->setMode(0);
    bar->leftButton()->click();
    EXPECT_EQ(called, QStringList{"backFlow"});
    EXPECT_TRUE(m_recorder.reports.isEmpty());
}

// Setting buttons again replaces the titles in each case, but the action changes only when the new
// name is known. After billSave then deleteAllBills, the button reads 奇怪 and still reports (4,
// billSave). The binding is kept per position, as the middle and right rows show.
TEST_F(ReceiptBarTest, LayingOutAgainRebindsKnownNamesAndUnknownOnesKeepTheEarlierAction)
{
    using Report = QPair<qint64, QString>;
    struct Case {
        const char *name;
        QList<RQDefaultEntity> first;  // empty: a fresh bar
        QList<RQDefaultEntity> second;
        int button;                    // 0 left, 1 middle, 2 right
        QString title;
        QList<Report> reports;
    };
    const RQDefaultEntity save = receiptBarEntry("保存", "billSave");
    const RQDefaultEntity submit = receiptBarEntry("提交", "billSubmit");
    const RQDefaultEntity urge = receiptBarEntry("催办", "flowReminders");
    const RQDefaultEntity send = receiptBarEntry("抄送", "sendInfo");
    const RQDefaultEntity odd = receiptBarEntry("奇怪", "deleteAllBills");
    const RQDefaultEntity misspelt = receiptBarEntry("保存 ", "billsave");
    const Case cases[] = {
        {"fresh bar, unknown name", {}, {odd}, 0, "奇怪", {}},
        {"known then known", {save}, {submit}, 0, "提交", {{5, "billSubmit"}}},
        {"known then unknown", {save}, {odd}, 0, "奇怪", {{4, "billSave"}}},
        {"known then misspelt", {send}, {misspelt}, 0, "保存 ", {{6, "sendInfo"}}},
        {"middle: known then unknown", {save, urge}, {save, odd}, 1, "奇怪", {{1, "flowReminders"}}},
        {"right: known then unknown", {save, urge, send}, {save, urge, odd}, 2, "奇怪", {{6, "sendInfo"}}},
    };
    for (const Case &c : cases) {
        m_recorder.reports.clear();
        // An empty first list still passes through setButtons once, which must bind nothing, as
        // the fresh bar row expects no report.
        RQReceiptBottomView *bar = makeBar(c.first);
        bar->setButtons(c.second);
        RQButton *button = QList<RQButton *>{bar->leftButton(), bar->middleButton(), bar->rightButton()}.at(c.button);
        ASSERT_FALSE(button->isHidden()) << c.name;
        EXPECT_EQ(button->title(), c.title) << c.name;
        button->click();
        EXPECT_EQ(m_recorder.reports, c.reports) << c.name;
    }
}

// Entrance and status are set through each other: 4 gives completeFlowTask, and flowTask gives 3.
// The mapping is not one to one, since entrance 6 also reads completeFlowTask, so the status alone
// doesn't tell the entrance. A null status resets both to billIn and 1.
TEST_F(BillTest, PageStatusesAndEntrancesMatchAndUnknownStatusesGoAsTheyAre)
{
    RQReceiptViewController screen;
    EXPECT_EQ(screen.entranceType(), 1u);
    EXPECT_EQ(screen.pageStatus(), "billIn");
    screen.setEntranceType(4);
    EXPECT_EQ(screen.pageStatus(), "completeFlowTask");
    screen.setEntranceType(6);
    EXPECT_EQ(screen.entranceType(), 6u);
    EXPECT_EQ(screen.pageStatus(), "completeFlowTask");
    screen.setPageStatus(QStringLiteral("flowTask"));
    EXPECT_EQ(screen.entranceType(), 3u);
    // A status outside the five is sent to the server as it is; the entrance stays.
    screen.setPageStatus(QStringLiteral("auditTask"));
    EXPECT_EQ(screen.pageStatus(), "auditTask");
    EXPECT_EQ(screen.entranceType(), 3u);
    screen.setPageStatus(QString());
    EXPECT_EQ(screen.pageStatus(), "billIn");
    EXPECT_EQ(screen.entranceType(), 1u);
}

// The minus key is a class-wide switch of the keypad, not a property of one screen, so the screen
// has to turn it on for bill type 6 and off again for other bills and on its own destruction.
TEST_F(BillTest, AnOpenAdjustmentBillGivesTheNumberKeypadItsMinusKey)
{
    RQReceiptEntity adjustment = billReceipt(QStringLiteral("travel-reimbursement"));
    adjustment.BILLTYPE = 6;
    const RQReceiptEntity other = billReceipt(QStringLiteral("travel-reimbursement"));
    // Guards the comparison: if the template itself were of type 6, the switch back below would
    // prove nothing.
    ASSERT_NE(other.BILLTYPE, 6u);
    {
        // The inner block exists so that the screen is destroyed before the last expectation.
        RQReceiptViewController screen;
        EXPECT_FALSE(XKeyboardNumberView::offersMinusKey());
        screen.applyReceipt(adjustment);
        EXPECT_TRUE(XKeyboardNumberView::offersMinusKey());
        // Another kind of bill loaded on the same screen takes the key away again.
        screen.applyReceipt(other);
        EXPECT_FALSE(XKeyboardNumberView::offersMinusKey());
        screen.applyReceipt(adjustment);
        EXPECT_TRUE(XKeyboardNumberView::offersMinusKey());
    }
    // Leaving the bill takes it away too.
    EXPECT_FALSE(XKeyboardNumberView::offersMinusKey());
}

// The reason is appended to the existing summary without a separator: 出差 plus 客户会议 gives 出差客户会议.
// The return value tells whether a remark row took it; for the loan form and for no form it is
// false and the summaries stay as they were.
TEST_F(BillTest, OverStandardReasonGoesStraightAfterTheSummaryOfEveryRemarkRow)
{
    // Every row with a summary column, as "area=summary".
    auto summaries = [](RQReceiptManager *manager) {
        QStringList shown;
        for (const RQAreasRef &list : std::as_const(manager->areasArray)) {
            for (const BaseAreaRef &row : std::as_const(list->areas)) {
                // Asks for the column, not for its text, so a remark row with an empty summary is
                // still listed, as "remark=".
                if (row->findColumnWithKey(QStringLiteral("main_remark")))
                    shown << row->areaCode + QLatin1Char('=') + row->labelOf(QStringLiteral("main_remark"));
            }
        }
        return shown;
    };
    const QJsonObject daily = billTemplateReply(QStringLiteral("daily-reimbursement"));
    QJsonObject twoRemarkRows = daily;
    QJsonArray areas = twoRemarkRows.value(QLatin1String("TEMPLATE")).toArray();
    // Walks the untouched daily reply while appending to a separate array, so the added row isn't
    // visited again and the result has exactly one copy more per remark area.
    for (const QJsonValue &area : daily.value(QLatin1String("TEMPLATE")).toArray()) {
        if (area.toObject().value(QLatin1String("AREA_CODE")).toString() == QLatin1String("remark"))
            areas.append(area);
    }
    // QJsonObject hands out values by copy, so the longer array has to be written back to take
    // effect.
    twoRemarkRows.insert(QStringLiteral("TEMPLATE"), areas);
    struct Case {
        const char *name;
        QJsonObject reply;
        QString summary;
        bool appended;
        QStringList after;
    };
    const Case cases[] = {
        {"remark row", daily, QStringLiteral("出差"), true, {QStringLiteral("remark=出差客户会议")}},
        {"empty remark row", daily, QString(), true, {QStringLiteral("remark=客户会议")}},
        {"two remark rows", twoRemarkRows, QStringLiteral("出差"), true,
         {QStringLiteral("remark=出差客户会议"), QStringLiteral("remark=出差客户会议")}},
        // The loan form keeps its summary in the main row.
        {"summary outside a remark row", billTemplateReply(QStringLiteral("loan")), QStringLiteral("出差"), false,
         {QStringLiteral("main=出差")}},
        {"no form", QJsonObject(), QString(), false, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        RQReceiptViewController screen;
        screen.receiptManager()->setReceiptEntity(RQReceiptEntity::fromReplyData(c.reply));
        // Gives the rows their starting summary after loading, since setting the receipt entity is
        // what fills areasArray.
        for (const RQAreasRef &list : std::as_const(screen.receiptManager()->areasArray)) {
            for (const BaseAreaRef &row : std::as_const(list->areas))
                row->setLabel(QStringLiteral("main_remark"), c.summary);
        }
        EXPECT_EQ(screen.appendOverStandardReason(QStringLiteral("客户会议")), c.appended);
        EXPECT_EQ(summaries(screen.receiptManager()), c.after);
    }
}

TEST_F(BillTest, AReasonTypedForAFormWithoutARemarkRowSaysWhyTheBillIsNotSent)
{
    // The loan form keeps its summary in the main row: the typed reason has nowhere to go.
    RQReceiptViewController screen;
    screen.resize(375, 667);
    screen.show();
    screen.receiptManager()->setReceiptEntity(RQReceiptEntity::fromReplyData(billTemplateReply(QStringLiteral("loan"))));
    screen.alertWindow(QJsonObject{{QStringLiteral("type"), QStringLiteral("standardAlertFlag")},
                                   {QStringLiteral("message"), QStringLiteral("超出差旅标准")}});
    TmvAlertInputView *reason = nullptr;
    // The input is looked up among all widgets by object name and must be visible; polling gives
    // the alert time to appear.
    ASSERT_TRUE(tvx::test::waitUntil([&] {
        for (QWidget *widget : QApplication::allWidgets()) {
            if (widget->objectName() == QLatin1String("overStandardInput") && widget->isVisible())
                reason = qobject_cast<TmvAlertInputView *>(widget);
        }
        return reason != nullptr;
    }));
    ASSERT_TRUE(tvx::test::tapAndType(reason->textView(), QStringLiteral("客户会议")));
    ASSERT_TRUE(tvx::test::tapOnWindow(reason->okbtn()));
    // Gives an empty string while no HUD is showing, so one helper serves both as the condition to
    // wait for and as the text to compare.
    auto hudText = [] {
        RQHUDView *hud = RQProgressHUB::hudView();
        return hud && hud->isShowing() ? hud->text() : QString();
    };
    ASSERT_TRUE(tvx::test::waitUntil([&] { return !hudText().isEmpty(); }));
    EXPECT_EQ(hudText(), "单据没有摘要栏，无法填写超标原因");
    // isBypass stays false and the main row's summary stays empty, so a reason that couldn't be
    // stored neither waives the standard nor leaks into another row.
    EXPECT_FALSE(screen.receiptManager()->isBypass);
    EXPECT_EQ(screen.receiptManager()->mainEntity()->labelOf(QStringLiteral("main_remark")), "");
}

// With the decimal flag alone the text is rounded to two places, 0.125 to 0.13. The whole flag
// wins over it and cuts off rather than rounds, so 12.7 becomes 12. Text that is no number becomes
// empty, not 0.00, and without either flag it passes unchanged.
TEST(BillFieldTextTest, AmountsAreRoundedToCentsAndNumbersToWholeUnits)
{
    struct Case {
        const char *typed;
        bool decimal;
        bool whole;
        const char *handed;
    };
    const Case cases[] = {
        {"100", true, false, "100.00"}, {"0.125", true, false, "0.13"}, {"", true, false, ""},
        {"abc", true, false, ""},       {"12.7", true, true, "12"},     {"0.06", false, false, "0.06"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(RQBillTailTextFieldCell::normalizedText(QString::fromUtf8(c.typed), c.decimal, c.whole), QString::fromUtf8(c.handed))
            << c.typed;
}

} // namespace
