#include "AlertViewController.h"
#include "AnalysisCompanySelectView.h"
#include "BalloonMarker.h"
#include "DemoFault.h"
#include "DispersionAlignLabel.h"
#include "AnalysisBaseViewController.h"
#include "AnalysisBottomView.h"
#include "AnalysisTimeView.h"
#include "AnalysisTopView.h"
#include "BarChartViewController.h"
#include "InvoiceListViewController.h"
#include "LineCharViewController.h"
#include "PieCell.h"
#include "PieChartViewController.h"
#include "RQClock.h"
#include "RQMultipleOptionsController.h"
#include "RQPickerWheel.h"
#include "RQUserDefaults.h"
#include "ReportsScreenFixture.h"
#include "TestSupport.h"

#include <QAbstractButton>
#include <QPropertyAnimation>
#include <QJsonArray>
#include <QLabel>
#include <QPushButton>

using tvx::test::tapOnWindow;
using tvx::test::waitUntil;

namespace {

class AnalysisScreenTest : public ReportsScreenFixture
{
protected:
    void SetUp() override
    {
        ReportsScreenFixture::SetUp();
        RQClock::setFixedNow(QDateTime(QDate(2026, 5, 20), QTime(9, 30)));
        becomeZhangSan(allRights());
    }
    AnalysisBaseViewController *open(qint64 kind)
    {
        auto *screen = new AnalysisBaseViewController(kind);
        show(screen);
        return screen;
    }
    static QJsonObject compositionReply()
    {
        QJsonArray top;
        const double amounts[] = {300, 200, 150, 100, 50};
        for (int i = 0; i < 5; ++i)
            top.append(QJsonObject{{"asum", amounts[i]}, {"bsum", amounts[i] * 2}, {"dimaccountid", QString("s%1").arg(i + 1)},
                                   {"dimaccountname", QString("科目%1").arg(i + 1)}});
        return {{"topA", top}, {"topB", top}, {"sum", QJsonObject{{"asum", 1000}, {"bsum", 2000}}}, {"minYear", 2024}};
    }
    static PieChartViewController *pie(AnalysisBaseViewController *screen)
    {
        return qobject_cast<PieChartViewController *>(screen->currentViewController());
    }
    static QAbstractButton *button(AlertViewController *alert, const QString &title)
    {
        for (QAbstractButton *b : alert->buttons()) {
            if (b->text() == title)
                return b;
        }
        return nullptr;
    }
    // The answer of the last request is in the pie: its spinner is gone and at least `rows` rows
    // are shown where the list laid them out. A row made with the answer is shown and placed only
    // after the list's next layout; until then a tap would land on what lies under it.
    static bool answerShown(PieChartViewController *chart, qsizetype rows)
    {
        const QList<PieCell *> cells = chart->cells();
        if (!hudText().isEmpty() || cells.size() < rows)
            return false;
        for (qsizetype i = 0; i < cells.size(); ++i) {
            if (!cells.at(i)->isVisible() || (i > 0 && cells.at(i)->y() <= cells.at(i - 1)->y()))
                return false;
        }
        return true;
    }
    // Picks the year and month on the open picker and confirms.
    void pick(AnalysisBaseViewController *screen, const QString &year, int month)
    {
        YearMonthPickerView *picker = screen->picker();
        ASSERT_TRUE(picker);
        ASSERT_TRUE(waitUntil([&] { return picker->isShown(); }));
        picker->yearWheel()->setCurrentIndex(int(picker->years().indexOf(year)));
        picker->secondWheel()->setCurrentIndex(month - 1);
        ASSERT_TRUE(tapOnWindow(picker->okButton()));
    }
};

TEST_F(AnalysisScreenTest, CompositionAsksForTheMonthsSoFarAndGathersTheRest)
{
    script("queryBudgetCompriseApp", compositionReply());
    AnalysisBaseViewController *screen = open(1);
    EXPECT_EQ(screen->title(), "预算构成分析");
    ASSERT_TRUE(waitUntil([&] { return requests("queryBudgetCompriseApp") == 1; }));
    const auto request = m_session.backend().lastRequest("queryBudgetCompriseApp");
    const QStringList keys{"deptid", "orgid", "year", "frommonth", "tomonth", "type", "deptName"};
    const QStringList want{"D01", "O01", "2026", "1", "05", "B", "财务部"};
    for (int i = 0; i < keys.size(); ++i)
        EXPECT_EQ(request.field(keys.at(i)), want.at(i)) << keys.at(i).toStdString();

    ASSERT_TRUE(tapSegment(screen->topSegment(), 1));
    PieChartViewController *actual = pie(screen);
    ASSERT_TRUE(waitUntil([&] { return actual->slices().size() == 6; }));
    EXPECT_EQ(actual->centerText(), "1000.00元");
    EXPECT_EQ(actual->rows().last().name, "其它");
    EXPECT_EQ(actual->rows().last().amount, "200.00元");
    EXPECT_EQ(actual->slices().first().color, QColor("#cae07b"));
    EXPECT_EQ(actual->timeView()->leftLabel()->text(), "2026年1月");
    // Today's month is held as "05" and shown so.
    EXPECT_EQ(actual->timeView()->rightLabel()->text(), "2026年05月");
    // The pie takes half the screen's view; the period line reaches 5 points into its foot and
    // the list starts 15 points below the line.
    const QRect pieFrame = actual->chartArea()->geometry();
    EXPECT_EQ(pieFrame.height(), actual->height() / 2);
    EXPECT_EQ(actual->timeView()->geometry(), QRect((actual->width() - 205) / 2, pieFrame.y() + pieFrame.height() - 5, 205, 25));
    EXPECT_EQ(actual->tableView()->y(), actual->timeView()->y() + 25 + 15);
    // The bottom tabs stand 112 above the screen's foot, the chart ending 2 points above them.
    EXPECT_EQ(screen->bottomSegment()->geometry(), QRect(15, 667 - 112, 375 - 30, 30));
    EXPECT_EQ(actual->mapTo(screen, QPoint(0, actual->height())).y(), 667 - 112 - 2);
    EXPECT_TRUE(m_window->rect().contains(QRect(screen->bottomSegment()->mapTo(m_window.get(), QPoint()), QSize(345, 30))));
    screenshot("reports-composition.png");

    // The start moved after the end: the end goes to December and the user is told.
    ASSERT_TRUE(tapOnWindow(actual->timeView()->leftView()));
    pick(screen, "2026年", 8);
    AlertViewController *alert = screen->periodAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->titleLabel()->text(), "注意");
    EXPECT_EQ(alert->messageLabel()->text(), "因您所选的开始时间月份晚于结束时间月份,系统已经为您自动调整时间段");
    ASSERT_TRUE(button(alert, "不再提示"));
    ASSERT_TRUE(button(alert, "知道了"));
    const int before = requests("queryBudgetCompriseApp");
    ASSERT_TRUE(tapOnWindow(button(alert, "知道了")));
    ASSERT_TRUE(waitUntil([&] { return requests("queryBudgetCompriseApp") == before + 1; }));
    EXPECT_EQ(lastField("queryBudgetCompriseApp", "frommonth"), "8");
    EXPECT_EQ(lastField("queryBudgetCompriseApp", "tomonth"), "12");
    EXPECT_TRUE(RQUserDefaults::shouldShowAnalysisTimeAlert());
    EXPECT_TRUE(waitUntil([&] { return actual->timeView()->leftLabel()->text() == QStringLiteral("2026年8月"); }));
    EXPECT_EQ(actual->timeView()->rightLabel()->text(), "2026年12月");

