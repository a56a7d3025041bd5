#include "RQDetailAreaEntity.h"

#include "RQAreasEntity.h"
#include "RQHUDPrompt.h"

#include <QDate>
#include <QRegularExpression>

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
    const QStringList fields = scanned.split(QLatin1Char(','));
    QString code, number, noTax, date;
    bool complete = false;
    if (fields.size() >= 6) {
        static const QRegularExpression amountPattern(QStringLiteral("^[0-9]+(.[0-9]{1,2})?$"));
        code = fields.at(2);
        number = fields.at(3);
        const QString amount = fields.at(4);
        if ((code.size() == 10 || code.size() == 12) && number.size() == 8 && amountPattern.match(amount).hasMatch()) {
            RQMoney money = moneyOf(amount);
            if (money.isNegative())
                money = RQMoney();
            noTax = money.toText();
            const QDate billing = QDate::fromString(fields.at(5), QStringLiteral("yyyyMMdd"));
            date = billing.isValid() ? billing.toString(QStringLiteral("yyyy-MM-dd")) : QString();
            complete = true;
        }
    }
    if (!complete) {
        RQHUDPrompt::showText(QStringLiteral("发票信息解析失败，请手工填写发票信息"));
        return false;
    }
    BaseAreaEntity *invoice = invoiceEntity ? invoiceEntity.get() : this;
    invoice->setLabel(QStringLiteral("detail_invoicecode"), code);
    invoice->setLabel(QStringLiteral("detail_invoicenum"), number);
    invoice->setLabel(QStringLiteral("detail_notaxmoney"), noTax);
    writeDetailAmountsFromNoTax(moneyOf(noTax), true);
    invoice->setLabel(QStringLiteral("detail_billingtime"), date);
    if (block)
        block();
    return true;
}

#include "moc_RQDetailAreaEntity.cpp"
