#pragma once

// Registers the hotel booking screens by name: the search form (the booking container's hotel
// page, also opened by the trip plan with a booking state), and the hotel node's detail body.
class HotelScreens
{
public:
    static void registerScreens();
};
