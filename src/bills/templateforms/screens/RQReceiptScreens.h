#pragma once

// The bill document screens other layers open by name.
class RQReceiptScreens
{
public:
    static void registerScreens();
};
