#include "RQColor.h"
#include "RQFont.h"

#include <gtest/gtest.h>

namespace {

struct NamedColor
{
    const char *name;
    QColor (*make)();
    QRgb rgb;
};

class Palette : public ::testing::TestWithParam<NamedColor> {};

TEST_P(Palette, IsOpaqueAndHasItsValue)
{
    const QColor color = GetParam().make();
    EXPECT_EQ(color.rgba(), qRgba(qRed(GetParam().rgb), qGreen(GetParam().rgb), qBlue(GetParam().rgb), 255));
}

INSTANTIATE_TEST_SUITE_P(Colors, Palette, ::testing::Values(
    NamedColor{"navigationBarColor", &RQColor::navigationBarColor, 0x25A9FF},
    NamedColor{"navigationBarLightColor", &RQColor::navigationBarLightColor, 0x45B2FC},
    NamedColor{"navigationBarDarkColor", &RQColor::navigationBarDarkColor, 0x157EFC},
    NamedColor{"bgColor", &RQColor::bgColor, 0xF5F5F5},
    NamedColor{"redTextColor", &RQColor::redTextColor, 0xEF0303},
    NamedColor{"grayTextColor", &RQColor::grayTextColor, 0x666666},
    NamedColor{"blackRightTextColor", &RQColor::blackRightTextColor, 0x202020},
    NamedColor{"leftGrayTextColor", &RQColor::leftGrayTextColor, 0x999999},
    NamedColor{"goldenColor", &RQColor::goldenColor, 0xFF9A14},
    NamedColor{"orangeNormalColor", &RQColor::orangeNormalColor, 0xFF9A14},
    NamedColor{"orangeFillColor", &RQColor::orangeFillColor, 0xFF7F14},
    NamedColor{"darkOrangeFillColor", &RQColor::darkOrangeFillColor, 0xDD3B04},
    NamedColor{"borderCellColor", &RQColor::borderCellColor, 0xCDCECF},
    NamedColor{"borderCellBgColor", &RQColor::borderCellBgColor, 0xF4F4F4},
    NamedColor{"blueFillColor", &RQColor::blueFillColor, 0x25A9FF},
    NamedColor{"grayCellBgColor", &RQColor::grayCellBgColor, 0xEDEDED},
    NamedColor{"viewBackgroundColor", &RQColor::viewBackgroundColor, 0xEDEDED},
    NamedColor{"separatorColor", &RQColor::separatorColor, 0xDADBDC},
    NamedColor{"importantBlueColor", &RQColor::importantBlueColor, 0x25A9FF},
    NamedColor{"importantOrangeColor", &RQColor::importantOrangeColor, 0xFF9A14},
    NamedColor{"importantBlackColor", &RQColor::importantBlackColor, 0x202020},
    NamedColor{"ordinaryDeepColor", &RQColor::ordinaryDeepColor, 0x6B6B6B},
    NamedColor{"ordinaryMiddlingColor", &RQColor::ordinaryMiddlingColor, 0x999999},
    NamedColor{"ordinaryWeakColor", &RQColor::ordinaryWeakColor, 0xCFCFCF},
    NamedColor{"weakDeepColor", &RQColor::weakDeepColor, 0xE4E8EA},
    NamedColor{"weakMiddlingColor", &RQColor::weakMiddlingColor, 0xE5E5E5},
    NamedColor{"weakWeakColor", &RQColor::weakWeakColor, 0xEEEEEE},
    NamedColor{"auxiliaryBlueColor", &RQColor::auxiliaryBlueColor, 0x4DB8F9},
    NamedColor{"auxiliaryPinkColor", &RQColor::auxiliaryPinkColor, 0xFF719F},
    NamedColor{"auxiliaryGreenColor", &RQColor::auxiliaryGreenColor, 0x58CA7E},
    NamedColor{"auxiliaryRedColor", &RQColor::auxiliaryRedColor, 0xFF4444},
    NamedColor{"auxiliaryOrangeColor", &RQColor::auxiliaryOrangeColor, 0xFFB700},
    NamedColor{"auxiliaryBrownColor", &RQColor::auxiliaryBrownColor, 0x66A65F},
    NamedColor{"auxiliaryDarkBlueColor", &RQColor::auxiliaryDarkBlueColor, 0x6482ED},
    NamedColor{"auxiliaryBlackColor", &RQColor::auxiliaryBlackColor, 0x253038}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(Palette, RandomColorStaysBelow255)
{
    for (int i = 0; i < 200; ++i) {
        const QColor c = RQColor::randomColor();
        EXPECT_LT(c.red(), 255);
        EXPECT_LT(c.green(), 255);
        EXPECT_LT(c.blue(), 255);
        EXPECT_EQ(c.alpha(), 255);
    }
}

struct HexCase
{
    const char *name;
    QString text;
    bool fromHexCode; // colorFromHexCode instead of colorWithHexString
    QRgb rgba;
};

class HexColor : public ::testing::TestWithParam<HexCase> {};

TEST_P(HexColor, Reads)
{
    const HexCase &c = GetParam();
    const QColor color = c.fromHexCode ? RQColor::colorFromHexCode(c.text) : RQColor::colorWithHexString(c.text);
    EXPECT_EQ(color.rgba(), c.rgba) << std::hex << color.rgba();
}

INSTANTIATE_TEST_SUITE_P(Texts, HexColor, ::testing::Values(
    HexCase{"hashLowerCase", "#25a9ff", false, 0xFF25A9FF},
    HexCase{"zeroXPrefix", "0x25A9FF", false, 0xFF25A9FF},
    HexCase{"blanksAround", "  25A9FF \n", false, 0xFF25A9FF},
    HexCase{"threeDigitsAreClear", "#FFF", false, 0x00000000},
    HexCase{"eightDigitsAreClear", "#25A9FF00", false, 0x00000000},
    HexCase{"codeThreeDigitsDoubled", "fff", true, 0xFFFFFFFF},
    HexCase{"codeEightDigitsCarryAlpha", "ff000080", true, 0x80FF0000},
    HexCase{"codeWithHash", "#666666", true, 0xFF666666},
    HexCase{"codeFourDigitsAreBlueAndAlpha", "ffff", true, 0xFF0000FF},
    HexCase{"codeNotHex", "zzzzzz", true, 0x00000000}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(HexColor, AlphaArgumentIsApplied)
{
    EXPECT_NEAR(RQColor::colorWithHexString(QStringLiteral("#25A9FF"), 0.5).alphaF(), 0.5, 0.01);
}

TEST(ColorImages, SelectedTitleImageColoursOnlyTheBottomStrip)
{
    const QImage image = RQColor::selectedTitleImageWithSize(RQColor::blueFillColor(), QSizeF(100, 40), 20);
    ASSERT_EQ(image.size(), QSize(100, 40));
    for (int y = 0; y < 40; ++y) {
        const QColor c = image.pixelColor(50, y);
        if (y >= 38)
            EXPECT_EQ(c.rgba(), RQColor::blueFillColor().rgba()) << y;
        else
            EXPECT_EQ(c.alpha(), 0) << y;
    }
    const QImage plain = RQColor::colorImageWithSize(RQColor::redTextColor(), QSizeF(3, 2));
    EXPECT_EQ(plain.size(), QSize(3, 2));
    EXPECT_EQ(plain.pixelColor(2, 1).rgb(), RQColor::redTextColor().rgb());
}

struct ScreenClassCase
{
    qint64 screenClass;
    double factor;
};

class FontScaling : public ::testing::TestWithParam<ScreenClassCase>
{
protected:
    void TearDown() override { RQFont::setScreenClassSource(nullptr); }
};

TEST_P(FontScaling, NamedSizesFollowTheScreenClass)
{
    const auto [screenClass, factor] = GetParam();
    RQFont::setScreenClassSource([c = screenClass] { return c; });
    EXPECT_DOUBLE_EQ(RQFont::scaleFactorForScreenClass(screenClass), factor);
    const std::pair<QFont, double> named[] = {
        {RQFont::UIFontSizeBig2(), 20}, {RQFont::UIFontSizeBig1(), 18}, {RQFont::UIFontSizeOften1(), 16},
        {RQFont::UIFontSizeOften2(), 14}, {RQFont::UIFontSizeOften3(), 12}, {RQFont::UIFontSizeSmall1(), 11},
        {RQFont::UIFontSizeSmall2(), 10},
    };
    for (const auto &[font, size] : named)
        EXPECT_NEAR(RQFont::pointsOf(font), size * factor, 1e-6) << size;
    EXPECT_NEAR(RQFont::pointsOf(RQFont::UIBoldFontOfSize(16)), 16 * factor, 1e-6);
    EXPECT_TRUE(RQFont::UIBoldFontOfSize(16).bold());
    // The light font and the plain system font are never scaled.
    EXPECT_NEAR(RQFont::pointsOf(RQFont::systemLightFontOfSize(12)), 12, 1e-6);
    EXPECT_NEAR(RQFont::pointsOf(RQFont::systemLightFontOfSize(18)), 18, 1e-6);
    EXPECT_NEAR(RQFont::pointsOf(RQFont::systemFontOfSize(15)), 15, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(ScreenClasses, FontScaling, ::testing::Values(
    ScreenClassCase{1, 0.85}, ScreenClassCase{2, 0.85}, ScreenClassCase{3, 1.0}, ScreenClassCase{4, 1.0},
    ScreenClassCase{5, 1.0}, ScreenClassCase{6, 1.0}, ScreenClassCase{7, 1.35}, ScreenClassCase{8, 1.35}));

TEST(FontScaling, DefaultIsThePhoneWindowClass)
{
    EXPECT_EQ(RQFont::screenClass(), 3);
    EXPECT_NEAR(RQFont::pointsOf(RQFont::UIFontOfSize(16)), 16, 1e-6);
}

} // namespace
