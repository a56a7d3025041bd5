#pragma once

#include "RQScreenRegistry.h"

// What the screens that tests most often stand in for read, as they declare it beside their
// factories: a stand-in registered under one of these names takes what the real screen takes,
// so a caller that disagrees with the real screen fails the test as it would in the
// application. Programs that include this link the screen registry.
namespace tvx::test {

inline RQScreenRegistry::Arguments standInArguments(const QString &name)
{
    if (name == RQScreenRegistry::kBill) {
        return {{"billId", QMetaType::QString},      {"billInfoId", QMetaType::QString},
                {"billNumber", QMetaType::QString},  {"nodeId", QMetaType::QString},
                {"taskId", QMetaType::QString},      {"type", QMetaType::ULongLong},
                {"pageStatus", QMetaType::QString},  {"invoiceEntity", QMetaType::QVariantMap},
                {"title", QMetaType::QString},       {"reloadCallBack", QMetaType::QVariant}};
    }
    if (name == RQScreenRegistry::kBillReimbursement) {
        return {{"billNumber", QMetaType::QString},   {"billId", QMetaType::QString},
                {"billName", QMetaType::QString},     {"tripData", QMetaType::QVariantMap},
                {"billType", QMetaType::UInt},        {"mode", QMetaType::ULongLong}};
    }
    if (name == RQScreenRegistry::kTripPlan) {
        return {{"billNumber", QMetaType::QString, RQScreenRegistry::Required},
                {"isLocalData", QMetaType::Bool},
                {"mode", QMetaType::ULongLong}};
    }
    if (name == RQScreenRegistry::kBillTypeGrid)
        return {{"billClassifyType", QMetaType::UInt}};
    if (name == RQScreenRegistry::kBookingContainer)
        return {{"type", QMetaType::LongLong}};
    if (name == RQScreenRegistry::kBillList)
        return {{"type", QMetaType::LongLong}, {"parameter", QMetaType::QVariantMap}, {"deptId", QMetaType::QString}};
    if (name == RQScreenRegistry::kChangePassword)
        return {{"hideNavigationButtons", QMetaType::Bool}};
    return {};
}

} // namespace tvx::test