    // "其它" opens the composition of the subjects it gathers, once the answer for the new
    // period has replaced the rows and they are laid out.
    ASSERT_TRUE(waitUntil([&] { return answerShown(actual, 6); }));
    ASSERT_TRUE(tapOnWindow(actual->cells().last()));
    auto *detail = qobject_cast<AnalysisBaseViewController *>(topScreen());
    ASSERT_TRUE(detail && detail != screen);
    EXPECT_EQ(detail->chartType(), 3);
    EXPECT_EQ(detail->title(), "其它");
    ASSERT_TRUE(waitUntil([&] { return requests("queryBudgetCompriseInfoApp") == 1; }));
    EXPECT_EQ(lastField("queryBudgetCompriseInfoApp", "subjectcode"), "s1,s2,s3,s4,s5");
    EXPECT_EQ(lastField("queryBudgetCompriseInfoApp", "datatype"), "A");
    EXPECT_EQ(lastField("queryBudgetCompriseInfoApp", "frommonth"), "8");
    EXPECT_EQ(detail->topSegment()->selectedSegmentIndex(), 1);
}

// A period without amounts says so in the pie rather than leave it blank; the next period with
// amounts clears the words.
TEST_F(AnalysisScreenTest, AnEmptyCompositionSaysThereIsNoData)
{
    script("queryBudgetCompriseApp", QJsonObject{{"topA", QJsonArray()}, {"topB", QJsonArray()},
                                                 {"sum", QJsonObject{{"asum", 0}, {"bsum", 0}}}, {"minYear", 2024}});
    AnalysisBaseViewController *screen = open(1);
    ASSERT_TRUE(waitUntil([&] { return requests("queryBudgetCompriseApp") == 1 && hudText().isEmpty(); }));
    const auto wordsShown = [&] {
        for (QLabel *label : pie(screen)->findChildren<QLabel *>()) {
            if (label->isVisible() && label->text() == QStringLiteral("该时间段暂无数据"))
                return true;
        }
        return false;
    };
    ASSERT_TRUE(waitUntil(wordsShown));
    EXPECT_TRUE(pie(screen)->cells().isEmpty());
}

