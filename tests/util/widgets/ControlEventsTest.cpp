#include "RQClock.h"
#include "RQControlEvents.h"
#include "RQTapFilter.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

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

TEST_F(TapFilterTest, TextEditingAndValueChangesAreNeverDropped)
{
    QLineEdit field;
    QSignalSpy edits(&field, &QLineEdit::textEdited);
    for (int i = 0; i < 5; ++i) {
        now = start + 0.3 * i;
        QTest::mouseClick(&field, Qt::LeftButton);
        QTest::keyClick(&field, Qt::Key_1);
    }
    EXPECT_EQ(field.text(), QStringLiteral("11111"));
    EXPECT_EQ(edits.count(), 5);

    QSlider slider(Qt::Horizontal);
    slider.setRange(0, 10);
    QSignalSpy values(&slider, &QSlider::valueChanged);
    for (int i = 0; i < 4; ++i) {
        now = start + 0.3 * i;
        QTest::keyClick(&slider, Qt::Key_Right);
    }
    EXPECT_EQ(values.count(), 4);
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
