/*
 * Puts overlay notices on the fixture's 375 by 667 window and checks how they are laid out, drawn
 * and taken away. Three kinds appear: a card with a title and message, a card with rows of text,
 * and a page that fills the window. taggedOverlays() tells which overlays the window still holds,
 * while a QPointer tells whether the object itself is gone. The two can differ in time, so tests
 * flush deferred deletes or wait before they expect a null pointer.
 */
#include "TestScreenshot.h"
#include "AlertLabelView.h"
#include "AlertLayoutLabelView.h"
#include "AlertTestSupport.h"
#include "FullScreenView.h"
#include "LayoutLeftRightLabelView.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollBar>
#include <QTest>
#include <QTextEdit>

using NoticeViewsTest = AlertWindowTest;

namespace {
void expectCardCentred(BaseAlertView *notice)
{
    // The exact middle may fall on half a pixel, hence the tolerance of 1: a card 100 high in a
    // window of 667 belongs at 283.5, so both 283 and 284 pass.
    const QRect card = notice->bgView()->geometry();
    EXPECT_NEAR(card.y(), (notice->height() - card.height()) / 2.0, 1);
}
} // namespace

TEST_F(NoticeViewsTest, LabelNoticeWithoutTitleStartsWithTheMessage)
{
    // An empty title hides the title label and the line under it and takes no room for them, so
    // the message starts at 0 and its height is the whole height of the card.
    QPointer<AlertLabelView> notice = AlertLabelView::showWithTitle(QString(), QStringLiteral("只有正文"));
    ASSERT_EQ(taggedOverlays().size(), 1);
    EXPECT_EQ(notice->geometry(), window->rect());
    EXPECT_EQ(notice->property("tag").toLongLong(), 12345);
    EXPECT_FALSE(notice->titleLabel()->isVisible());
    EXPECT_FALSE(notice->topLineView()->isVisible());
    EXPECT_EQ(notice->messageTextView()->y(), 0);
    EXPECT_EQ(notice->bgView()->height(), notice->messageTextView()->height());
    expectCardCentred(notice);
}

TEST_F(NoticeViewsTest, LongMessageIsCappedAtThreeQuartersAndScrolledToTop)
{
    QString message;
    // Eighty lines are far more than the card may show, which forces both the height cap and
    // scrolling.
    for (int i = 0; i < 80; ++i)
        message += QStringLiteral("第%1条预订规则说明。\n").arg(i);
    AlertLabelView *notice = AlertLabelView::showWithTitle(QStringLiteral("预订须知"), message);
    EXPECT_TRUE(notice->titleLabel()->isVisible());
    // 667 * 0.75 is 500.25, so the message is held at 500 points.
    EXPECT_EQ(notice->messageTextView()->height(), qRound(667 * 0.75));
    EXPECT_EQ(notice->messageTextView()->verticalScrollBar()->value(), 0);
    // A maximum above zero proves that there is text to scroll; without it, the value of 0 checked
    // before would say nothing about being scrolled to the top.
    EXPECT_GT(notice->messageTextView()->verticalScrollBar()->maximum(), 0);
    // Title, 5-point gap, line, then the message.
    EXPECT_EQ(notice->topLineView()->y(), notice->titleLabel()->geometry().bottom() + 1 + 5);
    // QRect::bottom() is the last row inside the rectangle, so adding 1 gives the first free row,
    // where the message must start without a gap.
    EXPECT_EQ(notice->messageTextView()->y(), notice->topLineView()->geometry().bottom() + 1);
    expectCardCentred(notice);
}

TEST_F(NoticeViewsTest, TapAnywhereRemovesAtOnce)
{
    for (bool onCard : {false, true}) {
        QPointer<AlertLabelView> notice = AlertLabelView::showWithTitle(QStringLiteral("标题"), QStringLiteral("正文"));
        // The first round taps the notice itself near its corner, outside the card; the second
        // taps the card. The cast gives both branches of the conditional the same pointer type.
        QWidget *target = onCard ? notice->bgView() : static_cast<QWidget *>(notice.data());
        QTest::mouseClick(target, Qt::LeftButton, {}, onCard ? QPoint(2, 2) : QPoint(5, 5));
        // The overlay must be off the window as soon as the click returns. The object dies later,
        // through a deferred delete, which the next line has to flush before the pointer can be
        // null.
        EXPECT_TRUE(taggedOverlays().isEmpty()) << "on card " << onCard;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(notice.isNull());
    }
}

