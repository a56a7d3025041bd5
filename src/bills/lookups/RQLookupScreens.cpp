#include "RQLookupScreens.h"

#include "RQBillScreeningViewController.h"
#include "RQBillTypeController.h"
#include "RQBudgetDetailController.h"
#include "RQContractDetailController.h"
#include "RQDimDepartmentViewController.h"
#include "RQRelationEntryController.h"
#include "RQScreenRegistry.h"

void RQLookupScreens::registerScreens()
{
    RQScreenRegistry::registerSharedScreen(RQScreenRegistry::kBillTypeGrid, [](const QVariantMap &arguments) -> BaseViewController * {
        return new RQBillTypeController(arguments.value(QStringLiteral("billClassifyType"), 1).toUInt());
    });
    RQDimDepartmentViewController::registerScreen();
    RQScreenRegistry::registerScreen(kRelationEntries,
                                     {RQScreenRegistry::Argument::of<RQBillSingleAreaList>("dataSource"), RQScreenRegistry::Argument::of<RQBillSingleAreaList>("relatedAreas"),
                                      RQScreenRegistry::Argument::of<RQRelationEntryController::Block>("block")},
                                     [](const QVariantMap &arguments) -> BaseViewController * {
        auto *picker = new RQRelationEntryController();
        picker->setDataSource(arguments.value(QStringLiteral("dataSource")).value<RQBillSingleAreaList>());
        picker->setRelatedAreas(arguments.value(QStringLiteral("relatedAreas")).value<RQBillSingleAreaList>());
        const QVariant block = arguments.value(QStringLiteral("block"));
        if (block.canConvert<RQRelationEntryController::Block>())
            picker->setBlock(block.value<RQRelationEntryController::Block>());
        return picker;
    });
    RQScreenRegistry::registerScreen(kBillScreening,
                                     {{"type", QMetaType::UInt}, {"deptId", QMetaType::QString}, RQScreenRegistry::Argument::of<RQScreeningEntityRef>("dataSource")},
                                     [](const QVariantMap &arguments) -> BaseViewController * {
        auto *screen = new RQBillScreeningViewController(arguments.value(QStringLiteral("type")).toUInt());
        screen->setDeptId(arguments.value(QStringLiteral("deptId")).toString());
        // The list's own record: the screen edits it in place.
        screen->setDataSource(arguments.value(QStringLiteral("dataSource")).value<RQScreeningEntityRef>());
        return screen;
    });
    RQScreenRegistry::registerScreen(kBudgetDetail, {{"billNumber", QMetaType::QString}, {"date", QMetaType::QString}}, [](const QVariantMap &arguments) -> BaseViewController * {
        return new RQBudgetDetailController(arguments.value(QStringLiteral("billNumber")).toString(),
                                            arguments.value(QStringLiteral("date")).toString());
    });
    RQScreenRegistry::registerScreen(kContractDetail, {{"contractId", QMetaType::QString, RQScreenRegistry::Required}},
                                     [](const QVariantMap &arguments) -> BaseViewController * {
        return new RQContractDetailController(arguments.value(QStringLiteral("contractId")).toString());
    });
}
