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
#include "RQHotelMapViewController.h"
#include "RQHTTPTask.h"
#include "RQProgressHUB.h"
#include "RQScreenRegistry.h"
#include "RQTableView.h"
#include "RQWarningView.h"

#include <QGeoCoordinate>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QLabel>
#include <QPushButton>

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
    setTitle(m_push.cityInformation.name);
    setRightBarButtonWithTitle(QStringLiteral("地图"), QStringLiteral("map"));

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

    setNeedCellLastLineOnPlainTableView(true);
    setRefreshingEnabled(true, RefreshHeader);
    setRefreshingEnabled(true, RefreshFooter);
    refreshHead();
    reloadFirstPage(true);
}

void HotelListViewController::pressRightBarButton(QObject *)
{
    openMap();
}

void HotelListViewController::refreshHead()
{
    setTitle(m_push.cityInformation.name);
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
    // The server said how many it found; past that there is nothing to ask for.
    if (!hasMoreHotels()) {
        endRefreshing();
        return;
    }
    requestPage(qMax<quint64>(m_list.pageIndex(), 2), false);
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
    if (!(m_push.hasSearchHotel && m_push.searchHotel.searchType == 103) && m_push.latitude.isEmpty()) {
        // Located in the booking's city: distances are measured from the user.
        const RQReverseGeoCodeResult located = BaiduMapManager::geoCodeResult();
        const auto city = located.isEmpty() ? std::nullopt
                                            : RQCityListManager::share()->hotelGroupList().searchCityEntityWithCityName(located.addressDetail.city);
        if (city && city->key == m_push.cityInformation.keys && located.location.isValid()) {
            m_push.latitude = QString::asprintf("%f", located.location.latitude());
            m_push.longitude = QString::asprintf("%f", located.location.longitude());
        }
    }
    if (m_push.hasSearchHotel && m_push.searchHotel.searchType == 103) {
        p.longitude = m_push.searchHotel.longitude;
        p.latitude = m_push.searchHotel.latitude;
    } else {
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
                    self->m_list.dataList.append(list->dataList);
                    // A page without hotels ends the list, whatever count the server gave.
                    self->m_list.hoteltotal = list->dataList.isEmpty() ? quint64(self->m_list.dataList.size()) : list->hoteltotal;
                } else {
                    self->m_list = *list;
                    self->refreshHead();
                }
                self->m_list.setPageIndex(page + 1);
                self->setTableViewBackgroundViewWithLoadingState(self->m_list.dataList.isEmpty() ? RQWarningView::NoData
                                                                                                 : RQWarningView::Hidden);
                self->tableView()->reloadData();
                if (self->m_map)
                    self->m_map->showHotels(self->hotelsForMap(), qint64(self->m_list.hoteltotal));
                return;
            }
            if (page < 2) {
                self->m_list = MultiHotelsList();
                self->tableView()->reloadData();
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

QVariantList HotelListViewController::hotelsForMap() const
{
    QVariantList hotels;
    for (const SingleHotel &hotel : m_list.dataList)
        hotels.append(RQEntityMapper::toJson(&SingleHotel::staticMetaObject, &hotel).toVariantMap());
    return hotels;
}

void HotelListViewController::openMap()
{
    if (!navigationController())
        return;
    QVariantMap arguments{{QStringLiteral("hotels"), hotelsForMap()},
                          {QStringLiteral("hoteltotal"), qint64(m_list.hoteltotal)},
                          {QStringLiteral("cityName"), m_push.cityInformation.name},
                          {QStringLiteral("hotelPushInformation"), QVariant::fromValue(std::make_shared<HotelPushInformation>(m_push))}};
    // The point chosen on an earlier map is still the search centre: the map shows it again.
    if (!m_parameters.latitudemap.isEmpty() && !m_parameters.longitudemap.isEmpty()) {
        arguments.insert(QStringLiteral("centerCoordinate"),
                         QVariant::fromValue(QGeoCoordinate(m_parameters.latitudemap.toDouble(), m_parameters.longitudemap.toDouble())));
        arguments.insert(QStringLiteral("centerAddress"), m_centerAddress);
    }
    auto *map = qobject_cast<RQHotelMapViewController *>(RQScreenRegistry::makeScreen(kMapScreenName, arguments));
    if (!map) {
        RQProgressHUB::showWithText(QStringLiteral("该功能暂未开放"));
        return;
    }
    m_map = map;
    // "更多酒店" on the map loads the list's next page; every page the list gets goes to the map.
    connect(map, &RQHotelMapViewController::loadMoreRequested, this, &HotelListViewController::loadMoreForMap);
    // A point pressed on the map or the user's position becomes the search centre of the list.
    connect(map, &RQHotelMapViewController::destinationPressed, this, &HotelListViewController::mapDestinationPressed);
    connect(map, &RQHotelMapViewController::destinationChanged, this, &HotelListViewController::mapDestinationChanged);
    navigationController()->pushViewController(map, true);
}

void HotelListViewController::loadMoreForMap()
{
    if (hasMoreHotels())
        loadMore();
    else if (m_map)
        m_map->showHotels(hotelsForMap(), qint64(m_list.hoteltotal));
}

void HotelListViewController::chooseSortIndex(qint64 index)
{
    if (index == 2 && m_push.latitude.isEmpty() && !(m_push.hasSearchHotel && m_push.searchHotel.searchType == 103)) {
        RQProgressHUB::showWithText(QStringLiteral("定位失败"));
        return;
    }
    m_index = index;
    refreshHead();
    reloadFirstPage(true);
}

void HotelListViewController::openSortSheet()
{
    QStringList items{sortTitle(0), sortTitle(1)};
    if (!m_push.latitude.isEmpty() || (m_push.hasSearchHotel && m_push.searchHotel.searchType == 103))
        items << sortTitle(2);
    auto *sheet = QrnActionSheet::initSheetWithTitle(QStringLiteral("排序"), 0, items);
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
    reloadFirstPage(true);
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
    } else if (m_index == 2 && m_push.latitude.isEmpty()) {
        m_index = 0;
    }
    refreshHead();
    reloadFirstPage(true);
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
    m_centerAddress.clear();
    if (m_map)
        m_map->clearMapData();
    clearFilterData();
    reloadFirstPage(true);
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
    if (!m_parameters.latitudemap.isEmpty()) {
        // The point was the state's position too: the next page measures from the user again.
        m_push.latitude = QString();
        m_push.longitude = QString();
    }
    m_centerAddress.clear();
    m_parameters.latitudemap = QString();
    m_parameters.longitudemap = QString();
    if (m_map)
        m_map->clearMapData();
}

