#pragma once

#include "FlightsEntity.h"

// One leg of an international submit record: the leg itself with its cabin as JSON text, the
// signed-in user's login name, "N" for a missing rflag, type "1" and no local-store id.
class FlightChinaOutSubmitFlightInfo : public FlightsEntity
{
    Q_GADGET
    Q_PROPERTY(QString cabininfo MEMBER cabininfo)
    TVX_RECORD(FlightChinaOutSubmitFlightInfo)
public:
    QString cabininfo;

    static FlightChinaOutSubmitFlightInfo dataWithLeg(const FlightsEntity &leg);
};
