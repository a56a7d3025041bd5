#include "BaseAreaEntity.h"

#include "RQDictionary.h"
#include "RQHUDPrompt.h"

#include <QJsonDocument>

TVX_REGISTER_RECORD(BaseAreaEntity)

namespace {

const QList<QPair<QString, qint64>> &areaTypeTable()
{
    static const QList<QPair<QString, qint64>> table = {
        {QStringLiteral("detail"), BaseAreaEntity::AreaDetail},   {QStringLiteral("payment"), BaseAreaEntity::AreaPayment},
        {QStringLiteral("repay"), BaseAreaEntity::AreaRepay},     {QStringLiteral("rever"), BaseAreaEntity::AreaRever},
        {QStringLiteral("share"), BaseAreaEntity::AreaShare},     {QStringLiteral("main"), BaseAreaEntity::AreaMain},
        {QStringLiteral("voice"), BaseAreaEntity::AreaVoice},     {QStringLiteral("lend"), BaseAreaEntity::AreaLend},
        {QStringLiteral("budget"), BaseAreaEntity::AreaBudget},   {QStringLiteral("file"), BaseAreaEntity::AreaFile},
        {QStringLiteral("standard"), BaseAreaEntity::AreaStandard}, {QStringLiteral("voucher"), BaseAreaEntity::AreaVoucher},
    };
    return table;
}

// The columns whose picked record fills the whole row by their own codes.
bool isRowFillingTableColumn(const QString &code)
{
    return code == QLatin1String("payment_receiveName") || code == QLatin1String("lend_dzBillNo")
        || code == QLatin1String("payment_contract_pay_plan_id") || code == QLatin1String("repay_paySide");
}

QString invoiceTemplateText(const QJsonObject &entry, const char *key)
{
    return RQDictionary::scalarText(entry.value(QLatin1String(key)));
}

BaseAreaRef invoiceArea(const QJsonArray &invoiceTemplate, const QString &area, const QString &code, const QString &name,
                        bool isMore)
{
    auto row = std::make_shared<BaseAreaEntity>();
    row->setAreaCode(code);
    row->areaName = name;
    row->isEdit = true;
    row->isMore = isMore;
    for (const QJsonValue &value : invoiceTemplate) {
        const QJsonObject entry = value.toObject();
        if (invoiceTemplateText(entry, "area") != area || invoiceTemplateText(entry, "isShow") == QLatin1String("N"))
            continue;
        RQColumnEntity column;
        column.COL_CODE = invoiceTemplateText(entry, "col_code");
        column.COL_NAME = invoiceTemplateText(entry, "col_name");
        column.setMaxLength(invoiceTemplateText(entry, "maxlength").trimmed().toLongLong());
        column.COL_ISEDIT = invoiceTemplateText(entry, "isEdit") == QLatin1String("Y");
        column.COL_REQUIRED = invoiceTemplateText(entry, "isRequer") == QLatin1String("Y");
        const QString type = invoiceTemplateText(entry, "col_type");
        column.setColType(type.isEmpty() ? QStringLiteral("TEXTAREA") : type);
        row->columns.append(column);
    }
    return row;
}

} // namespace

BaseAreaEntity BaseAreaEntity::fromJson(const QJsonObject &object)
{
    BaseAreaEntity area;
    area.mapJsonDictionary(object);
    for (RQColumnEntity &column : area.columns)
        column.applyDefaultAndType();
    return area;
}

qint64 BaseAreaEntity::typeForAreaCode(const QString &code)
{
    for (const auto &entry : areaTypeTable()) {
        if (entry.first == code)
            return entry.second;
    }
    return AreaPlain;
}

void BaseAreaEntity::setAreaCode(const QString &code)
{
    areaCode = code;
}

BaseAreaRef BaseAreaEntity::copyAreaEntity() const
{
    auto copy = std::make_shared<BaseAreaEntity>(*this);
    copy->updateOperationDefaultData();
    return copy;
}

