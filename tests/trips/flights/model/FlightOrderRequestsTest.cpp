#include "DemoEnvelope.h"
#include "DemoSession.h"
#include "FlightOrderRequests.h"
#include "TestSupport.h"
#include "TripDataBaseManager.h"

#include <QJsonArray>
#include <gtest/gtest.h>
#include <QCoreApplication>

using tvx::test::waitUntil;

namespace {

FlightsEntity rulesOf(const QString &back, const QString &change, const QString &sign)
{
    FlightsEntity flight;
    flight.backpolicy = back;
    flight.changepolicy = change;
    flight.signpolicy = sign;
    return flight;
}

class FlightOrderRequestsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(session.isListening());
        ASSERT_FALSE(session.signIn().isEmpty());
    }
    DemoSession session;
};

TEST_F(FlightOrderRequestsTest, RefundAndRevocationPickTheirActionByTheKindOfTicket)
{
    FlightsEntity flight;
    flight.billnum = QStringLiteral("DEZ2026001");
    flight.ticketnum = QStringLiteral("781-2345678901");
    flight.passengername = QStringLiteral("张伟");
    flight.setFlightdate(QStringLiteral("2026-12-20"));
    flight.idnumber = QStringLiteral("110101198806150013");
    struct Case {
        quint32 channel;
        std::optional<QString> reason;
        const char *refund;
        const char *revoke;
        QString explain;
    };
    for (const Case &each : {Case{0, std::nullopt, "flightRefundApplyApp", "revokeChangeApplyApp", QStringLiteral("机票退票")},
                             Case{0, QString(""), "flightRefundApplyApp", "revokeChangeApplyApp", QString()},
                             Case{6, QStringLiteral("行程取消"), "interFlightRefundApplyApp", "revokeInterFlightChangeApplyApp", QStringLiteral("行程取消")}}) {
        flight.orderchannel = each.channel;
        bool answered = false;
        FlightOrderRequests::requestTuipiaoWithReason(flight, each.reason, nullptr, [&](bool, const ResponseData &, const RQError &) { answered = true; });
        ASSERT_TRUE(waitUntil([&] { return answered; }));
        const DemoRequestRecord refund = session.backend().lastRequest(QLatin1String(each.refund));
        EXPECT_EQ(refund.field(QStringLiteral("explain")), each.explain);
        EXPECT_TRUE(refund.hasField(QStringLiteral("explain")));
        EXPECT_EQ(refund.field(QStringLiteral("billNum")), flight.billnum);
        EXPECT_EQ(refund.field(QStringLiteral("ticketNum")), flight.ticketnum);
        answered = false;
        FlightOrderRequests::requestCancelGaiqian(flight, nullptr, [&](bool, const ResponseData &, const RQError &) { answered = true; });
        ASSERT_TRUE(waitUntil([&] { return answered; }));
        EXPECT_EQ(session.backend().lastRequest(QLatin1String(each.revoke)).field(QStringLiteral("ticketNum")), flight.ticketnum);
    }
    // Whatever the operation log records of a refund, the traveller's document number is not in it.
    QCoreApplication::processEvents();
    for (const DemoRequestRecord &record : session.backend().requests(QStringLiteral("logOperationApp")))
        EXPECT_FALSE(record.field(QStringLiteral("reportValue")).contains(flight.idnumber));
}

TEST_F(FlightOrderRequestsTest, ARefundIsLoggedAsItIsSentEvenWhenRefused)
{
    QStringList logged;
    TripDataBaseManager::setOperationLogger([&](const QString &code, const QString &name, const QString &description) {
        logged.append(code + QLatin1Char('|') + name + QLatin1Char('|') + description);
    });
    FlightsEntity flight;
    flight.passengername = QStringLiteral("张伟");
    flight.setFlightdate(QStringLiteral("2026-12-20"));
    flight.fromcityname = QStringLiteral("北京");
    flight.tocityname = QStringLiteral("上海");
    struct Case {
        quint32 channel;
        const char *action;
        QString log;
    };
    for (const Case &each : {Case{0, "flightRefundApplyApp", QStringLiteral("T00006|国内机票退票|对张伟20261220北京到上海的机票进行退票操作")},
                             Case{6, "interFlightRefundApplyApp", QStringLiteral("T00009|国际机票退票|对张伟20261220北京到上海的机票进行退票操作")}}) {
        flight.orderchannel = each.channel;
        logged.clear();
        session.backend().scriptReply(QLatin1String(each.action), DemoEnvelope::failure(DemoEnvelope::ServerException, QStringLiteral("票已使用")), 1);
        std::optional<bool> success;
        FlightOrderRequests::requestTuipiaoWithReason(flight, QStringLiteral("行程取消"), nullptr,
                                                      [&](bool ok, const ResponseData &, const RQError &) { success = ok; });
        // Written before any answer came.
        EXPECT_EQ(logged, QStringList{each.log});
        ASSERT_TRUE(waitUntil([&] { return success.has_value(); }));
        EXPECT_FALSE(*success);
        EXPECT_EQ(logged.size(), 1);
        // A ticket without its bill and ticket numbers sends neither.
        const DemoRequestRecord sent = session.backend().lastRequest(QLatin1String(each.action));
        EXPECT_FALSE(sent.hasField(QStringLiteral("billNum")));
        EXPECT_FALSE(sent.hasField(QStringLiteral("ticketNum")));
        EXPECT_EQ(sent.field(QStringLiteral("explain")), QStringLiteral("行程取消"));
    }
    TripDataBaseManager::setOperationLogger({});
}

