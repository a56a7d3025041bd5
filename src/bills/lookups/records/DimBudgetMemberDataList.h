#pragma once

#include "BaseEntityList.h"
#include "DimBudgetMember.h"
#include "DimBudgetMemberData.h"

#include <QObject>
#include <functional>
#include <optional>

// The budget departments offered for a user ("tripplanBudgetDeptsApp").
class DimBudgetMemberDataList : public EntityList<DimBudgetMemberData>
{
    Q_GADGET
    TVX_RECORD(DimBudgetMemberDataList)
public:
    using ListBlock = std::function<void(bool success, const std::optional<DimBudgetMemberDataList> &list, const RQError &error)>;

    // "reqUserId" and "reqDeptId" go only when both have a value.
    static void requestDimUsualMemberWithDimBudgetMember(const DimBudgetMember &member, const QObject *context, ListBlock block);
    // Entries whose name contains the text (as typed).
    DimBudgetMemberDataList filteredArrayUsingString(const QString &text) const;
    // Entries whose name holds the typed characters in order, any case and with or without
    // accents ("rsb" finds "Research Budget", "resume" finds "Résumé").
    DimBudgetMemberDataList likeFilteredWithText(const QString &text) const;
};
