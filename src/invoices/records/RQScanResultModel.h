#pragma once

#include <QString>

// The five fields of an invoice check, read from the invoice's QR code or typed in.
struct RQScanResultModel
{
    QString code;
    QString number;
    // "yyyyMMdd", as the QR code writes it.
    QString date;
    QString checkCode;
    QString amount;
};
