#pragma once

#include <functional>

// A per-process instance holder: the first share() anywhere makes an instance of the class it
// names and keeps it; every later share(), on this class or any subclass, answers that one.
class RQPrecompiledClass
{
public:
    RQPrecompiledClass() = default;
    virtual ~RQPrecompiledClass() = default;

    template<class T = RQPrecompiledClass>
    static RQPrecompiledClass *share()
    {
        return shareMaking([] { return new T(); });
    }

private:
    static RQPrecompiledClass *shareMaking(const std::function<RQPrecompiledClass *()> &make);
};
