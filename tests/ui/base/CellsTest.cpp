// Rows with their own separator and title arrangement, grid cells and the small list pieces.
#include "BaseCollectionViewCell.h"
#include "BaseImageView.h"
#include "CommonTableViewCell.h"
#include "RQCollectionHeaderView.h"
#include "RQColor.h"
#include "RQScreen.h"
#include "RQSearchHeadView.h"
#include "RQStringSize.h"
#include "RQTabelViewHeaderView.h"
#include "RQTableView.h"
#include "RQTableViewDataSource.h"
#include "RQTableViewDelegate.h"
#include "SeparatorLineView.h"
#include "SimpleTableViewController.h"
#include "TestSupport.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

struct LineStyleRow
{
    const char *name;
    qint64 style;
    QRect frame;
};

class CommonCellLineStyles : public ::testing::TestWithParam<LineStyleRow> {};

// The row is narrower than the screen: the line still follows the screen's width (375).
TEST_P(CommonCellLineStyles, LineFollowsTheStyleAndTheScreenWidth)
{
    CommonTableViewCell cell;
    cell.resize(300, 50);
    cell.setLeftMagin(20);
    cell.setRightMagin(30);
    cell.setLineStyle(GetParam().style);
    EXPECT_EQ(cell.line()->geometry(), GetParam().frame);
}

