#pragma once

#include "BaseEntity.h"

#include <QJsonArray>

// One loaded list of related data: how its rows are shown (field descriptors) and the rows.
class RQAssociationEntity : public BaseEntity
{
    Q_GADGET
    Q_PROPERTY(QJsonArray head MEMBER head)
    Q_PROPERTY(QJsonArray data MEMBER data)
    TVX_RECORD(RQAssociationEntity)
public:
    QJsonArray head;
    QJsonArray data;
};
