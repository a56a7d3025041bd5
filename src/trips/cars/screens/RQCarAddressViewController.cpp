#include "RQCarAddressViewController.h"

#include "RQActivityIndicatorView.h"
#include "RQAlertAnimation.h"

#include <QGraphicsOpacityEffect>
#include <QVariantAnimation>

#include "BaiduMapManager.h"
#include "BaiduMapViewManager.h"
#include "BaseNavigationController.h"
#include "RQAddSearchTableView.h"
#include "RQAddressTitleView.h"
#include "RQCityListManager.h"
#include "RQCityViewController.h"
#include "RQColor.h"
#include "RQFont.h"
#include "RQLocationCell.h"
#include "RQNavigationItem.h"
#include "RQProgressHUB.h"
#include "RQRouteMapView.h"
#include "RQScreenRegistry.h"
#include "RQTableView.h"
#include "RQTextInputCheck.h"
#include "RQWarningView.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

int &checkDelay()
{
    static int milliseconds = 8000;
    return milliseconds;
}

// Cities are compared by bare name: no "市", no "特别行政区".
QString bareCity(QString city, bool dropRegion)
{
    city.remove(QStringLiteral("市"));
    if (dropRegion)
        city.remove(QStringLiteral("特别行政区"));
    return city;
}

bool isCarCity(const QString &name)
{
    return !name.isEmpty() && RQCityListManager::share()->carGroupList().searchCityEntityWithCityName(name).has_value();
}

QPushButton *mapButton(const QString &text, const QString &name, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setFixedSize(36, 36);
    button->setFont(RQFont::boldSystemFontOfSize(16));
    button->setStyleSheet(QStringLiteral("QPushButton { background: white; color: #333; border: 1px solid #ddd; border-radius: 4px; }"));
    return button;
}

} // namespace

// Hears the device's position only; the picker asks for its address itself.
class RQCarAddressViewController::PositionListener : public BaiduMapManagerDelegate
{
public:
    explicit PositionListener(RQCarAddressViewController *owner)
        : m_owner(owner)
    {
    }
    int answeredCalls() const override { return AnswersUserLocation; }
    void startLocationWithUserLocation(const RQGeoPositionInfo &userLocation) override
    {
        if (m_owner)
            m_owner->positionArrived(userLocation.coordinate());
    }

private:
    QPointer<RQCarAddressViewController> m_owner;
};

RQScreenRegistry::Arguments RQCarAddressViewController::screenArguments()
{
    return {{"selectedtype", QMetaType::ULongLong},
            {"selectedCity", QMetaType::QString},
            {"centerCoordinate", QMetaType::fromType<RQGeoCoordinate>()},
            {"seachType", QMetaType::ULongLong}};
}

BaseViewController *RQCarAddressViewController::makeWithArguments(const QVariantMap &arguments)
{
    auto *picker = new RQCarAddressViewController();
    picker->selectedtype = arguments.value(QStringLiteral("selectedtype")).toULongLong();
    picker->selectedCity = arguments.value(QStringLiteral("selectedCity")).toString();
    const QVariant center = arguments.value(QStringLiteral("centerCoordinate"));
    picker->centerCoordinate = center.isValid() ? center.value<RQGeoCoordinate>() : RQGeoCoordinate(0, 0);
    picker->seachType = arguments.value(QStringLiteral("seachType")).toULongLong();
    connect(picker, &RQCarAddressViewController::didSelectedWithMapPoi, picker, [](RQCarAddressViewController *from, const MapPoi &poi) {
        RQScreenRegistry::handBack(from, QVariantMap{{QStringLiteral("poi"), QVariant::fromValue(poi)},
                                                     {QStringLiteral("selectedtype"), from->selectedtype},
                                                     {QStringLiteral("selectedCity"), from->selectedCity}});
    });
    return picker;
}

void RQCarAddressViewController::registerScreen()
{
    RQScreenRegistry::registerScreen(kScreenName, screenArguments(), &RQCarAddressViewController::makeWithArguments);
}

