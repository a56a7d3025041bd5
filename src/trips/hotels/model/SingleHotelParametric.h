#pragma once

#include "BaseEntity.h"

// The parameters of the hotel detail request.
class SingleHotelParametric : public BaseEntity
{
    Q_GADGET
    Q_PROPERTY(QString hotelCode MEMBER hotelCode)
    Q_PROPERTY(QString cityCode MEMBER cityCode)
    Q_PROPERTY(QString showDetail MEMBER showDetail)
    Q_PROPERTY(QString checkInDate MEMBER checkInDate)
    Q_PROPERTY(QString checkOutDate MEMBER checkOutDate)
    Q_PROPERTY(QString supplier MEMBER supplier)
    Q_PROPERTY(QString hotelid MEMBER hotelid)
    TVX_RECORD(SingleHotelParametric)
public:
    QString hotelCode;
    QString cityCode;
    QString showDetail;
    QString checkInDate;
    QString checkOutDate;
    QString supplier;
    QString hotelid;
};
