#pragma once

#include "CityInformation.h"
#include "HotelsEntity.h"
#include "RQDate.h"
#include "RQHotelFillOrdersInfo.h"
#include "RQItineraryEntity.h"
#include "RQSearchHotel.h"
#include "SingleHotel.h"

#include <QList>
#include <optional>

// The state a hotel booking carries from the search form to the confirmation: what it does (0 a
// stay outside any trip plan, 2 a stay added to a plan, 1 the change of a hotel node), the
// search values, the chosen hotel and room, the fill-order data and the node it becomes.
class HotelPushInformation : public RQItineraryEntity
{
    Q_GADGET
    Q_PROPERTY(qint64 type MEMBER type)
    Q_PROPERTY(qint64 searchType MEMBER searchType)
    Q_PROPERTY(QString longitude MEMBER longitude)
    Q_PROPERTY(QString latitude MEMBER latitude)
    Q_PROPERTY(QString price MEMBER price)
    Q_PROPERTY(QString rankCode MEMBER rankCode)
    Q_PROPERTY(CityInformation cityInformation MEMBER cityInformation)
    Q_PROPERTY(RQSearchHotel searchHotel MEMBER searchHotel)
    Q_PROPERTY(QString keys MEMBER keys)
    Q_PROPERTY(QString starPrice MEMBER starPrice)
    Q_PROPERTY(SingleHotel singleHotelInfo MEMBER singleHotelInfo)
    Q_PROPERTY(RQHotelFillOrdersInfo fillOrdersInfo MEMBER fillOrdersInfo)
    TVX_RECORD(HotelPushInformation)
public:
    qint64 type = 0;
    qint64 searchType = 0;
    RQDate checkInDate;
    RQDate checkOutDate;
    QString longitude;
    QString latitude;
    QString price;
    QString rankCode;
    CityInformation cityInformation;
    RQSearchHotel searchHotel;
    bool hasSearchHotel = false;
    QString keys;
    QString starPrice;
    QList<qint64> filterArray;
    SingleHotel singleHotelInfo;
    RQHotelFillOrdersInfo fillOrdersInfo;
    std::optional<HotelsEntity> editTripEntity;
    std::optional<HotelsEntity> hotelEntity;

    // Maps the state onto the node: a fresh hotelEntity for types 0 and 2, editTripEntity otherwise.
    void giveValueToModel();
    std::optional<HotelsEntity> editTripHotelEntity() const { return editTripEntity; }
    // The node this booking makes or refills.
    std::optional<HotelsEntity> bookedNode() const { return (type == 0 || type == 2) ? hotelEntity : editTripEntity; }
    // A stay picked on the calendar, kept as whole days; a pick without both days changes nothing.
    bool setStayDates(const RQDate &checkIn, const RQDate &checkOut);
    // Nights between check-in and check-out.
    qint64 nights() const;
    // The star and price choice of the star-price panel.
    void setStarPrice(const QString &newPrice, const QString &newRankCode, const QList<qint64> &tags, const QString &description);
};
