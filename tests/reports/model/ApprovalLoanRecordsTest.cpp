#include "Approvals.h"
#include "LoanShowData.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

namespace {

TEST(ApprovalLoanRecordsTest, AverageTimesReadAsDaysHoursMinutesSeconds)
{
    struct Case {
        const char *seconds;
        const char *total;
        const char *text;
    } cases[] = {
        {"59", "1", "59秒"},       {"60", "1", "1分0秒"},      {"3725", "1", "1小时2分"}, {"86400", "1", "1天0小时"},
        {"90061", "1", "1天1小时"}, {"500", "0", "0秒"},         {"", "", "0秒"},          {"7200", "3", "40分0秒"},
        // Negative figures divide as they are (truncated toward zero); INT64_MIN over -1 must not
        // trap and reads the largest time; a figure past the range reads 0.
        {"-120", "1", "-120秒"}, {"120", "-1", "-120秒"}, {"-121", "2", "-60秒"}, {"-7200", "-3", "40分0秒"},
        {"-9223372036854775808", "-1", "106751991167300天15小时"}, {"9223372036854775807", "0", "0秒"},
        {"99999999999999999999", "1", "0秒"}, {"9223372036854775807", "1", "106751991167300天15小时"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ApprovalTimeEntity::showTime(c.seconds, c.total), c.text) << c.seconds << "/" << c.total;
}

TEST(ApprovalLoanRecordsTest, ApprovalReplyKnowsWhatItCarried)
{
    ResponseData reply;
    reply.rspData = QJsonObject{{"companyAvgAgeing", QJsonObject{{"sumseconds", "7200"}}},
                                {"place", "3"},
                                {"rankList", QJsonArray{QJsonObject{{"personname", "王芳"}, {"seconds", 3725}, {"total", 1}}}}};
    const Approvals approvals = Approvals::fromResponse(reply);
    EXPECT_FALSE(approvals.hasPersonnalData);
    EXPECT_TRUE(approvals.hasCompanyAvgAgeing);
    // A company record without its count reads a fixed 3秒.
    EXPECT_EQ(approvals.companyAvgAgeing.companyShowTime(), "3秒");
    ASSERT_EQ(approvals.rankList.size(), 1);
    EXPECT_EQ(approvals.rankList.first().personShowTime(), "1小时2分");
}

// The company's average is a fixed 3秒 when its time or its count is missing from the reply (an
// empty text is there, and reads 0秒); the personal one has no such case.
TEST(ApprovalLoanRecordsTest, MissingCompanyFiguresReadThreeSeconds)
{
    struct Case {
        QJsonObject company;
        const char *text;
    } cases[] = {
        {QJsonObject{{"sumseconds", "7200"}}, "3秒"},
        {QJsonObject{{"sumtotal", "3"}}, "3秒"},
        {QJsonObject{}, "3秒"},
        {QJsonObject{{"sumseconds", "7200"}, {"sumtotal", "3"}}, "40分0秒"},
        {QJsonObject{{"sumseconds", 7200}, {"sumtotal", 3}}, "40分0秒"},
        {QJsonObject{{"sumseconds", ""}, {"sumtotal", ""}}, "0秒"},
    };
    for (const Case &c : cases) {
        ResponseData reply;
        reply.rspData = QJsonObject{{"companyAvgAgeing", c.company}, {"personnalData", QJsonObject{}}};
        const Approvals approvals = Approvals::fromResponse(reply);
        EXPECT_EQ(approvals.companyAvgAgeing.companyShowTime(), c.text) << QJsonDocument(c.company).toJson().toStdString();
        EXPECT_EQ(approvals.personnalData.personShowTime(), "0秒");
    }
}

TEST(ApprovalLoanRecordsTest, HostileApprovalFiguresNeitherTrapNorWrap)
{
    const QByteArray body = R"({"personnalData":{"seconds":"-9223372036854775808","total":"-1"},)"
                            R"("companyAvgAgeing":{"sumseconds":"1e30","sumtotal":"0"}})";
    ResponseData reply;
    reply.rspData = QJsonDocument::fromJson(body).object();
    const Approvals approvals = Approvals::fromResponse(reply);
    EXPECT_TRUE(approvals.hasPersonnalData);
    EXPECT_EQ(approvals.personnalData.personShowTime(), "106751991167300天15小时");
    EXPECT_EQ(approvals.companyAvgAgeing.companyShowTime(), "0秒");
}

// The ratio is the debt over the total as the server sends them; a total of 0 draws no arc, and
// a ratio with no value or far below zero never stalls the ring's drawing.
TEST(ApprovalLoanRecordsTest, DebtRatioIsTheDebtOverTheTotal)
{
    struct Case {
        const char *debt;
        const char *total;
        double ratio;
    } cases[] = {{"2500", "10000", 0.25}, {"10000", "10000", 1.0}, {"15000", "10000", 1.5}, {"-2500", "10000", -0.25},
                 {"5", "-10", -0.5},      {"5", "0", 0.0},         {"", "", 0.0},           {"1e30", "1e-30", 0.0},
                 {"-5", "4", -0.25},      {"-5", "5", -1.0},       {"-1e30", "3", 0.0}};
    for (const Case &c : cases) {
        PersonalLoanEntity loan;
        loan.setDebt(c.debt);
        loan.setTotalamounts(c.total);
        EXPECT_NEAR(loan.debtRatio(), c.ratio, 1e-6) << c.debt << "/" << c.total;
    }
}

TEST(ApprovalLoanRecordsTest, LoanRowsShowAmountsAsSent)
{
    PersonalLoanEntity person;
    person.mapJsonDictionary(QJsonObject{{"totalamounts", "1234.5"}, {"debt", ""}});
    const auto rows = LoanShowData::loanShowDatasFromPersonal(person);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].rightString, "1234.5元");
    EXPECT_EQ(rows[1].rightString, "0元");
    EXPECT_EQ(rows[2].leftString, "未还款或未冲销金额");

    QJsonArray debtors;
    for (int i = 1; i <= 14; ++i)
        debtors.append(QJsonObject{{"personname", QString("员工%1").arg(i)}, {"debt", QString::number(i * 100)}, {"loginname", QString("e%1").arg(i)}});
    CompanyLoanEntity company;
    company.mapJsonDictionary(QJsonObject{{"debt", "2500"}, {"totalamounts", "10000"}, {"empDebtInfo", debtors}});
    const auto companyRows = LoanShowData::loanShowDatasFromCompany(company);
    ASSERT_EQ(companyRows.size(), 10);
    EXPECT_EQ(companyRows.first().leftString, "员工1");
    EXPECT_EQ(companyRows.first().rightString, "100元");
    EXPECT_EQ(company.empDebtInfo.at(3).loginname, "e4");
}

} // namespace
