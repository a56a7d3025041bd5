/*
 * Turns a module type into a screen, an event and a history entry, and carries that out behind the
 * login step. openModule() works out the target first, then hands pushAfterLogin() a block to run
 * once the user is signed in; the overloads for registry screens build such a block as well and
 * end in the same function. A block that returns no screen pushes nothing, though it may have
 * shown a message.
 */
#include "ModuleOpening.h"

#include "BaseNavigationController.h"
#include "BaseViewController.h"
#include "LoginManager.h"
#include "ModuleManager.h"
#include "RQProgressHUB.h"
#include "RQScreenRegistry.h"
#include "ThirdPartyManager.h"

#include <QPointer>

ModuleOpening::Target ModuleOpening::targetOfModuleType(qint64 type, Column column)
{
    Target target;
    // Types 0 and 1 depend on the column: the home grid leads to the grid of bill types, module
    // management straight to the reimbursement screen.
    const bool home = column == HomeGrid;
    switch (type) {
    case 0:
        target.screenName = home ? RQScreenRegistry::kBillTypeGrid : RQScreenRegistry::kBillReimbursement;
        target.arguments = home ? QVariantMap{{QStringLiteral("billClassifyType"), 1}}
                                : QVariantMap{{QStringLiteral("billType"), 1}};
        target.eventId = QStringLiteral("enter_items_application");
        target.eventLabel = QStringLiteral("（进入）事项申请");
        break;
    case 1:
        target.screenName = home ? RQScreenRegistry::kBillTypeGrid : RQScreenRegistry::kBillReimbursement;
        if (home)
            target.arguments = {{QStringLiteral("billClassifyType"), 2}};
        target.eventId = QStringLiteral("enter_expense_reimbursement");
        target.eventLabel = QStringLiteral("（进入）费用报销");
        break;
    case 2:
        target.screenName = RQScreenRegistry::kTripPlanList;
        target.eventId = QStringLiteral("enter_my_schedule");
        target.eventLabel = QStringLiteral("（进入）我的行程");
        break;
    case 3:
        target.screenName = RQScreenRegistry::kMyOrders;
        target.eventId = QStringLiteral("enter_my_orders");
        target.eventLabel = QStringLiteral("（进入）我的订单");
        break;
    case 4:
        target.screenName = RQScreenRegistry::kBillList;
        target.eventId = QStringLiteral("enter_my_billlist");
        target.eventLabel = QStringLiteral("（进入）我的单据");
        break;
    case 5:
        target.screenName = RQScreenRegistry::kTaskDelegation;
        break;
    case 6:
        target.screenName = RQScreenRegistry::kCopyTask;
        break;
    case 7:
        target.screenName = RQScreenRegistry::kReUploadBills;
        target.eventId = QStringLiteral("enter_attachments_management");
        target.eventLabel = QStringLiteral("（进入）附件管理");
        break;
    case 8:
        // With no screen, event or history, openModule() does nothing more for this type after the
        // login step.
        target.recordsHistory = false;
        break;
    case 9:
        target.screenName = RQScreenRegistry::kMyInvoiceList;
        target.eventId = QStringLiteral("enter_my_invoicelist");
        target.eventLabel = QStringLiteral("（进入）我的专票");
        break;
    case 10:
        target.screenName = RQScreenRegistry::kMessageList;
        break;
    default:
        // An unlisted type keeps the defaults: no screen and no event, but openModule() still
        // records it in the history.
        break;
    }
    return target;
}

void ModuleOpening::pushAfterLogin(BaseViewController *screen, ScreenMaker makeScreen)
{
    if (!screen)
        return;
    // The block may run long after this call, once a sign-in is done, and the screen may be
    // destroyed by then; the guarded pointer turns null instead of dangling.
    QPointer<BaseViewController> guard(screen);
    LoginManager::showLoginVCIfNeedAtViewController(screen, [guard, makeScreen](QList<BaseViewController *> stack) {
        BaseViewController *target = makeScreen ? makeScreen() : nullptr;
        BaseNavigationController *navigation = guard ? guard->navigationController() : nullptr;
        if (!navigation) {
            // No navigation controller is left to take the new screen, so it would leak.
            delete target;
            return;
        }
        if (target)
            stack.append(target);
        else if (stack == navigation->viewControllers())
            return;
        // Without a screen to open, the stack handed back after a sign-in still closes the
        // login screen.
        navigation->setViewControllers(stack, true);
    });
}

void ModuleOpening::pushAfterLogin(BaseViewController *screen, const QString &screenName, const QVariantMap &arguments)
{
    // The arguments are captured by value, as the block can outlive the caller's map.
    pushAfterLogin(screen, screenName, [arguments] { return arguments; });
}

void ModuleOpening::pushAfterLogin(BaseViewController *screen, const QString &screenName, ArgumentsMaker makeArguments)
{
    pushAfterLogin(screen, [screenName, makeArguments]() -> BaseViewController * {
        BaseViewController *target = RQScreenRegistry::makeScreen(screenName, makeArguments ? makeArguments() : QVariantMap());
        // The null result makes the function above push nothing, while it can still close the
        // login screen.
        if (!target)
            RQProgressHUB::showWithText(RQScreenRegistry::kUnavailableText);
        return target;
    });
}

void ModuleOpening::openModule(BaseViewController *screen, const ModuleInformation &module, Column column)
{
    const Target target = targetOfModuleType(module.type, column);
    // Copied out because the block can run after the caller's module record is gone.
    const qint64 type = module.type;
    // Every module needs a signed-in user, so the login comes first even for a module whose
    // screen is not in this build yet; that one then only says so and is not recorded.
    pushAfterLogin(screen, [target, type]() -> BaseViewController * {
        if (!target.screenName.isEmpty() && !RQScreenRegistry::hasScreen(target.screenName)) {
            RQProgressHUB::showWithText(RQScreenRegistry::kUnavailableText);
            return nullptr;
        }
        if (!target.eventId.isEmpty())
            ThirdPartyManager::logEventID(target.eventId, target.eventLabel);
        // Tested before the screen is made, so a target that leaves no history opens no screen
        // either.
        if (!target.recordsHistory)
            return nullptr;
        // Every screen's manager reads and writes the same history file.
        ModuleManager().addHistoryModuleWithType(type);
        return target.screenName.isEmpty() ? nullptr : RQScreenRegistry::makeScreen(target.screenName, target.arguments);
    });
}
