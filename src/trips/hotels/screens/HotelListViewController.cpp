#include "HotelListViewController.h"

#include "BaiduMapManager.h"
#include "BaseNavigationController.h"
#include "HotelStayPickers.h"
#include "RQCityListManager.h"
#include "HotelDetailsViewController.h"
#include "HotelFilterView.h"
#include "HotelStarPriceFilterView.h"
#include "HotelListCell.h"
#include "QrnActionSheet.h"
#include "RQColor.h"
#include "RQFont.h"
#include "RQHTTPRequestTravel.h"
#include "RQHTTPTask.h"
#include "RQHotelMapItem.h"
#include "RQHotelMapView.h"
#include "RQImage.h"
#include "RQLayoutButton.h"
#include "RQNavigationItem.h"
#include "RQProgressHUB.h"
#include "RQRouteMapView.h"
#include "RQScreenRegistry.h"
#include "RQTableView.h"
#include "RQWarningView.h"

#include <QHBoxLayout>
#include <QJsonArray>
#include <QIcon>
#include <QPushButton>

namespace {

// The hotel city of a name, as the hotel city list knows it.
std::optional<RQCityEntity> hotelCityNamed(const QString &name)
{
    if (name.trimmed().isEmpty())
        return std::nullopt;
    return RQCityListManager::share()->hotelGroupList().searchCityEntityWithCityName(name);
}

} // namespace

HotelListViewController::HotelListViewController(const HotelPushInformation &push, QWidget *parent)
    : BaseTableViewController(parent), m_push(push)
{
    setObjectName(kScreenName);
    if (m_push.hasSearchHotel && m_push.searchHotel.searchType == 103) {
        m_index = 2;
        m_parameters.distance = QStringLiteral("3");
        m_push.keys = QString();
    }
    m_isStandardTravel = m_push.price.isNull();
    m_longClickTimer.setSingleShot(true);
    m_longClickTimer.setInterval(kLongPressPauseMs);
    connect(&m_longClickTimer, &QTimer::timeout, this, [this] { m_isLongClick = false; });
    m_topTipTimer.setSingleShot(true);
    m_topTipTimer.setInterval(kTopTipDelayMs);
    connect(&m_topTipTimer, &QTimer::timeout, this, &HotelListViewController::hiddenHotelMapViewTopTipLabel);
}

HotelListViewController::~HotelListViewController()
{
    if (m_baiduManager)
        m_baiduManager->setDelegate(nullptr);
}

QString HotelListViewController::sortTitle(qint64 index)
{
    switch (index) {
    case 0: return QStringLiteral("低价优先");
    case 1: return QStringLiteral("高价优先");
    case 2: return QStringLiteral("距离优先");
    default: return QString();
    }
}

