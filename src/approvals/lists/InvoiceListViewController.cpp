/*
 * Keeps a paged list of bills and draws each as its own section with one row, so that section
 * headers form the gaps. The page index in the data source is the next page to ask for: reloads
 * set it to 1 first, and a successful reply moves it on. Each request takes a new sequence number,
 * and a reply with an older one is ignored. Screening, pull actions, notifications and finished
 * bill actions all load through reloadUIDataWithLoadingAnimation.
 */
#include "InvoiceListViewController.h"

#include "BaseSectionHeaderView.h"
#include "BaseNavigationController.h"
#include "InvoiceListCell.h"
#include "RQBillReloadBlock.h"
#include "RQColor.h"
#include "RQLookupScreens.h"
#include "RQNotificationCenter.h"
#include "RQProgressHUB.h"
#include "RQBillScreenRoute.h"
#include "RQScreenRegistry.h"

#include <QPointer>

InvoiceListViewController::InvoiceListViewController(QWidget *parent) : BaseTableViewController(parent)
{
    setObjectName(QStringLiteral("invoiceList"));
    setTitle(QStringLiteral("我的单据"));
    m_dataSource.setPageSize(kPageSize);
}

// The delegated constructor runs first and sets the defaults, so the type and title given here
// replace them.
InvoiceListViewController::InvoiceListViewController(qint64 type, QWidget *parent) : InvoiceListViewController(parent)
{
    m_type = type;
    setTitle(QStringLiteral("单据列表"));
}

void InvoiceListViewController::viewDidLoad()
{
    BaseTableViewController::viewDidLoad();
    QPalette p = palette();
    p.setColor(QPalette::Window, RQColor::grayCellBgColor());
    setPalette(p);
    tableView()->setBackgroundColor(RQColor::grayCellBgColor());
    // A trip plan changed elsewhere refreshes the list through this, as the trip plan screen is
    // opened without a reload block.
    RQNotificationCenter::addObserver(this, &InvoiceListViewController::reloadNotification,
                                      QString::fromLatin1(kNotificationTripPlanChanged));
    setRefreshingEnabled(true, RefreshHeader);
    setRefreshingEnabled(true, RefreshFooter);
    setReloadCallBack([this] { reloadNotification(); });
    // My bills and the budget composition list can be screened.
    if (m_type == 2 || m_type == 3)
        setRightBarButtonWithTitle(QStringLiteral(" 筛选"), QStringLiteral("whiteScreen"));
    reloadUIDataWithLoadingAnimation(true);
}

void InvoiceListViewController::pressRightBarButton(QObject *)
{
    QVariantMap arguments{{QStringLiteral("type"), 0}, {QStringLiteral("deptId"), m_deptId}};
    // The criteria go along only once some were confirmed. What is passed is the shared pointer,
    // so the screen works on the same object as this list.
    if (m_screeningEntity)
        arguments.insert(QStringLiteral("dataSource"), QVariant::fromValue(m_screeningEntity));
    QPointer<InvoiceListViewController> self(this);
    RQScreenRegistry::pushScreen(navigationController(), RQLookupScreens::kBillScreening, arguments, [self](const QVariant &result) {
        // A result that does not hold criteria leaves the list and its screening as they were.
        if (self && result.canConvert<RQScreeningEntity>())
            self->screeningDidConfirm(result.value<RQScreeningEntity>());
    });
}

void InvoiceListViewController::screeningDidConfirm(const RQScreeningEntity &criteria)
{
    // Assigns into the existing object instead of replacing it, so other holders of the pointer
    // see the new criteria too.
    if (m_screeningEntity)
        *m_screeningEntity = criteria;
    else
        m_screeningEntity = std::make_shared<RQScreeningEntity>(criteria);
    m_dataSource.dataList.clear();
    // Must precede the load, which reads the page index when it builds the request; otherwise the
    // new criteria would start at a later page.
    m_dataSource.setPageIndex(1);
    tableView()->reloadData();
    reloadUIDataWithLoadingAnimation(true);
}

void InvoiceListViewController::reloadUIDataWithLoadingAnimation(bool animated)
{
    if (animated)
        setTableViewBackgroundViewWithLoadingState(RQWarningView::Loading);
    const quint64 page = m_dataSource.pageIndex();
    // Example: page 3 goes out as number 7, then a screening asks for page 1 as number 8. The
    // reply to 7 no longer matches and is dropped, whichever arrives first.
    const quint64 sequence = ++m_requestSequence;
    QPointer<InvoiceListViewController> self(this);
    InvoiceEntityList::requestInvoiceListAtPageNum(
        page, kPageSize, m_type, m_parameter, screeningEntity(), this,
        [self, page, sequence](bool success, const std::optional<InvoiceEntityList> &list, const RQError &error) {
            // Only the latest question is answered on screen: a page asked before a screening
            // or a reload that arrives late would bring back bills the list no longer holds.
            if (!self || sequence != self->m_requestSequence)
                return;
            // Ends the pull indicator before the outcome is looked at, so failures stop it as
            // well.
            self->endRefreshing();
            // This code ends the request quietly: no message, no error background, and rows and
            // page index stay as they are.
            if (error.code() == -999)
                return;
            // The page index is not moved on here, so the next footer pull asks for the same page
            // again.
            if (!success || !list) {
                RQProgressHUB::showWithText(error.domain());
                self->setTableViewBackgroundViewWithError(error);
                return;
            }
            // Page 1 replaces the whole data source and later pages are appended.
            if (page <= 1)
                self->m_dataSource = *list;
            else
                self->m_dataSource.addDataListFromEntityList(*list);
            // Has to follow the assignment above, which overwrites the page index along with the
            // bills. After page 1 it is 2, the page the next footer pull loads.
            self->m_dataSource.setPageIndex(page + 1);
            self->tableView()->reloadData();
            self->setTableViewBackgroundViewWithLoadingState(self->m_dataSource.dataList.isEmpty() ? RQWarningView::NoData
                                                                                                   : RQWarningView::Hidden);
        });
}

