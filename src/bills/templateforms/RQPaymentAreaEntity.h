#pragma once

#include "BaseAreaEntity.h"

// A payment line and the write-off rows that draw earlier loans against it.
class RQPaymentAreaEntity : public BaseAreaEntity
{
    Q_GADGET
    TVX_RECORD(RQPaymentAreaEntity)
public:
    RQPaymentAreaEntity() = default;
    explicit RQPaymentAreaEntity(const BaseAreaEntity &area) : BaseAreaEntity(area) {}

    RQAreasRef reverEntity;

    BaseAreaRef copyAreaEntity() const override;
    void clearData() override;
    QString associationCol_Code() const override { return QStringLiteral("rever_connNo"); }
    // The write-off rows' submit rows; none without write-off rows.
    std::optional<QJsonArray> reverSubmitParameter() const;
};
