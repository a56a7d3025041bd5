/*
 * Checks widgets that move: easing curves, a dotted rule, a floating button, a stack menu and a
 * header that stretches over a scrolling list. Pure calculations are read straight from the
 * classes, while gestures are sent as mouse events to a MediaTestWindow. Time passes in two ways:
 * overlay delays run only when a test calls advance(), while the captions of a lone menu item
 * animate in real time and are polled. One test sets the overlay duration scale to 1 and steps the
 * animations by hand to look at the middle of an opening.
 */
#include "BaseFloatingView.h"
#include "BaseViewController.h"
#include "GdEffectHeaderView.h"
#include "BezierEvaluator.h"
#include "EllipsisView.h"
#include "ExponentialDecayEvaluator.h"
#include "KxStackMenu.h"
#include "KxStackMenuDelegate.h"
#include "KxStackMenuItem.h"
#include "MediaTestWindow.h"
#include "QrnOverlay.h"
#include "BaseTableViewCell.h"
#include "RQTableView.h"
#include "RQTableViewDataSource.h"
#include "RQTableViewDelegate.h"
#include "RQBaseButton.h"
#include "SecondOrderResponseEvaluator.h"
#include "TestSupport.h"

#include <QAbstractButton>
#include <QGraphicsOpacityEffect>
#include <QImage>
#include <QVariantAnimation>
#include <QPixmap>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>
#include <cmath>