TEST_F(AnalysisScreenTest, AnUnansweredPeriodAlertClosesItselfAndTheAdjustedPeriodIsAsked)
{
    AnalysisBaseViewController *screen = open(1);
    ASSERT_TRUE(waitUntil([&] { return requests("queryBudgetCompriseApp") == 1; }));
    ASSERT_TRUE(tapOnWindow(pie(screen)->timeView()->rightView()));
    pick(screen, "2025年", 3);
    ASSERT_TRUE(screen->periodAlert());
    EXPECT_EQ(screen->periodAlert()->messageLabel()->text(), "因您所选的开始时间与结束时间年份不一致,系统已经为您自动调整时间段");
    // Nothing waits for the alert: the screen goes on answering while it shows.
    EXPECT_EQ(requests("queryBudgetCompriseApp"), 1);
    ASSERT_TRUE(waitUntil([&] { return requests("queryBudgetCompriseApp") == 2; }, 8000));
    EXPECT_FALSE(screen->periodAlert());
    EXPECT_EQ(lastField("queryBudgetCompriseApp", "year"), "2025");
    EXPECT_EQ(lastField("queryBudgetCompriseApp", "frommonth"), "1");
    EXPECT_EQ(lastField("queryBudgetCompriseApp", "tomonth"), "3");

    // "不再提示" silences later adjustments.
    ASSERT_TRUE(tapOnWindow(pie(screen)->timeView()->leftView()));
    pick(screen, "2025年", 6);
    ASSERT_TRUE(screen->periodAlert());
    ASSERT_TRUE(tapOnWindow(button(screen->periodAlert(), "不再提示")));
    ASSERT_TRUE(waitUntil([&] { return requests("queryBudgetCompriseApp") == 3; }));
    EXPECT_FALSE(RQUserDefaults::shouldShowAnalysisTimeAlert());
    ASSERT_TRUE(tapOnWindow(pie(screen)->timeView()->rightView()));
    pick(screen, "2025年", 2);
    EXPECT_FALSE(screen->periodAlert());
    ASSERT_TRUE(waitUntil([&] { return requests("queryBudgetCompriseApp") == 4; }));
    EXPECT_EQ(lastField("queryBudgetCompriseApp", "frommonth"), "1");
}

