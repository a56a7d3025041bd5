#include "RQOrderPageViewController.h"

#include "BaseNavigationController.h"
#include "RQColor.h"
#include "RQNotificationCenter.h"
#include "RQProgressHUB.h"
#include "RQTripDetailInfoViewController.h"
#include "UserInfo.h"

#include <QPointer>

RQOrderPageViewController::RQOrderPageViewController(QWidget *parent) : BaseTableViewController(parent) {}

void RQOrderPageViewController::viewDidLoad()
{
    BaseTableViewController::viewDidLoad();
    tableView()->setBackgroundColor(RQColor::grayCellBgColor());
    m_pageNum = 1;
    setRefreshingEnabled(true, RefreshHeader);
    setRefreshingEnabled(true, RefreshFooter);
    setNeedCellLastLineOnPlainTableView(true);
    setReloadCallBack([this] { refreshViewBeginRefreshingAction(RefreshHeader); });
    // An order acted on (refunded, cancelled, withdrawn) comes back with its new status.
    RQNotificationCenter::addObserver(this, QString::fromLatin1(kNotificationTripPlanChanged), [this](const RQNotification &note) {
        if (reloadsForPlan(note.object))
            loadPage(1);
    });
    requestDate();
}

void RQOrderPageViewController::requestDate()
{
    if (!UserInfo::isLogin())
        return;
    loadPage(m_pageNum);
}

void RQOrderPageViewController::refreshViewBeginRefreshingAction(qint64 action)
{
    // A pull starts again at the first page, whatever the reply.
    if (action != RefreshFooter)
        m_pageNum = 1;
    loadPage(m_pageNum);
}

void RQOrderPageViewController::loadPage(qint64 page)
{
    // Every load, also a pull or a reload after a change, shows the list's spinner until it answers.
    setTableViewBackgroundViewWithLoadingState(RQWarningView::Loading);
    QPointer<RQOrderPageViewController> self(this);
    requestOrderPage(page, [self, page](bool success, qsizetype received, const RQError &error) {
        if (!self)
            return;
        self->endRefreshing();
        if (success) {
            // A short page is no sign of the end: every load-more asks for the next page, and
            // one without orders leaves the number for the next pull.
            if (page == 1 || received > 0)
                self->m_pageNum = page + 1;
        }
        self->tableView()->reloadData();
        if (self->orderCount() > 0) {
            self->setTableViewBackgroundViewWithLoadingState(RQWarningView::Hidden);
            // The rows already shown stay; the failed page says why when it has a reason.
            if (!success && !error.domain().isEmpty())
                RQProgressHUB::showWithText(error.domain());
        } else if (success) {
            self->setTableViewBackgroundViewWithLoadingState(RQWarningView::NoData);
        } else {
            self->setTableViewBackgroundViewWithError(error);
        }
    });
}

int RQOrderPageViewController::tableViewNumberOfRowsInSection(RQTableView *, int)
{
    return int(orderCount());
}

BaseTableViewCell *RQOrderPageViewController::tableViewCellForRowAtIndexPath(RQTableView *table, const RQIndexPath &indexPath)
{
    if (indexPath.row < 0 || indexPath.row >= orderCount())
        return nullptr;
    return orderCell(table, indexPath.row);
}

double RQOrderPageViewController::tableViewHeightForRowAtIndexPath(RQTableView *, const RQIndexPath &indexPath)
{
    if (indexPath.row < 0 || indexPath.row >= orderCount())
        return 0;
    return orderRowHeight(indexPath.row);
}

void RQOrderPageViewController::tableViewDidSelectRowAtIndexPath(RQTableView *, const RQIndexPath &indexPath)
{
    if (indexPath.row < 0 || indexPath.row >= orderCount() || !navigationController())
        return;
    // The pages swipe through every loaded order, starting at the tapped one; each is judged and
    // acted on with its own plan.
    ItineraryEntity trip = orderPlan(indexPath.row);
    trip.removeAllEntityList();
    QList<ItineraryEntity> plans;
    for (qsizetype row = 0; row < orderCount(); ++row) {
        addOrderNode(trip, row);
        plans.append(orderPlan(row));
    }
    auto *detail = new RQTripDetailInfoViewController();
    detail->setItineraryEntityList(trip, false);
    detail->setPlansOfPages(plans);
    detail->setSelectedPage(quint64(indexPath.row));
    navigationController()->pushViewController(detail, true);
}

#include "moc_RQOrderPageViewController.cpp"
