#include "RQHTTPRequestReports.h"
#include "ReportRequestTicket.h"
#include "UserInfo.h"

#include <gtest/gtest.h>

namespace {

class ReportRequestsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        UserInfo user;
        user.employeeId = "E001";
        user.depatementId = "D01";
        user.depatementName = "财务部";
        user.orgId = "O01";
        user.orgName = "演示集团";
        ASSERT_TRUE(user.save());
    }
    void TearDown() override { UserInfo::deleteUserInfo(); }
};

TEST_F(ReportRequestsTest, BudgetParametersFallBackToTheUsersDepartment)
{
    const QVariantMap rate = RQHTTPRequestReports::budgetRateParameters(QString(), QString(), QString());
    EXPECT_EQ(rate, (QVariantMap{{"subjectid", "0"}, {"deptid", "D01"}, {"orgid", "O01"}, {"deptName", "财务部"}}));
    const QVariantMap chosen = RQHTTPRequestReports::budgetRateParameters("s1,s2", "D02,D03", "O02");
    EXPECT_EQ(chosen, (QVariantMap{{"subjectid", "s1,s2"}, {"deptid", "D02,D03"}, {"orgid", "O02"}, {"deptName", ""}}));

    const QVariantMap comprise = RQHTTPRequestReports::budgetCompriseParameters(QString(), QString(), "2026", "1", "05");
    EXPECT_EQ(comprise, (QVariantMap{{"deptid", "D01"}, {"orgid", "O01"}, {"year", "2026"}, {"frommonth", "1"}, {"tomonth", "05"},
                                     {"type", "B"}, {"deptName", "财务部"}}));
    EXPECT_EQ(RQHTTPRequestReports::budgetCompriseDetailParameters(QString(), "s1", "2026", "1", "12").value("datatype"), "B");
    const QVariantMap detail = RQHTTPRequestReports::budgetCompriseDetailParameters(QString(), "s1,s2", "2026", "1", "12");
    EXPECT_EQ(detail.value("datatype"), "A");
    EXPECT_FALSE(detail.contains("orgid"));
    EXPECT_EQ(RQHTTPRequestReports::budgetPersonParameters("2026-01-01", "2026-06-01", "0"),
              (QVariantMap{{"fromdate", "2026-01-01"}, {"todate", "2026-06-01"}, {"userid", "E001"}, {"reimburse", "0"}}));
}

TEST_F(ReportRequestsTest, ApprovalQueryTimeCoversMonthQuarterAndYear)
{
    struct Case {
        QDate today;
        const char *timedim;
        const char *querytime;
    } cases[] = {
        {QDate(2027, 1, 15), "CM", "2027-01"},
        {QDate(2027, 1, 15), "CS", "2027-01,2027-02,2027-03"},
        {QDate(2027, 1, 15), "CY", "2027"},
        {QDate(2026, 5, 3), "CS", "2026-04,2026-05,2026-06"},
        {QDate(2026, 12, 31), "CS", "2026-10,2026-11,2026-12"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(RQHTTPRequestReports::approvalQueryTime(c.timedim, c.today), c.querytime) << c.timedim;
    const QVariantMap p = RQHTTPRequestReports::approvalTimeParameters("D", "CM", QString(), QDate(2027, 1, 15));
    EXPECT_EQ(p.value("billtype"), "0");
    EXPECT_EQ(p.value("orderby"), "D");
}

TEST_F(ReportRequestsTest, LoanParametersAlwaysCarryThisYear)
{
    EXPECT_EQ(RQHTTPRequestReports::personLoanParameters("ALL", QDate(2026, 12, 14)),
              (QVariantMap{{"timedim", "ALL"}, {"year", "2026"}}));
    EXPECT_EQ(RQHTTPRequestReports::personLoanParameters(QString(), QDate(2026, 12, 14)).value("timedim"), "");
    EXPECT_EQ(RQHTTPRequestReports::companyLoanParameters("YEAR", QString(), QDate(2026, 12, 14)).value("deptid"), "D01");
    EXPECT_EQ(RQHTTPRequestReports::companyLoanParameters("YEAR", "D09", QDate(2026, 12, 14)).value("deptid"), "D09");
}

TEST(ReportRequestTicketTest, OnlyTheLatestRoundCountsAndEndsWhenAllAnswered)
{
    ReportRequestTicket ticket;
    const quint64 first = ticket.begin(2);
    EXPECT_FALSE(ticket.finish(first));
    const quint64 second = ticket.begin(2);
    EXPECT_FALSE(ticket.isCurrent(first));
    EXPECT_FALSE(ticket.finish(first)); // the old round's late answer changes nothing
    EXPECT_TRUE(ticket.isRunning());
    EXPECT_FALSE(ticket.finish(second));
    EXPECT_TRUE(ticket.finish(second));
    EXPECT_FALSE(ticket.isRunning());
}

} // namespace
