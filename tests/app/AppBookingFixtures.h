#pragma once

#include "HotelPushInformation.h"
#include "RQFlightData.h"
#include "RQTrainData.h"

#include <QDate>

// Bookings the screen tables of the application's tests open their confirmations with.
namespace tvx::test {

QDate tomorrow();
RQCityEntity city(const QString &key, const QString &name);
// A one-way economy seat from Beijing to Shanghai tomorrow, chosen for a new trip.
RQFlightData flightBooking();
// G101 from Beijing South to Shanghai Hongqiao tomorrow, second class, for a new trip.
RQTrainData trainBooking();
// A room of a Beijing hotel tonight, outside any trip plan.
HotelPushInformation hotelBooking();

} // namespace tvx::test