TEST_F(AnalysisScreenTest, ExecutionDrawsRatesActualsAndYearsFromOneAnswer)
{
    QJsonObject y2026{{"YEARNAME", "2026"}, {"AM1", 123456}, {"BM1", 200000}};
    for (int q = 1; q <= 4; ++q)
        y2026.insert(QString("BQ%1").arg(q), 600000);
    y2026.insert("AQ1", 123456);
    script("queryBudgetRateApp", QJsonObject{{"arrData", QJsonArray{y2026}}});
    AnalysisBaseViewController *screen = open(0);
    EXPECT_EQ(screen->title(), "预算执行分析");
    ASSERT_TRUE(waitUntil([&] { return requests("queryBudgetRateApp") == 1; }));
    EXPECT_EQ(lastField("queryBudgetRateApp", "subjectid"), "0");
    EXPECT_EQ(lastField("queryBudgetRateApp", "deptid"), "D01");
    EXPECT_EQ(lastField("queryBudgetRateApp", "orgid"), "O01");
    EXPECT_EQ(lastField("queryBudgetRateApp", "deptName"), "财务部");
    auto *line = qobject_cast<LineCharViewController *>(screen->currentViewController());
    ASSERT_TRUE(line);
    ASSERT_TRUE(waitUntil([&] { return !line->seriesModel().isEmpty(); }));
    EXPECT_EQ(QString::number(line->seriesModel().series.first().values.first(), 'f', 2), "61.73");
    EXPECT_EQ(line->seriesModel().series.first().label, "2026年");
    screenshot("reports-execution.png");

    ASSERT_TRUE(tapSegment(screen->topSegment(), 1));
    auto *bars = qobject_cast<BarChartViewController *>(screen->currentViewController());
    ASSERT_TRUE(bars);
    EXPECT_EQ(bars->seriesModel().unit, "万元");
    EXPECT_EQ(QString::number(bars->seriesModel().series.first().values.first(), 'f', 2), "12.35");
    EXPECT_EQ(screen->topView()->unitLabel()->text(), "单位: 万元");
    EXPECT_TRUE(screen->topView()->unitLabel()->isVisible());
    bars->selectBar(0, 0);
    // The balloon shows the bar's figure in the unit unrounded, at least 80 × 40; the bar's label rounds it.
    EXPECT_EQ(bars->marker()->label(), "12.3456");
    EXPECT_EQ(bars->seriesModel().series.first().texts.first(), "12.35");
    screenshot("reports-execution-bars.png");
    EXPECT_GE(bars->marker()->size().width(), 80);
    EXPECT_TRUE(bars->marker()->isVisible());

    ASSERT_TRUE(tapSegment(screen->bottomSegment(), 2));
    EXPECT_EQ(bars->seriesModel().categories, (QStringList{"2024", "2025", "2026"}));
    EXPECT_EQ(bars->seriesModel().series.first().label, "2024 - 2026");
    EXPECT_FALSE(screen->bottomView()->oneButton()->isEnabled());
    ASSERT_TRUE(tapSegment(screen->bottomSegment(), 0));
    EXPECT_TRUE(screen->bottomView()->oneButton()->isEnabled());
    ASSERT_TRUE(tapOnWindow(screen->bottomView()->threeButton()));
    EXPECT_EQ(bars->seriesModel().series.size(), 3);
    EXPECT_EQ(bars->seriesModel().series.at(2).label, "2024年");
    // Tabs and granularity never ask again.
    EXPECT_EQ(requests("queryBudgetRateApp"), 1);
}

// A new top tab dissolves from the chart on show into the next over 0.3 seconds; meanwhile
// neither tab bar takes a touch, and both do again once it has finished.
TEST_F(AnalysisScreenTest, ChartsCrossDissolveWhileTheTabBarsHoldTheirTouches)
{
    AnalysisBaseViewController::setTransitionDuration(300);
    AnalysisBaseViewController *screen = open(0);
    ASSERT_TRUE(waitUntil([&] { return requests("queryBudgetRateApp") == 1 && hudText().isEmpty(); }));
    BaseViewController *rates = screen->currentViewController();
    ASSERT_TRUE(tapSegment(screen->topSegment(), 1));
    ASSERT_TRUE(screen->isTransitioning());
    QPropertyAnimation *fade = screen->transitionAnimation();
    ASSERT_TRUE(fade);
    EXPECT_EQ(fade->duration(), 300);
    EXPECT_EQ(fade->startValue().toDouble(), 1.0);
    EXPECT_EQ(fade->endValue().toDouble(), 0.0);
    auto *cover = screen->findChild<QLabel *>(QStringLiteral("transitionCover"));
    ASSERT_TRUE(cover);
    EXPECT_EQ(cover->geometry(), rates->geometry()) << "the chart that was on show fades out where it stood";
    EXPECT_TRUE(qobject_cast<BarChartViewController *>(screen->currentViewController())->isVisible());
    // Held still, so no clock decides the test: taps on both bars change nothing.
    fade->pause();
    ASSERT_TRUE(tapSegment(screen->topSegment(), 2));
    ASSERT_TRUE(tapSegment(screen->bottomSegment(), 1));
    EXPECT_EQ(screen->topSegment()->selectedSegmentIndex(), 1);
    EXPECT_EQ(screen->bottomSegment()->selectedSegmentIndex(), 0);
    fade->setCurrentTime(fade->duration());
    ASSERT_TRUE(waitUntil([&] { return !screen->isTransitioning(); }));
    ASSERT_TRUE(waitUntil([&] {
        QLabel *left = screen->findChild<QLabel *>(QStringLiteral("transitionCover"));
        return !left || left->isHidden();
    }));
    ASSERT_TRUE(tapSegment(screen->bottomSegment(), 1));
    EXPECT_EQ(screen->bottomSegment()->selectedSegmentIndex(), 1);
    ASSERT_TRUE(tapSegment(screen->topSegment(), 2));
    EXPECT_EQ(screen->topSegment()->selectedSegmentIndex(), 2);
}

