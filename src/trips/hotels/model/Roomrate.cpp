/*
 * Normalises a night's price to two decimals, so " 268.456 " reads as "268.46" and unreadable text
 * as "0.00".
 */
#include "Roomrate.h"

TVX_REGISTER_RECORD(Roomrate)

QString Roomrate::priceText() const
{
    if (price.trimmed().isEmpty())
        return QString(QLatin1String(""));
    return QString::asprintf("%.2f", price.trimmed().toDouble());
}

double Roomrate::priceValue() const
{
    return priceText().toDouble();
}

#include "moc_Roomrate.cpp"
