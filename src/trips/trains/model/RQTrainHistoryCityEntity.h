#pragma once

#include "BaseEntity.h"

// One of the user's recent train city pairs ("queryTravelHisCity").
class RQTrainHistoryCityEntity : public BaseEntity
{
    Q_GADGET
    Q_PROPERTY(QString ID MEMBER ID)
    Q_PROPERTY(QString fromcityname MEMBER fromcityname)
    Q_PROPERTY(QString fromcitycode MEMBER fromcitycode)
    Q_PROPERTY(QString tocityname MEMBER tocityname)
    Q_PROPERTY(QString tocitycode MEMBER tocitycode)
    Q_PROPERTY(QString createtime MEMBER createtime)
    TVX_RECORD(RQTrainHistoryCityEntity)
public:
    QString ID;
    QString fromcityname;
    QString fromcitycode;
    QString tocityname;
    QString tocitycode;
    QString createtime;
};
