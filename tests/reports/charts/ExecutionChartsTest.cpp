#include "BarChartViewController.h"
#include "BarChartViewControllerDelegate.h"
#include "ExecutionChartModel.h"
#include "LineCharViewController.h"
#include "RQClock.h"

#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QGraphicsView>
#include <QJsonArray>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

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
    EXPECT_EQ(texts(ExecutionChartModel::barAxis(5000)), (QStringList{"0.00", "2,000.00", "4,000.00", "6,000.00"}));
    EXPECT_EQ(texts(ExecutionChartModel::barAxis(25.5)), (QStringList{"0.00", "10.00", "20.00", "30.00"}));
    EXPECT_EQ(texts(ExecutionChartModel::barAxis(0.3)), (QStringList{"0.00", "0.10", "0.20", "0.30"}));
    EXPECT_EQ(texts(ExecutionChartModel::barAxis(0)), (QStringList{"0.00", "0.50", "1.00"}));
    EXPECT_EQ(texts(ExecutionChartModel::lineAxis(1.0)), (QStringList{"0 %", "0.5 %", "1 %"}));
    EXPECT_EQ(texts(ExecutionChartModel::lineAxis(15.4)), (QStringList{"0 %", "5 %", "10 %", "15 %", "20 %"}));
    EXPECT_EQ(texts(ExecutionChartModel::lineAxis(1500)), (QStringList{"0 %", "500 %", "1,000 %", "1,500 %"}));
    EXPECT_DOUBLE_EQ(ExecutionChartModel::barAxis(5000).last().value, 6000);
}

TEST_F(ExecutionChartsTest, TheDrawnLeftAxesShowThoseTexts)
{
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
    BarChartViewController bars;
    bars.resize(375, 400);
    bars.loadViewIfNeeded();
    bars.setShowActualAmount(true);
    bars.setInformation(record({{{"YEARNAME", "2026"}, {"AM3", 3000}, {"BM3", 5000}}}));
    ASSERT_TRUE(bars.chartView());
    bars.show();
    // Qt Charts lays the axis out when the view is shown.
    EXPECT_TRUE(QTest::qWaitFor([&] { return drawn(bars.chartView()).contains("4,000.00"); }))
        << drawn(bars.chartView()).join('|').toStdString();
    EXPECT_TRUE(drawn(bars.chartView()).contains("0.00"));

    LineCharViewController line;
    line.resize(375, 400);
    line.loadViewIfNeeded();
    line.setInformation(record({{{"YEARNAME", "2026"}, {"AM1", 0.1234}, {"BM1", 1}}}));
    ASSERT_TRUE(line.chartView());
    line.show();
    EXPECT_TRUE(QTest::qWaitFor([&] { return drawn(line.chartView()).contains("10 %"); }))
        << drawn(line.chartView()).join('|').toStdString();
    EXPECT_DOUBLE_EQ(line.axisMax(), 20);
}

} // namespace
