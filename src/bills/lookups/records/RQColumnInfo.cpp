#include "RQColumnInfo.h"

#include <QRegularExpression>

#include "RQDefaultInfo.h"
#include "RQSearchFieldOther.h"

#include "RQMoney.h"
#include "RQNumber.h"

TVX_REGISTER_RECORD(RQColumnInfo)

namespace {

const QString kColumnInfoDeductibleColumn = QStringLiteral("detail_isdeductible");

struct ColumnInfoOlderKey
{
    const char *column;
    const char *older;
};

const ColumnInfoOlderKey kColumnInfoOlderKeys[] = {
    {"detail_isdeductible", "detail_deduction"},     {"detail_invoicecode", "detail_examineCode"},
    {"detail_invoicenum", "detail_examineNo"},       {"detail_sellerflagcode", "detail_salesNumber"},
    {"detail_notaxmoney", "detail_noSharpA"},        {"detail_taxmoney", "detail_sharpAmout"},
    {"detail_taxpricetotal", "detail_sharpAmoutSum"}, {"detail_billingtime", "detail_billingDate"},
};

QStringList columnInfoKeyList(const QJsonArray &array)
{
    QStringList keys;
    for (const QJsonValue &value : array)
        keys.append(value.toString());
    return keys;
}

// A limit written as a plain whole number ("100", never "1e+13").
QString columnInfoLimitText(double limit)
{
    return QString::number(qint64(limit));
}

// A rate in its shortest form followed by "%". The text is read as the amounts of the row read
// it (its leading number, 0 when there is none), so the rate shown is the one the tax is worked
// out with.
QString columnInfoRateText(const QString &text)
{
    return RQNumber::numberText(RQNumber::doubleValue(text)) + QLatin1Char('%');
}

} // namespace

RQColumnInfo RQColumnInfo::infoWithDbColumn(const QString &dbColumn, const QString &fieldName, quint32 showType)
{
    RQColumnInfo info;
    info.dbColumn = dbColumn;
    info.fieldName = fieldName;
    info.billShowType = showType;
    info.areaCode = QStringLiteral("004");
    info.isLocal = true;
    info.isNotNull = info.isEdit = info.isShow = info.isBackEdit = QStringLiteral("000");
    return info;
}

void RQColumnInfo::setBillId(const QString &id)
{
    if (billId.isEmpty())
        billId = id;
}

bool RQColumnInfo::upDateInfoWithRightInfo(const RQColumnRightInfo &right)
{
    const auto sameArea = [&](const QString &code) { return !code.isEmpty() && (code == right.area || code == right.areaCode); };
    if (!sameArea(areaCode) && !sameArea(area))
        return false;
    if (right.itemId != invoiceKeyChange())
        return false;
    isEdit = right.isEdit;
    isBackEdit = right.isBackEdit;
    isShow = right.isShow;
    isNotNull = right.isNotNull;
    return true;
}

void RQColumnInfo::updateShowTypeWithIsServerData(bool isServerData)
{
    if (!isEditEqual000()) {
        billShowType = ShowTypeReadOnly;
        return;
    }
    if (!isServerData)
        return;
    if (showType == QLatin1String("selected"))
        billShowType = ShowTypeSelected;
    else if (showType == QLatin1String("none"))
        billShowType = ShowTypeReadOnly;
    else if (showType == QLatin1String("date"))
        billShowType = ShowTypeDate;
    else
        billShowType = isShowDecimalPad() ? ShowTypeAmount : ShowTypeText;
}

void RQColumnInfo::updateFillContentLength()
{
    if (dbColumn == QLatin1String("repay_exchangeRate"))
        fillContentLength = 18;
    else if (dbColumn == QLatin1String("detail_sellerflagcode"))
        fillContentLength = 30;
    else if (dbColumn == QLatin1String("detail_invoicenum"))
        fillContentLength = 8;
    else if (dbColumn == QLatin1String("detail_invoicecode"))
        fillContentLength = 12;
    else if (dbColumn == QLatin1String("repay_originalCurrencySum"))
        fillContentLength = 1e13;
    else if (isShowDecimalPad())
        fillContentLength = 9;
    else
        fillContentLength = 100;
}

