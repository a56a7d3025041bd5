#include "InputTestSupport.h"
#include "RQTextFieldDelegate.h"
#include "XKeyboardInputAccessoryView.h"
#include "XKeyboardNumberView.h"
#include "XKeyboardTextField.h"

#include <QClipboard>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <gtest/gtest.h>

using tvx::test::PhoneWindow;

struct DisplayRow
{
    quint64 mode;
    qint64 keyboardType;
    bool keypad;
    quint64 keypadType;
    bool accessory;
};

class KeyboardDisplay : public ::testing::TestWithParam<DisplayRow> {};

TEST_P(KeyboardDisplay, ModeAndTypeChooseKeypadOrBar)
{
    const DisplayRow row = GetParam();
    PhoneWindow phone;
    auto *field = new XKeyboardTextField(&phone.window);
    field->setKeyboardDisplayMode(row.mode);
    field->setKeyboardType(row.keyboardType);
    field->show();
    // Read before editing: the keyboard manager may lend its own bar while the field edits.
    EXPECT_EQ(qobject_cast<XKeyboardInputAccessoryView *>(field->inputAccessoryView()) != nullptr, row.accessory);
    // The keypad is made when the field first edits.
    field->setFocus();
    ASSERT_TRUE(tvx::test::waitUntil([&] { return field->hasFocus(); }));
    auto *keypad = qobject_cast<XKeyboardNumberView *>(field->inputView());
    EXPECT_EQ(keypad != nullptr, row.keypad);
    if (keypad) {
        EXPECT_EQ(keypad->keyboardType(), row.keypadType);
        EXPECT_TRUE(keypad->isVisible());
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, KeyboardDisplay,
                         ::testing::Values(DisplayRow{0, 0, false, 0, true}, DisplayRow{0, 4, true, 0, false},
                                           DisplayRow{0, 5, true, 0, false}, DisplayRow{0, 8, true, 1, false},
                                           DisplayRow{1, 8, true, 1, false}, DisplayRow{1, 0, false, 0, false},
                                           DisplayRow{2, 0, true, 2, false}, DisplayRow{3, 8, false, 0, false}));

TEST(KeyboardTextField, NewKeyboardTypeMakesANewKeypad)
{
    PhoneWindow phone;
    auto *field = new XKeyboardTextField(&phone.window);
    field->setKeyboardType(4);
    field->show();
    field->setFocus();
    ASSERT_TRUE(tvx::test::waitUntil([&] { return field->hasFocus(); }));
    QPointer<QWidget> first = field->inputView();
    ASSERT_NE(first, nullptr);
    // While editing, the new keypad is made and shown at once.
    field->setKeyboardType(8);
    ASSERT_NE(field->inputView(), nullptr);
    EXPECT_NE(field->inputView(), first.data());
    EXPECT_EQ(static_cast<XKeyboardNumberView *>(field->inputView())->keyboardType(), 1u);
    EXPECT_TRUE(field->inputView()->isVisible());
}

TEST(KeyboardTextField, OwnBarEndsThisFieldsEditing)
{
    PhoneWindow phone;
    auto *field = new XKeyboardTextField(&phone.window);
    field->show();
    field->setFocus();
    ASSERT_TRUE(tvx::test::waitUntil([&] { return field->hasFocus(); }));
    QSignalSpy ended(field, &RQTextField::editingDidEnd);
    QTest::mouseClick(field->keyboardAccessoryView()->rightButton(), Qt::LeftButton);
    EXPECT_FALSE(field->hasFocus());
    EXPECT_EQ(ended.count(), 1);
}

TEST(KeyboardTextField, KeypadShowsAtTheBottomWhileEditing)
{
    PhoneWindow phone;
    auto *field = new XKeyboardTextField(&phone.window);
    field->setKeyboardType(8);
    field->show();
    EXPECT_EQ(field->inputView(), nullptr); // made when first needed
    field->setFocus();
    ASSERT_TRUE(tvx::test::waitUntil([&] { return field->inputView() && field->inputView()->isVisible(); }));
    QWidget *keypad = field->inputView();
    EXPECT_EQ(keypad->geometry(), QRect(0, 667 - 220, 375, 220));
    field->clearFocus();
    EXPECT_FALSE(keypad->isVisible());
}

// Typed keys, pastes and deletions all pass the delegate, and each accepted one is reported once.
TEST(TextField, SystemKeyboardGoesThroughTheDelegate)
{
    struct NoDigits : RQTextFieldDelegate
    {
        QStringList asked;
        bool textFieldShouldChangeCharactersInRange(RQTextField *, int location, int length, const QString &text) override
        {
            asked << QStringLiteral("%1,%2,%3").arg(location).arg(length).arg(text);
            return !text.contains(QRegularExpression(QStringLiteral("[0-9]")));
        }
    } delegate;
    PhoneWindow phone;
    auto *field = new RQTextField(&phone.window);
    field->setDelegate(&delegate);
    field->show();
    field->setFocus();
    ASSERT_TRUE(tvx::test::waitUntil([&] { return field->hasFocus(); }));
    QSignalSpy changes(field, &RQTextField::editingChanged);
    QTest::keyClicks(field, QStringLiteral("a1b"));
    EXPECT_EQ(field->text(), QStringLiteral("ab"));
    QApplication::clipboard()->setText(QStringLiteral("x9"));
    QTest::keySequence(field, QKeySequence::Paste);
    EXPECT_EQ(field->text(), QStringLiteral("ab"));
    QApplication::clipboard()->setText(QStringLiteral("cd"));
    QTest::keySequence(field, QKeySequence::Paste);
    QTest::keyClick(field, Qt::Key_Backspace);
    EXPECT_EQ(field->text(), QStringLiteral("abc"));
    EXPECT_EQ(changes.count(), 4);
    EXPECT_EQ(delegate.asked.last(), QStringLiteral("3,1,"));
}

TEST(TextField, ReturnAsksTheDelegateOnly)
{
    struct Returns : RQTextFieldDelegate
    {
        int asked = 0;
        bool textFieldShouldReturn(RQTextField *field) override
        {
            ++asked;
            field->resignFirstResponder();
            return false;
        }
    } delegate;
    PhoneWindow phone;
    auto *field = new RQTextField(&phone.window);
    field->setDelegate(&delegate);
    field->show();
    field->setFocus();
    ASSERT_TRUE(tvx::test::waitUntil([&] { return field->hasFocus(); }));
    QSignalSpy returned(field, &QLineEdit::returnPressed);
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(delegate.asked, 1);
    EXPECT_FALSE(field->hasFocus());
    EXPECT_EQ(returned.count(), 0);
}
