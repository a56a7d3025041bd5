#pragma once

#include "BaseEntity.h"
#include "Rateplan.h"

#include <QList>
#include <optional>

// One vendor selling a room type, with its lowest price and its rate plans.
class VendorList : public BaseEntity
{
    Q_GADGET
    Q_PROPERTY(QString vendorCode MEMBER vendorCode)
    Q_PROPERTY(QString vendorMinRate MEMBER vendorMinRate)
    Q_PROPERTY(QString vendorName MEMBER vendorName)
    Q_PROPERTY(QList<Rateplan> rateplan MEMBER rateplan)
    TVX_RECORD(VendorList)
public:
    QString vendorCode;
    QString vendorMinRate;
    QString vendorName;
    QList<Rateplan> rateplan;

    // Sorts the plans by their cheapest night (each plan's nights sorted on the way) and answers
    // the first. A single plan is left as delivered, nights included.
    std::optional<Rateplan> sortedArrayUsingComparatorByRoomrate();
};
