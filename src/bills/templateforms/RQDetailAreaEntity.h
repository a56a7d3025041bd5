#pragma once

#include "BaseAreaEntity.h"

// An expense line: its invoice sub-row (an instance of the template's "voice" area) and the
// share rows that split it.
class RQDetailAreaEntity : public BaseAreaEntity
{
    Q_GADGET
    TVX_RECORD(RQDetailAreaEntity)
public:
    RQDetailAreaEntity() = default;
    explicit RQDetailAreaEntity(const BaseAreaEntity &area) : BaseAreaEntity(area) {}

    BaseAreaRef invoiceEntity;
    RQAreasRef shareEntity;
    // 1 shows the invoice toggle, 2 has its invoice fields checked before submitting.
    quint32 invoiceType = 0;

    BaseAreaRef copyAreaEntity() const override;
    void clearData() override;
    void updateColumnRightDataWithDict(const QJsonValue &row) override;
    std::optional<QString> dzBillDetailId() const override;
    std::optional<QString> surplusAmount() const override;
    QString associationCol_Code() const override { return QStringLiteral("share_connNo"); }
    QJsonObject submitParameter() const override;

    // Writes this line's number into its share rows and answers their submit rows; none
    // without share rows.
    std::optional<QJsonArray> shareSubmitParameter() const;

    // Fills the invoice fields from the text of an invoice's QR code ("01,10,code,number,
    // amount,yyyyMMdd,…"); false, with the message shown, when it cannot be read.
    bool autofillScanningResult(const QString &scanned, const std::function<void()> &block = {});
};
