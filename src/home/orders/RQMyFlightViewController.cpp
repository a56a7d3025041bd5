/*
 * Loads the user's flight orders page by page and shows them in up to two groups, split by status.
 * A reply goes through handleRequestData, which files the orders, then updateDataSourceType, which
 * decides the sections, and then the table reload, whose callbacks find their group through
 * listOfSection. The page counter names the page to ask for next, and going back to 1 means
 * starting over. A tap opens the detail screen with the whole group as pages.
 */
#include "RQMyFlightViewController.h"

#include "BaseNavigationController.h"
#include "RQColor.h"
#include "RQMyFlightCell.h"
#include "RQNotificationCenter.h"
#include "RQProgressHUB.h"
#include "RQSectionView.h"
#include "RQTripDetailInfoViewController.h"
#include "UserInfo.h"

#include <QLabel>
#include <QPointer>

RQMyFlightViewController::RQMyFlightViewController(QWidget *parent) : BaseTableViewController(1, parent)
{
    setObjectName(QStringLiteral("myFlightOrders"));
}

RQMyFlightViewController::~RQMyFlightViewController()
{
    // Pairs with the registration in viewDidLoad, so no notification reaches a destroyed page.
    RQNotificationCenter::removeObserver(this);
}

bool RQMyFlightViewController::isUnusedStatus(quint32 status)
{
    // These statuses make up the first group; any other value, known or not, goes to the second.
    return status == 10000 || status == 20000 || status == 20200 || status == 40000 || status == 40100;
}

void RQMyFlightViewController::viewDidLoad()
{
    BaseTableViewController::viewDidLoad();
    tableView()->setBackgroundColor(RQColor::grayCellBgColor());
    m_unUseDataSource = RQOrderFlightEntityList();
    m_otherDataSource = RQOrderFlightEntityList();
    m_pageNum = 1;
    setRefreshingEnabled(true, RefreshHeader);
    setRefreshingEnabled(true, RefreshFooter);
    setNeedCellLastLineOnPlainTableView(true);
    setReloadCallBack([this] {
        // The rows on screen stay until the first page has arrived, since only its reply clears
        // the lists.
        m_pageNum = 1;
        requestDate();
    });
    RQNotificationCenter::addObserver(this, &RQMyFlightViewController::notificationReloadData,
                                      QString::fromLatin1(kNotificationTripPlanChanged));
    requestDate();
}

void RQMyFlightViewController::requestDate()
{
    if (!UserInfo::isLogin())
        return;
    // The loading view is for an empty page only; a refresh keeps the present rows in sight.
    if (m_unUseDataSource.dataList.isEmpty() && m_otherDataSource.dataList.isEmpty())
        setTableViewBackgroundViewWithLoadingState(RQWarningView::Loading);
    // The reply is handled by the page it was asked for, as the counter may be set back to 1 while
    // the request is under way.
    const qint64 page = m_pageNum;
    // The page can be closed before the reply comes; the pointer is then null and the reply is
    // dropped.
    QPointer<RQMyFlightViewController> self(this);
    RQOrderFlightEntityList::requestOrderListWithpageNum(
        page, this, [self, page](bool success, const std::optional<RQOrderFlightEntityList> &list, const RQError &error) {
            if (!self)
                return;
            if (success && list) {
                self->handleRequestData(*list, page);
                // An empty later page leaves the counter for a later try; a short page is no
                // sign of the end, so the next pull asks again.
                if (page == 1 || !list->dataList.isEmpty())
                    self->m_pageNum = page + 1;
            } else if (self->m_unUseDataSource.dataList.isEmpty() && self->m_otherDataSource.dataList.isEmpty()) {
                // With no rows the error takes the background. With rows they stay, and the error
                // shows only as a short message.
                self->setTableViewBackgroundViewWithError(error);
            } else {
                self->setTableViewBackgroundViewWithLoadingState(RQWarningView::Hidden);
                RQProgressHUB::showWithText(error.domain());
            }
            // The section type must be current before the reload, as the table's callbacks read
            // it. The refresh ends after a failure as well as after a success.
            self->updateDataSourceType();
            self->tableView()->reloadData();
            self->endRefreshing();
        });
}

void RQMyFlightViewController::refreshViewBeginRefreshingAction(qint64 action)
{
    // Pulling down starts over, while pulling up asks for the page in the counter. After page 1
    // that is 2, and it remains 2 if page 2 comes back empty.
    if (action == RefreshHeader)
        m_pageNum = 1;
    requestDate();
}

void RQMyFlightViewController::handleRequestData(const RQOrderFlightEntityList &list, qint64 pageNum)
{
    // The first page replaces what was there and later ones are appended. A failed request does
    // not get here, so it costs no rows.
    if (pageNum == 1) {
        m_unUseDataSource.dataList.clear();
        m_otherDataSource.dataList.clear();
    }
    for (const RQOrderFlightEntity &order : list.dataList) {
        if (isUnusedStatus(order.entity.status))
            m_unUseDataSource.dataList.append(order);
        else
            m_otherDataSource.dataList.append(order);
    }
    // Judged by what both lists hold now, not by the reply, so an empty later page does not hide
    // the earlier orders behind the no-data view.
    setTableViewBackgroundViewWithLoadingState(m_unUseDataSource.dataList.isEmpty() && m_otherDataSource.dataList.isEmpty()
                                                   ? RQWarningView::NoData
                                                   : RQWarningView::Hidden);
}

void RQMyFlightViewController::updateDataSourceType()
{
    const bool unused = !m_unUseDataSource.dataList.isEmpty();
    const bool other = !m_otherDataSource.dataList.isEmpty();
    m_dataSourceType = unused && other ? Both : unused ? OnlyUnused : other ? OnlyOther : Empty;
}

