#pragma once

#include <QPixmap>
#include <QString>

// The icons of hotel facilities: a fixed table of the names the server sends, looked up with
// every "/" removed; a name not in it gets the default icon.
class RQHotelAmenityIcons
{
public:
    // The table's key of a facility name ("/" removed).
    static QString iconKey(const QString &amenityName);
    static bool hasIcon(const QString &amenityName);
    // A 15 × 15 icon.
    static QPixmap icon(const QString &amenityName);
};
