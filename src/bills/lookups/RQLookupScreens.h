#pragma once

#include <QString>

// The lookup screens other layers open by name: the fill-a-bill grid, the picker of the detail
// row a field-list bill row is linked to, the screening of lists, the budget detail and the
// contract detail.
class RQLookupScreens
{
public:
    // Arguments: "dataSource" and "relatedAreas" (RQBillSingleAreaList), "block"
    // (RQRelationEntryController::Block, only while the bill may change).
    static inline const QString kRelationEntries = QStringLiteral("RQRelationEntryController");

    // "筛选" of a list: arguments "type" (list kind: 0 bills, 1 trip plans, 2 invoices), "deptId"
    // and "dataSource" (the list's RQScreeningEntity, absent for a list not screened yet). "确 定"
    // hands the confirmed RQScreeningEntity back to the opener's result handler.
    static inline const QString kBillScreening = QStringLiteral("RQBillScreeningViewController");

    // "预算详情" of a bill or trip plan: arguments "billNumber" and "date" (the day the budget is
    // read for; a trip plan gives its begin date).
    static inline const QString kBudgetDetail = QStringLiteral("RQBudgetDetailController");

    // "合同详情" of a contract a field-list bill names: argument "contractId", loaded by it.
    static inline const QString kContractDetail = QStringLiteral("RQContractDetailController");

    static void registerScreens();
};