void HotelListViewController::viewDidLoad()
{
    BaseTableViewController::viewDidLoad();
    // The city is the title, and a tap on it changes the city.
    m_cityButton = RQLayoutButton::buttonWithType(4, navigationItem()->barView());
    m_cityButton->setObjectName(QStringLiteral("hotelListCityButton"));
    m_cityButton->setStyle(RQLayoutButton::TitleThenImage);
    m_cityButton->setTitleFont(RQFont::systemFontOfSize(18));
    m_cityButton->setTitleColor(RQColor::whiteColor());
    m_cityButton->setImage(RQImage::pixmapNamed(QStringLiteral("hotel_city_arrow")));
    connect(m_cityButton, &QAbstractButton::clicked, this, [this] { openCityPicker(); });

    auto *head = new QWidget(this);
    head->setObjectName(QStringLiteral("hotelListHead"));
    head->setFixedHeight(50);
    head->setStyleSheet(QStringLiteral("#hotelListHead { background: white; }"));
    auto *headRow = new QHBoxLayout(head);
    headRow->setContentsMargins(10, 6, 10, 6);
    m_dateButton = new QPushButton(head);
    auto *dateButton = m_dateButton;
    dateButton->setObjectName(QStringLiteral("hotelListDateButton"));
    dateButton->setFlat(true);
    dateButton->setStyleSheet(QStringLiteral("QPushButton { border: 1px solid #dddddd; border-radius: 5px; text-align: left; padding: 0 6px; font-size: 11px; }"));
    m_keywordButton = new QPushButton(head);
    m_keywordButton->setObjectName(QStringLiteral("hotelListKeyword"));
    m_keywordButton->setStyleSheet(QStringLiteral("QPushButton { background: #f2f2f2; border: none; border-radius: 5px; text-align: left; padding: 0 8px; }"));
    m_keywordButton->setFixedHeight(34);
    // The field's search icon, always shown at its left.
    m_keywordButton->setIcon(QIcon(RQImage::pixmapNamed(QStringLiteral("hotel_search_icon"))));
    m_keywordButton->setIconSize(QSize(14, 14));
    headRow->addWidget(dateButton);
    headRow->addWidget(m_keywordButton, 1);
    connect(dateButton, &QPushButton::clicked, this, [this] { openCalendar(); });
    connect(m_keywordButton, &QPushButton::clicked, this, [this] { openKeywordSearch(); });
    setTopView(head);

    auto *bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("hotelListBottom"));
    bar->setFixedHeight(49);
    bar->setStyleSheet(QStringLiteral("#hotelListBottom { background: white; border-top: 1px solid #e5e5e5; }"));
    auto *barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(0, 0, 0, 0);
    barRow->setSpacing(0);
    m_sortButton = new QPushButton(sortTitle(m_index), bar);
    m_sortButton->setObjectName(QStringLiteral("hotelSortButton"));
    m_starButton = new QPushButton(QStringLiteral("星级价格"), bar);
    m_starButton->setObjectName(QStringLiteral("hotelStarPriceButton"));
    m_filterButton = new QPushButton(QStringLiteral("筛选"), bar);
    m_filterButton->setObjectName(QStringLiteral("hotelFilterButton"));
    for (QPushButton *button : {m_sortButton, m_starButton, m_filterButton}) {
        button->setFlat(true);
        button->setFont(RQFont::UIFontSizeOften3());
        barRow->addWidget(button, 1);
    }
    connect(m_sortButton, &QPushButton::clicked, this, [this] { openSortSheet(); });
    connect(m_starButton, &QPushButton::clicked, this, [this] { openStarPrice(); });
    connect(m_filterButton, &QPushButton::clicked, this, [this] { openFilter(); });
    setBottomView(bar);

    updateBarsForMapMode();
    setNeedCellLastLineOnPlainTableView(true);
    setRefreshingEnabled(true, RefreshHeader);
    setRefreshingEnabled(true, RefreshFooter);
    refreshHead();
    // "再刷新试试" of a failed first page asks for it again.
    setReloadCallBack([this] { reloadFirstPage(true); });
    reloadFirstPage(true);
}

void HotelListViewController::pressRightBarButton(QObject *)
{
    setIsShowMap(!m_isShowMap);
}

void HotelListViewController::updateSubviews()
{
    BaseTableViewController::updateSubviews();
    // The bar is as wide as the screen.
    if (m_cityButton)
        m_cityButton->setGeometry((width() - 200) / 2, 0, 200, 44);
    // Between the list's head and its bottom bar, over the table.
    if (m_hotelMapView) {
        m_hotelMapView->setGeometry(calculteTableViewFrame());
        m_hotelMapView->raise();
    }
}

void HotelListViewController::refreshHead()
{
    if (m_cityButton)
        m_cityButton->setTitle(m_push.cityInformation.name);
    const QString dates = QStringLiteral("住：%1\n离：%2")
                              .arg(m_push.checkInDate.dateStringWithFormatMMdd(), m_push.checkOutDate.dateStringWithFormatMMdd());
    if (m_dateButton)
        m_dateButton->setText(dates);
    if (m_keywordButton) {
        const QString keyword = m_push.hasSearchHotel ? m_push.searchHotel.objname : m_push.keys;
        m_keywordButton->setText(keyword.isEmpty() ? QStringLiteral("酒店名/商圈") : keyword);
        m_keywordButton->setStyleSheet(QStringLiteral("QPushButton { background: #f2f2f2; border: none; border-radius: 5px; text-align: left; padding: 0 8px; color: %1; }")
                                           .arg(keyword.isEmpty() ? RQColor::ordinaryMiddlingColor().name() : RQColor::importantBlackColor().name()));
    }
    if (m_sortButton)
        m_sortButton->setText(sortTitle(m_index));
}

bool HotelListViewController::hasMoreHotels() const
{
    return quint64(m_list.dataList.size()) < m_list.hoteltotal;
}

void HotelListViewController::reloadFirstPage(bool showLoading)
{
    m_list.setPageIndex(1);
    requestPage(1, showLoading);
}