void InvoiceListViewController::reloadNotification()
{
    // Only the index is reset; the present rows stay until page 1 arrives and replaces them.
    m_dataSource.setPageIndex(1);
    reloadUIDataWithLoadingAnimation(true);
}

void InvoiceListViewController::refreshViewBeginRefreshingAction(qint64 action)
{
    // A footer pull leaves the index alone, since it already names the next page.
    if (action == RefreshHeader)
        m_dataSource.setPageIndex(1);
    reloadUIDataWithLoadingAnimation(false);
}

void InvoiceListViewController::billDidFinishAction(int row, const QString &action)
{
    // A deletion is handled locally without a request. A row of -1, meaning the bill is no longer
    // in the list, changes nothing.
    if (action == QLatin1String("billDelete")) {
        if (row >= 0 && row < m_dataSource.dataList.size()) {
            m_dataSource.dataList.removeAt(row);
            tableView()->reloadData();
            if (m_dataSource.dataList.isEmpty())
                setTableViewBackgroundViewWithLoadingState(RQWarningView::NoData);
        }
        return;
    }
    // The row does not matter for other actions, as the list is loaded again from page 1.
    reloadNotification();
}

int InvoiceListViewController::numberOfSectionsInTableView(RQTableView *)
{
    return int(m_dataSource.dataList.size());
}

int InvoiceListViewController::tableViewNumberOfRowsInSection(RQTableView *, int)
{
    return 1;
}

BaseTableViewCell *InvoiceListViewController::tableViewCellForRowAtIndexPath(RQTableView *table,
                                                                              const RQIndexPath &indexPath)
{
    const InvoiceEntity *entry = m_dataSource.objectAtIndex(indexPath.section);
    if (!entry)
        return nullptr;
    auto *cell = static_cast<InvoiceListCell *>(
        table->dequeueReusableCellWithIdentifier(BaseTableViewCell::identifier<InvoiceListCell>()));
    if (!cell)
        cell = new InvoiceListCell();
    cell->setDataSource(*entry);
    return cell;
}

double InvoiceListViewController::tableViewHeightForRowAtIndexPath(RQTableView *, const RQIndexPath &indexPath)
{
    const InvoiceEntity *entry = m_dataSource.objectAtIndex(indexPath.section);
    // The extra 20 pixels make room for the delegation tag that InvoiceListCell places under the
    // bill type.
    return entry && entry->taskTypeWithInvoiceType(2) != 0 ? 120 : 100;
}

double InvoiceListViewController::tableViewHeightForHeaderInSection(RQTableView *, int section)
{
    return section == 0 ? 15 : 10;
}

QWidget *InvoiceListViewController::tableViewViewForHeaderInSection(RQTableView *, int section)
{
    auto *header = new BaseSectionHeaderView;
    // The same 15 and 10 as in tableViewHeightForHeaderInSection; change both together.
    header->resize(width(), section == 0 ? 15 : 10);
    return header;
}

void InvoiceListViewController::tableViewDidSelectRowAtIndexPath(RQTableView *, const RQIndexPath &indexPath)
{
    const InvoiceEntity *entry = m_dataSource.objectAtIndex(indexPath.section);
    BaseNavigationController *navigation = navigationController();
    if (!entry || !navigation)
        return;
    if (entry->isTripPlan()) {
        RQBillScreenRoute::tripPlan(entry->billNo).push(navigation);
        return;
    }
    QPointer<InvoiceListViewController> self(this);
    // The id is copied because the entry pointer leads into the list, which a reload may replace
    // while the bill is open.
    const QString openedId = entry->ID;
    const RQBillReloadBlock reload = [self, openedId](const QString &action) {
        if (!self)
            return;
        // The row opened is found again by its id: the list may have moved since.
        int at = -1;
        // If no bill matches, the position stays -1: a deletion then does nothing, while other
        // actions still reload.
        for (int i = 0; i < self->m_dataSource.dataList.size(); ++i) {
            if (self->m_dataSource.dataList.at(i).ID == openedId) {
                at = i;
                break;
            }
        }
        self->billDidFinishAction(at, action);
    };
    // The entry is read here, before anything can change the list, and the reload block travels
    // along as a variant for the document to call with its action name.
    RQBillScreenRoute::document({{QStringLiteral("billId"), entry->ID},
                                 {QStringLiteral("type"), 2},
                                 {QStringLiteral("pageStatus"), QStringLiteral("billView")},
                                 {QStringLiteral("nodeId"), QStringLiteral("start")},
                                 {QStringLiteral("billNumber"), entry->billNo},
                                 {QStringLiteral("invoiceEntity"), entry->jsonDictionary().toVariantMap()},
                                 {QStringLiteral("reloadCallBack"), QVariant::fromValue(reload)}})
        .push(navigation);
}

#include "moc_InvoiceListViewController.cpp"
