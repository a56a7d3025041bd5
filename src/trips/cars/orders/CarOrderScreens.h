#pragma once

// What the car orders add to other screens: the page of a reserved-car order on the node detail
// screen, and the fast-car form by its name.
class CarOrderScreens
{
public:
    static inline const char *const kFastCar = "RQDDCarViewController";

    static void registerScreens();
    static void unregisterScreens();
};