void HotelListViewController::loadMore()
{
    // Always the next page: one without hotels adds nothing, and the page number still moves on.
    // After a failed first page the list starts again at page 1.
    const quint64 next = m_list.pageIndex();
    requestPage(next > 1 ? next : 1, false);
}

void HotelListViewController::reloadTableViewDataAndRequestData()
{
    if (isRefreshing())
        endRefreshing();
    // The list's own loading state already says a page is coming: ask at once.
    if (isLoadingStateWaiting()) {
        reloadFirstPage(true);
        return;
    }
    // The pulled header shows the reload over the rows still shown, and runs the pull's reload.
    beginRefreshing(RefreshHeader);
}

void HotelListViewController::refreshViewBeginRefreshingAction(qint64 action)
{
    if (action == RefreshFooter)
        loadMore();
    else
        reloadFirstPage(false);
}

void HotelListViewController::requestPage(quint64 page, bool showLoading)
{
    if (showLoading)
        setTableViewBackgroundViewWithLoadingState(RQWarningView::Loading);
    MultiHotelsParametric &p = m_parameters;
    p.checkInDate = m_push.checkInDate.dateString();
    p.checkOutDate = m_push.checkOutDate.dateString();
    p.cityCode = m_push.cityInformation.keys;
    if (distanceType() == 0) {
        // Located in the booking's city: distances are measured from the user.
        const RQReverseGeoCodeResult located = BaiduMapManager::geoCodeResult();
        if (located.location.isValid()) {
            m_push.latitude = QString::asprintf("%f", located.location.latitude());
            m_push.longitude = QString::asprintf("%f", located.location.longitude());
        }
    }
    if (m_push.hasSearchHotel && m_push.searchHotel.searchType == 103) {
        p.longitude = m_push.searchHotel.longitude;
        p.latitude = m_push.searchHotel.latitude;
    } else {
        // Nearest first needs a distance that can be measured.
        if (m_index == 2 && serviceStatu() == HotelFilterInfo::NotInCity) {
            m_index = 0;
            if (m_sortButton)
                m_sortButton->setText(sortTitle(m_index));
        }
        p.longitude = m_push.longitude;
        p.latitude = m_push.latitude;
    }
    p.pageNo = page;
    p.price = m_push.price;
    p.rankCode = m_push.rankCode;
    p.keyword = m_push.keys;
    p.pageSize = qMax<quint64>(p.pageSize, 15);
    p.payment = QStringLiteral("PAYMENT_ADVANCED");
    p.searchType = m_push.searchType;
    p.order = QString::number(m_index);

    // A newer request replaces the one in flight; its answer, should it still come, is dropped.
    if (m_operation)
        m_operation->cancel();
    // The map waits for its page.
    if (m_isShowMap)
        RQProgressHUB::showNoInteractionsLoadingWithText(QString());
    const quint64 generation = ++m_generation;
    QPointer<HotelListViewController> self(this);
    m_operation = MultiHotelsList::requestMultiHotelsWithParameters(
        p, m_isStandardTravel, this, [self, generation, page](bool success, const std::optional<MultiHotelsList> &list, const RQError &error) {
            if (!self || generation != self->m_generation)
                return;
            self->endRefreshing();
            if (success && list) {
                RQProgressHUB::dismiss();
                if (page > 1) {
                    // The count stays the first page's: the map says how many hotels there are.
                    self->m_list.dataList.append(list->dataList);
                } else {
                    self->m_list = *list;
                    self->refreshHead();
                }
                self->m_list.setPageIndex(page + 1);
                if (self->m_isShowMap)
                    self->refreshMapWithPage();
                self->setTableViewBackgroundViewWithLoadingState(self->m_list.dataList.isEmpty() ? RQWarningView::NoData
                                                                                                 : RQWarningView::Hidden);
                self->tableView()->reloadData();
                return;
            }
            if (page < 2) {
                self->m_list = MultiHotelsList();
                self->tableView()->reloadData();
                if (self->m_isShowMap)
                    self->showAnnotationsWithHotelInformations(self->m_list.dataList, self->m_isShowAddress);
            }
            RQProgressHUB::showInfoWithText(error.domain());
            if (page < 2)
                self->setTableViewBackgroundViewWithError(error);
        });
}

int HotelListViewController::numberOfSectionsInTableView(RQTableView *)
{
    return 1;
}

int HotelListViewController::tableViewNumberOfRowsInSection(RQTableView *, int)
{
    return int(m_list.dataList.size());
}

