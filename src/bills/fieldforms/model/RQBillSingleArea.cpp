#include "RQBillSingleArea.h"

#include "RQDefaultInfo.h"
#include "RQHUDPrompt.h"
#include "RQInvoiceScanText.h"
#include "RQSearchFieldOther.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

TVX_REGISTER_RECORD(RQBillSingleArea)

namespace {

const QString kSingleAreaRelationColumn = QStringLiteral("detail_detailNo");

// Clears the value of `target` when `source` changes, unless both still hold their defaults.
bool singleAreaKeepsDefault(const RQColumnInfo &source, const RQColumnInfo &target)
{
    const bool sourceDefault = !source.rightData.ID.isEmpty() && source.rightData.ID == source.defalutValue;
    const bool targetDefault = !target.rightData.ID.isEmpty() && target.rightData.ID == target.defalutValue;
    return sourceDefault && targetDefault;
}

// An amount as the rows write it: never below zero, two places.
QString singleAreaAmountText(RQMoney amount)
{
    return (amount.isNegative() ? RQMoney() : amount).toText();
}

// A rate given in hundredths of a percent as an exact decimal fraction: 600 gives "0.0600".
QString singleAreaFractionText(qint64 hundredthsOfPercent)
{
    const qint64 magnitude = hundredthsOfPercent < 0 ? -hundredthsOfPercent : hundredthsOfPercent;
    return QStringLiteral("%1%2.%3")
        .arg(hundredthsOfPercent < 0 ? QStringLiteral("-") : QString())
        .arg(magnitude / 10000)
        .arg(magnitude % 10000, 4, 10, QLatin1Char('0'));
}

// amount × part / whole, rounded once to cents, halves away from zero (nothing for a zero whole).
RQMoney singleAreaShare(RQMoney amount, qint64 part, qint64 whole)
{
    if (whole == 0)
        return RQMoney();
    __int128 numerator = __int128(amount.cents()) * part;
    __int128 denominator = whole;
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    const bool negative = numerator < 0;
    const __int128 magnitude = negative ? -numerator : numerator;
    __int128 quotient = magnitude / denominator;
    if ((magnitude % denominator) * 2 >= denominator)
        ++quotient;
    return RQMoney::fromCents(qint64(negative ? -quotient : quotient));
}

const QStringList &singleAreaAmountRuleKeys()
{
    static const QStringList keys{QStringLiteral("detail_originalCurrencySum"), QStringLiteral("detail_notaxmoney"),
                                  QStringLiteral("detail_taxmoney"), QStringLiteral("detail_taxRate"),
                                  QStringLiteral("detail_isdeductible")};
    return keys;
}

} // namespace

RQBillSingleAreaRef RQBillSingleArea::create()
{
    return std::make_shared<RQBillSingleArea>();
}

RQBillSingleAreaRef RQBillSingleArea::initWithInfo(const RQAreaRightInfo &rights)
{
    RQBillSingleAreaRef row = create();
    row->area = rights.area;
    row->areaCode = rights.areaCode;
    row->areaName = rights.areaName;
    row->upDateAreaType();
    row->number = 1;
    return row;
}

RQBillSingleAreaRef RQBillSingleArea::initWithColumnInfos(const QList<RQColumnInfoRef> &columnInfos)
{
    RQBillSingleAreaRef row = columnInfos.isEmpty() || !columnInfos.first() ? create() : initWithInfo(*columnInfos.first());
    row->addColumnInfosFromArray(columnInfos);
    return row;
}

RQBillSingleAreaRef RQBillSingleArea::areaWithJsonDictionary(const QJsonObject &object)
{
    RQBillSingleAreaRef row = create();
    row->mapJsonDictionary(object);
    for (const QJsonValue &element : object.value(QStringLiteral("areaArray")).toArray()) {
        if (!element.isObject())
            continue;
        auto field = std::make_shared<RQColumnInfo>();
        field->mapJsonDictionary(element.toObject());
        row->m_areaArray.append(field);
    }
    return row;
}

