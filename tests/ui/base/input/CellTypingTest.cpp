// The shared input rows on a form screen, filled in as a user fills them in: taps on the window
// where the inputs are, keys to whatever has the focus, and the app's keypad tapped key by key
// for amounts.
#include "BaseNavigationController.h"
#include "BaseTableViewController.h"
#include "DispersionAlignLabel.h"
#include "PlaceholderTextView.h"
#include "RQClock.h"
#include "RQCommonCell.h"
#include "RQCommonCellDelegate.h"
#include "RQNormalInputCell.h"
#include "RQReasonTextViewCell.h"
#include "RQTableView.h"
#include "RQTapFilter.h"
#include "RQTextViewDelegate.h"
#include "TestSupport.h"
#include "XKeyboardNumberView.h"
#include "XKeyboardTextField.h"
#include "_XKeyboardNumberViewButton.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using tvx::test::pressKeyInFocus;
using tvx::test::tapOnWindow;
using tvx::test::typeIntoFocus;

namespace {

// The order must match m_rows in the screen's constructor, because rows are looked up by these
// values. CellTypingRowCount stays last so that it equals the number of rows.
enum CellTypingRow { PassengerRow, LongReasonRow, AmountRow, CityRow, NameRow, RemarkRow, CellTypingRowCount };

// A form screen as feature screens build one: the shared rows, and a tap beside the inputs puts
// the keyboard away.
class CellTypingFormScreen : public BaseTableViewController, public RQCommonCellDelegate, public RQTextViewDelegate
{
public:
    CellTypingFormScreen()
    {
        // The cells are created once and kept, not made anew per request, so the tests can hold on
        // to their inputs while the table scrolls.
        passenger = commonCell(26);
        longReason = commonCell(0);
        amount = commonCell(18);
        city = commonCell(15);
        name = new RQNormalInputCell;
        name->updateTitle(QStringLiteral("姓名"), QStringLiteral("请填写姓名"));
        remark = new RQReasonTextViewCell;
        remark->setLeftTitleText(QStringLiteral("备注"));
        // The maximum of 100 is what the counter shows after the slash, as in "4/100".
        remark->setText(QString(), 100);
        remark->setClearButtonType(1);
        remark->setDelegate(this);
        m_rows = {passenger, longReason, amount, city, name, remark};
    }
    void viewDidLoad() override
    {
        BaseTableViewController::viewDidLoad();
        setResignFirstResponderWhenTap(true);
    }

    int tableViewNumberOfRowsInSection(RQTableView *, int) override { return CellTypingRowCount; }
    double tableViewHeightForRowAtIndexPath(RQTableView *, const RQIndexPath &indexPath) override
    {
        // The two rows with multi-line text get double height. The heights add up to 400, which
        // fixes where taps and drags land.
        return indexPath.row == LongReasonRow || indexPath.row == RemarkRow ? 100 : 50;
    }
    BaseTableViewCell *tableViewCellForRowAtIndexPath(RQTableView *, const RQIndexPath &indexPath) override
    {
        // value() gives a null pointer for a row outside the list instead of failing.
        return m_rows.value(indexPath.row);
    }

    // Keeps the latest text for each cell, overwriting the one before, so a test compares the
    // final report and not the number of reports.
    void tableViewCellTextChanged(RQCommonCell *cell, const QString &text) override { reported[cell] = text; }
    void textViewDidChange(RQTextView *) override { remarkChanges += 1; }

    // These pointers turn null when the cells are destroyed, so none is left dangling after the
    // screen goes.
    QPointer<RQCommonCell> passenger, longReason, amount, city;
    QPointer<RQNormalInputCell> name;
    QPointer<RQReasonTextViewCell> remark;
    QHash<RQCommonCell *, QString> reported;
    int remarkChanges = 0;

private:
    RQCommonCell *commonCell(qint64 preset)
    {
        auto *cell = new RQCommonCell(QStringLiteral("RQCommonCell"));
        cell->setDelegate(this);
        cell->setInitializationType(preset);
        return cell;
    }
    QList<BaseTableViewCell *> m_rows;
};

class CellTypingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Without a transition the screen is at its final place at once, and taps computed from
        // widget positions hit their targets.
        BaseNavigationController::setTransitionDuration(0);
        m_screen = new CellTypingFormScreen;
        m_nav = new BaseNavigationController(m_screen);
        m_nav->show();
        m_nav->activateWindow();
        // Typing goes to the focus widget of the active window, so the tests can't start earlier.
        // A failed assertion in SetUp skips the test body, but TearDown still runs.
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_nav));
    }
    void TearDown() override
    {
        delete m_nav;
        // Deletes queued during the test are carried out here, so that they don't run in the
        // middle of the next one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // A tap on the caption of the first row: beside every input.
    void tapBesideTheInputs() { ASSERT_TRUE(tapOnWindow(m_screen->passenger->leftLabel())); }

    QPointer<BaseNavigationController> m_nav;
    CellTypingFormScreen *m_screen = nullptr;
};

