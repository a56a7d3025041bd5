#include "RQMyHotelViewController.h"

#include "BaseNavigationController.h"
#include "RQColor.h"
#include "RQMyHotelCell.h"
#include "RQNotificationCenter.h"
#include "RQProgressHUB.h"
#include "RQTripDetailInfoViewController.h"
#include "UserInfo.h"

#include <QPointer>

RQMyHotelViewController::RQMyHotelViewController(QWidget *parent) : BaseTableViewController(parent)
{
    setObjectName(QStringLiteral("myHotelOrders"));
}

void RQMyHotelViewController::viewDidLoad()
{
    BaseTableViewController::viewDidLoad();
    tableView()->setBackgroundColor(RQColor::grayCellBgColor());
    initDatas();
    setRefreshingEnabled(true, RefreshHeader);
    setRefreshingEnabled(true, RefreshFooter);
    setReloadCallBack([this] { refreshViewBeginRefreshingAction(RefreshHeader); });
    // A cancelled stay comes back with its new status.
    RQNotificationCenter::addObserver(this, QString::fromLatin1(kNotificationTripPlanChanged),
                                      [this](const RQNotification &) { loadPage(1, false); });
    requestDate();
}

void RQMyHotelViewController::initDatas()
{
    m_pageNum = 1;
}

void RQMyHotelViewController::requestDate()
{
    if (!UserInfo::isLogin())
        return;
    loadPage(m_pageNum, true);
}

void RQMyHotelViewController::refreshViewBeginRefreshingAction(qint64 action)
{
    loadPage(action == RefreshFooter ? m_pageNum : 1, false);
}

void RQMyHotelViewController::loadPage(qint64 page, bool showLoading)
{
    if (showLoading)
        setTableViewBackgroundViewWithLoadingState(RQWarningView::Loading);
    QPointer<RQMyHotelViewController> self(this);
    RQOrderHotelEntityList::requestOrderListWithpageNum(
        page, this, [self, page](bool success, const std::optional<RQOrderHotelEntityList> &list, const RQError &error) {
            if (!self)
                return;
            self->endRefreshing();
            if (success && list) {
                // Loaded again from the first page: the old rows go only now that it has come.
                if (page == 1)
                    self->m_dataSource.dataList.clear();
                self->m_dataSource.dataList.append(list->dataList);
                if (page == 1 || !list->dataList.isEmpty())
                    self->m_pageNum = page + 1;
                self->setRefreshingHidden(list->dataList.size() < qsizetype(RQOrderBaseEntityList::kOrderPageSize),
                                          RefreshFooter);
            }
            self->tableView()->reloadData();
            if (!self->m_dataSource.dataList.isEmpty()) {
                self->setTableViewBackgroundViewWithLoadingState(RQWarningView::Hidden);
                // The rows already shown stay; the failed page says why.
                if (!success)
                    RQProgressHUB::showWithText(error.domain());
            } else if (success) {
                self->setTableViewBackgroundViewWithLoadingState(RQWarningView::NoData);
            } else {
                self->setTableViewBackgroundViewWithError(error);
            }
        });
}

int RQMyHotelViewController::tableViewNumberOfRowsInSection(RQTableView *, int)
{
    return int(m_dataSource.dataList.size());
}

BaseTableViewCell *RQMyHotelViewController::tableViewCellForRowAtIndexPath(RQTableView *table, const RQIndexPath &indexPath)
{
    if (indexPath.row < 0 || indexPath.row >= m_dataSource.dataList.size())
        return nullptr;
    auto *cell = static_cast<RQMyHotelCell *>(table->dequeueReusableCellWithIdentifier(BaseTableViewCell::identifier<RQMyHotelCell>()));
    if (!cell)
        cell = new RQMyHotelCell();
    cell->setEntity(m_dataSource.dataList.at(indexPath.row));
    return cell;
}

double RQMyHotelViewController::tableViewHeightForRowAtIndexPath(RQTableView *, const RQIndexPath &indexPath)
{
    if (indexPath.row < 0 || indexPath.row >= m_dataSource.dataList.size())
        return RQMyHotelCell::kRowHeight;
    return RQMyHotelCell::heightWithOrder(m_dataSource.dataList.at(indexPath.row));
}

void RQMyHotelViewController::tableViewDidSelectRowAtIndexPath(RQTableView *, const RQIndexPath &indexPath)
{
    if (indexPath.row < 0 || indexPath.row >= m_dataSource.dataList.size())
        return;
    // The tapped order's trip with every loaded stay, so the pages swipe through them all.
    ItineraryEntity trip = m_dataSource.dataList.at(indexPath.row).itineraryEntity;
    trip.hotelinfoList.clear();
    for (const RQOrderHotelEntity &order : std::as_const(m_dataSource.dataList))
        trip.hotelinfoList.append(order.entity);
    auto *detail = new RQTripDetailInfoViewController();
    detail->setItineraryEntityList(trip, false);
    detail->setSelectedPage(quint64(indexPath.row));
    if (BaseNavigationController *navigation = navigationController())
        navigation->pushViewController(detail, true);
}

#include "moc_RQMyHotelViewController.cpp"
