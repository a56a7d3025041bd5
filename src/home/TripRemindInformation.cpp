#include "TripRemindInformation.h"

#include <QJsonArray>
#include <QJsonObject>

TVX_REGISTER_RECORD(TripRemindInformation)

qint64 TripRemindInformation::typeBitOfLetter(const QString &letter)
{
    if (letter == QLatin1String("F"))
        return TypeFlight;
    if (letter == QLatin1String("H"))
        return TypeHotel;
    if (letter == QLatin1String("C"))
        return TypeCar;
    if (letter == QLatin1String("N"))
        return TypeNode;
    return TypeOther;
}

std::optional<QList<TripRemindInformation>> TripRemindInformation::modelArrayWithJavaJsonArray(const QJsonValue &value)
{
    if (!value.isArray())
        return std::nullopt;
    QList<TripRemindInformation> records;
    for (const QJsonValue &element : value.toArray()) {
        const QJsonObject trip = element.toObject();
        TripRemindInformation record;
        record.billnumber = trip.value(QLatin1String("billnumber")).toVariant().toString();
        record.billmainid = trip.value(QLatin1String("billmainid")).toVariant().toString();
        for (const QJsonValue &entry : trip.value(QLatin1String("types")).toArray()) {
            const QJsonValue letter = entry.toObject().value(QLatin1String("type"));
            record.type |= typeBitOfLetter(letter.isString() ? letter.toString() : QString());
        }
        records.append(record);
    }
    return records;
}

#include "moc_TripRemindInformation.cpp"
