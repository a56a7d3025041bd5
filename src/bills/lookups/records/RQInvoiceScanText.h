#pragma once

#include "RQMoney.h"

#include <QString>
#include <optional>

// The text of a VAT invoice's QR code, "01,04,<code>,<number>,<amount without tax>,<yyyyMMdd>,…",
// as every bill row that takes a scanned invoice reads it. The first two parts are skipped; a
// code of 10 or 12 characters, a number of 8 and an amount with at most two decimals are
// required, and a sixth part for the date; a date that does not parse as yyyyMMdd is read as
// none.
class RQInvoiceScanText
{
public:
    QString invoiceCode;
    QString invoiceNumber;
    RQMoney noTaxMoney;
    // "yyyy-MM-dd", or empty.
    QString billingDate;

    static std::optional<RQInvoiceScanText> parse(const QString &scanned);
    static QString failureMessage() { return QStringLiteral("发票信息解析失败，请手工填写发票信息"); }
};
