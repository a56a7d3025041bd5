#include "RQDefaultInfo.h"

TVX_REGISTER_RECORD(RQDefaultInfo)

QMap<QString, RQDefaultInfo> RQDefaultInfo::defaultInfo() const
{
    if (defaultDbColumn.isEmpty())
        return {};
    return {{defaultDbColumn, *this}};
}

#include "moc_RQDefaultInfo.cpp"
