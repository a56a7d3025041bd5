/*
 * Opens the approval-time report in a window against scripted or demo answers and checks both ends
 * of it: the fields its requests carry, and the texts, medals and geometry its pages show. SetUp
 * fixes the date and the user before a test opens the report, because the periods asked for follow
 * from that date. A test with its own figures scripts the reply first, then calls open(), and
 * picks single pages out of the container with page(). Answers arrive asynchronously, so checks on
 * them come after a waitUntil.
 */
#include "ApprovalTimeCell.h"
#include "ApprovalTimeTopViewCell.h"
#include "ApprovalTimeViewComtroller.h"
#include "BaseImageView.h"
#include "CircleView.h"
#include "RQClock.h"
#include "RQMultipleOptionsController.h"
#include "RQTableView.h"
#include "ReportsScreenFixture.h"
#include "SegmentViewController.h"
#include "TestSupport.h"

#include <QJsonArray>
#include <QLabel>

using tvx::test::tapOnWindow;
using tvx::test::waitUntil;

namespace {

class ApprovalTimeReportTest : public ReportsScreenFixture
{
protected:
    void SetUp() override
    {
        // The base fixture is set up first. The date has to be fixed before a report opens: 15
        // January 2027 is what makes the expected periods 2027-01, January to March, and 2027.
        ReportsScreenFixture::SetUp();
        RQClock::setFixedNow(QDateTime(QDate(2027, 1, 15), QTime(9, 30)));
        becomeZhangSan(allRights());
    }
    static QJsonObject reply()
    {
        // Twelve approvers, two more than the list shows, so the cut to ten rows is exercised.
        // Approver i has i * 600 seconds over 2 approvals, an average of i * 5 minutes, which
        // gives the first row 5分0秒/次.
        QJsonArray ranking;
        for (int i = 1; i <= 12; ++i)
            ranking.append(QJsonObject{{"personname", QString("审批人%1").arg(i)}, {"seconds", QString::number(i * 600)}, {"total", "2"}});
        return {{"personnalData", QJsonObject{{"seconds", "3725"}, {"total", "1"}}},
                {"companyAvgAgeing", QJsonObject{{"sumseconds", "7200"}, {"sumtotal", "3"}}},
                {"place", "3"},
                {"rankList", ranking}};
    }
    QStringList sent(const QString &field)
    {
        // One value per recorded request, duplicates included, so a test can check the field on
        // all the requests and not just on the last one.
        QStringList values;
        for (const auto &request : m_session.backend().requests("queryApprovalAgeingInfoApp"))
            values << request.field(field);
        return values;
    }
    SegmentViewController *open()
    {
        SegmentViewController *report = ApprovalTimeViewComtroller::segmentViewController();
        show(report);
        return report;
    }
    static ApprovalTimeViewComtroller *page(SegmentViewController *report, int i)
    {
        // The cast gives null for a page of another class, and at() needs i to be a valid page
        // index.
        return qobject_cast<ApprovalTimeViewComtroller *>(report->viewControllers().at(i));
    }
};

TEST_F(ApprovalTimeReportTest, ThreePagesAskForMonthQuarterAndYearAndShowTheFigures)
{
    script("queryApprovalAgeingInfoApp", reply());
    SegmentViewController *report = open();
    EXPECT_EQ(report->title(), "审批时效分析");
    ASSERT_TRUE(waitUntil([&] { return requests("queryApprovalAgeingInfoApp") >= 3; }));
    // Sorting makes the check independent of which page asked first. The plain year sorts first
    // because it is a prefix of the month, and the month is a prefix of the quarter's list.
    QStringList times = sent("querytime");
    times.removeDuplicates();
    times.sort();
    EXPECT_EQ(times, (QStringList{"2027", "2027-01", "2027-01,2027-02,2027-03"}));
    for (const QString &order : sent("orderby"))
        EXPECT_EQ(order, "D");
    for (const QString &type : sent("billtype"))
        EXPECT_EQ(type, "0");

    ApprovalTimeViewComtroller *month = page(report, 0);
    // A recorded request does not mean its answer has reached the page, so the figures are read
    // only once the rows are there.
    ASSERT_TRUE(waitUntil([&] { return month->rows().size() == 10; }));
    // 3725 seconds over 1 approval are 1 hour, 2 minutes and 5 seconds, shown without the seconds.
    // The company's 7200 seconds over 3 approvals average 2400, which is 40 minutes.
    EXPECT_EQ(month->topLabel()->text(), "1小时2分");
    EXPECT_EQ(month->bottomLabel()->text(), "40分0秒/次");
    EXPECT_EQ(month->rankLabel()->text(), "第  3  名");
    EXPECT_TRUE(month->middleLabel()->isVisible());
    EXPECT_TRUE(month->rows().at(0).medal && month->rows().at(2).medal);
    EXPECT_FALSE(month->rows().at(3).medal);
    EXPECT_EQ(month->rows().at(3).number, "4");
    EXPECT_EQ(month->rows().at(0).time, "5分0秒/次");
    EXPECT_GT(month->circleView()->endRadian, month->circleView()->startRadian);
    // The ranking's height and the order switch's place are measured on the screen (375 × 667),
    // not on the page below the tabs.
    const int d = month->circleView()->width();
    // The ring's width d moves the top of the list but cancels out of its bottom edge: d + 70 +
    // 667 - d - 239 = 498.
    EXPECT_EQ(month->tableView()->geometry().topLeft(), QPoint(10, d + 70));
    EXPECT_EQ(month->tableView()->height(), 667 - d - 239);
    EXPECT_EQ(month->orderSwitch()->geometry(), QRect(15, 667 - 187, 375 - 30, 30));
    // The spinner waits for all three pages.
    ASSERT_TRUE(waitUntil([&] { return page(report, 1)->approvals() && page(report, 2)->approvals(); }));
    EXPECT_TRUE(hudText().isEmpty());
    screenshot("reports-approval-time.png");

    // The count is taken once all three pages have answered, so the single extra request below
    // shows that the switch reloads its own page and not the other two.
    const int before = requests("queryApprovalAgeingInfoApp");
    ASSERT_TRUE(tapSegment(month->orderSwitch(), 1));
    ASSERT_TRUE(waitUntil([&] { return requests("queryApprovalAgeingInfoApp") == before + 1; }));
    EXPECT_EQ(lastField("queryApprovalAgeingInfoApp", "orderby"), "A");
    ASSERT_TRUE(waitUntil([&] { return month->bottomOrderType() == "A" && !month->rows().first().medal; }));
    EXPECT_EQ(month->rows().at(0).number, "1");
}

// The first three of "TOP 10" wear the medals in place of their numbers; the list follows the
// finger down to its tenth row, on a phone's page too short to hold them all.
TEST_F(ApprovalTimeReportTest, TheRankingWearsMedalsAndFollowsTheFinger)
{
    script("queryApprovalAgeingInfoApp", reply());
    SegmentViewController *report = open();
    ApprovalTimeViewComtroller *month = page(report, 0);
    ASSERT_TRUE(waitUntil([&] { return month->rowWidgets().size() == 10 && hudText().isEmpty(); }));
    for (int r = 0; r < 4; ++r) {
        auto *cell = qobject_cast<ApprovalTimeCell *>(month->rowWidgets().at(r));
        ASSERT_TRUE(cell);
        // Pictures count from 0 and places from 1: rows 0 to 2 show gold0 to gold2 with the number
        // hidden, while row 3 shows the text 4 and no picture.
        const bool medal = r < 3;
        EXPECT_EQ(cell->contentImageView()->isVisible(), medal) << r;
        EXPECT_EQ(cell->contentLabel()->isVisible(), !medal) << r;
        if (medal) {
            EXPECT_EQ(cell->contentImageView()->imageName(), QString("gold%1").arg(r));
            EXPECT_TRUE(cell->contentImageView()->hasImage()) << "the medal picture is there";
        } else {
            EXPECT_EQ(cell->contentLabel()->text(), "4");
        }
        EXPECT_EQ(cell->leftLabel()->text(), QString("审批人%1").arg(r + 1));
        EXPECT_EQ(cell->height(), 35);
    }
    RQTableView *list = month->tableView();
    QWidget *last = month->rowWidgets().last();
    // If the ten rows fitted, the last one would be in view without scrolling and the drag below
    // would prove nothing.
    ASSERT_FALSE(wholeInView(last, list->viewport())) << "ten rows do not fit under the ring";
    const QPoint middle = list->viewport()->rect().center();
    dragOnWindow(list->viewport(), middle, middle - QPoint(0, 300));
    ASSERT_TRUE(waitUntil([&] { return wholeInView(last, list->viewport()); }));
    EXPECT_EQ(qobject_cast<ApprovalTimeCell *>(last)->contentLabel()->text(), "10");
    EXPECT_EQ(month->topView()->lineStyle(), CommonTableViewCell::LineStyleMargins);
    EXPECT_EQ(month->topView()->contentLabel(), month->billTypeLabel());
}

TEST_F(ApprovalTimeReportTest, MissingFiguresReadNoDataAndNoRank)
{
    // The reply leaves out the user's own figures, the place and the ranking, and gives the
    // company's seconds without their count, so there is nothing to divide by.
    script("queryApprovalAgeingInfoApp", QJsonObject{{"companyAvgAgeing", QJsonObject{{"sumseconds", "7200"}}}});
    SegmentViewController *report = open();
    ApprovalTimeViewComtroller *month = page(report, 0);
    // The rows stay empty in this case and cannot tell that the answer came, so the wait is on
    // approvals() instead.
    ASSERT_TRUE(waitUntil([&] { return month->approvals().has_value(); }));
    EXPECT_EQ(month->topLabel()->text(), "暂无数据");
    EXPECT_EQ(month->rankLabel()->text(), "暂无排名");
    EXPECT_FALSE(month->middleLabel()->isVisible());
    // Without the company's count the average reads a fixed 3秒.
    EXPECT_EQ(month->bottomLabel()->text(), "3秒/次");
    EXPECT_TRUE(month->rows().isEmpty());
}

TEST_F(ApprovalTimeReportTest, ABillTypeChoiceAppliesToEveryPage)
{
    SegmentViewController *report = open();
    ASSERT_TRUE(waitUntil([&] { return page(report, 0)->approvals() && page(report, 1)->approvals() && page(report, 2)->approvals(); }));
    // Besides being the baseline for the wait below, this count is the index of the first request
    // sent after the choice.
    const int before = requests("queryApprovalAgeingInfoApp");
    ASSERT_TRUE(tapOnWindow(page(report, 0)->billTypeBar()));
    auto *chooser = qobject_cast<RQMultipleOptionsController *>(topScreen());
    ASSERT_TRUE(chooser);
    EXPECT_EQ(chooser->title(), "单据名称");
    ASSERT_TRUE(waitUntil([&] { return chooser->dataSource().dataList.size() > 6; }));
    // One bill of each of the two types (the demo has more than one bill of type 3).
    QStringList chosen;
    for (int row = 0; row < chooser->dataSource().dataList.size(); ++row) {
        const QString type = chooser->dataSource().dataList.at(row).billType;
        // The chosen list keeps a second bill of the same type from being selected, so exactly one
        // row of each type is picked.
        if ((type == "3" || type == "10") && !chosen.contains(type)) {
            chooser->selectRow(row);
            chosen << type;
        }
    }
    ASSERT_TRUE(tapOnWindow(chooser->confirmButton()));
    ASSERT_TRUE(waitUntil([&] { return requests("queryApprovalAgeingInfoApp") == before + 3; }));
    for (int i = 0; i < 3; ++i) {
        // The new requests sit at before, before + 1 and before + 2. They all carry both types
        // joined by a comma, though the choice was made on page 0 only.
        EXPECT_EQ(m_session.backend().requests("queryApprovalAgeingInfoApp").at(before + i).field("billtype"), "3,10");
        EXPECT_EQ(page(report, i)->billTypeLabel()->text(), "日常报销单、差旅报销单");
    }
}

} // namespace
