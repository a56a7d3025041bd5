// The image-title arrangements, the outlined filter toggle and the attributed-title buttons.
#include "RQAttributedButton.h"
#include "RQColor.h"
#include "RQFont.h"
#include "RQLayoutButton.h"
#include "RQSelectButton.h"

#include <QPixmap>
#include <QRectF>
#include <QTextCharFormat>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Image and title sizes and the button's, as the arrangement sees them.
struct ArrangementSizes
{
    // W and H are the button's size, iw and ih the image's, tw and th the title's.
    double W, H, iw, ih, tw, th;
};

// One style with the frames it should produce. The frames are functions rather than fixed
// rectangles because the title's size depends on the font and is known only when the test runs.
struct ArrangementRow
{
    // Becomes the last part of the test's name, so it must be unique within the suite and hold
    // only characters that gtest accepts in names.
    const char *name;
    qint64 style;
    std::function<QRectF(const ArrangementSizes &)> image;
    std::function<QRectF(const ArrangementSizes &)> title;
};

class LayoutButtonArrangements : public ::testing::TestWithParam<ArrangementRow> {};

// A 100 x 40 button with a 20 x 10 image and a short title.
std::unique_ptr<RQLayoutButton> makeArrangedButton(qint64 style)
{
    // The factory returns a raw pointer that the caller owns, so it is wrapped at once.
    std::unique_ptr<RQLayoutButton> button(RQLayoutButton::buttonWithType());
    button->resize(100, 40);
    QPixmap image(20, 10);
    image.fill(Qt::red);
    button->setImage(image);
    button->setTitle(QStringLiteral("酒店"));
    button->setStyle(style);
    return button;
}

TEST_P(LayoutButtonArrangements, PlacesImageAndTitle)
{
    const ArrangementRow &row = GetParam();
    std::unique_ptr<RQLayoutButton> button = makeArrangedButton(row.style);
    // The title's size as the usual side-by-side layout leaves it.
    button->setStyle(-1);
    // The title is measured under style -1 because the numbered styles change its frame; style 2,
    // for one, stretches it. The row's own style has to be set again before the frames are
    // compared.
    const QRectF platformTitle = button->titleRect();
    // An empty title would make the formulas below agree without proving anything about the
    // placement.
    ASSERT_GT(platformTitle.width(), 0);
    const ArrangementSizes s{100, 40, 20, 10, platformTitle.width(), platformTitle.height()};

    button->setStyle(row.style);
    EXPECT_EQ(button->imageRect(), row.image(s));
    EXPECT_EQ(button->titleRect(), row.title(s));
}

