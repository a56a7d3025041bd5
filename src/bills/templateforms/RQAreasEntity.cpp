#include "RQAreasEntity.h"

#include "RQDetailAreaEntity.h"
#include "RQNumber.h"
#include "RQHUDPrompt.h"
#include "RQPaymentAreaEntity.h"

namespace {

qint64 linkNumber(const QJsonValue &value)
{
    const QJsonObject link = value.toObject();
    const QJsonValue label = link.value(QLatin1String("LABEL"));
    if (label.isDouble())
        return qint64(label.toDouble());
    return RQNumber::integerValue(label.toString());
}

} // namespace

qint64 RQAreasEntity::areaType() const
{
    return areas.isEmpty() ? 0 : areas.first()->type();
}

QString RQAreasEntity::areasName() const
{
    return areas.isEmpty() ? QString() : areas.first()->areaName;
}

QString RQAreasEntity::areaCode() const
{
    return areas.isEmpty() ? QString() : areas.first()->areaCode;
}

bool RQAreasEntity::canEdit() const
{
    return !areas.isEmpty() && areas.first()->canEdit();
}

RQAreasRef RQAreasEntity::copyAreasEntity() const
{
    auto copy = std::make_shared<RQAreasEntity>();
    for (const BaseAreaRef &row : areas)
        copy->areas.append(row->copyAreaEntity());
    return copy;
}

void RQAreasEntity::updateAreaDataWithDataDict(const QJsonObject &data)
{
    updateAreaDataWithAreaDatas(data.value(areaCode()));
    if (!shareTemplateEntity)
        return;
    const QJsonArray linked = data.value(shareTemplateEntity->areaCode).toArray();
    for (const BaseAreaRef &row : std::as_const(areas)) {
        const QJsonArray mine = associationAreaDatasWithSingleArea(*row, linked);
        if (mine.isEmpty())
            continue;
        auto list = std::make_shared<RQAreasEntity>();
        list->areas.append(shareTemplateEntity->copyAreaEntity());
        list->updateAreaDataWithAreaDatas(mine);
        if (auto *detail = dynamic_cast<RQDetailAreaEntity *>(row.get()))
            detail->shareEntity = list;
        else if (auto *payment = dynamic_cast<RQPaymentAreaEntity *>(row.get()))
            payment->reverEntity = list;
    }
}

void RQAreasEntity::updateAreaDataWithAreaDatas(const QJsonValue &rows)
{
    QJsonArray entries;
    if (rows.isObject())
        entries.append(rows);
    else if (rows.isArray())
        entries = rows.toArray();
    if (entries.isEmpty() || areas.isEmpty())
        return;
    // Filling starts from the template row alone; rows beyond it would be filled twice.
    while (areas.size() > 1)
        areas.removeLast();
    const BaseAreaRef first = areas.first();
    for (qsizetype i = 1; i < entries.size(); ++i)
        areas.append(first->copyAreaEntity());
    for (qsizetype i = 0; i < entries.size(); ++i)
        areas.at(i)->updateColumnRightDataWithDict(entries.at(i));
}

QJsonArray RQAreasEntity::associationAreaDatasWithSingleArea(const BaseAreaEntity &parent, const QJsonArray &rows) const
{
    const QString linkCode = parent.associationCol_Code();
    QJsonArray mine;
    if (linkCode.isEmpty())
        return mine;
    const qint64 number = parent.current_area_no().trimmed().toLongLong();
    for (const QJsonValue &row : rows) {
        const QJsonValue link = row.toObject().value(linkCode);
        if (link.isObject() && linkNumber(link) == number)
            mine.append(row);
    }
    return mine;
}

