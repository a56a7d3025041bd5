#pragma once

#include "BaseEntity.h"
#include "Cancelpolicy.h"
#include "Roomrate.h"

#include <QList>
#include <optional>

// One rate plan of a vendor: its code and name (breakfast and the like) and its nightly rates.
class Rateplan : public BaseEntity
{
    Q_GADGET
    Q_PROPERTY(QString authorizedChannel MEMBER authorizedChannel)
    Q_PROPERTY(QString availabilityStatus MEMBER availabilityStatus)
    Q_PROPERTY(QString averageprice MEMBER averageprice)
    Q_PROPERTY(QString firstdayprice MEMBER firstdayprice)
    Q_PROPERTY(QString guaranteeAuth MEMBER guaranteeAuth)
    Q_PROPERTY(QString guaranteeMode MEMBER guaranteeMode)
    Q_PROPERTY(QString isConformed MEMBER isConformed)
    Q_PROPERTY(QString maxGuestNum MEMBER maxGuestNum)
    Q_PROPERTY(QString paymentmethod MEMBER paymentmethod)
    Q_PROPERTY(QString quantity MEMBER quantity)
    Q_PROPERTY(QString specAuth MEMBER specAuth)
    Q_PROPERTY(QString specTMC MEMBER specTMC)
    Q_PROPERTY(QString specType MEMBER specType)
    Q_PROPERTY(QString rateplancode MEMBER rateplancode)
    Q_PROPERTY(QString rateplanname MEMBER rateplanname)
    Q_PROPERTY(QList<Cancelpolicy> cancelpolicy MEMBER cancelpolicy)
    Q_PROPERTY(QList<Roomrate> roomrate MEMBER roomrate)
    TVX_RECORD(Rateplan)
public:
    QString authorizedChannel, availabilityStatus, averageprice, firstdayprice, guaranteeAuth, guaranteeMode,
        isConformed, maxGuestNum, paymentmethod, quantity, specAuth, specTMC, specType;
    QString rateplancode;
    QString rateplanname;
    QList<Cancelpolicy> cancelpolicy;
    QList<Roomrate> roomrate;

    // Sorts the nights cheapest first (missing prices count as 0) and answers the first.
    std::optional<Roomrate> sortedArrayUsingComparatorByPrice();
};
