#include "FlightsXingliEntity.h"

TVX_REGISTER_RECORD(FlightsXingliEntity)

FlightsXingliEntity FlightsXingliEntity::baggageWithDictionary(const QJsonObject &dictionary)
{
    FlightsXingliEntity baggage;
    baggage.mapJsonDictionary(dictionary);
    const auto fill = [&dictionary](QString &field, const char *key) {
        if (!field.isEmpty())
            return;
        const QJsonValue value = dictionary.value(QLatin1String(key));
        if (value.isString())
            field = value.toString();
        else if (value.isDouble())
            field = QString::number(value.toDouble());
    };
    fill(baggage.baggagepieces, "baggagePieces");
    fill(baggage.baggageweight, "baggageWeight");
    fill(baggage.baggageweightunit, "baggageWeightUnit");
    return baggage;
}

QJsonObject FlightsXingliEntity::baggageDictionary() const
{
    QJsonObject dictionary = jsonDictionary();
    if (!baggagepieces.isNull())
        dictionary.insert(QStringLiteral("baggagePieces"), baggagepieces);
    if (!baggageweight.isNull())
        dictionary.insert(QStringLiteral("baggageWeight"), baggageweight);
    if (!baggageweightunit.isNull())
        dictionary.insert(QStringLiteral("baggageWeightUnit"), baggageweightunit);
    return dictionary;
}

#include "moc_FlightsXingliEntity.cpp"
