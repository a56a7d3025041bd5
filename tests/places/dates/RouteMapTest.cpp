/*
 * Tests the shared map manager and its route view, from a search to the marks and line drawn for
 * it. A search goes to the route provider, whose answer comes back through the event loop, so the
 * tests wait for the view to change before they look at it. The manager and its view outlive a
 * single search, so state left by an earlier route matters to the next check. The fit around a
 * line, the release of the view and the animated mark are covered as well.
 */
#include "DatesTestWindow.h"

#include "BaiduMapViewManager.h"
#include "CustomAnnotationView.h"
#include "RQPlainRouteSearch.h"
#include "RQImage.h"
#include "RQRouteMapView.h"
#include "TestReset.h"
#include "TestScreenshot.h"
#include "TestSupport.h"

#include <QImage>
#include <QLineF>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The tests reach one manager through share(), so its view and provider would carry over from test
// to test. The hook lets the test support reset it.
const tvx::test::ResetHookRegistration routeMapReset([] { BaiduMapViewManager::resetShare(); });

// Answers every search with the route it was given.
class FixedRouteSearch : public RQRouteSearchProvider
{
public:
    // The two points are ignored. The result and code are copied at the time of the call, so a
    // test must set them before it searches, and changing them afterwards does not alter an answer
    // on its way. The zero timer delivers the answer from the event loop, after this call has
    // returned.
    void drivingSearch(const RQGeoCoordinate &, const RQGeoCoordinate &, Completion completion) override
    {
        ++searches;
        const RQDrivingRouteResult answer = result;
        const int code = errorCode;
        QTimer::singleShot(0, [completion, answer, code] { completion(answer, code); });
    }

    RQDrivingRouteResult result;
    int errorCode = 0;
    // Counts calls, not answers, so a higher count does not yet mean that the view has its route.
    int searches = 0;
};

const RQGeoCoordinate kCapitalAirport(40.0799, 116.6031);
const RQGeoCoordinate kGuomao(39.9088, 116.4590);

// Cuts the straight line between the two places into equal steps. Each step carries both its ends,
// so inner points appear twice: three steps run from 0 to 1/3, 1/3 to 2/3 and 2/3 to 1, which
// makes six points.
RQDrivingRouteResult routeOfSteps(int steps)
{
    RQDrivingRouteResult result;
    RQDrivingRouteResult::Route route;
    route.starting = kCapitalAirport;
    route.terminal = kGuomao;
    for (int i = 0; i < steps; ++i) {
        const double t0 = double(i) / steps;
        const double t1 = double(i + 1) / steps;
        const auto at = [](double t) {
            return RQRouteMapView::mapPointForCoordinate(
                RQGeoCoordinate(kCapitalAirport.latitude() + (kGuomao.latitude() - kCapitalAirport.latitude()) * t,
                               kCapitalAirport.longitude() + (kGuomao.longitude() - kCapitalAirport.longitude()) * t));
        };
        route.steps.append({at(t0), at(t1)});
    }
    result.routes.append(route);
    return result;
}

// Adds nothing to its base, which supplies m_window and flush().
class RouteMapTest : public DatesTestWindow
{
};

