/*
 * Gets the crypto engine from the module loader by module name.
 */
#include "RQCryptoModule.h"

#include "RQCryptoEngine.h"
#include "RQModuleLoader.h"

RQCryptoEngine *RQCryptoModule::engine(QString *reason)
{
    return RQModuleLoader::interface<RQCryptoEngine>(ModuleName, reason);
}
