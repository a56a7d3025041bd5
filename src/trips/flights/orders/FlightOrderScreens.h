#pragma once

// The pages of booked flights: the flight node's detail view on the node detail screen (its own
// and the one of a flight booked elsewhere) and the legs screen it opens.
class FlightOrderScreens
{
public:
    static void registerScreens();
};
