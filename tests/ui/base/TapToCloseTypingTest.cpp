// A list screen that closes the keyboard on a tap, with text inputs in its rows, driven as a user
// drives it: clicks on the window, keys to whatever has the focus. A tap into an input starts
// typing there; a tap beside the inputs closes the keyboard and selects the row.
#include "BaseNavigationController.h"
#include "BaseTableViewController.h"
#include "TestSupport.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <QTextEdit>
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

} // namespace
