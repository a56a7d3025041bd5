#pragma once

#include "BaiduMapManagerDelegate.h"
#include "BaseViewController.h"
#include "MapPoi.h"
#include "RQLocationEntity.h"
#include "RQTableViewDataSource.h"
#include "RQTableViewDelegate.h"

#include "RQGeoCoordinate.h"
#include <QPointer>
#include <QTimer>
#include <optional>

#include "BaiduMapManager.h"
#include "RQAddSearchTableView.h"
#include "RQRouteMapView.h"
#include "RQScreenRegistry.h"

#include "RQActivityIndicatorView.h"

#include <QLineEdit>
#include <QPushButton>

class RQAddressTitleView;
class RQWarningView;
class RQTableView;

// The pickup (上车) or drop-off (下车) address of a reserved car: the city in the title, the one
// map with a pin, the places around the pinned point, and a keyword search over the city. Every
// address stays inside one car city: the user's city is located and checked against the car
// cities, and places outside the chosen city are refused. "确定" hands the chosen place back.
class RQCarAddressViewController : public BaseViewController,
                                   public BaiduMapManagerDelegate,
                                   public RQTableViewDataSource,
                                   public RQTableViewDelegate
{
    Q_OBJECT
public:
    static inline const QString kScreenName = QStringLiteral("RQCarAddressViewController");
    static constexpr int kMaxCityRetries = 3;
    static constexpr double kStartZoom = 14.0;
    static constexpr int kSearchCapacity = 50;

    // Arguments: "selectedtype" (0 pickup, else drop-off), "selectedCity", "centerCoordinate"
    // (RQGeoCoordinate), "seachType" (1 start from the device's position). The chosen place
    // goes back to the opener's result handler as a map: "poi" (MapPoi), "selectedtype" and
    // "selectedCity" (the city then in force).
    static BaseViewController *makeWithArguments(const QVariantMap &arguments);
    // The arguments makeWithArguments reads.
    static RQScreenRegistry::Arguments screenArguments();
    static void registerScreen();
    // How long the city and position checks wait (8 s; tests shorten it).
    static void setCheckDelayMs(int milliseconds);
    static int checkDelayMs();

    explicit RQCarAddressViewController(QWidget *parent = nullptr);
    ~RQCarAddressViewController() override;

    quint64 selectedtype = 0;
    // The city in force, without "市".
    QString selectedCity;
    RQGeoCoordinate centerCoordinate;
    quint64 seachType = 0;

    bool isPickup() const { return selectedtype == 0; }
    const RQLocationEntity &dataSouce() const { return m_dataSouce; }
    std::optional<MapPoi> selectPoi() const { return m_selectPoi; }
    qint64 againTimes() const { return m_againTimes; }
    double mapSize() const { return m_kMapSize; }
    RQRouteMapView *mapView() const { return m_mapView; }
    RQTableView *placeList() const { return m_tableView; }
    RQAddressTitleView *titleView() const { return m_titleView; }
    RQAddSearchTableView *searchTableView() const { return m_searchTableView; }
    QLineEdit *searchBar() const { return m_searchBar; }
    int topMargin() const { return m_topMargin; }
    QPushButton *searchPrompt() const { return m_searchBgView; }
    // The strip the prompt sits on.
    QWidget *searchArea() const { return m_searchArea; }
    QPushButton *searchCancelButton() const { return m_searchCancel; }
    QPushButton *currentButton() const { return m_currentBtn; }
    QPushButton *zoomInButton() const { return m_plusBtn; }
    QPushButton *zoomOutButton() const { return m_minusBtn; }
    bool isSearching() const { return m_searching; }
    // The spinner inside the search field turns while a keyword search runs.
    RQActivityIndicatorView *searchActivity() const { return m_searchActivity; }
    // The place list's state view: it shows the loading spinner while the list is empty and a
    // location or an address is still awaited.
    RQWarningView *placesStateView() const { return m_placesState; }

    void cityBtnClick();
    void searchBtnClick();
    void searchCancelBtnClick();
    void currentBtnClick();
    void plusBtnClick();
    void minusBtnClick();
    // A tap on the map: the pin goes there and its address is asked for.
    void didMapWithCoordinate(const RQGeoCoordinate &coordinate);

    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void updateSubviews() override;

    // The city location's answer.
    void startLocationWithResult(const RQReverseGeoCodeResult &result) override;
    int answeredCalls() const override { return AnswersResult; }

    int tableViewNumberOfRowsInSection(RQTableView *tableView, int section) override;
    BaseTableViewCell *tableViewCellForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    double tableViewHeightForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    void tableViewDidSelectRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;

public slots:
    void pressRightBarButton(QObject *sender) override;

signals:
    // After the picker went back: the chosen place; selectedCity is the city now in force.
    void didSelectedWithMapPoi(RQCarAddressViewController *picker, const MapPoi &poi);

protected:
    void viewDidLoad() override;

private:
    void stopSearching();
    void fadeSearch(bool in);
    class PositionListener;

    void initViews();
    void loadCityName();
    void locationCurrentCity();
    void checkLocationCityResult();
    void startLocation();
    void positionArrived(const RQGeoCoordinate &coordinate);
    void baiduLocationWithCoordinate(const RQGeoCoordinate &coordinate);
    void reverseGeocoded(const RQReverseGeoCodeResult &result);
    void baiduLocationWithCityName(const QString &cityName);
    void nearBySearchWithCity(const QString &city, const QString &keyword);
    void searchAnswered(const QList<MapPoi> &places, int errorCode);
    void showCurrentAnnotationViewWithPoi(const MapPoi &poi);
    void changeCityTitleWith(const QString &city);
    void confirm();
    void takeMapView();
    void attachMap();
    void detachMap();
    void showSearchResults();
    // Whether a location or an address that fills the place list is awaited.
    void setWaitingForPlaces(bool waiting);

    RQLocationEntity m_dataSouce;
    std::optional<MapPoi> m_selectPoi;
    RQGeoCoordinate m_currentLocation;
    double m_kMapSize = kStartZoom;
    qint64 m_againTimes = 0;
    bool m_isLocCitySuccess = false;
    bool m_isLocServiceSuccess = false;
    bool m_textSearch = false;
    bool m_searching = false;
    QPointer<BaiduMapManager> m_baiduManager;
    QPointer<BaiduMapManager> m_positionLocator;
    std::unique_ptr<PositionListener> m_positionListener;
    QPointer<RQRouteMapView> m_mapView;
    QList<QMetaObject::Connection> m_mapConnections;
    RQAddressTitleView *m_titleView = nullptr;
    QWidget *m_mapBgView = nullptr;
    QWidget *m_searchArea = nullptr;
    QPushButton *m_searchBgView = nullptr;
    QPushButton *m_currentBtn = nullptr;
    QPushButton *m_plusBtn = nullptr;
    QPushButton *m_minusBtn = nullptr;
    RQTableView *m_tableView = nullptr;
    // Made anew at each opening of the search overlay and kept after it closes.
    QPointer<RQAddSearchTableView> m_searchTableView;
    QPointer<QWidget> m_searchView;
    QPointer<QLineEdit> m_searchBar;
    QPointer<QPushButton> m_searchCancel;
    QPointer<RQActivityIndicatorView> m_searchActivity;
    // The content's top: −44 while the search overlay is open, 0 otherwise.
    int m_topMargin = 0;
    QPointer<RQWarningView> m_placesState;
    // Ties each answer to the newest question of its kind.
    quint64 m_geocodeGeneration = 0;
    quint64 m_searchGeneration = 0;
};
