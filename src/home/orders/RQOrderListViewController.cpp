#include "RQOrderListViewController.h"

#include "RQColor.h"
#include "RQOrderListCell.h"
#include "RQProgressHUB.h"
#include "UserInfo.h"

#include <QPointer>

RQOrderListViewController::RQOrderListViewController(qint64 queryType, QWidget *parent)
    : BaseTableViewController(parent), m_queryType(queryType)
{
    setObjectName(QStringLiteral("orderList%1").arg(queryType));
}

void RQOrderListViewController::viewDidLoad()
{
    BaseTableViewController::viewDidLoad();
    tableView()->setBackgroundColor(RQColor::grayCellBgColor());
    setRefreshingEnabled(true, RefreshHeader);
    setRefreshingEnabled(true, RefreshFooter);
    setReloadCallBack([this] { requestData(); });
    requestData();
}

void RQOrderListViewController::requestData()
{
    if (!UserInfo::isLogin())
        return;
    loadPage(1, true);
}

void RQOrderListViewController::refreshViewBeginRefreshingAction(qint64 action)
{
    loadPage(action == RefreshFooter ? m_pageNum : 1, false);
}

void RQOrderListViewController::loadPage(qint64 page, bool showLoading)
{
    if (showLoading)
        setTableViewBackgroundViewWithLoadingState(RQWarningView::Loading);
    QPointer<RQOrderListViewController> self(this);
    RQOrderBaseEntityList::requestOrderListWithpageNum(
        page, m_queryType, this,
        [self, page](bool success, const std::optional<RQOrderBaseEntityList> &list, const RQError &error) {
            if (!self)
                return;
            self->endRefreshing();
            // The list state says nothing of a refusal: the reason is the server's text. A reply
            // without orders fails with no text and shows nothing.
            if (!success && error.code() != -999 && !error.domain().isEmpty())
                RQProgressHUB::showWithText(error.domain());
            if (success && list) {
                if (page == 1)
                    self->m_dataSource = *list;
                else
                    self->m_dataSource.dataList.append(list->dataList);
                // A page with orders moves the counter on; an empty one leaves it for a later try.
                if (page == 1 || !list->dataList.isEmpty())
                    self->m_pageNum = page + 1;
                // A page short of a full one is the last: pulling for more asks nothing until the
                // list is loaded again from the first page.
                self->setRefreshingHidden(list->dataList.size() < qsizetype(RQOrderBaseEntityList::kOrderPageSize),
                                          RefreshFooter);
                self->tableView()->reloadData();
            }
            if (!self->m_dataSource.dataList.isEmpty())
                self->setTableViewBackgroundViewWithLoadingState(RQWarningView::Hidden);
            else if (success)
                self->setTableViewBackgroundViewWithLoadingState(RQWarningView::NoData);
            else
                self->setTableViewBackgroundViewWithError(error);
        });
}

int RQOrderListViewController::tableViewNumberOfRowsInSection(RQTableView *, int)
{
    return int(m_dataSource.dataList.size());
}

BaseTableViewCell *RQOrderListViewController::tableViewCellForRowAtIndexPath(RQTableView *table, const RQIndexPath &indexPath)
{
    if (indexPath.row < 0 || indexPath.row >= m_dataSource.dataList.size())
        return nullptr;
    auto *cell = static_cast<RQOrderListCell *>(
        table->dequeueReusableCellWithIdentifier(BaseTableViewCell::identifier<RQOrderListCell>()));
    if (!cell)
        cell = new RQOrderListCell();
    cell->setOrder(m_dataSource.dataList.at(indexPath.row));
    return cell;
}

double RQOrderListViewController::tableViewHeightForRowAtIndexPath(RQTableView *, const RQIndexPath &)
{
    return RQOrderListCell::kRowHeight;
}

#include "moc_RQOrderListViewController.cpp"
