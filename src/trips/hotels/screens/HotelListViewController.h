#pragma once

#include "BaiduMapManagerDelegate.h"
#include "BaseTableViewController.h"
#include "HotelFilterInfo.h"
#include "HotelPushInformation.h"
#include "MultiHotelsList.h"
#include "MultiHotelsParametric.h"
#include "RQHotelMapView.h"
#include "RQRouteMapView.h"

#include "RQGeoCoordinate.h"
#include <QPointer>
#include <QTimer>

class BaiduMapManager;
class QPushButton;
class RQHTTPTask;
class RQLayoutButton;

// The hotels of a booking state, page by page, in the chosen order; the city, the dates and the
// keyword can be changed here and each change asks for the first page again. A row opens the
// hotel detail with a copy of the state holding that hotel. The right button switches between
// the list and the map of the same hotels (the map mode): each hotel a price tag whose bubble
// opens the hotel, a long press or "我的位置" making a point the search centre.
class HotelListViewController : public BaseTableViewController, public BaiduMapManagerDelegate
{
    Q_OBJECT
public:
    static inline const QString kScreenName = QStringLiteral("HotelListViewController");
    // Where the map goes when the city cannot be found.
    static constexpr double kFallbackLatitude = 39.905206;
    static constexpr double kFallbackLongitude = 116.390356;
    static constexpr double kZoomLevel = 13;
    // A second long press this soon after the first is ignored.
    static constexpr int kLongPressPauseMs = 2000;
    // How long after a long press the map's top tip starts to fade.
    static constexpr int kTopTipDelayMs = 2000;

    explicit HotelListViewController(const HotelPushInformation &push, QWidget *parent = nullptr);
    ~HotelListViewController() override;

    const HotelPushInformation &hotelPushInformation() const { return m_push; }
    const MultiHotelsList &dataSource() const { return m_list; }
    const MultiHotelsParametric &parameters() const { return m_parameters; }
    qint64 sortIndex() const { return m_index; }
    bool isStandardTravel() const { return m_isStandardTravel; }
    void setIsStandardTravel(bool value) { m_isStandardTravel = value; }

    // First page again (the pull-to-refresh, and the first load with the loading state).
    void reloadFirstPage(bool showLoading = false);
    // After a change of order, dates, keyword, city or filters: the pull-to-refresh header's
    // animation runs the reload over the rows shown.
    void reloadTableViewDataAndRequestData();
    // The next page: the list's page index when it is above 1, else the first.
    void loadMore();
    bool hasMoreHotels() const;
    void chooseSortIndex(qint64 index);
    void chooseDates(const RQDate &checkIn, const RQDate &checkOut);
    void chooseCity(const RQCityEntity &city);
    void chooseKeyword(const RQSearchHotel &keyword);
    void selectHotelAtRow(int row);
    // The price and star panel on the tags chosen last time.
    void openStarPrice();
    // The business-area, brand and distance panel; the city's options are fetched once.
    void openFilter();
    // 0 location off, 1 distances cannot be measured (the user is not located in the booking's
    // city), 2 they can (the user is located there, or a point was set on the map).
    qint64 serviceStatu() const;
    // What the rows measure from: 4 nothing, 0 the user, 1 a point set on the map, 3 a place of
    // the keyword search's map search.
    qint64 distanceType() const;
    const std::optional<HotelFilterInfo> &filterInfo() const { return m_filterInfo; }

