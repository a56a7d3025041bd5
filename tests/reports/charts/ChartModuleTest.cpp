// The charts are drawn by a module loaded on first use; without it the reports still open, say so
// in place of the chart and keep the pie's list.
#include "BalloonMarker.h"
#include "BarChartViewController.h"
#include "LineCharViewController.h"
#include "PieChartViewController.h"
#include "RQChartModule.h"
#include "RQModuleLoader.h"

#include "RQClock.h"

#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QGraphicsView>
#include <QJsonArray>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace {

ExecutiveInformation yearRecord()
{
    return ExecutiveInformation::fromJson(QJsonObject{{"arrData", QJsonArray{QJsonObject{{"YEARNAME", "2026"}, {"AM3", 800}, {"BM3", 1000}}}}});
}

ComposingInformation twoSubjects()
{
    QJsonArray list{QJsonObject{{"asum", 600}, {"dimaccountid", "s1"}, {"dimaccountname", "交通费"}},
                    QJsonObject{{"asum", 400}, {"dimaccountid", "s2"}, {"dimaccountname", "住宿费"}}};
    ComposingInformation info;
    info.mapJsonDictionary(QJsonObject{{"topA", list}, {"sum", QJsonObject{{"asum", 1000}}}});
    info.showActual = true;
    return info;
}

class ChartModuleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RQClock::setFixedNow(QDateTime(QDate(2026, 5, 20), QTime(9, 0)));
        RQChartModule::setAnimationScale(0);
    }
    void TearDown() override
    {
        RQModuleLoader::setSearchFolders({});
        RQChartModule::setAnimationScale(1);
        RQClock::reset();
    }
    // Three years of months, each month's figures rising with the month.
    static ExecutiveInformation threeYears()
    {
        QJsonArray years;
        for (int year = 2024; year <= 2026; ++year) {
            QJsonObject row{{"YEARNAME", QString::number(year)}};
            for (int m = 1; m <= 12; ++m) {
                row.insert(QString("AM%1").arg(m), 100.0 * m + (2026 - year) * 300);
                row.insert(QString("BM%1").arg(m), 200.0 * m);
            }
            years.append(row);
        }
        return ExecutiveInformation::fromJson(QJsonObject{{"arrData", years}});
    }
    static void drag(QWidget *viewport, QPoint from, QPoint to)
    {
        QTest::mousePress(viewport, Qt::LeftButton, {}, from);
        const int steps = 8;
        for (int i = 1; i <= steps; ++i) {
            QMouseEvent move(QEvent::MouseMove, QPointF(from + (to - from) * i / steps), viewport->mapToGlobal(QPointF(from + (to - from) * i / steps)),
                             Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(viewport, &move);
        }
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, to);
    }
    static void wheel(QWidget *viewport, QPoint at, int delta, Qt::KeyboardModifiers modifiers = {})
    {
        QWheelEvent event(QPointF(at), viewport->mapToGlobal(QPointF(at)), QPoint(), QPoint(0, delta), Qt::NoButton, modifiers,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(viewport, &event);
    }
    // The texts the chart draws, with where they stand in the scene.
    static QList<QPair<QString, QRectF>> drawnTexts(QGraphicsView *view)
    {
        QList<QPair<QString, QRectF>> shown;
        for (QGraphicsItem *item : view->scene()->items()) {
            if (!item->isVisible())
                continue;
            if (auto *text = dynamic_cast<QGraphicsTextItem *>(item))
                shown.append({text->toPlainText(), item->sceneBoundingRect()});
            else if (auto *simple = dynamic_cast<QGraphicsSimpleTextItem *>(item))
                shown.append({simple->text(), item->sceneBoundingRect()});
        }
        return shown;
    }
};

TEST_F(ChartModuleTest, ChartsAreDrawnThroughTheModule)
{
    ASSERT_TRUE(RQChartModule::engine());
    BarChartViewController bars;
    bars.resize(375, 400);
    bars.loadViewIfNeeded();
    bars.setShowActualAmount(true);
    bars.setInformation(yearRecord());
    ASSERT_TRUE(bars.chartView());
    EXPECT_FALSE(bars.chartView()->isHidden());
    EXPECT_TRUE(bars.noDataLabel()->isHidden());
    bars.selectBar(0, 2);
    EXPECT_TRUE(bars.marker()->isVisible());

    PieChartViewController pie(1);
    pie.resize(375, 500);
    pie.loadViewIfNeeded();
    pie.setInformation(twoSubjects());
    pie.reloadData();
    EXPECT_TRUE(pie.chartView());
    EXPECT_EQ(pie.slices().size(), 2);
}