void RQCarAddressViewController::setCheckDelayMs(int milliseconds)
{
    checkDelay() = milliseconds;
}

int RQCarAddressViewController::checkDelayMs()
{
    return checkDelay();
}

RQCarAddressViewController::RQCarAddressViewController(QWidget *parent)
    : BaseViewController(parent)
{
    setObjectName(QStringLiteral("carAddress"));
}

RQCarAddressViewController::~RQCarAddressViewController()
{
    if (m_baiduManager)
        m_baiduManager->setDelegate(nullptr);
    if (m_positionLocator)
        m_positionLocator->setDelegate(nullptr);
    detachMap();
    // The map belongs to the application: it leaves with the screen, not in it.
    if (m_mapView && m_mapView->parentWidget() == m_mapBgView)
        m_mapView->setParent(nullptr);
}

void RQCarAddressViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    m_kMapSize = kStartZoom;
    m_againTimes = 0;
    initViews();
    loadCityName();
}

void RQCarAddressViewController::initViews()
{
    m_titleView = new RQAddressTitleView(navigationItem()->barView());
    m_titleView->setCanChangeCity(isPickup());
    connect(m_titleView->changeBtn(), &QPushButton::clicked, this, [this] { cityBtnClick(); });
    setRightBarButtonWithTitle(QStringLiteral("确定"), QString());

    // The prompt sits on a strip of the weak grey, as the search bar that replaces it does.
    m_searchArea = new QWidget(this);
    m_searchArea->setObjectName(QStringLiteral("carAddressSearchArea"));
    m_searchArea->setAutoFillBackground(true);
    QPalette areaPalette = m_searchArea->palette();
    areaPalette.setColor(QPalette::Window, RQColor::weakMiddlingColor());
    m_searchArea->setPalette(areaPalette);
    m_searchBgView = new QPushButton(isPickup() ? QStringLiteral("搜索上车地点") : QStringLiteral("搜索下车地点"), m_searchArea);
    m_searchBgView->setObjectName(QStringLiteral("carAddressSearchPrompt"));
    m_searchBgView->setStyleSheet(QStringLiteral(
        "QPushButton { background: white; color: #999; border: 1px solid #ddd; border-radius: 4px; text-align: left; padding-left: 12px; }"));
    connect(m_searchBgView, &QPushButton::clicked, this, [this] { searchBtnClick(); });
    changeCityTitleWith(selectedCity);

    m_mapBgView = new QWidget(this);
    m_mapBgView->setObjectName(QStringLiteral("carAddressMapBg"));
    m_tableView = new RQTableView(this);
    m_tableView->setSeparatorStyle(RQTableView::SeparatorStyleNone);
    m_tableView->setObjectName(QStringLiteral("carAddressPlaces"));
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    m_placesState = new RQWarningView(QRect(QPoint(0, 0), m_tableView->size()), m_tableView);
    m_placesState->setObjectName(QStringLiteral("carAddressPlacesState"));
    m_placesState->setWarningViewWithLoadingState(RQWarningView::Hidden);
    takeMapView();
    m_currentBtn = mapButton(QStringLiteral("◎"), QStringLiteral("carAddressCurrent"), m_mapBgView);
    m_plusBtn = mapButton(QStringLiteral("+"), QStringLiteral("carAddressZoomIn"), m_mapBgView);
    m_minusBtn = mapButton(QStringLiteral("−"), QStringLiteral("carAddressZoomOut"), m_mapBgView);
    connect(m_currentBtn, &QPushButton::clicked, this, [this] { currentBtnClick(); });
    connect(m_plusBtn, &QPushButton::clicked, this, [this] { plusBtnClick(); });
    connect(m_minusBtn, &QPushButton::clicked, this, [this] { minusBtnClick(); });
    updateSubviews();
}

