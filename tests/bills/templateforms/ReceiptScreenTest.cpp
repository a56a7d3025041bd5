#include "AlertViewController.h"
#include "RQAlertView.h"
#include "BillTestFixture.h"
#include "RQBillTailTextFieldCell.h"
#include "RQButton.h"
#include "RQReceiptBottomView.h"
#include "RQReceiptBottomViewDelegate.h"
#include "RQReceiptManager.h"
#include "RQReceiptViewController.h"
#include "TestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QList>
#include <QPair>
#include <QTest>
#include <QWidget>

namespace {

RQDefaultEntity receiptBarEntry(const QString &label, const QString &value)
{
    RQDefaultEntity entry;
    entry.LABEL = label;
    entry.VALUE = value;
    return entry;
}

class ReceiptBarRecorder : public RQReceiptBottomViewDelegate
{
public:
    void bottomViewAction(qint64 index, const QString &selName) override { reports.append({index, selName}); }
    QList<QPair<qint64, QString>> reports;
};

AlertViewController *receiptShownAlert(const QString &name)
{
    for (QWidget *widget : QApplication::allWidgets()) {
        auto *alert = qobject_cast<AlertViewController *>(widget);
        if (alert && alert->objectName() == name)
            return alert;
    }
    return nullptr;
}

class ReceiptBarTest : public BillTest
{
protected:
    void TearDown() override
    {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (widget != &m_host)
                widget->deleteLater();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        BillTest::TearDown();
    }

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
    const Case cases[] = {
        {1, {"保存"}}, {2, {"保存", "提交"}}, {3, {"保存", "提交", "删除"}}, {4, {"保存", "提交", "更多"}},
    };
    for (const Case &c : cases) {
        RQReceiptBottomView *bar = makeBar(all.mid(0, c.entries));
        QStringList shown;
        for (RQButton *button : {bar->leftButton(), bar->middleButton(), bar->rightButton()}) {
            if (!button->isHidden())
                shown << button->title();
        }
        EXPECT_EQ(shown, c.titles) << c.entries;
        // Buttons share the row with a gap of 5% between them.
        const int width = bar->leftButton()->width();
        EXPECT_NEAR(width, (400 - 400 * 0.05 * (c.entries >= 3 ? 2 : c.entries - 1)) / std::min(c.entries, 3), 1.0);
    }
}

TEST_F(ReceiptBarTest, KnownActionsReportTheirCodesAndUnknownOnesDoNothing)
{
    const QList<QPair<QString, qint64>> codes = {
        {"backOutFlow", 0}, {"flowReminders", 1}, {"addEndorse", 2}, {"billRed", 3}, {"billSave", 4},
        {"billSubmit", 5},  {"sendInfo", 6},      {"oneKeyExpense", 7}, {"click01", 8}, {"click02", 9},
    };
    for (const auto &[name, code] : codes) {
        m_recorder.reports.clear();
        RQReceiptBottomView *bar = makeBar({receiptBarEntry("按钮", name)});
        bar->leftButton()->click();
        ASSERT_EQ(m_recorder.reports.size(), 1) << name.toStdString();
        EXPECT_EQ(m_recorder.reports.first().first, code) << name.toStdString();
        EXPECT_EQ(m_recorder.reports.first().second, name);
    }

    // Agreeing is submitting.
    m_recorder.reports.clear();
    makeBar({receiptBarEntry("同意", "wfAgree")})->leftButton()->click();
    ASSERT_EQ(m_recorder.reports.size(), 1);
    EXPECT_EQ(m_recorder.reports.first(), qMakePair(qint64(5), QStringLiteral("billSubmit")));

    // A name outside the table keeps its title and runs nothing.
    m_recorder.reports.clear();
    RQReceiptBottomView *odd = makeBar({receiptBarEntry("奇怪", "deleteAllBills"), receiptBarEntry("保存 ", "billsave")});
    EXPECT_EQ(odd->leftButton()->title(), "奇怪");
    odd->leftButton()->click();
    odd->middleButton()->click();
    EXPECT_TRUE(m_recorder.reports.isEmpty());
    EXPECT_FALSE(odd->performAction(QStringLiteral("deleteAllBills")));
}

TEST_F(ReceiptBarTest, ReturnGoesToTheHostOnlyInTheNormalModeAndFinishingAsksFirst)
{
    QStringList called;
    RQReceiptBottomView *bar = makeBar({receiptBarEntry("退回", "backFlow"), receiptBarEntry("终止", "billFinish")});
    bar->setActionCallBack([&called](const QString &key) { called << key; });
    bar->setMode(1);
    bar->leftButton()->click();
    EXPECT_TRUE(called.isEmpty());
    bar->setMode(0);
    bar->leftButton()->click();
    EXPECT_EQ(called, QStringList{"backFlow"});

    // Ending the workflow is asked about; "取消" sends nothing and calls nobody.
    bar->middleButton()->click();
    AlertViewController *alert = receiptShownAlert(QStringLiteral("billFinishAlert"));
    ASSERT_TRUE(alert);
    ASSERT_EQ(alert->buttons().size(), 2);
    EXPECT_EQ(alert->buttons().at(0)->text(), "取消");
    alert->buttons().at(0)->click();
    EXPECT_EQ(called, QStringList{"backFlow"});
    EXPECT_TRUE(m_recorder.reports.isEmpty());
}

TEST_F(BillTest, PageStatusesAndEntrancesMatchAndUnknownStatusesAreRefused)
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
    // A push's status outside the five is not passed on to the server.
    screen.setPageStatus(QStringLiteral("billIn' OR 1=1"));
    EXPECT_EQ(screen.pageStatus(), "flowTask");
    EXPECT_EQ(screen.entranceType(), 3u);
    screen.setPageStatus(QString());
    EXPECT_EQ(screen.pageStatus(), "billIn");
    EXPECT_EQ(screen.entranceType(), 1u);
}

TEST_F(BillTest, OverStandardReasonJoinsTheRemarkOnceAfterASeparator)
{
    RQReceiptViewController screen;
    screen.receiptManager()->setReceiptEntity(billReceipt(QStringLiteral("travel-reimbursement")));
    const BaseAreaRef main = screen.receiptManager()->mainEntity();
    main->setLabel(QStringLiteral("main_remark"), QStringLiteral("深圳出差"));
    ASSERT_TRUE(screen.appendOverStandardReason(QStringLiteral("客户加会")));
    EXPECT_EQ(main->labelOf(QStringLiteral("main_remark")), "深圳出差；客户加会");
    main->setLabel(QStringLiteral("main_remark"), QString());
    ASSERT_TRUE(screen.appendOverStandardReason(QStringLiteral("客户加会")));
    EXPECT_EQ(main->labelOf(QStringLiteral("main_remark")), "客户加会");

    // A form without a remark row says so instead of dropping the reason.
    RQReceiptViewController bare;
    EXPECT_FALSE(bare.appendOverStandardReason(QStringLiteral("客户加会")));
}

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
