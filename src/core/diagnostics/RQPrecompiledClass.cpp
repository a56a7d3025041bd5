/*
 * Runs the first caller's factory under a once flag, so concurrent first calls share one instance.
 */
#include "RQPrecompiledClass.h"

#include <mutex>

RQPrecompiledClass *RQPrecompiledClass::shareMaking(const std::function<RQPrecompiledClass *()> &make)
{
    static RQPrecompiledClass *instance = nullptr;
    static std::once_flag once;
    std::call_once(once, [&make] { instance = make(); });
    return instance;
}
