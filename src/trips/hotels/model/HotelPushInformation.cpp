#include "HotelPushInformation.h"

#include "RQEntityMapper.h"
#include "UserInfo.h"

#include <QJsonArray>
#include <QJsonDocument>

TVX_REGISTER_RECORD(HotelPushInformation)

namespace {
QString jsonText(const QJsonValue &value)
{
    if (value.isArray())
        return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
}
} // namespace

void HotelPushInformation::giveValueToModel()
{
    const bool isNew = type == 0 || type == 2;
    HotelsEntity node;
    if (isNew) {
        node.isLocalData = true;
        node.rflag = QStringLiteral("N");
        node.memo = itineraryEntity().memo;
    } else {
        node = editTripEntity.value_or(HotelsEntity());
    }
    const RQHotelFillOrdersInfo &info = fillOrdersInfo;
    node.intime = checkInDate.dateString();
    node.outtime = checkOutDate.dateString();
    node.earlyArriveTime = QString(QLatin1String(""));
    const QJsonObject prices = RQEntityMapper::toJson(&RoomPrices::staticMetaObject, &info.roomPrices);
    node.roomPrices = jsonText(QJsonArray{prices});
    node.guestinfoarray = info.guestinfoarray;
    node.contact = jsonText(RQEntityMapper::toJson(&PassengerEntity::staticMetaObject, &info.contact));
    node.amount = info.price;
    node.roomtypename = info.roomPrices.roomtypename;
    node.roomnum = info.roomPrices.roomnum;
    node.bedtype = info.roomPrices.bedtype;
    node.contacttel = singleHotelInfo.telephone;
    node.hotelcode = singleHotelInfo.hotelcode;
    node.hotelname = singleHotelInfo.hotelname;
    node.hoteladdr = singleHotelInfo.hoteladdr;
    node.rankcode = singleHotelInfo.rankcode;
    node.supplier = singleHotelInfo.supplier;
    node.bookingchannel = singleHotelInfo.supplier;
    node.cityname = cityInformation.name;
    node.citycode = cityInformation.keys;
    const UserInfo user = UserInfo::userInfo().value_or(UserInfo());
    node.idcard = user.empIdCardNo;
    node.telephone = user.empMobileNo;
    node.personname = user.name;
    node.orderflag = QStringLiteral("0");
    node.payment = QStringLiteral("PAYMENT_ADVANCED");
    node.dimaccountcode = QStringLiteral("1");
    node.isDefinedChanne1 = QStringLiteral("CHANNEL_ALL");
    if (isNew)
        hotelEntity = node;
    else
        editTripEntity = node;
}

bool HotelPushInformation::setStayDates(const RQDate &checkIn, const RQDate &checkOut)
{
    if (!checkIn.hasDate() || !checkOut.hasDate())
        return false;
    checkInDate = checkIn;
    checkInDate.removeTime();
    checkOutDate = checkOut;
    checkOutDate.removeTime();
    return true;
}

qint64 HotelPushInformation::nights() const
{
    if (!checkInDate.hasDate() || !checkOutDate.hasDate())
        return 0;
    return checkOutDate.daysSinceDate(checkInDate);
}

void HotelPushInformation::setStarPrice(const QString &newPrice, const QString &newRankCode, const QList<qint64> &tags,
                                        const QString &description)
{
    price = newPrice;
    rankCode = newRankCode;
    filterArray = tags;
    starPrice = description;
}

#include "moc_HotelPushInformation.cpp"