void RQCarAddressViewController::takeMapView()
{
    m_mapView = BaiduMapViewManager::share()->mapView();
    // A route left from another screen has no place here.
    m_mapView->removeAnnotations();
    m_mapView->removeOverlays();
    m_mapView->removePointAnnotations();
    m_mapView->setUserLocation(RQGeoCoordinate());
    m_mapView->setParent(m_mapBgView);
    m_mapView->show();
    if (centerCoordinate.isValid())
        m_mapView->setCenterCoordinate(centerCoordinate);
    m_mapView->setZoomLevel(m_kMapSize);
    attachMap();
}

void RQCarAddressViewController::attachMap()
{
    if (!m_mapView || !m_mapConnections.isEmpty())
        return;
    m_mapConnections.append(connect(m_mapView, &RQRouteMapView::mapTapped, this,
                                    [this](const RQGeoCoordinate &point) { didMapWithCoordinate(point); }));
    m_mapConnections.append(connect(m_mapView, &RQRouteMapView::regionWillChange, this, [] { resignViewFirstResponder(); }));
}

void RQCarAddressViewController::detachMap()
{
    for (const QMetaObject::Connection &connection : std::as_const(m_mapConnections))
        disconnect(connection);
    m_mapConnections.clear();
}

void RQCarAddressViewController::updateSubviews()
{
    BaseViewController::updateSubviews();
    if (!m_tableView)
        return;
    const int w = width();
    const int mapHeight = int(0.6 * w);
    const int top = m_topMargin;
    m_searchArea->setGeometry(0, top, w, 44);
    m_searchBgView->setGeometry(10, 7, w - 20, 30);
    m_mapBgView->setGeometry(0, top + 44, w, mapHeight);
    if (m_mapView && m_mapView->parentWidget() == m_mapBgView)
        m_mapView->setGeometry(0, 0, w, mapHeight);
    m_currentBtn->move(10, mapHeight - 46);
    m_plusBtn->move(w - 46, mapHeight - 88);
    m_minusBtn->move(w - 46, mapHeight - 46);
    m_tableView->setGeometry(0, top + 44 + mapHeight, w, qMax(0, height() - top - 44 - mapHeight));
    if (m_placesState)
        m_placesState->setGeometry(QRect(QPoint(0, 0), m_tableView->size()));
    if (m_titleView)
        m_titleView->setGeometry((w - 200) / 2, 0, 200, 44);
    if (m_searchTableView)
        m_searchTableView->setGeometry(rect());
    if (m_searchView)
        m_searchView->setGeometry(0, 0, w, 44);
}

void RQCarAddressViewController::viewWillAppear(bool animated)
{
    BaseViewController::viewWillAppear(animated);
    if (m_mapView && m_mapView->parentWidget() != m_mapBgView && m_mapBgView) {
        m_mapView->setParent(m_mapBgView);
        m_mapView->show();
        updateSubviews();
    }
    attachMap();
    if (m_baiduManager)
        m_baiduManager->setDelegate(this);
}

void RQCarAddressViewController::viewWillDisappear(bool animated)
{
    BaseViewController::viewWillDisappear(animated);
    if (m_mapView)
        m_mapView->viewWillDisappear();
    detachMap();
    if (m_baiduManager)
        m_baiduManager->setDelegate(nullptr);
    // A check still waiting has nothing left to say.
    m_isLocCitySuccess = true;
    m_isLocServiceSuccess = true;
    setWaitingForPlaces(false);
}

void RQCarAddressViewController::changeCityTitleWith(const QString &city)
{
    if (m_titleView)
        m_titleView->setCityText(city);
}

void RQCarAddressViewController::loadCityName()
{
    if (!selectedCity.isEmpty())
        changeCityTitleWith(selectedCity);
    if (selectedCity.isEmpty()) {
        locationCurrentCity();
    } else if (seachType == 1) {
        startLocation();
    } else if (centerCoordinate.isValid() && centerCoordinate.latitude() > 0 && centerCoordinate.longitude() > 0) {
        baiduLocationWithCoordinate(centerCoordinate);
    } else {
        m_kMapSize = kStartZoom;
        baiduLocationWithCityName(QStringLiteral("%1市").arg(selectedCity));
    }
}

