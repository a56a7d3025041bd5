/*
 * Holds the fixed table of report entries and filters it by the user's rights.
 */
#include "CostInformation.h"

#include <QStringList>

// chartType is not the menu position: the fourth entry has 6 and the fifth 4.
QList<CostInformation> CostInformation::allEntries()
{
    return {{QStringLiteral("预算执行分析"), QStringLiteral("analysis_03"), 0, QStringLiteral("queryBudgetRateApp.app")},
            {QStringLiteral("预算构成分析"), QStringLiteral("analysis_02"), 1, QStringLiteral("queryBudgetCompriseApp.app")},
            {QStringLiteral("个人预算分析"), QStringLiteral("analysis_01"), 2, QStringLiteral("queryBudgetPersonApp.app")},
            {QStringLiteral("审批时效分析"), QStringLiteral("analysis_04"), 6, QStringLiteral("queryApprovalAgeingInfoApp.app")},
            {QStringLiteral("个人借款"), QStringLiteral("analysis_05"), 4, QStringLiteral("queryPersonalLoansInfoApp.app")},
            {QStringLiteral("员工欠款"), QStringLiteral("analysis_05"), 5, QStringLiteral("queryEmpDebtInfoApp.app")}};
}

QList<CostInformation> CostInformation::entriesForRights(const QStringList &rights)
{
    QList<CostInformation> entries;
    // The table is walked, not the rights, so their order and duplicates have no effect. Rights
    // for employee debts and budget execution, in that order, still list budget execution first;
    // no match gives an empty list.
    for (const CostInformation &entry : allEntries()) {
        if (rights.contains(entry.right))
            entries << entry;
    }
    return entries;
}
