#pragma once

#include "RQCityEntity.h"
#include "RQDate.h"

#include <functional>

class BaseViewController;

// The choosers of a stay that the hotel form, list and detail all open: the hotel cities and the
// calendar of check-in and check-out (today to 90 days ahead). Each hands its choice back only
// while the screen that opened it is there.
class HotelStayPickers
{
public:
    static void openCityPicker(BaseViewController *screen, std::function<void(const RQCityEntity &city)> chosen);
    static void openCalendar(BaseViewController *screen, const RQDate &checkIn, const RQDate &checkOut,
                             std::function<void(const RQDate &checkIn, const RQDate &checkOut)> chosen);
};
