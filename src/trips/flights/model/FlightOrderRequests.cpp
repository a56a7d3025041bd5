#include "FlightOrderRequests.h"

#include "RQDate.h"
#include "RequestCommomData.h"
#include "TripDataBaseManager.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {

const QString kNoRuleText = QStringLiteral("请参考航空公司相关规定。");

QString orEmpty(const QString &text)
{
    return text.isNull() ? QStringLiteral("") : text;
}

QString ruleLines(const QJsonValue &list)
{
    QStringList lines;
    for (const QJsonValue &value : list.toArray()) {
        const QJsonObject element = value.toObject();
        const QString type = element.value(QLatin1String("type")).toString();
        const QString rule = element.value(QLatin1String("rule")).toString();
        lines.append(type + (type.isEmpty() ? QString() : QStringLiteral(": ")) + (rule.isEmpty() ? kNoRuleText : rule));
    }
    const QString text = lines.join(QLatin1Char('\n'));
    return text.isEmpty() ? kNoRuleText : text;
}

} // namespace

namespace {

// A value the node lacks is left out of the form.
void insertPresent(QVariantMap &parameters, const QString &key, const QString &value)
{
    if (!value.isNull())
        parameters.insert(key, value);
}

QVariantMap ticketParameters(const FlightsEntity &flight)
{
    QVariantMap parameters;
    insertPresent(parameters, QStringLiteral("billNum"), flight.billnum);
    insertPresent(parameters, QStringLiteral("ticketNum"), flight.ticketnum);
    return parameters;
}

} // namespace

QVariantMap FlightOrderRequests::tuipiaoParameters(const FlightsEntity &flight, const std::optional<QString> &reason)
{
    QVariantMap parameters = ticketParameters(flight);
    parameters.insert(QStringLiteral("explain"), reason ? orEmpty(*reason) : QStringLiteral("机票退票"));
    return parameters;
}

void FlightOrderRequests::requestTuipiaoWithReason(const FlightsEntity &flight, const std::optional<QString> &reason,
                                                   const QObject *context, ResponseBlock block)
{
    const bool intl = flight.isChinaOutFlight();
    const QString day = RQDate::dateWithDoBestRecognizedDateString(flight.flightdateValue()).dateStringWithDateFormat(QStringLiteral("yyyyMMdd"));
    const QString description = QStringLiteral("对%1%2%3到%4的机票进行退票操作")
                                    .arg(orEmpty(flight.passengername), day, orEmpty(flight.fromcityname), orEmpty(flight.tocityname));
    RQHTTPManager::postURL(intl ? QStringLiteral("interFlightRefundApplyApp") : QStringLiteral("flightRefundApplyApp"),
                           tuipiaoParameters(flight, reason), context, std::move(block));
    // The log records the attempt as it is sent, whatever the server answers.
    TripDataBaseManager::logOperation(intl ? QStringLiteral("T00009") : QStringLiteral("T00006"),
                                      intl ? QStringLiteral("国际机票退票") : QStringLiteral("国内机票退票"), description);
}

void FlightOrderRequests::requestCancelGaiqian(const FlightsEntity &flight, const QObject *context, ResponseBlock block)
{
    RQHTTPManager::postURL(flight.isChinaOutFlight() ? QStringLiteral("revokeInterFlightChangeApplyApp") : QStringLiteral("revokeChangeApplyApp"),
                           ticketParameters(flight), context, std::move(block));
}

QVariantMap FlightOrderRequests::priceCheckParameters(const FlightsEntity &flight)
{
    const RQDate takeoff = RQDate::dateWithDoBestRecognizedDateString(flight.takeofftime);
    return {{QStringLiteral("takeoffPort"), orEmpty(flight.takeoffport)},
            {QStringLiteral("landingPort"), orEmpty(flight.landingport)},
            {QStringLiteral("flightDate"), flight.takeofftime.isEmpty() ? QStringLiteral("") : takeoff.dateString()},
            {QStringLiteral("flightNum"), orEmpty(flight.flightnum)},
            {QStringLiteral("cabin"), orEmpty(flight.cabin)},
            {QStringLiteral("finallyPrice"), orEmpty(flight.finallyprice)}};
}