RQBillSingleAreaRef RQBillSingleArea::copyArea() const
{
    RQBillSingleAreaRef copy = create();
    copy->areaType = areaType;
    copy->isHaveEditCompetence = isHaveEditCompetence;
    copy->areaCode = areaCode;
    copy->area = area;
    copy->isEdit = isEdit;
    copy->isShow = isShow;
    copy->isChaiLvBaoXiao = isChaiLvBaoXiao;
    copy->canDeleteArea = canDeleteArea;
    copy->isContainInvoice = isContainInvoice;
    copy->amount = amount;
    copy->info = info;
    if (areaType == AreaTypeShare) {
        for (const RQColumnInfoRef &field : m_areaArray) {
            auto empty = std::make_shared<RQColumnInfo>(*field);
            empty->clearRightData();
            copy->m_areaArray.append(empty);
        }
        copy->info.clear();
        return copy;
    }
    if (areaType == AreaTypeDetail) {
        // Through the setters, so the amounts of the copied values follow once.
        copy->setHiddenInvoiceInfo(hiddenInvoiceInfo);
        copy->setInvoiceType(invoiceType);
        copy->setTaxRate(taxRate);
        copy->setCanDeductible(canDeductible);
    }
    for (const RQColumnInfoRef &field : m_areaArray)
        copy->m_areaArray.append(std::make_shared<RQColumnInfo>(*field));
    return copy;
}

RQBillSingleAreaRef RQBillSingleArea::copyRecord() const
{
    auto copy = std::make_shared<RQBillSingleArea>(*this);
    for (RQColumnInfoRef &field : copy->m_areaArray)
        field = std::make_shared<RQColumnInfo>(*field);
    return copy;
}

void RQBillSingleArea::addShowColumnInfo(const RQColumnInfoRef &columnInfo)
{
    if (columnInfo && columnInfo->isShowEqual000())
        m_areaArray.append(columnInfo);
}

void RQBillSingleArea::addColumnInfosFromArray(const QList<RQColumnInfoRef> &columnInfos)
{
    for (const RQColumnInfoRef &field : columnInfos) {
        if (field)
            m_areaArray.append(field);
    }
}

void RQBillSingleArea::insertColumnInfo(const RQColumnInfoRef &columnInfo, qsizetype index)
{
    if (columnInfo)
        m_areaArray.insert(qBound<qsizetype>(0, index, m_areaArray.size()), columnInfo);
}

void RQBillSingleArea::removeColumnInfosWithKeys(const QStringList &keys)
{
    QList<RQColumnInfoRef> found;
    for (const RQColumnInfoRef &field : std::as_const(m_areaArray)) {
        if (found.size() >= keys.size())
            break;
        if (keys.contains(field->dbColumn))
            found.append(field);
    }
    for (const RQColumnInfoRef &field : found)
        m_areaArray.removeOne(field);
}

QList<RQColumnInfoRef> RQBillSingleArea::searchColumnInfosWithKeys(const QStringList &keys) const
{
    for (const RQColumnInfoRef &field : m_areaArray) {
        if (keys.contains(field->dbColumn))
            return {field};
    }
    return {};
}

RQColumnInfoRef RQBillSingleArea::searchColumnInfoWithKey(const QString &key) const
{
    for (const RQColumnInfoRef &field : m_areaArray) {
        if (field->dbColumn == key)
            return field;
    }
    return nullptr;
}

QString RQBillSingleArea::descriptionForKey(const QString &key) const
{
    const QVariant value = info.value(key);
    return value.isValid() && !value.isNull() ? value.toString() : QString();
}

const QStringList &RQBillSingleArea::localInvoiceFields()
{
    static const QStringList keys{
        QStringLiteral("detail_invoicecode"), QStringLiteral("detail_invoicenum"),
        QStringLiteral("detail_sellerflagcode"), QStringLiteral("detail_billingtime"),
        QStringLiteral("detail_taxRate"), QStringLiteral("detail_inputStructureDetail"),
        QStringLiteral("detail_notaxmoney"), QStringLiteral("detail_taxmoney"),
        QStringLiteral("detail_taxpricetotal"), QStringLiteral("detail_isdeductible")};
    return keys;
}

void RQBillSingleArea::updateAreaDataWithInfo(RQColumnInfo &columnInfo, const QString &text)
{
    columnInfo.upDateRightDataWithObj(text);
    info.insert(columnInfo.dbColumn, text);
}

