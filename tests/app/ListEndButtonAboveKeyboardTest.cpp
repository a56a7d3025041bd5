// Every list screen whose action button ends its list (its footer, with no bar under the list) and
// that holds a text field, shown as the application shows it over the demo back end: while the
// field nearest above the button is typed, the list brings the button whole above the keyboard's
// bar, the field still in sight, and a press and a release at the button's centre click it at
// once, without "完成" first.
#include "AppScreenTableTest.h"
#include "BaseTableViewCell.h"
#include "BaseTableViewController.h"
#include "InvoiceCheckViewController.h"
#include "RQAddBankAccountViewController.h"
#include "RQAddContactViewController.h"
#include "RQAddIntlContactController.h"
#include "RQBillReimbursementViewController.h"
#include "RQChangePwdViewController.h"
#include "RQEditPersonDataController.h"
#include "RQFeedbackViewController.h"
#include "InvoiceVettingFilterViewController.h"
#include "RQAddCertificatesController.h"
#include "RQBillScreeningViewController.h"
#include "RQCarTripOrderViewController.h"
#include "RQDDContactController.h"
#include "RQGetBackPwdViewController.h"
#include "RQLoginViewController.h"
#include "RQTaskFilterController.h"
#include "RQVerificationPwdController.h"
#include "SingleSupplementViewController.h"
#include "RQProgressHUB.h"
#include "RQSetNewPwdController.h"
#include "RQTableView.h"
#include "RQTextInputCheck.h"
#include "TestGeometry.h"
#include "TestSupport.h"
#include "XKeyboardInputAccessoryView.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

using tvx::test::waitUntil;