void RQCarAddressViewController::locationCurrentCity()
{
    setWaitingForPlaces(true);
    BaiduMapManager::replaceLocator(m_baiduManager, this, this)->startLocationAndCheckLocationService();
    // Held by the screen: a screen that went takes its check with it.
    QTimer::singleShot(checkDelayMs(), this, [this] { checkLocationCityResult(); });
}

void RQCarAddressViewController::startLocationWithResult(const RQReverseGeoCodeResult &result)
{
    m_isLocCitySuccess = true;
    if (result.addressDetail.city.isEmpty()) {
        if (m_againTimes < kMaxCityRetries) {
            ++m_againTimes;
            // The locator lets go of its delegate after a report; ask anew.
            QTimer::singleShot(0, this, [this] { locationCurrentCity(); });
        } else {
            setWaitingForPlaces(false);
            RQProgressHUB::showWithText(QStringLiteral("定位失败,请手动选择城市"));
        }
        return;
    }
    const QString name = bareCity(result.addressDetail.city, false);
    if (!isCarCity(name)) {
        setWaitingForPlaces(false);
        RQProgressHUB::showWithText(QStringLiteral("当前城市不支持租车,请手动切换城市"));
        return;
    }
    selectedCity = name;
    changeCityTitleWith(name);
    seachType = 1;
    if (m_mapView && result.location.isValid())
        m_mapView->setCenterCoordinate(result.location);
    loadCityName();
}

void RQCarAddressViewController::checkLocationCityResult()
{
    if (m_isLocCitySuccess)
        return;
    setWaitingForPlaces(false);
    if (!isPickup())
        RQProgressHUB::showWithText(QStringLiteral("定位失败,请先退回上一页面选择上车地点"));
    else if (m_titleView && m_titleView->cityText() == RQAddressTitleView::kNoCityText)
        RQProgressHUB::showWithText(QStringLiteral("城市定位失败,请手动选择城市"));
}

void RQCarAddressViewController::startLocation()
{
    setWaitingForPlaces(true);
    if (m_mapView)
        m_mapView->setZoomLevel(m_kMapSize);
    m_positionListener = std::make_unique<PositionListener>(this);
    BaiduMapManager::replaceLocator(m_positionLocator, this, m_positionListener.get())->startLocation();
    QTimer::singleShot(checkDelayMs(), this, [this] {
        if (m_isLocServiceSuccess)
            return;
        seachType = 0;
        loadCityName();
    });
}

void RQCarAddressViewController::positionArrived(const RQGeoCoordinate &coordinate)
{
    m_isLocServiceSuccess = true;
    if (m_positionLocator)
        m_positionLocator->stopLocation();
    // The picker keeps the position; the map draws no mark of the user's own place.
    m_currentLocation = coordinate;
    baiduLocationWithCoordinate(coordinate);
}

void RQCarAddressViewController::baiduLocationWithCoordinate(const RQGeoCoordinate &coordinate)
{
    if (!coordinate.isValid())
        return;
    const quint64 generation = ++m_geocodeGeneration;
    setWaitingForPlaces(true);
    QPointer<RQCarAddressViewController> self(this);
    BaiduMapManager::geocodeProvider()->reverseGeocode(coordinate, [self, generation](const RQReverseGeoCodeResult &result, int errorCode) {
        if (!self || self->m_geocodeGeneration != generation)
            return;
        self->setWaitingForPlaces(false);
        if (errorCode == 0)
            self->reverseGeocoded(result);
    });
}