void RQBillSingleArea::updateAreaDataWithInfo(RQColumnInfo &columnInfo, const RQSearchFieldOther &value)
{
    clearAreasColumnInfosDataWithInfo(columnInfo);
    columnInfo.upDateRightDataWithObj(value);
    updateAreaDataWithLocalInfo(columnInfo);
}

void RQBillSingleArea::updateAreaDataWithInfo(const QVariantMap &values)
{
    for (const RQColumnInfoRef &field : std::as_const(m_areaArray)) {
        if (values.contains(field->dbColumn))
            clearAreasColumnInfosDataWithInfo(*field);
    }
    upDateColumnInfosWithDictionary(values);
}

void RQBillSingleArea::updateTripDetailAreaWithInfo(RQColumnInfo &columnInfo, const RQSearchFieldOther &value)
{
    clearAreasColumnInfosDataWithInfo(columnInfo);
    columnInfo.upDateRightDataWithObj(value);
    // Only a field that names its child fields (even none) takes the choice's defaults into
    // other fields; a value without defaults fills none.
    const std::optional<QMap<QString, RQDefaultInfo>> defaults = value.defaultInfo();
    if (!columnInfo.hasRefChilds() || !defaults)
        return;
    QVariantMap values;
    for (auto it = defaults->cbegin(); it != defaults->cend(); ++it)
        values.insert(it.key(), QStringList{it->defaultValue, it->defaultValueName});
    upDateColumnInfosAndNoSaveWithDictionary(values);
}

void RQBillSingleArea::storeColumnValue(RQColumnInfo &columnInfo, const QVariant &value)
{
    if (value.typeId() == QMetaType::QStringList || value.typeId() == QMetaType::QVariantList)
        columnInfo.upDateRightDataWithObj(value.toStringList(), true);
    else
        columnInfo.upDateRightDataWithObj(value.toString(), true);
}

void RQBillSingleArea::upDateColumnInfosWithDictionary(const QVariantMap &values)
{
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        info.insert(it.key(), it.value());
    for (const RQColumnInfoRef &field : std::as_const(m_areaArray)) {
        const auto found = values.constFind(field->dbColumn);
        if (found != values.cend())
            storeColumnValue(*field, found.value());
    }
}

void RQBillSingleArea::upDateColumnInfosAndNoSaveWithDictionary(const QVariantMap &values)
{
    upDateColumnInfosWithDictionary(values);
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        info.remove(it.key());
}

void RQBillSingleArea::updateAreaDefautValue()
{
    for (const RQColumnInfoRef &field : std::as_const(m_areaArray))
        field->updateDefautValue();
}

void RQBillSingleArea::updateSingleAreaServerData()
{
    if (areaType != AreaTypeDetail)
        return;
    canModify = false;
    for (const RQColumnInfoRef &field : std::as_const(m_areaArray)) {
        updateAreaDataWithLocalInfo(*field);
        field->updateDeductibleWithData(info);
    }
    canModify = true;
}

bool RQBillSingleArea::isFillInfo() const
{
    for (const RQColumnInfoRef &field : m_areaArray) {
        if (field->isExitRightData())
            return true;
    }
    return false;
}

void RQBillSingleArea::clearSingleAreaColumnInfosDataWithInfo(const RQColumnInfo &columnInfo)
{
    const QString column = columnInfo.dbColumn;
    const QStringList children = columnInfo.childColumns();
    const QStringList parents = columnInfo.parentColumns();
    if (!children.isEmpty()) {
        for (const RQColumnInfoRef &field : std::as_const(m_areaArray)) {
            if (field->dbColumn != column && children.contains(field->dbColumn) && !singleAreaKeepsDefault(columnInfo, *field))
                field->clearRightData();
        }
    }
    if (!parents.isEmpty()) {
        for (const RQColumnInfoRef &field : std::as_const(m_areaArray)) {
            if (field->dbColumn != column && parents.contains(field->dbColumn))
                field->clearRightData();
        }
    }
}

