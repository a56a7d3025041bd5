#include "MyTripEntity.h"

#include <QJsonDocument>
#include <QJsonObject>

TVX_REGISTER_RECORD(MyTripEntity)

MyTripEntity MyTripEntity::dataWithJavaJsonDictonary(const QJsonObject &dictionary, RQError *error)
{
    Q_UNUSED(error)
    MyTripEntity row;
    row.itineraryEntity.mapJsonDictionary(dictionary);
    row.itineraryEntity.isLocalData = false;
    return row;
}

quint32 MyTripEntity::tripType()
{
    if (m_tripType != 0)
        return m_tripType;
    const ItineraryEntity &trip = itineraryEntity;
    const QJsonObject flags = QJsonDocument::fromJson(trip.maindetailarry.toUtf8()).object();
    auto flag = [&flags](const char *key) {
        const QJsonValue value = flags.value(QLatin1String(key));
        if (value.isBool())
            return value.toBool();
        if (value.isDouble())
            return value.toDouble() != 0;
        const QString text = value.toString().trimmed().toLower();
        return text == QLatin1String("1") || text == QLatin1String("true") || text == QLatin1String("y") || text == QLatin1String("yes");
    };
    quint32 mask = 0;
    if (flag("cid") || !trip.carinfoList.isEmpty())
        mask |= 8;
    if (flag("fid") || !trip.flightinfoList.isEmpty())
        mask |= 1;
    if (flag("hid") || !trip.hotelinfoList.isEmpty())
        mask |= 4;
    if (flag("oid") || !trip.otherList.isEmpty())
        mask |= 16;
    if (flag("tid") || !trip.trainList.isEmpty())
        mask |= 2;
    m_tripType = mask;
    return mask;
}

QStringList MyTripEntity::tripImageArray()
{
    const quint32 mask = tripType();
    QStringList icons;
    for (const auto &[bit, icon] : {std::pair{16u, "other1"}, std::pair{1u, "flight"}, std::pair{4u, "hotel"}, std::pair{2u, "train"},
                                    std::pair{8u, "car"}}) {
        if (mask & bit)
            icons.append(QString::fromLatin1(icon));
    }
    return icons;
}