double HotelListViewController::tableViewHeightForRowAtIndexPath(RQTableView *, const RQIndexPath &)
{
    return HotelListCell::kHeight;
}

BaseTableViewCell *HotelListViewController::tableViewCellForRowAtIndexPath(RQTableView *, const RQIndexPath &indexPath)
{
    auto *cell = new HotelListCell();
    cell->setObjectName(QStringLiteral("hotelListCell%1").arg(indexPath.row));
    cell->setType(distanceType());
    if (indexPath.row >= 0 && indexPath.row < m_list.dataList.size())
        cell->setDataSource(m_list.dataList.at(indexPath.row), true);
    return cell;
}

void HotelListViewController::tableViewDidSelectRowAtIndexPath(RQTableView *, const RQIndexPath &indexPath)
{
    selectHotelAtRow(indexPath.row);
}

void HotelListViewController::selectHotelAtRow(int row)
{
    if (row < 0 || row >= m_list.dataList.size() || !navigationController())
        return;
    HotelPushInformation copy = m_push;
    copy.singleHotelInfo = m_list.dataList.at(row);
    navigationController()->pushViewController(new HotelDetailsViewController(copy), true);
}

void HotelListViewController::chooseSortIndex(qint64 index)
{
    if (index == 2 && serviceStatu() == HotelFilterInfo::LocationOff) {
        BaiduMapManager::alertOpenMapSettingWithCompleteBlock({});
        return;
    }
    if (index == 2 && serviceStatu() == HotelFilterInfo::NotInCity && !(m_push.hasSearchHotel && m_push.searchHotel.searchType == 103)) {
        RQProgressHUB::showWithText(QStringLiteral("定位失败"));
        return;
    }
    m_index = index;
    refreshHead();
    reloadTableViewDataAndRequestData();
}

void HotelListViewController::openSortSheet()
{
    QStringList items{sortTitle(0), sortTitle(1)};
    // With location off the order is still offered: choosing it asks for the location settings.
    if (serviceStatu() != HotelFilterInfo::NotInCity || (m_push.hasSearchHotel && m_push.searchHotel.searchType == 103))
        items << sortTitle(2);
    // The sheet is titled with the current order.
    const QString title = m_index >= 0 && m_index < items.size() ? items.at(m_index) : QString();
    auto *sheet = QrnActionSheet::initSheetWithTitle(title, 0, items);
    sheet->setObjectName(QStringLiteral("hotelSortSheet"));
    QPointer<HotelListViewController> self(this);
    sheet->didFinishSelectIndex([self](qint64 index, const QString &) {
        if (self && index >= 0)
            self->chooseSortIndex(index);
    });
    sheet->show();
}

void HotelListViewController::chooseDates(const RQDate &checkIn, const RQDate &checkOut)
{
    if (!m_push.setStayDates(checkIn, checkOut))
        return;
    refreshHead();
    reloadTableViewDataAndRequestData();
}

void HotelListViewController::openCalendar()
{
    QPointer<HotelListViewController> self(this);
    HotelStayPickers::openCalendar(this, m_push.checkInDate, m_push.checkOutDate, [self](const RQDate &checkIn, const RQDate &checkOut) {
        self->chooseDates(checkIn, checkOut);
    });
}

void HotelListViewController::chooseKeyword(const RQSearchHotel &keyword)
{
    m_push.latitude = keyword.latitude;
    m_push.longitude = keyword.longitude;
    m_push.searchType = keyword.searchType;
    m_push.keys = keyword.objname;
    m_push.searchHotel = keyword;
    m_push.hasSearchHotel = true;
    if (keyword.searchType == 103) {
        m_index = 2;
        m_parameters.distance = QStringLiteral("3");
        m_push.keys = QString();
    } else if (m_index == 2 && serviceStatu() == HotelFilterInfo::NotInCity) {
        m_index = 0;
    }
    refreshHead();
    reloadTableViewDataAndRequestData();
}

void HotelListViewController::openKeywordSearch()
{
    QPointer<HotelListViewController> self(this);
    RQScreenRegistry::pushScreen(navigationController(), QStringLiteral("HotelKeysSearchViewController"),
                                 {{QStringLiteral("hotelPushInformation"), QVariant::fromValue(std::make_shared<HotelPushInformation>(m_push))}},
                                 [self](const QVariant &result) {
                                     const auto chosen = BaseEntity::dataWithJsonDictonary<RQSearchHotel>(result.toMap());
                                     if (self && chosen)
                                         self->chooseKeyword(*chosen);
                                 });
}

