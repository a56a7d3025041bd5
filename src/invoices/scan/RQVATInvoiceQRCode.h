#pragma once

#include "RQScanResultModel.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>

class MyInvoiceEntity;

// The QR code printed on a VAT invoice: "01,04,<code>,<number>,<amount without tax>,<yyyyMMdd>,
// <check code>,…", split on every "," with empty fields kept. Each reader visits positions 2 to
// 6 in order and stops at the first one that fails its check; what it took before stays.
class RQVATInvoiceQRCode
{
public:
    // The check page's initial value: "code", "num", "date" (yyyy-MM-dd), then "invoiceCode"
    // (the check code's last 6) or, with a check code shorter than 7, "amount"; a text that ends
    // at the date sends neither.
    static QVariantMap webHandOver(const QString &text);
    // The verification scan: the date and amount as written; a check code shorter than 7 gives "".
    static RQScanResultModel verificationFields(const QString &text);
    // The invoice editor: code, number, amount before tax, date converted, check code's last 6.
    static void fillInvoice(const QString &text, MyInvoiceEntity &invoice);

    static bool isInvoiceCode(const QString &field) { return field.size() == 10 || field.size() == 12; }
    static bool isInvoiceNumber(const QString &field) { return field.size() == 8; }
    // "yyyyMMdd" as "yyyy-MM-dd"; empty when it is no date.
    static QString convertedDate(const QString &field);
};