namespace {

struct ListEndCase
{
    const char *name; // the screen's class
    std::function<BaseTableViewController *(DemoSession &session)> make;
    // Whether the screen shows what a user meets once its requests have answered; it may tap
    // its way there (a bill's type).
    std::function<bool(BaseTableViewController *)> ready;
    // The field typed; by default the one nearest above the button.
    std::function<QWidget *(BaseTableViewController *)> field = {};
};

void PrintTo(const ListEndCase &c, std::ostream *os)
{
    *os << c.name;
}

// The lowest button a user can press in the view.
QAbstractButton *lowestButtonIn(QWidget *view)
{
    QAbstractButton *lowest = nullptr;
    for (QAbstractButton *button : view->findChildren<QAbstractButton *>()) {
        if (!button->isVisible() || !button->isEnabled())
            continue;
        if (!lowest || button->mapTo(view, QPoint(0, button->height())).y() > lowest->mapTo(view, QPoint(0, lowest->height())).y())
            lowest = button;
    }
    return lowest;
}

// What ends the list with the screen's action: its footer.
QWidget *listEnd(BaseTableViewController *screen)
{
    QWidget *footer = screen->tableView()->tableFooterView();
    return footer && footer->isVisible() && lowestButtonIn(footer) ? footer : nullptr;
}

// The list's inputs a user can type in, the nearest above its end last.
QList<QWidget *> typableInputs(BaseTableViewController *screen, const QWidget *end)
{
    QWidget *content = screen->tableView()->contentView();
    QList<QWidget *> inputs;
    for (QWidget *input : content->findChildren<QWidget *>()) {
        if (RQTextInputCheck::acceptsTyping(input) && input->isVisibleTo(content) && !(end && end->isAncestorOf(input)))
            inputs << input;
    }
    std::sort(inputs.begin(), inputs.end(), [content](QWidget *a, QWidget *b) {
        return a->mapTo(content, QPoint(0, 0)).y() < b->mapTo(content, QPoint(0, 0)).y();
    });
    return inputs;
}

// A label or button shown with exactly that text.
QWidget *shownText(QWidget *root, const QString &text)
{
    for (QWidget *widget : root->findChildren<QWidget *>()) {
        auto *label = qobject_cast<QLabel *>(widget);
        auto *button = qobject_cast<QAbstractButton *>(widget);
        if (widget->isVisible() && ((label && label->text() == text) || (button && button->text() == text)))
            return widget;
    }
    return nullptr;
}

const QList<ListEndCase> &listEndCases()
{
    using Session = DemoSession;
    const auto hasEndButton = [](BaseTableViewController *screen) {
        QWidget *end = listEnd(screen);
        return end && !screen->bottomView() && !typableInputs(screen, end).isEmpty();
    };
    static const QList<ListEndCase> cases{
        {"RQBillReimbursementViewController",
         [](Session &) { return static_cast<BaseTableViewController *>(RQBillReimbursementViewController::makeWithArguments({})); },
         [](BaseTableViewController *screen) {
             // A new 日常报销单 on its field list, chosen among the types as a user does.
             auto *bill = qobject_cast<RQBillReimbursementViewController *>(screen);
             if (bill->dataEntity().billFormEntity)
                 return bill->findChild<QWidget *>(QStringLiteral("billSubmitFooter")) != nullptr;
             if (QWidget *tile = shownText(bill, QStringLiteral("日常报销单")); tile && !RQProgressHUB::isVisible())
                 tvx::test::tapOnWindow(tile);
             return false;
         },
         [](BaseTableViewController *screen) -> QWidget * {
             for (auto *text : screen->tableView()->contentView()->findChildren<QPlainTextEdit *>()) {
                 if (text->placeholderText().startsWith(QStringLiteral("请填写摘要")))
                     return text;
             }
             return nullptr;
         }},
        {"RQAddContactViewController", [](Session &) { return new RQAddContactViewController(); }, hasEndButton},
        {"RQAddIntlContactController", [](Session &) { return new RQAddIntlContactController(); }, hasEndButton},
        {"RQFeedbackViewController", [](Session &) { return new RQFeedbackViewController(); }, hasEndButton},
        {"RQChangePwdViewController", [](Session &) { return new RQChangePwdViewController(); }, hasEndButton},
        {"RQSetNewPwdController", [](Session &) { return new RQSetNewPwdController(); }, hasEndButton},
        {"RQAddBankAccountViewController", [](Session &) { return new RQAddBankAccountViewController(); }, hasEndButton},
        {"RQEditPersonDataController", [](Session &) { return new RQEditPersonDataController(1); }, hasEndButton},
        {"InvoiceCheckViewController", [](Session &) { return new InvoiceCheckViewController(); }, hasEndButton},
        {"RQLoginViewController", [](Session &) { return new RQLoginViewController(); }, hasEndButton},
        {"RQVerificationPwdController", [](Session &) { return new RQVerificationPwdController(); }, hasEndButton},
        {"RQGetBackPwdViewController", [](Session &) { return new RQGetBackPwdViewController(RQGetBackPwdViewController::GetBackByEmail); }, hasEndButton},
        {"RQAddCertificatesController", [](Session &) { return new RQAddCertificatesController(QStringLiteral("IC-1")); }, hasEndButton},
        {"RQDDContactController", [](Session &) { return new RQDDContactController(QStringLiteral("张三"), QStringLiteral("13800000000")); }, hasEndButton},
        {"RQTaskFilterController", [](Session &) { return new RQTaskFilterController(); }, hasEndButton},
        {"RQBillScreeningViewController", [](Session &) { return new RQBillScreeningViewController(0); }, hasEndButton},
        {"RQCarTripOrderViewController", [](Session &) { return new RQCarTripOrderViewController(); }, hasEndButton},
        {"SingleSupplementViewController", [](Session &) { return new SingleSupplementViewController(); }, hasEndButton},
        {"InvoiceVettingFilterViewController", [](Session &) { return new InvoiceVettingFilterViewController(RQIVFilterEntity()); }, hasEndButton},
    };
    return cases;
}

class ListEndButtonAboveKeyboardTest : public tvx::test::AppScreenTableTest, public ::testing::WithParamInterface<ListEndCase>
{
protected:
    XKeyboardInputAccessoryView *shownKeyboardBar() const
    {
        for (auto *bar : m_window->findChildren<XKeyboardInputAccessoryView *>()) {
            if (bar->isVisible())
                return bar;
        }
        return nullptr;
    }
};

TEST_P(ListEndButtonAboveKeyboardTest, WhileTheLastFieldIsTypedTheButtonStandsAboveTheKeyboardAndOneTapActs)
{
    const ListEndCase &c = GetParam();
    auto *screen = freshScreen<BaseTableViewController>(c);
    ASSERT_TRUE(screen);
    RQTableView *table = screen->tableView();
    QWidget *end = listEnd(screen);
    ASSERT_TRUE(end) << c.name;
    QWidget *field = c.field ? c.field(screen) : typableInputs(screen, end).value(typableInputs(screen, end).size() - 1);
    ASSERT_TRUE(field) << c.name << " has no field above its button";
    const QString fieldName = field->objectName();
    // The field comes into sight at the list's bottom edge, as a user scrolls down to it.
    table->setContentOffsetY(0);
    QCoreApplication::processEvents();
    QWidget *content = table->contentView();
    table->scrollRectToVisible(QRect(field->mapTo(content, QPoint(0, 0)), field->size()));
    QCoreApplication::processEvents();
    const QPointer<QWidget> input = field;
    ASSERT_TRUE(tvx::test::tapOnWindow(input)) << c.name << ' ' << fieldName.toStdString();
    ASSERT_TRUE(waitUntil([&] { return input && input->hasFocus() && shownKeyboardBar(); })) << c.name;
    QCoreApplication::processEvents();
    end = listEnd(screen);
    ASSERT_TRUE(end);
    const QPointer<QAbstractButton> button = lowestButtonIn(end);
    ASSERT_TRUE(button);
    const QString label = button->text();
    const QRect keyboard = tvx::test::windowRect(shownKeyboardBar());
    const QRect shown = tvx::test::windowRect(button);
    EXPECT_LE(shown.bottom(), keyboard.top() - 1) << c.name << ' ' << label.toStdString() << " at " << shown.y() << ", the bar at " << keyboard.y();
    EXPECT_EQ(tvx::test::visibleRect(button), shown) << c.name << ' ' << label.toStdString();
    EXPECT_FALSE(tvx::test::visibleRect(input).isEmpty()) << c.name << ": the field went out of sight";
    const QPoint at = shown.center();
    QWidget *hit = m_window->childAt(at);
    ASSERT_TRUE(hit == button || button->isAncestorOf(hit)) << c.name << ' ' << label.toStdString() << " lies under "
                                                           << (hit ? hit->metaObject()->className() : "nothing");
    QSignalSpy clicks(button.data(), &QAbstractButton::clicked);
    tvx::test::clickClosingModals(m_window.get(), at);
    EXPECT_EQ(clicks.size(), 1) << c.name << ' ' << label.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Screens, ListEndButtonAboveKeyboardTest, ::testing::ValuesIn(listEndCases()),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
