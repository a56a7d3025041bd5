/*
 * Checks a search bar whose title button gives way to the text field while editing. One test sets
 * titles directly and measures the button; the other types and taps through a real window, then
 * follows the title and divider out and back.
 */
#include "RQAlertAnimation.h"
#include "RQBaseButton.h"
#include "RQSearchBar.h"
#include "TestSupport.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(SearchBar, TitleWidthFollowsItsCharacters)
{
    RQSearchBar bar;
    // Width is 15 per character plus 5: four characters give 65, two give 35, one gives 20.
    const struct
    {
        QString title;
        int width;
    } rows[] = {{QStringLiteral("出发城市"), 65}, {QStringLiteral("城市"), 35}, {QStringLiteral("A"), 20}};
    for (const auto &row : rows) {
        bar.changeTitle(row.title);
        EXPECT_EQ(bar.titleButton()->width(), row.width) << row.title.toStdString();
        EXPECT_EQ(bar.titleButton()->titleForState(RQBaseButton::Normal), row.title);
        EXPECT_EQ(bar.titleButton()->fillColor(), QColor(255, 0, 0));
    }
}

TEST(SearchBar, EditingHidesTheTitleAndCancelBringsItBack)
{
    // Makes animations finish at once, so end positions can be read right after a tap.
    RQAlertAnimation::setDurationScale(0);
    QWidget window;
    window.resize(375, 100);
    auto *bar = new RQSearchBar(&window);
    bar->setGeometry(0, 0, 375, 44);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QApplication::setActiveWindow(&window);

    ASSERT_TRUE(tvx::test::tapAndType(bar->searchBar(), QStringLiteral("北京")));
    EXPECT_TRUE(bar->cancelButton()->isVisible());
    EXPECT_TRUE(bar->titleButton()->isHidden());
    EXPECT_TRUE(bar->divLine()->isHidden());
    // Moved left by its own width, so its right edge sits at 0, just outside the bar.
    EXPECT_EQ(bar->titleButton()->geometry(), QRect(-75, 10, 75, 24));

    ASSERT_TRUE(tvx::test::tapOnWindow(bar->cancelButton()));
    EXPECT_FALSE(bar->cancelButton()->isVisible());
    EXPECT_FALSE(bar->searchBar()->hasFocus());
    EXPECT_TRUE(bar->titleButton()->isVisible());
    EXPECT_EQ(bar->titleButton()->geometry(), QRect(10, 10, 75, 24));
    // The divider stands 2 points after the title: 10 + 75 + 2 = 87.
    EXPECT_EQ(bar->divLine()->geometry(), QRect(87, 10, 1, 24));
    EXPECT_EQ(bar->titleButton()->graphicsEffect(), nullptr) << "opaque again";
    EXPECT_EQ(bar->divLine()->graphicsEffect(), nullptr);
    RQAlertAnimation::setDurationScale(1);
}

} // namespace
