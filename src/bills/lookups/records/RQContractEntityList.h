#pragma once

#include "BaseEntityList.h"
#include "RQColumnInfo.h"
#include "RQContractEntity.h"

#include <optional>

// The contracts a field may be linked to.
class RQContractEntityList : public EntityList<RQContractEntity>
{
    Q_GADGET
    TVX_RECORD(RQContractEntityList)
public:
    using ListBlock = std::function<void(bool success, const std::optional<RQContractEntityList> &list, const RQError &error)>;
    // "searchFieldDataApp" with the field record's own JSON form and, when given, the name searched.
    // The field record itself is not changed.
    static void queryContractManagementListWithColumnInfo(const RQColumnInfo &info, const QString &contractName,
                                                          const QObject *context, ListBlock block);
};