void HotelListViewController::chooseCity(const RQCityEntity &city)
{
    const CityInformation chosen = CityInformation::dataWithCityEntity(city);
    if (chosen.keys == m_push.cityInformation.keys && !m_list.dataList.isEmpty())
        return;
    m_push.cityInformation = chosen;
    m_parameters.latitudemap = QString();
    m_parameters.longitudemap = QString();
    m_push.longitude = QString();
    m_push.latitude = QString();
    m_push.searchHotel = RQSearchHotel();
    m_push.hasSearchHotel = false;
    // The map starts afresh in the new city: no destination, the tip again, the city counted.
    m_isShowAddress = false;
    m_centerCoordinate = RQGeoCoordinate(0, 0);
    m_centerAddress = chosen.name;
    ++m_geocodeRequest;
    m_topTipTimer.stop();
    if (m_hotelMapView)
        m_hotelMapView->showTopTip();
    clearFilterData();
    reloadTableViewDataAndRequestData();
}

void HotelListViewController::clearFilterData()
{
    m_push.price = QString();
    m_push.rankCode = QString();
    m_push.starPrice = QString();
    m_push.filterArray.clear();
    m_push.keys = QString();
    m_parameters.businessarea = QString();
    m_parameters.brandname = QString();
    m_parameters.distance = QString();
    m_parameters.order = QString();
    // The next filter panel fetches the city's business areas and brands again.
    m_filterInfo.reset();
    m_index = 0;
    refreshHead();
}

void HotelListViewController::setDefaultDistance()
{
    if (m_parameters.distance.isEmpty())
        m_parameters.distance = QStringLiteral("3");
}

void HotelListViewController::clearMapData()
{
    m_centerCoordinate = RQGeoCoordinate(0, 0);
    m_centerAddress.clear();
    m_isShowAddress = false;
    m_parameters.latitudemap = QString();
    m_parameters.longitudemap = QString();
    // An address still on its way belongs to the point forgotten.
    ++m_geocodeRequest;
}

void HotelListViewController::openCityPicker()
{
    QPointer<HotelListViewController> self(this);
    HotelStayPickers::openCityPicker(this, [self](const RQCityEntity &city) { self->chooseCity(city); });
}

bool HotelListViewController::isLocatedInBookingCity() const
{
    if (!BaiduMapManager::isOpenUserDeviceLocation())
        return false;
    const RQReverseGeoCodeResult located = BaiduMapManager::geoCodeResult();
    if (located.isEmpty())
        return false;
    const auto city = hotelCityNamed(located.addressDetail.city);
    return city && city->key == m_push.cityInformation.keys;
}

qint64 HotelListViewController::distanceType() const
{
    if (!m_parameters.latitudemap.isEmpty() && !m_parameters.longitudemap.isEmpty())
        return 1;
    if (m_push.hasSearchHotel && m_push.searchHotel.searchType == 103)
        return 3;
    // "距您" only when the distances are measured from the user, located in the booking's city.
    return isLocatedInBookingCity() ? 0 : 4;
}

qint64 HotelListViewController::serviceStatu() const
{
    // A point set on the map can always be measured from.
    if (!m_parameters.latitudemap.isEmpty() && !m_parameters.longitudemap.isEmpty())
        return HotelFilterInfo::HasReferencePoint;
    if (!BaiduMapManager::isOpenUserDeviceLocation())
        return HotelFilterInfo::LocationOff;
    return isLocatedInBookingCity() ? HotelFilterInfo::HasReferencePoint : HotelFilterInfo::NotInCity;
}

void HotelListViewController::openStarPrice()
{
    auto *panel = new HotelStarPriceFilterView();
    QPointer<HotelListViewController> self(this);
    panel->setDelegate([self](HotelStarPriceFilterView *, const QString &price, const QString &rankCode, const QList<qint64> &tags,
                              const QString &description) {
        if (!self)
            return;
        self->m_push.setStarPrice(price, rankCode, tags, description);
        self->m_isStandardTravel = price.isEmpty();
        self->reloadTableViewDataAndRequestData();
    });
    panel->showWithSelectedButtons(m_push.filterArray);
}

