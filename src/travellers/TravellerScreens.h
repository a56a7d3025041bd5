#pragma once

// The screens of travellers and contacts that other features open by name, and the refresh of
// the user's own documents; installed once by the composition root.
class TravellerScreens
{
public:
    static void registerScreens();
};
