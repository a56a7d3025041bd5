#include "RQSharedScreenArguments.h"

#include "RQBillReloadBlock.h"

#include <QHash>

namespace {

using Argument = RQScreenRegistry::Argument;
using Arguments = RQScreenRegistry::Arguments;

const QHash<QString, Arguments> &sharedScreens()
{
    static const QHash<QString, Arguments> table{
        {RQScreenRegistry::kHomePage, {}},
        {RQScreenRegistry::kLogin, {}},
        {RQScreenRegistry::kMessageList, {}},
        {RQScreenRegistry::kBill,
         {{"billId", QMetaType::QString},
          {"billInfoId", QMetaType::QString},
          {"billNumber", QMetaType::QString},
          {"nodeId", QMetaType::QString},
          {"taskId", QMetaType::QString},
          {"type", QMetaType::ULongLong},
          {"pageStatus", QMetaType::QString},
          {"invoiceEntity", QMetaType::QVariantMap},
          {"title", QMetaType::QString},
          Argument::of<RQBillReloadBlock>("reloadCallBack")}},
        {RQScreenRegistry::kBookingContainer, {{"type", QMetaType::LongLong}}},
        {RQScreenRegistry::kTripPlanList, {}},
        {RQScreenRegistry::kBillList,
         {{"type", QMetaType::LongLong}, {"parameter", QMetaType::QVariantMap}, {"deptId", QMetaType::QString}}},
        {RQScreenRegistry::kBillTypeGrid, {{"billClassifyType", QMetaType::UInt}}},
        {RQScreenRegistry::kBillReimbursement,
         {{"billNumber", QMetaType::QString},
          {"billId", QMetaType::QString},
          {"billName", QMetaType::QString},
          {"tripData", QMetaType::QVariantMap},
          {"billType", QMetaType::UInt},
          {"mode", QMetaType::ULongLong}}},
        {RQScreenRegistry::kMyOrders, {}},
        {RQScreenRegistry::kTaskDelegation, {}},
        {RQScreenRegistry::kCopyTask, {}},
        {RQScreenRegistry::kReUploadBills, {}},
        {RQScreenRegistry::kMyInvoiceList, {}},
        {RQScreenRegistry::kInvoiceVetting, {}},
        {RQScreenRegistry::kCostSelect, {}},
        {RQScreenRegistry::kMyCenter, {}},
        {RQScreenRegistry::kTripPlan,
         {{"billNumber", QMetaType::QString, RQScreenRegistry::Required},
          {"isLocalData", QMetaType::Bool},
          {"mode", QMetaType::ULongLong},
          // The plan already at hand (an ItineraryEntity), shown as it is instead of loaded.
          {"itineraryEntity", QMetaType::QVariant}}},
        {RQScreenRegistry::kInvoiceScan, {{"codeComeFrom", QMetaType::LongLong}}},
        {RQScreenRegistry::kChangePassword, {{"hideNavigationButtons", QMetaType::Bool}}},
        {RQScreenRegistry::kGetBackPassword, {}},
    };
    return table;
}

} // namespace

std::optional<RQScreenRegistry::Arguments> RQSharedScreenArguments::of(const QString &name)
{
    const auto it = sharedScreens().constFind(name);
    if (it == sharedScreens().constEnd())
        return std::nullopt;
    return it.value();
}
