// A meeting bill in the running application: 我的 → 首页管理 → 费用报销 → 会议费报销单, a line of
// 500.00; the payment, the bill's amount and, once saved, its row in 我的单据 read the same sum.
#include "E2EApplication.h"

#include "DemoBackend.h"
#include "InvoiceListCell.h"
#include "InvoiceListViewController.h"
#include "RQBaseButton.h"
#include "RQBillAmountCell.h"
#include "RQBillReimbursementViewController.h"
#include "RQProgressHUB.h"
#include "RQTableView.h"
#include "TestSupport.h"
#include "desks/DemoBillLedger.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTextDocumentFragment>

#include <functional>

using tvx::test::waitUntil;

namespace {

class MeetingBillE2E : public E2EApplication
{
protected:
    RQBillReimbursementViewController *bill() const { return qobject_cast<RQBillReimbursementViewController *>(topScreen()); }

    // A shown widget under the root that the test names (a label's or button's text, or an object
    // name), scrolled into sight in the root's list.
    static QWidget *meetingShown(QWidget *root, const std::function<bool(QWidget *)> &wanted)
    {
        const auto look = [&]() -> QWidget * {
            for (QWidget *widget : root->findChildren<QWidget *>()) {
                if (widget->isVisible() && wanted(widget))
                    return widget;
            }
            return nullptr;
        };
        QWidget *found = look();
        RQTableView *table = nullptr;
        for (QWidget *parent = root; parent && !table; parent = parent->parentWidget())
            table = qobject_cast<RQTableView *>(parent);
        for (RQTableView *inner : root->findChildren<RQTableView *>()) {
            if (!table && inner->isVisible())
                table = inner;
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
    static QWidget *meetingText(QWidget *root, const QString &text)
    {
        return meetingShown(root, [&](QWidget *widget) {
            auto *label = qobject_cast<QLabel *>(widget);
            auto *button = qobject_cast<QAbstractButton *>(widget);
            return (label && label->text() == text) || (button && button->text() == text);
        });
    }
    static QWidget *meetingNamed(QWidget *root, const QString &name)
    {
        return meetingShown(root, [&](QWidget *widget) { return widget->objectName() == name; });
    }
    // The text a line of a bill row holds.
    QString fieldText(const QString &row, const QString &column) const
    {
        QWidget *cell = meetingNamed(bill(), row);
        QWidget *field = cell ? meetingNamed(cell, QStringLiteral("field_") + column) : nullptr;
        auto *edit = field ? field->findChild<QLineEdit *>(QStringLiteral("tailTextFiled")) : nullptr;
        return edit ? edit->text() : QString();
    }
};

TEST_F(MeetingBillE2E, AMeetingBillsAmountsAreTheSumOfItsLines)
{
    // 我的 → 首页管理 → 费用报销 opens the bill with its type grid; 会议费报销单 opens its form.
    signInAndReturnHome();
    tapManagedModule(1);
    ASSERT_TRUE(waitUntil([&] { return bill() != nullptr; })) << stack().join(QLatin1Char(',')).toStdString();
    QWidget *tile = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (tile = meetingText(bill(), QStringLiteral("会议费报销单"))) != nullptr; }));
    tap(tile);
    ASSERT_TRUE(waitUntil([&] { return bill()->title() == QStringLiteral("会议费报销单"); }));
    RQProgressHUB::dismiss();

    // The line: its expense type, then 500.
    const QString line = QStringLiteral("areaCell_1_0");
    QWidget *cell = meetingNamed(bill(), line);
    ASSERT_TRUE(cell);
    QWidget *type = meetingNamed(cell, QStringLiteral("field_detail_costType"));
    ASSERT_TRUE(type);
    BaseViewController *screen = topScreen();
    tap(type);
    ASSERT_TRUE(waitUntil([&] { return topScreen() != screen; }));
    QWidget *choice = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (choice = meetingText(topScreen(), QStringLiteral("餐费"))) != nullptr; }));
    tap(choice);
    ASSERT_TRUE(waitUntil([&] { return topScreen() == screen; }));
    cell = meetingNamed(bill(), line);
    QWidget *amount = cell ? meetingNamed(cell, QStringLiteral("field_detail_originalCurrencySum")) : nullptr;
    ASSERT_TRUE(amount);
    auto *edit = amount->findChild<QLineEdit *>(QStringLiteral("tailTextFiled"));
    ASSERT_TRUE(edit);
    tapAndType(edit, QStringLiteral("500"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);

    // The bill's amount and, under "其他", its payment follow the line.
    const auto billAmount = [&] {
        auto *cell = qobject_cast<RQBillAmountCell *>(meetingNamed(bill(), QStringLiteral("billAmountCell")));
        return cell ? QTextDocumentFragment::fromHtml(cell->amountLabel()->text()).toPlainText() : QString();
    };
    EXPECT_TRUE(waitUntil([&] { return billAmount() == QStringLiteral("500.00元"); })) << billAmount().toStdString();
    tap(meetingText(bill(), QStringLiteral("其他")));
    ASSERT_TRUE(waitUntil([&] { return meetingNamed(bill(), QStringLiteral("areaCell_2_0")) != nullptr; }));
    EXPECT_EQ(fieldText(QStringLiteral("areaCell_2_0"), QStringLiteral("payment_originalCurrencySum")).toStdString(), "500.00");

    // 保存 keeps the draft; 我的单据 lists it at the same amount.
    tap(bill()->rightBarButton());
    ASSERT_TRUE(waitUntil([&] { return backend().requestCount(QStringLiteral("saveBillBusinesFormApp")) == 1; }, 10000)) << hudText().toStdString();
    QString number;
    ASSERT_TRUE(waitUntil([&] {
        for (const DemoBillLedger::Bill &stored : backend().bills().bills()) {
            if (stored.data.value(QLatin1String("fieldForm")).toBool() && stored.status == QLatin1String("draft"))
                number = stored.billNo;
        }
        return !number.isEmpty();
    }));
    ASSERT_TRUE(waitUntil([&] { return !stack().contains(QStringLiteral("billReimbursementView")); }, 10000))
        << stack().join(QLatin1Char(',')).toStdString() << " " << hudText().toStdString();
    RQProgressHUB::dismiss();
    while (stack().size() > 1)
        tapBack();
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
    RQTableView *table = bills->tableView();
    table->scrollRectToVisible(table->rectForRowAtIndexPath(RQIndexPath::indexPathForRow(0, at)));
    QCoreApplication::processEvents();
    auto *row = qobject_cast<InvoiceListCell *>(table->cellForRowAtIndexPath(RQIndexPath::indexPathForRow(0, at)));
    ASSERT_TRUE(row);
    EXPECT_TRUE(row->isVisible());
    EXPECT_EQ(QTextDocumentFragment::fromHtml(row->amountLabel()->text()).toPlainText().toStdString(), "500.00元");
}

} // namespace