namespace {

QPixmap motionSquare(int side, const QColor &colour = Qt::darkBlue)
{
    QPixmap pixmap(side, side);
    pixmap.fill(colour);
    return pixmap;
}

TEST(MotionCurves, EveryCurveStartsAtZeroAndTheEasedOnesEndAtOne)
{
    const BezierEvaluator straight(0, 1);
    // Unlike the straight curve's 0 and 1, these control values bend the curve, yet its end must
    // still land on 1.
    const BezierEvaluator eased(0.25, 0.9);
    const ExponentialDecayEvaluator decay(5);
    const SecondOrderResponseEvaluator spring(20, 0.3);
    for (const Evaluate *curve : std::initializer_list<const Evaluate *>{&straight, &eased, &decay, &spring})
        EXPECT_NEAR(curve->evaluateAt(0), 0, 1e-9);
    EXPECT_NEAR(straight.evaluateAt(0.5), 0.5, 1e-9);
    EXPECT_NEAR(eased.evaluateAt(1), 1, 1e-9);
    EXPECT_NEAR(decay.evaluateAt(1), 1, 1e-9);
    // The decay rises fastest at first.
    EXPECT_GT(decay.evaluateAt(0.2), 0.5);
    // The spring overshoots, then settles.
    double highest = 0;
    // A hundred samples across the first second are enough to catch the spring above 1; the single
    // value at 5 then shows it has settled.
    for (double t = 0; t < 1; t += 0.01)
        highest = std::max(highest, spring.evaluateAt(t));
    EXPECT_GT(highest, 1.0);
    EXPECT_NEAR(spring.evaluateAt(5), 1, 1e-3);
    // With 1.5 as second argument the evaluator yields NaN. NaN is not equal even to itself, so it
    // takes isnan() to check it.
    EXPECT_TRUE(std::isnan(SecondOrderResponseEvaluator(20, 1.5).evaluateAt(0.5)));
}

TEST(MotionCurves, ADottedRuleLiesOnWholePixels)
{
    struct Row
    {
        double width;
        double scale;
        double offset;
    };
    // Width times scale gives the device pixels. 1.5 at scale 2 is 3, an odd count, so the line is
    // shifted by half a pixel: 0.5 / 2 = 0.25. 2 at scale 2 is 4, an even count, and needs no
    // shift; nor does 1.5 at scale 3, where 4.5 is not a whole count.
    const QList<Row> rows = {{1.5, 2, 0.25}, {1.5, 3, 0}, {1, 1, 0.5}, {2, 2, 0}};
    for (const Row &row : rows)
        EXPECT_DOUBLE_EQ(EllipsisView::pixelOffset(row.width, row.scale), row.offset) << row.width << "@" << row.scale;
    EllipsisView rule;
    EXPECT_EQ(rule.lineColor(), QColor(200, 200, 200));
    EXPECT_DOUBLE_EQ(rule.lineWidth(), 1.5);
}

TEST(FloatingView, ReleasedItGlidesToTheNearerSide)
{
    struct Row
    {
        const char *name;
        QSize parent;
        QRect frame;
        QPoint to;
    };
    // The view rests 5 from a side and is held 5 from the top and the bottom. On the right that
    // gives 376 - 50 - 5 = 321, and at the bottom 667 - 50 - 5 = 612. In the last row the bottom
    // limit is 40 - 50 - 5 = -15, which wins over the top limit of 5.
    const QList<Row> rows = {
        {"left edge exactly in the middle: right side", {376, 667}, {188, 300, 50, 50}, {321, 300}},
        {"left half: left side", {375, 667}, {150, 300, 50, 50}, {5, 300}},
        {"at the top margin", {375, 667}, {10, 5, 50, 50}, {5, 5}},
        {"above the top", {375, 667}, {10, -40, 50, 50}, {5, 5}},
        {"below the bottom", {375, 667}, {10, 640, 50, 50}, {5, 612}},
        {"a parent too short: the bottom rule wins", {375, 40}, {10, 6, 50, 50}, {5, -15}},
    };
    for (const Row &row : rows) {
        QWidget parent;
        parent.resize(row.parent);
        BaseFloatingView view(row.frame, &parent);
        // The resting place is worked out from the frame alone, so no drag or animation is needed
        // to check the rule.
        EXPECT_EQ(view.relocatedFrame().topLeft(), row.to) << row.name;
    }
}

TEST(FloatingView, ATouchMakesItOpaqueAndItRestsTwoSecondsAfterTheRelease)
{
    MediaTestWindow window;
    auto *view = new BaseFloatingView(QRect(100, 300, 50, 50), window.root());
    view->show();
    EXPECT_NEAR(view->alpha(), 0.7, 1e-6);
    // The drag takes the left edge from 100 to 220, past the middle of the 375-wide window, so the
    // view glides right: 375 - 50 - 5 = 320. Its height on the screen stays where the finger left
    // it, 300 + 40.
    MediaTestWindow::drag(view, QPoint(25, 25), QPoint(25 + 120, 25 + 40));
    EXPECT_NEAR(view->alpha(), 1.0, 1e-6);
    EXPECT_EQ(view->geometry().topLeft(), QPoint(window.root()->width() - 55, 340));
    // The clock stands still between calls, so 1.9 leaves the delay waiting and the further 0.1
    // brings it to exactly two seconds.
    window.advance(1.9);
    EXPECT_NEAR(view->alpha(), 1.0, 1e-6);
    window.advance(0.1);
    EXPECT_NEAR(view->alpha(), 0.7, 1e-6);
    // A view that keeps its own alpha is left alone.
    view->needAlphaChanged = false;
    // 0.4 is neither the resting 0.7 nor the touched 1.0, so either automatic change would show.
    view->setAlpha(0.4);
    MediaTestWindow::click(view);
    window.advance(3);
    EXPECT_NEAR(view->alpha(), 0.4, 1e-6);
}

// Counts what a stack menu tells.
class StackMenuTestDelegate : public KxStackMenuDelegate
{
public:
    // All four calls go into one list, so a test can check their order as well as their number.
    void stackMenuWillOpen(KxStackMenu *) override { events.append(QStringLiteral("willOpen")); }
    void stackMenuDidOpen(KxStackMenu *) override { events.append(QStringLiteral("didOpen")); }
    void stackMenuWillClose(KxStackMenu *) override { events.append(QStringLiteral("willClose")); }
    void stackMenuDidClose(KxStackMenu *) override { events.append(QStringLiteral("didClose")); }
    void stackMenuDidTouchItem(KxStackMenu *, KxStackMenuItem *, quint64 index) override { touched.append(index); }
    QStringList events;
    QList<quint64> touched;
};

TEST(StackMenuItem, ItemsAreSizedByImageAndCaption)
{
    KxStackMenuItem bare(motionSquare(40));
    EXPECT_EQ(bare.labelContainer()->size(), QSize(5, 3));
    // Even with no caption text, 11 is kept beside the 50 that the image part takes, which makes
    // 61 in all.
    EXPECT_EQ(bare.width(), 11 + 50);
    // Caption left, image at the right end: the item's centre lies left of the image's.
    const QPointF point(200, 100);
    // The offset is half of what lies beside the image part: (61 - 50) / 2 = 5.5, so x is 194.5
    // here and 205.5 with the caption on the right. The tolerance of 0.51 allows for a centre
    // rounded to a whole pixel.
    EXPECT_NEAR(bare.centerForItemCenter(point).x(), 200 - (bare.width() - 50) / 2.0, 0.51);
    bare.setLabelPosition(KxStackMenuItem::LabelRight);
    EXPECT_NEAR(bare.centerForItemCenter(point).x(), 200 + (bare.width() - 50) / 2.0, 0.51);

    // A collapse asked for while the caption opens is dropped.
    KxStackMenuItem captioned(motionSquare(40), QPixmap(), QStringLiteral("机票"));
    // Without animation the caption closes within the call, which gives the opening below a closed
    // start.
    captioned.reduceAnimated(false, 0);
    EXPECT_FALSE(captioned.isExpanded());
    captioned.expandAnimated(true, 0.4);
    captioned.reduceAnimated(true, 0.4);
    EXPECT_TRUE(captioned.isExpanded());
    EXPECT_TRUE(tvx::test::waitUntil([&] { return !captioned.isAnimating(); }));
}

TEST(StackMenuItem, ACaptionKeepsToItsImageSideWhileItOpensAndCloses)
{
    // Caption left: it keeps to the container's left; right: to its right (next to the image).
    for (const int side : {int(KxStackMenuItem::LabelLeft), int(KxStackMenuItem::LabelRight)}) {
        SCOPED_TRACE(side);
        KxStackMenuItem item(motionSquare(40), QPixmap(), QStringLiteral("删除"));
        item.setLabelPosition(side);
        QWidget *container = item.labelContainer();
        // Taken while the caption is still open; the frames in between and the final width are
        // judged against it.
        const int full = container->width();
        int midFrames = 0;
        // On the right side the label's x goes negative while the container is narrow: a container
        // of 30 around a label of 48 puts it at -18, so its right end stays in view and its left
        // end is cut off. On the left side x stays 0.
        auto labelHeld = [&] {
            const int expectedX = side == KxStackMenuItem::LabelRight ? container->width() - item.label()->width() : 0;
            return item.label()->x() == expectedX;
        };
        // A new item starts open, so it is closed first and then opened again.
        for (const bool expand : {false, true}) {
            if (expand)
                item.expandAnimated(true, 0.5);
            else
                item.reduceAnimated(true, 0.5);
            // The condition is also the probe: each poll that finds the container partly open
            // checks the label's place before it asks whether the animation has ended.
            EXPECT_TRUE(tvx::test::waitUntil([&] {
                if (container->width() > 0 && container->width() < full) {
                    ++midFrames;
                    EXPECT_TRUE(labelHeld()) << "container " << container->width() << " label at " << item.label()->x();
                }
                return !item.isAnimating();
            }, 10000));
        }
        // Without at least one frame caught in between, the check inside the loop would never have
        // run and the test would pass for nothing.
        EXPECT_GT(midFrames, 0);
        EXPECT_TRUE(labelHeld());
        EXPECT_EQ(container->width(), full);
    }
}

TEST(StackMenu, ItemsStackAboveTheButtonWithTheirSpacing)
{
    MediaTestWindow window;
    StackMenuTestDelegate delegate;
    KxStackMenu *menu = KxStackMenu::menuWithImage(motionSquare(50), nullptr);
    ASSERT_NE(menu, nullptr);
    // A menu cannot be made from a null image: the caller gets nullptr and has to check for it.
    EXPECT_EQ(KxStackMenu::menuWithImage(QPixmap()), nullptr);
    EXPECT_EQ(menu->baseButton()->x(), -10); // until the first open
    menu->move(300, 500);
    menu->setDelegate(&delegate);
    QList<KxStackMenuItem *> items;
    for (const QString &title : {QStringLiteral("机票"), QStringLiteral("酒店"), QStringLiteral("火车票")}) {
        auto *item = new KxStackMenuItem(motionSquare(40, Qt::darkGreen), QPixmap(), title);
        items.append(item);
    }
    menu->addItems(items);
    menu->showInView(window.root());
    // The button takes 50, each item 46 (a 40 image with 6 of spacing), and 6 stay free at the
    // top: 50 + 138 + 6 = 194. The button sits at the bottom, so its centre is 194 - 25 = 169.
    EXPECT_NEAR(menu->openedSize().height(), 50 + 3 * 46 + 6, 1e-9);
    EXPECT_NEAR(menu->baseButtonOpenedCenter().y(), 169, 1e-9);

    menu->toggleStack();
    // The items start one after another on the overlay clock; one second is enough for all three.
    window.advance(1);
    EXPECT_TRUE(menu->isOpen());
    EXPECT_FALSE(menu->isAnimating());
    // The button's top is at 194 - 50 = 144. Less the spacing of 6 and half an image, 20, the
    // first centre is at 118, and each further item lies 46 higher.
    const QList<double> centres = {118, 72, 26};
    for (int i = 0; i < 3; ++i) {
        // itemCenter() is relative to the item, and it is the centre of the image, not of the
        // whole widget with its caption.
        const QPointF imageCentre = QPointF(items.at(i)->pos()) + items.at(i)->itemCenter();
        EXPECT_NEAR(imageCentre.y(), centres.at(i), 1.0) << i;
    }
    EXPECT_NEAR(menu->alpha(), 1.0, 1e-6);

    // Open: no new items, no new side; a tap on an item is told and the menu stays open.
    menu->addItem(new KxStackMenuItem(motionSquare(40)));
    // Still three: an open menu turns away the new item, as its layout is already fixed.
    EXPECT_EQ(menu->items().size(), 3);
    menu->setStackPosition(KxStackMenu::Down);
    EXPECT_EQ(menu->stackPosition(), KxStackMenu::Up);
    MediaTestWindow::click(items.at(1)->touchButton());
    EXPECT_EQ(delegate.touched, QList<quint64>({1}));
    EXPECT_TRUE(menu->isOpen());

    // A tap on the dim layer folds it.
    MediaTestWindow::click(menu->backgroundView(), QPoint(20, 20));
    window.advance(1);
    EXPECT_FALSE(menu->isOpen());
    EXPECT_EQ(delegate.events,
              QStringList({QStringLiteral("willOpen"), QStringLiteral("didOpen"), QStringLiteral("willClose"),
                           QStringLiteral("didClose")}));
    // Once folded, the menu shrinks from its opened size back to the button alone.
    EXPECT_EQ(menu->size(), QSize(50, 50));
    delete menu;
}

// The dim layer and the captions start slowly and finish at full speed (ease-in): halfway
// through the opening they have gone less than a third of their way.
TEST(StackMenu, TheOpeningEasesIn)
{
    MediaTestWindow window;
    KxStackMenu *menu = KxStackMenu::menuWithImage(motionSquare(50), nullptr);
    menu->move(300, 500);
    auto *item = new KxStackMenuItem(motionSquare(40, Qt::darkGreen), QPixmap(), QStringLiteral("机票"));
    menu->addItem(item);
    menu->showInView(window.root());
    const double scale = QrnOverlay::durationScale();
    // The test window makes overlay animations end at once, which would leave no halfway point to
    // look at. The scale has to be 1 when the animations are created. It is shared by all
    // overlays, so it is put back as soon as they exist.
    QrnOverlay::setDurationScale(1);
    menu->toggleStack();
    window.advance(0); // the first item starts at once
    QrnOverlay::setDurationScale(scale);
    auto *dim = qobject_cast<QGraphicsOpacityEffect *>(menu->backgroundView()->graphicsEffect());
    ASSERT_NE(dim, nullptr);
    // The dim layer's animation and the caption's hang on different parents, so both objects are
    // searched.
    QList<QVariantAnimation *> running = menu->findChildren<QVariantAnimation *>();
    running += item->findChildren<QVariantAnimation *>();
    ASSERT_GE(running.size(), 2);
    for (QVariantAnimation *animation : running) {
        // Paused and set to an exact time, the animations give the same values however slow the
        // machine is.
        animation->pause();
        animation->setCurrentTime(animation->duration() / 2);
    }
    EXPECT_GT(dim->opacity(), 0.0);
    // A straight run would stand at 0.15 of its 0.3 by now; the limit of 0.1 lets only a slow
    // start through.
    EXPECT_LT(dim->opacity(), 0.3 / 3);
    for (QVariantAnimation *animation : running)
        animation->setCurrentTime(animation->duration());
    EXPECT_NEAR(dim->opacity(), 0.3, 1e-6);
    delete menu;
}

TEST(StackMenu, DurationsAndDelaysFollowTheAnimationType)
{
    KxStackMenu *menu = KxStackMenu::menuWithImage(motionSquare(50));
    for (int i = 0; i < 4; ++i)
        menu->addItem(new KxStackMenuItem(motionSquare(40)));
    struct Row
    {
        int type;
        QList<double> durations;
    };
    // With four items and a base of 0.4, type 0 gives each item the whole time. Type 1 gives item
    // i the share (i + 1) / 4, and type 2 turns that round, so its last item takes 0.1.
    const QList<Row> rows = {{0, {0.4, 0.4, 0.4, 0.4}}, {1, {0.1, 0.2, 0.3, 0.4}}, {2, {0.4, 0.3, 0.2, 0.1}}};
    for (const Row &row : rows) {
        menu->animationType = row.type;
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(menu->durationForItem(i, 0.4), row.durations.at(i), 1e-9) << row.type << " " << i;
    }
    // The products are 0, 25.5, 51 and 76.5 milliseconds; fractions are cut off, not rounded.
    const QList<int> delays = {0, 25, 51, 76};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(KxStackMenu::delayMsForItem(i, 0.0255), delays.at(i)) << i;
    delete menu;
}

TEST(StretchyHeader, APullPastSeventyFivePointsRefreshesOnce)
{
    MediaTestWindow window;
    auto *list = new QScrollArea(window.root());
    list->setGeometry(0, 0, 375, 500);
    auto *content = new QWidget;
    content->resize(375, 1500);
    // The scroll area takes ownership of the content, so the test never deletes it.
    list->setWidget(content);
    list->show();
    int refreshes = 0;
    GdEffectHeaderView *header = GdEffectHeaderView::addEffectHeaderView(list, QImage(), 140, [&] { ++refreshes; });
    ASSERT_NE(header, nullptr);
    // A second call for the same list hands back the first header and ignores the new height, so a
    // list never gets two.
    EXPECT_EQ(GdEffectHeaderView::addEffectHeaderView(list, QImage(), 200, {}), header);
    EXPECT_EQ(header->height(), 140);

    QWidget *viewport = list->viewport();
    QWindow *handle = window.window()->windowHandle();
    const QPoint start = MediaTestWindow::windowPoint(viewport, QPoint(180, 200));
    // Each step is an offset from the starting point, not from the step before, and the release
    // comes at the last step.
    auto pull = [&](const QList<int> &steps) {
        QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, start);
        for (int dy : steps)
            QTest::mouseMove(handle, start + QPoint(0, dy));
        QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, start + QPoint(0, steps.last()));
    };
    struct Row
    {
        const char *name;
        QList<int> steps;
        int refreshes;
    };
    // The last number counts the refreshes since the test began. The third row therefore adds
    // none: what decides is where the finger lets go, 60, and not the 80 it had reached.
    const QList<Row> rows = {
        {"60 points", {20, 40, 60}, 0},
        {"80 points", {40, 80}, 1},
        {"80 points brought back to 60", {40, 80, 60}, 1},
    };
    for (const Row &row : rows) {
        pull(row.steps);
        EXPECT_EQ(refreshes, row.refreshes) << row.name;
        EXPECT_EQ(header->height(), 140) << row.name; // springs back
        // Ends the refresh so that the next row starts from an idle header; without this the pulls
        // that follow would call nothing.
        GdEffectHeaderView::didFinishEffectPullToRefresh(list);
    }
    // While it refreshes, pulls stretch the header but call nothing.
    pull({40, 90});
    EXPECT_EQ(refreshes, 2);
    EXPECT_EQ(header->state(), GdEffectHeaderView::Refreshing);
    QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, start);
    QTest::mouseMove(handle, start + QPoint(0, 100));
    // The whole pull goes into the height, 140 + 100, while the panel below keeps its 140.
    EXPECT_EQ(header->height(), 240);
    EXPECT_EQ(content->y(), 100) << "the content moves down with the pull";
    EXPECT_EQ(header->contentView()->geometry(), QRect(0, 100, 375, 140)) << "the panel rides on the content";
    QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, start + QPoint(0, 100));
    EXPECT_EQ(refreshes, 2);
    EXPECT_EQ(content->y(), 0);
    GdEffectHeaderView::didFinishEffectPullToRefresh(list);
    EXPECT_EQ(header->state(), GdEffectHeaderView::Idle);

    // Scrolled towards the end, the header goes with the content and keeps its state.
    list->verticalScrollBar()->setValue(300);
    EXPECT_EQ(header->geometry(), QRect(0, -300, 375, 140));
    GdEffectHeaderView::removeEffectKVO(list);
    // Once detached, the header forgets its list, but the object itself is still there to be
    // asked.
    EXPECT_EQ(header->scrollView(), nullptr);
}

