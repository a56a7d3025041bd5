#include "AnalysisBaseViewController.h"
#include "AnalysisTopView.h"
#include "ApprovalTimeViewComtroller.h"
#include "BalloonMarker.h"
#include "BarChartViewController.h"
#include "BaseNavigationController.h"
#include "CostSelectCell.h"
#include "CostSelectViewController.h"
#include "DemoBackend.h"
#include "E2EApplication.h"
#include "HomeBottomView.h"
#include "HomePageController.h"
#include "InvoiceListViewController.h"
#include "LineCharViewController.h"
#include "LoginManager.h"
#include "PieCell.h"
#include "PieChartViewController.h"
#include "RQBaseButton.h"
#include "RQChartModule.h"
#include "RQSegmentedControl.h"
#include "SegmentViewController.h"
#include "TestSupport.h"

#include <QGraphicsView>
#include <QLabel>
#include <QRegularExpression>

using tvx::test::waitUntil;

namespace {

class ReportsE2ETest : public E2EApplication
{
protected:
    CostSelectCell *entry(qint64 chartType)
    {
        auto *menu = qobject_cast<CostSelectViewController *>(topScreen());
        if (!menu)
            return nullptr;
        for (CostSelectCell *cell : menu->cells()) {
            if (cell->objectName() == QStringLiteral("costEntry%1").arg(chartType))
                return cell;
        }
        return nullptr;
    }
    // A tab bar takes touches again once the chart on show has dissolved into the next.
    void tapSegment(RQSegmentedControl *control, int index)
    {
        if (auto *analysis = qobject_cast<AnalysisBaseViewController *>(topScreen())) {
            ASSERT_TRUE(waitUntil([&] { return !analysis->isTransitioning(); }));
        }
        tap(control, control->rectForSegmentAtIndex(index).center());
    }
};

TEST_F(ReportsE2ETest, ManagerFollowsTheBudgetByQuarterDrillsAPieToItsBillsAndSeesApprovalTimes)
{
    startApplication();
    swipeThroughIntro();
    // "数据" on the bottom bar asks for the sign-in, then shows the report menu.
    tap(home()->bottomView()->shuJvBtn());
    ASSERT_TRUE(waitUntil([&] { return stack() == QStringList({"homePage", "login"}); })) << stack().join(',').toStdString();
    signInOnLoginScreen(QStringLiteral("manager"), QStringLiteral("demo123"));
    ASSERT_TRUE(waitUntil([] { return LoginManager::isLogin(); }));
    ASSERT_TRUE(waitUntil([&] { return stack() == QStringList({"homePage", "costSelect"}); })) << stack().join(',').toStdString();
    auto *menu = qobject_cast<CostSelectViewController *>(topScreen());
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->cells().size(), 6);

    // Budget execution by quarter.
    ASSERT_TRUE(entry(0));
    tap(entry(0));
    ASSERT_TRUE(waitUntil([&] { return stack().last() == "analysis"; }));
    auto *execution = qobject_cast<AnalysisBaseViewController *>(topScreen());
    auto *rates = qobject_cast<LineCharViewController *>(execution->currentViewController());
    ASSERT_TRUE(waitUntil([&] { return !rates->seriesModel().isEmpty(); }));
    tapSegment(execution->bottomSegment(), 1);
    EXPECT_EQ(rates->seriesModel().categories, (QStringList{"Q1", "Q2", "Q3", "Q4"}));
    tapSegment(execution->topSegment(), 1);
    auto *actuals = qobject_cast<BarChartViewController *>(execution->currentViewController());
    ASSERT_TRUE(actuals);
    EXPECT_EQ(actuals->seriesModel().categories, (QStringList{"Q1", "Q2", "Q3", "Q4"}));
    EXPECT_GT(actuals->seriesModel().largestValue(), 0);
    EXPECT_EQ(backend().requestCount("queryBudgetRateApp"), 1);
    tapBack();