TEST_F(NoticeViewsTest, RowsNoticeStacksRowsBelowTheLine)
{
    AlertLayoutLabelView *empty = AlertLayoutLabelView::alertViewWithTitle(QStringLiteral("说明"));
    empty->show();
    // With no rows added, the row view stays hidden and adds no margins, so the card ends right at
    // the line.
    EXPECT_FALSE(empty->layoutView()->isVisible());
    EXPECT_EQ(empty->bgView()->height(), empty->topLineView()->geometry().bottom() + 1);
    expectCardCentred(empty);

    AlertLayoutLabelView *rows = AlertLayoutLabelView::alertViewWithTitle(QStringLiteral("说明"));
    rows->addLeftText(QStringLiteral("出发"), QStringLiteral("北京"));
    rows->addLeftText(QStringLiteral("到达"), QStringLiteral("上海"));
    rows->show();
    ASSERT_TRUE(rows->layoutView()->isVisible());
    EXPECT_EQ(rows->layoutView()->leftViews().size(), 2);
    // Rows start 10 points under the line, and the same distance is kept under the last row, so
    // rows of height h make the card h + 20 higher than the one without rows.
    EXPECT_EQ(rows->layoutView()->y(), rows->topLineView()->geometry().bottom() + 1 + 10);
    // The row view sizes itself back to its rows; the card keeps the 10 points below them.
    EXPECT_EQ(rows->bgView()->height(), rows->layoutView()->geometry().bottom() + 1 + 10);
    EXPECT_GT(rows->layoutView()->height(), 10);
    expectCardCentred(rows);
}

TEST_F(NoticeViewsTest, ShowingANoticeSendsTheKeyboardAway)
{
    auto *field = new QLineEdit(window.get());
    field->show();
    field->setFocus();
    AlertLabelView::showWithTitle(QStringLiteral("标题"), QStringLiteral("正文"));
    // QWidget::focusWidget() reports the focus kept inside this window, so the check doesn't
    // depend on the window being the active one.
    EXPECT_NE(window->focusWidget(), field);
}

TEST_F(NoticeViewsTest, SavesAScreenshot)
{
    AlertLabelView::showWithTitle(QStringLiteral("退改签规则"),
                                  QStringLiteral("起飞前2小时以外办理退票收取票面价10%的手续费；起飞前2小时以内收取20%。"));
    const QImage image = window->grab().toImage();
    // This size holds at a device pixel ratio of 1, which also lets the pixel check below use
    // window coordinates directly.
    ASSERT_EQ(image.size(), QSize(375, 667));
    tvx::test::saveScreenshot(window.get(), image, QStringLiteral("notice.png"));
    // The point lies outside the card. Lightness runs from 0 to 255, so a value under 150 means
    // the area around the card is drawn dark.
    EXPECT_LT(image.pixelColor(5, 5).lightness(), 150);
}

TEST_F(NoticeViewsTest, FullScreenTextIsCentredAndScrollsOnlyWhenTall)
{
    QPointer<FullScreenView> popup = FullScreenView::showWithText(QStringLiteral("一行"));
    ASSERT_EQ(taggedOverlays().size(), 1);
    EXPECT_EQ(popup->property("tag").toLongLong(), 10000);
    EXPECT_EQ(popup->geometry(), QRect(0, 0, 375, 667));
    const QRect frame = popup->textView()->geometry();
    EXPECT_EQ(frame.x(), 10);
    EXPECT_EQ(frame.width(), 365);
    // The text is centred between y = 20 and the bottom of the window, not in the whole window:
    // (20 + 667) / 2 = 343.5. The tall text further down fills exactly that range.
    EXPECT_NEAR(frame.y() + frame.height() / 2.0, 343.5, 1);
    EXPECT_FALSE(popup->isScrollEnabled());

    QString tall;
    for (int i = 0; i < 60; ++i)
        tall += QStringLiteral("很长的文字\n");
    FullScreenView *big = FullScreenView::showWithText(tall);
    EXPECT_TRUE(big->isScrollEnabled());
    EXPECT_EQ(big->textView()->y(), 20);
    EXPECT_EQ(big->textView()->geometry().bottom() + 1, 667);
}

// The page is revealed: what the window showed slides off to the right over half a second and
// uncovers the page, which is whole (not faded) from the start.
TEST_F(NoticeViewsTest, FullScreenPageIsRevealedFromUnderTheScreenBefore)
{
    // The slide has to run at its real length to be observed. The scale is static and outlives the
    // popup, so the test sets it to 0 again at its end.
    RQAlertAnimation::setDurationScale(1);
    QPointer<FullScreenView> popup = FullScreenView::showWithText(QStringLiteral("一行"));
    ASSERT_TRUE(popup);
    EXPECT_DOUBLE_EQ(RQAlertAnimation::opacity(popup), 1.0);
    QPointer<QLabel> cover = popup->findChild<QLabel *>(QStringLiteral("revealCover"));
    ASSERT_TRUE(cover);
    EXPECT_EQ(cover->size(), popup->size());
    // A few points of movement are allowed, because the slide may already have begun by the time
    // the position is read.
    EXPECT_LT(cover->x(), 20);
    // The cover lies over the page during the slide, so it must let taps through to what is below.
    EXPECT_TRUE(cover->testAttribute(Qt::WA_TransparentForMouseEvents));
    const int start = cover->x();
    // The null check comes first: on a slow run the cover may have finished and been deleted
    // between two polls, and cover->x() would then dereference null.
    EXPECT_TRUE(tvx::test::waitUntil([&] { return cover.isNull() || cover->x() > start + 20; }));
    EXPECT_TRUE(tvx::test::waitUntil([&] { return cover.isNull(); }));
    EXPECT_TRUE(popup->isVisible());
    RQAlertAnimation::setDurationScale(0);
}

