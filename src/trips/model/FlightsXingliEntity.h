#pragma once

#include "BaseCopyCodingEntity.h"

// The baggage allowance of a flight leg.
class FlightsXingliEntity : public BaseCopyCodingEntity
{
    Q_GADGET
    Q_PROPERTY(QString baggagepieces MEMBER baggagepieces)
    Q_PROPERTY(QString baggageweight MEMBER baggageweight)
    Q_PROPERTY(QString baggageweightunit MEMBER baggageweightunit)
    TVX_RECORD(FlightsXingliEntity)
public:
    QString baggagepieces;
    QString baggageweight;
    QString baggageweightunit;

    // Read from a dictionary; a field left empty is taken from the camel-case key
    // ("baggagePieces", "baggageWeight", "baggageWeightUnit") that some replies use.
    static FlightsXingliEntity baggageWithDictionary(const QJsonObject &dictionary);
    // The dictionary form, carrying the values under both spellings.
    QJsonObject baggageDictionary() const;
    bool isEmpty() const { return baggagepieces.isEmpty() && baggageweight.isEmpty() && baggageweightunit.isEmpty(); }
};
