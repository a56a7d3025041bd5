/*
 * Tests the hotel map screens, the price tag text and the hotel introduction screen by building
 * hotels as QVariantMaps and handing them to the screens through makeWithArguments. A screen test
 * shows its screen first and then reads back annotations, table rows and cells, since these are
 * what the user would see. For the map's name tag it also grabs the drawn pixels and counts lines
 * of white ink, which shows cut or missing text that the annotation's stored string cannot.
 * Formatting rules for prices, telephone numbers, grid heights and icon names are checked directly
 * on static functions or on a single item, without a screen.
 */
#include "HotelDetaiCell.h"
#include "HotelIntroductionViewController.h"
#include "RQWarningView.h"
#include "RQCallButton.h"
#include "RQHotelAmenityIcons.h"
#include "RQHotelLabelCell.h"
#include "RQHotelTelCell.h"
#include "RQTableView.h"
#include "DemoScreenTest.h"
#include "RQHotelDetailMapViewController.h"
#include "RQHotelMapItem.h"
#include "RQRouteMapView.h"
#include "RQFont.h"
#include "TestSupport.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace {

// The price and coordinates are QVariants so that a test can pass them either as text, such as
// "39.908", or as numbers, such as 31.2; both forms are used below. Rank and address are the same
// for every hotel built here.
QVariantMap hotel(const QString &id, const QString &name, const QVariant &minrate, const QVariant &latitude, const QVariant &longitude)
{
    return {{QStringLiteral("id"), id},
            {QStringLiteral("hotelname"), name},
            {QStringLiteral("rankName"), QStringLiteral("豪华型")},
            {QStringLiteral("hoteladdr"), QStringLiteral("朝阳区建国路1号")},
            {QStringLiteral("minrate"), minrate},
            {QStringLiteral("latitude"), latitude},
            {QStringLiteral("longitude"), longitude}};
}

using HotelMapTest = tvx::test::DemoScreenTest;

// The rows of a tag's body that hold white ink (its text on the blue), as runs of rows: one run a
// line of text; and the ink's box.
struct TagInk
{
    int lines = 0;
    QRect box;
};

// Scans from top to bottom and counts a line at the first inked row after a blank one. Two lines
// of text whose ink touches or overlaps in height would count as one, and a blank row inside a
// line would split it. The result is in image pixels.
TagInk whiteInkOf(const QImage &image)
{
    TagInk ink;
    bool inLine = false;
    for (int y = 0; y < image.height(); ++y) {
        bool inked = false;
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // The limits lie below 255 so that edge pixels blended with the blue still count, red
            // being the channel that tells white from blue best.
            if (c.red() > 130 && c.green() > 200 && c.blue() > 245) {
                inked = true;
                // The box starts as a null rectangle, and uniting a null rectangle with a pixel
                // gives just that pixel, so the first hit needs no special case.
                ink.box |= QRect(x, y, 1, 1);
            }
        }
        // Adds 1 only where a run begins: rows blank, ink, ink, blank, ink give 0+1+0+0+1 = 2. A
        // run that reaches the last row is already counted.
        ink.lines += inked && !inLine;
        inLine = inked;
    }
    return ink;
}

