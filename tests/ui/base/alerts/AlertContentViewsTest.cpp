#include "AlertTestSupport.h"
#include "PlaceholderTextView.h"
#include "RQAlertTableCell.h"
#include "RQAlertTableView.h"
#include "RQAlertTextView.h"
#include "RQAlertView.h"
#include "RQBaseButton.h"
#include "RQColor.h"
#include "RQDialogCardView.h"
#include "RQTableView.h"

#include <QInputMethodEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using AlertContentViewsTest = AlertWindowTest;

namespace {
RQAlertTableCell *rowCell(RQAlertTableView *view, int row)
{
    return qobject_cast<RQAlertTableCell *>(view->tableView()->cellForRowAtIndexPath({0, row}));
}

QList<int> markedRows(RQAlertTableView *view)
{
    QList<int> rows;
    for (int row = 0; row < view->tableView()->numberOfRowsInSection(0); ++row) {
        if (!rowCell(view, row)->markImageView()->isHidden())
            rows.append(row);
    }
    return rows;
}

QColor counterColour(RQAlertTextView *view)
{
    return view->textCountLabel()->palette().color(QPalette::WindowText);
}
} // namespace

TEST_F(AlertContentViewsTest, ChoiceListMarksTheTappedRowAndOwnerReadsItOnConfirm)
{
    auto *choice = new RQAlertTableView();
    choice->setDataSource({QStringLiteral("因公出差"), QStringLiteral("会议培训"), QStringLiteral("其他")});
    auto *container = new RQAlertView();
    container->setContainerView(choice);
    QList<qint64> confirmed;
    QObject::connect(choice->confirmBtn(), &QPushButton::clicked, container, [&, container, choice] {
        confirmed.append(choice->selectIndex());
        container->close();
    });
    container->showInView(nullptr);

    ASSERT_EQ(choice->tableView()->numberOfRowsInSection(0), 3);
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(choice->tableView()->rectForRowAtIndexPath({0, row}).height(), 40);
    EXPECT_EQ(markedRows(choice), QList<int>{0});
    EXPECT_EQ(rowCell(choice, 2)->headLabel()->text(), QStringLiteral("其他"));

    QTest::mouseClick(rowCell(choice, 2), Qt::LeftButton);
    EXPECT_EQ(choice->selectIndex(), 2);
    EXPECT_EQ(markedRows(choice), QList<int>{2});

    QTest::mouseClick(choice->confirmBtn(), Qt::LeftButton);
    EXPECT_EQ(confirmed, QList<qint64>{2});
    EXPECT_TRUE(container->isClosed());
}

TEST_F(AlertContentViewsTest, EmptyListKeepsTheChoiceAndLeavesNoRowToTap)
{
    RQAlertTableView choice;
    choice.setDataSource({QStringLiteral("甲"), QStringLiteral("乙"), QStringLiteral("丙")});
    choice.tableView()->selectRowAtIndexPath({0, 1});
    ASSERT_EQ(choice.selectIndex(), 1);
    choice.setDataSource({});
    EXPECT_EQ(choice.selectIndex(), 1);
    EXPECT_EQ(choice.tableView()->numberOfRowsInSection(0), 0);
    // A stale tap names a row the list no longer has: it changes nothing.
    choice.tableViewDidSelectRowAtIndexPath(choice.tableView(), {0, 2});
    EXPECT_EQ(choice.selectIndex(), 1);
}

TEST_F(AlertContentViewsTest, CountedTextTurnsRedPastTheLimitButKeepsEveryCharacter)
{
    auto *counted = new RQAlertTextView(window.get());
    counted->show();
    // 0.9 of the 375-point screen.
    EXPECT_NEAR(counted->width(), 337.5, 0.5);

    counted->setText(QString(), 100);
    EXPECT_EQ(counted->textCountLabel()->text(), QStringLiteral("0/100"));
    EXPECT_EQ(counterColour(counted), RQColor::darkGrayColor());

    counted->setText(QString(99, QLatin1Char('a')), 100);
    EXPECT_EQ(counted->textCountLabel()->text(), QStringLiteral("99/100"));
    counted->textView()->setFocus();
    counted->textView()->moveCursor(QTextCursor::End);
    tvx::test::typeText(counted->textView(), QStringLiteral("超标"));
    EXPECT_EQ(counted->textView()->toPlainText().size(), 101);
    EXPECT_EQ(counted->textCountLabel()->text(), QStringLiteral("101/100"));
    EXPECT_EQ(counterColour(counted), QColor(Qt::red));

    QTest::keyClick(counted->textView(), Qt::Key_Backspace);
    EXPECT_EQ(counted->textCountLabel()->text(), QStringLiteral("100/100"));
    EXPECT_EQ(counterColour(counted), RQColor::darkGrayColor());
}

