/*
 * Carries a room picture's data as plain properties; Roomtypeinfo keeps these records in its
 * imageList. Width and height are numbers starting at 0, the other fields are text.
 */
#pragma once

#include "BaseEntity.h"

// One room photo; only its address is read.
class RoomImageInfo : public BaseEntity
{
    Q_GADGET
    Q_PROPERTY(QString uRL MEMBER uRL)
    Q_PROPERTY(double width MEMBER width)
    Q_PROPERTY(double height MEMBER height)
    Q_PROPERTY(QString roomTypeCode MEMBER roomTypeCode)
    Q_PROPERTY(QString bedtype MEMBER bedtype)
    Q_PROPERTY(QString size MEMBER size)
    TVX_RECORD(RoomImageInfo)
public:
    QString uRL;
    double width = 0;
    double height = 0;
    QString roomTypeCode;
    QString bedtype;
    QString size;
};