    // The composition pie of the actual amounts, one subject, then its bills.
    tap(entry(1));
    ASSERT_TRUE(waitUntil([&] { return stack().last() == "analysis"; }));
    auto *composition = qobject_cast<AnalysisBaseViewController *>(topScreen());
    tapSegment(composition->topSegment(), 1);
    auto *pie = qobject_cast<PieChartViewController *>(composition->currentViewController());
    // The rows are made with the answer and shown once the chart has laid them out.
    ASSERT_TRUE(waitUntil([&] {
        return !pie->cells().isEmpty() && pie->cells().first()->isVisible() && pie->information().showActual;
    }));
    const QString subject = pie->rows().first().name;
    tap(pie->cells().first());
    ASSERT_TRUE(waitUntil([&] { return stack().size() == 4 && stack().last() == "analysis"; })) << stack().join(',').toStdString();
    auto *detail = qobject_cast<AnalysisBaseViewController *>(topScreen());
    EXPECT_EQ(detail->title(), subject);
    auto *detailPie = qobject_cast<PieChartViewController *>(detail->currentViewController());
    // The drill-down is pushed: its rows can be there before they are on screen.
    ASSERT_TRUE(waitUntil([&] { return !detailPie->cells().isEmpty() && detailPie->cells().first()->isVisible(); }))
        << hudText().toStdString();
    tap(detailPie->cells().first());
    ASSERT_TRUE(waitUntil([&] { return stack().last() == "invoiceList"; })) << stack().join(',').toStdString();
    ASSERT_TRUE(waitUntil([&] { return backend().requestCount("queryBudgetCompriseBillDetailApp") == 1; }));
    EXPECT_EQ(backend().lastRequest("queryBudgetCompriseBillDetailApp").field("subjectid"), pie->rows().first().subjectId);
    tapBack();
    tapBack();
    tapBack();

    // The approval-time report.
    tap(entry(6));
    ASSERT_TRUE(waitUntil([&] { return stack().last() == "approvalTime"; }));
    auto *report = qobject_cast<SegmentViewController *>(topScreen());
    auto *month = qobject_cast<ApprovalTimeViewComtroller *>(report->viewControllers().first());
    ASSERT_TRUE(waitUntil([&] { return month->approvals().has_value(); }));
    EXPECT_EQ(backend().requestCount("queryApprovalAgeingInfoApp"), 3);
    EXPECT_FALSE(month->rows().isEmpty());
}

// A tapped bar's balloon reads its figure as the bars print it, two decimals in the unit shown
// above the chart, for the actual amounts and for the budget.
TEST_F(ReportsE2ETest, ATappedBudgetBarShowsItsFigureUnroundedInItsBalloon)
{
    startApplication();
    swipeThroughIntro();
    tap(home()->bottomView()->shuJvBtn());
    ASSERT_TRUE(waitUntil([&] { return stack() == QStringList({"homePage", "login"}); }));
    signInOnLoginScreen(QStringLiteral("manager"), QStringLiteral("demo123"));
    ASSERT_TRUE(waitUntil([&] { return stack() == QStringList({"homePage", "costSelect"}); })) << stack().join(',').toStdString();
    ASSERT_TRUE(entry(0));
    tap(entry(0));
    ASSERT_TRUE(waitUntil([&] { return stack().last() == "analysis"; }));
    auto *execution = qobject_cast<AnalysisBaseViewController *>(topScreen());
    ASSERT_TRUE(waitUntil([&] { return backend().requestCount("queryBudgetRateApp") == 1 && !hudText().contains("正在加载"); }));
    const QRegularExpression twoDecimals(QStringLiteral("^[0-9]{1,3}(,[0-9]{3})*\\.[0-9]{2}$"));
    for (const int top : {1, 2}) {
        SCOPED_TRACE(top);
        tapSegment(execution->topSegment(), top);
        auto *bars = qobject_cast<BarChartViewController *>(execution->currentViewController());
        ASSERT_TRUE(bars && bars->chartView());
        ASSERT_TRUE(waitUntil([&] { return !bars->seriesModel().isEmpty() && bars->chartView()->isVisible(); }));
        const double january = bars->seriesModel().series.first().values.first();
        ASSERT_GT(january, 0);
        // January's bar, half-way up, where a finger lands on it.
        QGraphicsView *view = bars->chartView();
        const QPointF inChart = RQChartModule::engine()->mapToPosition(view, QPointF(0, january / 2));
        const QPoint at = view->mapFromScene(inChart);
        tap(view->viewport(), at);
        ASSERT_TRUE(waitUntil([&] { return bars->marker()->isVisible(); }));
        // The bar's label rounds to two decimals; the balloon reads the same figure unrounded.
        const QString balloon = bars->marker()->label();
        EXPECT_TRUE(twoDecimals.match(bars->seriesModel().series.first().texts.first()).hasMatch());
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9]+\\.[0-9]+$")).match(balloon).hasMatch()) << balloon.toStdString();
        EXPECT_NEAR(balloon.toDouble(), january, january * 1e-12);
        EXPECT_EQ(execution->topView()->unitLabel()->text(), QStringLiteral("单位: ") + bars->seriesModel().unit);
    }
}

} // namespace
