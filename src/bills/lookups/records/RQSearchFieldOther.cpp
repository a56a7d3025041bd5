#include "RQSearchFieldOther.h"

TVX_REGISTER_RECORD(RQSearchFieldOther)

std::optional<QMap<QString, RQDefaultInfo>> RQSearchFieldOther::defaultInfo() const
{
    if (defaultValueList.isEmpty())
        return std::nullopt;
    QMap<QString, RQDefaultInfo> merged;
    for (const RQDefaultInfo &entry : defaultValueList)
        merged.insert(entry.defaultInfo());
    return merged;
}

RQSearchFieldOther RQSearchFieldOther::dataConversionWithDefaultInfo(const RQDefaultInfo &info)
{
    RQSearchFieldOther value;
    value.name = info.defaultValueName;
    value.ID = info.defaultValue;
    return value;
}

#include "moc_RQSearchFieldOther.cpp"