void RQColumnInfo::updatePlaceholder()
{
    placeholder.clear();
    if (fieldName.isEmpty())
        return;
    switch (billShowType) {
    case ShowTypeText:
    case ShowTypeAmount:
        placeholder = QStringLiteral("请填写%1").arg(fieldName);
        break;
    case ShowTypeSelected:
    case ShowTypeDate:
        placeholder = QStringLiteral("请选择%1").arg(fieldName);
        break;
    case ShowTypeLongText:
        placeholder = QStringLiteral("请填写%1,%2字以内").arg(fieldName, columnInfoLimitText(fillContentLength));
        break;
    default:
        break;
    }
}

void RQColumnInfo::upDateRightDataWithObj(const QString &text, bool isSeparated)
{
    if (dbColumn == kColumnInfoDeductibleColumn) {
        if (text.contains(QLatin1Char('1'))) {
            rightData.ID = QStringLiteral("1");
            rightData.name = QStringLiteral("可抵扣");
        } else if (text.contains(QLatin1Char('0'))) {
            rightData.ID = QStringLiteral("0");
            rightData.name = QStringLiteral("不可抵扣");
        }
        return;
    }
    if (!isSeparated || text.isEmpty()) {
        rightData.ID.clear();
        rightData.name = text;
        return;
    }
    QString plain = text;
    plain.replace(QLatin1String("@#"), QLatin1String("@"));
    upDateRightDataWithObj(plain.split(QLatin1Char('@')), true);
}

void RQColumnInfo::upDateRightDataWithObj(const QStringList &parts, bool isSeparated)
{
    Q_UNUSED(isSeparated)
    if (parts.isEmpty())
        return;
    if (dbColumn == kColumnInfoDeductibleColumn) {
        upDateRightDataWithObj(parts.join(QLatin1Char('@')), false);
        return;
    }
    rightData.name = parts.last();
    if (parts.size() >= 2)
        rightData.ID = parts.first();
}

void RQColumnInfo::upDateRightDataWithObj(const RQSearchFieldOther &value)
{
    rightData.ID = value.ID;
    rightData.name = value.name;
    rightData.deductible = value.deductibleFlag;
    rightData.contractFlag = value.contractFlag;
}

void RQColumnInfo::upDateRightDataWithObj(const RQDefaultInfo &value)
{
    rightData.ID = value.defaultValue;
    rightData.name = value.defaultValueName;
}

void RQColumnInfo::updateDefautValue()
{
    rightData.ID = defalutValue;
    rightData.name = defalutValueName;
}

void RQColumnInfo::updateDeductibleWithData(const QVariantMap &data)
{
    if (!isUseDeductible())
        return;
    const QVariant flag = data.value(dbColumn + QLatin1String("_deduflag"));
    if (flag.isValid())
        rightData.deductible = flag.toString();
}

bool RQColumnInfo::isSameContentWithDataString(const QString &text) const
{
    if (text.isEmpty())
        return rightData.name.isEmpty();
    QString plain = text;
    plain.replace(QLatin1String("@#"), QLatin1String("@"));
    const QStringList parts = plain.split(QLatin1Char('@'));
    const QString parsedName = parts.last();
    const QString parsedId = parts.size() >= 2 ? parts.first() : QString();
    if (parsedName == rightData.name && parsedId.isEmpty() && rightData.ID.isEmpty())
        return true;
    return !parsedId.isEmpty() && parsedId == rightData.ID;
}

QString RQColumnInfo::showContent() const
{
    if (rightData.name.isEmpty())
        return QString();
    if (dbColumn == QLatin1String("detail_taxRate"))
        return columnInfoRateText(rightData.name);
    if (billShowType == ShowTypeReadOnly
        && (dbColumn == QLatin1String("detail_taxpricetotal") || dbColumn == QLatin1String("detail_notaxmoney")
            || dbColumn == QLatin1String("detail_taxmoney"))) {
        // The text read as a number (its leading number; none reads as 0), at two places.
        static const QRegularExpression leading(QStringLiteral("^\\s*[+-]?(\\d+(\\.\\d*)?|\\.\\d+)"));
        const QRegularExpressionMatch match = leading.match(rightData.name);
        return (match.hasMatch() ? RQMoney::fromText(match.captured(0).trimmed()).value_or(RQMoney()) : RQMoney()).toText();
    }
    return rightData.name;
}

