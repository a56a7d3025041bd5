// A list screen that closes the keyboard on a tap, with text inputs in its rows, driven as a user
// drives it: clicks on the window, keys to whatever has the focus. A tap into an input starts
// typing there; a tap on a button clicks it; a tap beside them closes the keyboard and selects
// the row.
#include "BaseNavigationController.h"
#include "BaseTableViewCell.h"
#include "BaseTableViewController.h"
#include "RQTableView.h"
#include "TestSupport.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QPointer>
#include <QTest>
#include <QTextEdit>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

enum class TapInputKind { Line, PlainText, RichText, ReadOnlyLine };

QString textOfInput(const QWidget *input)
{
    if (const auto *line = qobject_cast<const QLineEdit *>(input))
        return line->text();
    if (const auto *plain = qobject_cast<const QPlainTextEdit *>(input))
        return plain->toPlainText();
    if (const auto *rich = qobject_cast<const QTextEdit *>(input))
        return rich->toPlainText();
    return {};
}

bool holdsFocus(const QWidget *input)
{
    QWidget *focus = QApplication::focusWidget();
    return focus && (focus == input || input->isAncestorOf(focus));
}

// Row 0 holds the input under test, row 1 a second line input, row 2 no input at all.
class TapToCloseInputScreen : public BaseTableViewController
{
public:
    explicit TapToCloseInputScreen(TapInputKind kind) : m_kind(kind) {}

    int tableViewNumberOfRowsInSection(RQTableView *, int) override { return 3; }
    double tableViewHeightForRowAtIndexPath(RQTableView *, const RQIndexPath &) override { return 60; }
    BaseTableViewCell *tableViewCellForRowAtIndexPath(RQTableView *, const RQIndexPath &indexPath) override
    {
        if (m_cells.isEmpty()) {
            for (int row = 0; row < 3; ++row)
                m_cells.append(new BaseTableViewCell);
            input = makeInput(m_cells[0]);
            second = new QLineEdit(m_cells[1]);
            second->setGeometry(100, 5, 250, 50);
        }
        return m_cells.value(indexPath.row);
    }
    void tableViewDidSelectRowAtIndexPath(RQTableView *, const RQIndexPath &indexPath) override
    {
        selected.append(indexPath.row);
    }

    QPointer<QWidget> input;
    QPointer<QLineEdit> second;
    QList<int> selected;

private:
    QWidget *makeInput(QWidget *cell) const
    {
        QWidget *made = nullptr;
        switch (m_kind) {
        case TapInputKind::Line:
            made = new QLineEdit(cell);
            break;
        case TapInputKind::PlainText:
            made = new QPlainTextEdit(cell);
            break;
        case TapInputKind::RichText:
            made = new QTextEdit(cell);
            break;
        case TapInputKind::ReadOnlyLine: {
            auto *line = new QLineEdit(QStringLiteral("只读"), cell);
            line->setReadOnly(true);
            made = line;
            break;
        }
        }
        made->setGeometry(100, 5, 250, 50);
        return made;
    }

    TapInputKind m_kind;
    QList<BaseTableViewCell *> m_cells;
};

struct TapInputCase
{
    const char *name;
    TapInputKind kind;
    bool takesTyping;
};

void PrintTo(const TapInputCase &c, std::ostream *os)
{
    *os << c.name;
}

// A phone-sized navigation as the active window.
class TapToCloseWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        BaseNavigationController::setTransitionDuration(0);
        m_nav = new BaseNavigationController(new BaseViewController);
        m_nav->show();
        m_nav->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_nav));
    }
    void TearDown() override
    {
        delete m_nav;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QPointer<BaseNavigationController> m_nav;
};

class TapToCloseTyping : public TapToCloseWindow, public ::testing::WithParamInterface<TapInputCase> {};

