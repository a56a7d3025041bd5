#pragma once

#include "RQGeoCoordinate.h"

#include <QDateTime>
#include <QHash>
#include <QMetaType>

// A position the device reported: where and when, with what the source measured beside it
// (accuracy, speed, direction), as Qt Positioning's position holds it.
class RQGeoPositionInfo
{
public:
    enum Attribute {
        Direction,
        GroundSpeed,
        VerticalSpeed,
        MagneticVariation,
        HorizontalAccuracy,
        VerticalAccuracy,
        DirectionAccuracy,
    };

    RQGeoPositionInfo() = default;
    RQGeoPositionInfo(const RQGeoCoordinate &coordinate, const QDateTime &timestamp)
        : m_coordinate(coordinate), m_timestamp(timestamp)
    {
    }

    // A valid coordinate with a valid time.
    bool isValid() const { return m_coordinate.isValid() && m_timestamp.isValid(); }
    RQGeoCoordinate coordinate() const { return m_coordinate; }
    void setCoordinate(const RQGeoCoordinate &coordinate) { m_coordinate = coordinate; }
    QDateTime timestamp() const { return m_timestamp; }
    void setTimestamp(const QDateTime &timestamp) { m_timestamp = timestamp; }

    bool hasAttribute(Attribute attribute) const { return m_attributes.contains(attribute); }
    // Not a number when the source did not measure it.
    double attribute(Attribute attribute) const;
    void setAttribute(Attribute attribute, double value) { m_attributes.insert(attribute, value); }
    void removeAttribute(Attribute attribute) { m_attributes.remove(attribute); }

    friend bool operator==(const RQGeoPositionInfo &lhs, const RQGeoPositionInfo &rhs)
    {
        return lhs.m_coordinate == rhs.m_coordinate && lhs.m_timestamp == rhs.m_timestamp
               && lhs.m_attributes == rhs.m_attributes;
    }
    friend bool operator!=(const RQGeoPositionInfo &lhs, const RQGeoPositionInfo &rhs) { return !(lhs == rhs); }

private:
    RQGeoCoordinate m_coordinate;
    QDateTime m_timestamp;
    QHash<int, double> m_attributes;
};

Q_DECLARE_METATYPE(RQGeoPositionInfo)