TEST_F(ChartModuleTest, WithoutTheModuleTheReportsSaySoAndKeepTheirLists)
{
    QTemporaryDir emptyFolder;
    RQModuleLoader::setSearchFolders({emptyFolder.path()});
    ASSERT_FALSE(RQChartModule::engine());

    BarChartViewController bars;
    bars.resize(375, 400);
    bars.loadViewIfNeeded();
    bars.setInformation(yearRecord());
    EXPECT_FALSE(bars.chartView());
    EXPECT_FALSE(bars.noDataLabel()->isHidden());
    EXPECT_EQ(bars.noDataLabel()->text(), RQChartModule::UnavailableText);
    bars.selectBar(0, 2);
    EXPECT_FALSE(bars.marker()->isVisible());

    LineCharViewController line;
    line.resize(375, 400);
    line.loadViewIfNeeded();
    line.setInformation(yearRecord());
    EXPECT_EQ(line.noDataLabel()->text(), RQChartModule::UnavailableText);

    PieChartViewController pie(1);
    pie.resize(375, 500);
    pie.loadViewIfNeeded();
    pie.setInformation(twoSubjects());
    pie.reloadData();
    EXPECT_FALSE(pie.chartView());
    EXPECT_EQ(pie.rows().size(), 2);
    EXPECT_EQ(pie.cells().size(), 2);
    bool saysUnavailable = false;
    for (QLabel *shown : pie.findChildren<QLabel *>())
        saysUnavailable = saysUnavailable || shown->text() == RQChartModule::UnavailableText;
    EXPECT_TRUE(saysUnavailable);
}

// Three years of months start zoomed by 3 × 12 / 6: two months in view, at the left. A drag
// shows later months, never past the last; a double tap and the wheel zoom; the left axis zooms
// at most twice.
TEST_F(ChartModuleTest, BarsStartZoomedAndFollowTheFinger)
{
    RQChartEngine *engine = RQChartModule::engine();
    ASSERT_TRUE(engine);
    BarChartViewController bars;
    bars.resize(375, 400);
    bars.loadViewIfNeeded();
    bars.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&bars));
    bars.setYearsToShow(3);
    bars.setShowActualAmount(true);
    bars.setInformation(threeYears());
    QGraphicsView *view = bars.chartView();
    ASSERT_TRUE(view);
    EXPECT_DOUBLE_EQ(bars.startZoom(), 6.0);
    QRectF range = engine->visibleRange(view);
    EXPECT_NEAR(range.left(), -0.5, 1e-9);
    EXPECT_NEAR(range.width(), 2.0, 1e-9);
    const QRectF whole = range;

    QWidget *viewport = view->viewport();
    const QPoint middle = viewport->rect().center();
    drag(viewport, middle, middle - QPoint(120, 0));
    range = engine->visibleRange(view);
    EXPECT_GT(range.left(), whole.left() + 0.3) << "a drag to the left shows later months";
    EXPECT_NEAR(range.width(), 2.0, 1e-9);
    for (int i = 0; i < 20; ++i)
        drag(viewport, middle, middle - QPoint(150, 0));
    EXPECT_NEAR(engine->visibleRange(view).right(), 11.5, 1e-6) << "the last month ends the drag";

    const double width = engine->visibleRange(view).width();
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, middle);
    EXPECT_NEAR(engine->visibleRange(view).width(), width / 1.4, 1e-6);
    wheel(viewport, middle, -480);
    EXPECT_GT(engine->visibleRange(view).width(), width / 1.4);
    for (int i = 0; i < 10; ++i)
        wheel(viewport, middle, 240, Qt::ShiftModifier);
    const QRectF zoomedUp = engine->visibleRange(view);
    for (int i = 0; i < 10; ++i)
        wheel(viewport, middle, -240, Qt::ShiftModifier);
    const double fullHeight = engine->visibleRange(view).height();
    EXPECT_NEAR(zoomedUp.height(), fullHeight / 2, 1e-6) << "the left axis zooms at most twice";

    // A new drawing starts from its own zoom again.
    bars.setMode(2);
    bars.reloadData();
    EXPECT_DOUBLE_EQ(bars.startZoom(), 2.0);
    EXPECT_NEAR(engine->visibleRange(view).width(), 2.0, 1e-9);
    bars.setYearsToShow(1);
    bars.setMode(1);
    bars.reloadData();
    EXPECT_NEAR(engine->visibleRange(view).width(), 3.0, 1e-9) << "three years in view, no zoom below the whole";
}

