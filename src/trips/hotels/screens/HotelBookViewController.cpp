#include "HotelBookViewController.h"

#include "BaiduMapManager.h"
#include "BaseNavigationController.h"
#include "BaseTableViewCell.h"
#include "HotelDateCell.h"
#include "HotelDestinationCell.h"
#include "HotelKeywordsCell.h"
#include "HotelListViewController.h"
#include "HotelStarPriceCell.h"
#include "HotelStarPriceFilterView.h"
#include "HotelStayPickers.h"
#include "RQCityListManager.h"
#include "RQColor.h"
#include "RQFont.h"
#include "RQProgressHUB.h"
#include "RQScreenRegistry.h"
#include "RQTableView.h"
#include "RQUserDefaults.h"

#include <QLabel>
#include <QPointer>

namespace {
RQDate dayOnly(RQDate date)
{
    date.removeTime();
    return date;
}
} // namespace

RQScreenRegistry::Arguments HotelBookViewController::screenArguments()
{
    return {RQScreenRegistry::Argument::of<std::shared_ptr<HotelPushInformation>>("hotelPushInformation"),
            {"billNumber", QMetaType::QString},
            {"isLocalData", QMetaType::Bool}};
}

HotelBookViewController::HotelBookViewController(const std::optional<HotelPushInformation> &push, QWidget *parent)
    : BaseTableViewController(parent)
{
    setObjectName(kScreenName);
    if (!push) {
        m_push->type = 0;
        m_push->checkInDate = RQDate::dateWithCurrentyyyyMMddDate();
        m_push->checkOutDate = m_push->checkInDate.nextDays(1);
        QString last = RQUserDefaults::lastestHotelCityName();
        if (last.isEmpty())
            last = QStringLiteral("北京");
        if (const auto city = RQCityListManager::share()->hotelGroupList().searchCityEntityWithCityName(last)) {
            m_push->cityInformation = CityInformation::dataWithCityEntity(*city);
            m_showCityName = city->name;
        }
    } else {
        *m_push = *push;
        if (m_push->type == 1 && m_push->editTripEntity) {
            const HotelsEntity &node = *m_push->editTripEntity;
            m_push->cityInformation = CityInformation();
            m_push->cityInformation.name = node.cityname;
            m_push->cityInformation.keys = node.citycode;
            m_showCityName = node.cityname;
            m_push->checkInDate = dayOnly(RQDate::dateWithDoBestRecognizedDateString(node.intime));
            m_push->checkOutDate = dayOnly(RQDate::dateWithDoBestRecognizedDateString(node.outtime));
        } else {
            m_push->cityInformation = CityInformation();
            const RQDate today = RQDate::dateWithCurrentyyyyMMddDate();
            RQDate begin = dayOnly(RQDate::dateWithDoBestRecognizedDateString(m_push->itineraryEntity().tbegindateValue()));
            RQDate end = dayOnly(RQDate::dateWithDoBestRecognizedDateString(m_push->itineraryEntity().tenddateValue()));
            if (!begin.hasDate() || begin.daysSinceDate(today) < 0)
                begin = today;
            if (!end.hasDate() || end.daysSinceDate(today) < 0)
                end = today;
            m_push->checkInDate = begin;
            m_push->checkOutDate = end;
        }
        if (!m_push->checkInDate.hasDate())
            m_push->checkInDate = RQDate::dateWithCurrentyyyyMMddDate();
        if (!m_push->checkOutDate.hasDate() || m_push->checkOutDate.daysSinceDate(m_push->checkInDate) <= 0)
            m_push->checkOutDate = m_push->checkInDate.nextDays(1);
    }
    m_push->price = QStringLiteral("-1");
}

QString HotelBookViewController::nightsText() const
{
    return QStringLiteral("离店  共%1晚").arg(m_push->nights());
}

