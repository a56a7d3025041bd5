#pragma once

#include "BaseCopyCodingEntity.h"
#include "FlightsEntity.h"

#include <QJsonObject>

// How an unsent international flight node travels in "interflightinfo": its booked offer
// ("pnrinfo", JSON text of a one-element list) with the offer's search time and per-offer key.
class FlightChinaOutSubmitData : public BaseCopyCodingEntity
{
    Q_GADGET
    Q_PROPERTY(QString pnrinfo MEMBER pnrinfo)
    Q_PROPERTY(QString requestTime MEMBER requestTime)
    Q_PROPERTY(QString secretkey MEMBER secretkey)
    TVX_RECORD(FlightChinaOutSubmitData)
public:
    QString pnrinfo;
    QString requestTime;
    QString secretkey;

    static FlightChinaOutSubmitData submitDataWithFlightEntity(const FlightsEntity &flight);
    static QJsonObject submitJsonDictioanryWithFlightEntity(const FlightsEntity &flight);
    static QString sumbitPnrinfoJsonArrayStringWithFlightEntity(const FlightsEntity &flight);
};