    // The map mode. The panel and the map are made on the first switch to it and then only
    // hidden and shown; the list keeps its hotels, page, filters and scroll position.
    bool isShowMap() const { return m_isShowMap; }
    void setIsShowMap(bool show);
    RQHotelMapView *hotelMapView() const { return m_hotelMapView; }
    RQRouteMapView *mapView() const { return m_mapView; }
    // The hotels of the price tags, in the order of their marks (after the destination's).
    const QList<SingleHotel> &mapHotels() const { return m_mapHotels; }
    // The destination point: the user's position, a long-pressed point or the geocoded city.
    RQGeoCoordinate centerCoordinate() const { return m_centerCoordinate; }
    // The destination's address, or the city's name after a city change.
    QString centerAddress() const { return m_centerAddress; }
    // The destination is shown on the map and is the search centre.
    bool isShowAddress() const { return m_isShowAddress; }
    // "<place> N家酒店" under the map; empty without a place.
    QString bottomTipText() const;
    // Draws the marks again: the destination when shown, then every hotel with a position.
    void showAnnotationsWithHotelInformations(const QList<SingleHotel> &hotels, bool isShowAddress);
    void showBottomTipLabel();
    // The panel's buttons: the user's position as the search centre, the next page.
    void myLocationBtnClick();
    void loadMoreBtnClick();
    // The bubble of the n-th price tag opens its hotel.
    void paopaoBtnClick(int index);
    // A long press on the map makes the point the search centre, nearest first.
    void mapViewOnLongClick(const RQGeoCoordinate &coordinate);
    void hiddenHotelMapViewTopTipLabel();
    // Forgets the map's destination point.
    void clearMapData();

    void startLocationWithResult(const RQReverseGeoCodeResult &result) override;
    void didFailedWithError(const RQError &error) override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void updateSubviews() override;

    QPushButton *dateButton() const { return m_dateButton; }
    QPushButton *keywordField() const { return m_keywordButton; }
    QPushButton *sortButton() const { return m_sortButton; }
    QPushButton *starPriceButton() const { return m_starButton; }
    QPushButton *filterButton() const { return m_filterButton; }
    RQLayoutButton *cityButton() const { return m_cityButton; }

protected:
    void viewDidLoad() override;
    int numberOfSectionsInTableView(RQTableView *tableView) override;
    int tableViewNumberOfRowsInSection(RQTableView *tableView, int section) override;
    BaseTableViewCell *tableViewCellForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    double tableViewHeightForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    void tableViewDidSelectRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    void refreshViewBeginRefreshingAction(qint64 action) override;
    void pressRightBarButton(QObject *sender) override;

private:
    // Location is on and the last address found lies in the booking's city.
    bool isLocatedInBookingCity() const;
    void requestPage(quint64 page, bool showLoading);
    void refreshHead();
    void openCalendar();
    void openKeywordSearch();
    void openSortSheet();
    void openCityPicker();
    static QString sortTitle(qint64 index);
    void showFilterView();
    // The right button and the bottom bar of the list or the map mode.
    void updateBarsForMapMode();
    void makeMapPanel();
    // A page reply in the map mode: the count, every hotel loaded, the first opened, all shown.
    void refreshMapWithPage();
    void baiduLocationWithCoordinate(const RQGeoCoordinate &coordinate);
    void baiduLocationWithCityName(const QString &cityName);
    // The destination point found: the first page around it.
    void reloadAroundCenter();
    // The price, star, keyword, business-area, brand, distance and order choices go.
    void clearFilterData();
    // Nearest within 3 km unless a distance was chosen.
    void setDefaultDistance();

    HotelPushInformation m_push;
    MultiHotelsParametric m_parameters;
    MultiHotelsList m_list;
    qint64 m_index = 0;
    bool m_isStandardTravel = true;
    quint64 m_generation = 0;
    QPointer<RQHTTPTask> m_operation;
    std::optional<HotelFilterInfo> m_filterInfo;
    RQLayoutButton *m_cityButton = nullptr;
    bool m_isShowMap = false;
    QPointer<RQHotelMapView> m_hotelMapView;
    QPointer<RQRouteMapView> m_mapView;
    QPointer<BaiduMapManager> m_baiduManager;
    QList<SingleHotel> m_mapHotels;
    RQGeoCoordinate m_centerCoordinate = RQGeoCoordinate(0, 0);
    QString m_centerAddress;
    bool m_isShowAddress = false;
    bool m_isLongClick = false;
    QTimer m_longClickTimer;
    QTimer m_topTipTimer;
    // Ties geocoding answers to the newest question.
    quint64 m_geocodeRequest = 0;
    QPushButton *m_dateButton = nullptr;
    QPushButton *m_keywordButton = nullptr;
    QPushButton *m_sortButton = nullptr;
    QPushButton *m_starButton = nullptr;
    QPushButton *m_filterButton = nullptr;
};
