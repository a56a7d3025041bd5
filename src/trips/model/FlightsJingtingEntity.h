#pragma once

#include "BaseCopyCodingEntity.h"

// One stop-over of a flight leg.
class FlightsJingtingEntity : public BaseCopyCodingEntity
{
    Q_GADGET
    Q_PROPERTY(QString airport MEMBER airport)
    Q_PROPERTY(QString duration MEMBER duration)
    Q_PROPERTY(QString stopcityname MEMBER stopcityname)
    TVX_RECORD(FlightsJingtingEntity)
public:
    QString airport;
    QString duration;
    QString stopcityname;
};
