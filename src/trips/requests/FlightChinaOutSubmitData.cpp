#include "FlightChinaOutSubmitData.h"

#include "FlightChinaOutSubmitPnrinfo.h"

#include <QJsonArray>
#include <QJsonDocument>

TVX_REGISTER_RECORD(FlightChinaOutSubmitData)

QString FlightChinaOutSubmitData::sumbitPnrinfoJsonArrayStringWithFlightEntity(const FlightsEntity &flight)
{
    const QJsonArray list{FlightChinaOutSubmitPnrinfo::dataWithFlightEntity(flight).jsonDictionary()};
    return QString::fromUtf8(QJsonDocument(list).toJson(QJsonDocument::Compact));
}

FlightChinaOutSubmitData FlightChinaOutSubmitData::submitDataWithFlightEntity(const FlightsEntity &flight)
{
    FlightChinaOutSubmitData data;
    data.pnrinfo = sumbitPnrinfoJsonArrayStringWithFlightEntity(flight);
    data.requestTime = flight.requesttime;
    data.secretkey = flight.secretkey;
    return data;
}

QJsonObject FlightChinaOutSubmitData::submitJsonDictioanryWithFlightEntity(const FlightsEntity &flight)
{
    return submitDataWithFlightEntity(flight).jsonDictionary();
}
