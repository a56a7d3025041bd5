/*
 * Tests the map view by itself: its projection, zoom and centre, the price tags put on it, and the
 * handling of taps, long presses and drags. Tags are added in lists and then addressed by their
 * index, which the selection, the rectangles and the signals share. Selecting a tag opens its
 * bubble, whose text is checked both as the lines reported and as the pixels drawn. Tests that
 * send mouse events show the view first and wait until it is exposed.
 */
#include "RQRouteMapView.h"
#include "TestSupport.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// Uses the price as the bubble's only line; tests that need a fuller bubble replace the lines.
RQMapPointAnnotation priceTag(double latitude, double longitude, const QString &text)
{
    RQMapPointAnnotation tag;
    tag.coordinate = RQGeoCoordinate(latitude, longitude);
    tag.tagText = text;
    tag.bubbleLines = {text};
    return tag;
}

struct ProjectionCase
{
    double latitude;
    double longitude;
};

} // namespace

TEST(MapViewTest, ProjectionGoesThereAndBack)
{
    // Covers both hemispheres, longitudes east and west, and the origin, where a wrong sign or
    // offset would show. The tolerance of 1e-7 degrees is about a centimetre on the ground.
    const ProjectionCase cases[] = {{39.905206, 116.390356}, {22.5431, 114.0579}, {-33.86, 151.21}, {0, 0}, {60.0, -120.0}};
    for (const ProjectionCase &c : cases) {
        const RQGeoCoordinate back = RQRouteMapView::coordinateForMapPoint(RQRouteMapView::mapPointForCoordinate(RQGeoCoordinate(c.latitude, c.longitude)));
        EXPECT_NEAR(back.latitude(), c.latitude, 1e-7) << c.latitude;
        EXPECT_NEAR(back.longitude(), c.longitude, 1e-7) << c.longitude;
    }
    // North is up: a point further north has a smaller y.
    EXPECT_LT(RQRouteMapView::mapPointForCoordinate(RQGeoCoordinate(40, 116)).y(),
              RQRouteMapView::mapPointForCoordinate(RQGeoCoordinate(39, 116)).y());
}

TEST(MapViewTest, ZoomAndCentreAndViewPointsAgree)
{
    RQRouteMapView view;
    view.resize(375, 600);
    view.setCenterCoordinate(RQGeoCoordinate(39.9, 116.4));
    view.setZoomLevel(13);
    EXPECT_NEAR(view.zoomLevel(), 13, 1e-9);
    // The zoom was set after the centre, so this also shows that zooming keeps the centre.
    EXPECT_NEAR(view.centerCoordinate().latitude(), 39.9, 1e-6);
    // Half of 375 × 600, so the point must give back the centre.
    const RQGeoCoordinate middle = view.coordinateForViewPoint(QPointF(187.5, 300));
    EXPECT_NEAR(middle.longitude(), 116.4, 1e-6);
    // Dragging right by 100 points brings what was west into the middle.
    view.panBy(QPointF(100, 0));
    EXPECT_LT(view.centerCoordinate().longitude(), 116.4);
}

TEST(MapViewTest, FittingShowsEveryMarkInsideTheView)
{
    RQRouteMapView view;
    view.resize(375, 600);
    view.addPointAnnotations({priceTag(39.80, 116.20, QStringLiteral("¥ 100起")), priceTag(40.05, 116.60, QStringLiteral("¥ 200起")),
                              priceTag(39.95, 116.45, QStringLiteral("¥ 300起"))});
    view.showAllPointAnnotations();
    for (int i = 0; i < 3; ++i) {
        // The rectangle is that of the whole tag, so a tag sticking out at an edge fails even if
        // its position is in view.
        const QRect at = view.pointAnnotationRect(i);
        EXPECT_TRUE(view.rect().contains(at)) << i;
    }
    // A single mark is shown close up around it.
    RQRouteMapView one;
    one.resize(375, 600);
    one.addPointAnnotations({priceTag(31.23, 121.47, QStringLiteral("¥ 1起"))});
    one.showAllPointAnnotations();
    EXPECT_NEAR(one.centerCoordinate().latitude(), 31.23, 1e-4);
    // One mark has no extent to fit, so the zoom needs a limit of its own.
    EXPECT_GE(one.zoomLevel(), 13);
}

