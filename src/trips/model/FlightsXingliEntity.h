#pragma once

#include "BaseCopyCodingEntity.h"

// The baggage allowance of a flight leg. Some replies spell the keys in camel case
// ("baggagePieces", "baggageWeight", "baggageWeightUnit"): a field left empty by its own key takes
// that one, and the dictionary form carries the values under both spellings.
class FlightsXingliEntity : public BaseCopyCodingEntity
{
    Q_GADGET
    Q_PROPERTY(QString baggagepieces MEMBER baggagepieces)
    Q_PROPERTY(QString baggageweight MEMBER baggageweight)
    Q_PROPERTY(QString baggageweightunit MEMBER baggageweightunit)
    Q_PROPERTY(QString baggagePieces READ piecesText WRITE takeAlternativePieces)
    Q_PROPERTY(QString baggageWeight READ weightText WRITE takeAlternativeWeight)
    Q_PROPERTY(QString baggageWeightUnit READ weightUnitText WRITE takeAlternativeWeightUnit)
    TVX_RECORD(FlightsXingliEntity)
public:
    QString baggagepieces;
    QString baggageweight;
    QString baggageweightunit;

    // Read from a dictionary, either spelling.
    static FlightsXingliEntity baggageWithDictionary(const QJsonObject &dictionary);
    bool isEmpty() const { return baggagepieces.isEmpty() && baggageweight.isEmpty() && baggageweightunit.isEmpty(); }

    QString piecesText() const { return baggagepieces; }
    QString weightText() const { return baggageweight; }
    QString weightUnitText() const { return baggageweightunit; }
    void takeAlternativePieces(const QString &value) { takeAlternative(baggagepieces, value); }
    void takeAlternativeWeight(const QString &value) { takeAlternative(baggageweight, value); }
    void takeAlternativeWeightUnit(const QString &value) { takeAlternative(baggageweightunit, value); }

private:
    // The camel-case keys are read after the field's own: they fill only what stayed empty.
    static void takeAlternative(QString &field, const QString &value)
    {
        if (field.isEmpty() && !value.trimmed().isEmpty())
            field = value;
    }
};