void HotelListViewController::openFilter()
{
    if (m_filterInfo) {
        showFilterView();
        return;
    }
    RQProgressHUB::showLoadingWithText(QStringLiteral("请等待..."));
    QPointer<HotelListViewController> self(this);
    const QString city = m_push.cityInformation.keys;
    RQHTTPRequestTravel::requestHotelAreaAndBrandWithCityCode(city, this, [self, city](bool success, const ResponseData &response, const RQError &error) {
        if (!self)
            return;
        if (!success) {
            RQProgressHUB::showInfoWithText(error.domain());
            return;
        }
        RQProgressHUB::dismiss();
        // The city changed while the answer was on its way: it belongs to the old one.
        if (city != self->m_push.cityInformation.keys)
            return;
        self->m_filterInfo = HotelFilterInfo::dataWithJsonDictonary(response.rspData);
        self->showFilterView();
    });
}

void HotelListViewController::showFilterView()
{
    if (!m_filterInfo)
        return;
    m_filterInfo->distanceServiceStatu = serviceStatu();
    auto *panel = new HotelFilterView();
    QPointer<HotelListViewController> self(this);
    panel->setDelegate([self] {
        if (!self || !self->m_filterInfo)
            return;
        self->m_parameters.businessarea = self->m_filterInfo->filterBusinessArea();
        // A business area replaces a point chosen on the map.
        if (!self->m_parameters.businessarea.isEmpty())
            self->clearMapData();
        self->m_parameters.brandname = self->m_filterInfo->filterBrand();
        self->m_parameters.distance = self->m_filterInfo->filterDistance();
        self->reloadTableViewDataAndRequestData();
    });
    panel->showWithHotelFilterInfo(&*m_filterInfo);
}

void HotelListViewController::viewWillAppear(bool animated)
{
    BaseTableViewController::viewWillAppear(animated);
    if (m_baiduManager)
        m_baiduManager->setDelegate(this);
}

void HotelListViewController::viewWillDisappear(bool animated)
{
    BaseTableViewController::viewWillDisappear(animated);
    if (m_baiduManager)
        m_baiduManager->setDelegate(nullptr);
    if (m_mapView)
        m_mapView->viewWillDisappear();
}

void HotelListViewController::updateBarsForMapMode()
{
    setRightBarButtonWithTitle(QString(), m_isShowMap ? QStringLiteral("hotel_list_icon") : QStringLiteral("map"));
    // The map has no order of its own: its two buttons share the bar.
    if (m_sortButton)
        m_sortButton->setVisible(!m_isShowMap);
}

void HotelListViewController::makeMapPanel()
{
    m_hotelMapView = new RQHotelMapView(this);
    connect(m_hotelMapView->myLoctionBtn(), &QPushButton::clicked, this, [this] { myLocationBtnClick(); });
    connect(m_hotelMapView->loadMoreBtn(), &QPushButton::clicked, this, [this] { loadMoreBtnClick(); });
    m_mapView = new RQRouteMapView(m_hotelMapView->mapBgView());
    m_mapView->setObjectName(QStringLiteral("hotelMapView"));
    m_hotelMapView->setMapView(m_mapView);
    m_hotelMapView->setGeometry(calculteTableViewFrame());
    m_mapView->setZoomLevel(kZoomLevel);
    connect(m_mapView, &RQRouteMapView::longPressed, this, &HotelListViewController::mapViewOnLongClick);
    connect(m_mapView, &RQRouteMapView::bubbleTapped, this, [this](int index) {
        if (!m_mapView || index < 0 || index >= m_mapView->pointAnnotations().size())
            return;
        const QVariant hotel = m_mapView->pointAnnotations().at(index).data;
        if (hotel.isValid())
            paopaoBtnClick(hotel.toInt());
    });
}

void HotelListViewController::setIsShowMap(bool show)
{
    if (show && !m_hotelMapView)
        makeMapPanel();
    m_isShowMap = show;
    if (m_hotelMapView) {
        m_hotelMapView->setVisible(show);
        if (show) {
            updateSubviews();
            showBottomTipLabel();
            showAnnotationsWithHotelInformations(m_list.dataList, m_isShowAddress);
            if (!m_mapView->pointAnnotations().isEmpty()) {
                // The destination's bubble opens; the hotels are all shown.
                if (m_isShowAddress)
                    m_mapView->selectPointAnnotation(0);
                m_mapView->showAllPointAnnotations();
            }
        }
    }
    updateBarsForMapMode();
}

void HotelListViewController::refreshMapWithPage()
{
    showBottomTipLabel();
    showAnnotationsWithHotelInformations(m_list.dataList, m_isShowAddress);
    if (m_mapView && !m_mapView->pointAnnotations().isEmpty()) {
        m_mapView->selectPointAnnotation(0);
        m_mapView->showAllPointAnnotations();
    }
}

