#pragma once

// The bill document screens other layers open by name.
class RQReceiptScreens
{
public:
    // Also installs the question asked before a linked area row is removed.
    static void registerScreens();
    static void installSectionConfirmer();
};
