#include "AnalysisBaseViewController.h"
#include "ApprovalTimeViewComtroller.h"
#include "BaseTableViewCell.h"
#include "LoanViewController.h"
#include "PieChartViewController.h"
#include "RQClock.h"
#include "RQTableView.h"
#include "ReportsScreenFixture.h"
#include "SegmentViewController.h"
#include "TestGeometry.h"
#include "TestSupport.h"

#include <QJsonArray>

using tvx::test::visibleRect;
using tvx::test::waitUntil;
using tvx::test::windowRect;

namespace {

// The lists under the rings and the pie end at their last row: dragging them up never leaves
// the list blank below it.
class ReportListsScrollTest : public ReportsScreenFixture
{
protected:
    void SetUp() override
    {
        ReportsScreenFixture::SetUp();
        RQClock::setFixedNow(QDateTime(QDate(2026, 5, 20), QTime(9, 30)));
        becomeZhangSan(allRights());
    }

    // Opens the report and answers its list (the table and how many rows it holds).
    RQTableView *open(const QString &report, int &rows)
    {
        if (report == QStringLiteral("员工欠款")) {
            QJsonArray debtors;
            for (int i = 1; i <= 14; ++i)
                debtors.append(QJsonObject{{"personname", QString("员工%1").arg(i)}, {"debt", QString::number(i * 100)}});
            script("queryEmpDebtInfoApp", QJsonObject{{"debt", "2500"}, {"totalamounts", "10000"}, {"empDebtInfo", debtors}});
            SegmentViewController *loans = LoanViewController::segmentViewControllerWithType(1);
            show(loans);
            rows = 10;
            return qobject_cast<LoanViewController *>(loans->viewControllers().first())->tableView();
        }
        if (report == QStringLiteral("审批时效分析")) {
            QJsonArray ranking;
            for (int i = 1; i <= 12; ++i)
                ranking.append(QJsonObject{{"personname", QString("审批人%1").arg(i)}, {"seconds", "600"}, {"total", "1"}});
            script("queryApprovalAgeingInfoApp", QJsonObject{{"place", "1"}, {"rankList", ranking}});
            SegmentViewController *approvals = ApprovalTimeViewComtroller::segmentViewController();
            show(approvals);
            rows = 10;
            return qobject_cast<ApprovalTimeViewComtroller *>(approvals->viewControllers().first())->tableView();
        }
        // 个人预算分析: four subjects, fewer rows than the list has room for.
        QJsonArray subjects;
        for (int i = 1; i <= 4; ++i)
            subjects.append(QJsonObject{{"asum", 1000 * i}, {"dimaccountid", QString("s%1").arg(i)},
                                        {"dimaccountname", QString("科目%1").arg(i)}});
        script("queryBudgetPersonApp", QJsonObject{{"TOP_C", subjects}, {"minYear", 2025}});
        auto *budget = new AnalysisBaseViewController(2);
        show(budget);
        rows = 4;
        return qobject_cast<PieChartViewController *>(budget->currentViewController())->tableView();
    }

