#include "RQHotelMapItem.h"

#include <cmath>
#include <cstdio>

namespace {

double numberOf(const QVariant &value, bool *ok)
{
    return value.toString().trimmed().toDouble(ok);
}

} // namespace

RQHotelMapItem RQHotelMapItem::fromMap(const QVariantMap &hotel)
{
    RQHotelMapItem item;
    item.hotel = hotel;
    item.name = hotel.value(QStringLiteral("hotelname")).toString();
    item.rankName = hotel.value(QStringLiteral("rankName")).toString();
    item.address = hotel.value(QStringLiteral("hoteladdr")).toString();
    item.minrate = hotel.value(QStringLiteral("minrate")).toString();
    bool latOk = false;
    bool lonOk = false;
    const double latitude = numberOf(hotel.value(QStringLiteral("latitude")), &latOk);
    const double longitude = numberOf(hotel.value(QStringLiteral("longitude")), &lonOk);
    if (latOk && lonOk)
        item.coordinate = RQGeoCoordinate(latitude, longitude);
    return item;
}

QString RQHotelMapItem::priceTagText() const
{
    bool ok = false;
    double price = minrate.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(price))
        price = 0;
    // C's own "%.0f" (Qt's formatting rounds halves away from zero): 398.5 reads 398.
    char digits[64];
    std::snprintf(digits, sizeof digits, "%.0f", price);
    return QStringLiteral("¥ %1起").arg(QString::fromLatin1(digits));
}

QStringList RQHotelMapItem::bubbleLines() const
{
    return {name.isEmpty() ? QStringLiteral("酒店名称不详") : name,
            rankName.isEmpty() ? QStringLiteral("无星级信息") : rankName,
            address.isEmpty() ? QStringLiteral("酒店地址信息未知") : address};
}
