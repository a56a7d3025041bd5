// The invoice QR text and the invoice editor's amounts (lines of text): the first line is a
// scanned code as the scanners, the editor and the bill rows read it; the next two are a line's
// amount before tax and its rate, worked out as the editor does.
#include "MyInvoiceEntity.h"
#include "RQAddInvoiceViewController.h"
#include "RQInvoiceScanText.h"
#include "RQMoney.h"
#include "RQVATInvoiceQRCode.h"
#include "VATManager.h"

#include <QCoreApplication>
#include <QStandardPaths>
#include <QStringList>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    QStandardPaths::setTestModeEnabled(true);
    static QCoreApplication application(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QStringList lines = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size)).split(QLatin1Char('\n'));
    const QString code = lines.value(0);
    (void)VATManager::resultForQRText(code);
    (void)RQVATInvoiceQRCode::webHandOver(code);
    (void)RQVATInvoiceQRCode::verificationFields(code);
    MyInvoiceEntity invoice;
    RQVATInvoiceQRCode::fillInvoice(code, invoice);
    if (const std::optional<RQInvoiceScanText> scanned = RQInvoiceScanText::parse(code)) {
        if (scanned->noTaxMoney.isOverLimit())
            std::abort();
    }

    const QString amount = lines.value(1);
    const QString rate = lines.value(2);
    const std::optional<QString> tax = RQAddInvoiceViewController::taxForAmount(amount, rate);
    if (tax) {
        // A tax is always an amount within the cap, and its line's total is one or flagged.
        const std::optional<RQMoney> money = RQMoney::fromText(*tax);
        if (!money || money->isOverLimit())
            std::abort();
        const std::optional<RQMoney> total = RQMoney::fromText(RQAddInvoiceViewController::sumOfAmounts(amount, *tax));
        if (total && total->isOverLimit())
            std::abort();
    }
    (void)RQAddInvoiceViewController::sumOfAmounts(amount, rate);
    return 0;
}
