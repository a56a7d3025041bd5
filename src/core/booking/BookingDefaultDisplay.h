#pragma once

#include "UserInfo.h"

#include <QString>

// The booking page a booking container opens first (1 flight, 2 hotel, 4 car, 8 train, 16
// supplementary item), kept per login name under "RQAppSettings" and derived again from the
// permissions whenever the user record is saved.
class BookingDefaultDisplay
{
public:
    static const QString kSettingsKey; // "RQAppSettings"

    // 16 when no booking kind is opened; else the stored page, or 1 when none is stored.
    static int travelTripBookingDefaultDisplay();
    static void setTravelTripBookingDefaultDisplay(int page);

    // Keeps the current page when the saved record still offers it (and it is not the
    // supplementary page while another page is offered); else stores the first page offered.
    static void rederiveWithSavedUserInfo(const UserInfo &saved);

private:
    static QString signedInLoginName();
};
