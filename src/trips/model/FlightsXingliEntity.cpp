#include "FlightsXingliEntity.h"

TVX_REGISTER_RECORD(FlightsXingliEntity)

FlightsXingliEntity FlightsXingliEntity::baggageWithDictionary(const QJsonObject &dictionary)
{
    FlightsXingliEntity baggage;
    baggage.mapJsonDictionary(dictionary);
    return baggage;
}

#include "moc_FlightsXingliEntity.cpp"
