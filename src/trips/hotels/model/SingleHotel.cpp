#include "SingleHotel.h"

#include "RQEntityMapper.h"

#include <QJsonObject>

#include "RQHTTPManager.h"
#include "RequestCommomData.h"

TVX_REGISTER_RECORD(SingleHotel)

QString SingleHotel::imageCountStringWithInteger() const
{
    if (images.isEmpty())
        return QString(QLatin1String(""));
    return QStringLiteral("共%1张").arg(images.size());
}

QStringList SingleHotel::facilities() const
{
    QStringList names;
    for (const HotelAmenities &amenity : hotelAmenities) {
        if (amenity.amenityname.isEmpty())
            continue;
        names << amenity.amenityname.split(QLatin1Char(','));
    }
    return names;
}

double SingleHotel::totalPrice() const
{
    if (!roomtypeinfoEntity.hasRateplan)
        return 0.0;
    double total = 0.0;
    for (const Roomrate &night : roomtypeinfoEntity.rateplanEntity.roomrate)
        total += night.priceValue();
    return total;
}

std::optional<Roomtypeinfo> SingleHotel::roomInfoAtRow(int row) const
{
    if (row < 1 || row > roomtypeinfo.size())
        return std::nullopt;
    return roomtypeinfo.at(row - 1);
}

void SingleHotel::handelRoomtypeinfo()
{
    QList<Roomtypeinfo> rooms;
    for (Roomtypeinfo room : roomtypeinfo) {
        room.selectCheapest();
        rooms.append(room);
    }
    roomtypeinfo = rooms;
}

void SingleHotel::hangXinQuNaErHandleDataInfo(SingleHotel &listRow)
{
    thumbimage = listRow.thumbimage;
    if (hotelSupplierType() == 2) {
        hotelAmenities = listRow.hotelAmenities;
        setLongdesc(listRow.longdescText());
    } else {
        listRow.hotelAmenities = hotelAmenities;
        listRow.setLongdesc(longdescText());
    }
}

bool SingleHotel::hasBookableRoom() const
{
    for (const Roomtypeinfo &room : roomtypeinfo) {
        if (room.isBookable())
            return true;
    }
    return false;
}

std::optional<SingleHotel> SingleHotel::dataWithJavaJsonDictonary(const QJsonObject &reply, RQError *error)
{
    if (error) {
        const QJsonValue result = reply.value(QLatin1String("result"));
        if (!result.isString() || result.toString() != QLatin1String("0")) {
            const QJsonValue message = reply.value(QLatin1String("msg"));
            *error = RQError::errorWithCode(-1, message.isString() ? message.toString() : QString());
            return std::nullopt;
        }
    }
    SingleHotel hotel;
    RQEntityMapper::fromJson(&SingleHotel::staticMetaObject, &hotel, reply.value(QLatin1String("data")).toObject());
    return hotel;
}

QVariantMap SingleHotel::detailParameters(const SingleHotelParametric &parameters)
{
    SingleHotelParametric sent = parameters;
    sent.showDetail = QStringLiteral("true");
    QVariantMap form;
    const QJsonObject json = RQEntityMapper::toJson(&SingleHotelParametric::staticMetaObject, &sent);
    for (auto it = json.begin(); it != json.end(); ++it) {
        if (!it.value().toString().isEmpty())
            form.insert(it.key(), it.value().toString());
    }
    return form;
}

void SingleHotel::requestSingleHotelAtParameters(const SingleHotelParametric &parameters, const QObject *context,
                                                 DetailBlock block)
{
    RQHTTPManager::postURL(RequestCommomData::kDvmobilePrefix + QStringLiteral("queryHotelDetails"),
                           detailParameters(parameters), context,
                           [block = std::move(block)](bool success, const ResponseData &response, const RQError &error) {
                               if (!success) {
                                   block(false, std::nullopt, error);
                                   return;
                               }
                               std::optional<SingleHotel> hotel = BaseEntity::dataWithResponseData<SingleHotel>(response);
                               block(true, hotel ? hotel : SingleHotel(), error);
                           });
}

#include "moc_SingleHotel.cpp"
