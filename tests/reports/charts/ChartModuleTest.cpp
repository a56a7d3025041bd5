// The charts are drawn by a module loaded on first use; without it the reports still open, say so
// in place of the chart and keep the pie's list.
#include "BalloonMarker.h"
#include "BarChartViewController.h"
#include "LineCharViewController.h"
#include "PieChartViewController.h"
#include "RQChartModule.h"
#include "RQModuleLoader.h"

#include <QGraphicsView>
#include <QJsonArray>
#include <QLabel>
#include <QTemporaryDir>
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
    void TearDown() override { RQModuleLoader::setSearchFolders({}); }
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

} // namespace
