#pragma once

#include "BaseEntity.h"
#include "RQBillStatusSubEntity.h"

#include <QList>

// The approval states of the copy-task filter and which of them are chosen.
class RQBillStatusEntity : public BaseEntity
{
    Q_GADGET
    Q_PROPERTY(QList<RQBillStatusSubEntity> dataSource MEMBER dataSource)
    TVX_RECORD(RQBillStatusEntity)
public:
    QList<RQBillStatusSubEntity> dataSource;

    // "审批中", "审批结束", "已终止", none chosen.
    static RQBillStatusEntity loadInitDatas();
    QString IDs() const;
    QString names() const;
};
