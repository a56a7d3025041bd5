/*
 * Checks, measures and compares places held as three doubles, where NaN stands for a value not
 * given. The constructors store a place only when latitude and longitude are both in range, but
 * the setters store any number, so type() tests the ranges again on each call. Validity and
 * distance both rest on that test.
 */
#include "RQGeoCoordinate.h"

#include <QtGlobal>
#include <cmath>

namespace {

bool isValidLatitude(double latitude)
{
    // NaN fails both comparisons, so an unset latitude counts as out of range without a test of
    // its own.
    return latitude >= -90.0 && latitude <= 90.0;
}

bool isValidLongitude(double longitude)
{
    return longitude >= -180.0 && longitude <= 180.0;
}

// Kilometres, as Qt Positioning measures.
constexpr double kEarthMeanRadiusKm = 6371.0072;

double radians(double degrees)
{
    return degrees * M_PI / 180.0;
}

bool sameValue(double lhs, double rhs)
{
    // NaN never equals itself, so two unset values have to be matched separately. The fuzzy
    // tolerance is relative, so it shrinks with the values compared.
    return (std::isnan(lhs) && std::isnan(rhs)) || qFuzzyCompare(lhs, rhs);
}

} // namespace

RQGeoCoordinate::RQGeoCoordinate(double latitude, double longitude)
{
    if (isValidLatitude(latitude) && isValidLongitude(longitude)) {
        m_latitude = latitude;
        m_longitude = longitude;
    }
}

RQGeoCoordinate::RQGeoCoordinate(double latitude, double longitude, double altitude)
{
    if (isValidLatitude(latitude) && isValidLongitude(longitude)) {
        m_latitude = latitude;
        m_longitude = longitude;
        m_altitude = altitude;
    }
}

RQGeoCoordinate::CoordinateType RQGeoCoordinate::type() const
{
    if (!isValidLatitude(m_latitude) || !isValidLongitude(m_longitude))
        return InvalidCoordinate;
    return std::isnan(m_altitude) ? Coordinate2D : Coordinate3D;
}

double RQGeoCoordinate::distanceTo(const RQGeoCoordinate &other) const
{
    if (!isValid() || !other.isValid())
        return 0;
    // The haversine formula.
    const double latitudeHalf = std::sin(radians(other.m_latitude - m_latitude) / 2.0);
    const double longitudeHalf = std::sin(radians(other.m_longitude - m_longitude) / 2.0);
    // From 0, 0 to latitude 0, longitude 90: longitudeHalf is sin 45° = 0.7071, y is 0.5, and the
    // angle is 2 · asin(0.7071) = 1.5708, which gives about 10,007,555 metres.
    const double y = latitudeHalf * latitudeHalf
                     + std::cos(radians(m_latitude)) * std::cos(radians(other.m_latitude)) * longitudeHalf * longitudeHalf;
    return 2.0 * std::asin(std::sqrt(y)) * kEarthMeanRadiusKm * 1000.0;
}

bool operator==(const RQGeoCoordinate &lhs, const RQGeoCoordinate &rhs)
{
    const bool latitudes = sameValue(lhs.m_latitude, rhs.m_latitude);
    bool longitudes = sameValue(lhs.m_longitude, rhs.m_longitude);
    // Every longitude meets at the poles.
    if (!longitudes && latitudes && qFuzzyCompare(std::abs(lhs.m_latitude), 90.0))
        longitudes = true;
    return latitudes && longitudes && sameValue(lhs.m_altitude, rhs.m_altitude);
}
