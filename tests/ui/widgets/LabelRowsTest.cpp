/*
 * These tests cover a label that spreads its characters over its width, a view that stacks rows of
 * left and right labels, and helper functions that measure, colour and make clickable a plain
 * QLabel. No window is shown: a test sets a size, adds text and reads back the rectangles or
 * frames. For the row view the order matters: the width is set first, the rows are added next, and
 * setNeedsLayoutUI(true) places them before a frame is read. Expected heights are built from the
 * measured height of one line plus the view's own spacing, so they follow the font in use.
 */
#include "DispersionAlignLabel.h"
#include "LayoutLeftRightLabelView.h"
#include "LayoutLeftRightLabelViewDelegate.h"
#include "RQBaseButton.h"
#include "RQFont.h"
#include "RQLabelExtension.h"
#include "RQStringSize.h"

#include <QLabel>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// One label is reused throughout, so the length limit, width and wrap flag set in one step still
// hold in the next.
TEST(DispersionAlignLabel, SpreadsCentresAndFallsBack)
{
    DispersionAlignLabel label;
    label.setFont(RQFont::systemFontOfSize(15));
    label.resize(70, 20);
    label.setText(QStringLiteral("开户行"));
    auto rects = label.dispersionRects();
    ASSERT_EQ(rects.size(), 3);
    // The first character touches the left edge, the last touches the right edge at 70, and the
    // space left over is split into equal gaps.
    EXPECT_NEAR(rects[0].left(), 0, 1e-6);
    EXPECT_NEAR(rects[2].right(), 70, 1e-6);
    EXPECT_NEAR(rects[1].left() - rects[0].right(), rects[2].left() - rects[1].right(), 1e-6);

    label.setText(QStringLiteral("电话"));
    rects = label.dispersionRects();
    ASSERT_EQ(rects.size(), 2);
    EXPECT_NEAR(rects[0].left(), 0, 1e-6);
    EXPECT_NEAR(rects[1].right(), 70, 1e-6);

    // With a single character there is no gap to share out, so it is centred: 70 / 2 = 35.
    label.setText(QStringLiteral("名"));
    rects = label.dispersionRects();
    ASSERT_EQ(rects.size(), 1);
    EXPECT_NEAR(rects[0].center().x(), 35, 1e-6);

    // The limit is inclusive: with a maximum of 4, five characters give no rectangles and four
    // still give one each.
    label.setMaxDispersionTextLength(4);
    label.setText(QStringLiteral("纳税人类型"));
    EXPECT_TRUE(label.dispersionRects().isEmpty());
    label.setText(QStringLiteral("纳税人号"));
    EXPECT_EQ(label.dispersionRects().size(), 4);

    // Too wide: a wrapping label draws plainly, a single-line one overlaps.
    label.setMaxDispersionTextLength(0);
    // Seven characters get rectangles here, so a limit of 0 means no limit. At 15 points they need
    // more than the 40 units set next.
    label.setText(QStringLiteral("纳税人识别号码"));
    label.resize(40, 20);
    EXPECT_EQ(label.dispersionRects().size(), 7);
    label.setWordWrap(true);
    EXPECT_TRUE(label.dispersionRects().isEmpty());
    label.setText(QString());
    EXPECT_TRUE(label.dispersionRects().isEmpty());
}

class Recorder : public LayoutLeftRightLabelViewDelegate
{
public:
    void labelViewDidEndLayout(LayoutLeftRightLabelView *) override { ++calls; }
    int calls = 0;
};

// Height of a single line in the given font. One character measured against an unlimited bound
// cannot wrap, so the result serves as the unit for the row heights below.
double lineHeight(const QFont &font)
{
    return RQStringSize::heightWithFont(QStringLiteral("行"), font, RQStringSize::kUnlimited);
}

TEST(LayoutLeftRightLabelView, EmptyValuesAreSkippedUnlessAsked)
{
    LayoutLeftRightLabelView view;
    view.resize(375, 10);
    // An empty value adds no row and the call returns an empty optional, so callers must test the
    // result before using the pair of views.
    EXPECT_FALSE(view.addLeftLabelText(QStringLiteral("地址"), QString(), std::nullopt, std::nullopt, std::nullopt, std::nullopt).has_value());
    EXPECT_TRUE(view.isEmptyLabelView());
    // The flag is consulted while a row is being added, so it has to change before the call. The
    // row refused above does not come back.
    view.isHiddenCurrentViewWhenRightViewNoText = false;
    const auto row = view.addLeftLabelText(QStringLiteral("地址"), QString(), std::nullopt, std::nullopt, std::nullopt, std::nullopt);
    ASSERT_TRUE(row.has_value());
    view.setNeedsLayoutUI(true);
    // An empty value label takes the height of its left label, which keeps the row from
    // collapsing.
    EXPECT_EQ(row->second->height(), row->first->height());
    EXPECT_GT(row->first->height(), 0);
}

