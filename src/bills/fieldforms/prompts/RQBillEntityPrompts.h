#pragma once

#include "RQBillEntity.h"

#include <QObject>
#include <QString>
#include <functional>
#include <optional>

// Red reversal and the open-loan check of a field-list bill. Each asks the user where needed,
// talks to the server and calls its block only when the caller may go on; a refusal or a
// declined alert ends the chain after its message.
class RQBillEntityPrompts
{
public:
    using MessageBlock = std::function<void(bool success, const QString &message)>;
    using ContinueBlock = std::function<void(bool success)>;

    // Asks whether the voucher date stays the default ("是") or is chosen ("否", a date sheet).
    static void pressHongchongWithData(const RQBillEntity &bill, const QObject *context, MessageBlock block);
    // "billRedRushApp"; the voucher date only when one was chosen.
    static void requestHongchongWithData(const RQBillEntity &bill, const std::optional<QString> &voucherDate,
                                         const QObject *context, MessageBlock block);
    // Before a loan bill is submitted: type 3 stops it, type 2 asks first, anything else goes on.
    // Other bills go on at once without asking the server.
    static void pressCheckJieKuanDanIsHuanqingWithData(const RQBillEntity &bill, const QObject *context, ContinueBlock block);
};