void BaseAreaEntity::updateOperationDefaultData()
{
    if (RQColumnEntity *operation = operationEntity(); operation && operation->rightData().label.isEmpty())
        operation->rightData().label = operation->COL_DEFVALUE.LABEL;
}

void BaseAreaEntity::clearData()
{
    const QString operation = operationKey();
    const QString lineNumber = hangBianHaoKey();
    for (RQColumnEntity &column : columns) {
        if (column.COL_CODE.contains(QLatin1String("connNo")) || column.COL_CODE == operation
            || column.COL_CODE == lineNumber)
            continue;
        column.clearRightData();
        column.rightData().label = column.COL_DEFVALUE.LABEL;
        column.rightData().value = column.COL_DEFVALUE.VALUE;
        if (column.isAmount())
            column.rightData().label = QStringLiteral("0.00");
    }
}

void BaseAreaEntity::updateOperationToAdd()
{
    const QString operation = operationKey();
    for (RQColumnEntity &column : columns) {
        const QStringList parts = column.COL_CODE.split(QLatin1Char('_'));
        if (column.COL_CODE == operation || (column.COL_CODE.contains(QLatin1String("_id")) && parts.size() == 2))
            column.rightData().label = column.COL_DEFVALUE.LABEL;
    }
}

RQColumnEntity *BaseAreaEntity::findColumnWithKey(const QString &code)
{
    if (code.isEmpty())
        return nullptr;
    for (RQColumnEntity &column : columns) {
        if (column.COL_CODE == code)
            return &column;
    }
    return nullptr;
}

const RQColumnEntity *BaseAreaEntity::findColumnWithKey(const QString &code) const
{
    return const_cast<BaseAreaEntity *>(this)->findColumnWithKey(code);
}

QList<RQColumnEntity *> BaseAreaEntity::findColumnsWithKeys(const QStringList &codes)
{
    if (codes.isEmpty())
        return {};
    for (RQColumnEntity &column : columns) {
        if (codes.contains(column.COL_CODE))
            return {&column};
    }
    return {};
}

RQRightEntity *BaseAreaEntity::rightEntityWithKey(const QString &code)
{
    RQColumnEntity *column = findColumnWithKey(code);
    return column ? &column->rightData() : nullptr;
}

QString BaseAreaEntity::labelOf(const QString &code) const
{
    const RQColumnEntity *column = findColumnWithKey(code);
    return column ? column->rightData().label : QString();
}

void BaseAreaEntity::setLabel(const QString &code, const QString &label)
{
    if (RQColumnEntity *column = findColumnWithKey(code))
        column->rightData().label = label;
}

QString BaseAreaEntity::keyOriginalCurrency() const
{
    switch (type()) {
    case AreaDetail: return QStringLiteral("detail_originalCurrencySum");
    case AreaPayment: return QStringLiteral("payment_originalCurrencySum");
    case AreaRepay: return QStringLiteral("repay_originalCurrencySum");
    case AreaRever: return QStringLiteral("rever_originalCurrency");
    case AreaShare: return QStringLiteral("share_originalCurrency");
    case AreaMain: return QStringLiteral("main_originalCurrencySum");
    case AreaLend: return QStringLiteral("lend_originalCurrencySum");
    case AreaStandard: return QStringLiteral("standard_amount");
    default: return QString();
    }
}

QList<RQColumnEntity *> BaseAreaEntity::displayColumns()
{
    QList<RQColumnEntity *> shown;
    for (RQColumnEntity &column : columns) {
        if (!column.isHidden())
            shown.append(&column);
    }
    return shown;
}

RQMoney BaseAreaEntity::moneyOf(const QString &label)
{
    return RQMoney::fromText(label).value_or(RQMoney());
}

RQMoney BaseAreaEntity::amount() const
{
    return checkedAmount().value_or(RQMoney());
}

