#include "RQInvoiceScanText.h"

#include <QDate>
#include <QRegularExpression>
#include <QStringList>

std::optional<RQInvoiceScanText> RQInvoiceScanText::parse(const QString &scanned)
{
    const QStringList parts = scanned.split(QLatin1Char(','));
    if (parts.size() < 6)
        return std::nullopt;
    RQInvoiceScanText result;
    result.invoiceCode = parts.at(2);
    if (result.invoiceCode.size() != 10 && result.invoiceCode.size() != 12)
        return std::nullopt;
    result.invoiceNumber = parts.at(3);
    if (result.invoiceNumber.size() != 8)
        return std::nullopt;
    static const QRegularExpression amountPattern(QStringLiteral("^[0-9]+(\\.[0-9]{1,2})?$"));
    if (!amountPattern.match(parts.at(4)).hasMatch())
        return std::nullopt;
    const std::optional<RQMoney> amount = RQMoney::fromText(parts.at(4));
    if (!amount)
        return std::nullopt;
    result.noTaxMoney = *amount;
    // A date that does not parse still lets the row take the other three, with no date.
    const QDate billing = QDate::fromString(parts.at(5), QStringLiteral("yyyyMMdd"));
    if (billing.isValid())
        result.billingDate = billing.toString(QStringLiteral("yyyy-MM-dd"));
    return result;
}