    static QWidget *lastRow(RQTableView *table, int rows)
    {
        return table->cellForRowAtIndexPath({0, rows - 1});
    }
};

TEST_F(ReportListsScrollTest, TwoUpwardDragsStopAtTheLastRow)
{
    for (const QString &report : {QStringLiteral("员工欠款"), QStringLiteral("审批时效分析"), QStringLiteral("个人预算分析")}) {
        SCOPED_TRACE(report.toStdString());
        int rows = 0;
        RQTableView *table = open(report, rows);
        ASSERT_TRUE(table);
        ASSERT_TRUE(waitUntil([&] { return table->numberOfRowsInSection(0) == rows && hudText().isEmpty(); }));
        QWidget *viewport = table->viewport();
        const QPoint middle = viewport->rect().center();
        for (int drag = 0; drag < 2; ++drag)
            dragOnWindow(viewport, middle + QPoint(0, viewport->height() / 3), middle - QPoint(0, viewport->height() / 3));
        // The last row is on screen, and when the rows are taller than the list it sits at the
        // list's bottom edge: no empty room under it.
        QWidget *last = nullptr;
        if (!waitUntil([&] { return (last = lastRow(table, rows)) && wholeInView(last, viewport); })) {
            ADD_FAILURE() << "the last row is out of view: offset " << table->contentOffsetY() << " of content "
                          << table->contentHeight() << ", list " << viewport->height() << " high";
            m_window.reset();
            continue;
        }
        const int bottom = last->mapTo(viewport, QPoint(0, last->height())).y();
        if (table->contentOffsetY() > 0) {
            EXPECT_EQ(bottom, viewport->height());
        }
        // Nothing but the rows: no footer under them.
        EXPECT_EQ(table->contentHeight(), rows * (report == QStringLiteral("个人预算分析") ? 30 : 35));
        m_window.reset();
    }
}

// Scrolled to its end by the finger, the list's last row is seen whole on every page: inside the
// list, the page and the window, and clear of the order switch pinned over the ranking's foot.
TEST_F(ReportListsScrollTest, TheLastRowReadsWholeAboveWhatIsPinnedUnderTheList)
{
    const struct {
        QString report;
        int page;
        bool last10;
    } cases[] = {
        {QStringLiteral("员工欠款"), 0, false},
        {QStringLiteral("员工欠款"), 1, false},
        {QStringLiteral("审批时效分析"), 0, false},
        {QStringLiteral("审批时效分析"), 0, true},
        {QStringLiteral("审批时效分析"), 1, false},
        {QStringLiteral("审批时效分析"), 2, false},
    };
    for (const auto &each : cases) {
        SCOPED_TRACE(QStringLiteral("%1 page %2%3").arg(each.report).arg(each.page).arg(each.last10 ? " LAST 10" : "").toStdString());
        int rows = 0;
        open(each.report, rows);
        auto *container = qobject_cast<SegmentViewController *>(topScreen());
        ASSERT_TRUE(container);
        // The debt report's loading box holds the screen's touches until its pages answered.
        ASSERT_TRUE(waitUntil([&] { return hudText().isEmpty(); }));
        if (each.page > 0) {
            ASSERT_TRUE(tapSegment(container->segmentControl(), each.page));
        }
        BaseViewController *page = container->viewControllers().at(each.page);
        RQTableView *table = nullptr;
        QWidget *pinned = nullptr;
        if (auto *approvals = qobject_cast<ApprovalTimeViewComtroller *>(page)) {
            table = approvals->tableView();
            pinned = approvals->orderSwitch();
            if (each.last10) {
                ASSERT_TRUE(tapSegment(approvals->orderSwitch(), 1));
            }
        } else {
            table = qobject_cast<LoanViewController *>(page)->tableView();
        }
        ASSERT_TRUE(table);
        // The page has slid into the window and its rows came.
        ASSERT_TRUE(waitUntil([&] {
            return visibleRect(table).width() == table->width() && table->numberOfRowsInSection(0) == rows && hudText().isEmpty();
        }));
        QWidget *viewport = table->viewport();
        const QPoint middle = viewport->rect().center();
        for (int drag = 0; drag < 3; ++drag)
            dragOnWindow(viewport, middle + QPoint(0, viewport->height() / 3), middle - QPoint(0, viewport->height() / 3));
        QWidget *last = lastRow(table, rows);
        ASSERT_TRUE(last);
        const QRect row = windowRect(last);
        EXPECT_EQ(visibleRect(last), row) << "row " << row.top() << ".." << row.bottom() << " seen to "
                                          << visibleRect(last).bottom();
        if (pinned) {
            EXPECT_LE(row.bottom(), windowRect(pinned).top() - 1) << "under the switch from " << windowRect(pinned).top();
        }
        m_window.reset();
    }
}

} // namespace