void HotelBookViewController::viewDidLoad()
{
    BaseTableViewController::viewDidLoad();
    setTitle(QStringLiteral("酒店搜索"));
    tableView()->setSeparatorStyle(RQTableView::SeparatorStyleNone);
    setRightBarButtonWithTitle(QStringLiteral("  定位"), QStringLiteral("hotel_location1"));
    setHidesPlainTableViewLines(true);
    QPointer<HotelBookViewController> self(this);
    setTableFooterViewButtonWithTitle(QStringLiteral("查  询"), this, [self] {
        if (self)
            self->select();
    }, QString());
}

int HotelBookViewController::numberOfSectionsInTableView(RQTableView *)
{
    return 1;
}

int HotelBookViewController::tableViewNumberOfRowsInSection(RQTableView *, int)
{
    return 4;
}

double HotelBookViewController::tableViewHeightForRowAtIndexPath(RQTableView *, const RQIndexPath &indexPath)
{
    const double width = tableView() && tableView()->width() > 0 ? tableView()->width() : 375;
    switch (indexPath.row) {
    case DestinationRow:
        return HotelDestinationCell::heightForRowWithContent(m_showCityName, width);
    case DateRow:
        return HotelDateCell::heightForScreenWidth(width);
    case KeywordRow:
        return HotelKeywordsCell::heightForRowWithContent(m_push->keys, width);
    default:
        return HotelStarPriceCell::heightForRowWithContent(m_push->starPrice, width);
    }
}

BaseTableViewCell *HotelBookViewController::tableViewCellForRowAtIndexPath(RQTableView *, const RQIndexPath &indexPath)
{
    switch (indexPath.row) {
    case DestinationRow: {
        auto *cell = new HotelDestinationCell();
        cell->setContent(m_showCityName);
        return cell;
    }
    case DateRow: {
        auto *cell = new HotelDateCell();
        cell->updateViewsWithInDate(m_push->checkInDate, m_push->checkOutDate, m_push->nights());
        return cell;
    }
    case KeywordRow: {
        auto *cell = new HotelKeywordsCell();
        cell->setContent(m_push->keys);
        QPointer<HotelBookViewController> self(this);
        connect(cell, &HotelKeywordsCell::didPressDeleteButton, this, [self] {
            if (self)
                self->didPressDeleteButton();
        });
        return cell;
    }
    default: {
        auto *cell = new HotelStarPriceCell();
        cell->setContent(m_push->starPrice);
        return cell;
    }
    }
}

void HotelBookViewController::tableViewDidSelectRowAtIndexPath(RQTableView *, const RQIndexPath &indexPath)
{
    switch (indexPath.row) {
    case DestinationRow:
        openCityPicker();
        break;
    case DateRow:
        openCalendar();
        break;
    case KeywordRow:
        openKeywordSearch();
        break;
    default:
        openStarPrice();
        break;
    }
}

void HotelBookViewController::chooseCity(const RQCityEntity &city)
{
    m_push->cityInformation = CityInformation::dataWithCityEntity(city);
    m_showCityName = city.name;
    m_push->latitude = QString();
    m_push->longitude = QString();
    if (tableView())
        tableView()->reloadData();
}

void HotelBookViewController::chooseDates(const RQDate &checkIn, const RQDate &checkOut)
{
    if (!checkIn.hasDate() || !checkOut.hasDate())
        return;
    m_push->checkInDate = dayOnly(checkIn);
    m_push->checkOutDate = dayOnly(checkOut);
    if (tableView())
        tableView()->reloadData();
}

void HotelBookViewController::didPressDeleteButton()
{
    // The keyword goes; its kind and any point it brought stay with the booking.
    m_push->keys = QString();
    m_push->searchHotel = RQSearchHotel();
    m_push->hasSearchHotel = false;
    if (tableView())
        tableView()->reloadData();
}

void HotelBookViewController::openCityPicker()
{
    QPointer<HotelBookViewController> self(this);
    HotelStayPickers::openCityPicker(this, [self](const RQCityEntity &city) { self->chooseCity(city); });
}