void FlightOrderRequests::requestCheckTicketPriceWithFlightsEntity(const FlightsEntity &checked, const QObject *context, CheckBlock block)
{
    RQHTTPManager::postURL(RequestCommomData::kDvmobilePrefix + QStringLiteral("getPriceCheckApp"), priceCheckParameters(checked), context,
                           [checked, block](bool success, const ResponseData &response, const RQError &error) {
                               FlightsEntity flight = checked;
                               if (!success) {
                                   block(false, flight, error);
                                   return;
                               }
                               const QJsonObject data = response.rspData.toObject();
                               const QString flag = data.value(QLatin1String("rflag")).toVariant().toString();
                               if (flag == QLatin1String("C")) {
                                   flight.finallyprice = data.value(QLatin1String("rprice")).toVariant().toString();
                               } else if (flag == QLatin1String("E")) {
                                   block(false, flight, RQError::errorWithErrorInf(QStringLiteral("机票价格校验失败")));
                                   return;
                               }
                               block(true, flight, RQError());
                           });
}

void FlightOrderRequests::requestCheckCabinWithFlightsEntity(const FlightsEntity &flight, const QObject *context, ResponseBlock block)
{
    QJsonArray legs;
    for (const FlightsEntity &leg : flight.stopOverFlights()) {
        legs.append(QJsonObject{{QStringLiteral("flightnum"), orEmpty(leg.flightnum)},
                                {QStringLiteral("takeofftime"), orEmpty(leg.takeofftime)},
                                {QStringLiteral("landingtime"), orEmpty(leg.landingtime)},
                                {QStringLiteral("takeoffport"), orEmpty(leg.takeoffport)},
                                {QStringLiteral("landingport"), orEmpty(leg.landingport)},
                                {QStringLiteral("cabin"), orEmpty(leg.cabin)},
                                {QStringLiteral("ticketingCarrier"), orEmpty(leg.ticketingcarrier)}});
    }
    RQHTTPManager::postURL(RequestCommomData::kDvmobilePrefix + QStringLiteral("interNationalQteFlightQuery"),
                           {{QStringLiteral("flightinfolist"), QString::fromUtf8(QJsonDocument(legs).toJson(QJsonDocument::Compact))}},
                           context, std::move(block));
}

void FlightOrderRequests::requestIntlTicketRules(const FlightsEntity &flight, const QObject *context, ResponseBlock block)
{
    RQHTTPManager::postURL(RequestCommomData::kDvmobilePrefix + QStringLiteral("interNationalNewTicketRule"),
                           {{QStringLiteral("ticketrulerq"), orEmpty(flight.ticketrulerq)}}, context, std::move(block));
}

QString FlightOrderRequests::domesticRulesText(const QList<FlightsEntity> &flights)
{
    QString text;
    const bool several = flights.size() >= 2;
    for (qsizetype i = 0; i < flights.size(); ++i) {
        if (several)
            text += QStringLiteral("第%1程退改签规定：\n").arg(i + 1);
        text += flights.at(i).tuiGaiQianRole();
        if (several && i + 1 < flights.size())
            text += QStringLiteral("\n\n\n\n");
    }
    return text;
}

QString FlightOrderRequests::intlRulesText(const QJsonObject &rules, const FlightsEntity &flight)
{
    const QList<FlightsEntity> legs = flight.stopOverFlights();
    QStringList baggage;
    if (legs.size() == 1) {
        baggage.append(legs.first().xilingLimitRole());
    } else {
        for (const FlightsEntity &leg : legs)
            baggage.append(QStringLiteral("%1-%2 %3").arg(orEmpty(leg.fromcityname), orEmpty(leg.tocityname), leg.xilingLimitRole()));
    }
    QString baggageText = baggage.join(QLatin1Char('\n'));
    if (baggageText.isEmpty())
        baggageText = kNoRuleText;
    return QStringLiteral("退票规定：\n%1\n\n").arg(ruleLines(rules.value(QLatin1String("refundRules"))))
           + QStringLiteral("改签规定：\n%1\n\n").arg(ruleLines(rules.value(QLatin1String("endorseRules"))))
           + QStringLiteral("误机规程：\n%1\n\n").arg(ruleLines(rules.value(QLatin1String("noshowRules"))))
           + QStringLiteral("行李限制：\n%1").arg(baggageText);
}
