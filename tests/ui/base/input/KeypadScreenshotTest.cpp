#include "TestScreenshot.h"
#include "InputTestSupport.h"
#include "XKeyboardNumberView.h"

#include <QDir>
#include <QImage>
#include <gtest/gtest.h>

// Keeps a picture of the decimal keypad for the documentation.
TEST(KeypadScreenshot, SavesThePhoneKeypad)
{
    XKeyboardNumberView *keypad = XKeyboardNumberView::defaultNumberWithKeyboard(8);
    std::unique_ptr<XKeyboardNumberView> owner(keypad);
    keypad->resize(375, 220);
    keypad->show();
    keypad->layoutSubviews();
    const QImage image = keypad->grab().toImage();
    ASSERT_EQ(image.size(), QSize(375, 220));
    tvx::test::saveScreenshot(keypad, image, QStringLiteral("keypad.png"));
    // The done key's blue fills the lower right corner.
    EXPECT_EQ(image.pixelColor(360, 200).rgb(), QColor::fromRgbF(0, 0.479f, 1.0f).rgb());
}
