#include "BaseLayoutView.h"

#include <QPointer>
#include <gtest/gtest.h>

namespace {
QWidget *block(int height)
{
    auto *view = new QWidget();
    view->setGeometry(7, 0, 100, height);
    return view;
}
} // namespace

TEST(BaseLayoutView, StacksShownSlotsAndClosesTheGaps)
{
    BaseLayoutView layout;
    layout.setGeometry(0, 30, 375, 500);
    layout.setDeltaTop(10);
    layout.setDeltaBottom(10);
    layout.setDeltaViewGap(5);
    QWidget *first = block(40);
    QWidget *hidden = block(25);
    hidden->hide();
    QWidget *last = block(30);
    layout.setTopView1(first);
    layout.setBgView4(hidden);
    layout.setBottomView3(last);
    layout.updateAllSubViews();
    EXPECT_EQ(first->geometry(), QRect(7, 10, 100, 40));
    EXPECT_EQ(last->geometry(), QRect(7, 55, 100, 30));
    EXPECT_EQ(layout.geometry(), QRect(0, 30, 375, 95));
    EXPECT_EQ(first->parentWidget(), &layout);
    EXPECT_EQ(hidden->parentWidget(), nullptr);
    delete hidden;

    // Hidden after a pass: keeps its old frame but no longer takes space.
    first->hide();
    layout.updateAllSubViews();
    EXPECT_EQ(first->geometry(), QRect(7, 10, 100, 40));
    EXPECT_EQ(last->y(), 10);
    EXPECT_EQ(layout.height(), 50);
}

TEST(BaseLayoutView, NothingShownIsZeroHigh)
{
    BaseLayoutView layout;
    layout.resize(375, 80);
    layout.setDeltaTop(12);
    layout.setDeltaBottom(9);
    layout.updateAllSubViews();
    EXPECT_EQ(layout.height(), 0);
    QWidget *hidden = block(20);
    hidden->hide();
    layout.setBgView1(hidden);
    layout.updateAllSubViews();
    EXPECT_EQ(layout.height(), 0);
    delete hidden;
}

TEST(BaseLayoutView, ViewWithAnotherParentStaysThereAndTakesTheColour)
{
    QWidget elsewhere;
    QWidget *shared = block(20);
    shared->setParent(&elsewhere);
    BaseLayoutView layout;
    layout.setViewBackgroundColor(QColor(1, 2, 3));
    layout.setBgView2(shared);
    layout.setSlotView(99, shared); // out of range: ignored
    layout.updateAllSubViews();
    EXPECT_EQ(shared->parentWidget(), &elsewhere);
    EXPECT_EQ(shared->y(), 0);
    EXPECT_EQ(layout.height(), 20);
    EXPECT_EQ(shared->palette().color(QPalette::Window), QColor(1, 2, 3));
    EXPECT_TRUE(shared->autoFillBackground());
}
