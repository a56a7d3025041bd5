#include "RQCopyTaskController.h"

#include "BaseNavigationController.h"
#include "InvoiceEntity.h"
#include "RQBillScreenRoute.h"
#include "RQColor.h"
#include "RQCopyTaskCell.h"
#include "RQCopyTaskEntityList.h"
#include "RQNotificationCenter.h"
#include "RQProgressHUB.h"
#include "RQTaskFilterController.h"

#include <QPointer>

RQCopyTaskController::RQCopyTaskController(QWidget *parent) : RQTaskPageController(1, parent)
{
    setObjectName(QStringLiteral("copyTask"));
    setTitle(QStringLiteral("抄送任务"));
}

void RQCopyTaskController::viewDidLoad()
{
    RQTaskPageController::viewDidLoad();
    m_pageNum = 1;
    reloadDatas();
    tableView()->setBackgroundColor(RQColor::weakWeakColor());
    setRightBarButtonWithTitle(QStringLiteral(" 筛选"), QStringLiteral("whiteScreen"));
    setRefreshingEnabled(true, RefreshHeader);
    setRefreshingEnabled(true, RefreshFooter);
    setReloadCallBack([this] {
        m_pageNum = 1;
        reloadDatas();
    });
    RQNotificationCenter::addObserver(this, QStringLiteral("kNotificationCCAction"), [this](const RQNotification &) {
        m_pageNum = 1;
        m_filterEntity.reset();
        reloadDatas();
    });
}

void RQCopyTaskController::reloadDatas()
{
    setTableViewBackgroundViewWithLoadingState(RQWarningView::Loading);
    const qint64 page = m_pageNum;
    QPointer<RQCopyTaskController> self(this);
    RQCopyTaskEntityList::queryCopyOfApprovalListWithPageNum(
        quint64(page), quint64(kPageSize), m_filterEntity, this,
        [self, page](bool success, const std::optional<RQCopyTaskEntityList> &list, const RQError &error) {
            if (!self)
                return;
            if (success && list)
                self->takePage(self->m_dataSource, page, list->dataList);
            else if (error.code() != -999) {
                // The list state says nothing of a refusal: the reason is the server's text.
                if (!error.domain().isEmpty())
                    RQProgressHUB::showWithText(error.domain());
                self->setTableViewBackgroundViewWithError(error);
            }
            self->endPage();
        });
}

void RQCopyTaskController::taskFilterControllerDidSelectedFilterEntity(const RQCopyFilterEntity &filter)
{
    m_filterEntity = filter;
    m_pageNum = 1;
    reloadDatas();
}

void RQCopyTaskController::pressRightBarButton(QObject *)
{
    // A new, empty filter screen each time; only the filter it hands back is kept.
    auto *filter = new RQTaskFilterController();
    filter->setDelegate(this);
    pushOrDiscard(filter);
}

int RQCopyTaskController::numberOfSectionsInTableView(RQTableView *)
{
    return int(m_dataSource.size());
}

BaseTableViewCell *RQCopyTaskController::tableViewCellForRowAtIndexPath(RQTableView *table, const RQIndexPath &indexPath)
{
    if (indexPath.section < 0 || indexPath.section >= m_dataSource.size())
        return nullptr;
    auto *cell = static_cast<RQCopyTaskCell *>(
        table->dequeueReusableCellWithIdentifier(BaseTableViewCell::identifier<RQCopyTaskCell>()));
    if (!cell)
        cell = new RQCopyTaskCell();
    cell->setEntity(m_dataSource.at(indexPath.section));
    return cell;
}

void RQCopyTaskController::tableViewDidSelectRowAtIndexPath(RQTableView *, const RQIndexPath &indexPath)
{
    if (indexPath.section < 0 || indexPath.section >= m_dataSource.size())
        return;
    const RQCopyTaskEntity task = m_dataSource.at(indexPath.section);
    BaseNavigationController *navigation = navigationController();
    if (!navigation)
        return;
    if (task.tmId.size() >= 2) {
        RQBillScreenRoute::tripPlan(task.billNumber).push(navigation);
        return;
    }
    // The bill opens by the task's billId with its number.
    InvoiceEntity row;
    row.billStatus = task.status.toLongLong();
    row.billstatustxt = task.billStatus;
    RQBillScreenRoute::document({{QStringLiteral("billId"), task.billId},
                                 {QStringLiteral("billNumber"), task.billNumber},
                                 {QStringLiteral("type"), 5},
                                 {QStringLiteral("pageStatus"), QStringLiteral("copyTask")},
                                 {QStringLiteral("invoiceEntity"), row.jsonDictionary().toVariantMap()}})
        .push(navigation);
}

#include "moc_RQCopyTaskController.cpp"