TEST_F(NoticeViewsTest, FullScreenTapFadesOutThenLeaves)
{
    auto *field = new QLineEdit(window.get());
    field->show();
    field->setFocus();
    QPointer<FullScreenView> popup = FullScreenView::showWithText(QStringLiteral("一行"));
    EXPECT_NE(window->focusWidget(), field);
    QTest::mouseClick(popup, Qt::LeftButton, {}, QPoint(5, 5));
    // A second tap lands on the text while the page is leaving. The page must outlive the first
    // click for this line to work, unlike the card notices, which leave the window at once.
    QTest::mouseClick(popup->textView()->viewport(), Qt::LeftButton);
    EXPECT_TRUE(tvx::test::waitUntil([&] { return popup.isNull(); }));
    EXPECT_TRUE(taggedOverlays().isEmpty());
}

// A drag is no tap: reading down a long text, or choosing words in it, leaves the page open,
// wherever the finger goes down.
TEST_F(NoticeViewsTest, FullScreenDragLeavesThePageOpen)
{
    QString tall;
    for (int i = 0; i < 60; ++i)
        tall += QStringLiteral("很长的文字\n");
    QPointer<FullScreenView> popup = FullScreenView::showWithText(tall);
    QWidget *viewport = popup->textView()->viewport();
    struct Drag
    {
        const char *what;
        QWidget *on;
        QPoint from;
        QPoint to;
    };
    // The first drag starts on the text's viewport, the second on the page's margin at x = 5, left
    // of the text that begins at x = 10. They reach different widgets, and neither may take the
    // release for a tap.
    const Drag drags[] = {
        {"up the text", viewport, QPoint(100, 400), QPoint(100, 120)},
        {"beside the text", popup.data(), QPoint(5, 300), QPoint(5, 60)},
    };
    for (const Drag &drag : drags) {
        SCOPED_TRACE(drag.what);
        QTest::mousePress(drag.on, Qt::LeftButton, {}, drag.from);
        // A move halfway, here to (100, 260) for the first drag, makes the pointer travel instead
        // of jumping to its end.
        QTest::mouseMove(drag.on, (drag.from + drag.to) / 2);
        QTest::mouseMove(drag.on, drag.to);
        QTest::mouseRelease(drag.on, Qt::LeftButton, {}, drag.to);
        // Lets anything the release has queued run, so that a page about to close would be caught
        // by the checks below.
        QCoreApplication::processEvents();
        ASSERT_FALSE(popup.isNull());
        EXPECT_TRUE(popup->isVisible());
    }
    // A tap still closes it.
    QTest::mouseClick(viewport, Qt::LeftButton, {}, QPoint(100, 300));
    EXPECT_TRUE(tvx::test::waitUntil([&] { return popup.isNull(); }));
}

// The card of a notice has round corners drawn smooth, and its title keeps clear of the card's
// top edge.
TEST_F(NoticeViewsTest, TheCardIsRoundedAndItsTitleClearOfItsTop)
{
    AlertLabelView *notice = AlertLabelView::showWithTitle(QStringLiteral("退改签规则"), QStringLiteral("起飞前2小时以外办理退票收取票面价10%的手续费。"));
    QCoreApplication::processEvents();
    const QImage image = window->grab().toImage();
    const QRect card(notice->bgView()->mapTo(window.get(), QPoint(0, 0)), notice->bgView()->size());
    // Four points in from the corner the card is already plain white, while the corner pixel
    // itself lies outside the curve and shows the darker surroundings. Together the checks bound
    // the size of the rounding.
    EXPECT_EQ(image.pixelColor(card.left() + 4, card.top() + 4), QColor(Qt::white));
    EXPECT_LT(image.pixelColor(card.topLeft()).lightness(), 250);
    EXPECT_LT(image.pixelColor(card.bottomRight()).lightness(), 250);
    // No ink of the title in the card's first rows.
    const QRect title(notice->titleLabel()->mapTo(window.get(), QPoint(0, 0)), notice->titleLabel()->size());
    int firstInk = -1;
    // The scan starts at the card's top rather than the title's, so the distance found includes
    // the label's offset as well as the space inside it. The inner break leaves one row; the
    // firstInk condition ends the outer loop.
    for (int y = card.top(); y <= title.bottom() && firstInk < 0; ++y) {
        for (int x = title.left(); x <= title.right(); ++x) {
            if (image.pixelColor(x, y).lightness() < 128) {
                firstInk = y;
                break;
            }
        }
    }
    // A value of -1 means that no dark pixel was found, and the distance below would then be
    // meaningless.
    ASSERT_GE(firstInk, 0);
    EXPECT_GE(firstInk - card.top(), 12);
}