void RQMyFlightViewController::notificationReloadData(const RQNotification &notification)
{
    // Reloads only when a listed order carries the bill number sent along; changes to other plans
    // are ignored.
    if (m_unUseDataSource.containBillNumber(notification.object) || m_otherDataSource.containBillNumber(notification.object)) {
        m_pageNum = 1;
        beginRefreshing(RefreshHeader);
    }
}

const RQOrderFlightEntityList *RQMyFlightViewController::listOfSection(int section) const
{
    // A group without orders gets no section, so the same number can mean different lists: section
    // 0 is the unused group under Both and the other group under OnlyOther. A section that does
    // not exist gives null, which callers must test.
    switch (m_dataSourceType) {
    case Both:
        return section == 0 ? &m_unUseDataSource : section == 1 ? &m_otherDataSource : nullptr;
    case OnlyUnused:
        return section == 0 ? &m_unUseDataSource : nullptr;
    case OnlyOther:
        return section == 0 ? &m_otherDataSource : nullptr;
    default:
        return nullptr;
    }
}

QString RQMyFlightViewController::titleOfSection(int section) const
{
    const RQOrderFlightEntityList *list = listOfSection(section);
    if (!list)
        return QString();
    // Compares addresses, not contents: listOfSection returns pointers to the two members, so the
    // pointer itself tells the group.
    return list == &m_unUseDataSource ? QStringLiteral("未使用") : QStringLiteral("其他");
}

int RQMyFlightViewController::numberOfSectionsInTableView(RQTableView *)
{
    return m_dataSourceType == Empty ? 0 : m_dataSourceType == Both ? 2 : 1;
}

int RQMyFlightViewController::tableViewNumberOfRowsInSection(RQTableView *, int section)
{
    const RQOrderFlightEntityList *list = listOfSection(section);
    return list ? int(list->dataList.size()) : 0;
}

BaseTableViewCell *RQMyFlightViewController::tableViewCellForRowAtIndexPath(RQTableView *table, const RQIndexPath &indexPath)
{
    const RQOrderFlightEntityList *list = listOfSection(indexPath.section);
    if (!list || indexPath.row < 0 || indexPath.row >= list->dataList.size())
        return nullptr;
    // The cast relies on this identifier being used for RQMyFlightCell alone.
    auto *cell = static_cast<RQMyFlightCell *>(table->dequeueReusableCellWithIdentifier(BaseTableViewCell::identifier<RQMyFlightCell>()));
    if (!cell)
        cell = new RQMyFlightCell();
    cell->setEntity(list->dataList.at(indexPath.row));
    return cell;
}

double RQMyFlightViewController::tableViewHeightForRowAtIndexPath(RQTableView *, const RQIndexPath &indexPath)
{
    const RQOrderFlightEntityList *list = listOfSection(indexPath.section);
    if (!list || indexPath.row < 0 || indexPath.row >= list->dataList.size())
        return 100;
    // The extra 20 is the offset by which the cell moves its lines down to make room for the tag.
    return list->dataList.at(indexPath.row).itineraryEntity.delegateTaskType() != 0 ? 120 : 100;
}

double RQMyFlightViewController::tableViewHeightForHeaderInSection(RQTableView *, int)
{
    return m_dataSourceType == Empty ? 0.01 : 25;
}

double RQMyFlightViewController::tableViewHeightForFooterInSection(RQTableView *, int)
{
    return 0.01;
}

QWidget *RQMyFlightViewController::tableViewViewForHeaderInSection(RQTableView *, int section)
{
    const QString title = titleOfSection(section);
    // No title means no such section, and so no header.
    if (title.isEmpty())
        return nullptr;
    auto *header = new RQSectionView();
    header->setObjectName(QStringLiteral("myFlightSection%1").arg(section));
    header->setTextLeftMargin(25);
    header->setAutoFillBackground(true);
    QPalette p = header->palette();
    p.setColor(QPalette::Window, RQColor::weakWeakColor());
    header->setPalette(p);
    header->textLabel()->setText(title);
    return header;
}

void RQMyFlightViewController::tableViewDidSelectRowAtIndexPath(RQTableView *, const RQIndexPath &indexPath)
{
    const RQOrderFlightEntityList *list = listOfSection(indexPath.section);
    // Without a navigation controller there is nowhere to push the detail screen, so the tap does
    // nothing.
    if (!list || indexPath.row < 0 || indexPath.row >= list->dataList.size() || !navigationController())
        return;
    // The pages swipe through every order of the group, starting at the tapped one.
    ItineraryEntity trip = list->dataList.at(indexPath.row).itineraryEntity;
    // Works on a copy of the tapped order's plan. Its own nodes go first, so that the pages match
    // the rows of the group one to one.
    trip.removeAllEntityList();
    QList<ItineraryEntity> plans;
    for (const RQOrderFlightEntity &order : list->dataList) {
        trip.flightinfoList.append(order.entity);
        // Flights and plans are added in the same pass, so entry i of both belongs to row i.
        plans.append(order.itineraryEntity);
    }
    auto *detail = new RQTripDetailInfoViewController();
    detail->setItineraryEntityList(trip, false);
    // Each ticket is judged and acted on with its own plan, not the tapped one's.
    detail->setPlansOfPages(plans);
    // The pages follow the row order, so the row is also the page: a tap on row 2 of a group of 5
    // opens five pages at index 2.
    detail->setSelectedPage(quint64(indexPath.row));
    navigationController()->pushViewController(detail, true);
}

#include "moc_RQMyFlightViewController.cpp"
