#include "TripPlanListViewController.h"

#include "BaseSectionHeaderView.h"

#include <algorithm>

#include "AlertViewController.h"
#include "RQAlertView.h"
#include "BaseNavigationController.h"
#include "MyTripListCell.h"
#include "RQLookupScreens.h"
#include "RQScreenRegistry.h"
#include "RQScreeningEntity.h"
#include "RQNotificationCenter.h"
#include "RQProgressHUB.h"
#include "RQTableView.h"
#include "ThirdPartyManager.h"
#include "TripDataBaseManager.h"
#include "TripPlanViewController.h"
#include "UserInfo.h"

#include <QLabel>

namespace {
constexpr quint64 kTripListPageSize = 15;
}

TripPlanListViewController::TripPlanListViewController(quint64 queryType, QWidget *parent)
    : BaseTableViewController(parent), m_uiQueryType(queryType)
{
    setObjectName(QStringLiteral("tripListScreen"));
}

TripPlanListViewController::~TripPlanListViewController()
{
    RQNotificationCenter::removeObserver(this);
}

void TripPlanListViewController::setCurrentItineraryEntity(const ItineraryEntity &plan, bool isMutilSelected)
{
    if (plan.isLocalData || plan.billnumber.isEmpty())
        return;
    MyTripEntity entry;
    entry.itineraryEntity = plan;
    m_currentTripEntity = entry;
    m_isMutilSelected = isMutilSelected;
}

void TripPlanListViewController::viewDidLoad()
{
    BaseTableViewController::viewDidLoad();
    if (m_uiQueryType == 0) {
        setTitle(QStringLiteral("我的行程"));
        setRightBarButtonWithTitle(QStringLiteral(" 筛选"), QStringLiteral("whiteScreen"));
    } else {
        setTitle(QStringLiteral("选择行程单"));
    }
    tableView()->setBackgroundColor(QColor(239, 239, 239));
    updateBottomView();
    setRefreshingEnabled(true, RefreshHeader);
    setRefreshingEnabled(true, RefreshFooter);
    QPointer<TripPlanListViewController> self(this);
    RQNotificationCenter::addObserver(this, QStringLiteral("kNotificationTripPlanChanged"), [self](const RQNotification &) {
        if (self)
            self->m_needReloadData = true;
    });
    setReloadCallBack([self] {
        if (self)
            self->reloadUIDataWithLoadingAnimation(true);
    });
}

void TripPlanListViewController::viewWillAppear(bool animated)
{
    BaseTableViewController::viewWillAppear(animated);
    // Every appearance reloads from the first page: a plan changed elsewhere (its reason edited,
    // a node added, the plan sent) shows as it is now. Nothing clears the mark.
    if (m_needReloadData) {
        m_nextPage = 1;
        reloadUIDataWithLoadingAnimation(true);
    }
}

void TripPlanListViewController::pressRightBarButton(QObject *)
{
    if (m_uiQueryType != 0 || !navigationController())
        return;
    QVariantMap arguments{{QStringLiteral("type"), 1u}};
    if (m_requestParam.screeningEntity)
        arguments.insert(QStringLiteral("dataSource"), QVariant::fromValue(m_requestParam.screeningEntity));
    QPointer<TripPlanListViewController> self(this);
    RQScreenRegistry::pushScreen(navigationController(), RQLookupScreens::kBillScreening, arguments, [self](const QVariant &result) {
        if (!self || !result.canConvert<RQScreeningEntity>())
            return;
        if (self->m_requestParam.screeningEntity)
            *self->m_requestParam.screeningEntity = result.value<RQScreeningEntity>();
        else
            self->m_requestParam.screeningEntity = std::make_shared<RQScreeningEntity>(result.value<RQScreeningEntity>());
        self->m_needReloadData = true;
    });
}

void TripPlanListViewController::refreshViewBeginRefreshingAction(qint64 action)
{
    if (action == RefreshHeader)
        m_nextPage = 1;
    reloadUIDataWithLoadingAnimation(false);
}

