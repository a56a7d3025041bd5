/*
 * Checks the text widgets one by one: where a label's lines sit, how a badge is coloured and
 * fitted, how a price is struck through, how paragraphs are justified, and how a copy menu, a row
 * of tags and a filter chip behave. Most tests set a widget's state and read back its geometry,
 * palette or text format without showing it. The two that tap first show a parent window and wait
 * until it is exposed, because a tap goes through the window. Where an expected size depends on
 * text, the test measures the text itself, so no font's widths are written down.
 */
#include "CopyableLabel.h"
#include "FilterSelectedView.h"
#include "FilterSelectedViewDelegate.h"
#include "JustifiedLabel.h"
#include "RQColorLabel.h"
#include "RQFont.h"
#include "RQLabel.h"
#include "RQLabelLayoutView.h"
#include "RQMoneyLabel.h"
#include "RQStringSize.h"
#include "TestSupport.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <gtest/gtest.h>
#include <memory>

namespace {

TEST(VerticalLabel, MadeInCodeCentresAndFromALayoutStartsAtTheTop)
{
    RQLabel coded;
    coded.setGeometry(0, 0, 200, 90);
    coded.setText(QStringLiteral("一行"));
    const int line = QFontMetrics(coded.font()).height();
    const struct
    {
        quint64 alignment;
        int y;
    } rows[] = {{0, 0}, {1, (90 - line) / 2}, {2, 90 - line}, {7, (90 - line) / 2}};
    for (const auto &row : rows) {
        coded.setVerticalAlignment(row.alignment);
        EXPECT_NEAR(coded.textRectForBounds(coded.rect(), 3).y(), row.y, 1) << row.alignment;
    }
    // The label from xibView() belongs to the caller, so the unique_ptr deletes it.
    std::unique_ptr<RQLabel> fromLayout(RQLabel::xibView());
    EXPECT_EQ(fromLayout->verticalAlignment(), 0u);
    EXPECT_TRUE(fromLayout->alignment() & Qt::AlignTop);
    EXPECT_EQ(RQLabel().verticalAlignment(), 1u);
}

TEST(StatusBadge, ColoursFollowStyleTextAndHighlight)
{
    RQColorLabel badge;
    badge.updateStyle();
    // Without text the badge must stay fully transparent, whatever its style.
    EXPECT_EQ(badge.backgroundColor().alpha(), 0);
    badge.setText(QStringLiteral(" 已出票 "));
    badge.updateStyle(); // the layout pass
    EXPECT_EQ(badge.backgroundColor(), QColor(252, 153, 46));
    EXPECT_EQ(badge.palette().color(QPalette::WindowText), QColor(Qt::white));
    badge.setStyle(1);
    EXPECT_EQ(badge.backgroundColor(), QColor(252, 153, 46)) << "a style waits for the next update";
    badge.setEnabled(false);
    // No updateStyle() stands between: the change to disabled has to refresh the colours by
    // itself, unlike setStyle() above.
    EXPECT_EQ(badge.backgroundColor(), QColor(195, 195, 195));
    badge.setHighlighted(true);
    EXPECT_EQ(badge.backgroundColor(), QColor(207, 207, 207));
}

TEST(StatusBadge, FittingKeepsTheChosenEdge)
{
    RQColorLabel badge(QStringLiteral(" 已取消 "));
    const QSizeF text = RQStringSize::textSizeWithFont(badge.text(), badge.font());
    // Each side is rounded up before the padding is added, so text is never cut: a text of 43.2 by
    // 16.5 gives 54 by 21.
    const QSize fitted(int(std::ceil(text.width())) + 10, int(std::ceil(text.height())) + 4);
    badge.setGeometry(200, 40, 100, 40);
    badge.sizeToFitLayoutRight();
    // QRect::right() is the last pixel inside, left + width - 1, so 1 is added to get the edge:
    // 200 + 100 = 300.
    EXPECT_EQ(badge.geometry().right() + 1, 300);
    EXPECT_EQ(badge.size(), fitted);
    EXPECT_NEAR(badge.geometry().center().y(), 60, 1);

    // Each fit shrinks the badge, so the wide frame is set again before the next one.
    badge.setGeometry(200, 40, 100, 40);
    badge.sizeToFitLayoutLeft();
    EXPECT_EQ(badge.x(), 200);
    badge.setGeometry(200, 40, 100, 40);
    badge.sizeToFit();
    EXPECT_NEAR(badge.geometry().center().x(), 250, 1);
}

TEST(MoneyLabel, StruckThroughGreyOnceItNoLongerCounts)
{
    RQMoneyLabel label;
    label.setMoney(QStringLiteral("¥ 1280.00"), true);
    QTextCharFormat format = label.attributedText().formatAt(0);
    EXPECT_TRUE(format.fontStrikeOut());
    EXPECT_EQ(format.foreground().color(), QColor(150, 150, 150));
    EXPECT_EQ(label.attributedText().string(), QStringLiteral("¥ 1280.00"));

    label.setMoney(QStringLiteral("¥ 1280.00"), false);
    format = label.attributedText().formatAt(0);
    EXPECT_FALSE(format.fontStrikeOut());
    EXPECT_EQ(format.foreground().color(), QColor(255, 165, 43));
}

TEST(JustifiedText, EightPointMarginsAndElevenPointsBetweenParagraphs)
{
    JustifiedLabel label;
    label.resize(300, 200);
    label.setText(QStringLiteral("差旅标准由公司统一制定。\n超标预订需填写原因。"));
    // Only the sides have margins: 300 - 2 × 8 = 284 wide, with the full height kept.
    EXPECT_EQ(label.textRect(), QRectF(8, 0, 284, 200));
    QTextDocument document;
    label.formatString(&document);
    ASSERT_EQ(document.blockCount(), 2);
    const QTextBlock first = document.firstBlock();
    const QTextBlock second = first.next();
    EXPECT_EQ(first.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignJustify);
    const QRectF firstBox = document.documentLayout()->blockBoundingRect(first);
    const QRectF secondBox = document.documentLayout()->blockBoundingRect(second);
    // The gap is measured in the finished layout as well as read from the block format, since a
    // margin that the layout ignored would pass the second check alone.
    EXPECT_NEAR(secondBox.top() - firstBox.bottom(), 11, 0.5);
    EXPECT_DOUBLE_EQ(first.blockFormat().bottomMargin(), 11);
    EXPECT_DOUBLE_EQ(document.textWidth(), 284);
    // The plain label text is not what is drawn.
    EXPECT_TRUE(label.QLabel::text().isEmpty());
}

TEST(CopyLabel, TapOpensTheMenuAgainClosesItAndCopyTakesTheText)
{
    QWidget window;
    window.resize(375, 200);
    auto *label = new CopyableLabel(QStringLiteral("TVX-C001"), &window);
    label->setGeometry(20, 20, 200, 30);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    ASSERT_TRUE(tvx::test::tapOnWindow(label));
    ASSERT_NE(label->copyMenu(), nullptr);
    EXPECT_TRUE(label->isHighlighted());
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(0, 125, 255));
    label->copyMenu()->close();
    EXPECT_FALSE(label->isHighlighted());
    // Closing the menu ends the highlight and clears copyMenu(), so the pointer has to be fetched
    // anew after the next tap.
    EXPECT_EQ(label->copyMenu(), nullptr);

