#include "RQReceiptEntity.h"

#include "RQAreasEntity.h"
#include "RQDetailAreaEntity.h"
#include "RQHTTPManager.h"
#include "RQPaymentAreaEntity.h"

TVX_REGISTER_RECORD(RQReceiptEntity)

RQReceiptEntity RQReceiptEntity::fromReplyData(const QJsonObject &rspData)
{
    RQReceiptEntity receipt;
    receipt.mapJsonDictionary(rspData);
    for (BaseAreaEntity &area : receipt.TEMPLATE) {
        for (RQColumnEntity &column : area.columns)
            column.applyDefaultAndType();
    }
    receipt.receiptInfo = rspData;
    return receipt;
}

void RQReceiptEntity::requestReceiptTemplateWithBillInfoId(const QString &billInfoId, const QString &billId,
                                                           const QString &pageStatus, const QString &nodeId,
                                                           const QObject *context, ResponseBlock block)
{
    const QVariantMap parameters{
        {QStringLiteral("billInfoId"), billInfoId.isNull() ? QStringLiteral("") : billInfoId},
        {QStringLiteral("billId"), billId.isNull() ? QStringLiteral("") : billId},
        {QStringLiteral("pageStatus"), pageStatus.isNull() ? QStringLiteral("") : pageStatus},
        {QStringLiteral("nodeId"), nodeId.isNull() ? QStringLiteral("") : nodeId},
    };
    RQHTTPManager::postURL(QStringLiteral("qryBillTemplateByBillInfoIdAndBillId"), parameters, context,
                           [block](bool success, const ResponseData &response, const RQError &error) {
                               if (!block)
                                   return;
                               if (!success) {
                                   block(false, std::nullopt, error);
                                   return;
                               }
                               QJsonObject data = response.rspData.toObject();
                               if (response.rspData.isArray() && !response.rspData.toArray().isEmpty())
                                   data = response.rspData.toArray().first().toObject();
                               block(true, fromReplyData(data), error);
                           });
}

const BaseAreaEntity *RQReceiptEntity::areaEntityWithAreaType(qint64 type) const
{
    for (const BaseAreaEntity &area : TEMPLATE) {
        if (area.type() == type)
            return &area;
    }
    return nullptr;
}

QList<RQAreasRef> RQReceiptEntity::conversionTemplateNoDatas() const
{
    const BaseAreaEntity *invoiceArea = areaEntityWithAreaType(BaseAreaEntity::AreaVoice);
    const BaseAreaEntity *shareArea = areaEntityWithAreaType(BaseAreaEntity::AreaShare);
    const BaseAreaEntity *reverArea = areaEntityWithAreaType(BaseAreaEntity::AreaRever);
    auto refOf = [](const BaseAreaEntity *area) {
        return area ? std::make_shared<BaseAreaEntity>(*area) : BaseAreaRef();
    };
    QList<RQAreasRef> lists;
    for (const BaseAreaEntity &area : TEMPLATE) {
        if (area.type() == BaseAreaEntity::AreaVoice || area.type() == BaseAreaEntity::AreaShare)
            continue;
        if (area.type() == BaseAreaEntity::AreaRever && BILLTYPE != 5)
            continue;
        auto list = std::make_shared<RQAreasEntity>();
        if (area.type() == BaseAreaEntity::AreaDetail) {
            auto row = std::make_shared<RQDetailAreaEntity>(area);
            row->invoiceEntity = refOf(invoiceArea);
            list->areas.append(row);
            list->shareTemplateEntity = refOf(shareArea);
        } else if (area.type() == BaseAreaEntity::AreaPayment) {
            list->areas.append(std::make_shared<RQPaymentAreaEntity>(area));
            list->shareTemplateEntity = refOf(reverArea);
        } else if (area.type() == BaseAreaEntity::AreaVoucher && !area.isShow) {
            const QJsonValue vouchers = DATA.value(QLatin1String("voucher"));
            const bool hasRows = vouchers.isObject() || (vouchers.isArray() && !vouchers.toArray().isEmpty());
            if (hasRows)
                list->areas.append(std::make_shared<BaseAreaEntity>(area));
        } else {
            list->areas.append(std::make_shared<BaseAreaEntity>(area));
        }
        list->updateHangBianHao();
        lists.append(list);
    }
    return lists;
}

QList<RQAreasRef> RQReceiptEntity::conversionTemplateDatas() const
{
    QList<RQAreasRef> lists = conversionTemplateNoDatas();
    if (DATA.isEmpty())
        return lists;
    for (const RQAreasRef &list : std::as_const(lists))
        list->updateAreaDataWithDataDict(DATA);
    return lists;
}

QJsonObject RQReceiptEntity::parameterAtColumnEntity(const RQColumnEntity &column) const
{
    QJsonObject parameters;
    for (auto it = column.COL_PARAMETER_REF.begin(); it != column.COL_PARAMETER_REF.end(); ++it) {
        const QString key = it.value().toString();
        if (receiptInfo.contains(key))
            parameters.insert(it.key(), receiptInfo.value(key));
    }
    return parameters;
}

#include "moc_RQReceiptEntity.cpp"
