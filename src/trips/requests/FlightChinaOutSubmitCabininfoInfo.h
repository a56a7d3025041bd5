#pragma once

#include "BaseCopyCodingEntity.h"

// The cabin of one leg of an international submit record.
class FlightChinaOutSubmitCabininfoInfo : public BaseCopyCodingEntity
{
    Q_GADGET
    Q_PROPERTY(QString basecabin MEMBER basecabin)
    Q_PROPERTY(QString cabin MEMBER cabin)
    Q_PROPERTY(QString cabingrade MEMBER cabingrade)
    TVX_RECORD(FlightChinaOutSubmitCabininfoInfo)
public:
    QString basecabin;
    QString cabin;
    QString cabingrade;
};
