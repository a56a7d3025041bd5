/*
 * Prepares the fill-order data from the hotel, room and dates already held in the booking state.
 * The room's vendor and rate plan must have been selected beforehand, as
 * Roomtypeinfo::selectCheapest does, because their codes and names are copied here and not looked
 * up again.
 */
#include "RQHotelFillOrdersInfo.h"

#include "HotelPushInformation.h"
#include "UserInfo.h"

TVX_REGISTER_RECORD(RQHotelFillOrdersInfo)

RQHotelFillOrdersInfo RQHotelFillOrdersInfo::fillOrdersInfoAtSingleHotel(const HotelPushInformation &push)
{
    RQHotelFillOrdersInfo info;
    const SingleHotel &hotel = push.singleHotelInfo;
    const Roomtypeinfo &room = hotel.roomtypeinfoEntity;
    RoomPrices prices;
    prices.roomtypename = room.roomtypename;
    prices.bedtype = room.bedtype;
    prices.roomtypecode = room.roomtypecode;
    prices.rateplanname = room.rateplanEntity.rateplanname;
    prices.rateplancode = room.rateplanEntity.rateplancode;
    prices.vendorCode = room.vendorListEntity.vendorCode;
    prices.vendorName = room.vendorListEntity.vendorName;
    prices.roomnum = QStringLiteral("1");
    prices.startdate = push.checkInDate.dateString();
    prices.enddate = push.checkOutDate.dateString();
    info.roomPrices = prices;
    // The total becomes text with two decimals, so 640 is stored as "640.00".
    info.price = QString::asprintf("%.2f", hotel.totalPrice());
    // Without a signed-in user the guest list stays empty and the contact keeps its defaults.
    if (const auto user = UserInfo::userInfo()) {
        const PassengerEntity me = user->convertToPassengerEntity();
        info.guestinfoarray.append(me);
        info.contact = me;
    }
    info.contacttel = hotel.telephone;
    return info;
}

void RQHotelFillOrdersInfo::guestinfoarrayChange()
{
    for (PassengerEntity &guest : guestinfoarray)
        guest = PassengerEntity(guest);
}

#include "moc_RQHotelFillOrdersInfo.cpp"
