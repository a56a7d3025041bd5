/*
 * Asks RQModuleLoader for the engine by module name, passing reason along.
 */
#include "RQQRCodeModule.h"

#include "RQModuleLoader.h"
#include "RQQRCodeEngine.h"

RQQRCodeEngine *RQQRCodeModule::engine(QString *reason)
{
    return RQModuleLoader::interface<RQQRCodeEngine>(ModuleName, reason);
}