std::optional<RQMoney> BaseAreaEntity::checkedAmount() const
{
    if (type() == AreaBudget) {
        QList<RQMoney> parts;
        for (const RQColumnEntity &column : columns) {
            if (column.COL_CODE.contains(QLatin1String("_amount")))
                parts.append(moneyOf(column.rightData().label));
        }
        return RQMoney::sum(parts);
    }
    return moneyOf(labelOf(keyOriginalCurrency()));
}

bool BaseAreaEntity::amountOverLimit() const
{
    if (!checkedAmount())
        return true;
    if (type() == AreaDetail && findColumnWithKey(QStringLiteral("detail_notaxmoney"))) {
        const RQMoney noTax = moneyOf(labelOf(QStringLiteral("detail_notaxmoney")));
        if (!moneyOf(labelOf(QStringLiteral("detail_taxmoney"))).plus(noTax))
            return true;
        const QString rate = labelOf(QStringLiteral("detail_taxRate")).trimmed();
        if (RQMoney::isDecimalText(rate)) {
            const std::optional<RQMoney> tax = noTax.multipliedBy(rate);
            return !tax || !tax->plus(noTax);
        }
        return false;
    }
    if (type() == AreaPayment)
        return !moneyOf(labelOf(QStringLiteral("payment_payableAmount"))).minus(moneyOf(labelOf(QStringLiteral("payment_reverAmount"))));
    return false;
}

std::optional<QString> BaseAreaEntity::dzBillDetailId() const
{
    const RQColumnEntity *column = findColumnWithKey(QStringLiteral("rever_dzbilldetailid"));
    return column ? std::optional<QString>(column->rightData().label) : std::nullopt;
}

std::optional<QString> BaseAreaEntity::surplusAmount() const
{
    const RQColumnEntity *column = findColumnWithKey(QStringLiteral("rever_avail"));
    return column ? std::optional<QString>(column->rightData().label) : std::nullopt;
}

bool BaseAreaEntity::isFillRihgtEntity() const
{
    for (const RQColumnEntity &column : columns) {
        if (!column.rightData().label.isEmpty())
            return true;
    }
    return false;
}

void BaseAreaEntity::updateColumnRightDataWithDict(const QJsonValue &row)
{
    if (!row.isObject())
        return;
    const QJsonObject dictionary = row.toObject();
    for (RQColumnEntity &column : columns) {
        const auto entry = dictionary.constFind(column.COL_CODE);
        if (entry == dictionary.constEnd())
            continue;
        if (entry->isObject()) {
            RQRightEntity value = RQRightEntity::fromDictionary(entry->toObject());
            value.data = entry->toObject();
            column.setRightData(value);
        } else {
            column.rightData().label = RQDictionary::scalarText(*entry);
        }
        if (column.isAmount())
            column.rightData().label = moneyOf(column.rightData().label).toText();
    }
}

void BaseAreaEntity::updateAreaDataWithColumn(const RQColumnEntity &column, const QJsonObject &picked)
{
    for (RQColumnEntity &own : columns) {
        if (column.COL_CHANGE_RESET.contains(own.COL_CODE))
            own.clearRightData();
    }
    if (column.isTypeEqualTable())
        updateAreaDataWithTableColumn(column, picked);
    else
        updateAreaDataWithSelectColumn(column, picked);
}

void BaseAreaEntity::updateAreaDataWithTableColumn(const RQColumnEntity &column, const QJsonObject &picked)
{
    RQColumnEntity *own = findColumnWithKey(column.COL_CODE);
    if (!own)
        return;
    const QString code = column.COL_CODE;
    if (isRowFillingTableColumn(code)) {
        own->updateRightDataWithData(picked);
        for (RQColumnEntity &other : columns) {
            if (picked.contains(other.COL_CODE))
                other.rightData().label = RQDictionary::scalarText(picked.value(other.COL_CODE));
        }
        own = findColumnWithKey(code);
        own->rightData().data = picked;
        return;
    }
    own->updateRightDataWithData(picked);
    own->rightData().data = picked;
    if (code == QLatin1String("detail_invoice_detail_id"))
        own->rightData().value = QString::fromUtf8(QJsonDocument(QJsonArray{picked}).toJson(QJsonDocument::Compact));
    for (RQColumnEntity &other : columns) {
        if (other.COL_CODE == code)
            continue;
        if (other.isTypeEqualTable()) {
            const QString labelKey = other.COL_CODE + QStringLiteral("_label");
            if (!picked.contains(labelKey))
                continue;
            other.rightData().label = RQDictionary::scalarText(picked.value(labelKey));
            other.rightData().value = RQDictionary::scalarText(picked.value(other.COL_CODE + QStringLiteral("_value")));
        } else if (picked.contains(other.COL_CODE)) {
            other.rightData().label = RQDictionary::scalarText(picked.value(other.COL_CODE));
        }
    }
}

