#include "HotelKeysSearchViewController.h"

#include "BaiduMapManager.h"
#include "BaseNavigationController.h"
#include "BaseTableViewCell.h"
#include "HotelKeysView.h"
#include "RQActivityIndicatorView.h"
#include "RQClearButton.h"
#include "RQColor.h"
#include "RQHotelKeyCell.h"
#include "RQNavigationItem.h"
#include "RQHTTPRequestTravel.h"
#include "RQProgressHUB.h"
#include "RQScreenRegistry.h"
#include "RQSearchHotelList.h"
#include "RQTableView.h"
#include "RQTextInputCheck.h"
#include "RQWarningView.h"

#include <QLabel>
#include <QLineEdit>

QList<RQSearchHotel> HotelKeysSearchViewController::placesOf(const QList<MapPoi> &found)
{
    QList<RQSearchHotel> places;
    QStringList names;
    for (const MapPoi &poi : found) {
        // One row per name: the map may give the same place twice.
        if (poi.name.isEmpty() || names.contains(poi.name))
            continue;
        names << poi.name;
        RQSearchHotel place;
        place.objname = poi.name;
        place.searchType = 103;
        place.latitude = QString::asprintf("%f", poi.pt.latitude());
        place.longitude = QString::asprintf("%f", poi.pt.longitude());
        places << place;
    }
    return places;
}

HotelKeysSearchViewController::HotelKeysSearchViewController(std::shared_ptr<const HotelPushInformation> push, QWidget *parent)
    : BaseTableViewController(parent), m_push(push ? std::move(push) : std::make_shared<const HotelPushInformation>())
{
    setObjectName(kScreenName);
}

HotelKeysSearchViewController::HotelKeysSearchViewController(const HotelPushInformation &push, QWidget *parent)
    : HotelKeysSearchViewController(std::make_shared<const HotelPushInformation>(push), parent)
{
}

QList<RQHotelKeyEntity> HotelKeysSearchViewController::keyGroupsWithFilterInfo(const HotelFilterInfo &info)
{
    QList<RQHotelKeyEntity> groups;
    RQHotelKeyEntity areas{QStringLiteral("商圈"), QStringLiteral("trading area_icon"), {}};
    for (const HotelBusinessArea &area : info.businessAreas) {
        if (!area.businessareaname.isEmpty())
            areas.keyArray << area.businessareaname;
    }
    if (!areas.keyArray.isEmpty())
        groups << areas;
    RQHotelKeyEntity brands{QStringLiteral("品牌"), QStringLiteral("hotel_icon"), {}};
    for (const HotelBrand &brand : info.brands) {
        if (!brand.brandname.isEmpty())
            brands.keyArray << brand.brandname;
    }
    if (!brands.keyArray.isEmpty())
        groups << brands;
    return groups;
}

void HotelKeysSearchViewController::viewDidLoad()
{
    BaseTableViewController::viewDidLoad();
    // The search field is the navigation bar's title, its spinner inside it at the right.
    m_searchBar = new QLineEdit(navigationItem()->barView());
    m_searchBar->setObjectName(QStringLiteral("hotelKeysSearchBar"));
    RQTextInputCheck::setSearchBarField(m_searchBar);
    m_searchBar->setPlaceholderText(QStringLiteral("搜索"));
    RQClearButton::setMode(m_searchBar, RQClearButton::WhileEditing);
    m_searchBar->setStyleSheet(QStringLiteral("QLineEdit { background: white; border: 1px solid %1; border-radius: 5px; padding: 4px 28px 4px 8px; }")
                                   .arg(RQColor::navigationBarColor().name()));
    m_activityView = new RQActivityIndicatorView(m_searchBar);
    m_activityView->setObjectName(QStringLiteral("hotelKeysActivity"));

    m_topKeyView = new HotelKeysView(this);
    m_topKeyView->setDelegate([this](const QString &text) {
        m_searchBar->setText(text);
        searchText(text);
    });
    m_topKeyView->hide();

    // Every change of the text searches at once; a key sets the text and searches the same way.
    connect(m_searchBar, &QLineEdit::textEdited, this, [this](const QString &text) { searchText(text); });
    // It searches as it is typed; Return ends the typing, and the keyboard's bar goes with it.
    connect(m_searchBar, &QLineEdit::returnPressed, m_searchBar, &QWidget::clearFocus);
    connect(m_searchBar, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (text.isEmpty() && !m_text.isEmpty())
            searchText(text);
    });
    updateSubviews();

    setNeedCellLastLineOnPlainTableView(true);
    const QString previous = m_push->hasSearchHotel ? m_push->searchHotel.objname : QString();
    m_searchBar->setText(previous);
    searchText(previous);
    requestAreasAndBrands();
}

void HotelKeysSearchViewController::requestAreasAndBrands()
{
    setTableViewBackgroundViewWithLoadingState(RQWarningView::Loading);
    QPointer<HotelKeysSearchViewController> self(this);
    RQHTTPRequestTravel::requestHotelAreaAndBrandWithCityCode(
        m_push->cityInformation.keys, this, [self](bool success, const ResponseData &response, const RQError &error) {
            if (!self)
                return;
            if (!success) {
                RQProgressHUB::showInfoWithText(error.domain());
                self->setTableViewBackgroundViewWithLoadingState(RQWarningView::NoData);
                return;
            }
            self->setTableViewBackgroundViewWithLoadingState(RQWarningView::Hidden);
            self->m_filterInfo = HotelFilterInfo::dataWithJsonDictonary(response.rspData);
            self->m_keysDataArray = keyGroupsWithFilterInfo(*self->m_filterInfo);
            self->m_topKeyView->setFixedWidth(self->tableView()->width());
            self->m_topKeyView->setKeysDataArray(self->m_keysDataArray);
            if (self->m_keysDataArray.isEmpty())
                self->setTableViewBackgroundViewWithLoadingState(RQWarningView::NoData);
            // Results already on screen keep the keys hidden.
            self->showKeys(self->m_dataSource.isEmpty() && self->m_text.isEmpty());
        });
}