void RQBillSingleArea::clearAreasColumnInfosDataWithInfo(const RQColumnInfo &columnInfo)
{
    if (columnInfo.childColumns().isEmpty())
        return;
    // The field may belong to a row cleared below; work from a copy of it.
    const RQColumnInfo changed = columnInfo;
    clearSingleAreaColumnInfosDataWithInfo(changed);
    for (const RQBillSingleAreaRef &row : relatedAreas())
        row->clearSingleAreaColumnInfosDataWithInfo(changed);
}

void RQBillSingleArea::updateParameterAtColumnInfo(RQColumnInfo &columnInfo) const
{
    upDateBudDbColumnWithInfo(columnInfo);
    updateSingleAreaSourceDimWithInfo(columnInfo);
}

void RQBillSingleArea::updateAreasParameterAtColumnInfo(RQColumnInfo &columnInfo) const
{
    upDateBudDbColumnWithInfo(columnInfo);
    if (updateSingleAreaSourceDimWithInfo(columnInfo))
        return;
    for (const RQBillSingleAreaRef &row : relatedAreas()) {
        if (row->updateSingleAreaSourceDimWithInfo(columnInfo))
            return;
    }
}

void RQBillSingleArea::upDateBudDbColumnWithInfo(RQColumnInfo &columnInfo) const
{
    if (columnInfo.budDbColumn.isEmpty())
        return;
    QJsonObject parameters;
    for (const RQColumnInfoRef &field : m_areaArray) {
        if (field.get() == &columnInfo || field->dbColumn == columnInfo.dbColumn || field->budDbColumn.isEmpty())
            continue;
        parameters.insert(field->budDbColumn, field->nameAndIDString());
    }
    columnInfo.budgetParam = QString::fromUtf8(QJsonDocument(parameters).toJson(QJsonDocument::Compact));
}

bool RQBillSingleArea::updateSingleAreaSourceDimWithInfo(RQColumnInfo &columnInfo) const
{
    columnInfo.targetDim.clear();
    columnInfo.sourceDim.clear();
    columnInfo.dimRefValue.clear();
    for (const RQColumnInfoRef &field : m_areaArray) {
        if (field->dbColumn == columnInfo.dbColumn || !field->isExitRightData())
            continue;
        if (!field->childColumns().contains(columnInfo.dbColumn))
            continue;
        columnInfo.sourceDim = field->dbColumn;
        columnInfo.targetDim = columnInfo.dbColumn;
        columnInfo.dimRefValue = field->nameAndIDString();
        return true;
    }
    return false;
}

void RQBillSingleArea::updateAreaCompetenceWithAreaRightInfo(const QList<RQAreaRightInfo> &rights)
{
    const auto same = [](const QString &a, const QString &b) { return !a.isEmpty() && a == b; };
    for (const RQAreaRightInfo &right : rights) {
        if (same(area, right.area) || same(areaCode, right.area) || same(area, right.areaCode) || same(areaCode, right.areaCode)) {
            isEdit = right.isEdit;
            isShow = right.isShow;
            return;
        }
    }
}

QString RQBillSingleArea::errorMessage() const
{
    if (!isShowEqual000())
        return QString();
    for (const RQColumnInfoRef &field : m_areaArray) {
        QString message = field->checkContent();
        if (message.isEmpty())
            message = field->fillContentExceed();
        if (!message.isEmpty())
            return message;
    }
    return QString();
}

bool RQBillSingleArea::isPushViewControllerWithIndexPath(qsizetype row) const
{
    const RQColumnInfoRef field = columnInfoAtIndex(row);
    if (!field || !field->isExitRightData())
        return false;
    if (field->dbColumn == QLatin1String("detail_dzno") && isChaiLvBaoXiao)
        return true;
    return field->dbColumn == QLatin1String("detail_contract");
}

void RQBillSingleArea::changeContractIsNotNull()
{
    const RQColumnInfoRef contract = searchColumnInfoWithKey(QStringLiteral("detail_contract"));
    if (!contract || contract->isNotNullEqual000())
        return;
    bool needed = false;
    for (const RQColumnInfoRef &field : std::as_const(m_areaArray)) {
        if (field->isExitRightData() && field->rightData.contractFlag == QLatin1String("1")) {
            needed = true;
            break;
        }
    }
    contract->changeIsNotNullWithIsNeedFill(needed);
}

