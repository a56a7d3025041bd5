#include "RQClock.h"
#include "RQControlEvents.h"
#include "RQTapFilter.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>
#include <QTest>
#include <QWheelEvent>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

class TapFilterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RQTapFilter::install();
        RQClock::setSource([this] { return QDateTime::fromMSecsSinceEpoch(qint64(now * 1000)); });
        button.resize(80, 40);
    }
    void TearDown() override { RQClock::setSource(nullptr); }

    // Taps the button at the given number of seconds after the start; answers whether it fired.
    bool tapAt(double seconds)
    {
        now = start + seconds;
        QSignalSpy clicks(&button, &QAbstractButton::clicked);
        QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(40, 20));
        return clicks.count() == 1;
    }

    double start = 1'700'000'000;
    double now = start;
    QPushButton button;
};

TEST_F(TapFilterTest, FirstTapPassesAndSetsTheDefaultWindow)
{
    EXPECT_EQ(RQControlEvents::custom_acceptEventInterval(&button), 0);
    EXPECT_TRUE(tapAt(0));
    EXPECT_EQ(RQControlEvents::custom_acceptEventInterval(&button), 0.5);
    EXPECT_TRUE(RQTapFilter::isInstalled());
}

struct TapSequence
{
    const char *name;
    double window; // 0: the default
    std::vector<std::pair<double, bool>> taps; // seconds after the first tap, passes
};

class TapSequences : public TapFilterTest, public ::testing::WithParamInterface<TapSequence> {};

TEST_P(TapSequences, PassOrDrop)
{
    const TapSequence &c = GetParam();
    if (c.window > 0)
        RQControlEvents::setCustom_acceptEventInterval(&button, c.window);
    ASSERT_TRUE(tapAt(0));
    for (const auto &[seconds, passes] : c.taps)
        EXPECT_EQ(tapAt(seconds), passes) << c.name << " at " << seconds;
}