TEST_P(TapToCloseTyping, TapsIntoInputsTypeAndTapsBesideCloseTheKeyboard)
{
    const TapInputCase &c = GetParam();
    auto *screen = new TapToCloseInputScreen(c.kind);
    m_nav->pushViewController(screen, false);
    screen->setResignFirstResponderWhenTap(true);
    ASSERT_TRUE(screen->input && screen->second);

    // Another input is editing, as when the user goes from one field to the next.
    ASSERT_TRUE(tvx::test::tapAndType(screen->second, QStringLiteral("ab")));
    EXPECT_EQ(screen->second->text(), QStringLiteral("ab"));
    EXPECT_TRUE(screen->selected.isEmpty());

    ASSERT_TRUE(tvx::test::tapOnWindow(screen->input));
    if (c.takesTyping) {
        ASSERT_TRUE(holdsFocus(screen->input)) << c.name;
        tvx::test::typeIntoFocus(QStringLiteral("12"));
        tvx::test::pressKeyInFocus(Qt::Key_Backspace);
        tvx::test::typeIntoFocus(QStringLiteral("3出差"));
        EXPECT_EQ(textOfInput(screen->input), QStringLiteral("13出差")) << c.name;
        EXPECT_TRUE(screen->selected.isEmpty()) << c.name;
    } else {
        // Not an input to type in: the tap closes the keyboard and selects the row.
        EXPECT_FALSE(screen->second->hasFocus());
        EXPECT_EQ(textOfInput(screen->input), QStringLiteral("只读"));
        EXPECT_EQ(screen->selected, QList<int>{0});
        screen->selected.clear();
    }

    // A tap on the row without inputs closes the keyboard and selects that row.
    ASSERT_TRUE(tvx::test::tapOnWindow(screen->tableView()->cellForRowAtIndexPath({0, 2})));
    EXPECT_FALSE(holdsFocus(screen->input)) << c.name;
    EXPECT_FALSE(screen->second->hasFocus()) << c.name;
    EXPECT_EQ(screen->selected, QList<int>{2}) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Inputs, TapToCloseTyping,
                         ::testing::Values(TapInputCase{"line", TapInputKind::Line, true},
                                           TapInputCase{"plainText", TapInputKind::PlainText, true},
                                           TapInputCase{"richText", TapInputKind::RichText, true},
                                           TapInputCase{"readOnlyLine", TapInputKind::ReadOnlyLine, false}),
                         [](const auto &info) { return std::string(info.param.name); });

// Rows built the way list screens build them, from reused rows: after a second reload the rows
// come back in another order than they were made in.
class TabOrderScreen : public BaseTableViewController
{
public:
    int tableViewNumberOfRowsInSection(RQTableView *, int) override { return 3; }
    BaseTableViewCell *tableViewCellForRowAtIndexPath(RQTableView *table, const RQIndexPath &indexPath) override
    {
        BaseTableViewCell *cell = table->dequeueReusableCellWithIdentifier(QStringLiteral("field"));
        if (!cell) {
            cell = new BaseTableViewCell(QStringLiteral("field"));
            auto *field = new QLineEdit(cell);
            field->setObjectName(QStringLiteral("field"));
            field->setGeometry(100, 4, 250, 36);
        }
        auto *field = cell->findChild<QLineEdit *>(QStringLiteral("field"));
        field->setPlaceholderText(QString::number(indexPath.row));
        return cell;
    }
    QLineEdit *fieldOfRow(int row)
    {
        BaseTableViewCell *cell = tableView()->cellForRowAtIndexPath({0, row});
        return cell ? cell->findChild<QLineEdit *>(QStringLiteral("field")) : nullptr;
    }
};

TEST_F(TapToCloseWindow, TabGoesDownTheRowsAndBackTabUp)
{
    auto *screen = new TabOrderScreen;
    m_nav->pushViewController(screen, false);
    screen->tableView()->reloadData();
    QLineEdit *rows[] = {screen->fieldOfRow(0), screen->fieldOfRow(1), screen->fieldOfRow(2)};
    for (QLineEdit *field : rows)
        ASSERT_TRUE(field);

    ASSERT_TRUE(tvx::test::tapAndType(rows[0], QStringLiteral("a")));
    tvx::test::pressKeyInFocus(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), rows[1]);
    tvx::test::typeIntoFocus(QStringLiteral("b"));
    tvx::test::pressKeyInFocus(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), rows[2]);
    tvx::test::typeIntoFocus(QStringLiteral("c"));
    tvx::test::pressKeyInFocus(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), rows[1]);
    EXPECT_EQ(rows[0]->text() + rows[1]->text() + rows[2]->text(), QStringLiteral("abc"));
}

