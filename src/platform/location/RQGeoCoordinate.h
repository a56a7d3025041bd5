#pragma once

#include <QMetaType>
#include <limits>

// A place on the earth in degrees (WGS 84), as Qt Positioning's coordinate holds it, without
// loading Qt Positioning: the screens keep and compare places long before any position source
// is needed. A latitude outside -90 … 90 or a longitude outside -180 … 180 given to the
// constructor leaves the coordinate invalid.
class RQGeoCoordinate
{
public:
    enum CoordinateType { InvalidCoordinate, Coordinate2D, Coordinate3D };

    RQGeoCoordinate() = default;
    RQGeoCoordinate(double latitude, double longitude);
    RQGeoCoordinate(double latitude, double longitude, double altitude);

    bool isValid() const { return type() != InvalidCoordinate; }
    CoordinateType type() const;

    double latitude() const { return m_latitude; }
    double longitude() const { return m_longitude; }
    double altitude() const { return m_altitude; }
    void setLatitude(double latitude) { m_latitude = latitude; }
    void setLongitude(double longitude) { m_longitude = longitude; }
    void setAltitude(double altitude) { m_altitude = altitude; }

    // The great-circle distance in metres on the earth's mean sphere; 0 when either is invalid.
    double distanceTo(const RQGeoCoordinate &other) const;

    // Equal within floating-point noise; any longitude is equal at a pole.
    friend bool operator==(const RQGeoCoordinate &lhs, const RQGeoCoordinate &rhs);
    friend bool operator!=(const RQGeoCoordinate &lhs, const RQGeoCoordinate &rhs) { return !(lhs == rhs); }

private:
    double m_latitude = std::numeric_limits<double>::quiet_NaN();
    double m_longitude = std::numeric_limits<double>::quiet_NaN();
    double m_altitude = std::numeric_limits<double>::quiet_NaN();
};

Q_DECLARE_METATYPE(RQGeoCoordinate)
