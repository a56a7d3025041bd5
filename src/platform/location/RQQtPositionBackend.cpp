/*
 * Puts a Qt Positioning source behind the backend interface and converts Qt's types to the
 * application's own at this boundary. Commands and queries pass straight to the source. Its
 * signals are converted and given to the handlers set at that moment; with no handler set, a
 * report is dropped.
 */
#include "RQQtPositionBackend.h"

#include "RQGeoPositionInfoSource.h"

#include <QGeoPositionInfoSource>

namespace {

RQGeoPositionInfo ourPosition(const QGeoPositionInfo &info)
{
    const QGeoCoordinate where = info.coordinate();
    RQGeoCoordinate coordinate;
    // The setters copy the numbers as they are, while the constructor would store nothing, not
    // even the altitude, when a latitude or longitude is out of range.
    coordinate.setLatitude(where.latitude());
    coordinate.setLongitude(where.longitude());
    coordinate.setAltitude(where.altitude());
    RQGeoPositionInfo position(coordinate, info.timestamp());
    // The casts need both enums to number the attributes alike. Only measured ones are copied, so
    // hasAttribute answers as it does on Qt's position.
    for (int attribute = QGeoPositionInfo::Direction; attribute <= QGeoPositionInfo::DirectionAccuracy; ++attribute) {
        const auto which = QGeoPositionInfo::Attribute(attribute);
        if (info.hasAttribute(which))
            position.setAttribute(RQGeoPositionInfo::Attribute(attribute), info.attribute(which));
    }
    return position;
}

// Both list the errors in the same order; named here so a change in either shows.
int ourError(QGeoPositionInfoSource::Error error)
{
    switch (error) {
    case QGeoPositionInfoSource::AccessError:
        return RQGeoPositionInfoSource::AccessError;
    case QGeoPositionInfoSource::ClosedError:
        return RQGeoPositionInfoSource::ClosedError;
    case QGeoPositionInfoSource::NoError:
        return RQGeoPositionInfoSource::NoError;
    case QGeoPositionInfoSource::UpdateTimeoutError:
        return RQGeoPositionInfoSource::UpdateTimeoutError;
    case QGeoPositionInfoSource::UnknownSourceError:
        // Leaves the switch to share the return below with any value not listed here.
        break;
    }
    return RQGeoPositionInfoSource::UnknownSourceError;
}

} // namespace

RQQtPositionBackend::RQQtPositionBackend(QGeoPositionInfoSource *source) : m_source(source)
{
    // The source is its own context object, so the connection ends with it. The captured this
    // stays valid because the source is deleted in this object's destructor.
    QObject::connect(m_source.get(), &QGeoPositionInfoSource::positionUpdated, m_source.get(), [this](const QGeoPositionInfo &info) {
        if (m_handlers.position)
            m_handlers.position(ourPosition(info));
    });
    QObject::connect(m_source.get(), &QGeoPositionInfoSource::errorOccurred, m_source.get(),
                     [this](QGeoPositionInfoSource::Error error) {
                         if (m_handlers.error)
                             m_handlers.error(ourError(error));
                     });
}

RQQtPositionBackend::~RQQtPositionBackend()
{
    // The order matters: m_handlers is declared after m_source and would otherwise be destroyed
    // first. Emptied here, it can still be read by the lambdas while the source is deleted, and
    // nothing is reported.
    m_handlers = {};
    m_source.reset();
}

void RQQtPositionBackend::setHandlers(Handlers handlers)
{
    m_handlers = std::move(handlers);
}

RQGeoPositionInfo RQQtPositionBackend::lastKnownPosition(bool fromSatellitePositioningMethodsOnly) const
{
    return ourPosition(m_source->lastKnownPosition(fromSatellitePositioningMethodsOnly));
}

int RQQtPositionBackend::error() const
{
    return ourError(m_source->error());
}

void RQQtPositionBackend::startUpdates()
{
    m_source->startUpdates();
}

void RQQtPositionBackend::stopUpdates()
{
    m_source->stopUpdates();
}

void RQQtPositionBackend::requestUpdate(int timeout)
{
    m_source->requestUpdate(timeout);
}