void HotelListViewController::mapDestinationPressed(const QVariantMap &point)
{
    clearFilterData();
    setDefaultDistance();
    m_index = 2;
    refreshHead();
    m_parameters.latitudemap = point.value(QStringLiteral("latitude")).toString();
    m_parameters.longitudemap = point.value(QStringLiteral("longitude")).toString();
}

void HotelListViewController::mapDestinationChanged(const QVariantMap &destination)
{
    const QString cityCode = destination.value(QStringLiteral("cityCode")).toString();
    if (!cityCode.isEmpty()) {
        m_push.cityInformation.keys = cityCode;
        // The user's own position starts afresh in its city; a pressed point cleared them already.
        if (destination.value(QStringLiteral("ownPosition")).toBool())
            clearFilterData();
    }
    m_push.cityInformation.name = destination.value(QStringLiteral("cityName")).toString();
    m_centerAddress = destination.value(QStringLiteral("address")).toString();
    const QString latitude = destination.value(QStringLiteral("latitude")).toString();
    const QString longitude = destination.value(QStringLiteral("longitude")).toString();
    m_parameters.latitudemap = latitude;
    m_parameters.longitudemap = longitude;
    m_push.latitude = latitude;
    m_push.longitude = longitude;
    setDefaultDistance();
    refreshHead();
    // The map waits for the page it asked for.
    if (m_map && m_map->isVisible())
        RQProgressHUB::showLoadingCannotGoBackWithText(QString());
    reloadFirstPage(true);
}

void HotelListViewController::openCityPicker()
{
    QPointer<HotelListViewController> self(this);
    HotelStayPickers::openCityPicker(this, [self](const RQCityEntity &city) { self->chooseCity(city); });
}

qint64 HotelListViewController::distanceType() const
{
    if (!m_parameters.latitudemap.isEmpty() && !m_parameters.longitudemap.isEmpty())
        return 1;
    if (m_push.hasSearchHotel && m_push.searchHotel.searchType == 103)
        return 3;
    return m_push.latitude.isEmpty() ? 4 : 0;
}

qint64 HotelListViewController::serviceStatu() const
{
    if (!BaiduMapManager::isOpenUserDeviceLocation())
        return HotelFilterInfo::LocationOff;
    const bool place = m_push.hasSearchHotel && m_push.searchHotel.searchType == 103;
    if (place || !m_push.latitude.isEmpty() || !m_parameters.latitudemap.isEmpty())
        return HotelFilterInfo::HasReferencePoint;
    return HotelFilterInfo::NotInCity;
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
        self->reloadFirstPage(true);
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
        self->reloadFirstPage(true);
    });
    panel->showWithHotelFilterInfo(&*m_filterInfo);
}

#include "moc_HotelListViewController.cpp"
