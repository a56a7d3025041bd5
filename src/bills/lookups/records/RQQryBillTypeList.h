#pragma once

#include "BaseEntity.h"
#include "RQQryBillType.h"

#include <QList>

// One named group of the fill-a-bill grid.
class RQQryBillTypeList : public BaseEntity
{
    Q_GADGET
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QList<RQQryBillType> result MEMBER result)
    TVX_RECORD(RQQryBillTypeList)
public:
    QString name;
    QList<RQQryBillType> result;
};