void TripPlanListViewController::reloadUIDataWithLoadingAnimation(bool animated)
{
    if (animated)
        setTableViewBackgroundViewWithLoadingState(1);
    for (QString *date : {&m_requestParam.beginDate, &m_requestParam.endDate}) {
        if (date->isEmpty())
            continue;
        const RQDate read = RQDate::dateWithBestRecognizedDateStringIfAny(*date);
        *date = read.hasDate() ? read.dateString() : QString();
    }
    m_requestParam.needLocalData = m_nextPage == 1 && !m_requestParam.screeningEntity && (m_uiQueryType == 0 || m_uiQueryType == 2);
    const quint64 page = m_nextPage;
    QPointer<TripPlanListViewController> self(this);
    MyTripEntityList::requestMyTripListAtPageIndex(
        page, kTripListPageSize, qint64(m_uiQueryType), m_requestParam, this,
        [self, page](bool success, const MyTripEntityList &list, const RQError &error) {
            if (!self)
                return;
            if (page > 1) {
                self->m_dataSource.dataList.append(list.dataList);
            } else if (success || self->m_dataSource.dataList.isEmpty()) {
                self->m_selectedArray.clear();
                self->m_dataSource = list;
            } // a failed reload keeps the rows shown
            if (self->m_currentTripEntity) {
                const QString number = self->m_currentTripEntity->itineraryEntity.billnumber;
                for (qsizetype i = 0; i < self->m_dataSource.dataList.size(); ++i) {
                    if (self->m_dataSource.dataList.at(i).itineraryEntity.billnumber == number) {
                        self->m_currentTripEntity = self->m_dataSource.dataList.takeAt(i);
                        break;
                    }
                }
            }
            if (success) {
                // A later page that brings nothing is the end of the pages.
                if (page > 1 && list.dataList.isEmpty() && self->isRefreshing())
                    RQProgressHUB::showWithText(QStringLiteral("没有更多加载数据了"));
                self->m_nextPage = page + 1;
                self->setTableViewBackgroundViewWithLoadingState(self->m_dataSource.dataList.isEmpty() && !self->showsCurrent() ? 7 : 10);
            } else {
                // Every server message comes as code -1, which the list state shows as no data: a
                // failure is said with its own text first; the rows shown stay.
                RQProgressHUB::showWithText(error.domain().isEmpty() ? RQError::networkMessageForCode(error.code()) : error.domain());
                if (self->m_dataSource.dataList.isEmpty() && !self->showsCurrent())
                    self->setTableViewBackgroundViewWithError(error);
                else
                    self->setTableViewBackgroundViewWithLoadingState(10);
            }
            self->tableView()->reloadData();
            self->updateBottomView();
            self->endRefreshing();
        });
}

const MyTripEntity *TripPlanListViewController::entryOfSection(int section) const
{
    if (showsCurrent()) {
        if (section == 0)
            return &*m_currentTripEntity;
        --section;
    }
    return section >= 0 && section < m_dataSource.dataList.size() ? &m_dataSource.dataList.at(section) : nullptr;
}

bool TripPlanListViewController::isChosen(const MyTripEntity &entry) const
{
    for (const MyTripEntity &chosen : m_selectedArray) {
        if (chosen.itineraryEntity.billnumber == entry.itineraryEntity.billnumber)
            return true;
    }
    return false;
}

int TripPlanListViewController::numberOfSectionsInTableView(RQTableView *)
{
    return int(m_dataSource.dataList.size()) + (showsCurrent() ? 1 : 0);
}

int TripPlanListViewController::tableViewNumberOfRowsInSection(RQTableView *, int section)
{
    return entryOfSection(section) ? 1 : 0;
}

BaseTableViewCell *TripPlanListViewController::tableViewCellForRowAtIndexPath(RQTableView *table, const RQIndexPath &indexPath)
{
    const MyTripEntity *entry = entryOfSection(indexPath.section);
    if (!entry)
        return new BaseTableViewCell();
    table->setRowHeight(MyTripListCell::cellHeightWithDataSource(*entry));
    auto *cell = new MyTripListCell(table, *entry, isChooser(), isChosen(*entry), m_uiQueryType == 0);
    cell->setDelegate(this);
    connect(cell, &MyTripListCell::didPressSelectedButton, this, [this](MyTripListCell *row) {
        pressSelectedButtonWithEntity(row->entity());
    });
    return cell;
}

double TripPlanListViewController::tableViewHeightForRowAtIndexPath(RQTableView *, const RQIndexPath &indexPath)
{
    const MyTripEntity *entry = entryOfSection(indexPath.section);
    return entry ? MyTripListCell::cellHeightWithDataSource(*entry) : 0;
}

double TripPlanListViewController::tableViewHeightForHeaderInSection(RQTableView *, int section)
{
    if (showsCurrent())
        return section <= 1 ? BaseSectionHeaderView::defaultHeight() : 10;
    return section == 0 ? 15 : 10;
}

QWidget *TripPlanListViewController::tableViewViewForHeaderInSection(RQTableView *, int section)
{
    if (!showsCurrent() || section > 1)
        return nullptr;
    auto *header = new BaseSectionHeaderView();
    header->setObjectName(QStringLiteral("tripListSectionHeader"));
    header->leftLabel()->setObjectName(QStringLiteral("tripListSectionTitle"));
    header->leftLabel()->setText(section == 0 ? QStringLiteral("当前行程") : QStringLiteral("其他行程"));
    return header;
}