void RQAreasEntity::updateHangBianHao()
{
    if (areas.isEmpty())
        return;
    const QString key = areas.first()->hangBianHaoKey();
    for (qsizetype i = 0; i < areas.size(); ++i) {
        BaseAreaEntity *row = areas.at(i).get();
        RQColumnEntity *column = row->findColumnWithKey(key);
        if (!column)
            continue;
        const QString number = QString::number(i + 1);
        column->rightData().label = number;
        if (auto *detail = dynamic_cast<RQDetailAreaEntity *>(row); detail && detail->shareEntity)
            detail->shareEntity->updateConnno(number);
        else if (auto *payment = dynamic_cast<RQPaymentAreaEntity *>(row); payment && payment->reverEntity)
            payment->reverEntity->updateConnno(number);
    }
}

void RQAreasEntity::updateConnno(const QString &number)
{
    for (const BaseAreaRef &row : std::as_const(areas)) {
        row->setLabel(QStringLiteral("share_connNo"), number);
        row->setLabel(QStringLiteral("rever_connNo"), number);
    }
}

RQAreasRef RQAreasEntity::copySharesEntityWithIndexPath(int index) const
{
    if (index < 0 || index >= areas.size() || !shareTemplateEntity)
        return {};
    BaseAreaEntity *row = areas.at(index).get();
    if (auto *detail = dynamic_cast<RQDetailAreaEntity *>(row)) {
        if (detail->shareEntity && !detail->shareEntity->areas.isEmpty())
            return detail->shareEntity->copyAreasEntity();
        auto list = std::make_shared<RQAreasEntity>();
        BaseAreaRef share = shareTemplateEntity->copyAreaEntity();
        share->setLabel(QStringLiteral("share_connNo"), detail->current_area_no());
        const QList<QPair<QString, QString>> carried = {
            {QStringLiteral("share_ownerDept"), QStringLiteral("detail_dimAccount")},
            {QStringLiteral("share_expenseSubject"), QStringLiteral("detail_expenseType")},
            {QStringLiteral("share_originalCurrency"), QStringLiteral("detail_originalCurrencySum")},
        };
        for (const auto &pair : carried) {
            RQColumnEntity *target = share->findColumnWithKey(pair.first);
            const RQColumnEntity *source = detail->findColumnWithKey(pair.second);
            if (target && source)
                target->setRightData(source->rightData());
        }
        list->areas.append(share);
        // A new list is numbered as it is built: its row shows 1 before any row is added.
        list->updateHangBianHao();
        list->totalDetailAmount = detail->amount();
        return list;
    }
    if (auto *payment = dynamic_cast<RQPaymentAreaEntity *>(row)) {
        if (payment->reverEntity && !payment->reverEntity->areas.isEmpty())
            return payment->reverEntity->copyAreasEntity();
        auto list = std::make_shared<RQAreasEntity>();
        BaseAreaRef rever = shareTemplateEntity->copyAreaEntity();
        rever->setLabel(QStringLiteral("rever_connNo"), payment->current_area_no());
        if (RQColumnEntity *account = payment->findColumnWithKey(QStringLiteral("payment_bankaccountid"))) {
            account->rightData().value = account->rightData().label;
            rever->columns.append(*account);
        }
        list->areas.append(rever);
        list->updateHangBianHao();
        return list;
    }
    return {};
}

void RQAreasEntity::calculateTotalOriginalCurrency()
{
    totalOverLimit = false;
    QList<RQMoney> amounts;
    for (const BaseAreaRef &row : std::as_const(areas)) {
        const std::optional<RQMoney> amount = row->checkedAmount();
        totalOverLimit = totalOverLimit || !amount;
        amounts.append(amount.value_or(RQMoney()));
    }
    const std::optional<RQMoney> total = RQMoney::sum(amounts);
    totalOverLimit = totalOverLimit || !total;
    totalCurrency = total.value_or(RQMoney());
    if (areaType() == BaseAreaEntity::AreaPayment) {
        QList<RQMoney> payable;
        for (const BaseAreaRef &row : std::as_const(areas))
            payable.append(BaseAreaEntity::moneyOf(row->labelOf(QStringLiteral("payment_payableAmount"))));
        const std::optional<RQMoney> payableTotal = RQMoney::sum(payable);
        totalOverLimit = totalOverLimit || !payableTotal;
        totalPayableAmount = payableTotal.value_or(RQMoney());
    }
}

