#include "LoaderHolder.h"

#include <QByteArray>
#include <dlfcn.h>
#include <unistd.h>

LoaderHolder::LoaderHolder()
{
    if (pipe(m_started) != 0 || pipe(m_release) != 0)
        return;
    qputenv("TVX_LOADER_STARTED_FD", QByteArray::number(m_started[1]));
    qputenv("TVX_LOADER_RELEASE_FD", QByteArray::number(m_release[0]));
    m_loader = std::thread([this] { m_library = dlopen(TVX_LOADER_HOLDING_LIBRARY, RTLD_NOW | RTLD_LOCAL); });
    char byte = 0;
    m_holding = read(m_started[0], &byte, 1) == 1;
}

LoaderHolder::~LoaderHolder()
{
    release();
    for (int descriptor : {m_started[0], m_started[1], m_release[0], m_release[1]}) {
        if (descriptor >= 0)
            close(descriptor);
    }
}

bool LoaderHolder::release()
{
    if (m_loader.joinable()) {
        const char byte = 1;
        if (m_holding && write(m_release[1], &byte, 1) != 1)
            return false;
        m_loader.join();
        m_holding = false;
        qunsetenv("TVX_LOADER_STARTED_FD");
        qunsetenv("TVX_LOADER_RELEASE_FD");
        if (m_library)
            dlclose(m_library);
    }
    return m_library != nullptr;
}
