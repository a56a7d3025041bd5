#include "RQMyCarViewController.h"

#include "BaseNavigationController.h"
#include "RQColor.h"
#include "RQMyCarCell.h"
#include "RQNotificationCenter.h"
#include "RQProgressHUB.h"
#include "RQTripDetailInfoViewController.h"
#include "UserInfo.h"

#include <QPointer>

RQMyCarViewController::RQMyCarViewController(QWidget *parent) : BaseTableViewController(parent)
{
    setObjectName(QStringLiteral("myCarOrders"));
}

void RQMyCarViewController::viewDidLoad()
{
    BaseTableViewController::viewDidLoad();
    tableView()->setBackgroundColor(RQColor::grayCellBgColor());
    initDatas();
    setRefreshingEnabled(true, RefreshHeader);
    setRefreshingEnabled(true, RefreshFooter);
    setReloadCallBack([this] { refreshViewBeginRefreshingAction(RefreshHeader); });
    // A cancelled or re-sent order of a listed plan comes back with its new status.
    RQNotificationCenter::addObserver(this, QString::fromLatin1(kNotificationTripPlanChanged), [this](const RQNotification &note) {
        if (m_dataSource.containBillNumber(note.object))
            refreshViewBeginRefreshingAction(RefreshHeader);
    });
    requestDate();
}

void RQMyCarViewController::initDatas()
{
    m_pageNum = 1;
}

void RQMyCarViewController::requestDate()
{
    if (!UserInfo::isLogin())
        return;
    loadPage(m_pageNum, true);
}

void RQMyCarViewController::refreshViewBeginRefreshingAction(qint64 action)
{
    loadPage(action == RefreshFooter ? m_pageNum : 1, false);
}

void RQMyCarViewController::loadPage(qint64 page, bool showLoading)
{
    if (showLoading)
        setTableViewBackgroundViewWithLoadingState(RQWarningView::Loading);
    QPointer<RQMyCarViewController> self(this);
    RQOrderCarEntityList::requestOrderListWithpageNum(
        page, this, [self, page](bool success, const std::optional<RQOrderCarEntityList> &list, const RQError &error) {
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

int RQMyCarViewController::tableViewNumberOfRowsInSection(RQTableView *, int)
{
    return int(m_dataSource.dataList.size());
}

BaseTableViewCell *RQMyCarViewController::tableViewCellForRowAtIndexPath(RQTableView *table, const RQIndexPath &indexPath)
{
    if (indexPath.row < 0 || indexPath.row >= m_dataSource.dataList.size())
        return nullptr;
    auto *cell = static_cast<RQMyCarCell *>(table->dequeueReusableCellWithIdentifier(BaseTableViewCell::identifier<RQMyCarCell>()));
    if (!cell)
        cell = new RQMyCarCell();
    cell->setEntity(m_dataSource.dataList.at(indexPath.row));
    return cell;
}

double RQMyCarViewController::tableViewHeightForRowAtIndexPath(RQTableView *, const RQIndexPath &indexPath)
{
    if (indexPath.row < 0 || indexPath.row >= m_dataSource.dataList.size())
        return RQMyCarCell::kRowHeight;
    return RQMyCarCell::heightWithOrder(m_dataSource.dataList.at(indexPath.row));
}

void RQMyCarViewController::tableViewDidSelectRowAtIndexPath(RQTableView *, const RQIndexPath &indexPath)
{
    if (indexPath.row < 0 || indexPath.row >= m_dataSource.dataList.size())
        return;
    // Every loaded order as a page, in list order; each page keeps the plan its order belongs to.
    ItineraryEntity trip = m_dataSource.dataList.at(indexPath.row).itineraryEntity;
    trip.carinfoList.clear();
    QList<ItineraryEntity> plans;
    for (const RQOrderCarEntity &order : std::as_const(m_dataSource.dataList)) {
        trip.carinfoList.append(order.entity);
        ItineraryEntity own = order.itineraryEntity;
        own.carinfoList = {order.entity};
        plans.append(own);
    }
    auto *detail = new RQTripDetailInfoViewController();
    detail->setItineraryEntityList(trip, false);
    detail->setPlansOfPages(plans);
    detail->setSelectedPage(quint64(indexPath.row));
    if (BaseNavigationController *navigation = navigationController())
        navigation->pushViewController(detail, true);
}

#include "moc_RQMyCarViewController.cpp"
