#pragma once

#include <QtGlobal>

// Kinds of trip nodes, one bit each so that a set of kinds is their sum (`tripType`).
enum class TripNodeType : quint32 {
    None = 0,
    Flight = 1,
    Train = 2,
    Hotel = 4,
    Car = 8,
    Other = 16,
};

// Kinds of bookings as the booking screens and travel-standard checks number them; not the same
// numbers as the node kinds above (a train is 8 here, a hotel 2).
enum class BookingKind : quint32 {
    Flight = 1,
    Hotel = 2,
    Car = 4,
    Train = 8,
    Item = 16,
};

// Kinds of items of a travel-standard check (`type` of a check item).
enum class CheckItemType : quint32 {
    Flight = 1,
    Car = 2,
    Hotel = 3,
    Train = 4,
};

inline constexpr quint32 tripTypeValue(TripNodeType type)
{
    return static_cast<quint32>(type);
}