struct CellTypingCase
{
    const char *name;
    // A function rather than a pointer, because the cases are built before SetUp has created the
    // screen.
    std::function<QWidget *(CellTypingFormScreen *)> input;
    QString keys;  // typed; "<" is a Backspace
    QString shown; // the input's text afterwards
    std::function<QString(CellTypingFormScreen *)> reported;
};

// GoogleTest finds this function by argument lookup and prints the case's name in messages instead
// of the raw bytes of the struct.
void PrintTo(const CellTypingCase &c, std::ostream *os)
{
    *os << c.name;
}

// The inputs share no text accessor that this test could call through QWidget, so the type is
// tried in turn. A widget of another type gives an empty string.
QString textOfRowInput(QWidget *input)
{
    if (auto *field = qobject_cast<RQTextField *>(input))
        return field->text();
    if (auto *view = qobject_cast<RQTextView *>(input))
        return view->text();
    return {};
}

class CellTypingKinds : public CellTypingTest, public ::testing::WithParamInterface<CellTypingCase> {};

TEST_P(CellTypingKinds, TapThenTypeAndBackspace)
{
    const CellTypingCase &c = GetParam();
    QWidget *input = c.input(m_screen);
    ASSERT_TRUE(tapOnWindow(input));
    ASSERT_EQ(QApplication::focusWidget(), input);
    // Keys go in one at a time, so a Backspace acts on what has been typed so far: "wang<<李四"
    // becomes "wang", then "wa", then "wa李四".
    for (const QChar key : c.keys) {
        if (key == QLatin1Char('<'))
            pressKeyInFocus(Qt::Key_Backspace);
        else
            typeIntoFocus(QString(key));
    }
    EXPECT_EQ(textOfRowInput(input), c.shown);
    EXPECT_EQ(c.reported(m_screen), c.shown);

    // A tap beside the inputs ends editing; what was typed stays.
    tapBesideTheInputs();
    EXPECT_FALSE(input->hasFocus());
    EXPECT_EQ(textOfRowInput(input), c.shown);
}

// The last argument turns each case's name into part of the test name, so names must be unique and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Rows, CellTypingKinds,
    ::testing::Values(
        CellTypingCase{"passengerField", [](CellTypingFormScreen *s) -> QWidget * { return s->passenger->textField(); },
                       QStringLiteral("张三丰<"), QStringLiteral("张三"),
                       [](CellTypingFormScreen *s) { return s->reported.value(s->passenger); }},
        CellTypingCase{"longReason", [](CellTypingFormScreen *s) -> QWidget * { return s->longReason->textView(); },
                       QStringLiteral("去北京开会x<"), QStringLiteral("去北京开会"),
                       [](CellTypingFormScreen *s) { return s->reported.value(s->longReason); }},
        CellTypingCase{"nameField", [](CellTypingFormScreen *s) -> QWidget * { return s->name->textField(); },
                       QStringLiteral("wang<<李四"), QStringLiteral("wa李四"),
                       [](CellTypingFormScreen *s) { return s->name->textField()->text(); }},
        CellTypingCase{"remark", [](CellTypingFormScreen *s) -> QWidget * { return s->remark->textView(); },
                       QStringLiteral("拜访客户"), QStringLiteral("拜访客户"),
                       [](CellTypingFormScreen *s) {
                           // Four characters must give four change calls and a counter of "4/100".
                           // If either differs, the returned text names both values, so the failed
                           // comparison shows what went wrong.
                           return s->remarkChanges == 4 && s->remark->textCountLabel()->text() == QStringLiteral("4/100")
                                      ? s->remark->textView()->text()
                                      : QStringLiteral("changes %1, counter %2")
                                            .arg(s->remarkChanges)
                                            .arg(s->remark->textCountLabel()->text());
                       }}),
    [](const auto &info) { return std::string(info.param.name); });