TEST_F(AnalysisScreenTest, ChosenDepartmentsAskAgainWithoutTheUsersDepartmentName)
{
    AnalysisBaseViewController *screen = open(0);
    ASSERT_TRUE(waitUntil([&] { return requests("queryBudgetRateApp") == 1 && hudText().isEmpty(); }));
    ASSERT_TRUE(tapOnWindow(screen->topView()->companyView()));
    auto *chooser = qobject_cast<RQMultipleOptionsController *>(topScreen());
    ASSERT_TRUE(chooser);
    EXPECT_EQ(chooser->title(), "选择部门");
    ASSERT_TRUE(waitUntil([&] { return chooser->dataSource().dataList.size() > 3; }));
    const MultipleOptionsEntity first = chooser->dataSource().dataList.at(1);
    const MultipleOptionsEntity second = chooser->dataSource().dataList.at(3);
    chooser->selectRow(1);
    chooser->selectRow(3);
    ASSERT_TRUE(tapOnWindow(chooser->confirmButton()));
    ASSERT_TRUE(waitUntil([&] { return requests("queryBudgetRateApp") == 2; }));
    EXPECT_EQ(lastField("queryBudgetRateApp", "deptid"), first.ID + "," + second.ID);
    EXPECT_EQ(lastField("queryBudgetRateApp", "deptName"), "");
    EXPECT_EQ(lastField("queryBudgetRateApp", "orgid"), "O01");
    EXPECT_EQ(screen->topView()->companyName(), first.name + "、" + second.name);
}

// The report menu's analyses start on today's period whatever period they were handed before
// they loaded; only the drill-down keeps the one it is given.
TEST_F(AnalysisScreenTest, TheMenusAnalysesStartOnTodaysPeriod)
{
    TimeInformation handed;
    handed.setStartMonthInfo(YQMInformation::monthPeriod("2025", "3"));
    handed.setEndMonthInfo(YQMInformation::monthPeriod("2025", "9"));
    const struct {
        qint64 kind;
        const char *action, *field, *value;
    } kinds[] = {{1, "queryBudgetCompriseApp", "year", "2026"}, {2, "queryBudgetPersonApp", "fromdate", "2026-01-01"}};
    for (const auto &k : kinds) {
        SCOPED_TRACE(k.action);
        auto *screen = new AnalysisBaseViewController(k.kind);
        screen->setTimeInformation(handed);
        show(screen);
        ASSERT_TRUE(waitUntil([&] { return requests(k.action) == 1; }));
        EXPECT_EQ(lastField(k.action, k.field), k.value);
        EXPECT_EQ(screen->timeInformation().startMonthInfo().year, "2026");
    }
}

