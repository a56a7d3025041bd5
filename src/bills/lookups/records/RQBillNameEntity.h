#pragma once

#include "BaseEntity.h"
#include "MultipleOptionsEntity.h"

#include <QList>

// The bill names (bill types) a filter has chosen; the all item "全部" (id "0") may be among
// them but never counts.
class RQBillNameEntity : public BaseEntity
{
    Q_GADGET
    Q_PROPERTY(QList<MultipleOptionsEntity> dataSource MEMBER dataSource)
    TVX_RECORD(RQBillNameEntity)
public:
    QList<MultipleOptionsEntity> dataSource;

    // Ids joined by ",", the all item left out; "" when none.
    QString IDs() const;
    // Names joined by "、", the all item left out; "" when none.
    QString names() const;
};