TEST_F(HotelMapTest, TheDetailMapShowsOnlyItsHotelByName)
{
    auto *screen = static_cast<RQHotelDetailMapViewController *>(RQHotelDetailMapViewController::makeWithArguments(
        {{QStringLiteral("hotel"), hotel(QStringLiteral("h1"), QStringLiteral("建国饭店"), 399, QStringLiteral("39.908"), QStringLiteral("116.446"))}}));
    show(screen);
    RQRouteMapView *map = screen->mapView();
    // An ASSERT rather than an EXPECT, because the next lines index element 0 and must not run on
    // an empty list.
    ASSERT_EQ(map->pointAnnotations().size(), 1);
    EXPECT_EQ(map->pointAnnotations()[0].tagText, QStringLiteral("建国饭店"));
    EXPECT_EQ(map->selectedPointAnnotation(), 0);
    EXPECT_NEAR(map->zoomLevel(), 13, 1e-6);
    EXPECT_NEAR(map->centerCoordinate().latitude(), 39.908, 1e-6);
    screenshot(QStringLiteral("hotel-detail-map.png"));
    // Showing a second hotel must replace the first annotation, not add to it, so the size stays 1
    // and the text changes.
    screen->showOneAnnotationViewWith(hotel(QStringLiteral("h2"), QStringLiteral("乙"), 1, 31.2, 121.4));
    ASSERT_EQ(map->pointAnnotations().size(), 1);
    EXPECT_EQ(map->pointAnnotations()[0].tagText, QStringLiteral("乙"));
}

// The name tag of the detail map keeps the whole name: a long one widens the tag, a longer one
// still wraps onto more lines inside the screen; none is cut short with "…".
TEST_F(HotelMapTest, TheDetailMapTagShowsALongNameWhole)
{
    const QString longName = QStringLiteral("品牌丙酒店(北京国贸CBD店)");
    auto *screen = static_cast<RQHotelDetailMapViewController *>(RQHotelDetailMapViewController::makeWithArguments(
        {{QStringLiteral("hotel"), hotel(QStringLiteral("h1"), longName, 399, QStringLiteral("39.908"), QStringLiteral("116.446"))}}));
    show(screen);
    RQRouteMapView *map = screen->mapView();
    const QFont font = RQFont::systemFontOfSize(13);
    const QFontMetrics metrics(font);
    QRect tag = map->pointAnnotationRect(0);
    // Guards the premise of the test: a name that fitted into 110 - 16 = 94 pixels would not prove
    // that the tag grows.
    EXPECT_GT(metrics.horizontalAdvance(longName), 110 - 16) << "the name is longer than the tag's least width";
    EXPECT_GE(tag.width(), metrics.horizontalAdvance(longName) + 8);
    EXPECT_TRUE(map->rect().contains(tag));
    // Drawn whole on one line: as wide as the name in the 13-point font, with no "…".
    QImage tagImage = map->grab(tag.adjusted(3, 0, -3, -10)).toImage();
    TagInk ink = whiteInkOf(tagImage);
    EXPECT_EQ(ink.lines, 1);
    // An elided or clipped name would leave a narrower box; the 2 pixels allow for antialiased
    // edges.
    EXPECT_NEAR(ink.box.width(), metrics.tightBoundingRect(longName).width(), 2);
    screenshot(QStringLiteral("hotel-detail-map-long-name.png"));

    const QString longerName = QStringLiteral("品牌丙国际商务酒店(北京朝阳区建国门外大街国贸中心CBD旗舰店)");
    screen->showOneAnnotationViewWith(hotel(QStringLiteral("h2"), longerName, 1, 31.2, 121.4));
    // Lets events queued by the change of hotel run before the tag's rectangle is read and
    // grabbed.
    QApplication::processEvents();
    tag = map->pointAnnotationRect(0);
    EXPECT_TRUE(map->rect().contains(tag));
    EXPECT_GT(tag.height(), 45);
    tagImage = map->grab(tag.adjusted(3, 0, -3, -10)).toImage();
    ink = whiteInkOf(tagImage);
    // Enough lines for the whole name at the width the tag gives it.
    const int room = tag.width() - 16;
    // Division rounded up: an advance of 500 in a room of 200 gives (500 + 199) / 200 = 3. It is a
    // lower bound, since wrapping can leave lines partly empty.
    EXPECT_GE(ink.lines, (metrics.horizontalAdvance(longerName) + room - 1) / room);
    EXPECT_GE(ink.lines, 2);
}