void RQBillSingleArea::updateAreaContractFlag()
{
    updateAreaContractFlagWithFillData(info);
}

void RQBillSingleArea::updateAreaContractFlagWithFillData(const QVariantMap &unused)
{
    Q_UNUSED(unused)
    bool any = false;
    for (const RQColumnInfoRef &field : std::as_const(m_areaArray)) {
        if (field->dbColumn.isEmpty())
            continue;
        any = true;
        const QString key = field->dbColumn + QLatin1String("_contractFlag");
        field->rightData.contractFlag = descriptionForKey(key);
        info.remove(key);
    }
    if (any)
        changeContractIsNotNull();
}

void RQBillSingleArea::alterPaymentRowShowType()
{
    const RQColumnInfoRef plan = searchColumnInfoWithKey(QStringLiteral("payment_planecode"));
    const bool locked = plan && plan->isExitRightData();
    for (const char *key : {"payment_getName", "payment_getAccount", "payment_getBankBranch"}) {
        const RQColumnInfoRef field = searchColumnInfoWithKey(QString::fromLatin1(key));
        if (!field)
            continue;
        if (locked)
            field->billShowType = RQColumnInfo::ShowTypeReadOnly;
        else
            field->updateShowTypeWithIsServerData(true);
    }
}

quint32 RQBillSingleArea::detailAreaType() const
{
    const QString type = descriptionForKey(QStringLiteral("detail_orderType"));
    if (type.contains(QLatin1Char('Z')))
        return 4;
    if (type == QLatin1String("P"))
        return 1;
    if (type == QLatin1String("H"))
        return 2;
    if (type == QLatin1String("C"))
        return 8;
    if (type == QLatin1String("Y"))
        return 16;
    return 0;
}

QString RQBillSingleArea::areaAmountKey() const
{
    switch (areaType) {
    case AreaTypeDetail:
        return QStringLiteral("detail_originalCurrencySum");
    case AreaTypePayment:
        return QStringLiteral("payment_originalCurrencySum");
    case AreaTypeRepay:
        return QStringLiteral("repay_originalCurrencySum");
    case AreaTypeRever:
        return QStringLiteral("rever_originalCurrency");
    case AreaTypeShare:
        return QStringLiteral("share_originalCurrency");
    case AreaTypeMain:
        return QStringLiteral("main_originalCurrencySum");
    default:
        return QString();
    }
}

RQMoney RQBillSingleArea::leadingAmount(const QString &text)
{
    static const QRegularExpression leading(QStringLiteral("^\\s*[+-]?(\\d+(\\.\\d*)?|\\.\\d+)"));
    const QRegularExpressionMatch match = leading.match(text);
    if (!match.hasMatch())
        return RQMoney();
    return RQMoney::fromText(match.captured(0)).value_or(RQMoney());
}