void RQCarAddressViewController::reverseGeocoded(const RQReverseGeoCodeResult &result)
{
    if (!result.addressDetail.city.isEmpty()) {
        const QString name = bareCity(result.addressDetail.city, true);
        if (!selectedCity.isEmpty() && selectedCity != name) {
            RQProgressHUB::showWithText(QStringLiteral("你选择地点已超出%1市范围").arg(selectedCity));
            m_dataSouce.poiList.clear();
            m_tableView->reloadData();
            return;
        }
        if (selectedCity.isEmpty()) {
            if (isCarCity(name)) {
                selectedCity = name;
                changeCityTitleWith(name);
            } else {
                RQProgressHUB::showWithText(QStringLiteral("当前城市不支持租车"));
            }
        }
    }
    MapPoi here;
    here.name = result.address;
    here.address = result.address;
    here.pt = result.location;
    m_dataSouce.poiList.clear();
    m_dataSouce.poiList.append(here);
    showCurrentAnnotationViewWithPoi(here);
    for (const MapPoi &poi : result.poiList) {
        // A place the map kit gets wrong: that street is not in that city.
        if (poi.address == QStringLiteral("海北路") && poi.city == QStringLiteral("长沙市"))
            continue;
        m_dataSouce.poiList.append(poi);
    }
    m_tableView->reloadData();
    m_tableView->setContentOffsetY(0);
}

void RQCarAddressViewController::baiduLocationWithCityName(const QString &cityName)
{
    const quint64 generation = ++m_geocodeGeneration;
    setWaitingForPlaces(true);
    QPointer<RQCarAddressViewController> self(this);
    BaiduMapManager::geocodeProvider()->geocode(cityName, [self, generation](const RQGeocodeProvider::GeoCodeResult &result, int errorCode) {
        if (!self || self->m_geocodeGeneration != generation)
            return;
        self->setWaitingForPlaces(false);
        if (errorCode != 0)
            return;
        self->m_dataSouce.poiList.clear();
        MapPoi centre;
        centre.pt = result.location;
        centre.name = !self->selectedCity.isEmpty() ? QStringLiteral("%1市").arg(self->selectedCity) : result.address;
        centre.address = centre.name;
        self->m_dataSouce.poiList.append(centre);
        self->m_tableView->reloadData();
        self->showCurrentAnnotationViewWithPoi(centre);
        self->nearBySearchWithCity(self->selectedCity, result.address);
    });
}

void RQCarAddressViewController::nearBySearchWithCity(const QString &city, const QString &keyword)
{
    if (m_mapView)
        m_mapView->setZoomLevel(m_kMapSize);
    const quint64 generation = ++m_searchGeneration;
    QPointer<RQCarAddressViewController> self(this);
    RQGeocodeProvider::PoiSearch search;
    search.city = city;
    search.keyword = keyword;
    search.pageCapacity = kSearchCapacity;
    const bool taken = BaiduMapManager::geocodeProvider()->poiSearch(search, [self, generation](const QList<MapPoi> &places, int errorCode) {
        // Only the newest question's answer is shown.
        if (!self || self->m_searchGeneration != generation)
            return;
        self->searchAnswered(places, errorCode);
    });
    if (!taken) {
        if (m_searchTableView) {
            m_searchTableView->dataSource.reset();
            m_searchTableView->tableView()->reloadData();
        }
        stopSearching();
    }
}

void RQCarAddressViewController::searchAnswered(const QList<MapPoi> &places, int errorCode)
{
    if (errorCode == 0 && !places.isEmpty()) {
        if (m_textSearch) {
            m_dataSouce.poiList.clear();
            m_textSearch = false;
        }
        for (const MapPoi &poi : places) {
            if (bareCity(poi.city, false) == selectedCity)
                m_dataSouce.poiList.append(poi);
        }
        m_tableView->reloadData();
        m_tableView->setContentOffsetY(0);
        if (!m_dataSouce.poiList.isEmpty())
            showCurrentAnnotationViewWithPoi(m_dataSouce.poiList.first());
        if (m_searchTableView)
            m_searchTableView->dataSource = m_dataSouce.poiList;
        showSearchResults();
    } else {
        if (m_textSearch && m_searchTableView) {
            m_searchTableView->tableView()->show();
            m_searchTableView->descLabel()->setVisible(!m_searchTableView->dataSource || m_searchTableView->dataSource->isEmpty());
        }
        stopSearching();
        m_tableView->reloadData();
    }
    if (m_searchTableView && m_searchTableView->dataSource && !m_searchTableView->dataSource->isEmpty())
        m_selectPoi.reset();
}

