#include "MyInvoiceEntity.h"

#include "BaseAreaEntity.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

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


} // namespace

QList<MyInvoiceEntity> MyInvoiceEntity::detailRows() const
{
    QList<MyInvoiceEntity> rows;
    rows.reserve(detailData.size());
    for (const InvoiceInfoPageApp &row : detailData)
        rows.append(MyInvoiceEntity(row));
    return rows;
}

QString MyInvoiceEntity::typeTitle() const
{
    return invoice_type_label.isEmpty() ? QStringLiteral("通用发票") : invoice_type_label;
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
        const QString message = myInvoiceLengthMessage(column.COL_CODE, textForKey(column.COL_CODE));
        if (!message.isEmpty())
            return message;
    }
    for (const RQColumnEntity &column : mainColumns) {
        if (column.COL_REQUIRED && textForKey(column.COL_CODE).isEmpty())
            return QStringLiteral("请填写%1").arg(column.COL_NAME);
    }
    for (int row = 0; row < int(detailData.size()); ++row) {
        for (const RQColumnEntity &column : areas.last().columns) {
            if (column.COL_REQUIRED && textForKey(column.COL_CODE, row).isEmpty())
                return QStringLiteral("请填写%1").arg(column.COL_NAME);
        }
    }
    return QString();
}

QString MyInvoiceEntity::textForKey(const QString &key, int detailIndex) const
{
    if (key.isEmpty())
        return QString();
    const InvoiceInfoPageApp *record = this;
    if (detailIndex >= 0) {
        if (detailIndex >= detailData.size())
            return QString();
        record = &detailData.at(detailIndex);
    }
    const QVariant value = record->valueForKey(key);
    if (value.isValid() && value.canConvert<QString>() && key != QLatin1String("detailData"))
        return value.toString();
    const QVariantMap &extras = detailIndex >= 0 ? detailExtraFields.value(detailIndex) : extraFields;
    return extras.value(key).toString();
}

void MyInvoiceEntity::setTextForKey(const QString &key, const QString &text, int detailIndex)
{
    if (key.isEmpty() || key == QLatin1String("detailData"))
        return;
    InvoiceInfoPageApp *record = this;
    if (detailIndex >= 0) {
        if (detailIndex >= detailData.size())
            return;
        record = &detailData[detailIndex];
    }
    if (record->setValueForKey(key, text))
        return;
    if (detailIndex < 0) {
        extraFields.insert(key, text);
        return;
    }
    while (detailExtraFields.size() <= detailIndex)
        detailExtraFields.append(QVariantMap());
    detailExtraFields[detailIndex].insert(key, text);
}

void MyInvoiceEntity::appendDetailRow(const InvoiceInfoPageApp &row)
{
    while (detailExtraFields.size() < detailData.size())
        detailExtraFields.append(QVariantMap());
    detailData.append(row);
    detailExtraFields.append(QVariantMap());
}

void MyInvoiceEntity::removeDetailRow(int detailIndex)
{
    if (detailIndex < 0 || detailIndex >= detailData.size())
        return;
    detailData.removeAt(detailIndex);
    if (detailIndex < detailExtraFields.size())
        detailExtraFields.removeAt(detailIndex);
}

QString MyInvoiceEntity::invoiceInfoJsonText() const
{
    QJsonObject json = jsonDictionary();
    for (auto it = extraFields.cbegin(); it != extraFields.cend(); ++it) {
        if (!json.contains(it.key()))
            json.insert(it.key(), it.value().toString());
    }
    QJsonArray rows;
    for (qsizetype i = 0; i < detailData.size(); ++i) {
        QJsonObject row = detailData.at(i).jsonDictionary();
        const QVariantMap extras = detailExtraFields.value(i);
        for (auto it = extras.cbegin(); it != extras.cend(); ++it) {
            if (!row.contains(it.key()))
                row.insert(it.key(), it.value().toString());
        }
        rows.append(row);
    }
    if (!rows.isEmpty())
        json.insert(QStringLiteral("detailData"), rows);
    return QString::fromUtf8(QJsonDocument(json).toJson(QJsonDocument::Compact));
}

#include "moc_MyInvoiceEntity.cpp"