TEST(MapViewTest, AddingAPageDrawsOnlyItsTagsAndPanningDrawsNone)
{
    RQRouteMapView view;
    view.resize(375, 600);
    QList<RQMapPointAnnotation> page;
    for (int i = 0; i < 15; ++i)
        page.append(priceTag(39.9 + i * 0.001, 116.4, QStringLiteral("¥ %1起").arg(i)));
    view.addPointAnnotations(page);
    EXPECT_EQ(view.pictureRenderCount(), 15u);
    view.addPointAnnotations(page.mid(0, 5));
    // The five are copies of tags already on the map. They are kept as marks of their own and
    // drawn anew, while the first fifteen are not drawn again.
    EXPECT_EQ(view.pictureRenderCount(), 20u);
    QImage frame(view.size(), QImage::Format_ARGB32_Premultiplied);
    view.panBy(QPointF(30, 10));
    view.setZoomLevel(14);
    // Paints the view after the pan and the zoom; the tags must come from the pictures already
    // made, so the count stays at 20.
    view.render(&frame);
    EXPECT_EQ(view.pictureRenderCount(), 20u);
    // A mark without a position is not put on the map.
    view.addPointAnnotations({RQMapPointAnnotation()});
    EXPECT_EQ(view.pointAnnotations().size(), 20);
}

TEST(MapViewTest, TapsSelectMarksOpenBubblesAndReportPoints)
{
    RQRouteMapView view;
    view.resize(375, 600);
    view.setCenterCoordinate(RQGeoCoordinate(39.9, 116.4));
    view.setZoomLevel(13);
    view.addPointAnnotations({priceTag(39.9, 116.4, QStringLiteral("¥ 399起")), priceTag(39.91, 116.41, QStringLiteral("¥ 499起"))});
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    QSignalSpy selected(&view, &RQRouteMapView::pointAnnotationSelected);
    QSignalSpy bubble(&view, &RQRouteMapView::bubbleTapped);
    QSignalSpy tapped(&view, &RQRouteMapView::mapTapped);

    // Tapping a tag does three things checked below: it reports the index, moves the centre to the
    // tag and opens the bubble.
    QTest::mouseClick(&view, Qt::LeftButton, {}, view.pointAnnotationRect(1).center());
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(view.selectedPointAnnotation(), 1);
    EXPECT_NEAR(view.centerCoordinate().latitude(), 39.91, 1e-6);
    ASSERT_FALSE(view.bubbleRect().isEmpty());
    QTest::mouseClick(&view, Qt::LeftButton, {}, view.bubbleRect().center());
    ASSERT_EQ(bubble.size(), 1);
    // The bubble reports the index of the tag it belongs to.
    EXPECT_EQ(bubble.first().first().toInt(), 1);
    QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(20, 580));
    // Exactly one after three clicks, so the taps on the tag and the bubble were not reported as
    // taps on the map too.
    ASSERT_EQ(tapped.size(), 1);
}

