#pragma once

#include "BaseEntity.h"

// One night of a rate plan; only its price is read.
class Roomrate : public BaseEntity
{
    Q_GADGET
    Q_PROPERTY(QString date MEMBER date)
    Q_PROPERTY(QString week MEMBER week)
    Q_PROPERTY(QString price MEMBER price)
    Q_PROPERTY(QString priceBeforeTax MEMBER priceBeforeTax)
    Q_PROPERTY(QString fee MEMBER fee)
    Q_PROPERTY(QString feeFix MEMBER feeFix)
    Q_PROPERTY(QString feePercent MEMBER feePercent)
    Q_PROPERTY(QString meal MEMBER meal)
    TVX_RECORD(Roomrate)
public:
    QString date, week, price, priceBeforeTax, fee, feeFix, feePercent, meal;

    // The night's price "%.2f"; empty when none was delivered.
    QString priceText() const;
    // The price as a number, two decimals; 0 when missing or not a number.
    double priceValue() const;
};