void BaseAreaEntity::updateAreaDataWithSelectColumn(const RQColumnEntity &column, const QJsonObject &picked)
{
    RQColumnEntity *own = findColumnWithKey(column.COL_CODE);
    if (!own)
        return;
    own->updateRightDataWithData(picked);
    for (auto it = column.COL_CHANGE_RESET.begin(); it != column.COL_CHANGE_RESET.end(); ++it) {
        RQColumnEntity *target = findColumnWithKey(it.key());
        if (!target)
            continue;
        const QString prefix = RQDictionary::scalarText(it.value());
        QJsonObject carried;
        for (auto entry = picked.begin(); entry != picked.end(); ++entry) {
            const QStringList parts = entry.key().split(QLatin1Char('_'));
            if (!prefix.isEmpty() && parts.first() == prefix)
                carried.insert(parts.last(), entry.value());
        }
        target->clearRightData();
        target->updateRightDataWithData(carried);
    }
}

bool BaseAreaEntity::updateInvoiceDataWithColumn(const QString &columnCode, const QJsonArray &invoices)
{
    if (invoices.isEmpty())
        return true;
    QList<RQMoney> amounts;
    for (const QJsonValue &invoice : invoices)
        amounts.append(moneyOf(RQDictionary::scalarText(invoice.toObject().value(QLatin1String("detail_originalCurrencySum")))));
    const std::optional<RQMoney> sum = RQMoney::sum(amounts);
    if (!sum)
        return false;
    setLabel(QStringLiteral("detail_originalCurrencySum"), sum->toText());
    if (RQColumnEntity *column = findColumnWithKey(columnCode)) {
        column->rightData().label = QStringLiteral("已关联");
        column->rightData().value = QString::fromUtf8(QJsonDocument(invoices).toJson(QJsonDocument::Compact));
    }
    return true;
}

void BaseAreaEntity::writeDetailAmountsFromNoTax(const RQMoney &noTax, bool writeTax)
{
    // A rate that is no number gives no tax; a tax or total past the cap leaves the row as it was
    // (the bill then refuses the typed amount).
    const QString rate = labelOf(QStringLiteral("detail_taxRate")).trimmed();
    const std::optional<RQMoney> tax = RQMoney::isDecimalText(rate) ? noTax.multipliedBy(rate) : RQMoney();
    const std::optional<RQMoney> total = tax ? tax->plus(noTax) : std::nullopt;
    if (!total)
        return;
    if (writeTax)
        setLabel(QStringLiteral("detail_taxmoney"), tax->toText());
    setLabel(QStringLiteral("detail_taxpricetotal"), total->toText());
    setLabel(QStringLiteral("detail_originalCurrencySum"), total->toText());
}