INSTANTIATE_TEST_SUITE_P(Windows, TapSequences, ::testing::Values(
    TapSequence{"quickSecondTap", 0, {{0.1, true}}},
    TapSequence{"tooSoon", 0, {{0.3, false}}},
    TapSequence{"afterTheWindow", 0, {{0.6, true}}},
    TapSequence{"droppedTapsMoveTheTime", 0, {{0.3, false}, {0.6, false}, {0.9, false}, {1.5, true}}},
    TapSequence{"longWindowDrops", 2.0, {{1.0, false}}},
    TapSequence{"longWindowPassesAfter", 2.0, {{2.5, true}}},
    TapSequence{"longWindowQuickTap", 2.0, {{0.15, true}}},
    TapSequence{"zeroWindowMeansDefault", -1, {{0.3, false}, {0.85, true}}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(TapFilterTest, WindowsAreKeptPerControl)
{
    QPushButton other;
    other.resize(80, 40);
    ASSERT_TRUE(tapAt(0));
    now = start + 0.3;
    QSignalSpy clicks(&other, &QAbstractButton::clicked);
    QTest::mouseClick(&other, Qt::LeftButton, {}, QPoint(40, 20));
    EXPECT_EQ(clicks.count(), 1);
}

// One kind of control, used as a user does. act() is one action of the user: the finger goes down
// at `down` and lifts at `up` (seconds on the filter's clock), or a key or wheel step is given at
// `down`. heard counts the actions that reached the screen; showsWhatWasHeard tells whether what
// the control shows still agrees with them (a dropped action leaves it as it was).
class ControlUnderTest
{
public:
    explicit ControlUnderTest(std::function<void(double)> setClock) : m_setClock(std::move(setClock)) {}
    virtual ~ControlUnderTest() = default;
    virtual void act(double down, double up) = 0;
    virtual bool showsWhatWasHeard() const { return true; }
    int heard = 0;

protected:
    void at(double seconds) { m_setClock(seconds); }
    // Value controls are judged until the event loop turns.
    static void settle() { QCoreApplication::processEvents(); }
    void tapButton(QWidget *widget, double down, double up)
    {
        at(down);
        QTest::mousePress(widget, Qt::LeftButton, {}, QPoint(10, 10));
        at(up);
        QTest::mouseRelease(widget, Qt::LeftButton, {}, QPoint(10, 10));
    }
    static void wheelUp(QWidget *widget)
    {
        const QPointF point(widget->rect().center());
        QWheelEvent wheel(point, widget->mapToGlobal(point), {}, QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(widget, &wheel);
    }

private:
    std::function<void(double)> m_setClock;
};

class TappedButton : public ControlUnderTest
{
public:
    TappedButton(std::function<void(double)> clock, bool checkable) : ControlUnderTest(std::move(clock))
    {
        button.resize(80, 40);
        button.setCheckable(checkable);
        if (checkable)
            QObject::connect(&button, &QAbstractButton::toggled, [this] { ++heard; });
        else
            QObject::connect(&button, &QAbstractButton::clicked, [this] { ++heard; });
    }
    void act(double down, double up) override { tapButton(&button, down, up); }
    bool showsWhatWasHeard() const override
    {
        return !button.isDown() && (!button.isCheckable() || button.isChecked() == (heard % 2 == 1));
    }
    QPushButton button;
};

// A button that acts when it is pressed (a photo's selection mark).
class PressedButton : public ControlUnderTest
{
public:
    explicit PressedButton(std::function<void(double)> clock) : ControlUnderTest(std::move(clock))
    {
        button.resize(80, 40);
        QObject::connect(&button, &QAbstractButton::pressed, [this] { ++heard; });
    }
    void act(double down, double up) override { tapButton(&button, down, up); }
    QPushButton button;
};

class MovedSlider : public ControlUnderTest
{
public:
    explicit MovedSlider(std::function<void(double)> clock) : ControlUnderTest(std::move(clock))
    {
        slider.setRange(0, 100);
        QObject::connect(&slider, &QSlider::valueChanged, [this] { ++heard; });
    }
    void act(double down, double) override
    {
        at(down);
        QTest::keyClick(&slider, Qt::Key_Right);
        settle();
    }
    bool showsWhatWasHeard() const override { return slider.value() == heard; }
    QSlider slider{Qt::Horizontal};
};

class ChosenComboItem : public ControlUnderTest
{
public:
    explicit ChosenComboItem(std::function<void(double)> clock) : ControlUnderTest(std::move(clock))
    {
        for (int i = 0; i < 20; ++i)
            combo.addItem(QString::number(i));
        QObject::connect(&combo, &QComboBox::currentIndexChanged, [this] { ++heard; });
    }
    void act(double down, double) override
    {
        at(down);
        QTest::keyClick(&combo, Qt::Key_Down);
        settle();
    }
    bool showsWhatWasHeard() const override { return combo.currentIndex() == heard; }
    QComboBox combo;
};

class SteppedSpinBox : public ControlUnderTest
{
public:
    explicit SteppedSpinBox(std::function<void(double)> clock) : ControlUnderTest(std::move(clock))
    {
        spin.setRange(0, 100);
        QObject::connect(&spin, &QSpinBox::valueChanged, [this] { ++heard; });
    }
    void act(double down, double) override
    {
        at(down);
        wheelUp(&spin);
        settle();
    }
    bool showsWhatWasHeard() const override { return spin.value() == heard; }
    QSpinBox spin;
};

class TurnedDatePicker : public ControlUnderTest
{
public:
    explicit TurnedDatePicker(std::function<void(double)> clock) : ControlUnderTest(std::move(clock))
    {
        picker.setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        picker.setDate(first());
        picker.setCurrentSection(QDateTimeEdit::DaySection);
        QObject::connect(&picker, &QDateTimeEdit::dateTimeChanged, [this] { ++heard; });
    }
    void act(double down, double) override
    {
        at(down);
        wheelUp(&picker);
        settle();
    }
    bool showsWhatWasHeard() const override { return picker.date() == first().addDays(heard); }
    static QDate first() { return QDate(2027, 3, 1); }
    QDateTimeEdit picker;
};

// A touch block on a control that is no button.
class TouchedView : public ControlUnderTest
{
public:
    explicit TouchedView(std::function<void(double)> clock) : ControlUnderTest(std::move(clock))
    {
        view.resize(80, 40);
        RQControlEvents::handleControlEvent(&view, RQControlEvents::TouchUpInside, [this](QWidget *) { ++heard; });
    }
    void act(double down, double up) override { tapButton(&view, down, up); }
    QWidget view;
};

// A touch-down block on a button.
class TouchedDownButton : public ControlUnderTest
{
public:
    explicit TouchedDownButton(std::function<void(double)> clock) : ControlUnderTest(std::move(clock))
    {
        button.resize(80, 40);
        RQControlEvents::handleControlEvent(&button, RQControlEvents::TouchDown, [this](QWidget *) { ++heard; });
    }
    void act(double down, double up) override { tapButton(&button, down, up); }
    QPushButton button;
};

struct ControlKind
{
    const char *name;
    std::function<std::unique_ptr<ControlUnderTest>(std::function<void(double)>)> make;
};

const ControlKind kControlKinds[] = {
    {"button", [](auto clock) { return std::make_unique<TappedButton>(clock, false); }},
    {"switch", [](auto clock) { return std::make_unique<TappedButton>(clock, true); }},
    {"buttonActingOnPress", [](auto clock) { return std::make_unique<PressedButton>(clock); }},
    {"slider", [](auto clock) { return std::make_unique<MovedSlider>(clock); }},
    {"comboBox", [](auto clock) { return std::make_unique<ChosenComboItem>(clock); }},
    {"spinBox", [](auto clock) { return std::make_unique<SteppedSpinBox>(clock); }},
    {"datePicker", [](auto clock) { return std::make_unique<TurnedDatePicker>(clock); }},
    {"touchBlockOnAView", [](auto clock) { return std::make_unique<TouchedView>(clock); }},
    {"touchDownBlockOnAButton", [](auto clock) { return std::make_unique<TouchedDownButton>(clock); }},
};

// Actions after a first one at 0 s: when each begins, when it ends (the finger lifts) and
// whether it reaches the screen.
struct ActionTimes
{
    double down;
    double up;
    bool passes;
};

struct ActionSequence
{
    const char *name;
    std::vector<ActionTimes> after; // the first action: 0 → 0.05
};

const ActionSequence kActionSequences[] = {
    {"quickSecondAction", {{0.1, 0.15, true}}},
    {"tooSoon", {{0.3, 0.35, false}}},
    {"afterTheWindow", {{0.6, 0.65, true}}},
    {"droppedActionsMoveTheTime", {{0.3, 0.35, false}, {0.6, 0.65, false}, {0.9, 0.95, false}, {1.5, 1.55, true}}},
};

void PrintTo(const ControlKind &kind, std::ostream *out)
{
    *out << kind.name;
}

void PrintTo(const ActionSequence &sequence, std::ostream *out)
{
    *out << sequence.name;
}

class EveryControlKind : public TapFilterTest,
                         public ::testing::WithParamInterface<std::tuple<ControlKind, ActionSequence>>
{
};

TEST_P(EveryControlKind, DropsActionsTooSoonAfterTheLast)
{
    const auto &[kind, sequence] = GetParam();
    auto control = kind.make([this](double seconds) { now = start + seconds; });
    control->act(0, 0.05);
    ASSERT_EQ(control->heard, 1) << "the first action of a control passes";
    int expected = 1;
    for (const ActionTimes &action : sequence.after) {
        control->act(action.down, action.up);
        expected += action.passes ? 1 : 0;
        EXPECT_EQ(control->heard, expected) << "action at " << action.down;
        EXPECT_TRUE(control->showsWhatWasHeard()) << "action at " << action.down;
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, EveryControlKind,
                         ::testing::Combine(::testing::ValuesIn(kControlKinds), ::testing::ValuesIn(kActionSequences)),
                         [](const auto &info) {
                             return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

// A tap is one action when the finger lifts, so it is timed from its release, whatever the press.
TEST_F(TapFilterTest, ATapIsTimedWhenItsActionIsSent)
{
    const struct
    {
        const char *name;
        ActionTimes first;
        ActionTimes second;
    } rows[] = {
        {"quickTapAfterAQuickTap", {0, 0.10, true}, {0.45, 0.65, true}},
        {"quickTapAfterALongPress", {0, 0.60, true}, {0.90, 0.95, false}},
        {"twoQuickTaps", {0, 0.05, true}, {0.30, 0.35, false}},
        {"longPressAfterAQuickTap", {0, 0.05, true}, {0.10, 0.70, true}},
    };
    for (const auto &row : rows) {
        for (bool checkable : {false, true}) {
            SCOPED_TRACE(std::string(row.name) + (checkable ? " (switch)" : " (button)"));
            TappedButton control([this](double seconds) { now = start + seconds; }, checkable);
            start += 10;
            control.act(row.first.down, row.first.up);
            control.act(row.second.down, row.second.up);
            EXPECT_EQ(control.heard, 1 + (row.second.passes ? 1 : 0));
            EXPECT_TRUE(control.showsWhatWasHeard());
        }
    }
}

// A dropped click ends the touch on the button: the view behind hears nothing either.
TEST_F(TapFilterTest, ADroppedClickReachesNothingBehindTheButton)
{
    struct Cell : QWidget
    {
        int releases = 0;
        void mouseReleaseEvent(QMouseEvent *) override { ++releases; }
    } cell;
    cell.resize(200, 100);
    auto *inCell = new QPushButton(&cell);
    inCell->setGeometry(10, 10, 80, 40);
    int clicks = 0;
    QObject::connect(inCell, &QAbstractButton::clicked, [&clicks] { ++clicks; });
    cell.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&cell));
    // Taps on the window, which hands the release to the button that took the press.
    const auto tap = [&cell] { QTest::mouseClick(cell.windowHandle(), Qt::LeftButton, {}, QPoint(50, 30)); };
    tap();
    now = start + 0.3;
    tap();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(cell.releases, 0);
    EXPECT_FALSE(inCell->isDown());
    // Once the event loop turns, a release the button does not take reaches the cell again.
    QCoreApplication::processEvents();
    EXPECT_FALSE(inCell->testAttribute(Qt::WA_NoMousePropagation));
    now = start + 1;
    tap();
    EXPECT_EQ(clicks, 2);
}

// Typing is never dropped: text fields, the keys of the application's keypad, keys typed into a
// spin box; nor the actions of a control nobody listens to, which send none.
TEST_F(TapFilterTest, TypingIsNeverDropped)
{
    QLineEdit field;
    QSignalSpy edits(&field, &QLineEdit::textEdited);
    QPushButton key;
    key.resize(80, 40);
    RQTapFilter::exemptKey(&key);
    QSignalSpy keyTaps(&key, &QAbstractButton::clicked);
    QSpinBox spin;
    spin.setRange(0, 99999);
    QSignalSpy spinValues(&spin, &QSpinBox::valueChanged);
    for (int i = 0; i < 5; ++i) {
        now = start + 0.3 * i;
        QTest::mouseClick(&field, Qt::LeftButton);
        QTest::keyClick(&field, Qt::Key_1);
        QTest::mouseClick(&key, Qt::LeftButton, {}, QPoint(40, 20));
        QTest::keyClick(&spin, Qt::Key_End);
        QTest::keyClick(&spin, Qt::Key_1);
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(field.text(), QStringLiteral("11111"));
    EXPECT_EQ(edits.count(), 5);
    EXPECT_EQ(keyTaps.count(), 5);
    EXPECT_EQ(spin.value(), 11111);
    EXPECT_EQ(spinValues.count(), 5);

    // A scroll bar moves a list; it is no control of its own.
    QScrollBar bar(Qt::Vertical);
    bar.setRange(0, 100);
    for (int i = 0; i < 4; ++i) {
        now = start + 5 + 0.3 * i;
        QTest::keyClick(&bar, Qt::Key_Down);
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(bar.value(), 4 * bar.singleStep());

    // A button that sends nothing records no action: the next that does is judged afresh.
    QPushButton silent;
    silent.resize(80, 40);
    now = start + 10;
    QTest::mouseClick(&silent, Qt::LeftButton, {}, QPoint(40, 20));
    EXPECT_EQ(RQControlEvents::custom_acceptEventTime(&silent), 0);
}

TEST(ControlEventBlocks, NamesAndValues)
{
    EXPECT_EQ(RQControlEvents::eventName(256), QStringLiteral("UIControlEventTouchCancel"));
    EXPECT_EQ(RQControlEvents::eventName(3), QStringLiteral("description"));
    EXPECT_EQ(RQControlEvents::eventWithName(QStringLiteral("UIControlEventAllEvents")), 0xFFFFFFFFu);
    EXPECT_EQ(RQControlEvents::eventWithName(QStringLiteral("nothing")), 0xFFFFFFFFu);
    EXPECT_EQ(RQControlEvents::eventWithName(QStringLiteral("UIControlEventEditingChanged")), 0x20000u);
}

TEST(ControlEventBlocks, ReplaceRemoveAndUnknownEvents)
{
    QPushButton button;
    button.resize(80, 40);
    int first = 0, second = 0, combo = 0;
    RQControlEvents::handleControlEvent(&button, 64, [&](QWidget *) { ++first; });
    RQControlEvents::handleControlEvent(&button, 64, [&](QWidget *control) { ++second; EXPECT_EQ(control, &button); });
    RQControlEvents::handleControlEvent(&button, 3, [&](QWidget *) { ++combo; });
    button.click();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(combo, 0);
    RQControlEvents::removeHandlerForEvent(&button, 64);
    button.click();
    EXPECT_EQ(second, 1);
}

// Every touch event of a button runs the blocks registered for it: a second press at once, the
// finger dragged inside, out of, outside and back into the button, lifted outside it, or the
// touch taken away.
TEST(ControlEventBlocks, TouchEventsOfAButton)
{
    const quint32 events[] = {1, 2, 4, 8, 16, 32, 64, 128, 256};
    const QPointF away(-1e6, -1e6);
    const struct
    {
        const char *name;
        std::function<void(QPushButton &)> gesture;
        QList<quint32> seen;
    } rows[] = {
        {"tap", [](QPushButton &b) { QTest::mouseClick(&b, Qt::LeftButton, {}, QPoint(40, 20)); }, {1, 64}},
        {"double tap",
         [](QPushButton &b) {
             QTest::mouseClick(&b, Qt::LeftButton, {}, QPoint(40, 20));
             QTest::mouseDClick(&b, Qt::LeftButton, {}, QPoint(40, 20));
             QTest::mouseRelease(&b, Qt::LeftButton, {}, QPoint(40, 20));
         },
         {1, 64, 1, 2, 64}},
        {"drag out and lift outside",
         [](QPushButton &b) {
             QTest::mousePress(&b, Qt::LeftButton, {}, QPoint(40, 20));
             QTest::mouseMove(&b, QPoint(50, 20));
             QTest::mouseMove(&b, QPoint(150, 20));
             QTest::mouseRelease(&b, Qt::LeftButton, {}, QPoint(150, 20));
         },
         {1, 4, 32, 8, 128}},
        {"drag out and back in",
         [](QPushButton &b) {
             QTest::mousePress(&b, Qt::LeftButton, {}, QPoint(40, 20));
             QTest::mouseMove(&b, QPoint(40, 90));
             QTest::mouseMove(&b, QPoint(40, 25));
             QTest::mouseRelease(&b, Qt::LeftButton, {}, QPoint(40, 25));
         },
         {1, 32, 8, 16, 4, 64}},
        {"press taken by a scrolling list",
         [away](QPushButton &b) {
             QTest::mousePress(&b, Qt::LeftButton, {}, QPoint(40, 20));
             QMouseEvent outside(QEvent::MouseButtonRelease, away, away, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
             QApplication::sendEvent(&b, &outside);
         },
         {1, 256}},
        {"hidden under the finger",
         [](QPushButton &b) {
             QTest::mousePress(&b, Qt::LeftButton, {}, QPoint(40, 20));
             b.hide();
         },
         {1, 256}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        QPushButton button;
        button.resize(80, 40);
        button.show();
        QList<quint32> seen;
        for (quint32 event : events)
            RQControlEvents::handleControlEvent(&button, event, [&seen, event](QWidget *) { seen << event; });
        row.gesture(button);
        EXPECT_EQ(seen, row.seen);
    }

    // A block for all touch events hears each of them.
    QPushButton button;
    button.resize(80, 40);
    button.show();
    int all = 0;
    RQControlEvents::handleControlEvent(&button, 0xFFF, [&all](QWidget *) { ++all; });
    QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(40, 20));
    QTest::mouseMove(&button, QPoint(150, 20));
    QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(150, 20));
    EXPECT_EQ(all, 4); // down, exit, outside, up outside
    // No button stays held for the tests that follow.
    QWidget spare;
    QTest::mouseRelease(&spare, Qt::LeftButton);
}

TEST(ControlEventBlocks, EditingEventsOfATextField)
{
    QLineEdit field;
    QStringList seen;
    for (quint32 event : {0x10000u, 0x20000u, 0x80000u})
        RQControlEvents::handleControlEvent(&field, event, [&seen, event](QWidget *) { seen << RQControlEvents::eventName(event); });
    // Offscreen windows do not become active by themselves: hand the field its focus event.
    QFocusEvent focusIn(QEvent::FocusIn, Qt::MouseFocusReason);
    QApplication::sendEvent(&field, &focusIn);
    QTest::keyClicks(&field, QStringLiteral("ab"));
    QTest::keyClick(&field, Qt::Key_Return);
    EXPECT_TRUE(seen.contains(QStringLiteral("UIControlEventEditingDidBegin")));
    EXPECT_EQ(seen.count(QStringLiteral("UIControlEventEditingChanged")), 2);
    EXPECT_EQ(seen.last(), QStringLiteral("UIControlEventEditingDidEndOnExit"));
}

} // namespace