// The numbers follow from the 100 x 40 button and the 20 x 10 image. A vertically centred image
// starts at (40 - 10) / 2 = 15. In style 1 the title starts at 20 + 5 = 25. In style 2 the image
// starts at 100 - 20 = 80 and the title gets the remaining 100 - 20 - 5 = 75, whatever its text
// needs.
INSTANTIATE_TEST_SUITE_P(
    Styles, LayoutButtonArrangements,
    ::testing::Values(
        ArrangementRow{"ImageAboveTitle", 0,
                       [](const ArrangementSizes &s) { return QRectF((s.W - s.iw) / 2, (s.H - s.ih - s.th) / 2, s.iw, s.ih); },
                       [](const ArrangementSizes &s) {
                           // The gap of 5 is added after centring. With a 30 x 20 title the image
                           // starts at (40 - 10 - 20) / 2 = 5 and the title at 5 + 10 + 5 = 20, so
                           // the pair sits lower than true centre.
                           return QRectF((s.W - s.tw) / 2, (s.H - s.ih - s.th) / 2 + s.ih + 5, s.tw, s.th);
                       }},
        ArrangementRow{"ImageAtLeftEdge", 1, [](const ArrangementSizes &s) { return QRectF(0, 15, 20, 10); },
                       [](const ArrangementSizes &s) { return QRectF(25, (s.H - s.th) / 2, s.tw, s.th); }},
        ArrangementRow{"TitleTakesTheWidthLeft", 2, [](const ArrangementSizes &s) { return QRectF(80, 15, 20, 10); },
                       [](const ArrangementSizes &s) { return QRectF(0, (s.H - s.th) / 2, 75, s.th); }},
        ArrangementRow{"ImagePinnedTenFromTheRight", 3, [](const ArrangementSizes &s) { return QRectF(70, 15, 20, 10); },
                       [](const ArrangementSizes &s) {
                           // The title is centred together with the image's width, yet the image
                           // does not follow it: it stays at 100 - 20 - 10 = 70. A title 30 wide
                           // starts at (100 - 30 - 20) / 2 = 25.
                           return QRectF((s.W - s.tw - s.iw) / 2, (s.H - s.th) / 2, s.tw, s.th);
                       }},
        ArrangementRow{"PairCentredWithoutTheGap", 4,
                       [](const ArrangementSizes &s) {
                           // With a title 30 wide, the title starts at 25 and the image at 25 + 30
                           // + 5 = 60. It ends at 80, leaving 25 free on the left and 20 on the
                           // right.
                           return QRectF((s.W - s.tw - s.iw) / 2 + s.tw + 5, 15, 20, 10);
                       },
                       [](const ArrangementSizes &s) {
                           return QRectF((s.W - s.tw - s.iw) / 2, (s.H - s.th) / 2, s.tw, s.th);
                       }}),
    [](const auto &info) { return std::string(info.param.name); });

// Style 7 is outside the range 0 to 4, so the frames must equal those of the plain base button.
TEST(RQLayoutButton, OtherStylesKeepTheSideBySideLayout)
{
    std::unique_ptr<RQLayoutButton> button = makeArrangedButton(7);
    RQBaseButton plain;
    plain.resize(100, 40);
    plain.setImage(button->imageForState(RQBaseButton::Normal));
    plain.setTitle(QStringLiteral("酒店"));
    // The font is copied over so that both titles have the same size and only the arrangement is
    // compared.
    plain.setTitleFont(button->titleFont());
    EXPECT_EQ(button->imageRect(), plain.imageRect());
    EXPECT_EQ(button->titleRect(), plain.titleRect());
}

TEST(RQLayoutButton, MadeByTypeHasABlackFifteenPointTitleAndExclusiveTouch)
{
    // The type passed here is 1 but the style is still 0 below: the type does not choose the
    // arrangement.
    std::unique_ptr<RQLayoutButton> button(RQLayoutButton::buttonWithType(1));
    EXPECT_EQ(button->titleColorForState(RQBaseButton::Normal), QColor(Qt::black));
    EXPECT_NEAR(RQFont::pointsOf(button->titleFont()), 15, 0.01);
    EXPECT_TRUE(button->isExclusiveTouch());
    EXPECT_EQ(button->style(), 0);
}

TEST(RQSelectButton, OutlinedUntilSelectedInStylesZeroAndOne)
{
    // A new button is already outlined and in style 0, before any setter is called.
    RQSelectButton button;
    EXPECT_EQ(button.style(), 0u);
    EXPECT_EQ(button.cornerRadius(), 4);
    EXPECT_DOUBLE_EQ(button.borderWidth(), 0.8);
    EXPECT_TRUE(button.masksToBounds());
    EXPECT_EQ(button.borderColor(), RQColor::navigationBarColor());
    EXPECT_EQ(button.titleColorForState(RQBaseButton::Normal), RQColor::navigationBarColor());

    // Both styles must look alike. Each pass ends unselected, so the second style starts from the
    // same state as the first, and the streamed style number tells which one failed.
    for (quint64 style : {quint64(0), quint64(1)}) {
        button.setStyle(style);
        button.setSelected(true);
        EXPECT_TRUE(button.isSelected());
        EXPECT_EQ(button.fillColor(), RQColor::navigationBarColor()) << style;
        EXPECT_EQ(button.titleColorForState(RQBaseButton::Normal), QColor(Qt::white)) << style;
        button.setSelected(false);
        EXPECT_EQ(button.fillColor(), QColor(Qt::white)) << style;
        EXPECT_EQ(button.titleColorForState(RQBaseButton::Normal), RQColor::navigationBarColor()) << style;
    }

    // Another style is only stored: selection changes the state, not the colours.
    button.setStyle(2);
    button.setSelected(true);
    EXPECT_TRUE(button.isSelected());
    // The white fill is what the last deselection in the loop left behind; selecting in style 2
    // must not touch it.
    EXPECT_EQ(button.fillColor(), QColor(Qt::white));
    EXPECT_EQ(button.titleColorForState(RQBaseButton::Normal), RQColor::navigationBarColor());
}