void BaseAreaEntity::automaticCalculationAmountWithColumn(const QString &columnCode, const std::function<void()> &block)
{
    auto finish = [&block] {
        if (block)
            block();
    };
    switch (type()) {
    case AreaRever: {
        if (columnCode == QLatin1String("rever_originalCurrency")) {
            const RQColumnEntity *available = findColumnWithKey(QStringLiteral("rever_availAmount"));
            if (available && moneyOf(labelOf(columnCode)) > moneyOf(available->rightData().label))
                setLabel(columnCode, moneyOf(available->rightData().label).toText());
        }
        finish();
        return;
    }
    case AreaPayment: {
        if (columnCode != QLatin1String("payment_reverAmount") && columnCode != QLatin1String("payment_payableAmount"))
            return;
        const std::optional<RQMoney> rest = moneyOf(labelOf(QStringLiteral("payment_payableAmount")))
                                                 .minus(moneyOf(labelOf(QStringLiteral("payment_reverAmount"))));
        if (rest)
            setLabel(QStringLiteral("payment_originalCurrencySum"), (rest->isNegative() ? RQMoney() : *rest).toText());
        finish();
        return;
    }
    case AreaDetail: {
        const RQMoney noTax = moneyOf(labelOf(QStringLiteral("detail_notaxmoney")));
        if (columnCode == QLatin1String("detail_taxmoney")) {
            if (const std::optional<RQMoney> total = moneyOf(labelOf(QStringLiteral("detail_taxmoney"))).plus(noTax)) {
                setLabel(QStringLiteral("detail_taxpricetotal"), total->toText());
                setLabel(QStringLiteral("detail_originalCurrencySum"), total->toText());
            }
        } else if (columnCode == QLatin1String("detail_notaxmoney") || columnCode == QLatin1String("detail_taxRate")) {
            writeDetailAmountsFromNoTax(noTax, true);
        } else {
            return;
        }
        finish();
        return;
    }
    default:
        finish();
    }
}

std::optional<RQError> BaseAreaEntity::checkFillLength() const
{
    for (const RQColumnEntity &column : columns) {
        if (auto error = column.checkFillContentLength())
            return error;
    }
    return std::nullopt;
}

std::optional<RQError> BaseAreaEntity::checkNoEmptyAndFillLength() const
{
    for (const RQColumnEntity &column : columns) {
        if (auto error = column.checkNoEmptyAndFillLength())
            return error;
    }
    return std::nullopt;
}

QJsonObject BaseAreaEntity::parameterAtColumnEntity(const RQColumnEntity &column, bool withAllKeys) const
{
    Q_UNUSED(withAllKeys)
    QJsonObject parameters;
    for (auto it = column.COL_PARAMETER_REF.begin(); it != column.COL_PARAMETER_REF.end(); ++it) {
        const RQColumnEntity *source = findColumnWithKey(RQDictionary::scalarText(it.value()));
        if (!source)
            continue;
        parameters.insert(it.key(), source->submitValue());
    }
    return parameters;
}

QJsonObject BaseAreaEntity::submitParameter() const
{
    QJsonObject row;
    for (const RQColumnEntity &column : columns) {
        if (!column.COL_CODE.isEmpty())
            row.insert(column.COL_CODE, column.submitValue());
    }
    return row;
}

QList<BaseAreaRef> BaseAreaEntity::invoiceTemplateWith(const QJsonArray &invoiceTemplate)
{
    return {invoiceMainArea(invoiceTemplate), invoiceDetailArea(invoiceTemplate)};
}

BaseAreaRef BaseAreaEntity::invoiceMainArea(const QJsonArray &invoiceTemplate)
{
    return invoiceArea(invoiceTemplate, QStringLiteral("main"), QStringLiteral("invoice_main_area"),
                       QStringLiteral("发票主表"), false);
}

BaseAreaRef BaseAreaEntity::invoiceDetailArea(const QJsonArray &invoiceTemplate)
{
    BaseAreaRef row = invoiceArea(invoiceTemplate, QStringLiteral("detail"), QStringLiteral("invoice_detail_area"),
                                  QStringLiteral("发票明细"), true);
    RQColumnEntity operation;
    operation.COL_ISEDIT = true;
    operation.COL_CODE = QStringLiteral("operation");
    operation.setColType(QString());
    operation.showType = RQColumnEntity::ShowOperation;
    row->columns.append(operation);
    return row;
}

#include "moc_BaseAreaEntity.cpp"
