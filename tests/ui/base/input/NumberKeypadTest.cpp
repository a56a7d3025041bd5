/*
 * Drives the number keypad through a focused field and checks what ends up in the field, where the
 * keys sit and when editing ends. Most tests build a KeypadFixture, which attaches a keypad to a
 * field as its input view and waits for focus; taps then pass from a key through the keypad to the
 * field, and both the keypad's delegate and the field's delegate can refuse them. Layout tests use
 * a bare keypad and must call layoutSubviews before they read frames. The adjustment default is
 * shared between tests, so the test that sets it clears it again at its end. Timers are stepped by
 * hand and slides are sent as separate mouse events.
 */
#include "InputTestSupport.h"
#include "RQStringCheck.h"
#include "RQTextField.h"
#include "RQTextFieldDelegate.h"
#include "XKeyboardNumberView.h"
#include "XKeyboardNumberViewDelegate.h"
#include "_XKeyboardNumberViewButton.h"

#include <QMouseEvent>
#include <QSignalSpy>
#include <gtest/gtest.h>

using tvx::test::PhoneWindow;

namespace {

// A field delegate applying the amount filter of bill cells (10 digits before the point).
struct MoneyDelegate : RQTextFieldDelegate
{
    bool returns = true;
    int returnsAsked = 0;
    // The filter works on a copy of the text and may change it as well as judge the edit, which is
    // how a typed "0" can become "0.". A changed copy is written back to the field before the
    // verdict is returned.
    bool textFieldShouldChangeCharactersInRange(RQTextField *field, int location, int length,
                                                const QString &replacement) override
    {
        QString text = field->text();
        const bool ok = RQStringCheck::isValidMoneyWithTextField(text, 10, location, length, replacement);
        if (text != field->text())
            field->setText(text);
        return ok;
    }
    bool textFieldShouldReturn(RQTextField *) override
    {
        ++returnsAsked;
        return returns;
    }
};

// A keypad under a field in a phone window, the field focused.
struct KeypadFixture
{
    PhoneWindow phone;
    RQTextField *field = new RQTextField(&phone.window);
    XKeyboardNumberView *keypad;

    // The type is set before the keypad is attached. Tests that use a field delegate declare it
    // before this fixture, so that it is destroyed after the field.
    explicit KeypadFixture(quint64 type = XKeyboardNumberView::KeyboardTypeDecimal)
    {
        keypad = XKeyboardNumberView::defaultNumberKeyboard();
        keypad->setKeyboardType(type);
        field->setGeometry(10, 100, 355, 44);
        field->setInputView(keypad);
        field->show();
        field->setFocus();
        EXPECT_TRUE(tvx::test::waitUntil([&] { return field->hasFocus(); }));
    }
    // Taps each key of the text: digits, "." or "X" (the other key), "-" (minus), "<" (delete).
    void type(const QString &keys)
    {
        for (QChar key : keys) {
            // Whatever isn't a digit, "<" or "-" falls to the other key, so "." and "X" press the
            // same key. What gets typed depends on the keypad's type and locale, not on the
            // character given here.
            quint64 code = XKeyboardNumberView::kKeyOther;
            if (key.isDigit())
                code = quint64(key.digitValue());
            else if (key == QLatin1Char('<'))
                code = XKeyboardNumberView::kKeyDelete;
            else if (key == QLatin1Char('-'))
                code = XKeyboardNumberView::kKeyMinus;
            tap(code);
        }
    }
    // Clicks the key widget directly, so it doesn't notice another key lying on top. A failed
    // ASSERT leaves only this method, and type() goes on with its next key.
    void tap(quint64 code)
    {
        _XKeyboardNumberViewButton *key = keypad->button(code);
        ASSERT_NE(key, nullptr);
        ASSERT_FALSE(key->isHidden()) << code;
        QTest::mouseClick(key, Qt::LeftButton);
    }
};

} // namespace