TEST_F(AnalysisScreenTest, PersonalBudgetAsksForThePeriodAndTheReimbursement)
{
    AnalysisBaseViewController *screen = open(2);
    EXPECT_EQ(screen->title(), "个人预算分析");
    ASSERT_TRUE(waitUntil([&] { return requests("queryBudgetPersonApp") == 1; }));
    const auto first = m_session.backend().lastRequest("queryBudgetPersonApp");
    EXPECT_EQ(first.field("fromdate"), "2026-01-01");
    EXPECT_EQ(first.field("todate"), "2026-06-01");
    EXPECT_EQ(first.field("userid"), "E001");
    EXPECT_EQ(first.field("reimburse"), "0");
    EXPECT_FALSE(pie(screen)->orgView()->isVisible());
    ASSERT_TRUE(waitUntil([&] { return !pie(screen)->slices().isEmpty(); }));
    screenshot("reports-personal-budget.png");

    ASSERT_TRUE(tapSegment(screen->bottomSegment(), 1));
    ASSERT_TRUE(waitUntil([&] { return requests("queryBudgetPersonApp") == 2; }));
    EXPECT_EQ(lastField("queryBudgetPersonApp", "fromdate"), "2026-04-01");
    EXPECT_EQ(lastField("queryBudgetPersonApp", "todate"), "2026-07-01");
    ASSERT_TRUE(tapSegment(screen->topSegment(), 1));
    ASSERT_TRUE(waitUntil([&] { return requests("queryBudgetPersonApp") == 3; }));
    EXPECT_EQ(lastField("queryBudgetPersonApp", "reimburse"), "1");

    // A subject row opens the user's reimbursed bills of that subject.
    PieChartViewController *reimbursed = pie(screen);
    // The rows are made with the answer and shown once the chart has laid them out.
    ASSERT_TRUE(waitUntil([&] { return answerShown(reimbursed, 1); }));
    ASSERT_TRUE(tapOnWindow(reimbursed->cells().first()));
    auto *list = qobject_cast<InvoiceListViewController *>(topScreen());
    ASSERT_TRUE(list);
    EXPECT_EQ(list->type(), 4);
    ASSERT_TRUE(waitUntil([&] { return requests("queryBudgetBillDetailApp") == 1; }));
    EXPECT_EQ(lastField("queryBudgetBillDetailApp", "reimburse"), "1");
    EXPECT_EQ(lastField("queryBudgetBillDetailApp", "subjectid"), reimbursed->rows().first().subjectId);
}

// A tab change cancels the request still on its way: the cancelled one says nothing (no
// "请求服务器失败, 请重试" over the new spinner, no "该时间段暂无数据" on its pie) and only the new
// answer reaches a pie.
TEST_F(AnalysisScreenTest, OnlyTheLatestRequestReachesThePie)
{
    QJsonArray subjects;
    for (int i = 1; i <= 3; ++i)
        subjects.append(QJsonObject{{"asum", 1000 * i}, {"dimaccountid", QString("s%1").arg(i)}, {"dimaccountname", QString("科目%1").arg(i)}});
    const struct {
        qint64 kind;
        const char *action;
        QJsonObject reply;
        const char *centre;
    } cases[] = {
        {1, "queryBudgetCompriseApp", compositionReply(), "1000.00元"},
        {2, "queryBudgetPersonApp", QJsonObject{{"TOP_A", subjects}, {"TOP_B", subjects}, {"TOP_C", subjects}}, "6000.00元"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.kind);
        script(c.action, c.reply);
        // The first request is held back long enough to be cancelled on its way.
        m_session.backend().injectFault(c.action, DemoFault::delay(5000), 1);
        AnalysisBaseViewController *screen = open(c.kind);
        auto *first = qobject_cast<PieChartViewController *>(screen->charts().first());
        ASSERT_TRUE(waitUntil([&] { return requests(c.action) == 1; }));
        ASSERT_TRUE(tapSegment(screen->topSegment(), 1));
        EXPECT_EQ(hudText(), "正在加载数据");
        ASSERT_TRUE(waitUntil([&] { return !pie(screen)->slices().isEmpty(); }));
        EXPECT_NE(pie(screen), first);
        EXPECT_EQ(pie(screen)->centerText(), c.centre);
        EXPECT_TRUE(first->slices().isEmpty());
        EXPECT_TRUE(first->noDataText().isEmpty());
        EXPECT_NE(hudText(), "请求服务器失败, 请重试");
        m_window.reset();
        m_session.backend().clearFaults();
    }
}

} // namespace
