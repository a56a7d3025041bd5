/*
 * Reads a measurement without adding an entry when it is missing.
 */
#include "RQGeoPositionInfo.h"

#include <limits>

double RQGeoPositionInfo::attribute(Attribute attribute) const
{
    return m_attributes.value(attribute, std::numeric_limits<double>::quiet_NaN());
}