TEST(NumberKeypad, FreshKeypadFillsTheScreenWidthAndHasEveryKey)
{
    // The factory returns a bare pointer, and no field or parent takes the keypad here, so the
    // test has to delete it.
    std::unique_ptr<XKeyboardNumberView> keypad(XKeyboardNumberView::defaultNumberKeyboard());
    EXPECT_EQ(keypad->size(), QSize(375, 220));
    EXPECT_EQ(keypad->sizeThatFits(QSizeF(320, 0)), QSizeF(320, 220));
    // Ten digits plus the delete, done, special, other and minus keys. Digit codes equal their
    // digits, and code 10 belongs to no key.
    EXPECT_EQ(keypad->buttonDictionary().size(), 15);
    EXPECT_FALSE(keypad->buttonDictionary().contains(10));
    EXPECT_EQ(keypad->returnKeyTitle(), QStringLiteral("完成"));
    EXPECT_EQ(keypad->returnKeyButtonStyle(), quint64(_XKeyboardNumberViewButton::StyleDone));
    EXPECT_TRUE(keypad->enableInputClicksWhenVisible());
    EXPECT_FALSE(keypad->button(XKeyboardNumberView::kKeyDelete)->image().isNull());
    EXPECT_FALSE(keypad->button(XKeyboardNumberView::kKeySpecial)->image().isNull());
    EXPECT_EQ(keypad->button(7)->text(), QStringLiteral("7"));
    EXPECT_EQ(keypad->button(XKeyboardNumberView::kKeyMinus)->text(), QStringLiteral("-"));
}

TEST(NumberKeypad, PlatformKeyboardTypesChooseTheKeypad)
{
    struct Row { qint64 platformType; bool keypad; quint64 type; };
    // Platform types 4, 5 and 6 give the plain keypad and 8 gives the decimal one. The others give
    // a null pointer, for which the type column isn't read.
    const Row rows[] = {{0, false, 0}, {1, false, 0}, {4, true, 0}, {5, true, 0}, {6, true, 0}, {7, false, 0}, {8, true, 1}};
    for (const Row &row : rows) {
        std::unique_ptr<XKeyboardNumberView> keypad(XKeyboardNumberView::defaultNumberWithKeyboard(row.platformType));
        EXPECT_EQ(keypad != nullptr, row.keypad) << row.platformType;
        if (keypad) {
            EXPECT_EQ(keypad->keyboardType(), row.type) << row.platformType;
        }
    }
}

struct LayoutRow
{
    quint64 type;
    double zeroWidth;
    bool otherShown;
    QString otherTitle;
    // Height of the line between the second and third columns. It stops at 165 when zero spans
    // both columns in the last row, and runs the full 220 when the other key takes the third.
    double middleSeparatorHeight;
};

class KeypadLayout : public ::testing::TestWithParam<LayoutRow> {};

TEST_P(KeypadLayout, PlacesKeysAndSeparatorsByType)
{
    const LayoutRow row = GetParam();
    // A fixed locale keeps the decimal title at "." whatever the machine's settings are. The width
    // of 400 below makes each of the four columns a round 100.
    XKeyboardNumberView keypad{QLocale(QLocale::English)};
    keypad.resize(400, 220);
    keypad.setKeyboardType(row.type);
    keypad.layoutSubviews();
    const double c = 100;
    EXPECT_EQ(keypad.frameOfKey(0), QRectF(c, 165, row.zeroWidth, 55));
    EXPECT_EQ(keypad.frameOfKey(1), QRectF(0, 0, c, 55));
    EXPECT_EQ(keypad.frameOfKey(5), QRectF(c, 55, c, 55));
    EXPECT_EQ(keypad.frameOfKey(9), QRectF(2 * c, 110, c, 55));
    EXPECT_EQ(keypad.frameOfKey(XKeyboardNumberView::kKeyDelete), QRectF(3 * c, 0, c, 110));
    EXPECT_EQ(keypad.frameOfKey(XKeyboardNumberView::kKeyDone), QRectF(3 * c, 110, c, 110));
    EXPECT_EQ(keypad.frameOfKey(XKeyboardNumberView::kKeySpecial), QRectF(0, 165, c, 55));
    EXPECT_EQ(!keypad.button(XKeyboardNumberView::kKeyOther)->isHidden(), row.otherShown);
    if (row.otherShown) {
        EXPECT_EQ(keypad.frameOfKey(XKeyboardNumberView::kKeyOther), QRectF(2 * c, 165, c, 55));
        EXPECT_EQ(keypad.button(XKeyboardNumberView::kKeyOther)->text(), row.otherTitle);
    }
    // An assertion rather than an expectation, because the frames below index into this list.
    ASSERT_EQ(keypad.separatorViews().size(), 7);
    const auto frame = [&](int k) { return keypad.separatorViews()[k]->property("frame").toRectF(); };
    EXPECT_EQ(frame(0), QRectF(0, 0, 400, 1));
    // The lines at 55 and 165 end at 300, since the delete and done keys each span two rows of the
    // last column. Only the line at 110, between those two keys, crosses the full width.
    EXPECT_EQ(frame(1), QRectF(0, 55, 300, 1));
    EXPECT_EQ(frame(2), QRectF(0, 110, 400, 1));
    EXPECT_EQ(frame(3), QRectF(0, 165, 300, 1));
    EXPECT_EQ(frame(4), QRectF(c, 0, 1, 220));
    EXPECT_EQ(frame(5), QRectF(2 * c, 0, 1, row.middleSeparatorHeight));
    EXPECT_EQ(frame(6), QRectF(3 * c, 0, 1, 220));
}

