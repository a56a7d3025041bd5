#include "RQFilterRightInfo.h"

TVX_REGISTER_RECORD(RQFilterRightInfo)

RQFilterRightInfo RQFilterRightInfo::rightInfoWithName(const QString &name, const std::optional<QString> &code,
                                                       const std::optional<quint32> &type)
{
    RQFilterRightInfo info;
    info.name = name;
    info.code = code;
    info.type = type;
    return info;
}

#include "moc_RQFilterRightInfo.cpp"