void RQCarAddressViewController::showSearchResults()
{
    stopSearching();
    if (!m_searchTableView)
        return;
    const bool hasResults = m_searchTableView->dataSource && !m_searchTableView->dataSource->isEmpty();
    m_searchTableView->tableView()->show();
    if (m_searchBar && !m_searchBar->text().isEmpty() && hasResults) {
        m_searchTableView->descLabel()->hide();
        m_searchTableView->tableView()->reloadData();
    } else {
        m_searchTableView->descLabel()->setVisible(!hasResults);
    }
}

void RQCarAddressViewController::stopSearching()
{
    m_searching = false;
    if (m_searchActivity)
        m_searchActivity->stopAnimating();
}

void RQCarAddressViewController::setWaitingForPlaces(bool waiting)
{
    if (!m_placesState)
        return;
    // Rows already shown are what the user works with; the spinner only fills an empty list.
    const bool shown = waiting && m_dataSouce.poiList.isEmpty();
    m_placesState->setWarningViewWithLoadingState(shown ? RQWarningView::Loading : RQWarningView::Hidden);
}

void RQCarAddressViewController::showCurrentAnnotationViewWithPoi(const MapPoi &poi)
{
    if (!m_mapView)
        takeMapView();
    attachMap();
    m_mapView->removePointAnnotations();
    RQMapPointAnnotation pin;
    pin.style = isPickup() ? RQMapPointAnnotation::StartPin : RQMapPointAnnotation::EndPin;
    pin.coordinate = poi.pt;
    pin.title = poi.name;
    pin.interactive = false;
    m_mapView->addPointAnnotations({pin});
    if (poi.pt.isValid())
        m_mapView->setCenterCoordinate(poi.pt);
}

void RQCarAddressViewController::didMapWithCoordinate(const RQGeoCoordinate &coordinate)
{
    attachMap();
    m_selectPoi.reset();
    MapPoi tapped;
    tapped.pt = coordinate;
    showCurrentAnnotationViewWithPoi(tapped);
    m_dataSouce.poiList.clear();
    m_tableView->reloadData();
    baiduLocationWithCoordinate(coordinate);
}

int RQCarAddressViewController::tableViewNumberOfRowsInSection(RQTableView *, int)
{
    return int(m_dataSouce.poiList.size());
}

BaseTableViewCell *RQCarAddressViewController::tableViewCellForRowAtIndexPath(RQTableView *table, const RQIndexPath &indexPath)
{
    if (indexPath.row < 0 || indexPath.row >= m_dataSouce.poiList.size())
        return nullptr;
    auto *cell = static_cast<RQLocationCell *>(table->dequeueReusableCellWithIdentifier(BaseTableViewCell::identifier<RQLocationCell>()));
    if (!cell)
        cell = new RQLocationCell();
    const MapPoi &poi = m_dataSouce.poiList.at(indexPath.row);
    cell->setPoi(poi);
    cell->setIsFirstFour(indexPath.row < 4);
    if (indexPath.row == 0)
        cell->setNameText(QStringLiteral("[当前]%1").arg(poi.name));
    if (!m_selectPoi)
        m_selectPoi = m_dataSouce.poiList.first();
    cell->rightMarkView()->setVisible(m_selectPoi && *m_selectPoi == poi);
    return cell;
}

double RQCarAddressViewController::tableViewHeightForRowAtIndexPath(RQTableView *, const RQIndexPath &)
{
    return 44;
}

void RQCarAddressViewController::tableViewDidSelectRowAtIndexPath(RQTableView *table, const RQIndexPath &indexPath)
{
    if (indexPath.row < 0 || indexPath.row >= m_dataSouce.poiList.size())
        return;
    attachMap();
    resignViewFirstResponder();
    m_selectPoi = m_dataSouce.poiList.at(indexPath.row);
    for (BaseTableViewCell *visible : table->visibleCells()) {
        if (auto *row = qobject_cast<RQLocationCell *>(visible))
            row->rightMarkView()->hide();
    }
    if (auto *row = qobject_cast<RQLocationCell *>(table->cellForRowAtIndexPath(indexPath)))
        row->rightMarkView()->show();
    showCurrentAnnotationViewWithPoi(*m_selectPoi);
}

