#pragma once

#include "RQScreenRegistry.h"

#include <optional>

// What the screens that one subsystem opens in another by the registry's shared names (the
// bill, the trip plan, the login screen, ...) read: the contract between their openers and the
// screens. Each screen's own registration declares exactly this list, and a stand-in a test
// registers under such a name takes it too, so a caller that disagrees with the real screen
// fails wherever it is tested. A registration of a shared name with another list is a fault,
// logged as critical in "tvx.screens.arguments".
class RQSharedScreenArguments
{
public:
    // The arguments of the screen of a shared name; none for any other name.
    static std::optional<RQScreenRegistry::Arguments> of(const QString &name);
};
