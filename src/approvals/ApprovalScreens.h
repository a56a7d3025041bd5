#pragma once

// The approval screens this build offers, registered by name with the screen registry: the
// approval lists, my bills, the approval history and the return screen.
class ApprovalScreens
{
public:
    static void registerScreens();
};
