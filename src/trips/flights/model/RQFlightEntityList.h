#pragma once

#include "BaseEntityList.h"
#include "CabinInfoEntityList.h"
#include "RQError.h"
#include "RQFlightData.h"

#include <QObject>
#include <QVariantMap>
#include <functional>

// The flight searches of one leg on the mobile service: domestic (a new booking, or the change
// of a ticket already on the server) and international (also the full offer list of one flight).
// A booking state that asks for sample data is answered at once from the built-in replies.
class RQFlightEntityList : public EntityList<FlightsEntity>
{
    Q_GADGET
    TVX_RECORD(RQFlightEntityList)
public:
    using ResponseBlock = std::function<void(bool success, const CabinInfoEntityList &list, const RQError &error)>;

    static void requestFlyListWithFlightsEntity(const RQFlightSingleTripData &leg, const RQFlightData &data,
                                                const QObject *context, ResponseBlock block);
    static void requestIntlFlyListWithFlightsEntity(const RQFlightSingleTripData &leg, const QString &availableJourney,
                                                    const RQFlightData &data, const QObject *context, ResponseBlock block);

    // The forms the two searches post (their action comes with them).
    static std::pair<QString, QVariantMap> domesticSearchForm(const RQFlightSingleTripData &leg, const RQFlightData &data);
    static QVariantMap internationalSearchForm(const RQFlightSingleTripData &leg, const QString &availableJourney,
                                               const RQFlightData &data);
    // An international reply for the leg: the change of a ticket on the server keeps only offers
    // with as many segments as that ticket; every offer gets the leg's cities.
    static CabinInfoEntityList adaptInternationalList(const CabinInfoEntityList &list, const RQFlightSingleTripData &leg);

    // An older reply ("result", "msg", "data"): the flights of its "data"; none when it is no
    // success.
    static std::optional<RQFlightEntityList> dataWithJavaJsonDictonary(const QJsonObject &reply, RQError *error = nullptr);
};