void HotelKeysSearchViewController::showKeys(bool shown)
{
    if (!tableView())
        return;
    // The groups stay the table's header; hidden they take no room.
    const bool visible = shown && !m_keysDataArray.isEmpty();
    m_keysShown = visible;
    m_topKeyView->setFixedHeight(visible ? HotelKeysView::computeHeightWithKeysArray(m_keysDataArray) : 0);
    m_topKeyView->setVisible(visible);
    tableView()->setTableHeaderView(m_topKeyView);
}

bool HotelKeysSearchViewController::isSearching() const
{
    return m_activityView && m_activityView->isAnimating();
}

void HotelKeysSearchViewController::updateSubviews()
{
    BaseTableViewController::updateSubviews();
    if (!m_searchBar)
        return;
    m_searchBar->setGeometry(50, 7, qMax(100, width() - 100), 30);
    m_activityView->setGeometry(m_searchBar->width() - 26, 5, 20, 20);
}

void HotelKeysSearchViewController::searchText(const QString &text)
{
    m_text = text;
    m_dataSource.clear();
    m_requestList.clear();
    m_seachList.clear();
    const quint64 generation = ++m_generation;
    // The earlier searches run on; only the answers for the newest text are taken.
    if (text.isEmpty()) {
        m_isRequestOver = true;
        m_isSeachOver = true;
        handleDataAndReloadUI();
        return;
    }
    m_isRequestOver = false;
    m_isSeachOver = false;
    m_activityView->startAnimating();
    QPointer<HotelKeysSearchViewController> self(this);
    RQGeocodeProvider::PoiSearch places;
    places.city = m_push->cityInformation.name;
    places.keyword = text;
    places.pageCapacity = 20;
    const auto provider = BaiduMapManager::geocodeProvider();
    const bool taken = provider && provider->poiSearch(places, [self, generation](const QList<MapPoi> &found, int errorCode) {
        if (!self || generation != self->m_generation)
            return;
        self->m_seachList = errorCode == 0 ? placesOf(found) : QList<RQSearchHotel>();
        self->m_isSeachOver = true;
        self->handleDataAndReloadUI();
    });
    if (!taken)
        m_isSeachOver = true;
    RQSearchHotelList::requestKeywordsHotelsListWithCitycode(
        m_push->cityInformation.keys, text, this,
        [self, generation](bool success, const std::optional<QList<RQSearchHotel>> &list, const RQError &) {
            // An answer for a text that has since changed is not shown.
            if (!self || generation != self->m_generation)
                return;
            if (success && list)
                self->m_requestList = *list;
            self->m_isRequestOver = true;
            self->handleDataAndReloadUI();
        });
}

void HotelKeysSearchViewController::handleDataAndReloadUI()
{
    if (!m_isRequestOver || !m_isSeachOver)
        return;
    m_dataSource = m_requestList;
    m_dataSource << m_seachList;
    setTableViewBackgroundViewWithLoadingState(RQWarningView::Hidden);
    if (m_dataSource.isEmpty() && !m_text.isEmpty()) {
        showKeys(false);
        setTableViewBackgroundViewWithLoadingState(RQWarningView::NoData);
    } else if (m_dataSource.isEmpty()) {
        showKeys(true);
        if (m_filterInfo && m_keysDataArray.isEmpty())
            setTableViewBackgroundViewWithLoadingState(RQWarningView::NoData);
    } else {
        showKeys(false);
    }
    if (tableView())
        tableView()->reloadData();
    m_isRequestOver = false;
    m_isSeachOver = false;
    m_activityView->stopAnimating();
}

int HotelKeysSearchViewController::numberOfSectionsInTableView(RQTableView *)
{
    return 1;
}

int HotelKeysSearchViewController::tableViewNumberOfRowsInSection(RQTableView *, int)
{
    return int(m_dataSource.size());
}

double HotelKeysSearchViewController::tableViewHeightForRowAtIndexPath(RQTableView *, const RQIndexPath &)
{
    return 44;
}

BaseTableViewCell *HotelKeysSearchViewController::tableViewCellForRowAtIndexPath(RQTableView *, const RQIndexPath &indexPath)
{
    auto *cell = new RQHotelKeyCell();
    cell->setObjectName(QStringLiteral("hotelKeyCell%1").arg(indexPath.row));
    if (indexPath.row >= 0 && indexPath.row < m_dataSource.size())
        cell->setEntity(m_dataSource.at(indexPath.row));
    return cell;
}

void HotelKeysSearchViewController::tableViewDidSelectRowAtIndexPath(RQTableView *, const RQIndexPath &indexPath)
{
    selectRow(indexPath.row);
}

void HotelKeysSearchViewController::selectRow(int row)
{
    if (row < 0 || row >= m_dataSource.size())
        return;
    const RQSearchHotel chosen = m_dataSource.at(row);
    BaseViewController::resignViewFirstResponder();
    QPointer<HotelKeysSearchViewController> self(this);
    if (m_block)
        m_block(chosen);
    if (!self)
        return;
    RQScreenRegistry::handBack(this, RQEntityMapper::toJson(&RQSearchHotel::staticMetaObject, &chosen).toVariantMap());
    if (self && navigationController())
        navigationController()->popViewControllerAnimated(true);
}