// The years' bars share each month and lie over one another: a tap picks the bar whose top is
// nearest, a second tap on it takes the balloon away; the months read on both edges.
TEST_F(ChartModuleTest, BarsOfTheYearsOverlayAndTheMonthsReadOnBothEdges)
{
    RQChartEngine *engine = RQChartModule::engine();
    ASSERT_TRUE(engine);
    BarChartViewController bars;
    bars.resize(375, 400);
    bars.loadViewIfNeeded();
    bars.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&bars));
    bars.setYearsToShow(3);
    bars.setShowActualAmount(true);
    bars.setInformation(threeYears());
    QGraphicsView *view = bars.chartView();
    ASSERT_TRUE(view);
    const auto labelsOf = [&](const QString &text) {
        QList<QRectF> places;
        for (const auto &shown : drawnTexts(view)) {
            if (shown.first == text)
                places << shown.second;
        }
        return places;
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return labelsOf("1月").size() == 2; }));
    const QRectF plot = engine->plotArea(view);
    const QList<QRectF> january = labelsOf("1月");
    const bool above = january.at(0).bottom() <= plot.top() + 1 || january.at(1).bottom() <= plot.top() + 1;
    const bool below = january.at(0).top() >= plot.bottom() - 1 || january.at(1).top() >= plot.bottom() - 1;
    EXPECT_TRUE(above && below) << "1月 on the top and the bottom edge: " << january.at(0).y() << " " << january.at(1).y()
                                << " plot " << plot.top() << "-" << plot.bottom();

    const ExecutionChartModel &model = bars.seriesModel();
    ASSERT_EQ(model.series.size(), 3);
    // Each group's bar centres on the month itself.
    for (int g = 0; g < 3; ++g) {
        const QPointF top = engine->mapToPosition(view, QPointF(0, model.series.at(g).values.at(0)));
        bars.selectBar(-1, -1);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->mapFromScene(top + QPointF(0, 2)));
        ASSERT_TRUE(bars.marker()->isVisible()) << g;
        EXPECT_EQ(bars.marker()->label().toDouble(), model.series.at(g).values.at(0)) << g;
        EXPECT_NEAR(bars.marker()->anchor().x(), top.x(), 0.5) << g;
    }
    const QPoint last = view->mapFromScene(engine->mapToPosition(view, QPointF(0, model.series.at(2).values.at(0))) + QPointF(0, 2));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, last);
    EXPECT_FALSE(bars.marker()->isVisible()) << "a second tap on the bar takes its balloon away";
}

// Rate lines zoom both axes alike and their left axis follows the rates in view; the values
// grow in over the drawing's time.
TEST_F(ChartModuleTest, LinesZoomTogetherAndTheirAxisFollowsTheRatesInView)
{
    RQChartEngine *engine = RQChartModule::engine();
    ASSERT_TRUE(engine);
    QJsonObject row{{"YEARNAME", "2026"}};
    for (int m = 1; m <= 12; ++m) {
        row.insert(QString("AM%1").arg(m), m <= 6 ? 10.0 : 90.0);
        row.insert(QString("BM%1").arg(m), 100.0);
    }
    LineCharViewController line;
    line.resize(375, 400);
    line.loadViewIfNeeded();
    line.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&line));
    line.setInformation(ExecutiveInformation::fromJson(QJsonObject{{"arrData", QJsonArray{row}}}));
    QGraphicsView *view = line.chartView();
    ASSERT_TRUE(view);
    const QRectF whole = engine->visibleRange(view);
    EXPECT_NEAR(whole.width(), 12, 1e-9);
    EXPECT_NEAR(whole.top() + whole.height(), 112.5, 1e-9) << "90 % with a quarter of the axis above it";

    // Zoomed on the first months, the axis keeps to their 10 %.
    const QRectF plot = engine->plotArea(view);
    const QPoint left = view->mapFromScene(QPointF(plot.left() + 2, plot.center().y()));
    for (int i = 0; i < 4; ++i)
        wheel(view->viewport(), left, 480);
    const QRectF zoomed = engine->visibleRange(view);
    EXPECT_LT(zoomed.width(), 6);
    EXPECT_LT(zoomed.top() + zoomed.height(), 20) << "the axis follows the rates in view";
    EXPECT_LT(zoomed.height(), whole.height());

    RQChartModule::setAnimationScale(1);
    line.reloadData();
    EXPECT_TRUE(engine->isAnimating(line.chartView()));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !engine->isAnimating(line.chartView()); }, 20000));
}