void RQCarAddressViewController::searchBtnClick()
{
    // Each opening lays a new, empty list and a new bar over the screen; those of the last
    // opening go.
    if (m_searchTableView)
        m_searchTableView->deleteLater();
    if (m_searchView)
        m_searchView->deleteLater();
    m_searchTableView = new RQAddSearchTableView(this);
    connect(m_searchTableView, &RQAddSearchTableView::searchTableViewDidSelectPoi, this, [this](const MapPoi &poi) {
        m_selectPoi = poi;
        searchCancelBtnClick();
        confirm();
    });
    connect(m_searchTableView, &RQAddSearchTableView::searchTableViewBeginDragging, this, [] { resignViewFirstResponder(); });
    m_searchTableView->setAttribute(Qt::WA_StyledBackground, true);
    m_searchTableView->show();
    m_searchTableView->raise();

    m_searchView = new QWidget(navigationItem()->barView());
    m_searchView->setObjectName(QStringLiteral("carAddressSearchBar"));
    // The bar wears the weak grey of the search strip, the field white on it.
    m_searchView->setAutoFillBackground(true);
    QPalette barPalette = m_searchView->palette();
    barPalette.setColor(QPalette::Window, RQColor::weakMiddlingColor());
    m_searchView->setPalette(barPalette);
    m_searchBar = new QLineEdit(m_searchView);
    m_searchBar->setObjectName(QStringLiteral("carAddressSearchText"));
    RQTextInputCheck::setSearchBarField(m_searchBar);
    m_searchBar->setPlaceholderText(isPickup() ? QStringLiteral("搜索上车地点") : QStringLiteral("搜索下车地点"));
    m_searchBar->setStyleSheet(QStringLiteral("QLineEdit { background: white; border: none; border-radius: 5px; padding: 4px 28px 4px 8px; }"));
    m_searchActivity = new RQActivityIndicatorView(m_searchView);
    m_searchActivity->setObjectName(QStringLiteral("carAddressSearchActivity"));
    m_searchCancel = new QPushButton(QStringLiteral("取消"), m_searchView);
    m_searchCancel->setObjectName(QStringLiteral("carAddressSearchCancel"));
    m_searchCancel->setFlat(true);
    m_searchCancel->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; color: %1; }")
                                      .arg(RQColor::navigationBarColor().name()));
    connect(m_searchCancel, &QPushButton::clicked, this, [this] { searchCancelBtnClick(); });
    // Every change of the text searches at once; an empty text stops the spinner.
    connect(m_searchBar, &QLineEdit::textChanged, this, [this](const QString &text) {
        m_textSearch = true;
        if (text.isEmpty()) {
            m_searching = false;
            m_searchActivity->stopAnimating();
            return;
        }
        m_searching = true;
        m_searchActivity->startAnimating();
        nearBySearchWithCity(selectedCity, text);
    });
    connect(m_searchBar, &QLineEdit::returnPressed, this, [this] {
        m_textSearch = true;
        if (m_searchBar->text().isEmpty())
            return;
        m_searching = true;
        m_searchActivity->startAnimating();
        nearBySearchWithCity(selectedCity, m_searchBar->text());
    });
    const int w = width();
    m_searchView->setGeometry(0, 0, w, 44);
    m_searchBar->setGeometry(10, 7, w - 60, 30);
    // Inside the field near its right end, as on the phone.
    m_searchActivity->setGeometry(m_searchBar->geometry().right() + 1 - (w == 320 ? 62 : 55), 12, 20, 20);
    m_searchActivity->raise();
    m_searchCancel->setGeometry(m_searchBar->geometry().right() + 1, 0, w - m_searchBar->geometry().right() - 1, 44);
    m_searchView->show();
    m_searchView->raise();
    m_searchBar->setFocus();
    // The content moves up under the bar while the overlay is open.
    m_topMargin = -44;
    fadeSearch(true);
    updateSubviews();
}

