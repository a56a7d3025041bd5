#pragma once

#include "ItineraryEntity.h"

#include <memory>

// Trips and nodes as the booking screens make them, for the demo employee "demo" (张伟, rank
// R03, document 110101198806150013).
namespace triptest {

inline const QString kDemoIdCard = QStringLiteral("110101198806150013");

std::shared_ptr<FlightsEntity> flightNode(const QString &day, const QString &flightnum = QStringLiteral("MU5101"),
                                          const QString &idnumber = kDemoIdCard, const QString &passenger = QStringLiteral("张伟"));
std::shared_ptr<HotelsEntity> hotelNode(const QString &in, const QString &out);
// A local trip of that period, not stored.
ItineraryEntity localTrip(const QString &billNumber, const QString &begin, const QString &end);
// Stores the local trip with the nodes; answers it as read back from the store.
ItineraryEntity storedTrip(const QString &billNumber, const QString &begin, const QString &end,
                           const QList<std::shared_ptr<BaseTripEntity>> &nodes);

} // namespace triptest