void RQBillSingleArea::autofillAmountWithAmount(const QString &amountText, const QString &dbColumn,
                                                const QVariantMap &updateData, const Block &block)
{
    if (areaType != AreaTypeDetail || !canModify || !singleAreaAmountRuleKeys().contains(dbColumn))
        return;
    const QString originalKey = QStringLiteral("detail_originalCurrencySum");
    const QString noTaxKey = QStringLiteral("detail_notaxmoney");
    const QString taxKey = QStringLiteral("detail_taxmoney");
    const QString totalKey = QStringLiteral("detail_taxpricetotal");
    QVariantMap changes;
    for (auto it = updateData.cbegin(); it != updateData.cend(); ++it) {
        changes.insert(it.key(), it.value());
        info.insert(it.key(), it.value());
    }
    const bool deduct = invoiceType == 2 && canDeductible;
    const qint64 rate = leadingAmount(taxRate).cents();  // hundredths of a percent
    const QString fraction = singleAreaFractionText(rate);
    const auto taxOf = [&fraction](RQMoney base) { return base.multipliedBy(fraction).value_or(RQMoney()); };
    // A result past the amount cap leaves the row as it was.
    bool overLimit = false;
    const auto add = [&overLimit](RQMoney a, RQMoney b) {
        const std::optional<RQMoney> sum = a.plus(b);
        overLimit = overLimit || !sum;
        return sum.value_or(RQMoney());
    };
    if (dbColumn == originalKey) {
        const RQMoney line = leadingAmount(amountText);
        if (deduct) {
            const RQMoney tax = taxOf(line);
            changes.insert(totalKey, singleAreaAmountText(add(line, tax)));
            changes.insert(noTaxKey, singleAreaAmountText(line));
            changes.insert(taxKey, singleAreaAmountText(tax));
        } else {
            // Both parts come from the exact quotient, each rounded once as it is written, so the
            // tax is not worked out from an amount already rounded to cents.
            changes.insert(totalKey, singleAreaAmountText(line));
            changes.insert(noTaxKey, singleAreaAmountText(singleAreaShare(line, 10000, 10000 + rate)));
            changes.insert(taxKey, singleAreaAmountText(singleAreaShare(line, rate, 10000 + rate)));
        }
    } else if (dbColumn == taxKey) {
        const RQMoney tax = leadingAmount(amountText);
        const RQMoney noTax = leadingAmount(descriptionForKey(noTaxKey));
        changes.insert(totalKey, singleAreaAmountText(add(noTax, tax)));
        changes.insert(originalKey, singleAreaAmountText(deduct ? noTax : add(noTax, tax)));
    } else if (dbColumn == noTaxKey || dbColumn == QLatin1String("detail_taxRate")) {
        const RQMoney noTax = leadingAmount(descriptionForKey(noTaxKey));
        const RQMoney tax = taxOf(noTax);
        changes.insert(taxKey, singleAreaAmountText(tax));
        changes.insert(totalKey, singleAreaAmountText(add(noTax, tax)));
        changes.insert(originalKey, singleAreaAmountText(deduct ? noTax : add(noTax, tax)));
    } else if (invoiceType != 0) {
        const QVariant source = info.value(deduct ? noTaxKey : totalKey);
        if (source.isValid() && !source.isNull())
            changes.insert(originalKey, source);
    }
    if (detailAreaType() & typeOfCannotRelated)
        changes.remove(originalKey);
    if (overLimit)
        changes.clear();
    if (!changes.isEmpty())
        upDateColumnInfosWithDictionary(changes);
    if (block)
        block();
}

void RQBillSingleArea::autofillAmountWithInfo(const RQColumnInfo &columnInfo, const Block &block)
{
    autofillAmountWithAmount(columnInfo.rightData.name, columnInfo.dbColumn, {}, block);
}

RQMoney RQBillSingleArea::tripPlanAmount() const
{
    const auto valueOf = [this](const char *key) {
        const RQColumnInfoRef field = searchColumnInfoWithKey(QString::fromLatin1(key));
        return field ? leadingAmount(field->rightData.name) : RQMoney();
    };
    const RQMoney total = valueOf("detail_taxpricetotal");
    return total > RQMoney() ? total : valueOf("detail_originalCurrencySum");
}

QString RQBillSingleArea::amountAvailableWithInfo(const RQColumnInfo &columnInfo) const
{
    if (!isChaiLvBaoXiao || detailAreaType() != 4 || columnInfo.dbColumn != QLatin1String("detail_originalCurrencySum"))
        return QString();
    const QString key = info.contains(QStringLiteral("detail_supplementAmount")) ? QStringLiteral("detail_supplementAmount")
                                                                               : QStringLiteral("detail_originalCurrencySum");
    const QString value = descriptionForKey(key);
    if (value.isEmpty())
        return QString();
    return QStringLiteral("(最多 %1)").arg(singleAreaAmountText(leadingAmount(value)));
}

void RQBillSingleArea::setInvoiceType(quint32 type)
{
    invoiceType = type;
    if (type <= 2)
        hiddenInvoiceInfo = type != 2;
    upDateInvoiceInfo();
}

void RQBillSingleArea::setHiddenInvoiceInfo(bool hidden)
{
    hiddenInvoiceInfo = hidden;
    upDateInvoiceInfo();
}

void RQBillSingleArea::setTaxRate(const QString &rate)
{
    taxRate = rate;
    autofillAmountWithAmount(QString(), QStringLiteral("detail_taxRate"));
}

