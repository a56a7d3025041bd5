#include "RQClock.h"
#include "RQControlEvents.h"
#include "RQTapFilter.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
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
