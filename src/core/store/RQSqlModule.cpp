#include "RQSqlModule.h"

#include "RQModuleLoader.h"
#include "RQSqlEngine.h"

RQSqlEngine *RQSqlModule::engine(QString *reason)
{
    return RQModuleLoader::interface<RQSqlEngine>(ModuleName, reason);
}
