#pragma once

#include <QString>
#include <functional>

class QWidget;

// Reads the QR code of an invoice for a bill line: through the invoice scan screen when the build
// has one, else from a picture of the invoice chosen from the album (the same picker as the
// bill's photos).
class RQInvoiceQRCodeScan
{
public:
    // Opens the scan screen (or asks for one picture) and hands the code's text to `scanned`; says so when the picture
    // holds no readable code. Nothing happens when no picture is chosen.
    static void scan(QWidget *owner, const std::function<void(const QString &text)> &scanned);
    // The code's text in a picture file; empty when there is none.
    static QString textOfPicture(const QString &file);
};