QString HotelListViewController::bottomTipText() const
{
    const QString place = !m_centerAddress.isEmpty() ? m_centerAddress : m_push.cityInformation.name;
    if (place.isEmpty())
        return {};
    return QStringLiteral("%1 %2家酒店").arg(place).arg(m_list.hoteltotal);
}

void HotelListViewController::showBottomTipLabel()
{
    if (m_hotelMapView)
        m_hotelMapView->setBottomTipText(bottomTipText());
}

void HotelListViewController::showAnnotationsWithHotelInformations(const QList<SingleHotel> &hotels, bool isShowAddress)
{
    if (!m_mapView)
        return;
    m_mapView->removePointAnnotations();
    QList<RQMapPointAnnotation> marks;
    // A destination without a point (the location still to come) has no place to be drawn.
    if (isShowAddress && m_centerCoordinate.isValid() && (m_centerCoordinate.latitude() != 0 || m_centerCoordinate.longitude() != 0)) {
        RQMapPointAnnotation destination;
        destination.style = RQMapPointAnnotation::Destination;
        destination.coordinate = m_centerCoordinate;
        destination.title = m_centerAddress;
        destination.bubbleLines = {m_centerAddress.isEmpty() ? QStringLiteral("未获取到位置信息") : m_centerAddress};
        marks.append(destination);
    }
    m_mapHotels.clear();
    for (const SingleHotel &hotel : hotels) {
        const RQHotelMapItem item = RQHotelMapItem::fromMap({{QStringLiteral("hotelname"), hotel.hotelname},
                                                              {QStringLiteral("rankName"), hotel.rankName},
                                                              {QStringLiteral("hoteladdr"), hotel.hoteladdr},
                                                              {QStringLiteral("minrate"), hotel.minrate},
                                                              {QStringLiteral("latitude"), hotel.latitude},
                                                              {QStringLiteral("longitude"), hotel.longitude}});
        if (!item.hasPosition())
            continue;
        RQMapPointAnnotation tag;
        tag.style = RQMapPointAnnotation::PriceTag;
        tag.coordinate = item.coordinate;
        tag.title = item.name;
        tag.subtitle = item.address;
        tag.tagText = item.priceTagText();
        tag.bubbleLines = item.bubbleLines();
        // The bubble opens the hotel of this position among the price tags.
        tag.data = int(m_mapHotels.size());
        marks.append(tag);
        m_mapHotels.append(hotel);
    }
    m_mapView->addPointAnnotations(marks);
    if (!m_mapView->pointAnnotations().isEmpty())
        m_mapView->setCenterCoordinate(m_mapView->pointAnnotations().first().coordinate);
    else if (m_centerCoordinate.isValid() && m_centerCoordinate.longitude() != 0)
        m_mapView->setCenterCoordinate(m_centerCoordinate);
    else
        baiduLocationWithCityName(m_push.cityInformation.name);
}

void HotelListViewController::paopaoBtnClick(int index)
{
    if (index < 0 || index >= m_mapHotels.size() || !navigationController())
        return;
    HotelPushInformation copy = m_push;
    copy.singleHotelInfo = m_mapHotels.at(index);
    navigationController()->pushViewController(new HotelDetailsViewController(copy), true);
}

void HotelListViewController::loadMoreBtnClick()
{
    RQProgressHUB::showNoInteractionsLoadingWithText(QString());
    loadMore();
}

void HotelListViewController::myLocationBtnClick()
{
    m_isShowAddress = true;
    if (!BaiduMapManager::isOpenUserDeviceLocation()) {
        BaiduMapManager::alertOpenMapSettingWithCompleteBlock({});
        return;
    }
    RQProgressHUB::showNoInteractionsLoadingWithText(QString());
    BaiduMapManager::replaceLocator(m_baiduManager, this, this)->startLocationAndCheckLocationService();
}

void HotelListViewController::startLocationWithResult(const RQReverseGeoCodeResult &result)
{
    RQProgressHUB::dismiss();
    if (result.addressDetail.city.isEmpty()) {
        // A position without a city is no search centre; the wait ends all the same.
        RQProgressHUB::showInfoWithText(QStringLiteral("位置信息获取失败"));
        return;
    }
    const auto city = hotelCityNamed(result.addressDetail.city);
    if (city) {
        m_push.cityInformation.keys = city->key;
        clearFilterData();
    }
    m_centerCoordinate = result.location;
    m_centerAddress = result.address;
    if (!m_isShowMap)
        return;
    m_push.cityInformation.name = city ? city->name : QString();
    m_isShowAddress = true;
    reloadAroundCenter();
}

