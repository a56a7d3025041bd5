#include "DimBudgetMemberDataList.h"

#include "RQHTTPManager.h"
#include "RQListReply.h"
#include "RQPredicate.h"

TVX_REGISTER_RECORD(DimBudgetMemberDataList)

void DimBudgetMemberDataList::requestDimUsualMemberWithDimBudgetMember(const DimBudgetMember &member,
                                                                       const QObject *context, ListBlock block)
{
    QVariantMap parameters;
    const QString user = member.userid();
    const QString dept = member.deptid();
    if (!user.isEmpty() && !dept.isEmpty()) {
        parameters.insert(QStringLiteral("reqUserId"), user);
        parameters.insert(QStringLiteral("reqDeptId"), dept);
    }
    RQHTTPManager::postURL(QStringLiteral("tripplanBudgetDeptsApp"), parameters, context,
                           RQListReply::to<DimBudgetMemberDataList>(std::move(block)));
}

DimBudgetMemberDataList DimBudgetMemberDataList::filteredArrayUsingString(const QString &text) const
{
    DimBudgetMemberDataList filtered;
    for (const DimBudgetMemberData &entry : dataList) {
        if (entry.name.contains(text))
            filtered.dataList.append(entry);
    }
    return filtered;
}

DimBudgetMemberDataList DimBudgetMemberDataList::likeFilteredWithText(const QString &text) const
{
    if (text.isEmpty())
        return *this;
    const QString pattern = RQPredicate::predicateLikeIncludeText(text);
    DimBudgetMemberDataList filtered;
    for (const DimBudgetMemberData &entry : dataList) {
        if (RQPredicate::evaluateLike(entry.name, pattern, Qt::CaseInsensitive))
            filtered.dataList.append(entry);
    }
    return filtered;
}

#include "moc_DimBudgetMemberDataList.cpp"
