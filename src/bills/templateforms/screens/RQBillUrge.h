#pragma once

#include "BillFlowApp.h"

#include <QString>

// Urging the current approver of a bill ("flowReminders"): once per bill every ten minutes.
// The time comes from RQClock, the last urge of each bill from the user defaults
// ("kCuibanBillNumberKey"); a failed urge does not start the ten minutes.
class RQBillUrge
{
public:
    static constexpr int kUrgeIntervalSeconds = 600;

    // Urging the bill is allowed now (never urged, or the ten minutes are over).
    static bool checkUrgeData(const QString &billId);
    // Remembers a successful urge of the bill until ten minutes from now.
    static void saveUrgeData(const QString &billId);
    // Refused with "催办频繁,领导会生气哦,请十分钟后再试" within ten minutes; else sends
    // "flowReminders" with the bill number and shows the reply's text.
    static void pressUrge(const QString &billId, const QString &billNo, const QObject *context,
                          BillFlowApp::ResponseBlock block);
};