void RQBillSingleArea::setCanDeductible(bool deductible)
{
    canDeductible = deductible;
    autofillAmountWithAmount(QString(), QStringLiteral("detail_isdeductible"));
}

void RQBillSingleArea::updateAreaDataWithLocalInfo(const RQColumnInfo &columnInfo)
{
    if (columnInfo.dbColumn == QLatin1String("detail_isdeductible"))
        setCanDeductible(columnInfo.rightData.ID == QLatin1String("1"));
    else if (columnInfo.dbColumn == QLatin1String("detail_taxRate"))
        setTaxRate(columnInfo.rightData.name);
    else if (columnInfo.dbColumn == QLatin1String("detail_invoicetype")) {
        const QString name = columnInfo.rightData.name;
        setInvoiceType(name == QStringLiteral("增值税专用发票") ? 2 : name.isEmpty() ? 0 : 1);
    }
}

void RQBillSingleArea::upDateInvoiceInfo()
{
    if (areaType != AreaTypeDetail)
        return;
    for (const RQColumnInfoRef &field : std::as_const(m_areaArray)) {
        if (!localInvoiceFields().contains(field->dbColumn))
            continue;
        field->changeIsNotNullWithIsNeedFill(invoiceType == 2);
        field->hidden = hiddenInvoiceInfo;
    }
}

void RQBillSingleArea::updateAreaInvoiceDeductibleData()
{
    if (!isContainInvoice)
        return;
    bool deductible = false;
    if (invoiceType == 2) {
        bool counted = false;
        bool refused = false;
        for (const RQColumnInfoRef &field : std::as_const(m_areaArray)) {
            if (!field->isUseDeductible() || field->rightData.deductible.isEmpty())
                continue;
            counted = true;
            if (!field->rightData.canDeductible()) {
                refused = true;
                break;
            }
        }
        deductible = counted && !refused;
    }
    if (const RQColumnInfoRef flag = searchColumnInfoWithKey(QStringLiteral("detail_isdeductible")))
        flag->upDateRightDataWithObj(deductible ? QStringLiteral("1") : QStringLiteral("0"));
    setCanDeductible(deductible);
}

void RQBillSingleArea::updateCardStatusDataWithInvoiceInfos(const QList<RQInvoiceInfo> &invoices)
{
    const QString id = descriptionForKey(QStringLiteral("detail_expenseshareId"));
    if (!info.contains(QStringLiteral("detail_expenseshareId")))
        return;
    for (const RQInvoiceInfo &invoice : invoices) {
        if (invoice.expenseshareId == id) {
            m_cardInfo = invoice;
            return;
        }
    }
}

bool RQBillSingleArea::isShowCertifcation() const
{
    if (areaType != AreaTypeDetail || !m_cardInfo || m_cardInfo->cardStatus.isEmpty())
        return false;
    return invoiceType == 2 || (invoiceType == 1 && !hiddenInvoiceInfo);
}

bool RQBillSingleArea::autofillScanningResult(const QString &scanned, const Block &block)
{
    const std::optional<RQInvoiceScanText> invoice = RQInvoiceScanText::parse(scanned);
    if (!invoice) {
        RQHUDPrompt::showText(RQInvoiceScanText::failureMessage());
        return false;
    }
    const QVariantMap values{{QStringLiteral("detail_invoicecode"), invoice->invoiceCode},
                             {QStringLiteral("detail_invoicenum"), invoice->invoiceNumber},
                             {QStringLiteral("detail_notaxmoney"), singleAreaAmountText(invoice->noTaxMoney)},
                             {QStringLiteral("detail_billingtime"), invoice->billingDate}};
    autofillAmountWithAmount(QString(), QStringLiteral("detail_notaxmoney"), values, block);
    return true;
}

void RQBillSingleArea::updateSingleAreaAmount()
{
    const QString key = areaAmountKey();
    amount = key.isEmpty() ? RQMoney() : leadingAmount(descriptionForKey(key));
}

QString RQBillSingleArea::relatedAreaNumberKey() const
{
    return areaCode.isEmpty() ? QString() : areaCode + QLatin1String("_no");
}

