#pragma once

// The flight booking screens, registered by name with the screen registry: the search (the
// booking container's flight page), its result list and the cabins of a chosen flight.
class FlightScreens
{
public:
    static void registerScreens();
};
