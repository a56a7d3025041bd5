#include "RQHotelDetailMapViewController.h"

#include "RQRouteMapView.h"
#include "RQScreenRegistry.h"

RQScreenRegistry::Arguments RQHotelDetailMapViewController::screenArguments()
{
    return {{"hotel", QMetaType::QVariantMap, RQScreenRegistry::Required}};
}

BaseViewController *RQHotelDetailMapViewController::makeWithArguments(const QVariantMap &arguments)
{
    return new RQHotelDetailMapViewController(arguments.value(QStringLiteral("hotel")).toMap());
}

void RQHotelDetailMapViewController::registerScreen()
{
    RQScreenRegistry::registerScreen(kScreenName, screenArguments(), &RQHotelDetailMapViewController::makeWithArguments);
}

RQHotelDetailMapViewController::RQHotelDetailMapViewController(const QVariantMap &hotel, QWidget *parent)
    : BaseViewController(parent), m_hotel(hotel)
{
    setObjectName(QStringLiteral("hotelDetailMap"));
}

void RQHotelDetailMapViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    setTitle(QStringLiteral("地图"));
    m_mapView = new RQRouteMapView(this);
    m_mapView->setObjectName(QStringLiteral("hotelDetailMapView"));
    updateSubviews();
    m_mapView->setZoomLevel(kZoomLevel);
    showOneAnnotationViewWith(m_hotel);
}

void RQHotelDetailMapViewController::updateSubviews()
{
    BaseViewController::updateSubviews();
    if (m_mapView)
        m_mapView->setGeometry(rect());
}

void RQHotelDetailMapViewController::showOneAnnotationViewWith(const QVariantMap &hotel)
{
    m_hotel = hotel;
    RQHotelMapItem item = RQHotelMapItem::fromMap(hotel);
    if (!item.coordinate.isValid())
        item.coordinate = RQGeoCoordinate(0, 0);
    m_mapView->removePointAnnotations();
    RQMapPointAnnotation tag;
    tag.style = RQMapPointAnnotation::NameTag;
    tag.coordinate = item.coordinate;
    tag.title = item.name;
    tag.subtitle = item.address;
    tag.tagText = item.name;
    // The tag is the whole label: no bubble, no taps.
    tag.interactive = false;
    m_mapView->addPointAnnotations({tag});
    m_mapView->selectPointAnnotation(0);
    m_mapView->setCenterCoordinate(item.coordinate);
}

#include "moc_RQHotelDetailMapViewController.cpp"
