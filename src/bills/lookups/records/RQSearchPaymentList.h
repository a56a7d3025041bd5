#pragma once

#include "BaseEntityList.h"
#include "RQSearchPayment.h"

#include <optional>

// A page of payee accounts.
class RQSearchPaymentList : public EntityList<RQSearchPayment>
{
    Q_GADGET
    TVX_RECORD(RQSearchPaymentList)
public:
    std::optional<RQSearchPayment> dataAtIndex(qsizetype index) const;
    QJsonObject infoAtIndex(qsizetype index) const;
};