TEST(RQAttributedButton, WholeTitleIsUnderlinedOrBlue)
{
    RQAttributedButton button;
    // A plain title is set first to show that the attributed text replaces it: the plain title
    // reads back as empty afterwards.
    button.setTitle(QStringLiteral("旧标题"));
    button.setBlueText(QStringLiteral("BX2024001"));
    EXPECT_EQ(button.titleForState(RQBaseButton::Normal), QString());
    auto title = button.attributedTitleForState(RQBaseButton::Normal);
    ASSERT_TRUE(title.has_value());
    EXPECT_EQ(title->string(), QStringLiteral("BX2024001"));
    // Positions 0 and 8 are the first and last of the nine characters, so the colour has to span
    // the whole text.
    for (qsizetype i : {qsizetype(0), qsizetype(8)}) {
        EXPECT_EQ(title->formatAt(i).foreground().color(), RQColor::navigationBarColor()) << i;
    }
    EXPECT_FALSE(title->formatAt(0).fontUnderline());

    button.setUnderlineText(QStringLiteral("G1234"));
    title = button.attributedTitleForState(RQBaseButton::Normal);
    ASSERT_TRUE(title.has_value());
    EXPECT_EQ(title->string(), QStringLiteral("G1234"));
    EXPECT_TRUE(title->formatAt(0).fontUnderline());
    EXPECT_TRUE(title->formatAt(4).fontUnderline());
    // The blue must not carry over from the previous title. The test asks for the property itself
    // because an unset foreground would still report a default colour.
    EXPECT_FALSE(title->formatAt(4).hasProperty(QTextFormat::ForegroundBrush));

    // A missing text shows an empty title rather than the previous one.
    button.setBlueText(QString());
    title = button.attributedTitleForState(RQBaseButton::Normal);
    ASSERT_TRUE(title.has_value());
    EXPECT_TRUE(title->string().isEmpty());
    // An empty title has to measure as nothing, so it takes no room in the button.
    EXPECT_EQ(button.titleSize(), QSizeF(0, 0));
}

// Checks the pixels rather than the stored format, since a title can hold the right colour and
// still be drawn in another.
TEST(RQAttributedButton, BlueTitleIsPaintedBlue)
{
    RQAttributedButton button;
    button.resize(160, 40);
    // Large bold strokes give pixels of full colour; thin ones could consist only of blended edges
    // that miss the thresholds.
    button.setTitleFont(RQFont::boldSystemFontOfSize(24));
    button.setBlueText(QStringLiteral("BX2024"));
    const QImage shot = button.grab().toImage();
    bool blue = false;
    for (int y = 0; y < shot.height() && !blue; ++y) {
        for (int x = 0; x < shot.width() && !blue; ++x) {
            const QColor c = shot.pixelColor(x, y);
            // White fails on red (255 is not below 120) and black fails on blue (0 is not above
            // 200), so neither background nor default text can match. Both loops stop at the first
            // hit.
            blue = c.blue() > 200 && c.red() < 120 && c.alpha() > 200;
        }
    }
    EXPECT_TRUE(blue);
}

} // namespace
