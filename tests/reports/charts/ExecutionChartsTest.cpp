#include "BarChartViewController.h"
#include "BarChartViewControllerDelegate.h"
#include "ExecutionChartModel.h"
#include "LineCharViewController.h"
#include "RQChartModule.h"
#include "RQClock.h"

#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QGraphicsView>
#include <QJsonArray>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

class ExecutionChartsTest : public ::testing::Test
{
protected:
    void SetUp() override { RQClock::setFixedNow(QDateTime(QDate(2026, 5, 20), QTime(9, 0))); }
    void TearDown() override { RQClock::reset(); }
    static ExecutiveInformation record(const QList<QJsonObject> &rows)
    {
        QJsonArray years;
        for (const QJsonObject &row : rows)
            years.append(row);
        return ExecutiveInformation::fromJson(QJsonObject{{"arrData", years}});
    }
};

TEST_F(ExecutionChartsTest, BarsPickTheUnitFromTheLargestValue)
{
    struct Case {
        double largest;
        const char *unit;
        double shown;
    } cases[] = {{10000, "元", 10000}, {10000.5, "万元", 1.00005}, {100000000, "万元", 10000}, {100000001, "亿元", 1.00000001}};
    for (const Case &c : cases) {
        const ExecutiveInformation info = record({{{"YEARNAME", "2026"}, {"AM3", c.largest}}});
        const ExecutionChartModel model = ExecutionChartModel::barModel(info, 0, 1, true);
        EXPECT_EQ(model.unit, c.unit);
        EXPECT_NEAR(model.series.first().values.at(2), c.shown, 1e-9);
    }
}

// Actual bars show the whole actual figure (A + C + D + E) in every mode, as the rate line divides it.
TEST_F(ExecutionChartsTest, ActualBarsAddUpAllFourPartsLikeTheRates)
{
    const ExecutiveInformation info = record({{{"YEARNAME", "2026"}, {"AM3", 30}, {"CM3", 20}, {"DM3", 25}, {"EM3", 5},
                                              {"BM3", 100}, {"AQ1", 10}, {"EQ1", 30}, {"BQ1", 80}}});
    EXPECT_DOUBLE_EQ(ExecutionChartModel::barModel(info, 0, 1, true).series.first().values.at(2), 80);
    EXPECT_DOUBLE_EQ(ExecutionChartModel::lineModel(info, 0, 1).series.first().values.at(2), 80);
    EXPECT_DOUBLE_EQ(ExecutionChartModel::barModel(info, 2, 1, true).series.first().values.at(0), 40);
    EXPECT_DOUBLE_EQ(ExecutionChartModel::barModel(info, 0, 1, false).series.first().values.at(2), 100);
}

TEST_F(ExecutionChartsTest, YearGroupsAreThisYearAndTheTwoBefore)
{
    const ExecutiveInformation info = record({{{"YEARNAME", "2026"}, {"BQ2", 500}}, {{"YEARNAME", "2024"}, {"BQ2", 300}}});
    const ExecutionChartModel quarters = ExecutionChartModel::barModel(info, 2, 3, false);
    EXPECT_EQ(quarters.categories, (QStringList{"Q1", "Q2", "Q3", "Q4"}));
    ASSERT_EQ(quarters.series.size(), 3);
    EXPECT_EQ(quarters.series.at(0).label, "2026年");
    EXPECT_EQ(quarters.series.at(0).color, QColor(0x25, 0xA9, 0xFF));
    EXPECT_EQ(quarters.series.at(1).color, QColor(73, 160, 18));
    EXPECT_EQ(quarters.series.at(2).color, QColor(255, 255, 0));
    EXPECT_DOUBLE_EQ(quarters.series.at(1).values.at(1), 0); // 2025 is a placeholder
    EXPECT_DOUBLE_EQ(quarters.series.at(2).values.at(1), 300);
    const ExecutionChartModel months = ExecutionChartModel::barModel(info, 0, 3, false);
    EXPECT_EQ(months.categories.size(), 12);
    EXPECT_EQ(months.categories.first(), "1月");
    const ExecutionChartModel years = ExecutionChartModel::lineModel(info, 1, 3);
    ASSERT_EQ(years.series.size(), 1);
    EXPECT_EQ(years.series.first().label, "2024 - 2026");
    // Positions follow the record's years: the server's order, the missing year at its place.
    EXPECT_EQ(years.categories, (QStringList{"2026", "2025", "2024"}));
}

struct UnitListener : BarChartViewControllerDelegate {
    QStringList units;
    void didGetUnitOfDatas(const QString &unit) override { units << unit; }
};

TEST_F(ExecutionChartsTest, ScreensShowNoDataAndKeepSmallRatesOnAOnePercentAxis)
{
    UnitListener listener;
    BarChartViewController bars;
    bars.setDelegate(&listener);
    bars.resize(375, 400);
    bars.loadViewIfNeeded();
    bars.setInformation(ExecutiveInformation());
    EXPECT_FALSE(bars.noDataLabel()->isHidden());
    EXPECT_EQ(bars.noDataLabel()->text(), "暂无数据");
    EXPECT_TRUE(listener.units.isEmpty());
    bars.setInformation(record({{{"YEARNAME", "2026"}, {"BM2", 20000}}}));
    EXPECT_EQ(listener.units, QStringList{"万元"});

    LineCharViewController line;
    line.resize(375, 400);
    line.loadViewIfNeeded();
    line.setInformation(record({{{"YEARNAME", "2026"}, {"AM1", 1}, {"BM1", 1000}}}));
    EXPECT_DOUBLE_EQ(line.axisMax(), 1.0);
    EXPECT_DOUBLE_EQ(line.seriesModel().series.first().values.first(), 0.1);
    line.setInformation(record({{{"YEARNAME", "2026"}, {"AM1", 0.1234}, {"BM1", 1}}}));
    EXPECT_NEAR(line.seriesModel().series.first().values.first(), 12.34, 1e-9);
    EXPECT_GT(line.axisMax(), 12.34);
}

