#pragma once

// What the train orders add to other screens: the page of a booked train ticket on the node
// detail screen.
class TrainOrderScreens
{
public:
    static void registerScreens();
    static void unregisterScreens();
};
