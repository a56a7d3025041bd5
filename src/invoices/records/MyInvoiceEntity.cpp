#include "MyInvoiceEntity.h"

#include "BaseAreaEntity.h"

TVX_REGISTER_RECORD(MyInvoiceEntity)

namespace {

// The length rule of a required main column; empty when the value passes or has none.
QString myInvoiceLengthMessage(const QString &code, const QString &value)
{
    const qsizetype length = value.size();
    if (code == QLatin1String("invoice_code"))
        return length < 10 || length > 12 ? QStringLiteral("发票代码10-12位") : QString();
    if (code == QLatin1String("invoice_num"))
        return length < 8 || length > 10 ? QStringLiteral("发票号码8-10位") : QString();
    if (code == QLatin1String("check_code"))
        return length != 6 ? QStringLiteral("校验码为6位") : QString();
    if (code == QLatin1String("buyer_payer_num") || code == QLatin1String("seller_payer_num"))
        return length != 15 && length != 18 ? QStringLiteral("纳税人识别号为15或18位") : QString();
    return QString();
}

QString myInvoiceFieldText(const InvoiceInfoPageApp &record, const QString &code)
{
    const QVariant value = record.valueForKey(code);
    return value.isValid() ? value.toString() : QString();
}

} // namespace

QList<MyInvoiceEntity> MyInvoiceEntity::detailRows() const
{
    QList<MyInvoiceEntity> rows;
    rows.reserve(detailData.size());
    for (const InvoiceInfoPageApp &row : detailData)
        rows.append(MyInvoiceEntity(row));
    return rows;
}

QString MyInvoiceEntity::checkModifyInvoiceInfoWithTemplate(const QList<BaseAreaEntity> &areas) const
{
    if (areas.isEmpty())
        return QString();
    // Length rules of the required columns come before any missing value.
    const QList<RQColumnEntity> &mainColumns = areas.first().columns;
    for (const RQColumnEntity &column : mainColumns) {
        if (!column.COL_REQUIRED)
            continue;
        const QString message = myInvoiceLengthMessage(column.COL_CODE, myInvoiceFieldText(*this, column.COL_CODE));
        if (!message.isEmpty())
            return message;
    }
    for (const RQColumnEntity &column : mainColumns) {
        if (column.COL_REQUIRED && myInvoiceFieldText(*this, column.COL_CODE).isEmpty())
            return QStringLiteral("请填写%1").arg(column.COL_NAME);
    }
    for (const InvoiceInfoPageApp &row : detailData) {
        for (const RQColumnEntity &column : areas.last().columns) {
            if (column.COL_REQUIRED && myInvoiceFieldText(row, column.COL_CODE).isEmpty())
                return QStringLiteral("请填写%1").arg(column.COL_NAME);
        }
    }
    return QString();
}

#include "moc_MyInvoiceEntity.cpp"