void HotelBookViewController::openCalendar()
{
    QPointer<HotelBookViewController> self(this);
    HotelStayPickers::openCalendar(this, m_push->checkInDate, m_push->checkOutDate, [self](const RQDate &checkIn, const RQDate &checkOut) {
        self->chooseDates(checkIn, checkOut);
    });
}

void HotelBookViewController::takeKeyword(const RQSearchHotel &chosen)
{
    m_push->keys = chosen.objname;
    m_push->searchType = chosen.searchType;
    m_push->latitude = chosen.latitude;
    m_push->longitude = chosen.longitude;
    m_push->searchHotel = chosen;
    m_push->hasSearchHotel = true;
    if (tableView())
        tableView()->reloadData();
}

void HotelBookViewController::openKeywordSearch()
{
    QPointer<HotelBookViewController> self(this);
    const auto takeKeyword = [self](const RQSearchHotel &chosen) {
        if (self)
            self->takeKeyword(chosen);
    };
    RQScreenRegistry::pushScreen(navigationController(), QStringLiteral("HotelKeysSearchViewController"),
                                 {{QStringLiteral("hotelPushInformation"), QVariant::fromValue(m_push)}},
                                 [takeKeyword](const QVariant &result) {
                                     if (const auto chosen = BaseEntity::dataWithJsonDictonary<RQSearchHotel>(result.toMap()))
                                         takeKeyword(*chosen);
                                 });
}

void HotelBookViewController::openStarPrice()
{
    auto *panel = new HotelStarPriceFilterView();
    QPointer<HotelBookViewController> self(this);
    panel->setDelegate([self](HotelStarPriceFilterView *, const QString &price, const QString &rankCode, const QList<qint64> &tags,
                              const QString &description) {
        if (!self)
            return;
        self->m_push->setStarPrice(price, rankCode, tags, description);
        if (self->tableView())
            self->tableView()->reloadData();
    });
    panel->showWithSelectedButtons(m_push->filterArray);
}

void HotelBookViewController::viewWillAppear(bool animated)
{
    BaseTableViewController::viewWillAppear(animated);
    // The list measures distances from the last position any locator found.
    BaiduMapManager::share()->startLocation();
}

void HotelBookViewController::pressRightBarButton(QObject *)
{
    pressLocationButton();
}

void HotelBookViewController::pressLocationButton()
{
    if (!BaiduMapManager::isOpenUserDeviceLocation()) {
        BaiduMapManager::alertOpenMapSettingWithCompleteBlock({});
        return;
    }
    if (!m_locator)
        m_locator = new BaiduMapManager(this);
    m_locator->setDelegate(this);
    m_locator->startLocation();
}

void HotelBookViewController::startLocationWithResult(const RQReverseGeoCodeResult &result)
{
    const auto city = RQCityListManager::share()->hotelGroupList().searchCityEntityWithCityName(result.addressDetail.city);
    if (!city)
        return;
    m_push->cityInformation = CityInformation::dataWithCityEntity(*city);
    // The row shows where the user is: the hotel city's own name, then the district and street.
    const RQReverseGeoCodeResult::AddressDetail &detail = result.addressDetail;
    m_showCityName = city->name + detail.district + detail.streetName + detail.streetNumber;
    m_push->latitude = QString::asprintf("%f", result.location.latitude());
    m_push->longitude = QString::asprintf("%f", result.location.longitude());
    if (tableView())
        tableView()->reloadData();
}

void HotelBookViewController::didFailedWithError(const RQError &)
{
}

bool HotelBookViewController::couldCommit()
{
    if (m_push->cityInformation.name.isEmpty()) {
        RQProgressHUB::showWithText(QStringLiteral("请选择目的地"));
        return false;
    }
    return true;
}

void HotelBookViewController::select()
{
    if (!couldCommit())
        return;
    // The city's own name, so that the next form finds the city again.
    RQUserDefaults::setLastestHotelCityName(m_push->cityInformation.name);
    if (navigationController())
        navigationController()->pushViewController(new HotelListViewController(*m_push), true);
}

#include "moc_HotelBookViewController.cpp"