QString RQColumnInfo::nameAndIDString() const
{
    if (dbColumn == kColumnInfoDeductibleColumn)
        return rightData.ID.isNull() ? QStringLiteral("") : rightData.ID;
    if (!rightData.ID.isEmpty() && !rightData.name.isEmpty())
        return rightData.ID + QLatin1Char('@') + rightData.name;
    return rightData.name.isNull() ? QStringLiteral("") : rightData.name;
}

QVariantMap RQColumnInfo::submitDictionary() const
{
    QVariantMap entries;
    if (dbColumn.isEmpty() || dbColumn == QLatin1String("detail_detailNo"))
        return entries;
    entries.insert(dbColumn, nameAndIDString());
    if (!isDeductible.isEmpty() && isExitRightData())
        entries.insert(dbColumn + QLatin1String("_deductible"), isDeductible);
    if (!rightData.deductible.isEmpty())
        entries.insert(dbColumn + QLatin1String("_deduflag"), rightData.deductible);
    return entries;
}

QString RQColumnInfo::checkContent() const
{
    const bool required = (isLocal || (isShowEqual000() && isEditEqual000())) && isNotNullEqual000();
    if (!required || isExitRightData())
        return QString();
    switch (billShowType) {
    case ShowTypeText:
    case ShowTypeAmount:
    case ShowTypeLongText:
        return QStringLiteral("请填写") + fieldName;
    case ShowTypeSelected:
    case ShowTypeDate:
        if (dbColumn == QLatin1String("detail_detailNo"))
            return QStringLiteral("请关联明细条目");
        return QStringLiteral("请选择") + fieldName;
    default:
        return QString();
    }
}

QString RQColumnInfo::fillContentExceed() const
{
    const qsizetype length = rightData.name.size();
    if (length == 0)
        return QString();
    if (billShowType == ShowTypeLongText) {
        if (length > fillContentLength)
            return QStringLiteral("%1不能超过%2字符").arg(fieldName, columnInfoLimitText(fillContentLength));
        return QString();
    }
    if (billShowType != ShowTypeText)
        return QString();
    if (dbColumn == QLatin1String("detail_invoicecode"))
        return length == 10 || length == 12 ? QString() : QStringLiteral("单据发票代码只能为10位或12位");
    if (dbColumn == QLatin1String("detail_invoicenum"))
        return length == qsizetype(fillContentLength) ? QString() : QStringLiteral("单据发票号码只能为8位");
    if (dbColumn == QLatin1String("detail_sellerflagcode"))
        return length > fillContentLength ? QStringLiteral("销货方识别号不能超过30个字符") : QString();
    if (length > fillContentLength)
        return QStringLiteral("%1不能大于%2个字符").arg(fieldName, columnInfoLimitText(fillContentLength));
    return QString();
}

bool RQColumnInfo::isOriginalCurrencySum() const
{
    static const QStringList keys{QStringLiteral("detail_originalCurrencySum"), QStringLiteral("payment_originalCurrencySum"),
                                  QStringLiteral("rever_originalCurrency"), QStringLiteral("share_originalCurrency"),
                                  QStringLiteral("repay_originalCurrencySum")};
    return keys.contains(dbColumn);
}

bool RQColumnInfo::isOtherAmount() const
{
    static const QStringList keys{QStringLiteral("rever_avail"), QStringLiteral("rever_repayAmount"),
                                  QStringLiteral("detail_surplusAmount"), QStringLiteral("detail_notaxmoney"),
                                  QStringLiteral("detail_taxmoney")};
    return keys.contains(dbColumn);
}

QString RQColumnInfo::invoiceKeyChange() const
{
    for (const ColumnInfoOlderKey &key : kColumnInfoOlderKeys) {
        if (dbColumn == QLatin1String(key.column))
            return QString::fromLatin1(key.older);
    }
    return dbColumn;
}

bool RQColumnInfo::isFilterInvoiceInfo() const
{
    for (const ColumnInfoOlderKey &key : kColumnInfoOlderKeys) {
        if (dbColumn == QLatin1String(key.older))
            return true;
    }
    return false;
}

QStringList RQColumnInfo::childColumns() const
{
    return columnInfoKeyList(refChilds.toArray());
}

QStringList RQColumnInfo::parentColumns() const
{
    return columnInfoKeyList(refParents);
}

#include "moc_RQColumnInfo.cpp"
