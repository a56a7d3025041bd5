/*
 * These tests cover the button's numbered styles, its disabled and pressed colours, and the way it
 * filters clicks and keeps actions. A style sets border, fill, title colour and font size, and the
 * button swaps colours as it is disabled, enabled, pressed or released. Clicks are also filtered
 * by time, read from RQClock, so the fixture supplies a clock that moves only when a test changes
 * it.
 */
#include "RQButton.h"
#include "RQClock.h"
#include "RQColor.h"
#include "RQFont.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class RQButtonTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The source reads the field on every call, so adding to it moves the button's time
        // without any waiting. The field is in seconds: 1000 becomes 1000000 milliseconds.
        RQClock::setSource([this] { return QDateTime::fromMSecsSinceEpoch(qint64(now * 1000)); });
    }
    // The source captures this fixture, so it must be removed before the fixture is destroyed.
    void TearDown() override { RQClock::setSource(nullptr); }

    double now = 1000;
};

// The look expected of one style while the button is enabled and not pressed.
struct StyleLook
{
    quint64 style;
    QColor border, fill, title;
    double fontPoints;
};

class RQButtonStyles : public ::testing::TestWithParam<StyleLook> {};

TEST_P(RQButtonStyles, PaintsItsPalette)
{
    const StyleLook &c = GetParam();
    std::unique_ptr<RQButton> button(RQButton::buttonWithStyle(c.style));
    EXPECT_EQ(button->style(), c.style);
    EXPECT_EQ(button->borderColor(), c.border);
    EXPECT_EQ(button->fillColor(), c.fill);
    EXPECT_EQ(button->titleColorForState(RQBaseButton::Normal), c.title);
    EXPECT_NEAR(RQFont::pointsOf(button->titleFont()), c.fontPoints, 0.01);
}

// Each style from 0 to 6 has one row. Styles 1 and 3 to 6 are outlined or bare, so their title
// carries the colour, except in style 6, where it is black.
INSTANTIATE_TEST_SUITE_P(Palette, RQButtonStyles, ::testing::Values(
    StyleLook{0, RQColor::navigationBarColor(), RQColor::navigationBarColor(), Qt::white, 15},
    StyleLook{1, RQColor::navigationBarColor(), RQColor::clearColor(), RQColor::navigationBarColor(), 15},
    StyleLook{2, RQColor::orangeNormalColor(), RQColor::orangeNormalColor(), Qt::white, 17},
    StyleLook{3, RQColor::orangeFillColor(), Qt::white, RQColor::orangeFillColor(), 15},
    StyleLook{4, RQColor::lightGrayColor(), RQColor::clearColor(), RQColor::grayColor(), 15},
    StyleLook{5, RQColor::clearColor(), RQColor::clearColor(), RQColor::grayColor(), 12},
    StyleLook{6, RQColor::clearColor(), RQColor::clearColor(), Qt::black, 12}));

TEST_F(RQButtonTest, NewButtonIsOrangeAndRounded)
{
    RQButton button;
    // A directly constructed button starts in style 2, the orange one, without going through
    // buttonWithStyle().
    EXPECT_EQ(button.style(), 2u);
    EXPECT_EQ(button.fillColor(), RQColor::orangeNormalColor());
    EXPECT_EQ(button.titleColorForState(RQBaseButton::Normal), QColor(Qt::white));
    EXPECT_EQ(button.cornerRadius(), 4);
    EXPECT_EQ(button.borderWidth(), 1);
    EXPECT_EQ(button.controlStateMode(), 0u);
}

TEST_F(RQButtonTest, DisablingGreysOutAndEnablingRestores)
{
    std::unique_ptr<RQButton> button(RQButton::buttonWithStyle(0));
    button->setEnabled(false);
    EXPECT_EQ(button->fillColor(), RQColor::ordinaryWeakColor());
    EXPECT_EQ(button->borderColor(), RQColor::ordinaryWeakColor());
    EXPECT_EQ(button->titleColorForState(RQBaseButton::Normal), QColor(Qt::white));
    button->setEnabled(true);
    EXPECT_EQ(button->fillColor(), RQColor::navigationBarColor());

    // Style 5 has a clear fill, so there is nothing to grey out: disabling leaves both its fill
    // and its grey title as they were.
    std::unique_ptr<RQButton> plain(RQButton::buttonWithStyle(5));
    plain->setEnabled(false);
    EXPECT_EQ(plain->fillColor(), RQColor::clearColor());
    EXPECT_EQ(plain->titleColorForState(RQBaseButton::Normal), RQColor::grayColor());
}

TEST_F(RQButtonTest, PressPaintsHighlightAndTouchesWithin200msAreSwallowed)
{
    RQButton button;
    button.resize(100, 40);
    button.setTitle(QStringLiteral("确定"));
    EXPECT_EQ(button.title(), QStringLiteral("确定"));
    QSignalSpy clicks(&button, &QAbstractButton::clicked);

    // Press and release are sent separately so that the pressed state and its fill can be read in
    // between.
    QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(50, 20));
    EXPECT_EQ(button.controlStateMode(), 1u);
    EXPECT_EQ(button.fillColor(), RQColor::orangeFillColor());
    QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(50, 20));
    EXPECT_EQ(button.controlStateMode(), 0u);
    EXPECT_EQ(clicks.count(), 1);

    // The wait is counted from the last touch, dropped or not. After the click at 1000, touches at
    // 1000.1 and 1000.25 are dropped, the latter because only 0.15 s have passed since the former,
    // although 0.25 s have passed since the accepted click. The touch at 1000.55 comes 0.3 s later
    // and counts.
    now += 0.1; // swallowed
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(50, 20));
    now += 0.15; // swallowed too: the dropped touch moved the time
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(50, 20));
    EXPECT_EQ(clicks.count(), 1);
    now += 0.3;
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(50, 20));
    EXPECT_EQ(clicks.count(), 2);
}

TEST_F(RQButtonTest, DraggingOutReturnsToNormalColours)
{
    QWidget host;
    host.resize(300, 300);
    RQButton button(&host);
    button.setGeometry(10, 10, 100, 40);
    host.show();
    QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(50, 20));
    EXPECT_EQ(button.controlStateMode(), 1u);
    // The event is built by hand to carry a held left button. The point (250, 250) is in the
    // button's own coordinates, well outside its 100 x 40 area.
    QMouseEvent move(QEvent::MouseMove, QPointF(250, 250), button.mapToGlobal(QPointF(250, 250)), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    // sendEvent() delivers at once, so the state can be checked on the next line without running
    // the event loop.
    QApplication::sendEvent(&button, &move);
    EXPECT_EQ(button.controlStateMode(), 0u);
    EXPECT_EQ(button.fillColor(), RQColor::orangeNormalColor());
}

TEST_F(RQButtonTest, AddTargetKeepsOneActionPerTarget)
{
    RQButton button;
    button.resize(100, 40);
    QObject target;
    int first = 0, second = 0, other = 0;
    button.addTarget(&target, [&] { ++first; });
    // A second action for the same target replaces the first. The handler connected directly to
    // clicked() has no such target and still runs.
    button.addTarget(&target, [&] { ++second; });
    QObject::connect(&button, &QAbstractButton::clicked, [&] { ++other; });
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(50, 20));
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(other, 1);
}

} // namespace
