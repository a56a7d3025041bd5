#include "RQFingerprintModule.h"

#include "RQFingerprintEngine.h"
#include "RQModuleLoader.h"

RQFingerprintEngine *RQFingerprintModule::engine(QString *reason)
{
    return RQModuleLoader::interface<RQFingerprintEngine>(ModuleName, reason);
}