// A list of plain rows under a stretchy header, as the personal centre and the hotel detail
// make it.
struct StretchyListRows : RQTableViewDataSource, RQTableViewDelegate
{
    // 40 rows of 50 make 2000, far more than the 500 in view, so the list can really scroll away.
    int tableViewNumberOfRowsInSection(RQTableView *, int) override { return 40; }
    BaseTableViewCell *tableViewCellForRowAtIndexPath(RQTableView *, const RQIndexPath &) override
    {
        return new BaseTableViewCell;
    }
    double tableViewHeightForRowAtIndexPath(RQTableView *, const RQIndexPath &) override { return 50; }
};

TEST(StretchyHeader, OnAListAFingerPushUpTakesTheHeaderAwayAndAPullStretchesIt)
{
    MediaTestWindow window;
    StretchyListRows rows;
    auto *list = new RQTableView(window.root());
    list->setGeometry(0, 0, 375, 500);
    list->setDataSource(&rows);
    list->setDelegate(&rows);
    list->show();
    GdEffectHeaderView *header = GdEffectHeaderView::addEffectHeaderView(list, QImage(), 140, [] {});
    list->reloadData();
    ASSERT_NE(header, nullptr);
    QWindow *handle = window.window()->windowHandle();
    const QPoint start = MediaTestWindow::windowPoint(list->viewport(), QPoint(180, 300));
    // A finger's drag: down, moved in steps, lifted where it stopped.
    auto drag = [&](int dy, bool lift) {
        QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, start);
        for (int step = 1; step <= 5; ++step)
            QTest::mouseMove(handle, start + QPoint(0, dy * step / 5));
        // With lift false the button stays down, so the caller can look at the header in mid-drag
        // and must send the release itself.
        if (lift)
            QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, start + QPoint(0, dy));
    };

    struct Row
    {
        const char *name;
        int dy;
        QRect whileHeld;
        QRect afterLift;
    };
    // The pull of 60 stays below the 75 that would refresh, so the state is idle throughout. Held,
    // the header is 140 + 60 = 200 high; pushed up by 200 it keeps its 140 and moves to -200.
    const QList<Row> table = {
        // Pulled down (short of the refresh): the header grows from the top; let go, it rests at
        // its height.
        {"pull down", 60, QRect(0, 0, 375, 200), QRect(0, 0, 375, 140)},
        // Pushed up: the list scrolls and the header goes away with the content, also after the
        // finger lifts.
        {"push up", -200, QRect(0, -200, 375, 140), QRect(0, -200, 375, 140)},
    };
    for (const Row &row : table) {
        // The push up leaves the list scrolled, so each row starts from the top again.
        list->setContentOffsetY(0);
        drag(row.dy, false);
        EXPECT_EQ(header->geometry(), row.whileHeld) << row.name;
        QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, start + QPoint(0, row.dy));
        EXPECT_EQ(header->geometry(), row.afterLift) << row.name;
        EXPECT_EQ(list->contentOffsetY(), -row.afterLift.y()) << row.name;
    }
    // Scrolled away, the header is where the content put it however often the list is touched.
    drag(-60, true);
    // The list was left at 200 by the row before, and the drag adds its 60.
    EXPECT_EQ(list->contentOffsetY(), 260);
    EXPECT_EQ(header->geometry(), QRect(0, -260, 375, 140));
    EXPECT_EQ(header->state(), GdEffectHeaderView::Idle);
    GdEffectHeaderView::removeEffectKVO(list);
}

} // namespace
