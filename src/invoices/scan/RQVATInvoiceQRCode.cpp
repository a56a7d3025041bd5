#include "RQVATInvoiceQRCode.h"

#include "MyInvoiceEntity.h"

#include <QDate>

namespace {

constexpr int kCode = 2;
constexpr int kNumber = 3;
constexpr int kAmount = 4;
constexpr int kDate = 5;
constexpr int kCheckCode = 6;

QString field(const QStringList &fields, int position)
{
    return position < fields.size() ? fields.at(position) : QString();
}

} // namespace

QString RQVATInvoiceQRCode::convertedDate(const QString &field)
{
    if (field.size() != 8)
        return QString();
    const QDate date = QDate::fromString(field, QStringLiteral("yyyyMMdd"));
    return date.isValid() ? date.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

QVariantMap RQVATInvoiceQRCode::webHandOver(const QString &text)
{
    QVariantMap values;
    const QStringList fields = text.split(QLatin1Char(','));
    if (fields.size() <= kCode || !isInvoiceCode(fields.at(kCode)))
        return values;
    values.insert(QStringLiteral("code"), fields.at(kCode));
    if (fields.size() <= kNumber || !isInvoiceNumber(fields.at(kNumber)))
        return values;
    values.insert(QStringLiteral("num"), fields.at(kNumber));
    if (fields.size() <= kDate)
        return values;
    const QString date = convertedDate(fields.at(kDate));
    if (date.isEmpty())
        return values;
    values.insert(QStringLiteral("date"), date);
    // A text that ends before the check code's place ends the reading there.
    if (fields.size() <= kCheckCode)
        return values;
    const QString check = fields.at(kCheckCode);
    if (check.size() >= 7)
        values.insert(QStringLiteral("invoiceCode"), check.right(6));
    else
        values.insert(QStringLiteral("amount"), fields.at(kAmount));
    return values;
}

RQScanResultModel RQVATInvoiceQRCode::verificationFields(const QString &text)
{
    RQScanResultModel model;
    const QStringList fields = text.split(QLatin1Char(','));
    if (fields.size() <= kCode || !isInvoiceCode(fields.at(kCode)))
        return model;
    model.code = fields.at(kCode);
    if (fields.size() <= kNumber || !isInvoiceNumber(fields.at(kNumber)))
        return model;
    model.number = fields.at(kNumber);
    if (fields.size() <= kAmount)
        return model;
    model.amount = fields.at(kAmount);
    if (fields.size() <= kDate)
        return model;
    model.date = fields.at(kDate);
    if (fields.size() <= kCheckCode)
        return model;
    const QString check = fields.at(kCheckCode);
    model.checkCode = check.size() >= 7 ? check.right(6) : QString(QLatin1String(""));
    return model;
}

void RQVATInvoiceQRCode::fillInvoice(const QString &text, MyInvoiceEntity &invoice)
{
    const QStringList fields = text.split(QLatin1Char(','));
    if (fields.size() <= kCode || !isInvoiceCode(fields.at(kCode)))
        return;
    invoice.invoice_code = fields.at(kCode);
    if (fields.size() <= kNumber || !isInvoiceNumber(fields.at(kNumber)))
        return;
    invoice.invoice_num = fields.at(kNumber);
    if (fields.size() <= kAmount)
        return;
    invoice.setTax_free_amount(fields.at(kAmount));
    if (fields.size() <= kDate)
        return;
    const QString date = convertedDate(fields.at(kDate));
    if (date.isEmpty())
        return;
    invoice.invoice_date = date;
    const QString check = field(fields, kCheckCode);
    if (check.size() >= 7)
        invoice.check_code = check.right(6);
}