    ASSERT_TRUE(tvx::test::tapOnWindow(label));
    QMenu *menu = label->copyMenu();
    ASSERT_NE(menu, nullptr);
    QAction *copy = menu->findChild<QAction *>(QStringLiteral("copyAction"));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->text(), QStringLiteral("拷贝"));
    copy->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("TVX-C001"));
    EXPECT_FALSE(label->isHighlighted());
}

TEST(TagRow, StylesPerTextAndBothDirections)
{
    RQLabelLayoutView view;
    view.resize(200, 30);
    // One style for three texts: it applies to the first tag, and the tags beyond the end of the
    // list fall back to the view's own text colour.
    view.setTextArray({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}, QList<int>{1});
    ASSERT_EQ(view.labelArray().size(), 3);
    QLabel *grey = view.labelArray().at(0);
    EXPECT_EQ(grey->palette().color(QPalette::WindowText), QColor(170, 170, 170));
    EXPECT_DOUBLE_EQ(RQFont::pointsOf(grey->font()), 13);
    for (int i = 1; i < 3; ++i)
        EXPECT_EQ(view.labelArray().at(i)->property("tagBorderColor").value<QColor>(), view.textColor()) << i;

    view.setTextArray({QStringLiteral("准"), QStringLiteral("超标")});
    // The three earlier tags must be gone from the children at once, with no turn of the event
    // loop between.
    EXPECT_EQ(view.findChildren<QLabel *>().size(), 2);
    QLabel *first = view.labelArray().at(0);
    QLabel *second = view.labelArray().at(1);
    EXPECT_EQ(first->x(), 0);
    EXPECT_NEAR(second->x(), first->width() + 5, 1);

    view.setLayoutDirection(RQLabelLayoutView::RightToLeft);
    // The same labels are moved, not rebuilt, so the pointers taken above still hold. The first
    // tag now ends 5 short of the right edge, at 195 of 200.
    EXPECT_NEAR(first->x() + first->width() + 5, 200, 1);
    EXPECT_LT(second->x(), first->x());

    view.setEnabled(false);
    EXPECT_EQ(view.textColor(), QColor(85, 85, 85));
    EXPECT_EQ(first->property("tagBorderColor").value<QColor>(), QColor::fromRgbF(1.0f, 0.5f, 0.0f))
        << "tags on screen keep their look";
}

// Records the chips it is asked to delete.
class ChipDeleteRecorder : public FilterSelectedViewDelegate
{
public:
    void shouldDeleteSelectedView(FilterSelectedView *view) override { asked << view->tag(); }
    QList<qint64> asked;
};

TEST(FilterChip, GeometryAndTapAsksItsDelegate)
{
    QWidget window;
    window.resize(375, 60);
    const QString title = QStringLiteral("经济舱");
    const double w = RQStringSize::textSizeWithFont(title, RQFont::systemFontOfSize(14)).width();
    auto *chip = new FilterSelectedView(title, 4, 12, &window);
    // A title 42 wide gives a chip 67 wide, with its delete image starting at 52.
    EXPECT_EQ(chip->geometry(), QRectF(12, 10, w + 25, 28).toRect());
    EXPECT_EQ(chip->deleteImageView()->x(), int(std::lround(w + 10)));
    EXPECT_EQ(chip->tag(), 4);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    // This tap comes before a delegate is set and must do nothing; the recorder then holds the
    // second tap alone.
    ASSERT_TRUE(tvx::test::tapOnWindow(chip));
    ChipDeleteRecorder recorder;
    chip->setDelegate(&recorder);
    ASSERT_TRUE(tvx::test::tapOnWindow(chip));
    EXPECT_EQ(recorder.asked, QList<qint64>{4});
    EXPECT_EQ(chip->parentWidget(), &window) << "the chip does not remove itself";
}

} // namespace