INSTANTIATE_TEST_SUITE_P(Styles, CommonCellLineStyles,
                         ::testing::Values(LineStyleRow{"Unset", 0, QRect()}, LineStyleRow{"NoLine", 1, QRect()},
                                           LineStyleRow{"Inset", 2, QRect(15, 49, 345, 1)},
                                           LineStyleRow{"BetweenMargins", 3, QRect(20, 49, 325, 1)},
                                           LineStyleRow{"Unknown", 9, QRect()}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(CommonTableViewCell, ChangingTheLineStyleLaysTheLineOutAtOnce)
{
    CommonTableViewCell cell;
    cell.resize(375, 44);
    cell.setLineStyle(1);
    EXPECT_TRUE(cell.line()->geometry().isEmpty());
    cell.setLineStyle(2);
    EXPECT_EQ(cell.line()->geometry(), QRect(15, 43, 345, 1));
    EXPECT_EQ(BaseTableViewCell::identifier<CommonTableViewCell>(), QStringLiteral("CommonTableViewCell"));
    EXPECT_EQ(cell.reuseIdentifier(), QStringLiteral("CommonTableViewCell"));
}

struct TitleStyleRow
{
    const char *name;
    qint64 style;
    // The expected top of the title for a text of height th in a row of height H.
    double (*top)(double H, double th);
};

class CommonCellTitleStyles : public ::testing::TestWithParam<TitleStyleRow> {};

TEST_P(CommonCellTitleStyles, TitleIsPlacedByStyle)
{
    CommonTableViewCell cell;
    cell.resize(375, 70);
    cell.textLabel()->setText(QStringLiteral("出差申请"));
    cell.detailTextLabel()->setText(QStringLiteral("已提交"));
    cell.setTextLabelStyle(GetParam().style);
    cell.setLineStyle(2);
    const QSizeF text = RQStringSize::textSizeWithFont(cell.textLabel()->text(), cell.textLabel()->font(), 375 - 50 - 15);
    const QRect title = cell.textLabel()->geometry();
    EXPECT_EQ(title.x(), 10);
    EXPECT_NEAR(title.y(), GetParam().top(70, text.height()), 0.51);
    EXPECT_NEAR(title.width(), text.width(), 1);
    EXPECT_NEAR(title.height(), text.height(), 1);
    // The detail starts at 110 and takes the screen's width less 120.
    EXPECT_EQ(cell.detailTextLabel()->geometry().x(), 110);
    EXPECT_EQ(cell.detailTextLabel()->geometry().width(), 255);
}

INSTANTIATE_TEST_SUITE_P(
    Styles, CommonCellTitleStyles,
    ::testing::Values(TitleStyleRow{"KeepsTheTextTop", 0, [](double H, double th) { return (H - th) / 2; }},
                      TitleStyleRow{"CentredInAFiftyPointBand", 2, [](double, double th) { return (50 - th) / 2; }},
                      TitleStyleRow{"CentredInTheRow", 3, [](double H, double th) { return (H - th) / 2; }}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(CommonTableViewCell, WideTitleLeavesDetailAndAccessoryAlone)
{
    CommonTableViewCell arranged;
    arranged.resize(375, 44);
    arranged.textLabel()->setText(QStringLiteral("备注"));
    arranged.detailTextLabel()->setText(QStringLiteral("无"));
    auto *arrangedField = new QLineEdit;
    arranged.setAccessoryView(arrangedField);
    arranged.setLineStyle(2);

    CommonTableViewCell wide;
    wide.resize(375, 44);
    wide.textLabel()->setText(QStringLiteral("备注"));
    wide.detailTextLabel()->setText(QStringLiteral("无"));
    auto *wideField = new QLineEdit;
    wide.setAccessoryView(wideField);
    wide.setTextLabelStyle(4);
    wide.setLineStyle(2);

    EXPECT_EQ(wide.textLabel()->geometry().x(), 10);
    EXPECT_EQ(wide.textLabel()->geometry().width(), 355);
    // Detail and input stay where the list row's own layout put them.
    EXPECT_EQ(arranged.detailTextLabel()->geometry().x(), 110);
    EXPECT_EQ(arrangedField->geometry().x(), 110);
    EXPECT_EQ(wide.detailTextLabel()->geometry().x(), 375 / 3);
    EXPECT_NE(wideField->geometry().x(), 110);
    EXPECT_EQ(wideField->geometry().right(), 375 - 15 - 1);
}

TEST(CommonTableViewCell, AccessoryInputsSitBesideTheTitle)
{
    struct Row
    {
        const char *name;
        QWidget *accessory;
        int x;
    };
    const Row rows[] = {{"TextField", new QLineEdit, 110}, {"TextView", new QPlainTextEdit, 105}};
    for (const Row &row : rows) {
        CommonTableViewCell cell;
        cell.resize(375, 44);
        cell.textLabel()->setText(QStringLiteral("事由"));
        cell.setAccessoryView(row.accessory);
        cell.setLineStyle(2);
        const int titleTop = cell.textLabel()->y();
        // A title at y 12 in a 44-point row puts the input at y 4 with height 36.
        EXPECT_EQ(row.accessory->geometry(), QRect(row.x, titleTop - 8, 255, 44 - 2 * (titleTop - 8))) << row.name;
    }
}

TEST(CommonTableViewCell, ImageAccessoryNarrowsTheDetail)
{
    CommonTableViewCell cell;
    cell.resize(375, 44);
    cell.textLabel()->setText(QStringLiteral("城市"));
    cell.detailTextLabel()->setText(QStringLiteral("上海"));
    auto *arrow = new BaseImageView;
    arrow->resize(8, 13);
    cell.setAccessoryView(arrow);
    cell.setLineStyle(2);
    EXPECT_EQ(cell.detailTextLabel()->geometry().width(), 235);
}

// A plain list of rows with their own separators: the last row has none.
struct SeparatedRowsSource : RQTableViewDataSource, RQTableViewDelegate
{
    QStringList titles{QStringLiteral("北京"), QStringLiteral("上海"), QStringLiteral("广州")};
    QList<RQIndexPath> selected;

    int tableViewNumberOfRowsInSection(RQTableView *, int) override { return int(titles.size()); }
    BaseTableViewCell *tableViewCellForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override
    {
        auto *cell = qobject_cast<CommonTableViewCell *>(
            tableView->dequeueReusableCellWithIdentifier(BaseTableViewCell::identifier<CommonTableViewCell>()));
        if (!cell)
            cell = new CommonTableViewCell;
        cell->textLabel()->setText(titles.at(indexPath.row));
        cell->setLineStyle(indexPath.row + 1 == titles.size() ? 1 : 2);
        return cell;
    }
    double tableViewHeightForRowAtIndexPath(RQTableView *, const RQIndexPath &) override { return 50; }
    void tableViewDidSelectRowAtIndexPath(RQTableView *, const RQIndexPath &indexPath) override
    {
        selected.append(indexPath);
    }
};

TEST(SimpleTableViewController, TappingARowSelectsItAndEachRowKeepsItsSeparator)
{
    SimpleTableViewController screen;
    SeparatedRowsSource source;
    screen.resize(375, 400);
    screen.tableView()->setDataSource(&source);
    screen.tableView()->setDelegate(&source);
    screen.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&screen));
    EXPECT_EQ(screen.tableView()->geometry(), QRect(0, 0, 375, 400));
    screen.tableView()->reloadData();

    auto *second = qobject_cast<CommonTableViewCell *>(screen.tableView()->cellForRowAtIndexPath({0, 1}));
    ASSERT_NE(second, nullptr);
    ASSERT_TRUE(tvx::test::waitUntil([&] { return second->isVisible() && second->height() == 50; }));
    EXPECT_EQ(second->line()->geometry(), QRect(15, 49, 345, 1));
    auto *last = qobject_cast<CommonTableViewCell *>(screen.tableView()->cellForRowAtIndexPath({0, 2}));
    ASSERT_NE(last, nullptr);
    EXPECT_TRUE(last->line()->geometry().isEmpty());

    const QPoint onSecond = second->mapTo(&screen, second->rect().center());
    QTest::mouseClick(screen.windowHandle(), Qt::LeftButton, {}, onSecond);
    ASSERT_EQ(source.selected.size(), 1);
    EXPECT_EQ(source.selected.first().row, 1);
    EXPECT_TRUE(second->isSelected());
}

// Three plain 44-point rows; the row `joined` (when one) leaves out the line under it.
struct PlainRowsSource : RQTableViewDataSource
{
    int rows = 3;
    int joined = -1;
    int tableViewNumberOfRowsInSection(RQTableView *, int) override { return rows; }
    BaseTableViewCell *tableViewCellForRowAtIndexPath(RQTableView *, const RQIndexPath &indexPath) override
    {
        auto *cell = new BaseTableViewCell;
        cell->setHidesSeparator(indexPath.row == joined);
        return cell;
    }
};

// Every list of the application draws hairlines between its rows in the separator colour, 15
// points in from both ends, in either style and also when it makes its rows only near the screen;
// none under the last row, and none once the list turns them off.
TEST(RQTableView, RowsAreSeparatedByInsetHairlines)
{
    const struct {
        const char *name;
        int style;
        bool reuses;
    } cases[] = {{"plain", RQTableView::Plain, false},
                 {"grouped", RQTableView::Grouped, false},
                 {"plain reusing rows", RQTableView::Plain, true}};
    for (const auto &c : cases) {
        QWidget window;
        window.resize(375, 400);
        RQTableView table(&window, c.style);
        table.setGeometry(window.rect());
        table.setReusesRows(c.reuses);
        PlainRowsSource source;
        table.setDataSource(&source);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        table.reloadData();
        QCoreApplication::processEvents();
        const QImage image = table.viewport()->grab().toImage();
        const QColor line = RQColor::separatorColor();
        EXPECT_EQ(line, QColor(0xDA, 0xDB, 0xDC));
        for (int bottom : {44, 88}) {
            for (int x : {15, 100, 359})
                EXPECT_EQ(image.pixelColor(x, bottom - 1), line) << c.name << " " << bottom << " " << x;
            for (int x : {0, 14, 360, 374})
                EXPECT_NE(image.pixelColor(x, bottom - 1), line) << c.name << " " << bottom << " " << x;
            EXPECT_NE(image.pixelColor(100, bottom - 10), line) << c.name;
        }
        EXPECT_NE(image.pixelColor(100, 131), line) << c.name << ": no line under the last row";
        EXPECT_EQ(table.separatorRects().size(), 2) << c.name;

        // A row can leave out the line under it alone, also when it says so after it is shown.
        source.joined = 0;
        table.reloadData();
        QCoreApplication::processEvents();
        EXPECT_EQ(table.separatorRects(), QList<QRect>{QRect(15, 87, 345, 1)}) << c.name;
        const QImage joined = table.viewport()->grab().toImage();
        EXPECT_NE(joined.pixelColor(100, 43), line) << c.name;
        EXPECT_EQ(joined.pixelColor(100, 87), line) << c.name;
        table.cellForRowAtIndexPath({0, 0})->setHidesSeparator(false);
        table.cellForRowAtIndexPath({0, 1})->setHidesSeparator(true);
        QCoreApplication::processEvents();
        const QImage moved = table.viewport()->grab().toImage();
        EXPECT_EQ(moved.pixelColor(100, 43), line) << c.name;
        EXPECT_NE(moved.pixelColor(100, 87), line) << c.name;
        source.joined = -1;
        table.reloadData();

        table.setSeparatorStyle(RQTableView::SeparatorStyleNone);
        QCoreApplication::processEvents();
        const QImage off = table.viewport()->grab().toImage();
        EXPECT_NE(off.pixelColor(100, 43), line) << c.name;
        EXPECT_TRUE(table.separatorRects().isEmpty()) << c.name;
    }
}

TEST(RQSearchHeadView, TypingIntoTheSearchBarReachesTheScreen)
{
    QWidget window;
    window.resize(375, 667);
    RQSearchHeadView head(&window);
    EXPECT_EQ(head.size(), QSize(375, 44));
    head.searchBar()->setPlaceholderText(QStringLiteral("搜索加签人"));
    QSignalSpy searched(head.searchBar(), &QLineEdit::returnPressed);
    window.show();
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {},
                      head.searchBar()->mapTo(&window, head.searchBar()->rect().center()));
    ASSERT_TRUE(tvx::test::waitUntil([&] { return QApplication::focusWidget() == head.searchBar(); }));
    tvx::test::typeText(QApplication::focusWidget(), QStringLiteral("张三"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(head.searchBar()->text(), QStringLiteral("张三"));
    EXPECT_EQ(searched.count(), 1);
}

TEST(ListPieces, HeadersAndGridCellsOfTheirOwnKind)
{
    // Shown in a list, as headers are.
    QWidget list;
    list.resize(375, 200);
    RQCollectionHeaderView header(&list);
    EXPECT_EQ(header.size(), QSize(375, 40));
    header.headLabel()->setText(QStringLiteral("常用"));
    RQTabelViewHeaderView section(QStringLiteral("section"), &list);
    section.setGeometry(0, 40, 375, 30);
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    EXPECT_EQ(header.headLabel()->geometry(), QRect(15, 0, 345, 40));
    EXPECT_EQ(section.reuseIdentifier(), QStringLiteral("section"));
    EXPECT_EQ(section.contentView()->geometry(), QRect(0, 0, 375, 30));

    BaseCollectionViewCell cell;
    EXPECT_EQ(BaseCollectionViewCell::identifier<BaseCollectionViewCell>(), QStringLiteral("BaseCollectionViewCell"));
    EXPECT_EQ(cell.reuseIdentifier(), QStringLiteral("BaseCollectionViewCell"));
    EXPECT_DOUBLE_EQ(BaseCollectionViewCell::cellHeight(), 44.0);
    EXPECT_TRUE(cell.autoFillBackground());
    EXPECT_EQ(cell.palette().color(QPalette::Window), QColor(Qt::white));
}

} // namespace
