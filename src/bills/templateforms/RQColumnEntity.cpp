#include "RQColumnEntity.h"

#include "RQMoney.h"
#include "RQServerAction.h"

TVX_REGISTER_RECORD(RQColumnEntity)

namespace {

const QString kInvoiceDetailColumnCode = QStringLiteral("detail_invoice_detail_id");

RQError columnCheckError(const QString &message)
{
    return RQError::errorWithCode(-1, message);
}

} // namespace

RQColumnEntity RQColumnEntity::fromJson(const QJsonObject &object)
{
    RQColumnEntity column;
    column.mapJsonDictionary(object);
    column.applyDefaultAndType();
    return column;
}

void RQColumnEntity::applyDefaultAndType()
{
    m_rightData = RQRightEntity();
    m_rightData.label = COL_DEFVALUE.LABEL;
    m_rightData.value = COL_DEFVALUE.VALUE;
    m_rightData.isdeduction = COL_DEFVALUE.isdeduction;
    updateShowType();
}

void RQColumnEntity::setColType(const QString &type)
{
    COL_TYPE = type;
    updateShowType();
}

void RQColumnEntity::updateShowType()
{
    const QString &type = COL_TYPE;
    if (type == QLatin1String("HIDDEN")) {
        showType = ShowHidden;
        return;
    }
    if (type == QLatin1String("TEXT"))
        showType = ShowText;
    else if (type == QLatin1String("SELECT") || type == QLatin1String("TABLE"))
        showType = ShowSelect;
    else if (type == QLatin1String("TEXTAREA"))
        showType = ShowTextArea;
    else if (type == QLatin1String("DATE"))
        showType = ShowDate;
    else if (type == QLatin1String("TIME"))
        showType = ShowTime;
    else if (type == QLatin1String("AMOUNT")) {
        showType = ShowAmount;
        m_rightData.label = QStringLiteral("0.00");
    } else if (type == QLatin1String("NUMBER")) {
        showType = ShowNumber;
        m_rightData.label = QStringLiteral("0");
    } else if (type == QLatin1String("SWITCH"))
        showType = ShowSwitch;
    else
        showType = ShowReadOnly;
    if (!COL_ISEDIT)
        showType = ShowReadOnly;
    if (COL_CODE == kInvoiceDetailColumnCode)
        showType = ShowSelect;
}

qint64 RQColumnEntity::maxLength() const
{
    if (!COL_MAXLENTH.isEmpty())
        return COL_MAXLENTH.trimmed().toLongLong();
    return m_maxLength;
}

void RQColumnEntity::updateRightDataWithData(const QJsonObject &dictionary)
{
    m_rightData = RQRightEntity::fromDictionary(dictionary);
}

bool RQColumnEntity::isTypeEqualTable() const
{
    return COL_TYPE == QLatin1String("TABLE") || COL_TYPE == QLatin1String("SELECT");
}

QString RQColumnEntity::displayValueAndUnit() const
{
    return COL_UNIT.isEmpty() ? displayValue() : displayValue() + COL_UNIT;
}

QString RQColumnEntity::urlString() const
{
    if (COL_SELECT_URL.isEmpty())
        return QString();
    QString url = COL_SELECT_URL;
    return url.replace(QLatin1String(".ajax"), QLatin1String(".app"));
}

std::optional<QString> RQColumnEntity::lookupAction() const
{
    const QString url = urlString();
    if (url.isEmpty())
        return std::nullopt;
    return RQServerAction::accepted(url, RQServerAction::PlainName);
}

std::optional<RQError> RQColumnEntity::checkNoEmpty() const
{
    if (!COL_REQUIRED || isHidden() || !m_rightData.label.isEmpty() || COL_NAME.isEmpty())
        return std::nullopt;
    switch (showType) {
    case ShowSelect:
    case ShowDate:
    case ShowTime:
        return columnCheckError(QStringLiteral("请选择") + COL_NAME);
    case ShowText:
    case ShowTextArea:
    case ShowAmount:
    case ShowNumber:
        return columnCheckError(QStringLiteral("请填写") + COL_NAME);
    default:
        return std::nullopt;
    }
}

std::optional<RQError> RQColumnEntity::checkFillContentLength() const
{
    const qint64 limit = maxLength();
    if (!COL_REQUIRED || isHidden() || limit == 0 || m_rightData.label.size() <= limit)
        return std::nullopt;
    if (showType != ShowText && showType != ShowTextArea)
        return std::nullopt;
    return columnCheckError(QStringLiteral("%1不能大于%2个字符").arg(COL_NAME).arg(limit));
}

std::optional<RQError> RQColumnEntity::checkNoEmptyAndFillLength() const
{
    if (auto error = checkNoEmpty())
        return error;
    return checkFillContentLength();
}

QString RQColumnEntity::submitValue() const
{
    if (!m_rightData.value.isEmpty())
        return m_rightData.value;
    if (!m_rightData.label.isEmpty())
        return m_rightData.label;
    return QStringLiteral("");
}

QJsonObject RQColumnEntity::submitParameter() const
{
    if (COL_CODE.isEmpty())
        return QJsonObject();
    return QJsonObject{{COL_CODE, submitValue()}};
}

QStringList RQColumnEntity::billStatusInfoOfNameAndImage() const
{
    if (COL_CODE != QLatin1String("main_billStatus"))
        return {QString(), QString()};
    switch (m_rightData.value.trimmed().toLongLong()) {
    case -1: return {QStringLiteral("逻辑删除"), QStringLiteral("invoice_wait_icon")};
    case 1: return {QStringLiteral("审批中"), QStringLiteral("invoice_wait_icon")};
    case 2: return {QStringLiteral("审批结束"), QStringLiteral("invoice_pass_icon")};
    case 3: return {QStringLiteral("已终止"), QStringLiteral("invoice_refusal_icon")};
    case 6: return {QStringLiteral("付款中"), QStringLiteral("invoice_wait_icon")};
    case 7: return {QStringLiteral("已付款"), QStringLiteral("invoice_pass_icon")};
    case 8: return {QStringLiteral("付款失败"), QStringLiteral("invoice_other_icon")};
    case 9: return {QStringLiteral("已退票"), QStringLiteral("invoice_pass_icon")};
    default: return {QStringLiteral("待处理"), QStringLiteral("invoice_other_icon")};
    }
}

qint64 RQColumnEntity::numberValue() const
{
    return m_rightData.label.trimmed().toLongLong();
}

#include "moc_RQColumnEntity.cpp"
