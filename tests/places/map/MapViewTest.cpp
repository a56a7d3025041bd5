#include "RQRouteMapView.h"
#include "TestSupport.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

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
    EXPECT_NEAR(view.centerCoordinate().latitude(), 39.9, 1e-6);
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
        const QRect at = view.pointAnnotationRect(i);
        EXPECT_TRUE(view.rect().contains(at)) << i;
    }
    // A single mark is shown close up around it.
    RQRouteMapView one;
    one.resize(375, 600);
    one.addPointAnnotations({priceTag(31.23, 121.47, QStringLiteral("¥ 1起"))});
    one.showAllPointAnnotations();
    EXPECT_NEAR(one.centerCoordinate().latitude(), 31.23, 1e-4);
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
    EXPECT_EQ(view.pictureRenderCount(), 20u);
    QImage frame(view.size(), QImage::Format_ARGB32_Premultiplied);
    view.panBy(QPointF(30, 10));
    view.setZoomLevel(14);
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

    QTest::mouseClick(&view, Qt::LeftButton, {}, view.pointAnnotationRect(1).center());
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(view.selectedPointAnnotation(), 1);
    EXPECT_NEAR(view.centerCoordinate().latitude(), 39.91, 1e-6);
    ASSERT_FALSE(view.bubbleRect().isEmpty());
    QTest::mouseClick(&view, Qt::LeftButton, {}, view.bubbleRect().center());
    ASSERT_EQ(bubble.size(), 1);
    EXPECT_EQ(bubble.first().first().toInt(), 1);
    QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(20, 580));
    ASSERT_EQ(tapped.size(), 1);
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
    QTest::qWait(RQRouteMapView::kLongPressMs + 150);
    QTest::mouseRelease(&view, Qt::LeftButton, {}, QPoint(187, 300));
    ASSERT_EQ(longPress.size(), 1);
    EXPECT_NEAR(longPress.first().first().value<RQGeoCoordinate>().latitude(), 39.9, 1e-3);
    EXPECT_EQ(tapped.size(), 0);

    const RQGeoCoordinate before = view.centerCoordinate();
    QTest::mousePress(&view, Qt::LeftButton, {}, QPoint(100, 300));
    QTest::mouseMove(&view, QPoint(160, 320));
    QTest::qWait(RQRouteMapView::kLongPressMs + 150);
    QTest::mouseRelease(&view, Qt::LeftButton, {}, QPoint(160, 320));
    EXPECT_EQ(longPress.size(), 1);
    EXPECT_NE(view.centerCoordinate().longitude(), before.longitude());
}