void RQCarAddressViewController::fadeSearch(bool in)
{
    // Over 0.3 s the list darkens to black at half strength and the bar comes in; leaving, the
    // list clears and the bar fades out before both go.
    auto *fade = new QVariantAnimation(this);
    fade->setDuration(qMax(1, RQAlertAnimation::durationMs(0.3)));
    fade->setStartValue(in ? 0.0 : 1.0);
    fade->setEndValue(in ? 1.0 : 0.0);
    auto *barOpacity = new QGraphicsOpacityEffect(m_searchView);
    m_searchView->setGraphicsEffect(barOpacity);
    QPointer<RQAddSearchTableView> list(m_searchTableView);
    QPointer<QWidget> bar(m_searchView);
    const auto apply = [list, bar, barOpacity](double value) {
        if (list)
            list->setStyleSheet(QStringLiteral("#addSearchTableView { background: rgba(0, 0, 0, %1); }").arg(int(127.5 * value)));
        if (bar)
            barOpacity->setOpacity(value);
    };
    apply(in ? 0.0 : 1.0);
    connect(fade, &QVariantAnimation::valueChanged, this, [apply](const QVariant &value) { apply(value.toDouble()); });
    connect(fade, &QVariantAnimation::finished, this, [list, bar, in, apply] {
        apply(in ? 1.0 : 0.0);
        if (bar)
            bar->setGraphicsEffect(nullptr);
        if (!in) {
            if (list)
                list->hide();
            if (bar)
                bar->hide();
        }
    });
    fade->start(QAbstractAnimation::DeleteWhenStopped);
}

void RQCarAddressViewController::searchCancelBtnClick()
{
    if (m_searchActivity)
        m_searchActivity->stopAnimating();
    m_topMargin = 0;
    updateSubviews();
    if (m_searchView && m_searchView->isVisible())
        fadeSearch(false);
    else if (m_searchTableView)
        m_searchTableView->hide();
}

void RQCarAddressViewController::cityBtnClick()
{
    if (!isPickup())
        return;
    resignViewFirstResponder();
    if (m_searchBar)
        m_searchBar->clear();
    QPointer<RQCarAddressViewController> self(this);
    RQCityViewController::pushCityPicker(navigationController(),
                                         {{QStringLiteral("cityType"), quint64(RQCityTypeCar)},
                                          {QStringLiteral("cityStyle"), quint64(RQCityStyleChinaIn)}},
                                         [self](const RQCityEntity &city) {
                                             if (!self)
                                                 return;
                                             self->selectedCity = city.name;
                                             self->changeCityTitleWith(city.name);
                                             self->m_kMapSize = kStartZoom;
                                             self->baiduLocationWithCityName(QStringLiteral("%1市").arg(city.name));
                                             self->m_selectPoi.reset();
                                         });
}

void RQCarAddressViewController::currentBtnClick()
{
    baiduLocationWithCoordinate(m_currentLocation);
}

void RQCarAddressViewController::plusBtnClick()
{
    m_kMapSize += 0.5;
    if (m_mapView)
        m_mapView->setZoomLevel(m_kMapSize);
}

void RQCarAddressViewController::minusBtnClick()
{
    m_kMapSize -= 0.5;
    if (m_mapView)
        m_mapView->setZoomLevel(m_kMapSize);
}

void RQCarAddressViewController::pressRightBarButton(QObject *)
{
    confirm();
}

void RQCarAddressViewController::confirm()
{
    if (!m_selectPoi) {
        RQProgressHUB::showWithText(QStringLiteral("您还未选择地点,请选择!"));
        return;
    }
    const MapPoi chosen = *m_selectPoi;
    QPointer<RQCarAddressViewController> self(this);
    if (navigationController())
        navigationController()->popViewControllerAnimated(true);
    if (self)
        emit didSelectedWithMapPoi(self, chosen);
}

#include "moc_RQCarAddressViewController.cpp"
