#pragma once

#include "BaseViewController.h"
#include "RQHotelMapItem.h"
#include "RQScreenRegistry.h"

class RQRouteMapView;

// One hotel alone on the map, "地图": a name tag at its position, centred at zoom 13. A hotel
// without coordinates stands at 0, 0.
class RQHotelDetailMapViewController : public BaseViewController
{
    Q_OBJECT
public:
    static inline const QString kScreenName = QStringLiteral("RQHotelDetailMapViewController");
    static constexpr double kZoomLevel = 13;

    // Argument "hotel": the hotel's map.
    static BaseViewController *makeWithArguments(const QVariantMap &arguments);
    // The arguments makeWithArguments reads.
    static RQScreenRegistry::Arguments screenArguments();
    static void registerScreen();

    explicit RQHotelDetailMapViewController(const QVariantMap &hotel, QWidget *parent = nullptr);

    RQRouteMapView *mapView() const { return m_mapView; }
    // Leaves exactly this hotel's mark on the map, selected and centred.
    void showOneAnnotationViewWith(const QVariantMap &hotel);
    void updateSubviews() override;

protected:
    void viewDidLoad() override;

private:
    QVariantMap m_hotel;
    RQRouteMapView *m_mapView = nullptr;
};