void HotelListViewController::didFailedWithError(const RQError &)
{
    RQProgressHUB::dismiss();
    if (m_isShowAddress)
        RQProgressHUB::showInfoWithText(QStringLiteral("定位失败"));
    m_isShowAddress = false;
}

void HotelListViewController::mapViewOnLongClick(const RQGeoCoordinate &coordinate)
{
    if (m_isLongClick || !coordinate.isValid())
        return;
    m_isLongClick = true;
    m_longClickTimer.start();
    clearFilterData();
    setDefaultDistance();
    m_index = 2;
    refreshHead();
    if (m_hotelMapView && !m_hotelMapView->topTipLabel()->isHidden() && !m_topTipTimer.isActive())
        m_topTipTimer.start();
    m_isShowAddress = true;
    m_centerCoordinate = coordinate;
    m_parameters.latitudemap = QString::asprintf("%f", coordinate.latitude());
    m_parameters.longitudemap = QString::asprintf("%f", coordinate.longitude());
    baiduLocationWithCoordinate(coordinate);
}

void HotelListViewController::hiddenHotelMapViewTopTipLabel()
{
    if (m_hotelMapView)
        m_hotelMapView->fadeOutTopTip();
}

void HotelListViewController::baiduLocationWithCoordinate(const RQGeoCoordinate &coordinate)
{
    const auto provider = BaiduMapManager::geocodeProvider();
    if (!provider) {
        m_centerAddress.clear();
        RQProgressHUB::showInfoWithText(QStringLiteral("位置信息获取失败"));
        return;
    }
    const quint64 request = ++m_geocodeRequest;
    QPointer<HotelListViewController> self(this);
    provider->reverseGeocode(coordinate, [self, request](const RQReverseGeoCodeResult &result, int errorCode) {
        if (!self || self->m_geocodeRequest != request)
            return;
        if (errorCode != 0 || result.addressDetail.city.isEmpty()) {
            // The point stays where it was pressed, without an address; nothing is loaded.
            self->m_centerAddress.clear();
            RQProgressHUB::showInfoWithText(QStringLiteral("位置信息获取失败"));
            if (self->m_isShowMap) {
                self->showBottomTipLabel();
                self->showAnnotationsWithHotelInformations(self->m_list.dataList, self->m_isShowAddress);
            }
            return;
        }
        const auto city = hotelCityNamed(result.addressDetail.city);
        self->m_centerAddress = result.address;
        self->m_push.cityInformation.name = city ? city->name : QString();
        if (city)
            self->m_push.cityInformation.keys = city->key;
        if (result.location.isValid())
            self->m_centerCoordinate = result.location;
        if (self->m_isShowMap)
            self->reloadAroundCenter();
        else
            self->refreshHead();
    });
}

void HotelListViewController::baiduLocationWithCityName(const QString &cityName)
{
    const auto provider = BaiduMapManager::geocodeProvider();
    const quint64 request = ++m_geocodeRequest;
    QPointer<HotelListViewController> self(this);
    const auto centre = [self, request](const RQGeoCoordinate &found) {
        if (!self || self->m_geocodeRequest != request)
            return;
        self->m_centerCoordinate = found;
        if (self->m_mapView) {
            self->m_mapView->setCenterCoordinate(found);
            self->m_mapView->setZoomLevel(kZoomLevel);
        }
    };
    const RQGeoCoordinate fallback(kFallbackLatitude, kFallbackLongitude);
    if (!provider) {
        centre(fallback);
        return;
    }
    provider->geocode(cityName, [centre, fallback](const RQGeocodeProvider::GeoCodeResult &result, int errorCode) {
        centre(errorCode == 0 && result.location.isValid() ? result.location : fallback);
    });
}

void HotelListViewController::reloadAroundCenter()
{
    const QString latitude = QString::asprintf("%f", m_centerCoordinate.latitude());
    const QString longitude = QString::asprintf("%f", m_centerCoordinate.longitude());
    m_parameters.latitudemap = latitude;
    m_parameters.longitudemap = longitude;
    m_push.latitude = latitude;
    m_push.longitude = longitude;
    setDefaultDistance();
    refreshHead();
    reloadFirstPage(true);
}

#include "moc_HotelListViewController.cpp"