// The application's filter of repeated button taps, with a clock the test moves; both go again
// at the end of the test.
struct CellTypingTapClock
{
    // Seconds since the epoch; the clock source multiplies by 1000 for the milliseconds Qt
    // expects. Time stands still unless a test adds to it.
    double now = 1'700'000'000;
    CellTypingTapClock()
    {
        RQTapFilter::install();
        // The source captures this object, so the destructor must take it out before the object is
        // gone.
        RQClock::setSource([this] { return QDateTime::fromMSecsSinceEpoch(qint64(now * 1000)); });
    }
    ~CellTypingTapClock()
    {
        RQClock::setSource(nullptr);
        RQTapFilter::uninstall();
    }
};

TEST_F(CellTypingTest, AmountTypedOnTheKeypadAtAUsersPace)
{
    // Taps come 0.3 s apart, as a user types: every one counts, also the same key twice.
    CellTypingTapClock clock;

    XKeyboardTextField *field = m_screen->amount->textField();
    ASSERT_TRUE(tapOnWindow(field));
    ASSERT_EQ(QApplication::focusWidget(), field);
    auto *keypad = qobject_cast<XKeyboardNumberView *>(field->inputView());
    ASSERT_TRUE(keypad);
    ASSERT_TRUE(keypad->isVisible());
    EXPECT_EQ(keypad->window(), m_nav->window());

    auto tapKey = [&](quint64 code) {
        // The clock moves before the tap, so the filter sees 0.3 s between any two keys. With a
        // clock standing still, the second 0 of "100" would look like a repeat at the same moment.
        clock.now += 0.3;
        tapOnWindow(keypad->button(code));
    };
    for (quint64 code : {1, 0, 0})
        tapKey(code);
    // On this keypad the key enters the decimal point, turning "100" into "100." before the
    // decimals follow.
    tapKey(XKeyboardNumberView::kKeyOther);
    for (quint64 code : {5, 6, 7}) // a third decimal is refused
        tapKey(code);
    // The 7 leaves no trace, so Delete below removes the 6 and gives "100.5".
    EXPECT_EQ(field->text(), QStringLiteral("100.56"));
    tapKey(XKeyboardNumberView::kKeyDelete);
    EXPECT_EQ(field->text(), QStringLiteral("100.5"));
    // After eight taps on the keypad the field still has the focus: its keys must not take it, or
    // editing would end at the first digit.
    EXPECT_EQ(QApplication::focusWidget(), field);

    // Done ends editing; the amount is written with two decimals.
    tapKey(XKeyboardNumberView::kKeyDone);
    EXPECT_FALSE(field->hasFocus());
    EXPECT_FALSE(keypad->isVisible());
    EXPECT_EQ(field->text(), QStringLiteral("100.50"));
}

TEST_F(CellTypingTest, TabAndPasteMoveAlongTheForm)
{
    ASSERT_TRUE(tapOnWindow(m_screen->passenger->textField()));
    typeIntoFocus(QStringLiteral("赵六"));
    pressKeyInFocus(Qt::Key_Tab);
    // Tab moves to the input of the next row, so the order of the rows decides the result.
    EXPECT_EQ(QApplication::focusWidget(), m_screen->longReason->textView());

    QApplication::clipboard()->setText(QStringLiteral("会议材料"));
    ASSERT_TRUE(tapOnWindow(m_screen->remark->textView()));
    pressKeyInFocus(Qt::Key_V, Qt::ControlModifier);
    // The clipboard belongs to the whole application, so the text is removed before it can reach
    // another test.
    QApplication::clipboard()->clear();
    EXPECT_EQ(m_screen->remark->textView()->text(), QStringLiteral("会议材料"));
    // Pasted text must pass through the same counting as typed text: four characters in one paste
    // give "4/100".
    EXPECT_EQ(m_screen->remark->textCountLabel()->text(), QStringLiteral("4/100"));
    EXPECT_TRUE(m_screen->remark->clearButton()->isVisible());
    EXPECT_EQ(m_screen->passenger->textField()->text(), QStringLiteral("赵六"));
}

