#include "DispersionAlignLabel.h"
#include "RQFont.h"

#include <gtest/gtest.h>

// The caption label of form rows: a plain label where spreading does not fit a wrapping label,
// overlapping characters on a single line.
TEST(DispersionAlignLabel, WrappingLabelTooNarrowFallsBackSingleLineOverlaps)
{
    DispersionAlignLabel label;
    label.setFont(RQFont::systemFontOfSize(15));
    label.setText(QStringLiteral("纳税人类型"));
    label.resize(30, 40);
    label.setWordWrap(true);
    EXPECT_TRUE(label.dispersionRects().isEmpty());
    label.setWordWrap(false);
    const QList<QRectF> rects = label.dispersionRects();
    ASSERT_EQ(rects.size(), 5);
    EXPECT_DOUBLE_EQ(rects.first().left(), 0);
    EXPECT_DOUBLE_EQ(rects.last().right(), 30);
    EXPECT_LT(rects[1].left(), rects[0].right());
    label.setText(QString());
    EXPECT_TRUE(label.dispersionRects().isEmpty());
}
