// The keypad on a tablet (narrower, centred, rounded keys on shadows) and the click of its keys.
#include "InputClick.h"
#include "InputTestSupport.h"
#include "RQScreen.h"
#include "RQTextField.h"
#include "XKeyboardNumberView.h"
#include "_XKeyboardNumberViewButton.h"

#include <QMouseEvent>
#include <gtest/gtest.h>

namespace {

// Each test starts on a phone with clicks counted, and leaves the same way.
class KeypadDeviceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The player captures this fixture, so it must be taken out again before the fixture dies;
        // TearDown does that once the test body's own widgets are gone.
        InputClick::setPlayer([this] { ++clicks; });
    }
    void TearDown() override
    {
        // The idiom is set through a static call and outlives a test. SetUp doesn't set it, so a
        // tablet test that left it on would hand a tablet keypad to the next test.
        RQScreen::setUserInterfaceIdiom(RQScreen::UserInterfaceIdiomPhone);
        InputClick::setPlayer(nullptr);
    }

    int clicks = 0;
};

// A decimal keypad under a focused field in a phone-sized window.
struct FocusedKeypad
{
    // Must stay the first member: members are initialised in the order they are declared, and the
    // field takes this window as its parent.
    tvx::test::PhoneWindow phone;
    RQTextField *field = new RQTextField(&phone.window);
    XKeyboardNumberView *keypad = XKeyboardNumberView::defaultNumberWithKeyboard(RQTextField::KeyboardTypeDecimalPad);

    FocusedKeypad()
    {
        field->setGeometry(10, 100, 355, 44);
        field->setInputView(keypad);
        field->show();
        field->setFocus();
        // Focus and the showing of the keypad arrive through the event loop, so a tap sent before
        // both are true could miss the keypad.
        EXPECT_TRUE(tvx::test::waitUntil([&] { return field->hasFocus() && keypad->isVisible(); }));
    }
    QPoint onWindow(quint64 code) const
    {
        _XKeyboardNumberViewButton *key = keypad->button(code);
        return key->mapTo(&phone.window, key->rect().center());
    }
    // Clicks the window rather than the key, so Qt's own hit testing picks the receiver. A key
    // drawn in one place but reachable in another would fail here.
    void tap(quint64 code) { QTest::mouseClick(phone.window.windowHandle(), Qt::LeftButton, {}, onWindow(code)); }
};

struct TabletLayoutRow
{
    const char *name;
    int width;
    quint64 type;
    double left; // where the content starts
    // A quarter of the content's width: 400 / 4 = 100 on the wide screen, where the content starts
    // at (768 - 400) / 2 = 184, and 375 / 4 = 93.75 when the whole width is used.
    double column;
};

class KeypadTabletLayout : public KeypadDeviceTest, public ::testing::WithParamInterface<TabletLayoutRow> {};

