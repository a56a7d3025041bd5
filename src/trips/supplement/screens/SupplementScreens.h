#pragma once

// The supplementary item form and the booking grid, registered by name with the screen registry.
class SupplementScreens
{
public:
    static void registerScreens();
};
