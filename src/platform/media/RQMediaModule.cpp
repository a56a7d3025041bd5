/*
 * Gets the engine by asking the module loader for the named module.
 */
#include "RQMediaModule.h"

#include "RQMediaEngine.h"
#include "RQModuleLoader.h"

RQMediaEngine *RQMediaModule::engine(QString *reason)
{
    return RQModuleLoader::interface<RQMediaEngine>(ModuleName, reason);
}
