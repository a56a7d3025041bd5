#pragma once

#include "BaiduMapManagerDelegate.h"
#include "BaseViewController.h"
#include "RQHotelMapItem.h"

#include <QGeoCoordinate>
#include <QPointer>
#include <QVariantList>

#include "BaiduMapManager.h"
#include "RQScreenRegistry.h"

class QLabel;
class QPushButton;
class RQRouteMapView;

// The hotel list on the map: each hotel a price tag whose bubble (name, stars, address) opens the
// hotel, an optional destination with its address, the count of hotels found, a button that
// makes the user's position the search centre, one that loads the next page, and a long press
// that makes the pressed point the search centre. The list owns the requests: it hears
// loadMoreRequested and destinationChanged and answers each page with showHotels.
class RQHotelMapViewController : public BaseViewController, public BaiduMapManagerDelegate
{
    Q_OBJECT
public:
    static inline const QString kScreenName = QStringLiteral("RQHotelMapViewController");
    // Where the map goes when the city cannot be found.
    static constexpr double kFallbackLatitude = 39.905206;
    static constexpr double kFallbackLongitude = 116.390356;
    // A second long press this soon after the first is ignored.
    static constexpr int kLongPressPauseMs = 2000;
    static constexpr double kZoomLevel = 13;

    // Arguments: "hotels" (list of hotel maps), "hoteltotal", "cityName", and a destination as
    // "centerCoordinate" and "centerAddress". Any other argument is handed on,
    // with "hotel", to "HotelDetailsViewController" when a bubble opens a hotel.
    static BaseViewController *makeWithArguments(const QVariantMap &arguments);
    // The arguments makeWithArguments reads.
    static RQScreenRegistry::Arguments screenArguments();
    static void registerScreen();

    explicit RQHotelMapViewController(QWidget *parent = nullptr);
    ~RQHotelMapViewController() override;

    // A page arrived: every hotel loaded so far and the total. The marks are drawn again, the
    // first one opens and all are shown; the waiting HUD goes.
    void showHotels(const QVariantList &hotels, qint64 hoteltotal);
    void setCityName(const QString &cityName);
    QString cityName() const { return m_cityName; }
    // The destination is shown and is the search centre.
    void setDestination(const QGeoCoordinate &coordinate, const QString &address);
    // Forgets the destination (a business area or another city was chosen instead).
    void clearMapData();

    RQRouteMapView *mapView() const { return m_mapView; }
    // The hotels on the map, in the order of their marks (after the destination's, if shown).
    const QList<RQHotelMapItem> &shownHotels() const { return m_shown; }
    QGeoCoordinate centerCoordinate() const { return m_centerCoordinate; }
    QString centerAddress() const { return m_centerAddress; }
    bool isShowAddress() const { return m_isShowAddress; }
    QString bottomTipText() const;
    QLabel *topTipLabel() const { return m_topTip; }
    QPushButton *myLocationButton() const { return m_myLocationButton; }
    QPushButton *loadMoreButton() const { return m_loadMoreButton; }

    void myLocationBtnClick();
    void loadMoreBtnClick();
    void handleLongPress(const QGeoCoordinate &coordinate);

    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void updateSubviews() override;

    void startLocationWithResult(const RQReverseGeoCodeResult &result) override;
    void didFailedWithError(const RQError &error) override;

signals:
    void loadMoreRequested();
    // A long press chose this point ("latitude" and "longitude" written with "%f"); its address
    // is still to come.
    void destinationPressed(const QVariantMap &point);
    // The search centre is now this point: "latitude" and "longitude" written with "%f",
    // "address", "cityName" (empty when not a hotel city), "cityCode" (only when it is one) and
    // "ownPosition" (the user's own position rather than a pressed point).
    void destinationChanged(const QVariantMap &destination);
    void hotelChosen(const QVariantMap &hotel);

protected:
    void viewDidLoad() override;

private:
    void redraw();
    void centreWhenEmpty();
    void openBubble(int index);
    void announceDestination(const QString &cityName, const QString &cityCode, bool ownPosition);
    void hideTopTipLater();

    RQRouteMapView *m_mapView = nullptr;
    QLabel *m_topTip = nullptr;
    QLabel *m_bottomTip = nullptr;
    QPushButton *m_myLocationButton = nullptr;
    QPushButton *m_loadMoreButton = nullptr;
    QPointer<BaiduMapManager> m_locator;
    QVariantMap m_passOn;
    QList<RQHotelMapItem> m_hotels;
    QList<RQHotelMapItem> m_shown;
    qint64 m_hoteltotal = 0;
    QString m_cityName;
    QGeoCoordinate m_centerCoordinate = QGeoCoordinate(0, 0);
    QString m_centerAddress;
    bool m_isShowAddress = false;
    bool m_isLongClick = false;
    // Ties geocoding answers to the newest question.
    quint64 m_geocodeRequest = 0;
};
