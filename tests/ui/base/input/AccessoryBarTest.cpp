/*
 * Checks the bar that accompanies the keyboard: its default buttons, what its right button does,
 * and when it shows. Some tests parent and show the bar by hand to reach its button without
 * editing, while the last one leaves that to the field that owns it. Focus is waited for before a
 * click, since the results are read from which field has it.
 */
#include "InputTestSupport.h"
#include "RQTextField.h"
#include "XKeyboardInputAccessoryView.h"

#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

using tvx::test::PhoneWindow;

TEST(AccessoryBar, FreshBarShowsTheRightButtonAlone)
{
    PhoneWindow phone;
    std::unique_ptr<XKeyboardInputAccessoryView> bar(XKeyboardInputAccessoryView::defaultKeyboardInputAccessoryView());
    bar->setParent(&phone.window);
    bar->show();
    EXPECT_FALSE(bar->previousButton()->isVisible());
    EXPECT_FALSE(bar->nextButton()->isVisible());
    EXPECT_FALSE(bar->placeholderLabel()->isVisible());
    EXPECT_TRUE(bar->rightButton()->isVisible());
    EXPECT_EQ(bar->sizeHint().height(), 44);
    // The button must not take focus when clicked; otherwise a field would lose it through the
    // click alone, whatever the action does.
    EXPECT_EQ(bar->rightButton()->focusPolicy(), Qt::NoFocus);
}

TEST(AccessoryBar, DefaultRightButtonEndsEditingOfWhicheverInputHasFocus)
{
    PhoneWindow phone;
    auto *owner = new RQTextField(&phone.window);
    auto *other = new RQTextField(&phone.window);
    owner->setInputAccessoryView(XKeyboardInputAccessoryView::defaultKeyboardInputAccessoryView());
    owner->show();
    other->show();
    // Focus goes to the field that does not own the bar, which shows that the button ends editing
    // in whichever field is active.
    other->setFocus();
    ASSERT_TRUE(tvx::test::waitUntil([&] { return other->hasFocus(); }));
    auto *bar = static_cast<XKeyboardInputAccessoryView *>(owner->inputAccessoryView());
    bar->setParent(&phone.window);
    bar->show();
    QTest::mouseClick(bar->rightButton(), Qt::LeftButton);
    EXPECT_FALSE(other->hasFocus());
}

TEST(AccessoryBar, ResetRightButtonRunsOnlyTheNewAction)
{
    PhoneWindow phone;
    auto *field = new RQTextField(&phone.window);
    field->show();
    auto *bar = XKeyboardInputAccessoryView::defaultKeyboardInputAccessoryView();
    bar->setParent(&phone.window);
    bar->show();
    int runs = 0;
    bar->resetCompelteButtonWithTarget(&phone.window, [&] { ++runs; });
    field->setFocus();
    ASSERT_TRUE(tvx::test::waitUntil([&] { return field->hasFocus(); }));
    QTest::mouseClick(bar->rightButton(), Qt::LeftButton);
    EXPECT_EQ(runs, 1);
    // The field keeping its focus proves that the new action replaced the default one; had it been
    // added to it, editing would have ended too.
    EXPECT_TRUE(field->hasFocus());
}

TEST(AccessoryBar, EditingShowsTheBarAtTheBottomOfTheWindowAndEndingHidesIt)
{
    PhoneWindow phone;
    auto *field = new RQTextField(&phone.window);
    auto *bar = XKeyboardInputAccessoryView::defaultKeyboardInputAccessoryView();
    field->setInputAccessoryView(bar);
    field->show();
    EXPECT_FALSE(bar->isVisible());
    field->setFocus();
    ASSERT_TRUE(tvx::test::waitUntil([&] { return bar->isVisible(); }));
    // The bar spans the width of the window and sits on its bottom edge: 667 - 44 puts its top at
    // 623.
    EXPECT_EQ(bar->geometry(), QRect(0, 667 - 44, 375, 44));
    QTest::mouseClick(bar->rightButton(), Qt::LeftButton);
    EXPECT_FALSE(field->hasFocus());
    EXPECT_FALSE(bar->isVisible());
}