INSTANTIATE_TEST_SUITE_P(Types, KeypadLayout,
                         ::testing::Values(LayoutRow{0, 200, false, QString(), 165},
                                           LayoutRow{1, 100, true, QStringLiteral("."), 220},
                                           LayoutRow{2, 100, true, QStringLiteral("X"), 220}));

TEST(NumberKeypad, RepeatedLayoutKeepsSevenSeparators)
{
    XKeyboardNumberView keypad;
    keypad.layoutSubviews();
    keypad.layoutSubviews();
    EXPECT_EQ(keypad.separatorViews().size(), 7);
    // Counts the real child widgets as well as the list: a second layout that added new separators
    // without deleting the old ones would show up here.
    EXPECT_EQ(keypad.findChildren<QWidget *>(Qt::FindDirectChildrenOnly).size(), 15 + 7);
}

TEST(NumberKeypad, OtherKeyTitleFollowsLocaleAndType)
{
    XKeyboardNumberView german(QLocale(QLocale::German, QLocale::Germany));
    german.setKeyboardType(XKeyboardNumberView::KeyboardTypeDecimal);
    EXPECT_EQ(german.titleOfOtherButton(), QStringLiteral(","));
    german.setKeyboardType(XKeyboardNumberView::KeyboardTypeIDCard);
    EXPECT_EQ(german.titleOfOtherButton(), QStringLiteral("X"));
    german.setKeyboardType(XKeyboardNumberView::KeyboardTypeNumber);
    EXPECT_TRUE(german.titleOfOtherButton().isNull());
}

TEST(NumberKeypad, CommaKeypadTypesAComma)
{
    KeypadFixture f;
    // The locale changes on a keypad already in use, and the layout call follows it before any key
    // is tapped. The "." in the typed string only selects the other key, which now bears a comma.
    f.keypad->setLocale(QLocale(QLocale::German, QLocale::Germany));
    f.keypad->layoutSubviews();
    f.type(QStringLiteral("1.5"));
    EXPECT_EQ(f.field->text(), QStringLiteral("1,5"));
}

TEST(NumberKeypad, IdentityCardKeypadTypesUpperCaseX)
{
    KeypadFixture f(XKeyboardNumberView::KeyboardTypeIDCard);
    QSignalSpy changes(f.field, &RQTextField::editingChanged);
    f.type(QStringLiteral("12X"));
    EXPECT_EQ(f.field->text(), QStringLiteral("12X"));
    // One change signal for each key, so three for "12X".
    EXPECT_EQ(changes.count(), 3);
}

struct MoneyRow
{
    const char *name;
    QString keys;
    QString expected;
};

class KeypadMoney : public ::testing::TestWithParam<MoneyRow> {};

// The field's own amount check applies to every key of the keypad.
TEST_P(KeypadMoney, FieldCheckAppliesToEveryKey)
{
    // The delegate outlives the field, which still tells it of the edit's end as it goes.
    MoneyDelegate delegate;
    KeypadFixture f;
    f.field->setDelegate(&delegate);
    f.type(GetParam().keys);
    EXPECT_EQ(f.field->text(), GetParam().expected);
}

