#include "BaseNavigationController.h"
#include "DemoScreenTest.h"
#include "RQCarChooseViewController.h"
#include "RQCarLevelCell.h"
#include "RQCarLevelViewCell.h"
#include "RQTableView.h"
#include "TestSupport.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

RQCarSelectEntity carClass(const QString &typeId, const QString &type)
{
    RQCarSelectEntity entity;
    entity.typeId = typeId;
    entity.type = type;
    entity.brand = QStringLiteral("大众帕萨特等");
    entity.startFee = QStringLiteral("1000");
    entity.feePerKm = QStringLiteral("250");
    entity.feePerMinute = QStringLiteral("60");
    return entity;
}

class CarFareScreensTest : public tvx::test::DemoScreenTest
{
};

TEST_F(CarFareScreensTest, OnlyTheCitysClassesCanBeChosenAndTheChosenOneIsMarked)
{
    RQCarLevelViewCell row;
    row.resize(375, RQCarLevelViewCell::kHeight);
    row.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&row));
    RQCarSelectEntityList list;
    list.dataList = {carClass(QStringLiteral("1"), QStringLiteral("经济型")), carClass(QStringLiteral("5"), QStringLiteral("商务型"))};
    row.updateUIWithCarSelectEntityList(list);
    EXPECT_TRUE(row.economyCarBtn()->isEnabled());
    EXPECT_TRUE(row.commerceCarBtn()->isEnabled());
    EXPECT_FALSE(row.cosyCarBtn()->isEnabled());
    EXPECT_FALSE(row.luxuryCarBtn()->isEnabled());

    row.commerceCarClick();
    EXPECT_TRUE(row.commerceCarBtn()->isChecked());
    EXPECT_TRUE(row.isArrowShown(row.commerceCarBtn()));
    row.economyCarClick();
    EXPECT_FALSE(row.commerceCarBtn()->isChecked());
    EXPECT_FALSE(row.isArrowShown(row.commerceCarBtn()));
    EXPECT_TRUE(row.isArrowShown(row.economyCarBtn()));
    // Two gaps before the first button, one between the others.
    const int gap = (375 - 200) / 7;
    EXPECT_EQ(row.economyCarBtn()->x(), 2 * gap);
    EXPECT_EQ(row.cosyCarBtn()->x(), 2 * gap + 50 + gap);
}

TEST_F(CarFareScreensTest, RowsOpenTo200AndCloseTo65AndTheScreenOpensClosedAgain)
{
    auto list = std::make_shared<RQCarSelectEntityList>();
    list->dataList = {carClass(QStringLiteral("1"), QStringLiteral("经济型")), carClass(QStringLiteral("5"), QStringLiteral("商务型"))};
    auto *screen = new RQCarChooseViewController();
    screen->setCarLevelList(list);
    show(screen);
    EXPECT_EQ(screen->title(), QStringLiteral("车费预估"));
    EXPECT_EQ(screen->cellHeightArray(), (QList<double>{65, 65}));

    auto rowAt = [screen](int row) { return qobject_cast<RQCarLevelCell *>(screen->tableView()->cellForRowAtIndexPath(RQIndexPath::indexPathForRow(row, 0))); };
    ASSERT_TRUE(rowAt(1));
    EXPECT_EQ(rowAt(1)->carTypeLabel()->text(), QStringLiteral("商务型"));
    EXPECT_EQ(rowAt(1)->startPriceNumLabel()->text(), QStringLiteral("10"));
    EXPECT_EQ(rowAt(1)->priceKmLabel()->text(), QStringLiteral("2.5"));
    EXPECT_EQ(rowAt(1)->priceMinLabel()->text(), QStringLiteral("0.6"));
    EXPECT_TRUE(rowAt(1)->cellFootView()->isHidden());

    ASSERT_TRUE(tvx::test::tapOnWindow(rowAt(1)->headBtn()));
    EXPECT_EQ(screen->cellHeightArray(), (QList<double>{65, 200}));
    EXPECT_TRUE(list->dataList[1].isOpen);
    ASSERT_TRUE(rowAt(1));
    EXPECT_EQ(screen->tableView()->rectForRowAtIndexPath(RQIndexPath::indexPathForRow(1, 0)).height(), 200);
    EXPECT_FALSE(rowAt(1)->cellFootView()->isHidden());
    EXPECT_EQ(rowAt(1)->arrowImageName(), QStringLiteral("car_arrow_down"));
    screenshot(QStringLiteral("car-fare-rules.png"));
    ASSERT_TRUE(tvx::test::tapOnWindow(rowAt(1)->headBtn()));
    EXPECT_EQ(screen->cellHeightArray(), (QList<double>{65, 65}));
    ASSERT_TRUE(tvx::test::tapOnWindow(rowAt(0)->headBtn()));
    EXPECT_TRUE(list->dataList[0].isOpen);

    // Leaving with a row open: the next opening starts closed.
    screen->pressLeftBarButton(nullptr);
    EXPECT_FALSE(list->dataList[0].isOpen);
    auto *again = new RQCarChooseViewController();
    again->setCarLevelList(list);
    m_navigation->pushViewController(again, false);
    EXPECT_EQ(again->cellHeightArray(), (QList<double>{65, 65}));
}

} // namespace
