/*
 * Drives the home page's small widgets one at a time and reads back what their child widgets show.
 * Values go in through setters, mouse clicks and posted notifications; results are read from
 * visibility, texts, image names and signal spies. The message tile takes its unread total from
 * the process-wide UserMainPageData record, which its test therefore sets back to zero at the end.
 */
#include "BaseImageView.h"
#include "HomeBottomView.h"
#include "HomePageCell.h"
#include "HomePageSplitView.h"
#include "RQBaseButton.h"
#include "RQNotificationCenter.h"
#include "UserMainPageData.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

ModuleInformation moduleNamed(const QString &name, const QString &imageName, qint64 type)
{
    ModuleInformation module;
    module.name = name;
    module.imageName = imageName;
    module.type = type;
    return module;
}

} // namespace

TEST(HomeBottomViewTest, BadgeFollowsTheCount)
{
    HomeBottomView bar;
    bar.resize(375, 49);
    bar.show();
    struct Row
    {
        qint64 count;
        bool shown;
        QString text;
        int width;
    };
    // The label widens with its digits: 9 gives 16, 10 gives 18, and 100 gives 24 with the text
    // capped at "99+". The row for -3 hides the label and expects the same text and width as the
    // 250 row before it, so the order of the rows matters.
    const Row rows[] = {{0, false, "", 16},   {1, true, "1", 16},     {9, true, "9", 16},   {10, true, "10", 18},
                        {99, true, "99", 18}, {100, true, "99+", 24}, {250, true, "99+", 24}, {-3, false, "99+", 24}};
    for (const Row &row : rows) {
        bar.reloadNumLabelValue(row.count);
        EXPECT_EQ(bar.pageNumLabel()->isVisible(), row.shown) << row.count;
        EXPECT_EQ(bar.pageNumLabel()->text(), row.text) << row.count;
        EXPECT_EQ(bar.numLabelWidth(), row.width) << row.count;
        if (row.shown) {
            EXPECT_EQ(bar.pageNumLabel()->width(), row.width);
        }
    }

    bar.setNewImageHidden(false);
    EXPECT_TRUE(bar.myNewImageView()->isVisible());
    bar.setNewImageHidden(true);
    EXPECT_FALSE(bar.myNewImageView()->isVisible());

    QSignalSpy clicks(&bar, &HomeBottomView::homeBottomViewClickType);
    for (RQBaseButton *button : {bar.chaiLvBtn(), bar.shenPiBtn(), bar.shuJvBtn(), bar.woDeBtn()})
        QTest::mouseClick(button, Qt::LeftButton);
    // Fatal, because at(i) below would read past the end of the spy's list if a click were lost.
    // The buttons report 1 to 4 in the order clicked.
    ASSERT_EQ(clicks.size(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(clicks.at(i).at(0).toLongLong(), i + 1);
    EXPECT_EQ(bar.chaiLvBtn()->currentTitle(), "差旅");
    EXPECT_EQ(bar.woDeBtn()->currentTitle(), "我的");
}

TEST(HomePageCellTest, StatesBordersAndBadges)
{
    HomePageCell cell;
    cell.resize(117, 109);
    cell.show();
    cell.setInformation(moduleNamed("我的行程", "home_trip", 2));
    EXPECT_EQ(cell.titleLabel()->text(), "我的行程");
    EXPECT_EQ(cell.imageView()->imageName(), "home_trip");
    EXPECT_TRUE(cell.imageView()->hasImage());

    struct Row
    {
        quint64 state;
        double border;
        bool badge;
        QString badgeImage;
    };
    // States 1 to 4 draw the border; 2 and 4 add the delete badge, 3 the add badge. States 0 and 7
    // show neither, yet expect the hidden badge to hold the same "home_add" as the state 3 row
    // before them. An empty badgeImage means the name is not compared.
    const Row rows[] = {{1, 0.5, false, ""}, {2, 0.5, true, "home_delete"}, {4, 0.5, true, "home_delete"},
                        {3, 0.5, true, "home_add"}, {0, 0, false, "home_add"}, {7, 0, false, "home_add"}};
    for (const Row &row : rows) {
        cell.setDraggingType(row.state);
        EXPECT_EQ(cell.draggingType(), row.state);
        EXPECT_DOUBLE_EQ(cell.borderWidth(), row.border) << row.state;
        EXPECT_EQ(cell.badgeImageView()->isVisible(), row.badge) << row.state;
        if (!row.badgeImage.isEmpty()) {
            EXPECT_EQ(cell.badgeImageView()->imageName(), row.badgeImage) << row.state;
        }
    }
    // The last row left the cell in state 7, which has no border, hence the fully transparent
    // colour.
    EXPECT_EQ(cell.borderColor(), QColor(0, 0, 0, 0));
    cell.setDraggingType(1);
    EXPECT_EQ(cell.borderColor(), QColor(0xe2, 0xe2, 0xe2));

    // The badge tells whether it adds (state 3) or removes.
    QSignalSpy taps(&cell, &HomePageCell::addOrDeleteButtonPressed);
    cell.setDraggingType(3);
    QTest::mouseClick(cell.badgeImageView(), Qt::LeftButton);
    cell.setDraggingType(2);
    QTest::mouseClick(cell.badgeImageView(), Qt::LeftButton);
    ASSERT_EQ(taps.size(), 2);
    EXPECT_TRUE(taps.at(0).at(1).toBool());
    EXPECT_FALSE(taps.at(1).at(1).toBool());

    cell.needShowIsNew(true);
    EXPECT_TRUE(cell.isNewImageView()->isVisible());
    cell.needShowIsNew(false);
    EXPECT_FALSE(cell.isNewImageView()->isVisible());
}

TEST(HomePageCellTest, MessageTileFollowsUnreadMessagesUntilReused)
{
    const QString refresh = QString::fromLatin1(kHomeViewMyMessageStatusRefresh);
    HomePageCell cell;
    cell.setInformation(moduleNamed("我的消息", "home_message", 10));
    UserMainPageData::share()->recordsTotal = 2;
    RQNotificationCenter::postNotificationName(refresh);
    EXPECT_EQ(cell.imageView()->imageName(), "home_message_t");
    EXPECT_TRUE(cell.imageView()->hasImage());
    UserMainPageData::share()->recordsTotal = 0;
    RQNotificationCenter::postNotificationName(refresh);
    EXPECT_EQ(cell.imageView()->imageName(), "home_message");
    // Signing out takes the mark away with the user.
    UserMainPageData::share()->recordsTotal = 3;
    RQNotificationCenter::postNotificationName(refresh);
    // Fatal, so that the mark is known to be up before the logout; without it the check afterwards
    // could pass with nothing having changed.
    ASSERT_EQ(cell.imageView()->imageName(), "home_message_t");
    RQNotificationCenter::postNotificationName(QString::fromLatin1(kNotificationKeyLoginOut));
    EXPECT_EQ(UserMainPageData::share()->recordsTotal, 0);
    EXPECT_EQ(cell.imageView()->imageName(), "home_message");

    // Given the same module twice it still listens once; reused for another module it stops.
    cell.setInformation(moduleNamed("我的消息", "home_message", 10));
    cell.setInformation(moduleNamed("我的单据", "home_bills", 4));
    // A tile that still listened would switch to "home_message_t" at this total, so an unchanged
    // "home_bills" shows that it let go.
    UserMainPageData::share()->recordsTotal = 5;
    RQNotificationCenter::postNotificationName(refresh);
    EXPECT_EQ(cell.imageView()->imageName(), "home_bills");

    // An icon name that tries to leave the icon folder finds no icon.
    cell.setInformation(moduleNamed("坏图标", "../icons/home_bills", 4));
    EXPECT_FALSE(cell.imageView()->hasImage());
    cell.setInformation(std::nullopt);
    EXPECT_TRUE(cell.titleLabel()->text().isEmpty());
    // The record outlives the cell, so the 5 set above must not reach a later test.
    UserMainPageData::share()->recordsTotal = 0;
}

TEST(HomePageSplitViewTest, IsAThinGreyLine)
{
    HomePageSplitView line;
    EXPECT_EQ(line.palette().color(QPalette::Window), QColor(226, 226, 226));
    // Qt fills a child widget with its palette's window colour only when this flag is set; the
    // colour alone would not be painted.
    EXPECT_TRUE(line.autoFillBackground());
}
