#include "RQReceiptScreens.h"

#include "AlertViewController.h"
#include "BaseSectionModel.h"
#include "RQBillReloadBlock.h"
#include "RQReceiptViewController.h"
#include "RQScreenRegistry.h"

void RQReceiptScreens::installSectionConfirmer()
{
    // Rows linked to sharing or write-off rows are removed (or cleared) only after the user agrees.
    BaseSectionModel::installConfirmer([](const QString &title, const QString &message, std::function<void()> confirmed) {
        AlertViewController *alert = AlertViewController::alertWithTitle(
            title, message, QStringLiteral("取消"), QStringLiteral("确定"), [confirmed = std::move(confirmed)](AlertAction *) {
                if (confirmed)
                    confirmed();
            });
        alert->setObjectName(QStringLiteral("linkedRowRemovalAlert"));
        alert->show();
    });
}

void RQReceiptScreens::registerScreens()
{
    installSectionConfirmer();
    RQScreenRegistry::registerSharedScreen(RQScreenRegistry::kBill, [](const QVariantMap &arguments) -> BaseViewController * {
        auto *screen = new RQReceiptViewController();
        screen->setBillId(arguments.value(QStringLiteral("billId")).toString());
        screen->setBillInfoId(arguments.value(QStringLiteral("billInfoId")).toString());
        screen->setBillNo(arguments.value(QStringLiteral("billNumber")).toString());
        screen->setNodeId(arguments.value(QStringLiteral("nodeId")).toString());
        screen->setTaskId(arguments.value(QStringLiteral("taskId")).toString());
        if (arguments.contains(QStringLiteral("type")))
            screen->setEntranceType(arguments.value(QStringLiteral("type")).toULongLong());
        screen->setPageStatus(arguments.value(QStringLiteral("pageStatus")).toString());
        screen->setInvoiceEntity(arguments.value(QStringLiteral("invoiceEntity")).toMap());
        const QString title = arguments.value(QStringLiteral("title")).toString();
        if (!title.isEmpty())
            screen->setTitle(title);
        const QVariant reload = arguments.value(QStringLiteral("reloadCallBack"));
        if (reload.canConvert<RQBillReloadBlock>())
            screen->setBillReloadCallBack(reload.value<RQBillReloadBlock>());
        return screen;
    });
}