// A drag of the form that starts on a field scrolls the form and leaves the keyboard where it
// was; only a tap on the field gives it the keyboard (or the keypad of an amount).
TEST_F(CellTypingTest, ADragThatStartsOnAFieldScrollsWithoutFocusingIt)
{
    RQTableView *table = m_screen->tableView();
    const struct
    {
        const char *name;
        std::function<QWidget *(CellTypingFormScreen *)> input;
    } fields[] = {
        {"text field", [](CellTypingFormScreen *s) -> QWidget * { return s->passenger->textField(); }},
        {"amount", [](CellTypingFormScreen *s) -> QWidget * { return s->amount->textField(); }},
        {"long text", [](CellTypingFormScreen *s) -> QWidget * { return s->longReason->textView(); }},
        {"name field", [](CellTypingFormScreen *s) -> QWidget * { return s->name->textField(); }},
    };
    QWidget *window = m_nav->window();
    // A finger down on the widget, moved along the list by `dy` in steps, and lifted: the list
    // takes the drag.
    const auto drag = [&](QWidget *on, int dy) {
        // The start is fixed in window coordinates before the drag, because the widget moves with
        // the list and mapping it again would follow that movement.
        const QPoint start = on->mapTo(window, on->rect().center());
        tvx::test::fingerOnWindow(window, QEvent::MouseButtonPress, start);
        // Eight equal steps, of 10 points each for a drag of 80. Multiplying before dividing keeps
        // the integer arithmetic exact.
        for (int i = 1; i <= 8; ++i)
            tvx::test::fingerOnWindow(window, QEvent::MouseMove, start + QPoint(0, dy * i / 8));
        // Asked while the finger is still down, since the release ends the drag.
        EXPECT_TRUE(table->isDragging());
        tvx::test::fingerOnWindow(window, QEvent::MouseButtonRelease, start + QPoint(0, dy));
        QCoreApplication::processEvents();
    };
    for (const auto &each : fields) {
        SCOPED_TRACE(each.name);
        // The round before leaves the keyboard on its own field, so it is put away first;
        // otherwise the check that a drag gives no focus would start from the wrong state.
        if (QWidget *focused = QApplication::focusWidget())
            focused->clearFocus();
        QCoreApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), nullptr);
        QWidget *input = each.input(m_screen);
        // An upward drag of 80 points scrolls the list, and the field under the finger must stay
        // without focus through press, moves and release.
        drag(input, -80);
        EXPECT_EQ(QApplication::focusWidget(), nullptr);
        EXPECT_FALSE(input->hasFocus());

        // The same field tapped takes the keyboard; a later drag from another field leaves it there.
        table->setContentOffsetY(0);
        // The list is back at its top and laid out again before the tap, so the input is inside
        // the window where the tap is aimed.
        QCoreApplication::processEvents();
        ASSERT_TRUE(tapOnWindow(input));
        EXPECT_EQ(QApplication::focusWidget(), input);
        // The second drag has to start on a field other than the focused one: the passenger field,
        // or the name field when the passenger field is itself under test.
        QWidget *other = input == m_screen->passenger->textField() ? static_cast<QWidget *>(m_screen->name->textField())
                                                                    : static_cast<QWidget *>(m_screen->passenger->textField());
        drag(other, 80);
        EXPECT_EQ(QApplication::focusWidget(), input);
        table->setContentOffsetY(0);
        // Returns the list to its starting position for the next field, since the downward drag
        // may have moved it.
        QCoreApplication::processEvents();
    }
}

TEST_F(CellTypingTest, ACityRowTurnsIntoTypingAndBack)
{
    RQCommonCell *city = m_screen->city;
    // One tap on the picture at the right both changes the row's type and puts the focus in its
    // text field; no second tap on the field is needed.
    ASSERT_TRUE(tapOnWindow(city->rightImageView()));
    EXPECT_EQ(city->cellType(), quint64(RQCommonCell::CellTypeTypingValue));
    ASSERT_EQ(QApplication::focusWidget(), city->textField());
    typeIntoFocus(QStringLiteral("杭州"));

    tapBesideTheInputs();
    EXPECT_FALSE(city->textField()->hasFocus());
    // Ending the edit reverses the change of type. The typed text must survive it, so it is
    // checked in the label that now shows it and in the delegate's report.
    EXPECT_EQ(city->cellType(), quint64(RQCommonCell::CellTypeValueWithKeyboard));
    EXPECT_EQ(city->rightLabel()->text(), QStringLiteral("杭州"));
    EXPECT_EQ(m_screen->reported.value(city), QStringLiteral("杭州"));
}

} // namespace