// Keys are applied one at a time. "05" first becomes "0." and then "0.5"; "10<2" goes through "1",
// "10" and "1" to "12"; in "1.2.3" the second point is dropped but the 3 after it is still
// accepted, giving "1.23". The names become part of the test names, so they hold letters only.
INSTANTIATE_TEST_SUITE_P(
    Amounts, KeypadMoney,
    ::testing::Values(MoneyRow{"ThirdDecimalRefused", QStringLiteral("12.345"), QStringLiteral("12.34")},
                      MoneyRow{"ZeroBecomesZeroPoint", QStringLiteral("0"), QStringLiteral("0.")},
                      MoneyRow{"PointBecomesZeroPoint", QStringLiteral("."), QStringLiteral("0.")},
                      MoneyRow{"ZeroPointThenDigits", QStringLiteral("05"), QStringLiteral("0.5")},
                      MoneyRow{"DeleteThenDigit", QStringLiteral("10<2"), QStringLiteral("12")},
                      MoneyRow{"SecondPointRefused", QStringLiteral("1.2.3"), QStringLiteral("1.23")},
                      MoneyRow{"ElevenDigitsRefused", QStringLiteral("12345678901"), QStringLiteral("1234567890")},
                      MoneyRow{"DeleteAlwaysPasses", QStringLiteral("12.3<<"), QStringLiteral("12")}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(NumberKeypad, KeypadDelegateVetoesInsertsDeletesAndReturn)
{
    struct Veto : XKeyboardNumberViewDelegate
    {
        bool numberKeyboardShouldInsertText(XKeyboardNumberView *, const QString &text) override
        {
            return text != QStringLiteral("7");
        }
        bool numberKeyboardShouldReturn(XKeyboardNumberView *) override { return false; }
        bool numberKeyboardShouldDeleteBackward(XKeyboardNumberView *) override { return false; }
    } veto;
    KeypadFixture f;
    f.keypad->setDelegate(&veto);
    // The 7 is refused, both 1s pass and the delete is refused, which leaves "11". A refusal
    // affects just its own key, and refusing return below keeps the focus in the field.
    f.type(QStringLiteral("171<"));
    EXPECT_EQ(f.field->text(), QStringLiteral("11"));
    f.tap(XKeyboardNumberView::kKeyDone);
    EXPECT_TRUE(f.field->hasFocus());
}

TEST(NumberKeypad, DoneAndDismissEndEditingUnlessTheFieldRefusesReturn)
{
    for (quint64 key : {XKeyboardNumberView::kKeyDone, XKeyboardNumberView::kKeySpecial}) {
        MoneyDelegate delegate;
        KeypadFixture f;
        // Both keys ask the field's delegate before editing ends. The first tap is refused and
        // leaves the focus alone, and the same key works once the delegate agrees.
        delegate.returns = false;
        f.field->setDelegate(&delegate);
        f.tap(key);
        EXPECT_TRUE(f.field->hasFocus()) << key;
        EXPECT_EQ(delegate.returnsAsked, 1);
        delegate.returns = true;
        f.tap(key);
        EXPECT_FALSE(f.field->hasFocus()) << key;
        EXPECT_TRUE(f.keypad->isHidden());
    }
}

TEST(NumberKeypad, AdjustmentBillDefaultSwapsDismissForMinus)
{
    // The key a finger finds at the left of the last row: the topmost there.
    const auto leftKeyAt = [](XKeyboardNumberView *keypad) -> _XKeyboardNumberViewButton * {
        // childAt gives the deepest visible widget at the point, which may be something inside a
        // key, so the loop climbs until it meets the key itself.
        for (QWidget *w = keypad->childAt(QPoint(40, 190)); w; w = w->parentWidget()) {
            if (auto *key = qobject_cast<_XKeyboardNumberViewButton *>(w))
                return key;
        }
        return nullptr;
    };
    struct Row { QVariant value; bool minus; };
    // What counts is whether a value is stored, not what it is: a stored false brings up the minus
    // key just as true does.
    const Row rows[] = {{QVariant(), false}, {QVariant(false), true}, {QVariant(true), true}};
    for (const Row &row : rows) {
        // Set before the keypad is built and laid out, since the layout decides which of the two
        // keys gets the place.
        tvx::test::setReceiptTypeTiaoZheng(row.value);
        KeypadFixture f;
        f.keypad->layoutSubviews();
        const quint64 chosen = row.minus ? XKeyboardNumberView::kKeyMinus : XKeyboardNumberView::kKeySpecial;
        const quint64 unchosen = row.minus ? XKeyboardNumberView::kKeySpecial : XKeyboardNumberView::kKeyMinus;
        // The key not chosen has never been placed: it has no frame.
        EXPECT_TRUE(f.keypad->button(unchosen)->geometry().isEmpty());
        // The phone keypad is 375 wide, so a column is 375 / 4 = 93.75.
        EXPECT_EQ(f.keypad->frameOfKey(chosen), QRectF(0, 165, 93.75, 55));
        ASSERT_EQ(leftKeyAt(f.keypad), f.keypad->button(chosen));
        if (row.minus) {
            f.type(QStringLiteral("-5"));
            EXPECT_EQ(f.field->text(), QStringLiteral("-5"));
        } else {
            QTest::mouseClick(leftKeyAt(f.keypad), Qt::LeftButton);
            EXPECT_FALSE(f.field->hasFocus());
        }
    }

    // On a keypad laid out again after the default went away, the minus key keeps its frame under
    // the dismiss key, which alone takes the tap there.
    {
        tvx::test::setReceiptTypeTiaoZheng(QVariant(true));
        KeypadFixture f;
        f.keypad->layoutSubviews();
        // The first layout placed the minus key; clearing the default and laying out again places
        // the dismiss key in the same cell without hiding the other. The order in which they are
        // stacked then decides who gets the tap.
        tvx::test::setReceiptTypeTiaoZheng(QVariant());
        f.keypad->layoutSubviews();
        _XKeyboardNumberViewButton *minus = f.keypad->button(XKeyboardNumberView::kKeyMinus);
        EXPECT_FALSE(minus->isHidden());
        EXPECT_EQ(minus->geometry(), f.keypad->button(XKeyboardNumberView::kKeySpecial)->geometry());
        ASSERT_EQ(leftKeyAt(f.keypad), f.keypad->button(XKeyboardNumberView::kKeySpecial));
        QTest::mouseClick(leftKeyAt(f.keypad), Qt::LeftButton);
        EXPECT_EQ(f.field->text(), QString());
        EXPECT_FALSE(f.field->hasFocus());

        // A slide from 1 lifted there also ends editing and types no "-".
        f.field->setFocus();
        ASSERT_TRUE(tvx::test::waitUntil([&] { return f.field->hasFocus(); }));
        _XKeyboardNumberViewButton *one = f.keypad->button(1);
        const auto send = [&](QEvent::Type type, const QPoint &keypadPoint, Qt::MouseButtons buttons) {
            const QPointF local = one->mapFrom(f.keypad, keypadPoint);
            QMouseEvent event(type, local, one->mapToGlobal(local), Qt::LeftButton, buttons, Qt::NoModifier);
            QApplication::sendEvent(one, &event);
        };
        QTest::mousePress(one, Qt::LeftButton);
        send(QEvent::MouseMove, QPoint(40, 190), Qt::LeftButton);
        // While the finger is over the shared cell the covered minus key must not light up, so the
        // search for the key under a slide has to respect stacking as a tap does.
        EXPECT_FALSE(minus->isDown());
        send(QEvent::MouseButtonRelease, QPoint(40, 190), Qt::NoButton);
        EXPECT_EQ(f.field->text(), QString());
        EXPECT_FALSE(f.field->hasFocus());
    }
    // The default outlives this test, and a value left behind would give later keypads a minus key
    // where they expect the dismiss key.
    tvx::test::setReceiptTypeTiaoZheng(QVariant());
}

TEST(NumberKeypad, HeldDeleteRepeatsAfterADelayUntilEmptyThenOnceOnRelease)
{
    KeypadFixture f;
    f.field->setText(QStringLiteral("1234567890"));
    _XKeyboardNumberViewButton *key = f.keypad->button(XKeyboardNumberView::kKeyDelete);
    QTest::mousePress(key, Qt::LeftButton);
    EXPECT_TRUE(key->isTracking());
    // Pressing only arms the 300 ms delay. Nothing is deleted yet, so all ten characters are still
    // there.
    EXPECT_TRUE(key->continuousPressDelayTimer().isActive());
    EXPECT_EQ(key->continuousPressDelayTimer().interval(), 300);
    EXPECT_FALSE(key->continuousPressTimer().isActive());
    EXPECT_EQ(f.field->text().size(), 10);

    // The delay and repeat timers are driven by hand: the test never sleeps.
    key->_beginContinuousPress();
    EXPECT_TRUE(key->continuousPressTimer().isActive());
    EXPECT_EQ(key->continuousPressTimer().interval(), 150);
    for (int tick = 0; tick < 3; ++tick)
        key->_handleContinuousPressTimer();
    EXPECT_EQ(f.field->text(), QStringLiteral("1234567"));
    // Seven characters are left for twenty ticks, so the surplus ticks run on an empty field and
    // must do no harm.
    for (int tick = 0; tick < 20; ++tick)
        key->_handleContinuousPressTimer();
    EXPECT_EQ(f.field->text(), QString());

    // Text is put back while the key is still held, so that the release has something to delete.
    // It takes exactly one character, "12" to "1", and stops both timers.
    f.field->setText(QStringLiteral("12"));
    QTest::mouseRelease(key, Qt::LeftButton);
    EXPECT_FALSE(key->continuousPressTimer().isActive());
    EXPECT_FALSE(key->continuousPressDelayTimer().isActive());
    EXPECT_EQ(f.field->text(), QStringLiteral("1"));
    // A tick that arrives after the release must be ignored, or a late timer would delete one
    // character too many.
    key->_handleContinuousPressTimer();
    EXPECT_EQ(f.field->text(), QStringLiteral("1"));
}

TEST(NumberKeypad, SlidingOverKeysTypesOnlyTheKeyLiftedOn)
{
    KeypadFixture f;
    _XKeyboardNumberViewButton *one = f.keypad->button(1);
    _XKeyboardNumberViewButton *five = f.keypad->button(5);
    const auto send = [&](QEvent::Type type, const QPoint &keypadPoint, Qt::MouseButtons buttons) {
        // The pressed 1 key receives the whole slide, so a point given in keypad coordinates is
        // translated into that key's own before sending.
        const QPointF local = one->mapFrom(f.keypad, keypadPoint);
        QMouseEvent event(type, local, one->mapToGlobal(local), Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(one, &event);
    };
    QTest::mousePress(one, Qt::LeftButton);
    send(QEvent::MouseMove, five->geometry().center(), Qt::LeftButton);
    // The pressed look moves along with the finger: 5 takes it over and 1 gives it up before
    // anything is typed.
    EXPECT_TRUE(five->isDown());
    EXPECT_FALSE(one->isDown());
    send(QEvent::MouseButtonRelease, five->geometry().center(), Qt::NoButton);
    EXPECT_EQ(f.field->text(), QStringLiteral("5"));
    EXPECT_FALSE(five->isDown());

    // Lifting over the hidden minus key types nothing.
    QTest::mousePress(one, Qt::LeftButton);
    send(QEvent::MouseMove, f.keypad->frameOfKey(XKeyboardNumberView::kKeySpecial).center().toPoint(), Qt::LeftButton);
    f.keypad->button(XKeyboardNumberView::kKeySpecial)->hide();
    send(QEvent::MouseButtonRelease, f.keypad->frameOfKey(XKeyboardNumberView::kKeySpecial).center().toPoint(),
         Qt::NoButton);
    EXPECT_EQ(f.field->text(), QStringLiteral("5"));
    // Lifting on a visible dismiss key would have ended editing, so the focus that remains shows
    // that a hidden key is passed over.
    EXPECT_TRUE(f.field->hasFocus());
}

TEST(NumberKeypad, TapsWithoutAFocusedInputDoNothing)
{
    PhoneWindow phone;
    // Declared after the window it is a child of, so it is destroyed first and detaches itself. In
    // the opposite order the window would try to delete an object on the stack.
    XKeyboardNumberView keypad(&phone.window);
    keypad.show();
    QTest::mouseClick(keypad.button(3), Qt::LeftButton);
    EXPECT_EQ(keypad.keyInput(), nullptr);
}

TEST(NumberKeypad, SpecialKeyRunsItsHandlerOnlyWithAnImage)
{
    KeypadFixture f;
    int runs = 0;
    // With a null image the tap neither runs the handler nor ends editing, so the field keeps its
    // focus.
    f.keypad->configureSpecialKeyWithImage(QImage(), [&] { ++runs; });
    f.tap(XKeyboardNumberView::kKeySpecial);
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(f.field->hasFocus());
    QImage image(10, 10, QImage::Format_ARGB32);
    image.fill(Qt::black);
    f.keypad->configureSpecialKeyWithImage(image, [&] { ++runs; });
    f.tap(XKeyboardNumberView::kKeySpecial);
    EXPECT_EQ(runs, 1);
}

TEST(NumberKeypad, KeyColoursFollowTheirStyleAndPress)
{
    auto *white = _XKeyboardNumberViewButton::keyboardButtonWithStyle(0);
    std::unique_ptr<QWidget> owner(white);
    EXPECT_EQ(white->currentBackgroundColor(), QColor(Qt::white));
    white->setDown(true);
    EXPECT_NE(white->currentBackgroundColor(), QColor(Qt::white));
    // Style 2 reverses the scheme of style 0: blue at rest and white while pressed. The style
    // changes while the key is down, so the new pressed colour has to apply at once.
    white->setStyle(2);
    EXPECT_EQ(white->currentBackgroundColor(), QColor(Qt::white));
    white->setDown(false);
    EXPECT_EQ(white->controlColor(), QColor(Qt::white));
    EXPECT_EQ(white->currentBackgroundColor(), QColor::fromRgbF(0, 0.479f, 1.0f));
}