// The rate line marks each point with a circle of radius 4 in the line's colour; between the
// points the line is 2 wide.
TEST_F(ChartModuleTest, LinePointsAreCirclesOfRadiusFour)
{
    RQChartEngine *engine = RQChartModule::engine();
    ASSERT_TRUE(engine);
    QJsonObject row{{"YEARNAME", "2026"}};
    for (int m = 1; m <= 12; ++m) {
        row.insert(QString("AM%1").arg(m), 50.0);
        row.insert(QString("BM%1").arg(m), 100.0);
    }
    LineCharViewController line;
    line.resize(375, 400);
    line.loadViewIfNeeded();
    line.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&line));
    line.setInformation(ExecutiveInformation::fromJson(QJsonObject{{"arrData", QJsonArray{row}}}));
    QGraphicsView *view = line.chartView();
    ASSERT_TRUE(view);
    QCoreApplication::processEvents();
    const QRectF plot = engine->plotArea(view);
    const QRectF range = engine->visibleRange(view);
    const QImage image = view->viewport()->grab().toImage();
    ASSERT_EQ(image.devicePixelRatio(), 1.0);
    const QColor blue(0x25, 0xA9, 0xFF);
    // The longest run of the line's colour down the column at position p.
    const auto runDown = [&](double p) {
        const int x = view->mapFromScene(QPointF(plot.left() + (p - range.left()) / range.width() * plot.width(), plot.center().y())).x();
        int longest = 0, run = 0;
        for (int y = 0; y < image.height(); ++y) {
            const QColor c = image.pixelColor(x, y);
            const bool inColour = std::abs(c.red() - blue.red()) + std::abs(c.green() - blue.green()) + std::abs(c.blue() - blue.blue()) < 60;
            run = inColour ? run + 1 : 0;
            longest = std::max(longest, run);
        }
        return longest;
    };
    for (double p : {3.0, 6.0}) {
        EXPECT_GE(runDown(p), 7) << "the circle at position " << p;
        EXPECT_LE(runDown(p), 9) << "the circle at position " << p;
    }
    EXPECT_GE(runDown(4.5), 1);
    EXPECT_LE(runDown(4.5), 3) << "the line between the points";
}

// The pie turns with the finger and lifts a tapped slice out; a second tap puts it back.
TEST_F(ChartModuleTest, ThePieTurnsWithTheFingerAndLiftsATappedSlice)
{
    RQChartEngine *engine = RQChartModule::engine();
    ASSERT_TRUE(engine);
    PieChartViewController pie(1);
    pie.resize(375, 600);
    pie.loadViewIfNeeded();
    pie.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&pie));
    pie.setInformation(twoSubjects());
    pie.reloadData();
    QGraphicsView *view = pie.chartView();
    ASSERT_TRUE(view);
    // The pie is placed once the chart has laid itself out.
    ASSERT_TRUE(QTest::qWaitFor([&] { return engine->plotArea(view).width() > 100; }))
        << engine->plotArea(view).width() << " view " << view->width() << "x" << view->height() << " " << view->isVisible();
    QCoreApplication::processEvents();
    const QRectF plot = engine->plotArea(view);
    const QPointF centre = plot.center();
    const double radius = std::min(plot.width(), plot.height()) / 2 - 18;
    // The first slice (60 %) starts at three o'clock and runs clockwise past six.
    const QPointF inFirst = centre + QPointF(0, radius * 0.8);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->mapFromScene(inFirst));
    EXPECT_EQ(engine->highlightedSlice(view), 0);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->mapFromScene(inFirst));
    EXPECT_EQ(engine->highlightedSlice(view), -1);
    const QPointF inSecond = centre + QPointF(0, -radius * 0.8);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->mapFromScene(inSecond));
    EXPECT_EQ(engine->highlightedSlice(view), 1);

    // A quarter turn: from three o'clock round to six.
    drag(view->viewport(), view->mapFromScene(centre + QPointF(radius * 0.8, 0)), view->mapFromScene(centre + QPointF(0, radius * 0.8)));
    EXPECT_NEAR(engine->pieRotation(view), 90, 3);
}

} // namespace
