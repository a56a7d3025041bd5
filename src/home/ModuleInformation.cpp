/*
 * Registers the record type and builds one entry outside the catalogue, whose remaining fields
 * keep their defaults.
 */
#include "ModuleInformation.h"

TVX_REGISTER_RECORD(ModuleInformation)

ModuleInformation ModuleInformation::allModuleInformaton()
{
    ModuleInformation all;
    all.name = QStringLiteral("全部");
    all.imageName = QStringLiteral("全部");
    all.type = 999;
    return all;
}

#include "moc_ModuleInformation.cpp"
