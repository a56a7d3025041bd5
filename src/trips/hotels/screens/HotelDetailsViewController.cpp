#include "HotelDetailsViewController.h"

#include "BaseNavigationController.h"
#include "BaseSectionHeaderView.h"
#include "BaseTableViewCell.h"
#include "GdEffectHeaderView.h"
#include "HotelDetailHeadView.h"
#include "HotelDetailMapCell.h"
#include "HotelDetailRoomInfoCell.h"
#include "HotelFillOrdersViewController.h"
#include "HotelListCell.h"
#include "HotelStayPickers.h"
#include "PjPhotoBrowser.h"
#include "RQBaseButton.h"
#include "RQColor.h"
#include "RQFont.h"
#include "RQHotelRoomInfoAlertView.h"
#include "RQImage.h"
#include "RQLinkOpener.h"
#include "RQProgressHUB.h"
#include "RQScreen.h"
#include "RQScreenRegistry.h"
#include "RQTableView.h"

#include <QLabel>
#include <QPointer>

namespace {

// The photo header is two thirds as tall as the screen is wide.
int headerHeight()
{
    const double width = RQScreen::mainScreenBounds().width();
    return int(std::lround((width > 0 ? width : 375) * 2 / 3));
}

} // namespace

HotelDetailsViewController::HotelDetailsViewController(const HotelPushInformation &push, QWidget *parent)
    : BaseTableViewController(RQTableView::Grouped, parent), m_push(push)
{
    setObjectName(kScreenName);
    m_push.singleHotelInfo.handleTelephone();
    m_hotel = m_push.singleHotelInfo;
    m_hotel.roomtypeinfo.clear();
}

HotelDetailsViewController::~HotelDetailsViewController()
{
    if (m_roomInfo)
        m_roomInfo->close();
    if (tableView())
        GdEffectHeaderView::removeEffectKVO(tableView());
}

HotelDetailHeadView *HotelDetailsViewController::tableHeaderView() const
{
    return m_header;
}

RQHotelRoomInfoAlertView *HotelDetailsViewController::roomInfoAlertView() const
{
    return m_roomInfo;
}

void HotelDetailsViewController::viewDidLoad()
{
    BaseTableViewController::viewDidLoad();
    if (tableView())
        tableView()->setBackgroundColor(RQColor::grayCellBgColor());
    setTitle(QStringLiteral("酒店详情"));
    // The bar is hidden over the photo: a clear back button sits in the photo's corner.
    auto *back = new RQBaseButton(this);
    back->setObjectName(QStringLiteral("hotelDetailBackButton"));
    back->setImage(RQImage::pixmapNamed(QStringLiteral("back")));
    back->setGeometry(0, 0, 80, 80);
    // A dark disc under the white "<" keeps it readable on a pale photo.
    auto *backing = new QLabel(this);
    backing->setObjectName(QStringLiteral("hotelDetailBackBacking"));
    backing->setAttribute(Qt::WA_TransparentForMouseEvents);
    backing->setStyleSheet(QStringLiteral("background: rgba(0, 0, 0, 100); border-radius: 17px;"));
    backing->setGeometry(back->geometry().center().x() - 17, back->geometry().center().y() - 17, 34, 34);
    m_backBacking = backing;
    connect(back, &QAbstractButton::clicked, this, [this, back] { pressLeftBarButton(back); });
    m_backButton = back;
    requestData();
    setupTableHeaderView();
    backing->raise();
    back->raise();
}

void HotelDetailsViewController::viewWillAppear(bool animated)
{
    BaseTableViewController::viewWillAppear(animated);
    if (BaseNavigationController *navigation = navigationController())
        navigation->setNavigationBarHidden(true, animated);
    if (m_backBacking)
        m_backBacking->raise();
    if (m_backButton)
        m_backButton->raise();
}

void HotelDetailsViewController::viewWillDisappear(bool animated)
{
    BaseTableViewController::viewWillDisappear(animated);
    if (BaseNavigationController *navigation = navigationController())
        navigation->setNavigationBarHidden(false, animated);
    RQProgressHUB::dismiss();
}

