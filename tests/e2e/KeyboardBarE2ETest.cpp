// Every text field and text view shows the keyboard bar while it is typed in, whatever editor the
// screen built it from: its placeholder and "完成", which ends the typing and keeps the text.
#include "BillJourney.h"
#include "InvoiceListViewController.h"
#include "RQBillScreeningCell.h"
#include "RQBillScreeningViewController.h"
#include "RQBillTailTextViewCell.h"
#include "RQProgressHUB.h"
#include "TestSupport.h"
#include "XKeyboardInputAccessoryView.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using tvx::test::waitUntil;

namespace {

class KeyboardBarJourney : public BillJourney
{
protected:
    XKeyboardInputAccessoryView *shownBar() const
    {
        for (auto *bar : window()->findChildren<XKeyboardInputAccessoryView *>()) {
            if (bar->isVisible())
                return bar;
        }
        return nullptr;
    }

    // Taps the input, types into it, and checks the bar over the keyboard's place; "完成" ends it.
    void typeWithTheBar(QWidget *input, const QString &placeholder, const QString &text)
    {
        tapAndType(input, text);
        XKeyboardInputAccessoryView *bar = nullptr;
        ASSERT_TRUE(waitUntil([&] { return (bar = shownBar()) != nullptr; }));
        EXPECT_EQ(bar->placeholderLabel()->text(), placeholder);
        EXPECT_EQ(bar->rightButton()->text(), QStringLiteral("完成"));
        EXPECT_EQ(bar->geometry().bottom(), window()->height() - 1);
        tap(bar->rightButton());
        EXPECT_FALSE(input->hasFocus());
        EXPECT_EQ(shownBar(), nullptr);
    }
};

TEST_F(KeyboardBarJourney, TheBillSummaryShowsTheBar)
{
    signInAndOpenNewTravelBill();
    auto *summary = shownInBill<RQBillTailTextViewCell>(QStringLiteral("field_main_remark"), 60);
    ASSERT_TRUE(summary);
    ASSERT_FALSE(summary->textView()->placeholderText().isEmpty());
    typeWithTheBar(summary->textView(), summary->textView()->placeholderText(), QStringLiteral("客户拜访"));
    EXPECT_EQ(summary->textView()->toPlainText(), QStringLiteral("客户拜访"));
}

TEST_F(KeyboardBarJourney, TheScreeningKeywordShowsTheBar)
{
    signInAndReturnHome();
    tapHomeModule(4);
    InvoiceListViewController *bills = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (bills = qobject_cast<InvoiceListViewController *>(topScreen())) != nullptr; }));
    ASSERT_TRUE(waitUntil([&] { return !bills->dataSource().dataList.isEmpty(); }));
    RQProgressHUB::dismiss();
    tap(bills->rightBarButton());
    RQBillScreeningViewController *screen = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (screen = qobject_cast<RQBillScreeningViewController *>(topScreen())) != nullptr; }));
    QLineEdit *keyword = nullptr;
    for (int row = 0; row < screen->tableView()->numberOfRowsInSection(0) && !keyword; ++row) {
        auto *cell = qobject_cast<RQBillScreeningCell *>(screen->tableView()->cellForRowAtIndexPath({0, row}));
        if (cell && cell->headLabel()->text() == QStringLiteral("关键词"))
            keyword = cell->tailTextField();
    }
    ASSERT_TRUE(keyword);
    typeWithTheBar(keyword, QStringLiteral("筛选单据号"), QStringLiteral("BX"));
    EXPECT_EQ(keyword->text(), QStringLiteral("BX"));
}

} // namespace
