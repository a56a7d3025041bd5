#pragma once

// The field-list bill screen, opened by name from the home page, module management, the
// message centre, pushes, the related-bill lookup, the footers and the trip plan.
class RQBillReimbursementScreens
{
public:
    static void registerScreens();
};
