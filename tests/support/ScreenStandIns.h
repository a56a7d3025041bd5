#pragma once

#include "RQScreenRegistry.h"
#include "RQSharedScreenArguments.h"

#include <gtest/gtest.h>
#include <optional>
#include <utility>

// What a stand-in for a screen of a shared name reads: the real screen's own declaration, so a
// caller that disagrees with the real screen fails the test as it would in the application.
// Programs that include this link the screen registry.
namespace tvx::test {

inline RQScreenRegistry::Arguments standInArguments(const QString &name)
{
    const std::optional<RQScreenRegistry::Arguments> shared = RQSharedScreenArguments::of(name);
    if (!shared)
        ADD_FAILURE() << name.toStdString() << " is not a shared screen: stand in with the screen's own declaration";
    return shared.value_or(RQScreenRegistry::Arguments());
}

// Registers a stand-in under the name with what the real screen reads: the shared list of a
// shared name, else the list of the real screen registered under the name now (a program
// registers the real screens first, then stands in for those it watches).
inline void registerStandIn(const QString &name, RQScreenRegistry::Factory factory)
{
    std::optional<RQScreenRegistry::Arguments> arguments = RQSharedScreenArguments::of(name);
    if (!arguments) {
        if (!RQScreenRegistry::hasScreen(name))
            ADD_FAILURE() << "no real screen is registered under " << name.toStdString() << " to stand in for";
        arguments = RQScreenRegistry::declaredArguments(name);
    }
    RQScreenRegistry::registerScreen(name, *arguments, std::move(factory));
}

} // namespace tvx::test
