#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

// Display texts of lookup rows whose fields the server names: values, tax rates and amounts.
class RQLookupText
{
public:
    // A number with two places and no grouping ("1234567.50"); a text as sent; a flag as "1" or
    // "0"; nothing for a missing value.
    static QString valueText(const QJsonValue &value);
    // The value of a row under a key, as valueText.
    static QString valueText(const QJsonObject &row, const QString &key);
    // A tax rate in its shortest decimal form with "%" ("13" → "13%", "6.00" → "6%"); a text
    // that is no number reads as 0 ("0%").
    static QString taxRateText(const QString &name);
    // A money text grouped ("1234567.5" → "1,234,567.50"); a text that is no amount as it is.
    static QString amountText(const QString &amount);
    // An amount grouped with two places; "0.00" when it is missing or no number.
    static QString amountOrZeroText(const QString &amount);
    // A server date read loosely as RQDate reads it ("20260314", "2026-03-14", "2026-03-14
    // 10:20:00", …) as "yyyy-MM-dd", or with the time as "yyyy-MM-dd HH:mm:ss"; "—" when it cannot
    // be read: a missing date is not shown as today.
    static QString dateText(const QString &date, bool withTime = false);
};
