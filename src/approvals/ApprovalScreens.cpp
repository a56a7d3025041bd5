/*
 * Ties screen names to factories that build approval screens from a map of named arguments. An
 * opener's values arrive as variants, and each factory unpacks them into constructor parameters or
 * setters before it returns the screen, so the caller gets one already configured. Results travel
 * the other way through callbacks carried in the same map, or, for the list filter, through a
 * posted notification. The factories capture nothing, so they depend only on the arguments of the
 * call.
 */
#include "ApprovalScreens.h"

#include "InvoiceListViewController.h"
#include "InvoiceVettingFilterViewController.h"
#include "RQNotificationCenter.h"
#include "InvoiceVettingViewController.h"
#include "RQApprovalProcessViewController.h"
#include "RQApprovalRetreaViewController.h"
#include "RQCopyTaskController.h"
#include "RQCounterSignedViewController.h"
#include "RQDelegatePersonController.h"
#include "RQScreenRegistry.h"
#include "RQSignPersonViewController.h"
#include "RQTaskDelegationController.h"
#include "SegmentViewController.h"
#include "TVXSingerListViewController.h"

#include <QJsonObject>

// An argument's key is written twice, in the declared list and in the factory that reads it, and
// the two must stay the same. A key that is not in the map gives an invalid variant, which turns
// into an empty string or a default-constructed value rather than an error.
void ApprovalScreens::registerScreens()
{
    RQScreenRegistry::registerSharedScreen(RQScreenRegistry::kInvoiceVetting, [](const QVariantMap &) -> BaseViewController * {
        return InvoiceVettingViewController::segmentInvoiceVettingViewController();
    });
    // The approval lists' filter: the confirmed copy goes to both pages.
    RQScreenRegistry::registerScreen(InvoiceVettingFilterViewController::kScreenName,
                                     {RQScreenRegistry::Argument::of<RQIVFilterEntity>("filterEntity")},
                                     [](const QVariantMap &arguments) -> BaseViewController * {
                                         // Without "filterEntity" the variant converts to a
                                         // default-constructed filter, so the screen can also be
                                         // opened with no earlier choice.
                                         auto *screen = new InvoiceVettingFilterViewController(
                                             arguments.value(QStringLiteral("filterEntity")).value<RQIVFilterEntity>());
                                         // The block captures neither the screen nor the lists:
                                         // the filter goes out as a variant under the
                                         // notification's name. An observer has to unwrap it as
                                         // RQIVFilterEntity, the type it is wrapped with here.
                                         screen->setBlock([](const RQIVFilterEntity &filter) {
                                             RQNotificationCenter::postNotificationName(
                                                 QString::fromLatin1(kNotificationInvoiceVettingSearch),
                                                 QVariant::fromValue(filter));
                                         });
                                         return screen;
                                     });
    RQScreenRegistry::registerSharedScreen(RQScreenRegistry::kBillList, [](const QVariantMap &arguments) -> BaseViewController * {
        // "type" decides whether the other arguments count at all. A map holding just "deptId" or
        // "parameter" ends here with the plain list, and those values are not read.
        if (!arguments.contains(QStringLiteral("type")))
            return new InvoiceListViewController();
        // A "type" that is present but cannot be read as a number becomes 0, which is passed on
        // like any other type.
        auto *list = new InvoiceListViewController(arguments.value(QStringLiteral("type")).toLongLong());
        // The reports' drill-down values, by field name.
        if (arguments.contains(QStringLiteral("parameter"))) {
            RQQueryMbillParameter parameter;
            // The nested map becomes a JSON object first, because the parameter fills its fields
            // from JSON. The keys of the map must therefore be the names that mapJsonDictionary
            // knows.
            parameter.mapJsonDictionary(QJsonObject::fromVariantMap(arguments.value(QStringLiteral("parameter")).toMap()));
            list->setParameter(parameter);
        }
        // Set for every typed list, unlike the parameter above: with no "deptId" in the map the
        // list is given an empty string.
        list->setDeptId(arguments.value(QStringLiteral("deptId")).toString());
        return list;
    });
    RQScreenRegistry::registerSharedScreen(RQScreenRegistry::kTaskDelegation, [](const QVariantMap &) -> BaseViewController * {
        return new RQTaskDelegationController();
    });
    // The applicant picker of bills (context 1) and bookings (2); it hands the person back.
    RQDelegatePersonController::registerScreen();
    RQScreenRegistry::registerSharedScreen(RQScreenRegistry::kCopyTask, [](const QVariantMap &) -> BaseViewController * {
        return new RQCopyTaskController();
    });
    RQScreenRegistry::registerScreen(RQApprovalProcessViewController::kScreenName, {{"mainId", QMetaType::QString}},
                                     [](const QVariantMap &arguments) -> BaseViewController * {
                                         // The id is a constructor argument here, so the screen
                                         // has it from the start; a missing "mainId" arrives as an
                                         // empty string.
                                         return new RQApprovalProcessViewController(
                                             arguments.value(QStringLiteral("mainId")).toString());
                                     });
    RQScreenRegistry::registerScreen(RQApprovalRetreaViewController::kScreenName,
                                     {{"billId", QMetaType::QString},
                                      {"nodeId", QMetaType::QString},
                                      {"taskId", QMetaType::QString},
                                      RQScreenRegistry::Argument::of<RQBillReloadBlock>("reloadCallBack")},
                                     [](const QVariantMap &arguments) -> BaseViewController * {
                                         // The three ids and the callback are set one by one after
                                         // construction, so the screen is complete only once the
                                         // last setter has run. A new argument needs both an entry
                                         // in the list above and a setter call here.
                                         auto *screen = new RQApprovalRetreaViewController();
                                         screen->setApproval_billId(arguments.value(QStringLiteral("billId")).toString());
                                         screen->setApproval_nodeId(arguments.value(QStringLiteral("nodeId")).toString());
                                         screen->setApproval_taskId(arguments.value(QStringLiteral("taskId")).toString());
                                         // The variant has to hold exactly a RQBillReloadBlock. If
                                         // it is absent or holds another type that does not
                                         // convert, the screen gets a default-constructed one.
                                         screen->setBillReloadCallBack(
                                             arguments.value(QStringLiteral("reloadCallBack")).value<RQBillReloadBlock>());
                                         return screen;
                                     });
    // Adding a signer to the current task of a bill in approval ("addEndorse"): "businessKey" is
    // the bill id.
    RQScreenRegistry::registerScreen(RQCounterSignedViewController::kScreenName,
                                     {{"businessKey", QMetaType::QString}, {"title", QMetaType::QString}},
                                     [](const QVariantMap &arguments) -> BaseViewController * {
                                         auto *screen = new RQCounterSignedViewController();
                                         screen->setBusinessKey(arguments.value(QStringLiteral("businessKey")).toString());
                                         // The title is replaced only when the opener passes one;
                                         // otherwise the screen keeps the title it has. Testing
                                         // for the key rather than the text means that an empty
                                         // title, when passed, is still set.
                                         if (arguments.contains(QStringLiteral("title")))
                                             screen->setTitle(arguments.value(QStringLiteral("title")).toString());
                                         return screen;
                                     });
    // The first node's signer chosen before a submit; "reloadCallBack" submits.
    RQScreenRegistry::registerScreen(TVXSingerListViewController::kScreenName,
                                     {{"businessKey", QMetaType::QString},
                                      {"title", QMetaType::QString},
                                      RQScreenRegistry::Argument::of<std::function<void()>>("reloadCallBack")},
                                     [](const QVariantMap &arguments) -> BaseViewController * {
                                         auto *screen = new TVXSingerListViewController();
                                         screen->setBusinessKey(arguments.value(QStringLiteral("businessKey")).toString());
                                         if (arguments.contains(QStringLiteral("title")))
                                             screen->setTitle(arguments.value(QStringLiteral("title")).toString());
                                         // The opener must wrap its callable as
                                         // std::function<void()> before putting it in the variant.
                                         // A bare lambda stored there is a different type, and
                                         // value() would then return an empty function.
                                         screen->setReloadCallBack(
                                             arguments.value(QStringLiteral("reloadCallBack")).value<std::function<void()>>());
                                         return screen;
                                     });
    // The add-signer picker; "userId" is the bill's applicant, refused as a signer; "block" gets
    // the confirmed person's JSON dictionary.
    RQScreenRegistry::registerScreen(RQSignPersonViewController::kScreenName,
                                     {{"taskId", QMetaType::QString},
                                      {"billNumber", QMetaType::QString},
                                      {"userId", QMetaType::QString},
                                      RQScreenRegistry::Argument::of<std::function<void(const QVariantMap &)>>("block")},
                                     [](const QVariantMap &arguments) -> BaseViewController * {
                                         // Task and bill number go in through the constructor,
                                         // while the applicant's id follows by setter, before the
                                         // picker is handed to the caller.
                                         auto *picker = new RQSignPersonViewController(
                                             arguments.value(QStringLiteral("taskId")).toString(),
                                             arguments.value(QStringLiteral("billNumber")).toString());
                                         picker->setUserId(arguments.value(QStringLiteral("userId")).toString());
                                         // Taken out of the map as a copy of its own, since the
                                         // selection happens long after this factory has returned
                                         // and the map is only a reference to the caller's.
                                         const auto block = arguments.value(QStringLiteral("block"))
                                                                .value<std::function<void(const QVariantMap &)>>();
                                         // The picker reports a PassengerEntity, but the opener's
                                         // block takes a plain map. This inner lambda converts
                                         // between them, so the opener needs no knowledge of the
                                         // entity type.
                                         picker->didFinishSelectBlock([block](const PassengerEntity &person) {
                                             // Calling an empty std::function throws, so a picker
                                             // opened without "block" must skip the call.
                                             if (block)
                                                 block(person.jsonDictionary().toVariantMap());
                                         });
                                         return picker;
                                     });
}
