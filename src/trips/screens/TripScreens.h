#pragma once

// The trip plan screens and the booking container this build offers, registered by name with
// the screen registry, and the approval conversations the shared action bar starts.
class TripScreens
{
public:
    static void registerScreens();
};
