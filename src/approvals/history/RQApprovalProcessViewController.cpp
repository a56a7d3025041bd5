/*
 * Loads a bill's approval nodes and hands them to the table as rows. A reply replaces the node
 * list and reloads the table, which then asks back for the row count, heights and cells. The
 * count, the heights and the connector ends all come from the same list, so the list must change
 * together with a reload.
 */
#include "RQApprovalProcessViewController.h"

#include "RQApprovalCell.h"
#include "RQColor.h"

#include <QPointer>
#include <algorithm>

// A null id becomes an empty but non-null string, so later readers of the id never see a null
// QString.
RQApprovalProcessViewController::RQApprovalProcessViewController(const QString &mainId, QWidget *parent)
    : BaseTableViewController(parent), m_mainId(mainId.isNull() ? QString(QLatin1String("")) : mainId)
{
    setObjectName(QStringLiteral("approvalProcess"));
}

void RQApprovalProcessViewController::viewDidLoad()
{
    BaseTableViewController::viewDidLoad();
    setTitle(QStringLiteral("审批流程"));
    tableView()->setBackgroundColor(RQColor::weakWeakColor());
    tableView()->setSeparatorStyle(RQTableView::SeparatorStyleNone);
    auto *gap = new QWidget();
    gap->setFixedHeight(10);
    tableView()->setTableHeaderView(gap);
    setReloadCallBack([this] { requestData(); });
}

void RQApprovalProcessViewController::viewWillAppear(bool animated)
{
    BaseTableViewController::viewWillAppear(animated);
    requestData();
}

void RQApprovalProcessViewController::requestData()
{
    setTableViewBackgroundViewWithLoadingState(RQWarningView::Loading);
    // The reply may come after the screen is gone; the guarded pointer then reads null and the
    // reply is dropped.
    QPointer<RQApprovalProcessViewController> self(this);
    RQApprovalEntityList::getBillWithMainID(
        m_mainId, this, [self](bool success, const std::optional<RQApprovalEntityList> &list, const RQError &) {
            if (!self)
                return;
            if (success && list) {
                self->m_nodes = list->dataList;
                // The list is reversed in place once per reply, on the fresh copy just assigned,
                // so repeated loads do not flip the order back and forth.
                std::reverse(self->m_nodes.begin(), self->m_nodes.end());
                self->tableView()->reloadData();
            }
            // This tests the rows held, not the success flag: a failed reload over existing rows
            // still clears the loading state.
            if (!self->m_nodes.isEmpty()) {
                self->setTableViewBackgroundViewWithLoadingState(RQWarningView::Hidden);
            } else {
                self->setTableViewBackgroundViewWithLoadingState(RQWarningView::NoData);
                self->setBottomView(nullptr);
            }
        });
}

int RQApprovalProcessViewController::tableViewNumberOfRowsInSection(RQTableView *, int)
{
    return int(m_nodes.size());
}

BaseTableViewCell *RQApprovalProcessViewController::tableViewCellForRowAtIndexPath(RQTableView *table,
                                                                                   const RQIndexPath &indexPath)
{
    if (indexPath.row < 0 || indexPath.row >= m_nodes.size())
        return nullptr;
    auto *cell = static_cast<RQApprovalCell *>(
        table->dequeueReusableCellWithIdentifier(BaseTableViewCell::identifier<RQApprovalCell>()));
    if (!cell)
        cell = new RQApprovalCell();
    cell->setEntity(m_nodes.at(indexPath.row));
    // The first row has no upper connector and the last no lower one, so a single node shows
    // neither. Setting both for each row also resets what a reused cell kept from its former
    // position.
    cell->setConnectorsHidden(indexPath.row == 0, indexPath.row == m_nodes.size() - 1);
    return cell;
}

double RQApprovalProcessViewController::tableViewHeightForRowAtIndexPath(RQTableView *, const RQIndexPath &indexPath)
{
    if (indexPath.row < 0 || indexPath.row >= m_nodes.size())
        return 0;
    // A width of 0 or less, as before layout, falls back to 375 so that a usable height still
    // results.
    return RQApprovalCell::heightForEntity(m_nodes.at(indexPath.row), width() > 0 ? width() : 375);
}

#include "moc_RQApprovalProcessViewController.cpp"