std::optional<RQError> RQAreasEntity::checkFillLength() const
{
    for (const BaseAreaRef &row : areas) {
        if (auto error = row->checkFillLength())
            return error;
    }
    return std::nullopt;
}

std::optional<RQError> RQAreasEntity::checkNoEmptyAndFillLength() const
{
    for (const BaseAreaRef &row : areas) {
        if (auto error = row->checkNoEmptyAndFillLength())
            return error;
        RQAreasEntity *linked = nullptr;
        if (auto *detail = dynamic_cast<RQDetailAreaEntity *>(row.get()))
            linked = detail->shareEntity.get();
        else if (auto *payment = dynamic_cast<RQPaymentAreaEntity *>(row.get()))
            linked = payment->reverEntity.get();
        if (linked && !linked->areas.isEmpty()) {
            if (auto error = linked->checkNoEmptyAndFillLength())
                return error;
        }
    }
    return std::nullopt;
}

bool RQAreasEntity::checkDetailAreaAndShareAreaAmount()
{
    calculateTotalOriginalCurrency();
    if (totalOverLimit) {
        RQHUDPrompt::showText(RQMoney::overLimitMessage());
        return false;
    }
    if (totalCurrency == totalDetailAmount)
        return true;
    RQHUDPrompt::showText(QStringLiteral("冲销页金额合计必须等于预算区金额"));
    return false;
}

QStringList RQAreasEntity::allDetail_dzBillDetailIds() const
{
    QStringList ids;
    for (const BaseAreaRef &row : areas) {
        const std::optional<QString> id = row->dzBillDetailId();
        if (id && !ids.contains(*id))
            ids.append(*id);
    }
    return ids;
}

QString RQAreasEntity::getDetailContractIds() const
{
    QStringList ids;
    for (const BaseAreaRef &row : areas) {
        if (const RQColumnEntity *column = row->findColumnWithKey(QStringLiteral("detail_contract_id")))
            ids.append(column->rightData().value.isNull() ? QStringLiteral("") : column->rightData().value);
    }
    return ids.join(QLatin1Char(','));
}

bool RQAreasEntity::isFillRihgtEntity() const
{
    for (const BaseAreaRef &row : areas) {
        if (row->isFillRihgtEntity())
            return true;
    }
    return false;
}

QJsonArray RQAreasEntity::submitArrParameter() const
{
    QJsonArray rows;
    for (const BaseAreaRef &row : areas) {
        if (!row->columns.isEmpty())
            rows.append(row->submitParameter());
    }
    return rows;
}

QJsonObject RQAreasEntity::shareSubmitParameter() const
{
    if (!shareTemplateEntity)
        return QJsonObject();
    QJsonArray linked;
    for (const BaseAreaRef &row : areas) {
        std::optional<QJsonArray> rows;
        if (auto *detail = dynamic_cast<RQDetailAreaEntity *>(row.get()))
            rows = detail->shareSubmitParameter();
        else if (auto *payment = dynamic_cast<RQPaymentAreaEntity *>(row.get()))
            rows = payment->reverSubmitParameter();
        if (rows) {
            for (const QJsonValue &value : *rows)
                linked.append(value);
        }
    }
    if (linked.isEmpty())
        return QJsonObject();
    return QJsonObject{{shareTemplateEntity->areaCode, linked}};
}

QJsonObject RQAreasEntity::submitParameter() const
{
    if (areas.isEmpty())
        return QJsonObject();
    QJsonObject body{{areaCode(), submitArrParameter()}};
    const QJsonObject linked = shareSubmitParameter();
    for (auto it = linked.begin(); it != linked.end(); ++it)
        body.insert(it.key(), it.value());
    return body;
}
