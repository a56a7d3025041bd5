/*
 * Sends report requests straight to the demo backend, with no screen involved, and checks who may
 * read a report and how an approval changes the figures. ask() turns the asynchronous post into a
 * blocking call, so a test reads as a sequence of questions and answers. State lives in the
 * session's backend: a bill stored and approved between two identical queries shows up as the
 * difference between their answers.
 */
#include "Approvals.h"
#include "DemoBillLedger.h"
#include "DemoReportDesk.h"
#include "RQHTTPRequestReports.h"
#include "ReportsScreenFixture.h"
#include "TestSupport.h"

#include <QJsonArray>

using tvx::test::waitUntil;

namespace {

class ReportDeskTest : public ReportsScreenFixture
{
protected:
    struct Answer {
        // Kept apart from success, because a refused request is also finished.
        bool done = false;
        bool success = false;
        ResponseData response;
        RQError error;
    };
    Answer ask(const QString &action, const QVariantMap &parameters)
    {
        Answer answer;
        QObject context;
        RQHTTPRequestReports::post(action, parameters, &context, [&](bool success, const ResponseData &response, const RQError &error) {
            answer = {true, success, response, error};
        });
        // ASSERT_TRUE needs a function returning void, so a timeout is recorded with EXPECT_TRUE.
        // The Answer then comes back with success still false, which stops callers that assert on
        // it.
        EXPECT_TRUE(waitUntil([&] { return answer.done; }));
        return answer;
    }
};

TEST_F(ReportDeskTest, ReportsNeedTheSessionUsersRight)
{
    // The right is looked up for the signed-in user, so the session changes hands before the first
    // request.
    DemoSession::signOut();
    m_session.signIn("demo");
    // The demo employee may see the personal budget but not the company's execution.
    const Answer refused = ask("queryBudgetRateApp", {{"subjectid", "0"}, {"deptid", ""}, {"orgid", ""}, {"deptName", ""}});
    EXPECT_FALSE(refused.success);
    EXPECT_EQ(refused.error.domain(), "您没有查看该报表的权限");
    const Answer allowed = ask("queryBudgetPersonApp", {{"fromdate", "2026-01-01"}, {"todate", "2027-01-01"}, {"userid", "TVX-E0008"}, {"reimburse", "0"}});
    ASSERT_TRUE(allowed.success);
    EXPECT_FALSE(allowed.response.rspData.toObject().value("TOP_C").toArray().isEmpty());
}

TEST_F(ReportDeskTest, ExecutionCoversThreeYearsAndApprovalsMoveTheRanking)
{
    const Answer rate = ask("queryBudgetRateApp", {{"subjectid", "0"}, {"deptid", ""}, {"orgid", ""}, {"deptName", ""}});
    ASSERT_TRUE(rate.success);
    const QJsonArray years = rate.response.rspData.toObject().value("arrData").toArray();
    ASSERT_EQ(years.size(), 3);
    EXPECT_EQ(years.first().toObject().value("YEARNAME").toString(), "2024");
    EXPECT_GT(years.first().toObject().value("BQ1").toDouble(), 0);
    EXPECT_GT(years.first().toObject().value("AQ4").toDouble(), 0);

    // The same parameters serve both queries, so the two answers can differ only by what happens
    // between them.
    const QVariantMap month{{"orderby", "D"}, {"timedim", "CM"}, {"billtype", "0"},
                            {"querytime", QDate::currentDate().toString("yyyy-MM")}};
    const Approvals before = Approvals::fromResponse(ask("queryApprovalAgeingInfoApp", month).response);
    // The manager approves a bill filed yesterday: one more approval in this month's figures.
    DemoBillLedger::Bill bill;
    bill.billInfoId = "BT-301";
    bill.loginName = "demo";
    bill.corpId = "TVX-C001";
    bill.status = "approving";
    bill.data = QJsonObject{{"billName", "差旅费报销单"}, {"amount", "300.00"}, {"billType", "3"},
                            {"createTime", QDateTime::currentDateTime().addDays(-1).toString("yyyy-MM-dd HH:mm:ss")}};
    const QString mainId = m_session.backend().bills().store(bill);
    // The ids travel as the text of a JSON array, here with one element. Without a successful
    // approval the differences below would mean nothing.
    ASSERT_TRUE(ask("batchApproval", {{"mainIdJsonstr", QString("[\"%1\"]").arg(mainId)}, {"comment", "同意"}}).success);
    const Approvals after = Approvals::fromResponse(ask("queryApprovalAgeingInfoApp", month).response);
    EXPECT_EQ(after.companyAvgAgeing.sumtotal.toLongLong(), before.companyAvgAgeing.sumtotal.toLongLong() + 1);
    // Filed one day before its approval, the bill adds 24 * 3600 = 86400 seconds. The 5 seconds of
    // slack cover the time the test itself takes and the fraction lost when createTime is written
    // in whole seconds.
    EXPECT_NEAR(double(after.companyAvgAgeing.sumseconds.toLongLong() - before.companyAvgAgeing.sumseconds.toLongLong()), 86400.0, 5.0);
    EXPECT_TRUE(after.hasPersonnalData);
    EXPECT_FALSE(after.place.isEmpty());
}

} // namespace