// The price tag's text: the lowest price without decimals, rounded as printf rounds, and 0 for a
// price that is missing or no number.
TEST(HotelMapItemTest, ThePriceTagReadsThePriceWithoutDecimals)
{
    struct PriceCase
    {
        const char *minrate;
        const char *shown;
    };
    // 398.5 and 399.5 are exact in binary, so these ties go to the even neighbour, 398 and 400.
    // Spaces around a number are ignored, and "inf", which Qt can parse as a double, still has to
    // read as 0.
    for (const PriceCase &c : {PriceCase{"399.00", "¥ 399起"}, PriceCase{"398.5", "¥ 398起"}, PriceCase{"399.5", "¥ 400起"},
                               PriceCase{"288.49", "¥ 288起"}, PriceCase{" 120 ", "¥ 120起"}, PriceCase{"abc", "¥ 0起"},
                               PriceCase{"", "¥ 0起"}, PriceCase{"inf", "¥ 0起"}}) {
        const RQHotelMapItem item = RQHotelMapItem::fromMap({{QStringLiteral("minrate"), QString::fromUtf8(c.minrate)}});
        EXPECT_EQ(item.priceTagText(), QString::fromUtf8(c.shown)) << c.minrate;
    }
}

TEST_F(HotelMapTest, FacilitiesFillRowsOfThreeAndTheTelephoneReadsWithItsAreaCode)
{
    struct GridCase
    {
        qsizetype amenities;
        double height;
    };
    // The heights follow 15 + 30 for each started row of three: 7 facilities take 3 rows and 105,
    // 6 take 2 and 75, 1 takes 1 and 45. Zero is the exception and gives 0, not 15.
    for (const GridCase &c : {GridCase{7, 105}, GridCase{6, 75}, GridCase{1, 45}, GridCase{0, 0}})
        EXPECT_DOUBLE_EQ(HotelDetaiCell::cellHeightWithData(c.amenities), c.height) << c.amenities;

    struct TelCase
    {
        const char *telephone;
        const char *shown;
    };
    // An area code in ASCII or full-width brackets is joined to the number by a dash, dropping the
    // space after the bracket but keeping later ones. Numbers without brackets stay as they are.
    for (const TelCase &c : {TelCase{"(010)12345678", "010-12345678"}, TelCase{"（0755） 8888 6666", "0755-8888 6666"},
                             TelCase{"010-12345678", "010-12345678"}, TelCase{"+86 10 1234", "+86 10 1234"}})
        EXPECT_EQ(RQHotelTelCell::displayNumber(QString::fromUtf8(c.telephone)), QString::fromUtf8(c.shown)) << c.telephone;

    // Icons come from a fixed table by the name without "/"; others have none.
    EXPECT_EQ(RQHotelAmenityIcons::iconKey(QStringLiteral("洗衣/服务")), QStringLiteral("洗衣服务"));
    EXPECT_TRUE(RQHotelAmenityIcons::hasIcon(QStringLiteral("洗衣/服务")));
    EXPECT_FALSE(RQHotelAmenityIcons::hasIcon(QStringLiteral("<img src=x>")));
    EXPECT_TRUE(RQHotelAmenityIcons::icon(QStringLiteral("未知设施")).isNull()) << "no picture of that name: none shown";
    EXPECT_FALSE(RQHotelAmenityIcons::icon(QStringLiteral("洗衣/服务")).isNull());

    QVariantList amenities;
    // Seven names fill three rows. One holds a slash and one a comma, to show that the button
    // keeps the full name and that a comma does not split it into two facilities.
    for (const char *name : {"免费WiFi", "停车场", "餐厅", "健身房", "洗衣/服务", "会议室,商务中心", "神秘设施"})
        amenities.append(QVariantMap{{QStringLiteral("amenityname"), QString::fromUtf8(name)}});
    QVariantMap withAll = hotel(QStringLiteral("h1"), QStringLiteral("建国饭店"), 399, 39.9, 116.4);
    withAll.insert(QStringLiteral("hotelAmenities"), amenities);
    withAll.insert(QStringLiteral("telephone"), QStringLiteral("(010)12345678"));
    withAll.insert(QStringLiteral("longdesc"), QStringLiteral("位于长安街东段。"));
    auto *screen = static_cast<HotelIntroductionViewController *>(
        HotelIntroductionViewController::makeWithArguments({{QStringLiteral("hotel"), withAll}}));
    show(screen);
    EXPECT_EQ(screen->title(), QStringLiteral("建国饭店"));
    EXPECT_FALSE(screen->noDataView()) << "a hotel with something to tell shows no state";
    RQTableView *table = screen->tableView();
    // Index paths take the row first, then the section: facilities are (0, 0), the telephone (1,
    // 0) and the description (0, 1).
    EXPECT_EQ(table->rectForRowAtIndexPath(RQIndexPath::indexPathForRow(0, 0)).height(), 105);
    auto *grid = qobject_cast<HotelDetaiCell *>(table->cellForRowAtIndexPath(RQIndexPath::indexPathForRow(0, 0)));
    // qobject_cast gives null for a cell of another class, so this checks the row's type as well
    // as its presence.
    ASSERT_TRUE(grid);
    ASSERT_EQ(grid->buttons().size(), 7);
    EXPECT_EQ(grid->buttons()[4]->text(), QStringLiteral("洗衣/服务"));
    EXPECT_EQ(grid->buttons()[5]->text(), QStringLiteral("会议室,商务中心"));
    EXPECT_FALSE(grid->buttons()[0]->isEnabled());
    auto *tel = qobject_cast<RQHotelTelCell *>(table->cellForRowAtIndexPath(RQIndexPath::indexPathForRow(1, 0)));
    ASSERT_TRUE(tel);
    EXPECT_EQ(tel->telLabel()->text(), QStringLiteral("010-12345678"));
    EXPECT_EQ(table->rectForRowAtIndexPath(RQIndexPath::indexPathForRow(0, 1)).height(), 74);
    screenshot(QStringLiteral("hotel-introduction.png"));

    // No telephone, no description (the server writes none as "null"), no facilities: the row
    // heights fall away and "无" is written, and the no-data state stands behind the rows.
    auto *bare = static_cast<HotelIntroductionViewController *>(HotelIntroductionViewController::makeWithArguments(
        {{QStringLiteral("hotel"), QVariantMap{{QStringLiteral("hotelname"), QStringLiteral("乙")},
                                               {QStringLiteral("longdesc"), QStringLiteral("null")},
                                               {QStringLiteral("hotelAmenities"), QVariantList{}}}}}));
    show(bare);
    ASSERT_TRUE(bare->noDataView());
    EXPECT_TRUE(bare->noDataView()->isVisible());
    EXPECT_EQ(bare->noDataView()->geometry(), QRect(QPoint(0, 0), bare->tableView()->viewport()->size()));
    EXPECT_EQ(bare->noDataView()->currentLoadingState(), RQWarningView::NoData);
    EXPECT_FALSE(bare->warningView());
    // The description row stays, at 44, to carry its placeholder text, while the facilities and
    // telephone rows shrink to 0 but keep their index paths.
    EXPECT_EQ(bare->tableView()->rectForRowAtIndexPath(RQIndexPath::indexPathForRow(0, 1)).height(), 44);
    EXPECT_EQ(bare->tableView()->rectForRowAtIndexPath(RQIndexPath::indexPathForRow(0, 0)).height(), 0);
    EXPECT_EQ(bare->tableView()->rectForRowAtIndexPath(RQIndexPath::indexPathForRow(1, 0)).height(), 0);
    auto *description = qobject_cast<RQHotelLabelCell *>(bare->tableView()->cellForRowAtIndexPath(RQIndexPath::indexPathForRow(0, 1)));
    ASSERT_TRUE(description);
    EXPECT_EQ(description->label()->text(), QStringLiteral("无"));
}

} // namespace