TEST_P(KeypadTabletLayout, KeysAreInsetWithinACentredContent)
{
    const TabletLayoutRow &row = GetParam();
    RQScreen::setUserInterfaceIdiom(RQScreen::UserInterfaceIdiomPad);
    XKeyboardNumberView keypad;
    // Four rows of 55 with a margin of 7 above and below give 234. The height is right before any
    // resize, and sizeThatFits keeps the width it is asked about.
    EXPECT_EQ(keypad.height(), 234);
    EXPECT_EQ(keypad.sizeThatFits(QSizeF(row.width, 0)), QSizeF(row.width, 234));
    keypad.resize(row.width, 234);
    keypad.setKeyboardType(row.type);
    keypad.layoutSubviews();

    const double c = row.column, x = row.left, y = 7;
    // A key's cell in the content, shrunk by 4 on every side.
    const auto cell = [&](double col, double line, double columns, double rows) {
        return QRectF(x + col * c + 4, y + line * 55 + 4, columns * c - 8, rows * 55 - 8);
    };
    EXPECT_EQ(keypad.frameOfKey(1), cell(0, 0, 1, 1));
    EXPECT_EQ(keypad.frameOfKey(9), cell(2, 2, 1, 1));
    // With type 0 there is no other key, so zero takes its column too and is 2 * 100 - 8 = 192
    // wide.
    EXPECT_EQ(keypad.frameOfKey(0), cell(1, 3, row.type == 0 ? 2 : 1, 1));
    EXPECT_EQ(keypad.frameOfKey(XKeyboardNumberView::kKeySpecial), cell(0, 3, 1, 1));
    EXPECT_EQ(keypad.frameOfKey(XKeyboardNumberView::kKeyDelete), cell(3, 0, 1, 2));
    EXPECT_EQ(keypad.frameOfKey(XKeyboardNumberView::kKeyDone), cell(3, 2, 1, 2));
    if (row.type != 0) {
        EXPECT_EQ(keypad.frameOfKey(XKeyboardNumberView::kKeyOther), cell(2, 3, 1, 1));
    }
    // No hairlines between a tablet's keys.
    EXPECT_TRUE(keypad.separatorViews().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Widths, KeypadTabletLayout,
                         ::testing::Values(TabletLayoutRow{"WideScreenCentresFourHundred", 768, 0, 184, 100},
                                           TabletLayoutRow{"WideScreenDecimal", 768, 1, 184, 100},
                                           TabletLayoutRow{"NarrowScreenUsesItsWidth", 375, 1, 0, 93.75}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(KeypadDeviceTest, TabletKeysAreRoundedOnShadowsAndTheGrayIsDarker)
{
    XKeyboardNumberView phone;
    _XKeyboardNumberViewButton *phoneDelete = phone.button(XKeyboardNumberView::kKeyDelete);
    EXPECT_EQ(phoneDelete->fillColor(), QColor::fromRgbF(0.81f, 0.837f, 0.86f));
    EXPECT_EQ(phoneDelete->cornerRadius(), 0);
    EXPECT_FALSE(phoneDelete->shadowColor().isValid());

    RQScreen::setUserInterfaceIdiom(RQScreen::UserInterfaceIdiomPad);
    // The keypad has to be built after the idiom changes; the phone keypad above was checked while
    // the idiom was still phone.
    XKeyboardNumberView tablet;
    tablet.resize(768, 234);
    tablet.layoutSubviews();
    _XKeyboardNumberViewButton *tabletDelete = tablet.button(XKeyboardNumberView::kKeyDelete);
    EXPECT_EQ(tabletDelete->fillColor(), QColor::fromRgbF(0.674f, 0.70f, 0.744f));
    for (quint64 code : {quint64(5), XKeyboardNumberView::kKeyDelete, XKeyboardNumberView::kKeyDone}) {
        EXPECT_EQ(tablet.button(code)->cornerRadius(), 4) << code;
        EXPECT_EQ(tablet.button(code)->shadowColor(), QColor::fromRgbF(0.533f, 0.541f, 0.556f)) << code;
    }

    // The shadow shows one point below the white 5 key, on the gray backdrop.
    const QImage shot = tablet.grab().toImage();
    const QRect five = tablet.button(5)->geometry();
    // QRect::bottom() is the last row inside the key, so one more is the first row outside it. The
    // key covers rows 66 to 112, and row 113 is sampled.
    const QColor below = shot.pixelColor(five.center().x(), five.bottom() + 1);
    EXPECT_EQ(below.rgb(), QColor::fromRgbF(0.533f, 0.541f, 0.556f).rgb());
    EXPECT_EQ(shot.pixelColor(five.center()).rgb(), QColor(Qt::white).rgb());
}

TEST_F(KeypadDeviceTest, TabletKeypadTypesWhereItsKeysAre)
{
    RQScreen::setUserInterfaceIdiom(RQScreen::UserInterfaceIdiomPad);
    FocusedKeypad f;
    EXPECT_EQ(f.keypad->height(), 234);
    f.tap(7);
    f.tap(XKeyboardNumberView::kKeyOther);
    f.tap(5);
    EXPECT_EQ(f.field->text(), QStringLiteral("7.5"));
    f.tap(XKeyboardNumberView::kKeyDone);
    EXPECT_FALSE(f.field->hasFocus());
}

TEST_F(KeypadDeviceTest, EveryKeyClicksAsItGoesDown)
{
    FocusedKeypad f;
    // The field runs through "1", "12", "12." and back to "12", which is why the delete key comes
    // last and the final text is "12".
    for (quint64 code : {quint64(1), quint64(2), XKeyboardNumberView::kKeyOther, XKeyboardNumberView::kKeyDelete}) {
        QTest::mousePress(f.phone.window.windowHandle(), Qt::LeftButton, {}, f.onWindow(code));
        EXPECT_EQ(clicks, 1) << code;
        QTest::mouseRelease(f.phone.window.windowHandle(), Qt::LeftButton, {}, f.onWindow(code));
        EXPECT_EQ(clicks, 1) << code;
        clicks = 0;
    }
    EXPECT_EQ(f.field->text(), QStringLiteral("12"));
}

TEST_F(KeypadDeviceTest, SlideTypesWithoutAClickAndRepeatsClickWhileThereIsText)
{
    FocusedKeypad f;
    _XKeyboardNumberViewButton *one = f.keypad->button(1);
    _XKeyboardNumberViewButton *five = f.keypad->button(5);
    QTest::mousePress(one, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
    // Sent to the 1 key although the point lies over the 5 key, because a pressed widget goes on
    // receiving the mouse until release. The position therefore has to be in the 1 key's
    // coordinates, outside its own rectangle.
    const auto sendOverFive = [&](QEvent::Type type, Qt::MouseButtons buttons) {
        const QPointF local = one->mapFrom(f.keypad, five->geometry().center());
        QMouseEvent event(type, local, one->mapToGlobal(local), Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(one, &event);
    };
    sendOverFive(QEvent::MouseMove, Qt::LeftButton);
    sendOverFive(QEvent::MouseButtonRelease, Qt::NoButton);
    EXPECT_EQ(f.field->text(), QStringLiteral("5"));
    EXPECT_EQ(clicks, 1);

    // Held delete: a click with each repeated deletion, none once the field is empty.
    f.field->setText(QStringLiteral("12"));
    clicks = 0;
    _XKeyboardNumberViewButton *erase = f.keypad->button(XKeyboardNumberView::kKeyDelete);
    QTest::mousePress(erase, Qt::LeftButton);
    // Starts the repeat by hand instead of waiting for the delay timer, so the number of ticks is
    // exact.
    erase->_beginContinuousPress();
    for (int tick = 0; tick < 4; ++tick)
        erase->_handleContinuousPressTimer();
    EXPECT_EQ(f.field->text(), QString());
    // One click for the press and one for each of the two characters deleted; the last two of the
    // four ticks find an empty field and stay silent.
    EXPECT_EQ(clicks, 1 + 2);
    QTest::mouseRelease(erase, Qt::LeftButton);
}

} // namespace
