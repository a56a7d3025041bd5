#include "FakeDelays.h"
#include "HandTurnedAnimations.h"
#include "QrnOverlay.h"
#include "SheetTestWindow.h"
#include "TestSupport.h"
#include "YbPopMenuItemButton.h"
#include "YbPopMenuView.h"

#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

class PopGridMenuTest : public ::testing::Test
{
protected:
    SheetTestWindow host;
    FakeDelays delays;
    std::vector<QString> events;

    // A menu of the window's size with the booking screen's entries, the first n of them.
    std::unique_ptr<YbPopMenuView> makeMenu(int n)
    {
        auto menu = std::make_unique<YbPopMenuView>(host.window()->rect());
        const QStringList titles = {QStringLiteral("飞机"), QStringLiteral("酒店"), QStringLiteral("汽车"),
                                    QStringLiteral("火车"), QStringLiteral("补单")};
        for (int i = 0; i < n; ++i) {
            const QString title = titles.at(i);
            menu->addMenuItemWithTitle(title, QStringLiteral("icon_%1").arg(i), [this, title] { events.push_back(title); });
        }
        menu->setDismissBlock([this] { events.push_back(QStringLiteral("dismissed")); });
        return menu;
    }
};

bool near(const QRectF &a, const QRectF &b)
{
    return qAbs(a.x() - b.x()) < 1e-6 && qAbs(a.y() - b.y()) < 1e-6 && qAbs(a.width() - b.width()) < 1e-6
           && qAbs(a.height() - b.height()) < 1e-6;
}

TEST_F(PopGridMenuTest, GridOnThePhoneScreen)
{
    auto menu = makeMenu(5);
    // S = 62.5, two rows: G = 2 x 82.5 + 40 = 205, top = 231, column gap 53.75.
    const double w = 375 / 3.5;
    EXPECT_TRUE(near(menu->frameForButtonAtIndex(0), QRectF(40, 231, w, 82.5)));
    EXPECT_TRUE(near(menu->frameForButtonAtIndex(2), QRectF(40 + 2 * (62.5 + 53.75), 231, w, 82.5)));
    EXPECT_TRUE(near(menu->frameForButtonAtIndex(4), QRectF(40 + 62.5 + 53.75, 231 + 102.5, w, 82.5)));
    // At rest the icon's left edge lies on the column: 40 pt margins left and right.
    const QRectF rest0 = menu->restingFrameForButtonAtIndex(0);
    EXPECT_NEAR(rest0.x() + (w - 62.5) / 2, 40, 1e-6);
    const QRectF rest2 = menu->restingFrameForButtonAtIndex(2);
    EXPECT_NEAR(375 - (rest2.x() + (w - 62.5) / 2 + 62.5), 40, 1e-6);

    auto four = makeMenu(4);
    // Two rows centred 10 pt above the middle of the menu.
    const QRectF first = four->frameForButtonAtIndex(0), last = four->frameForButtonAtIndex(3);
    EXPECT_NEAR((first.top() + last.bottom()) / 2, 333.5 - 10, 1e-6);

    YbPopMenuItemButton *item = menu->buttons().at(0);
    EXPECT_EQ(item->titleLabel()->text(), QStringLiteral("飞机"));
    EXPECT_EQ(item->iconView()->geometry(), QRectF((w - 62.5) / 2, 0, 62.5, 62.5).toRect());
}

TEST_F(PopGridMenuTest, ItemsRiseOneAfterAnother)
{
    auto menu = makeMenu(4);
    menu->setTag(12332);
    menu->show();
    EXPECT_EQ(menu->parentWidget(), host.window());
    const auto items = menu->buttons();
    // Middle first, then left, then right; the second row 0.216 s later.
    const std::vector<double> starts = {0.072, 0, 0.144, 0.288};
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(menu->delayForButtonAtIndex(i), starts[i], 1e-9) << i;
    EXPECT_TRUE(items.at(1)->isHidden());
    delays.advance(0);
    EXPECT_FALSE(items.at(1)->isHidden());
    EXPECT_TRUE(items.at(0)->isHidden());
    delays.advance(0.287);
    EXPECT_FALSE(items.at(0)->isHidden());
    EXPECT_FALSE(items.at(2)->isHidden());
    EXPECT_TRUE(items.at(3)->isHidden());
    delays.advance(0.002);
    EXPECT_FALSE(items.at(3)->isHidden());
    EXPECT_EQ(items.at(3)->geometry(), menu->restingFrameForButtonAtIndex(3).toRect());
    EXPECT_DOUBLE_EQ(menu->alpha(), 1.0);
}

