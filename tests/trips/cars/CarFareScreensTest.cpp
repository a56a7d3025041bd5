/*
 * Checks what the fare rules screen and the row of car classes show for a given list. Three of the
 * four tests build the list with carClass, hand it to an RQCarChooseViewController before showing
 * it, then read the table's rows back; the other drives an RQCarLevelViewCell on its own. The list
 * is shared by pointer and carries the open state of its rows, so a test can still look at it once
 * the screen has been left.
 */
#include "BaseNavigationController.h"
#include "DemoScreenTest.h"
#include "RQCarChooseViewController.h"
#include "RQCarLevelCell.h"
#include "RQCarLevelViewCell.h"
#include "RQImage.h"
#include "RQTableView.h"
#include "TestGeometry.h"
#include "TestSupport.h"

#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTest>

namespace {

// Fees are fen held as text: 1000, 250 and 60 show as 10, 2.5 and 0.6 yuan. A test that needs
// other amounts overwrites the fields afterwards.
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
protected:
    // The row still shows the grey box it starts with.
    static bool showsPlaceholder(RQCarLevelCell *row)
    {
        const QImage shown = tvx::test::visibleImage(row->carImageView());
        // A row without an image counts as still waiting, so a poll keeps going. Otherwise the
        // grey must cover more than half of the pixels, which lets a picture with some grey of its
        // own pass as loaded.
        return shown.isNull() || tvx::test::pixelsNear(shown, QColor(238, 238, 238), 6) > shown.width() * shown.height() / 2;
    }
};

// Each class the server offers shows a picture of its own, loaded from the mobile service.
TEST_F(CarFareScreensTest, EachClassShowsItsOwnPicture)
{
    auto list = std::make_shared<RQCarSelectEntityList>();
    list->dataList = {carClass(QStringLiteral("1"), QStringLiteral("经济型")), carClass(QStringLiteral("2"), QStringLiteral("舒适型")),
                      carClass(QStringLiteral("3"), QStringLiteral("豪华型")), carClass(QStringLiteral("5"), QStringLiteral("商务型"))};
    auto *screen = new RQCarChooseViewController();
    screen->setCarLevelList(list);
    show(screen);
    QList<QImage> pictures;
    for (int row = 0; row < list->dataList.size(); ++row) {
        SCOPED_TRACE(row);
        RQCarLevelCell *cell = nullptr;
        // The row is looked up afresh on each poll and may be null at first. The result goes to
        // the outer variable, so after the wait it is the row whose picture has loaded.
        ASSERT_TRUE(tvx::test::waitUntil([&] {
            cell = qobject_cast<RQCarLevelCell *>(screen->tableView()->cellForRowAtIndexPath(RQIndexPath::indexPathForRow(row, 0)));
            return cell && !showsPlaceholder(cell);
        }));
        pictures << tvx::test::visibleImage(cell->carImageView());
        // The newest picture is compared with those before it: none for row 0, three for row 3,
        // six pairs in all.
        for (qsizetype earlier = 0; earlier + 1 < pictures.size(); ++earlier) {
            EXPECT_NE(pictures.at(earlier), pictures.last()) << earlier;
        }
    }
}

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
    // Choosing a second class has to take both the check and the arrow from the first, so the mark
    // moves.
    row.economyCarClick();
    EXPECT_FALSE(row.commerceCarBtn()->isChecked());
    EXPECT_FALSE(row.isArrowShown(row.commerceCarBtn()));
    EXPECT_TRUE(row.isArrowShown(row.economyCarBtn()));
    // Two gaps before the first button, one between the others.
    const int gap = (375 - 200) / 7;
    // Four buttons 50 wide leave 175 of the 375, and a seventh of that is 25. The first button
    // therefore starts at 50 and the second at 50 + 50 + 25 = 125.
    EXPECT_EQ(row.economyCarBtn()->x(), 2 * gap);
    EXPECT_EQ(row.cosyCarBtn()->x(), 2 * gap + 50 + gap);
}

