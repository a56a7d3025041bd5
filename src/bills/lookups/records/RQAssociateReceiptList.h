#pragma once

#include "BaseEntityList.h"
#include "RQAssociateReceipt.h"

#include <optional>

// The bills a field may refer to.
class RQAssociateReceiptList : public EntityList<RQAssociateReceipt>
{
    Q_GADGET
    TVX_RECORD(RQAssociateReceiptList)
public:
    std::optional<RQAssociateReceipt> dataAtIndex(qsizetype index) const;
    std::optional<RQDetailInfo> infoAtIndexPath(qsizetype section, qsizetype row) const;
    // The reference dictionary of that detail line (empty when there is none).
    QJsonObject refInfoAtIndexPath(qsizetype section, qsizetype row) const;
};