TEST(LayoutLeftRightLabelView, RowsStackWithGapsAndWrap)
{
    LayoutLeftRightLabelView view;
    view.resize(375, 10);
    Recorder recorder;
    view.setDelegate(&recorder);
    view.addLeftLabelText(QStringLiteral("纳税人类型"), QStringLiteral("一般纳税人"));
    // The two line ends would make this row taller if they were kept, so the total height below
    // depends on their removal as well.
    view.addLeftLabelText(QStringLiteral("电话"), QStringLiteral("010-12345678\n\n"));
    view.addLeftLabelText(QStringLiteral("开户行"), QStringLiteral("中国工商银行"));
    view.setNeedsLayoutUI(true);
    const double line = lineHeight(view.rightTextFont);
    // Three rows have two gaps between them and none after the last. The tolerance of 2 leaves
    // room for rounding to whole widget sizes.
    EXPECT_NEAR(view.height(), 3 * line + 2 * view.verticalSpacing, 2);
    EXPECT_GE(recorder.calls, 1);
    // Trailing line ends are dropped from values.
    EXPECT_EQ(static_cast<QLabel *>(view.rightViews().at(1))->text(), QStringLiteral("010-12345678"));

    // A long value wraps and pushes the next row down.
    LayoutLeftRightLabelView wrapped;
    wrapped.resize(375, 10);
    // Sixty copies of one ideograph hold no spaces, so the text has to break between characters to
    // fit the column.
    wrapped.addLeftLabelText(QStringLiteral("地址"), QString(60, QChar(0x5730)));
    wrapped.addLeftLabelText(QStringLiteral("账号"), QStringLiteral("6222"));
    wrapped.setNeedsLayoutUI(true);
    QWidget *longValue = wrapped.rightViews().at(0);
    EXPECT_GE(longValue->height(), 3 * line - 1);
    EXPECT_GE(wrapped.leftViews().at(1)->y(), longValue->y() + longValue->height());
}

// A value of three spaces does not count as empty, so the row is added even with the default
// hiding flag. It adds no line height but still has a gap on both sides: two lines plus two gaps
// in total.
TEST(LayoutLeftRightLabelView, SpacerRowTakesNoHeightButKeepsTheGap)
{
    LayoutLeftRightLabelView view;
    view.resize(375, 10);
    view.addLeftLabelText(QStringLiteral("名称"), QStringLiteral("办公用品"));
    view.addLeftLabelText(QStringLiteral("   "), QStringLiteral("   "));
    view.addLeftLabelText(QStringLiteral("金额"), QStringLiteral("100.00"));
    view.setNeedsLayoutUI(true);
    EXPECT_EQ(view.rightViews().at(1)->height(), 0);
    const double line = lineHeight(view.rightTextFont);
    EXPECT_NEAR(view.height(), 2 * line + 2 * view.verticalSpacing, 2);
}

TEST(LayoutLeftRightLabelView, RemovingAndButtonRows)
{
    LayoutLeftRightLabelView view;
    view.resize(375, 10);
    int taps = 0;
    // Passing a target and an action makes the right view a button instead of a label, which the
    // cast below confirms.
    view.addLeftLabelText(QStringLiteral("单号"), QStringLiteral("BX2026"), &view, [&] { ++taps; });
    view.addLeftLabelText(QStringLiteral("金额"), QStringLiteral("1.00"));
    view.setNeedsLayoutUI(true);
    auto *button = qobject_cast<RQBaseButton *>(view.rightViews().at(0));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->height(), view.leftViews().at(0)->height());
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(10, button->height() / 2));
    EXPECT_EQ(taps, 1);

    QWidget *value = view.rightViews().at(1);
    const QRect before = view.leftViews().at(1)->geometry();
    // Only the right list shrinks, leaving two left views against one right view. The layout call
    // that follows must then leave the remaining frames alone.
    view.removeRightView(value);
    EXPECT_EQ(view.rightViews().size(), 1);
    view.setNeedsLayoutUI(true); // lists differ: frames stay
    EXPECT_EQ(view.leftViews().at(1)->geometry(), before);
    view.removeLeftViewsAndRightViews();
    EXPECT_TRUE(view.isEmptyLabelView());
    // The rows leave the view at once, not at some later turn of the event loop.
    const QList<QWidget *> left = view.findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    // The view itself is never shown, so isVisible() would be false for its children in any case.
    // isVisibleTo() asks whether a child would appear if its parent did, and a child that still
    // exists but is hidden passes.
    EXPECT_TRUE(std::none_of(left.begin(), left.end(), [](QWidget *child) { return child->isVisibleTo(child->parentWidget()); }));
}

TEST(LabelExtension, TextSizesAndRanges)
{
    QLabel label;
    label.setFont(RQFont::systemFontOfSize(14));
    label.resize(30, 20);
    label.setText(QStringLiteral("审批通过了"));
    EXPECT_NEAR(RQLabelExtension::textWidth(&label), RQStringSize::widthWithFont(label.text(), label.font()), 1e-6);
    // Five characters at 14 points do not fit in a width of 30, so the first height covers several
    // lines, while a width of 1000 needs only one.
    EXPECT_GT(RQLabelExtension::textHeight(&label), RQLabelExtension::textHeightForWidth(&label, 1000));
    // Colouring turns the label's content into rich text, so text() may now hold markup.
    // plainText() still gives the bare characters.
    RQLabelExtension::attributedTextAtRange(&label, 2, 2, Qt::red);
    EXPECT_EQ(RQLabelExtension::plainText(&label), QStringLiteral("审批通过了"));
    EXPECT_EQ(label.textFormat(), Qt::RichText);

    // With no text there is nothing to colour, and the label must not be switched to rich text.
    QLabel empty;
    RQLabelExtension::attributedTextAtRange(&empty, 0, 1, Qt::red);
    EXPECT_TRUE(empty.text().isEmpty());
    EXPECT_NE(empty.textFormat(), Qt::RichText);

    int clicks = 0;
    RQLabelExtension::setLabelDidClickBlock(&label, [&] { ++clicks; });
    RQLabelExtension::setLabelDidClickBlock(&label, nullptr); // keeps the block
    QTest::mouseClick(&label, Qt::LeftButton);
    // Exactly one click shows that the null call neither removed the first block nor caused it to
    // run twice.
    EXPECT_EQ(clicks, 1);
}

} // namespace