TEST_F(RouteMapTest, RouteGetsItsMarksAndLineAndEveryRouteReplacesTheLast)
{
    auto search = std::make_shared<FixedRouteSearch>();
    BaiduMapViewManager::setRouteSearchProvider(search);
    BaiduMapViewManager *manager = BaiduMapViewManager::share();
    RQRouteMapView *view = manager->mapView();

    search->result = routeOfSteps(3);
    manager->routeSearchWithStartPt(kCapitalAirport, kGuomao);
    ASSERT_TRUE(tvx::test::waitUntil([&] { return view->overlays().size() == 1; }));
    ASSERT_EQ(view->annotations().size(), 2);
    EXPECT_EQ(view->annotations()[0].title, QStringLiteral("起点"));
    EXPECT_EQ(view->annotations()[0].imageName(), QStringLiteral("loc_nav_start"));
    EXPECT_EQ(view->annotations()[1].title, QStringLiteral("终点"));
    EXPECT_EQ(view->annotations()[1].type, RouteAnnotation::End);
    EXPECT_EQ(view->overlays()[0].points.size(), 6);
    // rgb() leaves the alpha out, so the opacity is checked on its own below.
    EXPECT_EQ(view->overlays()[0].strokeColor.rgb(), QColor(250, 70, 40).rgb());
    EXPECT_NEAR(view->overlays()[0].strokeColor.alphaF(), 0.7, 0.01);
    EXPECT_DOUBLE_EQ(view->overlays()[0].lineWidth, 3.0);
    // The fit shows the whole line.
    for (const QPointF &point : view->overlays()[0].points)
        EXPECT_TRUE(view->visibleMapRect().contains(point));
    // Each mark is its picture, a 16 × 28 pin standing on its point.
    for (const RouteAnnotation &mark : view->annotations()) {
        const QImage picture = RQImage::imageNamed(mark.imageName());
        ASSERT_FALSE(picture.isNull()) << mark.imageName().toStdString();
        // Dividing by the pixel ratio gives the size in points, so a 32 × 56 picture at ratio 2
        // passes.
        EXPECT_EQ(picture.size() / picture.devicePixelRatio(), QSize(16, 28));
    }
    view->resize(320, 320);
    const QImage drawn = view->grab().toImage();
    const QPointF start = view->viewPointForMapPoint(RQRouteMapView::mapPointForCoordinate(kCapitalAirport));
    // The pin stands on its point and reaches 8 to each side and 28 up, so this spot lies in the
    // left part of its head. The grabbed image counts device pixels, hence the multiplication by
    // its ratio.
    const QColor head = drawn.pixelColor((start + QPointF(-5.5, -21)).toPoint() * drawn.devicePixelRatio());
    EXPECT_NEAR(head.red(), 40, 30);
    EXPECT_NEAR(head.green(), 170, 30);
    EXPECT_NEAR(head.blue(), 90, 30);

    // A route of one step is expected to leave the start mark alone. The provider still answers
    // with the airport as the start, although the search below swaps the ends.
    search->result = routeOfSteps(1);
    manager->routeSearchWithStartPt(kGuomao, kCapitalAirport);
    // The old line has six points, so waiting for two tells the new route from the one still
    // shown.
    ASSERT_TRUE(tvx::test::waitUntil([&] { return search->searches == 2 && view->overlays()[0].points.size() == 2; }));
    ASSERT_EQ(view->annotations().size(), 1);
    EXPECT_EQ(view->annotations()[0].type, RouteAnnotation::Start);
    EXPECT_EQ(view->overlays().size(), 1);

    // The provider still hands over the one-step route with this code, so the view must be emptied
    // because of the code and not for want of a route.
    search->errorCode = 4;
    manager->routeSearchWithStartPt(kGuomao, kCapitalAirport);
    ASSERT_TRUE(tvx::test::waitUntil([&] { return view->overlays().isEmpty(); }));
    EXPECT_TRUE(view->annotations().isEmpty());
}

TEST_F(RouteMapTest, FitZoomsOutAThirdOfALevelPastTheLine)
{
    BaiduMapViewManager *manager = BaiduMapViewManager::share();
    RQRouteMapView *view = manager->mapView();
    manager->mapViewFitPolyLine({});
    const QRectF untouched = view->visibleMapRect();
    manager->mapViewFitPolyLine({});
    EXPECT_EQ(view->visibleMapRect(), untouched);
    const QPointF a = RQRouteMapView::mapPointForCoordinate(kCapitalAirport);
    const QPointF b = RQRouteMapView::mapPointForCoordinate(kGuomao);
    manager->mapViewFitPolyLine({a, b});
    const QRectF shown = view->visibleMapRect();
    EXPECT_TRUE(shown.contains(a) && shown.contains(b));
    const double span = std::max(std::abs(a.x() - b.x()), std::abs(a.y() - b.y()));
    EXPECT_NEAR(std::max(shown.width(), shown.height()) / span, std::pow(2.0, 0.3), 0.01);
}

