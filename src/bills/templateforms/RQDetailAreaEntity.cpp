#include "RQDetailAreaEntity.h"

#include "RQAreasEntity.h"
#include "RQHUDPrompt.h"
#include "RQInvoiceScanText.h"


TVX_REGISTER_RECORD(RQDetailAreaEntity)

BaseAreaRef RQDetailAreaEntity::copyAreaEntity() const
{
    auto copy = std::make_shared<RQDetailAreaEntity>(*this);
    if (invoiceEntity)
        copy->invoiceEntity = invoiceEntity->copyAreaEntity();
    copy->shareEntity.reset();
    return copy;
}

void RQDetailAreaEntity::clearData()
{
    BaseAreaEntity::clearData();
    if (invoiceEntity)
        invoiceEntity->clearData();
    shareEntity.reset();
}

void RQDetailAreaEntity::updateColumnRightDataWithDict(const QJsonValue &row)
{
    BaseAreaEntity::updateColumnRightDataWithDict(row);
    if (invoiceEntity && row.isObject())
        invoiceEntity->updateColumnRightDataWithDict(row.toObject().value(invoiceEntity->areaCode));
}

std::optional<QString> RQDetailAreaEntity::dzBillDetailId() const
{
    const RQColumnEntity *column = findColumnWithKey(QStringLiteral("detail_dzBillDetailId"));
    return column ? std::optional<QString>(column->rightData().label) : std::nullopt;
}

std::optional<QString> RQDetailAreaEntity::surplusAmount() const
{
    const RQColumnEntity *column = findColumnWithKey(QStringLiteral("detail_surplusAmount"));
    return column ? std::optional<QString>(column->rightData().label) : std::nullopt;
}

QJsonObject RQDetailAreaEntity::submitParameter() const
{
    QJsonObject row = BaseAreaEntity::submitParameter();
    if (invoiceEntity)
        row.insert(invoiceEntity->areaCode, invoiceEntity->submitParameter());
    return row;
}

std::optional<QJsonArray> RQDetailAreaEntity::shareSubmitParameter() const
{
    if (!shareEntity)
        return std::nullopt;
    shareEntity->updateConnno(current_area_no());
    return shareEntity->submitArrParameter();
}

bool RQDetailAreaEntity::autofillScanningResult(const QString &scanned, const std::function<void()> &block)
{
    const std::optional<RQInvoiceScanText> invoice = RQInvoiceScanText::parse(scanned);
    if (!invoice) {
        RQHUDPrompt::showText(RQInvoiceScanText::failureMessage());
        return false;
    }
    const QString noTax = invoice->noTaxMoney.toText();
    BaseAreaEntity *target = invoiceEntity ? invoiceEntity.get() : this;
    target->setLabel(QStringLiteral("detail_invoicecode"), invoice->invoiceCode);
    target->setLabel(QStringLiteral("detail_invoicenum"), invoice->invoiceNumber);
    target->setLabel(QStringLiteral("detail_notaxmoney"), noTax);
    writeDetailAmountsFromNoTax(invoice->noTaxMoney, true);
    target->setLabel(QStringLiteral("detail_billingtime"), invoice->billingDate);
    if (block)
        block();
    return true;
}

#include "moc_RQDetailAreaEntity.cpp"
