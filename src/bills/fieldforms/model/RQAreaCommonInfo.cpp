/*
 * Turns an area code into its kind, whether it comes as a word or a number: "payment" and "001"
 * both give AreaTypePayment. The numbers run one below the enum values.
 */
#include "RQAreaCommonInfo.h"

TVX_REGISTER_RECORD(RQAreaCommonInfo)

quint32 RQAreaCommonInfo::areaTypeWithCode(const QString &code)
{
    static const struct { const char *word; const char *number; quint32 type; } kAreaCodes[] = {
        {"detail", "000", AreaTypeDetail}, {"payment", "001", AreaTypePayment}, {"repay", "002", AreaTypeRepay},
        {"rever", "003", AreaTypeRever},   {"share", "004", AreaTypeShare},     {"main", "005", AreaTypeMain},
    };
    for (const auto &entry : kAreaCodes) {
        // The whole code must match, and case counts.
        if (code == QLatin1String(entry.word) || code == QLatin1String(entry.number))
            return entry.type;
    }
    // An empty or unknown code ends here.
    return AreaTypeOther;
}

bool RQAreaCommonInfo::isShowAreaName() const
{
    if (areaType == AreaTypeDetail)
        return false;
    return !areaName.isEmpty();
}

#include "moc_RQAreaCommonInfo.cpp"