// A ride of a few streets on a wide, low map, as a car's page shows it: whichever way the ride
// goes, both marks stand whole, after the route's fit and after showing the marks.
TEST_F(RouteMapTest, AShortRouteKeepsBothMarksWhole)
{
    auto search = std::make_shared<FixedRouteSearch>();
    BaiduMapViewManager::setRouteSearchProvider(search);
    BaiduMapViewManager *manager = BaiduMapViewManager::share();
    RQRouteMapView *view = manager->mapView();
    view->setParent(m_window.get());
    view->setGeometry(20, 80, 335, 150);
    // Setting a parent hides a widget in Qt, so it has to be shown again.
    view->show();
    const RQGeoCoordinate from(31.2220, 121.4510);
    const struct {
        const char *what;
        RQGeoCoordinate to;
    } cases[] = {
        {"north", {31.2247, 121.4512}}, {"south", {31.2195, 121.4509}}, {"east", {31.2221, 121.4545}},
        {"north-west", {31.2240, 121.4490}}, {"a few metres", {31.2221, 121.4510}},
    };
    for (const auto &each : cases) {
        SCOPED_TRACE(each.what);
        RQDrivingRouteResult result;
        RQDrivingRouteResult::Route route;
        route.starting = from;
        route.terminal = each.to;
        const QPointF a = RQRouteMapView::mapPointForCoordinate(from);
        const QPointF b = RQRouteMapView::mapPointForCoordinate(each.to);
        // Two steps, because a route of one step would get only its start mark.
        route.steps = {{a, (a + b) / 2}, {(a + b) / 2, b}};
        result.routes.append(route);
        search->result = result;
        const int before = search->searches;
        manager->routeSearchWithStartPt(from, each.to);
        ASSERT_TRUE(tvx::test::waitUntil([&] { return search->searches == before + 1 && view->annotations().size() == 2; }));
        // From the second case on, the marks of the case before already number two, so the wait
        // goes on until the last mark stands at the new end.
        ASSERT_TRUE(tvx::test::waitUntil([&] { return view->annotations().last().coordinate == each.to; }));
        const auto expectWhole = [&](const char *after) {
            SCOPED_TRACE(after);
            for (const RouteAnnotation &mark : view->annotations()) {
                // The rectangle covers the whole picture, so a mark cut off at an edge fails even
                // when its point is in view.
                const QRectF at = view->annotationRect(mark);
                EXPECT_TRUE(QRectF(view->rect()).contains(at)) << mark.title.toStdString() << " at " << at.x() << "," << at.y();
            }
            for (const QPointF &point : view->overlays().first().points)
                EXPECT_TRUE(view->visibleMapRect().contains(point));
        };
        expectWhole("the route's fit");
        manager->showAllAnnotations();
        expectWhole("showing the marks");
        // The marks are spread over the view, not huddled in its middle.
        const QPointF start = view->annotationRect(view->annotations().first()).center();
        const QPointF end = view->annotationRect(view->annotations().last()).center();
        if (QLineF(a, b).length() > 100) {
            // Spread along one axis is enough: more than 134 of the 335 points across, or more
            // than 60 of the 150 down. Rides of 100 map units or less are exempt.
            EXPECT_GT(std::max(std::abs(start.x() - end.x()) / view->width(), std::abs(start.y() - end.y()) / view->height()), 0.4);
        }
    }
}

TEST_F(RouteMapTest, ReleasedViewIsMadeAgainAndThePointsAreForgotten)
{
    BaiduMapViewManager *manager = BaiduMapViewManager::share();
    auto *holder = new QWidget(m_window.get());
    auto *layout = new QVBoxLayout(holder);
    layout->addWidget(manager->mapView());
    // Becomes null when the view is destroyed, which shows below that the release deletes it at
    // once, without a turn of the event loop.
    QPointer<RQRouteMapView> first = manager->mapView();
    manager->routeSearchWithStartPt(kCapitalAirport, kGuomao);
    // Takes the view out of the holder, which would otherwise delete it as its child, and resets
    // the points to (0, 0).
    manager->removeMapViewFromSuperView();
    EXPECT_EQ(first->parent(), nullptr);
    EXPECT_EQ(manager->startPt(), RQGeoCoordinate(0, 0));
    manager->releaseBaiduMapView();
    EXPECT_TRUE(first.isNull());
    RQRouteMapView *again = manager->mapView();
    EXPECT_EQ(again->size(), QSize(320, 320));
    EXPECT_EQ(manager->stopPt(), RQGeoCoordinate(0, 0));
    // The answer of the search made before the release draws nothing.
    flush();
    EXPECT_TRUE(again->overlays().isEmpty());
}

TEST_F(RouteMapTest, AnimatedMarkCyclesHalfASecondPerPicture)
{
    CustomAnnotationView mark;
    EXPECT_EQ(mark.size(), QSize(32, 32));
    QList<QImage> pictures;
    for (int i = 0; i < 4; ++i) {
        QImage picture(32, 32, QImage::Format_ARGB32);
        picture.fill(QColor::fromHsv(i * 60, 200, 200));
        pictures.append(picture);
    }
    mark.setAnnotationImages(pictures);
    EXPECT_TRUE(mark.isAnimating());
    // Four pictures at 500 ms each.
    EXPECT_EQ(mark.animationDuration(), 2000);
    mark.setAnnotationImages({});
    EXPECT_FALSE(mark.isAnimating());
}

TEST_F(RouteMapTest, RouteViewScreenshot)
{
    BaiduMapViewManager *manager = BaiduMapViewManager::share();
    RQRouteMapView *view = manager->mapView();
    view->setParent(m_window.get());
    view->setGeometry(0, 64, 375, 375);
    view->show();
    manager->routeSearchWithStartPt(kCapitalAirport, kGuomao);
    // Two marks mean that the route has arrived; a picture taken earlier would show a bare map.
    ASSERT_TRUE(tvx::test::waitUntil([&] { return view->annotations().size() == 2; }));
    // The map alone: the screens that show it (a car's settlement) carry their own bar.
    tvx::test::saveScreenshot(view, QStringLiteral("places-route.png"));
}

} // namespace
