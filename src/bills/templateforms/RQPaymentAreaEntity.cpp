#include "RQPaymentAreaEntity.h"

#include "RQAreasEntity.h"

TVX_REGISTER_RECORD(RQPaymentAreaEntity)

BaseAreaRef RQPaymentAreaEntity::copyAreaEntity() const
{
    auto copy = std::make_shared<RQPaymentAreaEntity>(*this);
    // The copy's write-off list is a list of its own holding the same write-off rows.
    if (reverEntity)
        copy->reverEntity = std::make_shared<RQAreasEntity>(*reverEntity);
    copy->updateOperationDefaultData();
    return copy;
}

void RQPaymentAreaEntity::clearData()
{
    BaseAreaEntity::clearData();
    reverEntity.reset();
}

std::optional<QJsonArray> RQPaymentAreaEntity::reverSubmitParameter() const
{
    if (!reverEntity)
        return std::nullopt;
    return reverEntity->submitArrParameter();
}

#include "moc_RQPaymentAreaEntity.cpp"
