#pragma once

// The lookup screens other layers open by name: the fill-a-bill grid.
class RQLookupScreens
{
public:
    static void registerScreens();
};