TEST_F(TapToCloseWindow, AScreenThatGoesAwayEndsItsEditing)
{
    BaseViewController *root = m_nav->topViewController();
    auto *field = new QLineEdit(root);
    field->setGeometry(10, 10, 300, 40);
    field->show();
    ASSERT_TRUE(tvx::test::tapAndType(field, QStringLiteral("a")));

    // The screen pushed over it does not start editing by itself.
    auto *screen = new TabOrderScreen;
    m_nav->pushViewController(screen, false);
    EXPECT_EQ(QApplication::focusWidget(), nullptr);
    ASSERT_TRUE(tvx::test::tapAndType(screen->fieldOfRow(1), QStringLiteral("b")));

    // Nor does the screen under it when it comes back.
    m_nav->popViewControllerAnimated(false);
    EXPECT_EQ(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(field->text(), QStringLiteral("a"));
}

// Row 0 holds a button, row 1 an input; the list's header holds another button.
class ButtonRowScreen : public BaseTableViewController
{
public:
    ButtonRowScreen()
    {
        auto *header = new QWidget;
        header->resize(375, 60);
        headerButton = new QPushButton(QStringLiteral("退改签规则"), header);
        headerButton->setGeometry(250, 10, 110, 40);
        tableView()->setTableHeaderView(header);
    }
    int tableViewNumberOfRowsInSection(RQTableView *, int) override { return 2; }
    double tableViewHeightForRowAtIndexPath(RQTableView *, const RQIndexPath &) override { return 60; }
    BaseTableViewCell *tableViewCellForRowAtIndexPath(RQTableView *, const RQIndexPath &indexPath) override
    {
        if (m_cells.isEmpty()) {
            for (int row = 0; row < 2; ++row)
                m_cells.append(new BaseTableViewCell);
            rowButton = new QPushButton(QStringLiteral("查看更多"), m_cells[0]);
            rowButton->setGeometry(100, 5, 100, 50);
            input = new QLineEdit(m_cells[1]);
            input->setGeometry(100, 5, 250, 50);
        }
        return m_cells.value(indexPath.row);
    }
    void tableViewDidSelectRowAtIndexPath(RQTableView *, const RQIndexPath &indexPath) override { selected.append(indexPath.row); }

    QPointer<QPushButton> headerButton;
    QPointer<QPushButton> rowButton;
    QPointer<QLineEdit> input;
    QList<int> selected;

private:
    QList<BaseTableViewCell *> m_cells;
};

// A button takes its own taps on a screen that closes the keyboard on a tap: pressed and
// released, short or long, it clicks once, whether the keyboard was open or not; the row under
// it is not selected.
TEST_F(TapToCloseWindow, ButtonsOnTheScreenClickAsTheyAreTapped)
{
    auto *screen = new ButtonRowScreen;
    m_nav->pushViewController(screen, false);
    screen->setResignFirstResponderWhenTap(true);
    screen->tableView()->reloadData();
    ASSERT_TRUE(screen->rowButton && screen->headerButton && screen->input);

    for (QPushButton *button : {screen->rowButton.data(), screen->headerButton.data()}) {
        int clicks = 0;
        QObject::connect(button, &QPushButton::clicked, button, [&clicks] { ++clicks; });
        ASSERT_TRUE(tvx::test::tapAndType(screen->input, QStringLiteral("a")));
        ASSERT_TRUE(tvx::test::tapOnWindow(button));
        EXPECT_EQ(clicks, 1) << button->text().toStdString();
        EXPECT_FALSE(screen->input->hasFocus());
        // A long press clicks too.
        QWindow *window = m_nav->windowHandle();
        const QPoint at = button->mapTo(m_nav, button->rect().center());
        QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, at);
        QTest::qWait(600);
        QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, at);
        EXPECT_EQ(clicks, 2) << button->text().toStdString();
        QObject::disconnect(button, &QPushButton::clicked, button, nullptr);
    }
    EXPECT_TRUE(screen->selected.isEmpty());
    EXPECT_EQ(screen->input->text(), QStringLiteral("aa"));

    // A disabled button is the row's background: the tap selects the row.
    screen->rowButton->setEnabled(false);
    ASSERT_TRUE(tvx::test::tapOnWindow(screen->rowButton));
    EXPECT_EQ(screen->selected, QList<int>{0});
}

// On a plain screen the recogniser sits on the screen's view; its buttons click the same.
TEST_F(TapToCloseWindow, ButtonsOnAPlainScreenClick)
{
    auto *screen = new BaseViewController;
    auto *input = new QLineEdit(screen);
    input->setGeometry(15, 20, 345, 40);
    auto *button = new QPushButton(QStringLiteral("确认"), screen);
    button->setGeometry(15, 80, 345, 44);
    m_nav->pushViewController(screen, false);
    screen->setResignFirstResponderWhenTap(true);
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, button, [&clicks] { ++clicks; });

    ASSERT_TRUE(tvx::test::tapAndType(input, QStringLiteral("a")));
    ASSERT_TRUE(tvx::test::tapOnWindow(button));
    EXPECT_EQ(clicks, 1);
    // A tap beside both still closes the keyboard.
    ASSERT_TRUE(tvx::test::tapAndType(input, QStringLiteral("b")));
    ASSERT_TRUE(tvx::test::tapOnWindow(screen, QPoint(180, 300)));
    EXPECT_EQ(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(clicks, 1);
}

} // namespace