void HotelDetailsViewController::setupTableHeaderView()
{
    if (!tableView())
        return;
    if (!m_header) {
        const int height = headerHeight();
        auto *head = BaseView::xibView<HotelDetailHeadView>();
        head->resize(tableView()->width() > 0 ? tableView()->width() : 375, height);
        connect(head, &HotelDetailHeadView::imageTapped, this, &HotelDetailsViewController::didClickLookOverImages);
        // Pulled down at the top, the photo stretches with the list.
        GdEffectHeaderView *effect = GdEffectHeaderView::addEffectHeaderView(tableView(), QImage(), height, [] {});
        head->stretchWith(effect);
        m_header = head;
    }
    m_header->setDataSource(m_hotel);
}

void HotelDetailsViewController::reloadUIData()
{
    setupTableHeaderView();
    if (tableView())
        tableView()->reloadData();
}

void HotelDetailsViewController::requestData()
{
    RQProgressHUB::showNoInteractionsLoadingWithText(QStringLiteral("请等待..."));
    SingleHotelParametric parameters;
    parameters.hotelCode = m_push.singleHotelInfo.hotelcode;
    parameters.cityCode = m_push.cityInformation.keys;
    parameters.checkInDate = m_push.checkInDate.dateString();
    parameters.checkOutDate = m_push.checkOutDate.dateString();
    parameters.supplier = m_push.singleHotelInfo.supplier;
    parameters.hotelid = m_push.singleHotelInfo.id;
    QPointer<HotelDetailsViewController> self(this);
    const QString supplier = parameters.supplier;
    SingleHotel::requestSingleHotelAtParameters(parameters, this, [self, supplier](bool success, const std::optional<SingleHotel> &reply, const RQError &error) {
        if (!self)
            return;
        if (success && reply) {
            RQProgressHUB::dismiss();
            SingleHotel hotel = *reply;
            if (hotel.supplier.isEmpty())
                hotel.supplier = supplier;
            hotel.handelRoomtypeinfo();
            hotel.handleTelephone();
            hotel.hangXinQuNaErHandleDataInfo(self->m_push.singleHotelInfo);
            self->m_hotel = hotel;
        } else {
            RQProgressHUB::showWithText(error.domain());
        }
        // No room types to list (a failure has none): "无可预订房间". A room type no vendor prices
        // stays listed and bookable, without a price.
        self->m_loadFail = !(success && reply) || reply->roomtypeinfo.isEmpty();
        self->reloadUIData();
    });
    MultiHotelsList::requestNearbyHotelsAtHotelcode(parameters.hotelCode, parameters.cityCode, this,
                                                    [self](bool success, const std::optional<MultiHotelsList> &list, const RQError &error) {
                                                        if (!self)
                                                            return;
                                                        if (success && list) {
                                                            self->m_nearby = *list;
                                                            self->reloadUIData();
                                                        } else {
                                                            RQProgressHUB::showWithText(error.domain());
                                                        }
                                                    });
}

QString HotelDetailsViewController::datesText() const
{
    return m_push.checkInDate.dateStringWithDateFormat(QStringLiteral("MM月dd日")) + QLatin1Char('-')
           + m_push.checkOutDate.dateStringWithDateFormat(QStringLiteral("MM月dd日"));
}

int HotelDetailsViewController::cellTypeWithIndexPath(const RQIndexPath &indexPath) const
{
    switch (indexPath.section) {
    case 0:
        return indexPath.row == 0 ? AddressRow : TelephoneRow;
    case 1:
        if (indexPath.row == 0)
            return DateRow;
        return m_loadFail ? NoRoomRow : RoomRow;
    default:
        return NearbyRow;
    }
}

int HotelDetailsViewController::numberOfSectionsInTableView(RQTableView *)
{
    return 3;
}

int HotelDetailsViewController::tableViewNumberOfRowsInSection(RQTableView *, int section)
{
    switch (section) {
    case 0:
        return 2;
    case 1:
        return m_loadFail ? 2 : int(m_hotel.roomtypeinfo.size()) + 1;
    default:
        return int(m_nearby.dataList.size());
    }
}

