#include "RQSearchPayerViewController.h"

#include "BaseNavigationController.h"
#include "RQAccountInfoCell.h"
#include "RQPayerSegments.h"
#include "RQSearchFieldDataApp.h"
#include "RQSearchHeadView.h"
#include "SegmentViewController.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>

RQSearchPayerViewController::RQSearchPayerViewController(const RQColumnInfo &columnInfo, QWidget *parent)
    : BaseTableViewController(parent), m_columnInfo(columnInfo)
{
    setObjectName(QStringLiteral("RQSearchPayerViewController"));
}

quint32 RQSearchPayerViewController::payerTypesWithPaymentShow(const QString &paymentShow)
{
    switch (paymentShow.trimmed().toInt()) {
    case 1: return 3;
    case 2: return 1;
    case 3: return 2;
    default: return 0;
    }
}

SegmentViewController *RQSearchPayerViewController::segmentPayerWithType(quint32 types, const RQColumnInfo &columnInfo,
                                                                         Block block)
{
    return RQPayerSegments::segmentWithTypes(types, QStringLiteral("payeeContainer"), QStringLiteral("payeeTab"), [&](quint32 kind) {
        auto *tab = new RQSearchPayerViewController(columnInfo);
        tab->setPayerType(kind);
        if (block)
            tab->setBlock(block);
        return tab;
    });
}

void RQSearchPayerViewController::viewDidLoad()
{
    BaseTableViewController::viewDidLoad();
    setNeedCellLastLineOnPlainTableView(true);
    setRefreshingEnabled(true, RefreshFooter);
    requestSearchFieldData();
}

void RQSearchPayerViewController::requestSearchFieldData()
{
    loadPage(m_dataSource ? qint64(m_dataSource->pageIndex()) : 1);
}

void RQSearchPayerViewController::refreshViewBeginRefreshingAction(qint64 action)
{
    if (action == RefreshFooter)
        requestSearchFieldData();
}

void RQSearchPayerViewController::loadPage(qint64 page)
{
    if (page <= 1)
        setTableViewBackgroundViewWithLoadingState(RQWarningView::Loading);
    // The search text goes with this request only; the field record stays as the bill has it.
    RQColumnInfo info = m_columnInfo;
    if (!m_searchText.isEmpty())
        info.name = m_searchText;
    const quint64 sequence = ++m_requestSequence;
    QPointer<RQSearchPayerViewController> self(this);
    RQSearchFieldDataApp::requestSearchFieldDataAppWithInfo(
        info, QString::number(m_payerType), page, this,
        [self, sequence, page](bool success, const RQSearchFieldDataApp::Reply &reply, const RQError &) {
            // Typing sends a request per change: only the latest one's answer is shown.
            if (!self || sequence != self->m_requestSequence)
                return;
            if (success && reply.payees) {
                if (page > 1 && self->m_dataSource) {
                    self->m_dataSource->dataList.append(reply.payees->dataList);
                } else {
                    self->m_dataSource = *reply.payees;
                    self->m_dataSource->setPageIndex(1);
                    if (!self->m_searchHead && !reply.payees->dataList.isEmpty()) {
                        self->m_searchHead = new RQSearchHeadView();
                        self->m_searchHead->setObjectName(QStringLiteral("payeeSearchHead"));
                        connect(self->m_searchHead->searchBar(), &QLineEdit::textChanged, self,
                                &RQSearchPayerViewController::searchTextDidChange);
                        self->setTopView(self->m_searchHead);
                    }
                }
                self->m_dataSource->setPageIndex(quint64(page) + 1);
                self->tableView()->reloadData();
            }
            self->endRefreshing();
            const bool hasRows = self->m_dataSource && !self->m_dataSource->dataList.isEmpty();
            self->setTableViewBackgroundViewWithLoadingState(hasRows ? RQWarningView::Hidden : RQWarningView::NoData);
        });
}

void RQSearchPayerViewController::searchTextDidChange(const QString &text)
{
    m_searchText = text;
    loadPage(1);
}

int RQSearchPayerViewController::tableViewNumberOfRowsInSection(RQTableView *, int)
{
    return m_dataSource ? int(m_dataSource->dataList.size()) : 0;
}

BaseTableViewCell *RQSearchPayerViewController::tableViewCellForRowAtIndexPath(RQTableView *table, const RQIndexPath &indexPath)
{
    const auto payment = m_dataSource ? m_dataSource->dataAtIndex(indexPath.row) : std::nullopt;
    if (!payment)
        return nullptr;
    auto *cell = static_cast<RQAccountInfoCell *>(
        table->dequeueReusableCellWithIdentifier(BaseTableViewCell::identifier<RQAccountInfoCell>()));
    if (!cell)
        cell = new RQAccountInfoCell();
    cell->nameLabel()->setText(payment->name);
    cell->cityLabel()->setText(m_payerType == 2 ? payment->code : payment->userName);
    cell->accountLabel()->setText(payment->bankAccountNo);
    cell->bankBranchLabel()->setText(payment->bankName);
    cell->accountNameLabel()->setText(payment->accountName);
    return cell;
}

double RQSearchPayerViewController::tableViewHeightForRowAtIndexPath(RQTableView *table, const RQIndexPath &indexPath)
{
    // Each row as tall as its content: a long bank name wraps.
    const auto payment = m_dataSource ? m_dataSource->dataAtIndex(indexPath.row) : std::nullopt;
    return RQAccountInfoCell::cellHeight(payment ? payment->bankName : QString(), table->width() > 0 ? table->width() : 375);
}

void RQSearchPayerViewController::tableViewDidSelectRowAtIndexPath(RQTableView *, const RQIndexPath &indexPath)
{
    if (!m_dataSource || !m_dataSource->dataAtIndex(indexPath.row))
        return;
    if (m_block)
        m_block(m_dataSource->infoAtIndex(indexPath.row));
    // The tab lives inside the container: the container is what closes.
    BaseViewController *container = parentViewController() ? parentViewController() : this;
    if (BaseNavigationController *navigation = container->navigationController())
        navigation->popViewControllerAnimated(true);
}

#include "moc_RQSearchPayerViewController.cpp"