TEST_F(AlertContentViewsTest, CounterKeepsItsTextWhileAnInputMethodComposes)
{
    auto *counted = new RQAlertTextView(window.get());
    counted->show();
    counted->setText(QStringLiteral("原因"), 10);
    EXPECT_EQ(counted->textCountLabel()->text(), QStringLiteral("2/10"));
    // The text grows past the limit without a report, then pinyin starts composing.
    counted->textView()->setPlainText(QString(11, QLatin1Char('x')));
    QInputMethodEvent composing(QStringLiteral("yuan"), {});
    QApplication::sendEvent(counted->textView(), &composing);
    ASSERT_TRUE(counted->textView()->hasMarkedText());
    EXPECT_EQ(counted->textCountLabel()->text(), QStringLiteral("2/10"));
    EXPECT_EQ(counterColour(counted), QColor(Qt::red));

    QInputMethodEvent committed;
    committed.setCommitString(QStringLiteral("缘"));
    QApplication::sendEvent(counted->textView(), &committed);
    EXPECT_EQ(counted->textCountLabel()->text(), QStringLiteral("12/10"));
}

namespace {
// The smallest dialog on the card: two choices, and confirm counted.
class CountingChoiceCard : public RQDialogCardView
{
public:
    explicit CountingChoiceCard(int *confirmed) : RQDialogCardView(QStringLiteral("退回"), 10, nullptr), m_confirmed(confirmed)
    {
        first = makeChoiceButton(QStringLiteral("firstChoice"), QStringLiteral("逐级审批"));
        addActionButtons(QStringLiteral("cardCancel"), QStringLiteral("cardOk"));
        resize(300, 200);
    }
    void pressOKButton() override
    {
        ++*m_confirmed;
        closeAlertView();
    }
    void open() { showInAlertView(); }
    QLabel *title() const { return titleLabel(); }

    RQBaseButton *first = nullptr;

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        RQDialogCardView::resizeEvent(event);
        layoutTitleAndActions();
    }

private:
    int *m_confirmed;
};
} // namespace

TEST_F(AlertContentViewsTest, DialogCardCancelClosesWithoutConfirmingAndItsButtonsShareTheBottomEdge)
{
    int confirmations = 0;
    auto *cancelled = new CountingChoiceCard(&confirmations);
    cancelled->open();
    QApplication::processEvents();
    EXPECT_EQ(cancelled->title()->text(), QStringLiteral("退回"));
    EXPECT_EQ(cancelled->first->currentTitle(), QStringLiteral("○ 逐级审批"));
    cancelled->first->setSelected(true);
    EXPECT_EQ(cancelled->first->currentTitle(), QStringLiteral("● 逐级审批"));
    EXPECT_EQ(cancelled->cancelButton()->currentTitle(), QStringLiteral("取消"));
    EXPECT_EQ(cancelled->okButton()->currentTitle(), QStringLiteral("确定"));
    EXPECT_EQ(cancelled->cancelButton()->geometry(), QRect(0, 152, 150, 48));
    EXPECT_EQ(cancelled->okButton()->geometry(), QRect(150, 152, 150, 48));
    ASSERT_TRUE(cancelled->alertView());
    bool cancelledClosed = false;
    QObject::connect(cancelled->alertView(), &RQAlertView::closed, [&cancelledClosed] { cancelledClosed = true; });
    ASSERT_TRUE(tvx::test::tapOnWindow(cancelled->cancelButton()));
    EXPECT_TRUE(cancelledClosed);
    EXPECT_EQ(confirmations, 0);

    auto *confirmed = new CountingChoiceCard(&confirmations);
    confirmed->open();
    QApplication::processEvents();
    ASSERT_TRUE(confirmed->alertView());
    bool confirmedClosed = false;
    QObject::connect(confirmed->alertView(), &RQAlertView::closed, [&confirmedClosed] { confirmedClosed = true; });
    ASSERT_TRUE(tvx::test::tapOnWindow(confirmed->okButton()));
    EXPECT_EQ(confirmations, 1);
    EXPECT_TRUE(confirmedClosed);
}
