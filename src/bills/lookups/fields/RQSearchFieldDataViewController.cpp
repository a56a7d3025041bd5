#include "RQSearchFieldDataViewController.h"

#include "BaseNavigationController.h"
#include "RQBaseButton.h"
#include "RQRelatedHeaderView.h"
#include "RQRelatedReceiptCell.h"
#include "RQBillScreenRoute.h"
#include "RQSearchFieldDataApp.h"

#include <QPointer>

RQSearchFieldDataViewController::RQSearchFieldDataViewController(const RQColumnInfo &columnInfo, QWidget *parent)
    : BaseTableViewController(parent), m_columnInfo(columnInfo)
{
    setObjectName(QStringLiteral("RQSearchFieldDataViewController"));
}

void RQSearchFieldDataViewController::viewDidLoad()
{
    BaseTableViewController::viewDidLoad();
    requestData();
}

void RQSearchFieldDataViewController::requestData()
{
    setTableViewBackgroundViewWithLoadingState(RQWarningView::Loading);
    QPointer<RQSearchFieldDataViewController> self(this);
    RQSearchFieldDataApp::requestSearchFieldDataAppWithInfo(
        m_columnInfo, QString(), 1, this, [self](bool success, const RQSearchFieldDataApp::Reply &reply, const RQError &) {
            if (!self)
                return;
            if (success && reply.receipts) {
                self->m_dataSource = *reply.receipts;
                self->tableView()->reloadData();
            }
            self->endRefreshing();
            const bool hasBills = self->m_dataSource && !self->m_dataSource->dataList.isEmpty();
            self->setTableViewBackgroundViewWithLoadingState(hasBills ? RQWarningView::Hidden : RQWarningView::NoData);
        });
}

void RQSearchFieldDataViewController::didClickOpenButton(int section)
{
    BaseViewController::resignViewFirstResponder();
    if (!m_dataSource || section < 0 || section >= m_dataSource->dataList.size())
        return;
    RQAssociateReceipt &bill = m_dataSource->dataList[section];
    if (!m_isShowCell) {
        if (m_billBlock) {
            m_billBlock(bill);
            close();
        }
        return;
    }
    // Lines the list reply carried, or that were fetched once, are only shown or hidden.
    if (bill.isDetailInfoPresent()) {
        bill.open = !bill.open;
        tableView()->reloadData();
        return;
    }
    const QString billNo = bill.billNo;
    QPointer<RQSearchFieldDataViewController> self(this);
    RQSearchFieldDataApp::requestSearchFieldDataAppWithInfo(
        m_columnInfo, billNo, this,
        [self, billNo](bool success, const std::optional<RQAssociateReceipt> &detail, const RQError &) {
            if (!self || !success || !detail || !self->m_dataSource)
                return;
            // Found again by number: the list may have been reloaded while the reply was away.
            for (RQAssociateReceipt &each : self->m_dataSource->dataList) {
                if (each.billNo != billNo)
                    continue;
                each.setDetailInfo(detail->detailInfo);
                each.detailHead = detail->detailHead;
                each.open = !each.open;
                break;
            }
            self->tableView()->reloadData();
        });
}

void RQSearchFieldDataViewController::didSelectedRelatedHeaderView(int section)
{
    if (!m_dataSource || section < 0 || section >= m_dataSource->dataList.size())
        return;
    const RQAssociateReceipt &bill = m_dataSource->dataList.at(section);
    BaseNavigationController *navigation = navigationController();
    if (!navigation)
        return;
    // The lookup stays open beneath the bill or plan.
    if (bill.isTripPlan())
        RQBillScreenRoute::tripPlan(bill.billNo).push(navigation);
    else
        RQBillScreenRoute::listedBill(bill.billNo, bill.ID).push(navigation);
}

int RQSearchFieldDataViewController::numberOfSectionsInTableView(RQTableView *)
{
    return m_dataSource ? int(m_dataSource->dataList.size()) : 0;
}

int RQSearchFieldDataViewController::tableViewNumberOfRowsInSection(RQTableView *, int section)
{
    if (!m_isShowCell || !m_dataSource || section < 0 || section >= m_dataSource->dataList.size())
        return 0;
    const RQAssociateReceipt &bill = m_dataSource->dataList.at(section);
    return bill.open ? int(bill.detailInfo.size()) : 0;
}

BaseTableViewCell *RQSearchFieldDataViewController::tableViewCellForRowAtIndexPath(RQTableView *table,
                                                                                 const RQIndexPath &indexPath)
{
    const auto line = m_dataSource ? m_dataSource->infoAtIndexPath(indexPath.section, indexPath.row) : std::nullopt;
    if (!line)
        return nullptr;
    auto *cell = static_cast<RQRelatedReceiptCell *>(
        table->dequeueReusableCellWithIdentifier(BaseTableViewCell::identifier<RQRelatedReceiptCell>()));
    if (!cell)
        cell = new RQRelatedReceiptCell();
    cell->setHeadArray(m_dataSource->dataList.at(indexPath.section).detailHead, line->sourceInfo);
    return cell;
}

double RQSearchFieldDataViewController::tableViewHeightForRowAtIndexPath(RQTableView *table, const RQIndexPath &indexPath)
{
    const auto line = m_dataSource ? m_dataSource->infoAtIndexPath(indexPath.section, indexPath.row) : std::nullopt;
    if (!line)
        return 0;
    return RQRelatedReceiptCell::cellHeightWithArray(m_dataSource->dataList.at(indexPath.section).detailHead,
                                                     line->sourceInfo, table->width());
}

double RQSearchFieldDataViewController::tableViewHeightForHeaderInSection(RQTableView *, int)
{
    return m_dataSource && !m_dataSource->dataList.isEmpty() ? RQRelatedHeaderView::kHeight : 0;
}

QWidget *RQSearchFieldDataViewController::tableViewViewForHeaderInSection(RQTableView *, int section)
{
    if (!m_dataSource || section < 0 || section >= m_dataSource->dataList.size())
        return nullptr;
    auto *header = new RQRelatedHeaderView();
    header->setObjectName(QStringLiteral("relatedHeader%1").arg(section));
    header->setDataSource(m_dataSource->dataList.at(section));
    header->button()->setProperty("tag", section);
    header->tailImageView()->setVisible(m_isShowCell);
    // Queued: the answer reloads the list, which replaces this very header.
    QPointer<RQSearchFieldDataViewController> self(this);
    connect(header->button(), &QAbstractButton::clicked, this, [self, section] {
        if (self)
            self->didClickOpenButton(section);
    }, Qt::QueuedConnection);
    connect(header, &RQRelatedHeaderView::didSelectedRelatedHeaderView, this, [self, section] {
        if (self)
            self->didSelectedRelatedHeaderView(section);
    }, Qt::QueuedConnection);
    return header;
}

void RQSearchFieldDataViewController::tableViewDidSelectRowAtIndexPath(RQTableView *, const RQIndexPath &indexPath)
{
    if (!m_dataSource || !m_dataSource->infoAtIndexPath(indexPath.section, indexPath.row))
        return;
    if (m_detailBlock)
        m_detailBlock(m_dataSource->refInfoAtIndexPath(indexPath.section, indexPath.row));
    close();
}

void RQSearchFieldDataViewController::close()
{
    if (BaseNavigationController *navigation = navigationController())
        navigation->popViewControllerAnimated(true);
}

#include "moc_RQSearchFieldDataViewController.cpp"
