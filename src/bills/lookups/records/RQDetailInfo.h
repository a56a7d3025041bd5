#pragma once

#include "BaseEntity.h"

#include <QJsonObject>

// One detail line of a related bill: as shown, and the reference handed on when it is picked.
class RQDetailInfo : public BaseEntity
{
    Q_GADGET
    Q_PROPERTY(QJsonObject sourceInfo MEMBER sourceInfo)
    Q_PROPERTY(QJsonObject refDetailInfo MEMBER refDetailInfo)
    TVX_RECORD(RQDetailInfo)
public:
    QJsonObject sourceInfo;
    QJsonObject refDetailInfo;
};