double HotelDetailsViewController::tableViewHeightForRowAtIndexPath(RQTableView *, const RQIndexPath &indexPath)
{
    switch (cellTypeWithIndexPath(indexPath)) {
    case AddressRow:
    case TelephoneRow: {
        HotelDetailMapCell probe(cellTypeWithIndexPath(indexPath) == AddressRow ? HotelDetailMapCell::AddressType
                                                                                 : HotelDetailMapCell::TelephoneType);
        probe.setDataSource(m_hotel);
        return probe.cellHeight(tableView() && tableView()->width() > 0 ? tableView()->width() : 375);
    }
    case DateRow:
        return 40;
    case RoomRow:
        return HotelDetailRoomInfoCell::kHeight;
    case NearbyRow:
        return HotelListCell::kHeight;
    default:
        return 44;
    }
}

double HotelDetailsViewController::tableViewHeightForHeaderInSection(RQTableView *, int section)
{
    if (section == 1)
        return 15;
    if (section == 2 && !m_nearby.dataList.isEmpty())
        return 44;
    return 1;
}

QWidget *HotelDetailsViewController::tableViewViewForHeaderInSection(RQTableView *, int section)
{
    if (section == 2 && !m_nearby.dataList.isEmpty()) {
        auto *header = new BaseSectionHeaderView();
        header->setObjectName(QStringLiteral("nearbyHeader"));
        header->leftLabel()->setText(QStringLiteral("附近酒店"));
        return header;
    }
    auto *gap = new QWidget();
    gap->setStyleSheet(QStringLiteral("background: transparent;"));
    return gap;
}

BaseTableViewCell *HotelDetailsViewController::tableViewCellForRowAtIndexPath(RQTableView *, const RQIndexPath &indexPath)
{
    const int kind = cellTypeWithIndexPath(indexPath);
    switch (kind) {
    case AddressRow:
    case TelephoneRow: {
        auto *cell = new HotelDetailMapCell(kind == AddressRow ? HotelDetailMapCell::AddressType : HotelDetailMapCell::TelephoneType);
        cell->setDataSource(m_hotel);
        return cell;
    }
    case DateRow: {
        auto *cell = new BaseTableViewCell();
        cell->setObjectName(QStringLiteral("hotelDetailDateCell"));
        cell->textLabel()->setText(datesText());
        const qint64 nights = m_push.checkOutDate.daysSinceDate(m_push.checkInDate);
        if (nights >= 1)
            cell->detailTextLabel()->setText(QStringLiteral("共%1晚").arg(nights));
        return cell;
    }
    case RoomRow: {
        auto *cell = new HotelDetailRoomInfoCell();
        const int row = indexPath.row;
        cell->setObjectName(QStringLiteral("hotelRoomCell%1").arg(row));
        if (const auto room = m_hotel.roomInfoAtRow(row))
            cell->setDataSource(*room);
        QPointer<HotelDetailsViewController> self(this);
        connect(cell, &HotelDetailRoomInfoCell::bookingPressed, this, [self, row] {
            if (self)
                self->bookRoomAtRow(row);
        });
        return cell;
    }
    case NoRoomRow: {
        auto *cell = new BaseTableViewCell();
        cell->setObjectName(QStringLiteral("noRoomcell"));
        cell->setSelectionStyle(BaseTableViewCell::SelectionStyleNone);
        cell->textLabel()->setText(QStringLiteral("无可预订房间"));
        cell->textLabel()->setFont(RQFont::systemFontOfSize(15));
        cell->textLabel()->setAlignment(Qt::AlignCenter);
        return cell;
    }
    default: {
        auto *cell = new HotelListCell();
        cell->setObjectName(QStringLiteral("nearbyHotelCell%1").arg(indexPath.row));
        cell->setType(2);
        if (indexPath.row < m_nearby.dataList.size())
            cell->setDataSource(m_nearby.dataList.at(indexPath.row), false);
        return cell;
    }
    }
}

