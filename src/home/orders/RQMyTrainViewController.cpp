#include "RQMyTrainViewController.h"

#include "BaseNavigationController.h"
#include "RQColor.h"
#include "RQMyTrainCell.h"
#include "RQNotificationCenter.h"
#include "RQProgressHUB.h"
#include "RQTripDetailInfoViewController.h"
#include "UserInfo.h"

#include <QPointer>

RQMyTrainViewController::RQMyTrainViewController(QWidget *parent) : BaseTableViewController(parent)
{
    setObjectName(QStringLiteral("myTrainOrders"));
}

void RQMyTrainViewController::viewDidLoad()
{
    BaseTableViewController::viewDidLoad();
    tableView()->setBackgroundColor(RQColor::grayCellBgColor());
    initDatas();
    setRefreshingEnabled(true, RefreshHeader);
    setRefreshingEnabled(true, RefreshFooter);
    setReloadCallBack([this] { refreshViewBeginRefreshingAction(RefreshHeader); });
    // A refunded or withdrawn ticket comes back with its new status.
    RQNotificationCenter::addObserver(this, QString::fromLatin1(kNotificationTripPlanChanged),
                                      [this](const RQNotification &) { loadPage(1, false); });
    requestDate();
}

void RQMyTrainViewController::initDatas()
{
    m_pageNum = 1;
}

void RQMyTrainViewController::requestDate()
{
    if (!UserInfo::isLogin())
        return;
    loadPage(m_pageNum, true);
}

void RQMyTrainViewController::refreshViewBeginRefreshingAction(qint64 action)
{
    loadPage(action == RefreshFooter ? m_pageNum : 1, false);
}

void RQMyTrainViewController::loadPage(qint64 page, bool showLoading)
{
    if (showLoading)
        setTableViewBackgroundViewWithLoadingState(RQWarningView::Loading);
    QPointer<RQMyTrainViewController> self(this);
    RQOrderTrainEntityList::requestOrderListWithpageNum(
        page, this, [self, page](bool success, const std::optional<RQOrderTrainEntityList> &list, const RQError &error) {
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

int RQMyTrainViewController::tableViewNumberOfRowsInSection(RQTableView *, int)
{
    return int(m_dataSource.dataList.size());
}

BaseTableViewCell *RQMyTrainViewController::tableViewCellForRowAtIndexPath(RQTableView *table, const RQIndexPath &indexPath)
{
    if (indexPath.row < 0 || indexPath.row >= m_dataSource.dataList.size())
        return nullptr;
    auto *cell = static_cast<RQMyTrainCell *>(table->dequeueReusableCellWithIdentifier(BaseTableViewCell::identifier<RQMyTrainCell>()));
    if (!cell)
        cell = new RQMyTrainCell();
    cell->setEntity(m_dataSource.dataList.at(indexPath.row));
    return cell;
}

double RQMyTrainViewController::tableViewHeightForRowAtIndexPath(RQTableView *, const RQIndexPath &indexPath)
{
    if (indexPath.row < 0 || indexPath.row >= m_dataSource.dataList.size())
        return RQMyTrainCell::kRowHeight;
    return RQMyTrainCell::heightWithOrder(m_dataSource.dataList.at(indexPath.row));
}

void RQMyTrainViewController::tableViewDidSelectRowAtIndexPath(RQTableView *, const RQIndexPath &indexPath)
{
    if (indexPath.row < 0 || indexPath.row >= m_dataSource.dataList.size())
        return;
    // The tapped order's trip with every loaded ticket, so the pages swipe through them all.
    ItineraryEntity trip = m_dataSource.dataList.at(indexPath.row).itineraryEntity;
    trip.trainList.clear();
    for (const RQOrderTrainEntity &order : std::as_const(m_dataSource.dataList))
        trip.trainList.append(order.entity);
    auto *detail = new RQTripDetailInfoViewController();
    detail->setItineraryEntityList(trip, false);
    detail->setSelectedPage(quint64(indexPath.row));
    if (BaseNavigationController *navigation = navigationController())
        navigation->pushViewController(detail, true);
}

#include "moc_RQMyTrainViewController.cpp"