TEST_F(ExecutionChartsTest, LeftAxesReadTwoDecimalsGroupedOrPercentWithAtMostOneDecimal)
{
    const auto texts = [](const QList<ExecutionChartModel::AxisLabel> &labels) {
        QStringList shown;
        for (const ExecutionChartModel::AxisLabel &label : labels)
            shown << label.text;
        return shown;
    };
    // Round steps of about a sixth of the axis, none past its top.
    struct Case {
        QList<ExecutionChartModel::AxisLabel> labels;
        QStringList texts;
    } cases[] = {
        {ExecutionChartModel::barAxis(8.05), {"0.00", "2.00", "4.00", "6.00", "8.00"}},
        {ExecutionChartModel::barAxis(6250), {"0.00", "2,000.00", "4,000.00", "6,000.00"}},
        {ExecutionChartModel::barAxis(25.5), {"0.00", "5.00", "10.00", "15.00", "20.00", "25.00"}},
        {ExecutionChartModel::barAxis(0.3), {"0.00", "0.05", "0.10", "0.15", "0.20", "0.25", "0.30"}},
        {ExecutionChartModel::barAxis(0), {"0.00", "0.20", "0.40", "0.60", "0.80", "1.00"}},
        {ExecutionChartModel::lineAxis(1.0), {"0 %", "0.2 %", "0.4 %", "0.6 %", "0.8 %", "1 %"}},
        {ExecutionChartModel::lineAxis(127.8875), {"0 %", "30 %", "60 %", "90 %", "120 %"}},
        {ExecutionChartModel::lineAxis(1500), {"0 %", "300 %", "600 %", "900 %", "1,200 %", "1,500 %"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(texts(c.labels), c.texts);
}

// The left axis ends a quarter of its range above the largest value in view, not at a round step.
TEST_F(ExecutionChartsTest, TheLeftAxisEndsAQuarterAboveTheLargestValue)
{
    RQChartEngine *engine = RQChartModule::engine();
    ASSERT_TRUE(engine);
    const auto drawn = [](QGraphicsView *view) {
        QStringList shown;
        for (QGraphicsItem *item : view->scene()->items()) {
            if (auto *text = dynamic_cast<QGraphicsTextItem *>(item); text && text->isVisible())
                shown << text->toPlainText();
            else if (auto *simple = dynamic_cast<QGraphicsSimpleTextItem *>(item); simple && simple->isVisible())
                shown << simple->text();
        }
        return shown;
    };
    const auto axisTop = [engine](QGraphicsView *view) {
        const QRectF range = engine->visibleRange(view);
        return range.top() + range.height();
    };
    struct Case {
        bool bars;
        QJsonObject year;
        double top;
        const char *highest;
        const char *beyond;
    } cases[] = {
        // 6.44 万元 of actual amounts in March.
        {true, {{"YEARNAME", "2026"}, {"AM3", 64400}, {"BM3", 70000}}, 8.05, "8.00", "10.00"},
        {true, {{"YEARNAME", "2026"}, {"AM3", 3000}, {"BM3", 5000}}, 3750, "3,000.00", "4,000.00"},
        // An execution rate of 102.31 %.
        {false, {{"YEARNAME", "2026"}, {"AM1", 102.31}, {"BM1", 100}}, 127.8875, "120 %", "150 %"},
        {false, {{"YEARNAME", "2026"}, {"AM1", 0.1234}, {"BM1", 1}}, 15.425, "15 %", "20 %"},
        // Every rate under 1 %: the axis stays at 0 … 1 %.
        {false, {{"YEARNAME", "2026"}, {"AM1", 0.5}, {"BM1", 100}}, 1.0, "1 %", "1.2 %"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.top);
        const ExecutiveInformation info = record({c.year});
        std::unique_ptr<BaseChartViewController> chart;
        QGraphicsView *view = nullptr;
        if (c.bars) {
            auto *bars = new BarChartViewController();
            chart.reset(bars);
            bars->resize(375, 400);
            bars->loadViewIfNeeded();
            bars->setShowActualAmount(true);
            bars->setInformation(info);
            view = bars->chartView();
        } else {
            auto *line = new LineCharViewController();
            chart.reset(line);
            line->resize(375, 400);
            line->loadViewIfNeeded();
            line->setInformation(info);
            view = line->chartView();
            EXPECT_NEAR(line->axisMax(), c.top, 1e-9);
        }
        ASSERT_TRUE(view);
        chart->show();
        EXPECT_NEAR(axisTop(view), c.top, 1e-9);
        // Qt Charts lays the axis out when the view is shown.
        EXPECT_TRUE(QTest::qWaitFor([&] { return drawn(view).contains(c.highest); })) << drawn(view).join('|').toStdString();
        EXPECT_TRUE(drawn(view).contains(c.bars ? "0.00" : "0 %"));
        EXPECT_FALSE(drawn(view).contains(c.beyond));
    }
}

} // namespace