void TripPlanListViewController::tableViewDidSelectRowAtIndexPath(RQTableView *, const RQIndexPath &indexPath)
{
    const MyTripEntity *entry = entryOfSection(indexPath.section);
    BaseNavigationController *navigation = navigationController();
    if (!entry || !navigation)
        return;
    if (isChooser()) {
        // A chooser shows the plan read-only.
        BaseViewController *preview = TripPlanViewController::makeWithItineraryEntity(entry->itineraryEntity);
        if (auto *plan = qobject_cast<TripPlanViewController *>(preview))
            plan->setEnabled(false);
        if (preview)
            navigation->pushViewController(preview, true);
        return;
    }
    RQScreenRegistry::pushScreen(navigation, RQScreenRegistry::kTripPlan,
                                 {{QStringLiteral("billNumber"), entry->itineraryEntity.billnumber},
                                  {QStringLiteral("isLocalData"), entry->itineraryEntity.isLocalData}});
}

void TripPlanListViewController::pressSelectedButtonWithEntity(const MyTripEntity &entry)
{
    const ItineraryEntity &plan = entry.itineraryEntity;
    if (m_uiQueryType == 3 && m_currentTripEntity) {
        const QString current = m_currentTripEntity->itineraryEntity.companycode;
        if (!current.isEmpty() && current != plan.companycode) {
            RQProgressHUB::showWithText(QStringLiteral("只能改签到相同公司下的行程单中"));
            return;
        }
    }
    if (m_uiQueryType == 1) {
        if (const std::optional<RQError> refusal = plan.canCompleteTrip()) {
            RQProgressHUB::showWithText(refusal->domain());
            return;
        }
    }
    const bool chosen = isChosen(entry);
    if (!m_isMutilSelected) {
        m_selectedArray.clear();
        if (!chosen)
            m_selectedArray.append(entry);
    } else if (chosen) {
        m_selectedArray.removeIf([&](const MyTripEntity &row) { return row.itineraryEntity.billnumber == plan.billnumber; });
    } else {
        m_selectedArray.append(entry);
    }
    tableView()->reloadData();
}

void TripPlanListViewController::updateBottomView()
{
    if (!isChooser())
        return;
    if (!m_bottomButtonView) {
        setBottomViewButtonWithTitle(m_uiQueryType == 4 ? QStringLiteral("转移至") : QStringLiteral("确   定"), this,
                                     [this] { pressOKButton(); }, QString());
        m_bottomButtonView = bottomView();
    }
    if (m_bottomButtonView)
        m_bottomButtonView->setVisible(m_currentTripEntity || !m_dataSource.dataList.isEmpty());
}

void TripPlanListViewController::pressOKButton()
{
    if (m_selectedArray.isEmpty()) {
        RQProgressHUB::showWithText(QStringLiteral("请选择行程单"));
        return;
    }
    if (m_cellSelectedBlock)
        m_cellSelectedBlock(this, m_selectedArray);
}

MyTripListCell *TripPlanListViewController::cellForEntry(qsizetype index) const
{
    const int section = int(index) + (showsCurrent() ? 1 : 0);
    return qobject_cast<MyTripListCell *>(
        const_cast<TripPlanListViewController *>(this)->tableView()->cellForRowAtIndexPath(RQIndexPath::indexPathForRow(0, section)));
}

void TripPlanListViewController::swippableTableViewCellDidTriggerRightUtilityButtonWithIndex(NqTableViewCell *cell, qint64)
{
    auto *row = qobject_cast<MyTripListCell *>(cell);
    if (row && row->entity().itineraryEntity.isLocalData)
        deleteLocalTripWithEntity(row->entity());
}

void TripPlanListViewController::deleteLocalTripWithEntity(const MyTripEntity &entry)
{
    if (!entry.itineraryEntity.isLocalData)
        return;
    const QString billNumber = entry.itineraryEntity.billnumber;
    QPointer<TripPlanListViewController> self(this);
    AlertViewController *alert = AlertViewController::alertWithTitle(
        QStringLiteral("行程提醒"), QStringLiteral("您确定要删除当前行程规划单?"), QStringLiteral("不删除"), QStringLiteral("删除"),
        [self, billNumber](AlertAction *) {
            if (!self)
                return;
            if (const std::optional<RQError> error = TripDataBaseManager::deleteDataBaseWithBillNumber(billNumber)) {
                RQProgressHUB::showWithText(error->domain());
                return;
            }
            self->m_dataSource.dataList.removeIf(
                [&](const MyTripEntity &row) { return row.itineraryEntity.billnumber == billNumber; });
            self->tableView()->reloadData();
            RQProgressHUB::showWithText(QStringLiteral("删除成功"));
            ThirdPartyManager::logEventID(QStringLiteral("B00003"), QStringLiteral("删除单据"), QStringLiteral("删除行程规划单"), true);
        });
    alert->setObjectName(QStringLiteral("deleteTripQuestion"));
    alert->show();
}

#include "moc_TripPlanListViewController.cpp"