// The fare rules write the start fee as "%.f" and the fees as "%.1f": a fee exactly half way goes
// to the even neighbour, as C's formatting sends it.
TEST_F(CarFareScreensTest, FeesHalfWayShowTheirEvenNeighbour)
{
    struct Case {
        const char *startFee;
        const char *feePerKm;
        const char *feePerMinute;
        const char *start;
        const char *km;
        const char *minute;
    };
    // In yuan the first row is 12.5, 2.25 and 0.25, all exact in binary, so they are true ties and
    // go to 12, 2.2 and 0.2. 2.05 and 0.15 have no exact double; the nearest ones lie just below,
    // which is why 0.15 gives 0.1 although 2 is the even digit.
    const Case cases[] = {
        {"1250", "225", "25", "12", "2.2", "0.2"},
        {"1350", "275", "75", "14", "2.8", "0.8"},
        {"50", "205", "15", "0", "2.0", "0.1"},
        {"1000", "250", "60", "10", "2.5", "0.6"},
    };
    auto list = std::make_shared<RQCarSelectEntityList>();
    // One type per case, matched by index: a case added above needs a type here too, or the loop
    // reads past the end.
    const char *types[] = {"1", "2", "3", "5"};
    for (qsizetype i = 0; i < qsizetype(std::size(cases)); ++i) {
        RQCarSelectEntity entity = carClass(QString::fromLatin1(types[i]), QStringLiteral("经济型"));
        entity.startFee = QString::fromLatin1(cases[i].startFee);
        entity.feePerKm = QString::fromLatin1(cases[i].feePerKm);
        entity.feePerMinute = QString::fromLatin1(cases[i].feePerMinute);
        list->dataList.append(entity);
    }
    auto *screen = new RQCarChooseViewController();
    screen->setCarLevelList(list);
    show(screen);
    for (int row = 0; row < int(std::size(cases)); ++row) {
        SCOPED_TRACE(cases[row].startFee);
        RQCarLevelCell *cell = nullptr;
        // The assignment is the condition: a null row means poll again, and the first row found
        // ends the wait.
        ASSERT_TRUE(tvx::test::waitUntil([&] {
            return (cell = qobject_cast<RQCarLevelCell *>(screen->tableView()->cellForRowAtIndexPath(RQIndexPath::indexPathForRow(row, 0))));
        }));
        EXPECT_EQ(cell->startPriceNumLabel()->text(), QString::fromLatin1(cases[row].start));
        EXPECT_EQ(cell->priceKmLabel()->text(), QString::fromLatin1(cases[row].km));
        EXPECT_EQ(cell->priceMinLabel()->text(), QString::fromLatin1(cases[row].minute));
    }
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

    // Looks the row up at every use, so no check relies on a pointer taken before a tap changed
    // the table.
    auto rowAt = [screen](int row) { return qobject_cast<RQCarLevelCell *>(screen->tableView()->cellForRowAtIndexPath(RQIndexPath::indexPathForRow(row, 0))); };
    ASSERT_TRUE(rowAt(1));
    EXPECT_EQ(rowAt(1)->carTypeLabel()->text(), QStringLiteral("商务型"));
    EXPECT_EQ(rowAt(1)->startPriceNumLabel()->text(), QStringLiteral("10"));
    EXPECT_EQ(rowAt(1)->priceKmLabel()->text(), QStringLiteral("2.5"));
    EXPECT_EQ(rowAt(1)->priceMinLabel()->text(), QStringLiteral("0.6"));
    EXPECT_TRUE(rowAt(1)->cellFootView()->isHidden());

    ASSERT_TRUE(tvx::test::tapOnWindow(rowAt(1)->headBtn()));
    EXPECT_EQ(screen->cellHeightArray(), (QList<double>{65, 200}));
    // The open flag sits in the shared list, so it would outlive the screen unless leaving resets
    // it.
    EXPECT_TRUE(list->dataList[1].isOpen);
    ASSERT_TRUE(rowAt(1));
    EXPECT_EQ(screen->tableView()->rectForRowAtIndexPath(RQIndexPath::indexPathForRow(1, 0)).height(), 200);
    EXPECT_FALSE(rowAt(1)->cellFootView()->isHidden());
    // The arrows are their pictures: down on the open row, the disclosure arrow on a closed one.
    const auto showsPicture = [](RQCarLevelCell *row, const QString &name) {
        const QPixmap wanted = RQImage::pixmapNamed(name);
        // The null check comes first because two missing pictures would compare equal and pass.
        return !wanted.isNull() && row->arrowImageName() == name && row->arrowImageView()->isVisible()
               && row->arrowImageView()->pixmap().toImage() == wanted.toImage();
    };
    EXPECT_TRUE(showsPicture(rowAt(1), QStringLiteral("car_arrow_down")));
    EXPECT_TRUE(showsPicture(rowAt(0), QStringLiteral("public_arrow_icon")));
    // The classes' pictures in place of their grey boxes.
    ASSERT_TRUE(tvx::test::waitUntil([&] { return rowAt(0) && rowAt(1) && !showsPlaceholder(rowAt(0)) && !showsPlaceholder(rowAt(1)); }));
    screenshot(QStringLiteral("car-fare-rules.png"));
    ASSERT_TRUE(tvx::test::tapOnWindow(rowAt(1)->headBtn()));
    EXPECT_EQ(screen->cellHeightArray(), (QList<double>{65, 65}));
    ASSERT_TRUE(tvx::test::tapOnWindow(rowAt(0)->headBtn()));
    EXPECT_TRUE(list->dataList[0].isOpen);

    // Leaving with a row open: the next opening starts closed.
    screen->pressLeftBarButton(nullptr);
    EXPECT_FALSE(list->dataList[0].isOpen);
    auto *again = new RQCarChooseViewController();
    // The same list goes to a new screen, so a flag left set would show up as a height of 200.
    again->setCarLevelList(list);
    m_navigation->pushViewController(again, false);
    EXPECT_EQ(again->cellHeightArray(), (QList<double>{65, 65}));
}

} // namespace
