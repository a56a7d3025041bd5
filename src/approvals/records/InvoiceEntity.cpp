/*
 * Turns a bill row's stored values into what a list shows: the amount text, the tag and line of a
 * delegated row, and the status text with its icon. For a delegated row the list kind picks which
 * two ids are compared, and the resulting code picks the wording. The status goes by its number,
 * and a code without a case falls back to the text stored with the row. Setting the form
 * definition id can also overwrite the bill id, so the later of the two writes wins.
 */
#include "InvoiceEntity.h"

#include "RQMoney.h"

TVX_REGISTER_RECORD(InvoiceEntity)

QString InvoiceEntity::amount() const
{
    if (m_amount.isEmpty())
        return QString();
    // Text that does not parse as money shows as 0.00; an empty amount has already returned a null
    // text above.
    const std::optional<RQMoney> money = RQMoney::fromText(m_amount.trimmed());
    return money ? money->toText() : QStringLiteral("0.00");
}

void InvoiceEntity::setTypeId(const QString &typeId)
{
    m_typeId = typeId;
    // The mapper hands an empty text over as " " first; neither names a form definition.
    if (!typeId.trimmed().isEmpty())
        billId = typeId;
}

quint64 InvoiceEntity::taskTypeWithInvoiceType(qint64 invoiceType) const
{
    // The to-do and done lists compare the task's owner with its assignee, while my bills compare
    // the requesting user with the creator.
    if (invoiceType == 0 || invoiceType == 1)
        return taskTypeCompareWithApplicantId(owner, assignee);
    if (invoiceType == 2)
        return taskTypeCompareWithApplicantId(reqUserId, createrId);
    return 0;
}

QStringList InvoiceEntity::arrWithInvoiceType(qint64 invoiceType) const
{
    switch (taskTypeWithInvoiceType(invoiceType)) {
    case 2:
        return {QStringLiteral("委托"), name.isEmpty() ? QString() : QStringLiteral("代办人：") + name};
    case 1:
        return {QStringLiteral("代办"), ownerName.isEmpty() ? QString() : QStringLiteral("委托人：") + ownerName};
    default:
        return {};
    }
}

QString InvoiceEntity::imageNameOfStatus(qint64 status)
{
    switch (status) {
    case -1:
    case 1:
    case 6:
        return QStringLiteral("invoice_wait_icon");
    case 2:
    case 7:
    case 9:
        return QStringLiteral("invoice_pass_icon");
    case 3:
        return QStringLiteral("invoice_refusal_icon");
    default:
        return QStringLiteral("invoice_other_icon");
    }
}

QStringList InvoiceEntity::imageName() const
{
    switch (billStatus) {
    case -1:
        return {QStringLiteral("逻辑删除"), QStringLiteral("invoice_wait_icon")};
    case 0:
        return {QStringLiteral("待处理"), QStringLiteral("invoice_other_icon")};
    // Only this status needs a second look: isApprovoving() decides between two texts and icons,
    // whereas imageNameOfStatus(1) gives the waiting icon without asking.
    case 1:
        if (isApprovoving())
            return {QStringLiteral("审批中"), QStringLiteral("invoice_wait_icon")};
        return {QStringLiteral("待处理"), QStringLiteral("invoice_other_icon")};
    case 2:
        return {QStringLiteral("审批结束"), QStringLiteral("invoice_pass_icon")};
    case 3:
        return {QStringLiteral("已终止"), QStringLiteral("invoice_refusal_icon")};
    case 6:
        return {QStringLiteral("付款中"), QStringLiteral("invoice_wait_icon")};
    case 7:
        return {QStringLiteral("已付款"), QStringLiteral("invoice_pass_icon")};
    case 8:
        return {QStringLiteral("付款失败"), QStringLiteral("invoice_other_icon")};
    case 9:
        return {QStringLiteral("已退票"), QStringLiteral("invoice_pass_icon")};
    default:
        return {billstatustxt, QStringLiteral("invoice_other_icon")};
    }
}

#include "moc_InvoiceEntity.cpp"