// A hotel's name is drawn whole in its bubble whenever the bubble can grow to hold it, and cut
// with an ellipsis only past the bubble's widest (the view's width less 20).
TEST(MapViewTest, TheBubbleShowsANameWholeWhenItFitsAndCutsItOnlyPastItsWidest)
{
    RQRouteMapView view;
    view.resize(375, 600);
    view.setCenterCoordinate(RQGeoCoordinate(39.9, 116.4));
    view.setZoomLevel(13);
    const QStringList names = {
        QStringLiteral("建国饭店"),
        QStringLiteral("品牌己酒店(北京月坛店)"),
        QStringLiteral("品牌己酒店(北京月坛南街店)"),
        QStringLiteral("北京金融街丽思卡尔顿酒店"),
        QStringLiteral("汉庭酒店(北京西单金融街店)"),
        QStringLiteral("如家快捷酒店(北京王府井大街店)"),
        QStringLiteral("全季酒店(北京国贸CBD核心区店)"),
        QStringLiteral("Holiday Inn Express Beijing"),
        QStringLiteral("亚朵酒店(北京西直门北京展览馆店)"),
        QStringLiteral("锦江之星品尚(北京首都机场新国展店)"),
    };
    // The font of the bubble's first line, so widths measured here match those the view works
    // with.
    const QFontMetricsF nameMetrics(RQMapPointAnnotation::bubbleFont(RQMapPointAnnotation::PriceTag, 0));
    QList<RQMapPointAnnotation> tags;
    for (const QString &name : names) {
        RQMapPointAnnotation tag = priceTag(39.9, 116.4, QStringLiteral("¥ 399起"));
        tag.bubbleLines = {name, QStringLiteral("二星级"), QStringLiteral("西城区月坛南街1号")};
        tags.append(tag);
    }
    const QString tooLong = QStringLiteral("品牌己酒店(北京月坛南街地铁站店)北京市西城区月坛南街与三里河路交叉口东北角");
    // The 24 is the margin of 12 on each side, and 355 is the view's 375 less 20, which leaves 331
    // for text. Fonts differ between machines, so the test first makes sure that this name is
    // really too long.
    ASSERT_GT(nameMetrics.horizontalAdvance(tooLong) + 24, 355);
    RQMapPointAnnotation longTag = priceTag(39.9, 116.4, QStringLiteral("¥ 399起"));
    longTag.bubbleLines = {tooLong, QStringLiteral("二星级")};
    tags.append(longTag);
    view.addPointAnnotations(tags);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));

    for (qsizetype i = 0; i < names.size(); ++i) {
        const QString &name = names.at(i);
        SCOPED_TRACE(name.toStdString());
        // The reverse condition: a name wider than 331 in this machine's font would rightly be
        // cut.
        ASSERT_LE(nameMetrics.horizontalAdvance(name) + 24, 355);
        // Selected by index and not by a tap, because the tags all stand on the same spot and
        // cover each other.
        view.selectPointAnnotation(int(i));
        const QStringList shown = view.bubbleShownLines();
        ASSERT_EQ(shown.size(), 3);
        EXPECT_EQ(shown.first().toStdString(), name.toStdString());
        EXPECT_EQ(shown.at(2).toStdString(), "西城区月坛南街1号");
        EXPECT_LE(view.bubbleRect().width(), 355);
    }

    // The drawn line holds the name's last character: its ink reaches as far as the whole name's.
    view.selectPointAnnotation(2);
    const QRect box = view.bubbleRect();
    const QFont font = RQMapPointAnnotation::bubbleFont(RQMapPointAnnotation::PriceTag, 0);
    const int lineHeight = QFontMetrics(font).height();
    // Finds the rightmost column with a dark pixel, or -1 if there is none. Text of 51 on white at
    // 255 falls below 160 once a pixel is about half covered, so faint edges do not count.
    const auto inkRight = [](const QImage &image) {
        int right = -1;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (image.pixelColor(x, y).red() < 160)
                    right = std::max(right, x);
            }
        }
        return right;
    };
    // The strip of the first line, starting at its text 12 in and 7 down, and running to the
    // bubble's right edge so that no ink is missed.
    const QImage drawn = view.grab(QRect(box.left() + 12, box.top() + 7, box.width() - 12, lineHeight)).toImage();
    QImage reference(drawn.size(), QImage::Format_RGB32);
    reference.fill(Qt::white);
    {
        // The block ends the painter before the image is read.
        QPainter painter(&reference);
        painter.setFont(font);
        painter.setPen(QColor(51, 51, 51));
        painter.drawText(QRect(0, 0, reference.width(), lineHeight), Qt::AlignLeft | Qt::AlignVCenter, names.at(2));
    }
    // Without any ink both sides would be -1 and the comparison below would pass for nothing.
    ASSERT_GE(inkRight(reference), 0);
    EXPECT_NEAR(inkRight(drawn), inkRight(reference), 1);

    // The long name was appended last, so its index is the number of the other names.
    view.selectPointAnnotation(int(names.size()));
    EXPECT_EQ(view.bubbleRect().width(), 355);
    const QString cut = view.bubbleShownLines().value(0);
    EXPECT_NE(cut, tooLong);
    EXPECT_TRUE(cut.endsWith(QChar(0x2026)));
    // Without the ellipsis, the rest must be the unchanged beginning of the name.
    EXPECT_TRUE(tooLong.startsWith(cut.chopped(1)));
    EXPECT_LE(nameMetrics.horizontalAdvance(cut), 355 - 24);
}

TEST(MapViewTest, HoldingTheFingerStillIsALongPressAndDraggingIsNot)
{
    RQRouteMapView view;
    view.resize(375, 600);
    view.setCenterCoordinate(RQGeoCoordinate(39.9, 116.4));
    view.setZoomLevel(13);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    QSignalSpy longPress(&view, &RQRouteMapView::longPressed);
    QSignalSpy tapped(&view, &RQRouteMapView::mapTapped);
    QTest::mousePress(&view, Qt::LeftButton, {}, QPoint(187, 300));
    // Waits past the limit with the button still down, as the long press is reported by time and
    // not by the release.
    QTest::qWait(RQRouteMapView::kLongPressMs + 150);
    QTest::mouseRelease(&view, Qt::LeftButton, {}, QPoint(187, 300));
    ASSERT_EQ(longPress.size(), 1);
    // The press is half a point off the middle of the view, hence the wider tolerance.
    EXPECT_NEAR(longPress.first().first().value<RQGeoCoordinate>().latitude(), 39.9, 1e-3);
    // The release after a long press must not count as a tap as well.
    EXPECT_EQ(tapped.size(), 0);

    const RQGeoCoordinate before = view.centerCoordinate();
    QTest::mousePress(&view, Qt::LeftButton, {}, QPoint(100, 300));
    // The move comes before the wait, so the press has turned into a drag by the time the limit
    // passes.
    QTest::mouseMove(&view, QPoint(160, 320));
    QTest::qWait(RQRouteMapView::kLongPressMs + 150);
    QTest::mouseRelease(&view, Qt::LeftButton, {}, QPoint(160, 320));
    // The spy keeps counting from the first press, so 1 means that the drag added none.
    EXPECT_EQ(longPress.size(), 1);
    EXPECT_NE(view.centerCoordinate().longitude(), before.longitude());
}