TEST_F(FlightOrderRequestsTest, APriceCheckKeepsOrReplacesThePriceOrFails)
{
    FlightsEntity flight;
    flight.takeoffport = QStringLiteral("PEK");
    flight.landingport = QStringLiteral("SHA");
    flight.takeofftime = QStringLiteral("20261220080000");
    flight.flightnum = QStringLiteral("MU5101");
    flight.cabin = QStringLiteral("Y");
    flight.finallyprice = QStringLiteral("800");
    struct Case {
        QJsonObject reply;
        bool success;
        QString price;
        QString message;
    };
    const Case cases[] = {
        {QJsonObject{{QStringLiteral("rflag"), QStringLiteral("C")}, {QStringLiteral("rprice"), QStringLiteral("880")}}, true, QStringLiteral("880"), QString()},
        {QJsonObject{{QStringLiteral("rflag"), QStringLiteral("N")}, {QStringLiteral("rprice"), QStringLiteral("880")}}, true, QStringLiteral("800"), QString()},
        {QJsonObject{}, true, QStringLiteral("800"), QString()},
        {QJsonObject{{QStringLiteral("rflag"), QStringLiteral("E")}}, false, QStringLiteral("800"), QStringLiteral("机票价格校验失败")},
    };
    for (const Case &each : cases) {
        session.backend().scriptReply(QStringLiteral("getPriceCheckApp"), DemoEnvelope::success(each.reply), 1);
        std::optional<bool> success;
        FlightsEntity checked;
        RQError error;
        FlightOrderRequests::requestCheckTicketPriceWithFlightsEntity(flight, nullptr, [&](bool ok, const FlightsEntity &result, const RQError &failure) {
            success = ok;
            checked = result;
            error = failure;
        });
        ASSERT_TRUE(waitUntil([&] { return success.has_value(); }));
        EXPECT_EQ(*success, each.success);
        EXPECT_EQ(checked.finallyprice, each.price);
        EXPECT_EQ(error.domain(), each.message);
    }
    const DemoRequestRecord sent = session.backend().lastRequest(QStringLiteral("getPriceCheckApp"));
    EXPECT_EQ(sent.path, QStringLiteral("/dvmobile/getPriceCheckApp.app"));
    EXPECT_EQ(sent.field(QStringLiteral("flightDate")), QStringLiteral("2026-12-20"));
    EXPECT_EQ(sent.field(QStringLiteral("finallyPrice")), QStringLiteral("800"));
}

TEST_F(FlightOrderRequestsTest, DomesticRulesHeadEachLegOnlyWhenThereAreSeveral)
{
    const FlightsEntity going = rulesOf(QStringLiteral("收取20%"), QStringLiteral("收取10%"), QStringLiteral("不得签转"));
    const FlightsEntity back = rulesOf(QStringLiteral("免费"), QStringLiteral("免费"), QStringLiteral("允许签转"));
    EXPECT_EQ(FlightOrderRequests::domesticRulesText({going}), going.tuiGaiQianRole());
    EXPECT_EQ(FlightOrderRequests::domesticRulesText({going, back}),
              QStringLiteral("第1程退改签规定：\n") + going.tuiGaiQianRole() + QStringLiteral("\n\n\n\n第2程退改签规定：\n") + back.tuiGaiQianRole());
}

TEST_F(FlightOrderRequestsTest, InternationalRulesFillEveryGroupAndListTheBaggageOfEachLeg)
{
    FlightsEntity offer;
    offer.baggages.baggagepieces = QStringLiteral("1");
    offer.baggages.baggageweight = QStringLiteral("23");
    offer.baggages.baggageweightunit = QStringLiteral("KG");
    FlightsEntity first = offer;
    first.fromcityname = QStringLiteral("北京");
    first.tocityname = QStringLiteral("首尔");
    FlightsEntity second = offer;
    second.fromcityname = QStringLiteral("首尔");
    second.tocityname = QStringLiteral("纽约");
    FlightsEntity transfer = offer;
    transfer.cabingroups = {first, second};
    const QJsonObject rules{{QStringLiteral("refundRules"), QJsonArray{QJsonObject{{QStringLiteral("rule"), QStringLiteral("不可退票")}}}},
                            {QStringLiteral("endorseRules"), QJsonArray{QJsonObject{{QStringLiteral("type"), QStringLiteral("起飞后")}}}}};
    EXPECT_EQ(FlightOrderRequests::intlRulesText(rules, transfer),
              QStringLiteral("退票规定：\n不可退票\n\n改签规定：\n起飞后: 请参考航空公司相关规定。\n\n误机规程：\n请参考航空公司相关规定。\n\n"
                             "行李限制：\n北京-首尔 最多允许携带1件行李。行李的重量每件不能超过23KG。\n首尔-纽约 最多允许携带1件行李。行李的重量每件不能超过23KG。"));
}

} // namespace