TEST_F(PopGridMenuTest, TappedItemRunsItsBlockBeforeTheDismissBlockOnce)
{
    auto menu = makeMenu(5);
    menu->show();
    delays.advance(1);
    YbPopMenuItemButton *hotel = menu->buttons().at(1);
    // Inside the item's frame but away from its icon and title.
    const QPoint corner(hotel->width() - 3, hotel->height() - 3);
    EXPECT_FALSE(hotel->iconView()->geometry().contains(corner));
    EXPECT_FALSE(hotel->titleLabel()->geometry().contains(corner));
    QTest::mouseClick(hotel, Qt::LeftButton, {}, corner);
    QTest::mouseClick(menu->buttons().at(2), Qt::LeftButton, {}, QPoint(40, 30));
    QTest::mouseClick(menu.get(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(menu->isDismissing());
    delays.advance(0.359);
    EXPECT_TRUE(events.empty());
    delays.advance(0.002);
    EXPECT_EQ(events, std::vector<QString>{QStringLiteral("酒店")});
    delays.advance(0.792 - 0.361 - 0.002);
    EXPECT_EQ(events.size(), 1u);
    EXPECT_EQ(menu->parentWidget(), host.window());
    delays.advance(0.004);
    EXPECT_EQ(events, (std::vector<QString>{QStringLiteral("酒店"), QStringLiteral("dismissed")}));
    EXPECT_EQ(menu->parentWidget(), nullptr);
    EXPECT_FALSE(menu->isShown());
    delays.advance(5);
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(PopGridMenuTest, BackgroundTapClosesWithoutChoiceAndTheMenuShowsAgain)
{
    const struct
    {
        int items;
        double removedAfter;
    } table[] = {{0, 0.432}, {2, 0.576}, {5, 0.792}};
    for (const auto &row : table) {
        events.clear();
        auto menu = makeMenu(row.items);
        menu->show();
        delays.advance(1);
        QTest::mouseClick(menu.get(), Qt::LeftButton, {}, QPoint(10, 10));
        QTest::mouseClick(menu.get(), Qt::LeftButton, {}, QPoint(10, 10)); // ignored while leaving
        delays.advance(row.removedAfter - 0.002);
        EXPECT_TRUE(events.empty()) << row.items;
        delays.advance(0.004);
        EXPECT_EQ(events, std::vector<QString>{QStringLiteral("dismissed")}) << row.items;
        EXPECT_EQ(menu->parentWidget(), nullptr) << row.items;

        // The same menu comes back with its items.
        menu->show();
        delays.advance(1);
        EXPECT_EQ(menu->parentWidget(), host.window()) << row.items;
        for (YbPopMenuItemButton *item : menu->buttons())
            EXPECT_FALSE(item->isHidden()) << row.items;
        menu->dismiss();
        delays.advance(1);
    }
}

TEST_F(PopGridMenuTest, SecondShowIsIgnoredAndAnEarlierPanelIsCleared)
{
    auto *stale = new QWidget(host.window());
    stale->setProperty("tag", 1999);
    QPointer<QWidget> staleGuard(stale);
    auto menu = makeMenu(3);
    menu->show();
    SheetTestWindow::flush();
    EXPECT_TRUE(staleGuard.isNull());
    delays.advance(1);
    const auto pending = delays.pending().size();
    menu->show();
    EXPECT_EQ(delays.pending().size(), pending);
    EXPECT_DOUBLE_EQ(menu->alpha(), 1.0);

    // An item without a block closes the menu and calls nothing.
    menu->addMenuItemWithTitle(QStringLiteral("其他"), QString(), {});
    QTest::mouseClick(menu->buttons().last(), Qt::LeftButton, {}, QPoint(30, 30));
    delays.advance(2);
    EXPECT_EQ(events, std::vector<QString>{QStringLiteral("dismissed")});
}

// The whole menu fades, its items with the dimming: in over 0.72 s, out over 0.36 s.
TEST_F(PopGridMenuTest, ItemsFadeWithTheMenu)
{
    // A white screen under the menu, so a faded red icon reads pink.
    QPalette white = host.window()->palette();
    white.setColor(QPalette::Window, Qt::white);
    host.window()->setPalette(white);
    host.window()->setAutoFillBackground(true);
    HandTurnedAnimations clock;
    QrnOverlay::setDurationScale(1);
    auto menu = makeMenu(2);
    YbPopMenuItemButton *middle = menu->buttons().at(1);
    QPixmap red(middle->iconView()->size());
    red.fill(Qt::red);
    middle->iconView()->setPixmap(red);
    const auto iconPixel = [&] {
        const QPoint at = middle->iconView()->mapTo(host.window(), middle->iconView()->rect().center());
        return host.window()->grab().toImage().pixelColor(at);
    };
    menu->show();
    delays.advance(0); // the middle item starts at once
    clock.turn(360);   // it has risen; the menu is halfway in
    EXPECT_EQ(middle->geometry(), menu->restingFrameForButtonAtIndex(1).toRect());
    EXPECT_NEAR(menu->alpha(), 0.5, 0.1);
    const QColor half = iconPixel();
    EXPECT_NE(half, QColor(Qt::red));
    EXPECT_GT(half.green(), 40); // a blend with what lies under the menu
    clock.turn(400);
    EXPECT_DOUBLE_EQ(menu->alpha(), 1);
    EXPECT_EQ(iconPixel(), QColor(Qt::red));

    menu->dismiss();
    clock.turn(180);
    EXPECT_NEAR(menu->alpha(), 0.5, 0.1);
    clock.turn(200);
    EXPECT_DOUBLE_EQ(menu->alpha(), 0);
    delays.advance(1);
    EXPECT_EQ(events, std::vector<QString>{QStringLiteral("dismissed")});
    QrnOverlay::setDurationScale(0);
}

// A tap where an item belongs is never a background tap, also before the item has risen.
TEST_F(PopGridMenuTest, TapOnAnItemNotYetRisenKeepsTheMenu)
{
    auto menu = makeMenu(5);
    menu->show();
    YbPopMenuItemButton *train = menu->buttons().at(3);
    ASSERT_TRUE(train->isHidden());
    for (const QRectF &frame : {menu->frameForButtonAtIndex(3), menu->restingFrameForButtonAtIndex(3)})
        QTest::mouseClick(menu.get(), Qt::LeftButton, {}, frame.center().toPoint());
    EXPECT_FALSE(menu->isDismissing());
    delays.advance(2);
    EXPECT_TRUE(menu->isShown());
    EXPECT_TRUE(events.empty());
    // The dimmed area still closes it.
    QTest::mouseClick(menu.get(), Qt::LeftButton, {}, QPoint(10, 10));
    delays.advance(2);
    EXPECT_EQ(events, std::vector<QString>{QStringLiteral("dismissed")});
}

// Once the items have risen, a tap counts as an item's only inside its resting frame: the dimmed
// gaps between the items and beside the last column close the menu like any other background.
TEST_F(PopGridMenuTest, OnceRisenOnlyAnItemsOwnFrameKeepsTheMenuFromClosingUnchosen)
{
    const std::vector<QString> chosen = {QStringLiteral("飞机"), QStringLiteral("dismissed")};
    const std::vector<QString> closed = {QStringLiteral("dismissed")};
    const struct
    {
        const char *place;
        std::function<QPointF(YbPopMenuView *)> at;
        std::vector<QString> events;
    } rows[] = {
        {"item 0", [](YbPopMenuView *m) { return m->restingFrameForButtonAtIndex(0).center(); }, chosen},
        {"between items 0 and 1", [](YbPopMenuView *m) {
             return QPointF((m->restingFrameForButtonAtIndex(0).right() + m->restingFrameForButtonAtIndex(1).left()) / 2,
                            m->restingFrameForButtonAtIndex(0).center().y());
         }, closed},
        {"right of item 2, inside its grid frame", [](YbPopMenuView *m) {
             return QPointF(m->restingFrameForButtonAtIndex(2).right() + 5, m->restingFrameForButtonAtIndex(2).center().y());
         }, closed},
        {"below row 0", [](YbPopMenuView *m) {
             return QPointF(m->restingFrameForButtonAtIndex(0).center().x(), m->restingFrameForButtonAtIndex(0).bottom() + 10);
         }, closed},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.place);
        events.clear();
        auto menu = makeMenu(5);
        menu->show();
        delays.advance(2);
        const QPoint at = row.at(menu.get()).toPoint();
        // The click lands where a finger would: on whatever is drawn there.
        QWidget *under = menu->childAt(at);
        QTest::mouseClick(under ? under : menu.get(), Qt::LeftButton, {}, under ? under->mapFrom(menu.get(), at) : at);
        delays.advance(2);
        EXPECT_EQ(events, row.events);
    }
}

TEST(PopGridMenuTimers, ItemBlockRunsBeforeDismissBlockWithDelaysCutToZero)
{
    SheetTestWindow host;
    YbPopMenuView menu(host.window()->rect());
    std::vector<QString> events;
    menu.addMenuItemWithTitle(QStringLiteral("飞机"), QString(), [&] { events.push_back(QStringLiteral("飞机")); });
    menu.setDismissBlock([&] { events.push_back(QStringLiteral("dismissed")); });
    menu.show();
    ASSERT_TRUE(tvx::test::waitUntil([&] { return menu.buttons().at(0)->isVisible(); }));
    QTest::mouseClick(menu.buttons().at(0), Qt::LeftButton, {}, QPoint(40, 30));
    ASSERT_TRUE(tvx::test::waitUntil([&] { return events.size() == 2; }));
    EXPECT_EQ(events, (std::vector<QString>{QStringLiteral("飞机"), QStringLiteral("dismissed")}));
    EXPECT_EQ(menu.parentWidget(), nullptr);
}

} // namespace
