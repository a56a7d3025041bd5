/*
 * Walks from the report menu into the loan and debt reports and checks what each step asks the
 * backend and what it shows. The user's rights decide the menu's entries, so becomeZhangSan runs
 * before a menu or report is built, and scripted replies are queued before the screen that will
 * ask for them. A debt report holds two pages, one for the year and one for the whole, each with
 * its own request, department and answer. Several tests rely on that separation: a choice or a
 * failure on one page must leave the other as it was. Taps and drags wait until the HUD is empty
 * where a loading box would swallow them.
 */
#include "AnalysisCompanySelectView.h"
#include "BaseImageView.h"
#include "CircleView.h"
#include "DemoEnvelope.h"
#include "CostSelectCell.h"
#include "CostSelectViewController.h"
#include "InvoiceListViewController.h"
#include "LoanCell.h"
#include "LoanViewController.h"
#include "RQTableView.h"
#include "RQMultipleOptionsController.h"
#include "RQWarningView.h"
#include "ReportsScreenFixture.h"
#include "SegmentViewController.h"
#include "TestSupport.h"

#include <QJsonArray>
#include <QLabel>
#include <cmath>

using tvx::test::tapOnWindow;
using tvx::test::waitUntil;

namespace {

class ReportMenuLoanTest : public ReportsScreenFixture
{
protected:
    CostSelectViewController *showMenu()
    {
        auto *menu = new CostSelectViewController();
        show(menu);
        return menu;
    }
    static QStringList titles(CostSelectViewController *menu)
    {
        QStringList list;
        for (CostSelectCell *cell : menu->cells())
            list << cell->title();
        return list;
    }
    static QJsonObject debtReply()
    {
        // Fourteen debtors exceed the ten rows shown, and 2500 of 10000 gives a ratio of exactly
        // one quarter for the ring. Debtor i owes i * 100 under the login name e followed by i, so
        // a row can be traced to its request.
        QJsonArray debtors;
        for (int i = 1; i <= 14; ++i)
            debtors.append(QJsonObject{{"personname", QString("员工%1").arg(i)}, {"loginname", QString("e%1").arg(i)},
                                       {"debt", QString::number(i * 100)}});
        return {{"debt", "2500"}, {"totalamounts", "10000"}, {"empDebtInfo", debtors}};
    }
};

TEST_F(ReportMenuLoanTest, MenuOffersTheReportsOfTheRightsInItsOwnOrder)
{
    // A right counts only with its exact .app ending: the third case has one name without an
    // ending and one with .APP, and yields no entry, just like having no rights at all.
    struct Case {
        QStringList rights;
        QStringList titles;
    } cases[] = {
        {allRights(), {"预算执行分析", "预算构成分析", "个人预算分析", "审批时效分析", "个人借款", "员工欠款"}},
        {{"queryEmpDebtInfoApp.app"}, {"员工欠款"}},
        {{"queryEmpDebtInfoApp", "queryBudgetRateApp.APP"}, {}},
        {{}, {}},
    };
    for (const Case &c : cases) {
        // The menu is built anew for each case, after the rights are set, so its cells reflect the
        // rights of that case.
        becomeZhangSan(c.rights);
        CostSelectViewController *menu = showMenu();
        EXPECT_EQ(menu->title(), "报表汇总");
        EXPECT_EQ(titles(menu), c.titles);
        // The warning takes the place of the entries: it exists exactly when no title is expected.
        EXPECT_EQ(menu->warningView() != nullptr, c.titles.isEmpty());
        if (c.titles.size() == 6)
            screenshot("reports-menu.png");
    }
    // The half pixels are kept here and dropped only when a cell is laid out, where the menu
    // grid's test expects 142 by 171.
    EXPECT_DOUBLE_EQ(CostSelectViewController::itemSize(375).width(), 142.5);
    EXPECT_DOUBLE_EQ(CostSelectViewController::itemSize(375).height(), 171.5);
}

TEST_F(ReportMenuLoanTest, DebtEntryLogsTheVisitAndAsksForTheYearAndTheWhole)
{
    becomeZhangSan({"queryEmpDebtInfoApp.app"});
    script("queryEmpDebtInfoApp", debtReply());
    CostSelectViewController *menu = showMenu();
    ASSERT_EQ(menu->cells().size(), 1);
    ASSERT_TRUE(tapOnWindow(menu->cells().first()));
    auto *report = qobject_cast<SegmentViewController *>(topScreen());
    ASSERT_TRUE(report);
    EXPECT_EQ(report->title(), "员工欠款");
    // One request for each of the two pages, told apart below by their timedim.
    ASSERT_TRUE(waitUntil([&] { return requests("queryEmpDebtInfoApp") == 2; }));
    // The visit's log record travels beside the report's requests and may arrive after them.
    ASSERT_TRUE(waitUntil([&] { return requests("logOperationApp") == 1; }));
    const auto log = m_session.backend().lastRequest("logOperationApp");
    EXPECT_EQ(log.field("typeCode"), "M00009");
    EXPECT_EQ(log.field("typeName"), "APP员工借款报表查询");
    EXPECT_EQ(log.field("reportValue"), "张三查询员工借款报表");
    QStringList timedims;
    for (const auto &request : m_session.backend().requests("queryEmpDebtInfoApp")) {
        timedims << request.field("timedim");
        EXPECT_EQ(request.field("year"), QString::number(QDate::currentDate().year()));
        EXPECT_EQ(request.field("deptid"), "D01");
    }
    // Either page may ask first, so the values are sorted before they are compared.
    timedims.sort();
    EXPECT_EQ(timedims, (QStringList{"ALL", "YEAR"}));

    auto *page = qobject_cast<LoanViewController *>(report->viewControllers().first());
    // The reply has fourteen debtors and the page keeps the first ten.
    ASSERT_TRUE(waitUntil([&] { return page->rowWidgets().size() == 10; }));
    EXPECT_EQ(page->middleLabel()->text(), "2500  元");
    EXPECT_EQ(page->bottomLabel()->text(), "总借款    10000  元");
    // A quarter of the ring, from the top to the right.
    EXPECT_DOUBLE_EQ(page->circleView()->startRadian, -M_PI / 2);
    // 2500 / 10000 = 0.25 of a full turn is π/2, and -π/2 + π/2 = 0. The tolerance absorbs
    // floating-point rounding around zero.
    EXPECT_NEAR(page->circleView()->endRadian, 0.0, 1e-9);
    // The smallest debt comes first because the reply lists it first: the page keeps the order it
    // was given.
    EXPECT_EQ(page->loanShowDatas().first().leftString, "员工1");
    EXPECT_EQ(page->loanShowDatas().first().rightString, "100元");
    EXPECT_TRUE(page->companyView()->isVisible());
    // The table's height is measured on the screen (667), not on the page below the tabs.
    const int d = page->circleView()->width();
    EXPECT_EQ(page->tableView()->geometry().topLeft(), QPoint(10, d + 100));
    // The ring's width cancels out of the bottom edge: d + 100 + 667 - d - 214 = 553.
    EXPECT_EQ(page->tableView()->height(), 667 - d - 214);
    // The rows are shown once the page has laid them out: a tap before would land under them.
    ASSERT_TRUE(waitUntil([&] {
        return hudText().isEmpty() && page->rowWidgets().at(1)->isVisible() && page->rowWidgets().at(1)->y() > page->rowWidgets().at(0)->y();
    }));
    screenshot("reports-debts.png");

    // The list follows the finger down to the tenth debtor, on a page too short for ten rows.
    RQTableView *rows = page->tableView();
    QWidget *tenth = page->rowWidgets().last();
    // The tenth row has to start out of view, or the drag below would prove nothing.
    ASSERT_FALSE(wholeInView(tenth, rows->viewport()));
    const QPoint middle = rows->viewport()->rect().center();
    dragOnWindow(rows->viewport(), middle, middle - QPoint(0, 300));
    ASSERT_TRUE(waitUntil([&] { return wholeInView(tenth, rows->viewport()); }));
    EXPECT_EQ(qobject_cast<LoanCell *>(tenth)->leftLabel()->text(), "员工10");
    EXPECT_EQ(qobject_cast<LoanCell *>(tenth)->rightLabel()->text(), "1000元");
    // The list goes back to its top, because the tap below aims at the second row, which the first
    // drag may have moved out of reach.
    dragOnWindow(rows->viewport(), middle, middle + QPoint(0, 300));
    ASSERT_TRUE(waitUntil([&] { return rows->contentOffsetY() == 0; }));

    // A debtor's row opens the unpaid loan bills of that colleague.
    ASSERT_TRUE(tapOnWindow(page->rowWidgets().at(1)));
    auto *list = qobject_cast<InvoiceListViewController *>(topScreen());
    ASSERT_TRUE(list);
    EXPECT_EQ(list->title(), "未还清的借款单");
    EXPECT_EQ(list->type(), 5);
    ASSERT_TRUE(waitUntil([&] { return requests("queryPersonalLoansDetailApp") == 1; }));
    // Row index 1 is the second debtor, so the bills are asked for by the login name e2 and not by
    // the displayed name.
    EXPECT_EQ(lastField("queryPersonalLoansDetailApp", "username"), "e2");
    EXPECT_EQ(lastField("queryPersonalLoansDetailApp", "repayment"), "2");
}

// Six reports, with the grid's insets, need more than a phone's height: the grid follows the
// finger to its end.
TEST_F(ReportMenuLoanTest, TheMenuGridFollowsTheFingerAndShowsItsPictures)
{
    becomeZhangSan(allRights());
    CostSelectViewController *menu = showMenu();
    // The checks below use fixed positions up to index 5, so the count is asserted first.
    ASSERT_EQ(menu->cells().size(), 6);
    for (CostSelectCell *cell : menu->cells())
        EXPECT_TRUE(cell->contentImageView()->hasImage()) << cell->image().toStdString();
    EXPECT_EQ(menu->cells().at(2)->image(), "analysis_01");
    EXPECT_EQ(menu->cells().at(5)->image(), "analysis_05");
    EXPECT_EQ(menu->cells().first()->size(), QSize(142, 171));
    RQTableView *grid = menu->collectionView();
    ASSERT_TRUE(grid);
    // Without content taller than the viewport there would be no scroll range, and the end offset
    // expected below would be zero from the start.
    ASSERT_GT(grid->contentHeight(), grid->viewport()->height());
    const QPoint middle = grid->viewport()->rect().center();
    dragOnWindow(grid->viewport(), middle, middle - QPoint(0, 200));
    // The furthest offset is the content's height less the viewport's. Reaching it exactly shows
    // that the 200 pixel drag covers the whole range and that the grid stops at its end.
    ASSERT_TRUE(waitUntil([&] { return grid->contentOffsetY() == grid->contentHeight() - grid->viewport()->height(); }))
        << grid->contentOffsetY();
    QWidget *last = menu->cells().last();
    EXPECT_TRUE(wholeInView(last, grid->viewport()));
    // The tap comes after the scroll on purpose: it shows that a cell brought into view by
    // dragging still opens its own report.
    ASSERT_TRUE(tapOnWindow(last));
    EXPECT_EQ(topScreen()->title(), "员工欠款");
}

TEST_F(ReportMenuLoanTest, PersonalLoansShowThreeRowsFromTheDemoLoans)
{
    // No reply is scripted, so the figures come from the demo backend's own loans for this user.
    becomeZhangSan(allRights());
    auto *report = LoanViewController::segmentViewControllerWithType(0);
    show(report);
    EXPECT_EQ(report->title(), "个人借款");
    auto *page = qobject_cast<LoanViewController *>(report->viewControllers().first());
    ASSERT_TRUE(waitUntil([&] { return page->rowWidgets().size() == 3; }));
    // The department bar belongs to the debt report of type 1. Personal loans, type 0, concern the
    // user alone and hide it.
    EXPECT_FALSE(page->companyView()->isVisible());
    EXPECT_EQ(page->loanShowDatas().at(0).leftString, "总借款金额");
    // The manager holds no loans in the demo: a zero total draws no arc.
    EXPECT_DOUBLE_EQ(page->ratio(), 0.0);
    EXPECT_EQ(page->loanShowDatas().at(2).rightString, "0.00元");
}

TEST_F(ReportMenuLoanTest, ADepartmentChosenOnOnePageLeavesTheOtherOnTheUsersOwn)
{
    becomeZhangSan({"queryEmpDebtInfoApp.app"});
    auto *report = LoanViewController::segmentViewControllerWithType(1);
    show(report);
    auto *year = qobject_cast<LoanViewController *>(report->viewControllers().at(0));
    auto *all = qobject_cast<LoanViewController *>(report->viewControllers().at(1));
    // The spinner blocks touches until both pages have their answers.
    ASSERT_TRUE(waitUntil([&] { return requests("queryEmpDebtInfoApp") == 2 && hudText().isEmpty(); }));
    ASSERT_TRUE(tapOnWindow(year->companyView()));
    auto *chooser = qobject_cast<RQMultipleOptionsController *>(topScreen());
    ASSERT_TRUE(chooser);
    EXPECT_EQ(chooser->title(), "选择部门");
    ASSERT_TRUE(waitUntil([&] { return chooser->dataSource().dataList.size() > 2; }));
    // A copy and not a reference, because it is compared after the chooser has been confirmed and
    // may be gone. Index 2 is valid thanks to the wait for more than two entries.
    const MultipleOptionsEntity market = chooser->dataSource().dataList.at(2);
    chooser->selectRow(2);
    ASSERT_TRUE(tapOnWindow(chooser->confirmButton()));
    // Two requests came from opening the report, so a third means that a single page asked again.
    // Its timedim, YEAR, identifies it as the page where the choice was made.
    ASSERT_TRUE(waitUntil([&] { return requests("queryEmpDebtInfoApp") == 3; }));
    EXPECT_EQ(lastField("queryEmpDebtInfoApp", "deptid"), market.ID);
    EXPECT_EQ(lastField("queryEmpDebtInfoApp", "timedim"), "YEAR");
    EXPECT_EQ(year->companyView()->companyName(), market.name);
    EXPECT_EQ(all->companyView()->companyName(), "财务部");
    // The second page has had its answer by now, yet result() is empty there, since no department
    // was chosen on it.
    EXPECT_FALSE(all->result().has_value());
    // The demo company's debtors of that department, the largest debt first.
    ASSERT_TRUE(waitUntil([&] { return !year->rowWidgets().isEmpty(); }));
    EXPECT_LE(year->rowWidgets().size(), 10);
}

TEST_F(ReportMenuLoanTest, AFailedAnswerKeepsWhatThePageShowed)
{
    becomeZhangSan({"queryEmpDebtInfoApp.app"});
    // The failure is queued before the report opens, because showing it sends the requests.
    m_session.backend().scriptReply("queryEmpDebtInfoApp", DemoEnvelope::failure("AP4000", "部门不存在"));
    auto *report = LoanViewController::segmentViewControllerWithType(1);
    show(report);
    auto *page = qobject_cast<LoanViewController *>(report->viewControllers().first());
    ASSERT_TRUE(waitUntil([&] { return requests("queryEmpDebtInfoApp") == 2; }));
    ASSERT_TRUE(waitUntil([&] { return hudText() == "部门不存在"; }));
    // These are the texts of a page that has shown no answer. The spacing matters: an answered
    // page writes the total with two spaces before 元, as in 10000  元, so a label refilled with a
    // zero would not match.
    EXPECT_EQ(page->middleLabel()->text(), "0  元");
    EXPECT_EQ(page->bottomLabel()->text(), "总借款     0元");
}

TEST_F(ReportMenuLoanTest, OnePagesFailureStaysWhenTheOtherPageAnswersAfterIt)
{
    becomeZhangSan({"queryEmpDebtInfoApp.app"});
    // The first of the two pages' requests fails, the second is answered.
    m_session.backend().scriptReply("queryEmpDebtInfoApp", DemoEnvelope::failure("AP4000", "部门不存在"), 1);
    // Each reply is limited to one use, so the order of these two calls decides that the failure
    // goes out first and the debtors second.
    m_session.backend().scriptReply("queryEmpDebtInfoApp", DemoEnvelope::success(debtReply()), 1);
    auto *report = LoanViewController::segmentViewControllerWithType(1);
    show(report);
    ASSERT_TRUE(waitUntil([&] { return requests("queryEmpDebtInfoApp") == 2; }));
    // Which page sent the first request is not assumed. The answered one is recognised by its
    // rows, since the failed page has none.
    LoanViewController *answered = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        for (BaseViewController *page : report->viewControllers()) {
            auto *loan = qobject_cast<LoanViewController *>(page);
            if (!loan->rowWidgets().isEmpty())
                answered = loan;
        }
        return answered != nullptr;
    }));
    // The other page's answer came after the failure: its message is still up in the HUD, and
    // the failed page keeps what it showed, with no message of its own.
    EXPECT_EQ(hudText(), "部门不存在");
    for (BaseViewController *page : report->viewControllers()) {
        auto *loan = qobject_cast<LoanViewController *>(page);
        // findChildren searches the whole tree under the page, so a message placed in a nested
        // widget would be caught too. Both pages go through this check, before the answered one is
        // skipped.
        for (QLabel *label : loan->findChildren<QLabel *>())
            EXPECT_NE(label->text(), "部门不存在");
        if (loan == answered)
            continue;
        // Only the failed page gets here, and it must still show its opening state: no rows and
        // zero amounts.
        EXPECT_TRUE(loan->rowWidgets().isEmpty());
        EXPECT_EQ(loan->middleLabel()->text(), "0  元");
        EXPECT_EQ(loan->bottomLabel()->text(), "总借款     0元");
    }
}

} // namespace