void HotelDetailsViewController::tableViewDidSelectRowAtIndexPath(RQTableView *, const RQIndexPath &indexPath)
{
    switch (cellTypeWithIndexPath(indexPath)) {
    case AddressRow:
        openByName(kMapScreenName);
        break;
    case TelephoneRow:
        openByName(kIntroductionScreenName);
        break;
    case DateRow:
        openCalendar();
        break;
    case NearbyRow:
        openNearbyHotel(indexPath.row);
        break;
    case RoomRow:
        showRoomInfoAtRow(indexPath.row);
        break;
    default:
        break;
    }
}

void HotelDetailsViewController::openByName(const QString &name)
{
    if (!navigationController())
        return;
    RQScreenRegistry::pushScreen(navigationController(), name,
                                 {{QStringLiteral("hotel"), RQEntityMapper::toJson(&SingleHotel::staticMetaObject, &m_hotel).toVariantMap()}});
}

void HotelDetailsViewController::openCalendar()
{
    QPointer<HotelDetailsViewController> self(this);
    HotelStayPickers::openCalendar(this, m_push.checkInDate, m_push.checkOutDate, [self](const RQDate &checkIn, const RQDate &checkOut) {
        self->chooseDates(checkIn, checkOut);
    });
}

void HotelDetailsViewController::chooseDates(const RQDate &checkIn, const RQDate &checkOut)
{
    if (!m_push.setStayDates(checkIn, checkOut))
        return;
    m_hotel.roomtypeinfo.clear();
    m_loadFail = false;
    reloadUIData();
    requestData();
}

void HotelDetailsViewController::bookRoomAtRow(int row)
{
    const auto room = m_hotel.roomInfoAtRow(row);
    if (!room || !navigationController())
        return;
    SingleHotel hotel = m_hotel;
    hotel.roomtypeinfoEntity = *room;
    hotel.roomtypeinfo = {*room};
    HotelPushInformation copy = m_push;
    copy.singleHotelInfo = hotel;
    navigationController()->pushViewController(new HotelFillOrdersViewController(copy), true);
}

void HotelDetailsViewController::showRoomInfoAtRow(int row)
{
    const auto room = m_hotel.roomInfoAtRow(row);
    if (!room || room->desc.isEmpty())
        return;
    if (m_roomInfo)
        m_roomInfo->close();
    m_roomInfo = RQHotelRoomInfoAlertView::xibViewWithData(*room);
    QPointer<HotelDetailsViewController> self(this);
    m_roomInfo->showWithBlock([self, row] {
        if (self)
            self->bookRoomAtRow(row);
    });
}

void HotelDetailsViewController::didClickLookOverImages()
{
    if (m_hotel.imagecount == 0 || !navigationController())
        return;
    auto *browser = new PjPhotoBrowser(this);
    browser->setDisplayActionButton(false);
    browser->setDisplayNavArrows(false);
    browser->setAlwaysShowControls(false);
    browser->setDisplayDeleteButton(false);
    browser->setCurrentPhotoIndex(0);
    navigationController()->pushViewController(browser, true);
}

quint64 HotelDetailsViewController::numberOfPhotosInPhotoBrowser(PjPhotoBrowser *)
{
    return quint64(m_hotel.images.size());
}

PjPhotoPtr HotelDetailsViewController::photoBrowserPhotoAtIndex(PjPhotoBrowser *, quint64 index)
{
    if (index >= quint64(m_hotel.images.size()))
        return {};
    return PjPhoto::photoWithURL(RQLinkOpener::openableURL(m_hotel.images.at(qsizetype(index)).value));
}

PjPhotoPtr HotelDetailsViewController::photoBrowserThumbPhotoAtIndex(PjPhotoBrowser *, quint64)
{
    return {};
}

void HotelDetailsViewController::openNearbyHotel(int row)
{
    BaseNavigationController *navigation = navigationController();
    if (row < 0 || row >= m_nearby.dataList.size() || !navigation)
        return;
    HotelPushInformation copy = m_push;
    copy.singleHotelInfo = m_nearby.dataList.at(row);
    QList<BaseViewController *> screens = navigation->viewControllers();
    if (!screens.isEmpty() && screens.last() == this)
        screens.removeLast();
    screens.append(new HotelDetailsViewController(copy));
    navigation->setViewControllers(screens, true);
}

#include "moc_HotelDetailsViewController.cpp"
