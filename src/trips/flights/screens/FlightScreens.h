#pragma once

// The flight booking screens, registered by name with the screen registry: the search (the
// booking container's flight page) and its result list.
class FlightScreens
{
public:
    static void registerScreens();
};