QVariantMap RQBillSingleArea::submitDictionary() const
{
    QVariantMap entries;
    for (auto it = info.cbegin(); it != info.cend(); ++it) {
        if (it.value().typeId() == QMetaType::QString)
            entries.insert(it.key(), it.value().toString().replace(QLatin1String("@#"), QLatin1String("@")));
        else
            entries.insert(it.key(), it.value());
    }
    for (const RQColumnInfoRef &field : m_areaArray)
        entries.insert(field->submitDictionary());
    const QString numberKey = relatedAreaNumberKey();
    if (!numberKey.isEmpty())
        entries.insert(numberKey, QString::number(number));
    if (areaType == AreaTypeShare && !relatedAreas().isEmpty())
        entries.insert(QStringLiteral("share_connid"), QString::number(relatedNumber));
    return entries;
}

RQBillSingleAreaList RQBillSingleArea::relatedAreas() const
{
    RQBillSingleAreaList rows;
    for (const std::weak_ptr<RQBillSingleArea> &link : m_links.rows) {
        if (RQBillSingleAreaRef row = link.lock())
            rows.append(row);
    }
    return rows;
}

bool RQBillSingleArea::isRelatedToArea(const RQBillSingleArea *area) const
{
    for (const std::weak_ptr<RQBillSingleArea> &link : m_links.rows) {
        if (RQBillSingleAreaRef row = link.lock(); row && row.get() == area)
            return true;
    }
    return false;
}

void RQBillSingleArea::removeRelatedArea(const RQBillSingleArea *area)
{
    m_links.rows.removeIf([area](const std::weak_ptr<RQBillSingleArea> &link) {
        const RQBillSingleAreaRef row = link.lock();
        return !row || row.get() == area;
    });
}

void RQBillSingleArea::addRelatedArea(const RQBillSingleAreaRef &area, const Block &block)
{
    if (!area || area.get() == this || isRelatedToArea(area.get()))
        return;
    if (areaType == AreaTypeShare) {
        deleteRelatedArea();
        relatedNumber = area->number;
        m_links.rows.clear();
    }
    // Rows made without a shared owner cannot be linked weakly; they link one way only.
    if (const std::weak_ptr<RQBillSingleArea> self = weak_from_this(); !self.expired())
        area->m_links.rows.append(self);
    m_links.rows.append(area);
    updateDetailsEntryWithRelatedArea(area.get());
    if (block) {
        handleRelatedArea(*area);
        block();
    }
}

void RQBillSingleArea::updateDetailsEntryWithRelatedArea(const RQBillSingleArea *area)
{
    if (areaType != AreaTypeShare)
        return;
    const RQColumnInfoRef entry = searchColumnInfoWithKey(kSingleAreaRelationColumn);
    if (!entry)
        return;
    if (!area) {
        entry->clearRightData();
        return;
    }
    const QString typeName = area->detailTypeName();
    entry->rightData.name = typeName.isEmpty() ? QStringLiteral("已关联") : typeName;
}

void RQBillSingleArea::handleRelatedArea(const RQBillSingleArea &area)
{
    for (const RQColumnInfoRef &field : area.areaArray())
        clearSingleAreaColumnInfosDataWithInfo(*field);
}

void RQBillSingleArea::deleteRelatedArea()
{
    for (const RQBillSingleAreaRef &row : relatedAreas()) {
        row->updateDetailsEntryWithRelatedArea(nullptr);
        row->removeRelatedArea(this);
    }
}

std::optional<RQMoney> RQBillSingleArea::relatedAreaTotalAmount() const
{
    QList<RQMoney> amounts;
    for (const RQBillSingleAreaRef &row : relatedAreas()) {
        const RQColumnInfoRef shared = row->searchColumnInfoWithKey(QStringLiteral("share_originalCurrency"));
        if (!shared)
            continue;
        if (const std::optional<RQMoney> value = RQMoney::fromText(shared->rightData.name))
            amounts.append(*value);
    }
    return RQMoney::sum(amounts);
}

void RQBillSingleArea::updateRelatedAreasWithDictionary(const QVariantMap &values)
{
    for (const RQBillSingleAreaRef &row : relatedAreas()) {
        row->upDateColumnInfosAndNoSaveWithDictionary(values);
        row->updateAreaInvoiceDeductibleData();
    }
}

#include "moc_RQBillSingleArea.cpp"
