#include "TripPlanViewController.h"

#include "RQBudgetIfOverData.h"
#include "RQCheckIsReimbursement.h"
#include "RQCityListManager.h"
#include "HotelPushInformation.h"
#include "RQFlightData.h"
#include "RQTrainData.h"
#include "SingleSupplementInformation.h"
#include "UserPermissionCheck.h"

#include "AlertViewController.h"
#include "BaseNavigationController.h"
#include "BookingFloatingView.h"
#include "FailedTripOrNodeEntity.h"
#include "NqButton.h"
#include "RQAlertView.h"
#include "RQDate.h"
#include "RQNotification.h"
#include "RQNotificationCenter.h"
#include "RQProgressHUB.h"
#include "RQScreenRegistry.h"
#include "RQTableView.h"
#include "RQTripDateHeaderView.h"
#include "SeparatorLineView.h"
#include "ThirdPartyManager.h"
#include "TripDataBaseManager.h"
#include "TripPlanBaseCell.h"
#include "TripPlanBottomView.h"
#include "TripPlanFooterView.h"
#include "TripPlanHeaderView.h"
#include "MyTripEntityList.h"
#include "TripNodeDeletion.h"
#include "TripPlanListViewController.h"
#include "TripScreens.h"
#include "TripPlanRequests.h"
#include "RQEditTripPlanViewController.h"
#include "RQTripDetailInfoViewController.h"

#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>

namespace {

QHash<quint32, TripPlanViewController::CancelGaiqianPress> &cancelGaiqianPresses()
{
    static QHash<quint32, TripPlanViewController::CancelGaiqianPress> presses;
    return presses;
}
const QString kTripPlanChanged = QStringLiteral("kNotificationTripPlanChanged");
const QString kTripPlanDetailChanged = QStringLiteral("kNotificationTripPlanDetailChanged");
} // namespace

TripPlanViewController::TripPlanViewController() : BusinessTravelBookingBaseViewController(Flight, true)
{
    setObjectName(QStringLiteral("tripPlanScreen"));
    setTableViewStyle(1);
    // A plan of many nodes builds only the rows in reach.
    tableView()->setReusesRows(true);
    m_dataSource = ItineraryEntity();
}

TripPlanViewController::~TripPlanViewController()
{
    RQNotificationCenter::removeObserver(this);
}

TripPlanViewController *TripPlanViewController::tripPlanWithBillNumber(const QString &billNumber, bool isLocalData)
{
    auto *screen = new TripPlanViewController();
    screen->setBillNumber(billNumber);
    screen->setIsLocalData(isLocalData);
    return screen;
}

TripPlanViewController *TripPlanViewController::tripPlanWithItineraryEntity(const ItineraryEntity &plan)
{
    auto *screen = new TripPlanViewController();
    screen->m_dataSource = plan;
    screen->m_billNumber = plan.billnumber;
    return screen;
}

BaseViewController *TripPlanViewController::makeWithBillNumber(const QString &billNumber, bool isLocalData)
{
    return RQScreenRegistry::makeScreen(RQScreenRegistry::kTripPlan,
                                        {{QStringLiteral("billNumber"), billNumber}, {QStringLiteral("isLocalData"), isLocalData}});
}

BaseViewController *TripPlanViewController::makeWithItineraryEntity(const ItineraryEntity &plan)
{
    return RQScreenRegistry::makeScreen(RQScreenRegistry::kTripPlan,
                                        {{QStringLiteral("billNumber"), plan.billnumber},
                                         {QStringLiteral("isLocalData"), plan.isLocalData},
                                         {QStringLiteral("itineraryEntity"), QVariant::fromValue(plan)}});
}

void TripPlanViewController::pushToBillnumber(const QString &billNumber, bool isLocalData, BaseNavigationController *navigation)
{
    if (billNumber.isEmpty() || !navigation)
        return;
    for (BaseViewController *screen : navigation->viewControllers()) {
        auto *plan = qobject_cast<TripPlanViewController *>(screen);
        if (plan && plan->billNumber() == billNumber) {
            navigation->popToViewController(plan, true);
            return;
        }
    }
    RQScreenRegistry::pushScreen(navigation, RQScreenRegistry::kTripPlan,
                                 {{QStringLiteral("billNumber"), billNumber}, {QStringLiteral("isLocalData"), isLocalData}});
}

void TripPlanViewController::setBillNumber(const QString &billNumber)
{
    m_billNumber = billNumber;
    if (m_dataSource)
        m_dataSource->billnumber = billNumber;
}

void TripPlanViewController::setIsLocalData(bool local)
{
    if (m_dataSource)
        m_dataSource->isLocalData = local;
}

void TripPlanViewController::viewDidLoad()
{
    BusinessTravelBookingBaseViewController::viewDidLoad();
    if (floatingView())
        floatingView()->hide();
    setTitle(QStringLiteral("行程规划单"));
    tableView()->setSeparatorStyle(RQTableView::SeparatorStyleNone);
    setResignFirstResponderWhenTap(true);
    // The action bar stands above the keyboard's bar while the opinion is typed, so one tap acts.
    setBackgroundViewCoverBottomView(false);
    if (m_dataSource && !m_dataSource->allEntityList().isEmpty()) {
        // The list's first load (above) has just grouped the plan's days and built its rows: the
        // plan is shown without grouping and building it all again.
        showPlan(false);
    } else {
        requestData();
        if (m_dataSource && !m_dataSource->isLocalData)
            setRefreshingEnabled(true, RefreshHeader);
    }
    QPointer<TripPlanViewController> self(this);
    RQNotificationCenter::addObserver(this, kTripPlanChanged, [self](const RQNotification &note) {
        if (self && note.object.toString() == self->m_billNumber)
            self->requestData();
    });
    RQNotificationCenter::addObserver(this, kTripPlanDetailChanged, [self](const RQNotification &) {
        if (self)
            self->requestDetailData();
    });
    RQNotificationCenter::addObserver(this, QString::fromLatin1(kNotificationKeyLoginSuccess), [self](const RQNotification &) {
        if (self)
            self->requestData();
    });
}

void TripPlanViewController::handleTapGesture(const QPoint &, QWidget *)
{
    resignViewFirstResponder();
}

void TripPlanViewController::refreshViewBeginRefreshingAction(qint64 action)
{
    if (action == RefreshHeader)
        requestData();
}

void TripPlanViewController::requestData()
{
    const QString billNumber = m_dataSource && !m_dataSource->billnumber.isEmpty() ? m_dataSource->billnumber : m_billNumber;
    if (m_dataSource && m_dataSource->isLocalData) {
        std::optional<ItineraryEntity> stored = TripDataBaseManager::dataItineraryEntityWithBillNumber(billNumber);
        if (stored)
            TripDataBaseManager::addDatabaseTripEntityListToItineraryEntity(*stored);
        m_dataSource = stored;
        reloadUIData();
        return;
    }
    setTableViewBackgroundViewWithLoadingState(1);
    const QString mainId = m_dataSource ? m_dataSource->billmainid : QString();
    QPointer<TripPlanViewController> self(this);
    TripPlanRequests::requestDataWithBillNumber(
        billNumber, 1, mainId, this, [self](bool success, const std::optional<ItineraryEntity> &plan, const RQError &error) {
            if (!self)
                return;
            if (success && plan) {
                self->m_dataSource = plan;
                if (self->m_billNumber.isEmpty())
                    self->m_billNumber = plan->billnumber;
                if (!plan->droppedLocalNodes.isEmpty())
                    self->showDroppedLocalNodes(plan->droppedLocalNodes);
                if (self->m_enabled) {
                    self->requestDetailData();
                    return;
                }
                self->reloadUIData();
                return;
            }
            if (!self->m_dataSource || self->m_dataSource->allEntityList().isEmpty())
                self->m_dataSource.reset();
            RQProgressHUB::showWithText(error.domain());
            self->reloadUIData();
            // Nothing to show: the list state of the error stays after the HUD has gone.
            if (!self->m_dataSource)
                self->setTableViewBackgroundViewWithError(error);
        });
}

void TripPlanViewController::showDroppedLocalNodes(const QStringList &dropped)
{
    // The user learns once which bookings of the phone are gone, and can book them again.
    AlertViewController *alert = AlertViewController::alertWithTitle(
        QStringLiteral("行程提醒"),
        QStringLiteral("行程规划单已在服务器上变更，以下未提交的节点已被移除：\n%1").arg(dropped.join(QLatin1Char('\n'))),
        QStringLiteral("确定"), [](AlertAction *) {});
    alert->setObjectName(QStringLiteral("droppedNodesAlert"));
    alert->show();
}

void TripPlanViewController::requestDetailData()
{
    const QString billNumber = m_dataSource && !m_dataSource->billnumber.isEmpty() ? m_dataSource->billnumber : m_billNumber;
    QPointer<TripPlanViewController> self(this);
    BillFlowApp::requestQueryBillFlowAppWithBillnumber(
        billNumber, this, [self](bool success, const std::optional<BillFlowApp> &task, const RQError &) {
            if (!self)
                return;
            self->m_detailDataSource = success ? task : std::nullopt;
            if (self->m_dataSource && self->m_detailDataSource)
                self->m_dataSource->isZhitui = self->m_detailDataSource->tuihuiType == 2;
            self->reloadUIData();
        });
}

void TripPlanViewController::reloadUIData()
{
    showPlan(true);
}

void TripPlanViewController::showPlan(bool reloadRows)
{
    if (m_dataSource) {
        if (reloadRows)
            m_dataSource->sortItineraryNodeList();
        m_bottomData = bottomData();
        updateTableHeaderView();
        updateTableFooterView();
        updateBottomView();
    } else {
        tableView()->setTableHeaderView(nullptr);
        m_headerView = nullptr;
        // No height: a new widget would bring its default 480 points to scroll into.
        auto *footer = new QWidget();
        footer->resize(0, 0);
        tableView()->setTableFooterView(footer);
        m_footerView = nullptr;
        removeBottomView();
    }
    if (reloadRows)
        tableView()->reloadData();
    endRefreshing();
    setTableViewBackgroundViewWithLoadingState(m_dataSource ? 10 : 7);
}

TripPlanBottomData::Itinerary TripPlanViewController::itineraryFacts(const ItineraryEntity &plan)
{
    TripPlanBottomData::Itinerary facts;
    facts.billId = plan.billId;
    facts.billNo = plan.billNo;
    facts.billnumber = plan.billnumber;
    facts.billmainid = plan.billmainid;
    facts.taskid = plan.taskid;
    facts.finishflag = plan.finishflag;
    facts.approvalflag = plan.approvalflag;
    facts.isLocalData = plan.isLocalData;
    facts.isProccessing = plan.isProccessing;
    facts.isDelegateTask = plan.isDelegateTask();
    // Read from the node lists as they are: no copy of a plan of many nodes, no new day groups.
    facts.containsLocalData = plan.isLocalData || !plan.allLocalEntityList().isEmpty();
    facts.isGaiQianDelay = plan.isGaiQianDelay();
    facts.modifyTimeGreaterThan5Minutes = plan.modifyTimeGreaterThan5Minutes();
    facts.canCloseTrip = plan.canCloseTrip();
    facts.canCompleteTrip = plan.canCompleteTrip();
    return facts;
}

TripPlanBottomData TripPlanViewController::bottomData() const
{
    TripPlanBottomData data = TripPlanBottomData::dataWithDataType(TripPlanBottomData::TripPlan);
    if (m_dataSource)
        data.updateDataWithItineraryEntity(itineraryFacts(*m_dataSource), m_detailDataSource);
    return data;
}

void TripPlanViewController::updateTableHeaderView()
{
    // Made once and filled again at every reload: unfolded details stay unfolded.
    if (!m_headerView) {
        auto *header = new TripPlanHeaderView();
        m_headerView = header;
        connect(header->editButton(), &QPushButton::clicked, this, [this] { pressEditTripPlanButton(); });
        connect(header->budgeButton(), &QPushButton::clicked, this, [this] { pressBudgeDetailButton(); });
        QPointer<TripPlanHeaderView> guard(header);
        connect(header, &TripPlanHeaderView::heightChanged, this, [this, guard] {
            // The list takes the header again so that it follows the new height.
            if (guard && tableView()->tableHeaderView() == guard) {
                tableView()->setTableHeaderView(guard);
                tableView()->reloadData();
            }
        });
    }
    TripPlanHeaderView *header = m_headerView;
    header->setDataSource(*m_dataSource);
    header->editButton()->setVisible(canEditTripDateAndMemo() && m_enabled && !m_dataSource->isProccessing);
    tableView()->setTableHeaderView(header);
}

void TripPlanViewController::updateTableFooterView()
{
    // Made once and laid out again at every reload: a typed opinion stays.
    if (!m_footerView)
        m_footerView = new TripPlanFooterView();
    TripPlanFooterView *footer = m_footerView;
    footer->setDataSource(m_bottomData);
    footer->setNavigationController(navigationController());
    QPointer<TripPlanViewController> self(this);
    footer->setTextDidChangeBlock([self](const QString &text) {
        if (!self)
            return;
        self->m_approvalText = text;
        if (self->m_bottomView)
            self->m_bottomView->setApprovalText(text);
    });
    footer->layoutBottomView();
    tableView()->setTableFooterView(footer);
}

void TripPlanViewController::removeBottomView()
{
    if (m_bottomView) {
        setBottomView(nullptr);
        m_bottomView->deleteLater();
        m_bottomView = nullptr;
    }
    if (floatingView())
        floatingView()->hide();
}

void TripPlanViewController::updateBottomView()
{
    const bool recentSubmit = m_dataSource && m_dataSource->isProccessing && !m_dataSource->modifyTimeGreaterThan5Minutes();
    if (!m_enabled || !m_dataSource || recentSubmit) {
        removeBottomView();
        return;
    }
    if (!m_bottomView) {
        m_bottomView = new TripPlanBottomView(this);
        QPointer<TripPlanViewController> self(this);
        m_bottomView->setActionHandler([self](TripPlanBottomData::Action action) {
            return self && self->handleBarAction(action);
        });
        m_bottomView->setDidFinishAction([self](TripPlanBottomData::Action action) {
            // A stopped plan leaves the device as well.
            if (self && action == TripPlanBottomData::Action::Stop && self->m_dataSource)
                TripDataBaseManager::deleteDataBaseWithBillNumber(self->m_dataSource->billnumber);
        });
    }
    m_bottomView->setMode(m_mode);
    m_bottomView->setDataSource(m_bottomData);
    m_bottomView->setNavigationController(navigationController());
    m_bottomView->setApprovalText(m_approvalText);
    m_bottomView->layoutBottomView();
    setBottomView(m_bottomView->height() > 0 ? m_bottomView : nullptr);
    m_bottomView->setVisible(m_bottomView->height() > 0);
    if (floatingView())
        floatingView()->setVisible(m_bottomView->canEditFloatingView());
}

bool TripPlanViewController::isMyself() const
{
    if (m_detailDataSource && m_detailDataSource->isCreater())
        return true;
    return m_dataSource && m_dataSource->isDelegateTask();
}

bool TripPlanViewController::canEditTripDateAndMemo() const
{
    if (!m_enabled || !m_dataSource || m_dataSource->approvalflag == 2)
        return false;
    if (m_dataSource->isLocalData)
        return true;
    return isMyself() && m_dataSource->finishflag == 3;
}

quint64 TripPlanViewController::modifyTypeWithEntity(const BaseTripEntity &node) const
{
    if (!m_enabled || !m_dataSource)
        return 0;
    if (node.isLocalData) {
        if (node.isProccessing)
            return node.modifyTimeGreaterThan5Minutes() ? 3 : 2;
        return 3;
    }
    if (!isMyself())
        return 0;
    const qint64 finish = m_dataSource->finishflag;
    quint64 type = finish == 2 && node.canMoveNodeStatus() ? 4 : 0;
    if (node.isCancelUseFlagType())
        return type;
    const bool budan = node.isBudanFlag();
    if (node.approvalflag != 2) {
        if (finish == 0 && node.canCancelNodeStatus())
            type |= 2;
        else if (finish == 3) {
            if (node.canCancelNodeStatus())
                type |= 2;
            if (budan)
                type |= 1;
        } else if (finish == 2 && budan)
            type |= 2;
    } else if ((finish == 0 || finish == 2 || finish == 3) && budan) {
        type |= 2;
    }
    return type;
}

int TripPlanViewController::numberOfSectionsInTableView(RQTableView *)
{
    return m_dataSource ? int(m_dataSource->itineraryNodeList().size()) : 0;
}

int TripPlanViewController::tableViewNumberOfRowsInSection(RQTableView *, int section)
{
    if (!m_dataSource)
        return 0;
    const QList<ItineraryNodeList> &groups = m_dataSource->itineraryNodeList();
    return section < groups.size() ? int(groups.at(section).dataList.size()) : 0;
}

const BaseTripEntity *TripPlanViewController::entityWithIndexPath(const RQIndexPath &indexPath)
{
    if (!m_dataSource)
        return nullptr;
    const QList<ItineraryNodeList> &groups = m_dataSource->itineraryNodeList();
    if (indexPath.section < 0 || indexPath.section >= groups.size())
        return nullptr;
    return groups.at(indexPath.section).dataList.value(indexPath.row);
}

BaseTableViewCell *TripPlanViewController::tableViewCellForRowAtIndexPath(RQTableView *table, const RQIndexPath &indexPath)
{
    const BaseTripEntity *node = entityWithIndexPath(indexPath);
    if (!node)
        return new BaseTableViewCell();
    const quint64 mask = modifyTypeWithEntity(*node);
    // A row of the same kind that scrolled away is filled again rather than built anew.
    TripPlanBaseCell *cell = qobject_cast<TripPlanBaseCell *>(
        table->dequeueReusableCellWithIdentifier(TripPlanBaseCell::cellIdentifyWithTripType(node->tripType())));
    if (cell) {
        table->setRowHeight(TripPlanBaseCell::cellHeightWithDataSource(*node));
        cell->setRowHeight(TripPlanBaseCell::cellHeightWithDataSource(*node));
        cell->setRightUtilityButtons(TripPlanBaseCell::rightButtons(*node, mask & 2, mask & 1, mask & 4, mask & 8));
        cell->reloadUtilityButtons();
        cell->setItineraryEntity(*m_dataSource);
        cell->setDataSource(*node);
    } else {
        cell = TripPlanBaseCell::xibViewWithDataSource(*node, *m_dataSource, table, mask & 2, mask & 1, mask & 4, mask & 8);
    }
    if (!cell)
        return new BaseTableViewCell();
    cell->setDelegate(this);
    const bool lastOfDay = indexPath.row == tableViewNumberOfRowsInSection(table, indexPath.section) - 1;
    cell->separatorLineView()->setVisible(!lastOfDay);
    return cell;
}

double TripPlanViewController::tableViewHeightForRowAtIndexPath(RQTableView *, const RQIndexPath &indexPath)
{
    const BaseTripEntity *node = entityWithIndexPath(indexPath);
    return node ? TripPlanBaseCell::cellHeightWithDataSource(*node) : 44;
}

double TripPlanViewController::tableViewHeightForHeaderInSection(RQTableView *, int section)
{
    return section == 0 ? 40 : 25;
}

double TripPlanViewController::tableViewHeightForFooterInSection(RQTableView *, int)
{
    return 0;
}

QWidget *TripPlanViewController::tableViewViewForHeaderInSection(RQTableView *, int section)
{
    if (!m_dataSource)
        return nullptr;
    const QList<ItineraryNodeList> &groups = m_dataSource->itineraryNodeList();
    if (section >= groups.size())
        return nullptr;
    const ItineraryNodeList &group = groups.at(section);
    auto *header = new RQTripDateHeaderView();
    header->dateLabel()->setText(group.beginDate.weekday2());
    header->weekButton()->setText(group.beginDate.dateStringWithDateFormat(QStringLiteral("yyyy.MM.dd")));
    header->weekButton()->setEnabled(!group.isCompelete);
    return header;
}

void TripPlanViewController::tableViewDidSelectRowAtIndexPath(RQTableView *, const RQIndexPath &indexPath)
{
    resignViewFirstResponder();
    const BaseTripEntity *node = entityWithIndexPath(indexPath);
    if (!node || !m_dataSource)
        return;
    ThirdPartyManager::logEventID(QStringLiteral("click_tp_node"), QStringLiteral("点击行程规划单节点"));
    const QList<const BaseTripEntity *> ordered = m_dataSource->entityListInNodeList();
    const qsizetype index = ordered.indexOf(node);
    auto *detail = new RQTripDetailInfoViewController();
    detail->setSelectedPage(quint64(std::max<qsizetype>(index, 0)));
    detail->setEnabled(m_enabled);
    detail->setItineraryEntityList(*m_dataSource, true);
    if (BaseNavigationController *navigation = navigationController())
        navigation->pushViewController(detail, true);
}

void TripPlanViewController::checkServerExistThen(std::function<void()> action, bool barSubmit)
{
    if (!m_dataSource)
        return;
    QPointer<TripPlanViewController> self(this);
    FailedTripOrNodeEntity::checkExistItineraryEntityArray(
        {*m_dataSource}, true, this, [self, action, barSubmit](int result, const std::optional<RQError> &error) {
            if (!self)
                return;
            if (result == 0) {
                RQProgressHUB::dismiss();
                if (action)
                    action();
                return;
            }
            const RQError found = error.value_or(RQError::errorWithErrorInf(QString()));
            if (!barSubmit) {
                self->processServerExistTripOrNodeWithError(found);
                return;
            }
            // A submit from the bar says so and leaves, a server plan as a local one.
            RQProgressHUB::showWithText(found.domain());
            if (BaseNavigationController *navigation = self->navigationController())
                navigation->popViewControllerAnimated(true);
        });
}

void TripPlanViewController::processServerExistTripOrNodeWithError(const RQError &error)
{
    RQProgressHUB::showWithText(error.domain());
    if (m_dataSource && !m_dataSource->isLocalData) {
        requestData();
        return;
    }
    if (BaseNavigationController *navigation = navigationController())
        navigation->popViewControllerAnimated(true);
}

void TripPlanViewController::swippableTableViewCellDidTriggerRightUtilityButtonWithIndex(NqTableViewCell *cell, qint64 index)
{
    auto *row = qobject_cast<TripPlanBaseCell *>(cell);
    if (!row || !row->dataSource())
        return;
    const QList<RQBaseButton *> buttons = row->rightUtilityButtons();
    const qsizetype at = buttons.size() - 1 - index;
    auto *button = qobject_cast<NqButton *>(buttons.value(at));
    if (!button)
        return;
    const qint64 tag = button->tagTag();
    std::shared_ptr<BaseTripEntity> node(row->dataSource()->clone());
    QPointer<TripPlanViewController> self(this);
    checkServerExistThen([self, node, tag] {
        if (self)
            self->nodeOperateWithEntity(*node, tag);
    });
}

void TripPlanViewController::nodeOperateWithEntity(const BaseTripEntity &node, qint64 tag)
{
    switch (tag) {
    case TripPlanBaseCell::TagDelete:
        pressDeleteNodeWithEntity(node);
        break;
    case TripPlanBaseCell::TagMove: {
        QPointer<TripPlanViewController> self(this);
        pressDidMoveNodeWithEntity(node, [self] {
            if (self && self->m_bottomView)
                self->m_bottomView->pressButtonWithAction(TripPlanBottomData::Action::CloseTrip);
        });
        break;
    }
    case TripPlanBaseCell::TagEdit:
        pressEditNodeWithEntity(node);
        break;
    case TripPlanBaseCell::TagCancelGaiqian: {
        // Flights and trains withdraw a pending rebook their own way; the plan reloads after it.
        const CancelGaiqianPress press = cancelGaiqianPresses().value(node.tripType());
        if (!press)
            break;
        QPointer<TripPlanViewController> self(this);
        press(node, this, [self](bool success) {
            if (self && success)
                self->requestData();
        });
        break;
    }
    default:
        break;
    }
}

void TripPlanViewController::setCancelGaiqianPress(quint32 tripType, CancelGaiqianPress press)
{
    if (press)
        cancelGaiqianPresses().insert(tripType, std::move(press));
    else
        cancelGaiqianPresses().remove(tripType);
}

void TripPlanViewController::pressDeleteNodeWithEntity(const BaseTripEntity &node)
{
    if (!m_dataSource)
        return;
    QPointer<TripPlanViewController> self(this);
    if (node.isLocalData) {
        TripNodeDeletion::deleteDataBaseWithEntity(*m_dataSource, node, this, [self](bool success, int wholePlan, const RQError &) {
            if (!self || !success)
                return;
            if (wholePlan == 1) {
                if (BaseNavigationController *navigation = self->navigationController())
                    navigation->popViewControllerAnimated(true);
                return;
            }
            self->requestData();
        });
        return;
    }
    TripNodeDeletion::requestDeleteTripNodeEntity(*m_dataSource, node, this, [self](bool success, const ResponseData &, const RQError &) {
        if (self && success)
            self->requestData();
    });
}

void TripPlanViewController::pressDidMoveNodeWithEntity(const BaseTripEntity &node, std::function<void()> completion)
{
    if (!m_dataSource)
        return;
    ThirdPartyManager::logEventID(QStringLiteral("operation_remove_node"), QStringLiteral("点击节点迁移"));
    MyTripEntityParam param;
    param.billmainid = m_dataSource->billmainid;
    param.billnumber = m_dataSource->billnumber;
    std::shared_ptr<BaseTripEntity> moved(node.clone());
    const ItineraryEntity plan = *m_dataSource;
    QPointer<TripPlanViewController> self(this);
    RQProgressHUB::showLoadingWithText(QString());
    MyTripEntityList::requestCheckTripCanMove(param, this, [self, param, moved, plan, completion](bool success,
                                                                                                  const MyTripEntityList &list,
                                                                                                  const RQError &error) {
        if (!self)
            return;
        if (!success) {
            RQProgressHUB::showWithText(error.domain());
            return;
        }
        // Unsent plans are no target: a node moves between plans on the server.
        bool anyTarget = false;
        for (const MyTripEntity &row : list.dataList)
            anyTarget = anyTarget || (!row.itineraryEntity.isLocalData && row.itineraryEntity.billnumber != plan.billnumber);
        if (!anyTarget) {
            RQProgressHUB::showWithText(QStringLiteral("没有找到可合并入的行程"));
            return;
        }
        RQProgressHUB::dismiss();
        // The plan in hand is where the node comes from, so it is not offered.
        TripScreens::pushTripPlanChooser(self->navigationController(), 4, param, plan,
                                         [self, moved, plan, completion](TripPlanListViewController *screen, const QList<MyTripEntity> &chosen) {
            if (!self || chosen.isEmpty())
                return;
            ItineraryEntity source;
            source.billnumber = plan.billnumber;
            source.billmainid = plan.billmainid;
            source.addEntity(*moved);
            const ItineraryEntity target = chosen.first().itineraryEntity;
            RQProgressHUB::showNoInteractionsLoadingWithText(QStringLiteral("转移中..."));
            QPointer<TripPlanListViewController> list(screen);
            TripPlanRequests::requestTripNodeMoveWithOldItineraryEntity(
                source, target, false, self, [self, moved, list, completion](bool success, const ResponseData &, const RQError &error) {
                    RQProgressHUB::showWithText(error.domain());
                    if (!success || !self || !self->m_dataSource)
                        return;
                    for (const BaseTripEntity *node : self->m_dataSource->allEntityList()) {
                        if (node->tripType() == moved->tripType() && node->ID == moved->ID && node->objectID == moved->objectID) {
                            self->m_dataSource->removeEntity(node);
                            break;
                        }
                    }
                    self->m_dataSource->sortItineraryNodeList();
                    self->reloadUIData();
                    self->requestData();
                    if (list && self->navigationController())
                        self->navigationController()->popToViewController(self, true);
                    if (completion)
                        completion();
                });
        }, false);
    });
}

void TripPlanViewController::pressEditTripPlanButton()
{
    QPointer<TripPlanViewController> self(this);
    checkServerExistThen([self] {
        if (!self || !self->m_dataSource)
            return;
        auto *edit = new RQEditTripPlanViewController();
        edit->setDataSource(*self->m_dataSource);
        edit->setDismissBlock([self](const ItineraryEntity &edited) {
            if (!self)
                return;
            self->m_dataSource = edited;
            self->reloadUIData();
        });
        if (BaseNavigationController *navigation = self->navigationController())
            navigation->pushViewController(edit, true);
    });
}

void TripPlanViewController::pressBudgeDetailButton()
{
    if (!m_dataSource)
        return;
    RQScreenRegistry::pushScreen(navigationController(), QStringLiteral("RQBudgetDetailController"),
                                 {{QStringLiteral("billNumber"), m_dataSource->billnumber},
                                  {QStringLiteral("date"), m_dataSource->tbegindateValue()}});
}

void TripPlanViewController::showPopView()
{
    QPointer<TripPlanViewController> self(this);
    checkServerExistThen([self] {
        if (self)
            self->BusinessTravelBookingBaseViewController::showPopView();
    });
}

std::pair<QString, QVariantMap> TripPlanViewController::paramViewControllerWithType(qint64 kind) const
{
    if (!m_dataSource)
        return {};
    const ItineraryEntity &plan = *m_dataSource;
    // Each booking page gets its own state of a booking into this plan.
    switch (kind) {
    case Flight: {
        ThirdPartyManager::logEventID(QStringLiteral("operation_add_airticket_node"), QStringLiteral("添加飞机节点"));
        auto data = std::make_shared<RQFlightData>(RQFlightData::dataWithFlightCreateType(RQFlightData::AddToTrip));
        data->setItineraryEntity(plan, std::nullopt);
        return {screenNameWithType(kind), {{QStringLiteral("flightData"), QVariant::fromValue(data)}}};
    }
    case Hotel: {
        ThirdPartyManager::logEventID(QStringLiteral("operation_add_hotel_node"), QStringLiteral("添加酒店节点"));
        auto push = std::make_shared<HotelPushInformation>();
        push->type = 2;
        push->setItineraryEntity(plan);
        return {screenNameWithType(kind), {{QStringLiteral("hotelPushInformation"), QVariant::fromValue(push)}}};
    }
    case Car:
        ThirdPartyManager::logEventID(QStringLiteral("operation_add_car_node"), QStringLiteral("添加汽车节点"));
        return {screenNameWithType(kind), {{QStringLiteral("itinerary"), QVariant::fromValue(std::make_shared<ItineraryEntity>(plan))}}};
    case Train: {
        auto data = std::make_shared<RQTrainData>(RQTrainData::dataWithTrainCreateType(1));
        data->setItineraryEntity(plan);
        return {screenNameWithType(kind), {{QStringLiteral("trainData"), QVariant::fromValue(data)}}};
    }
    case Item: {
        auto information = std::make_shared<SingleSupplementInformation>();
        information->type = SingleSupplementInformation::AddToTrip;
        information->tripInformation = plan;
        return {screenNameWithType(kind), {{QStringLiteral("information"), QVariant::fromValue(information)}}};
    }
    default:
        return {};
    }
}

void TripPlanViewController::switchViewControllerWithType(qint64 kind)
{
    const auto [name, arguments] = paramViewControllerWithType(kind);
    if (name.isEmpty())
        return;
    if (const std::optional<RQError> error = UserPermissionCheck::isValidOpenPermissonViewControllerType(int(kind));
        error && error->code() == 2) {
        RQProgressHUB::showWithText(error->domain());
        return;
    }
    RQScreenRegistry::pushScreen(navigationController(), name, arguments);
}

void TripPlanViewController::pressEditNodeWithEntity(const BaseTripEntity &node)
{
    if (!m_dataSource)
        return;
    // The form edits its own copy of the plan, without the node being changed.
    ItineraryEntity plan = *m_dataSource;
    for (const BaseTripEntity *each : plan.allEntityList()) {
        if (each->tripType() == node.tripType() && each->objectID == node.objectID && each->ID == node.ID
            && each->itemrecordid == node.itemrecordid) {
            plan.removeEntity(each);
            break;
        }
    }
    if (node.isBudanFlag()) {
        auto information = std::make_shared<SingleSupplementInformation>();
        information->type = SingleSupplementInformation::EditNode;
        information->tripInformation = plan;
        information->setModel(node, [](const QString &name) {
            return RQCityListManager::share()->budanGroupList().searchCityEntityWithCityName(name);
        });
        RQScreenRegistry::pushScreen(navigationController(), screenNameWithType(Item),
                                     {{QStringLiteral("information"), QVariant::fromValue(information)}});
        return;
    }
    switch (node.tripType()) {
    case 1: {
        const auto *flight = dynamic_cast<const FlightsEntity *>(&node);
        if (!flight)
            return;
        auto data = std::make_shared<RQFlightData>(RQFlightData::dataWithFlightCreateType(RQFlightData::ChangeTicket));
        data->setItineraryEntity(plan, *flight);
        RQScreenRegistry::pushScreen(navigationController(), screenNameWithType(Flight), {{QStringLiteral("flightData"), QVariant::fromValue(data)}});
        return;
    }
    case 2: {
        const auto *train = dynamic_cast<const TrainEntity *>(&node);
        if (!train)
            return;
        auto data = std::make_shared<RQTrainData>(RQTrainData::dataWithTrainCreateType(2));
        data->setItineraryEntity(plan);
        data->oldEntity = *train;
        RQScreenRegistry::pushScreen(navigationController(), screenNameWithType(Train), {{QStringLiteral("trainData"), QVariant::fromValue(data)}});
        return;
    }
    case 4: {
        const auto *hotel = dynamic_cast<const HotelsEntity *>(&node);
        if (!hotel)
            return;
        auto push = std::make_shared<HotelPushInformation>();
        push->type = 1;
        push->setItineraryEntity(plan);
        push->editTripEntity = *hotel;
        RQScreenRegistry::pushScreen(navigationController(), screenNameWithType(Hotel),
                                     {{QStringLiteral("hotelPushInformation"), QVariant::fromValue(push)}});
        return;
    }
    case 8:
        RQScreenRegistry::pushScreen(navigationController(), screenNameWithType(Car),
                                     {{QStringLiteral("itinerary"), QVariant::fromValue(std::make_shared<ItineraryEntity>(plan))},
                                      {QStringLiteral("node"), QVariant::fromValue(std::shared_ptr<BaseTripEntity>(node.clone()))}});
        return;
    default:
        // An other node booked here has no form to change it in.
        return;
    }
}

// ---- The bar's trip actions ----------------------------------------------------------------

bool TripPlanViewController::handleBarAction(TripPlanBottomData::Action action)
{
    using Action = TripPlanBottomData::Action;
    switch (action) {
    case Action::SubmitLocal:
        submitLocalTrip();
        return true;
    case Action::SubmitAddedNodes:
        submitAddedNodes();
        return true;
    case Action::SubmitTuihuiChehui:
        submitTuihuiChehui(true);
        return true;
    case Action::SubmitGaiqian:
        submitTuihuiChehui(false);
        return true;
    case Action::OneKeyReimburse:
        oneKeyReimburse();
        return true;
    case Action::CloseTrip:
        closeTrip();
        return true;
    default:
        return false;
    }
}

void TripPlanViewController::submitLocalTrip()
{
    if (!m_dataSource)
        return;
    ThirdPartyManager::logEventID(QStringLiteral("click_submitappr_btn"), QStringLiteral("点击提交审批按钮"));
    if (const std::optional<RQError> refusal = m_dataSource->canSubmitDataNeedPermission(true)) {
        RQProgressHUB::showWithText(refusal->domain());
        return;
    }
    QPointer<TripPlanViewController> self(this);
    AlertViewController *alert = AlertViewController::alertWithTitle(
        QStringLiteral("提示"), QStringLiteral("您确定提交行程吗?"), QStringLiteral("不提交"), QStringLiteral("提交"),
        [self](AlertAction *) {
            if (!self)
                return;
            RQProgressHUB::showNoInteractionsLoadingWithText(QStringLiteral("创建行程中..."));
            self->checkServerExistThen([self] {
                if (!self || !self->m_dataSource)
                    return;
                ThirdPartyManager::logEventID(QStringLiteral("operation_create_schedule"), QStringLiteral("创建行程单"));
                RQProgressHUB::showNoInteractionsLoadingWithText(QStringLiteral("创建行程中..."));
                TripPlanRequests::requestCreateTripWithResponseBlock(
                    *self->m_dataSource, self, [self](bool success, const ResponseData &response, const RQError &error) {
                        if (self)
                            self->processSubmitReply(success, response, error);
                    });
            }, true);
        });
    alert->setObjectName(QStringLiteral("submitTripQuestion"));
    alert->show();
}

void TripPlanViewController::submitAddedNodes()
{
    if (!m_dataSource)
        return;
    if (const std::optional<RQError> refusal = m_dataSource->canSubmitDataNeedPermission(false)) {
        RQProgressHUB::showWithText(refusal->domain());
        return;
    }
    RQProgressHUB::showNoInteractionsLoadingWithText(QStringLiteral("提交中..."));
    QPointer<TripPlanViewController> self(this);
    checkServerExistThen([self] {
        if (!self || !self->m_dataSource)
            return;
        RQProgressHUB::showNoInteractionsLoadingWithText(QStringLiteral("提交中..."));
        TripPlanRequests::requestSubmitAddTripNodeWithResponseBlock(
            *self->m_dataSource, self, [self](bool success, const ResponseData &response, const RQError &error) {
                if (self)
                    self->processSubmitReply(success, response, error);
            });
    }, true);
}

void TripPlanViewController::submitTuihuiChehui(bool guarded)
{
    if (!m_dataSource)
        return;
    QPointer<TripPlanViewController> self(this);
    auto send = [self] {
        if (!self || !self->m_dataSource)
            return;
        RQProgressHUB::showNoInteractionsLoadingWithText(QStringLiteral("提交中..."));
        const QString taskId = self->m_detailDataSource ? self->m_detailDataSource->taskId : self->m_dataSource->taskid;
        const QString billNumber = self->m_dataSource->billnumber;
        TripPlanRequests::requestSubmitTuihuiCheHuiWithTaskId(
            *self->m_dataSource, taskId, self,
            [self, billNumber](bool success, const ResponseData &response, const RQError &error) {
                if (self)
                    self->processSubmitReply(success, response, error);
                if (success)
                    RQNotificationCenter::postNotificationName(kTripPlanChanged, billNumber);
            });
    };
    if (!guarded) {
        send();
        return;
    }
    if (const std::optional<RQError> refusal = m_dataSource->canSubmitDataNeedPermission(false)) {
        RQProgressHUB::showWithText(refusal->domain());
        return;
    }
    checkServerExistThen(send, true);
}

void TripPlanViewController::processSubmitReply(bool success, const ResponseData &response, const RQError &error)
{
    if (!m_dataSource)
        return;
    ItineraryEntity &plan = *m_dataSource;
    QList<const BaseTripEntity *> localNodes = plan.allLocalEntityList();
    if (success) {
        TripDataBaseManager::updateDataBaseToProcessingWithItineraryEntity(plan);
        if (!plan.billrecordid.isEmpty())
            TripDataBaseManager::deleteFailedTripUUID(plan.billrecordid);
        for (const BaseTripEntity *node : localNodes) {
            if (!node->itemrecordid.isEmpty())
                TripDataBaseManager::deleteFailedTripUUID(node->itemrecordid);
        }
        if (plan.isLocalData && plan.billrecordid.isEmpty())
            TripDataBaseManager::deleteDataBaseWithBillNumber(plan.billnumber);
        for (const BaseTripEntity *node : localNodes) {
            if (node->itemrecordid.isEmpty())
                TripDataBaseManager::deleteDataBaseNodeWithObjectID(node->objectID, node->tripType());
        }
        RQProgressHUB::showWithText(response.rspMsg.isEmpty() ? error.domain() : response.rspMsg);
        const QString billNumber = plan.billnumber;
        if (BaseNavigationController *navigation = navigationController())
            navigation->popViewControllerAnimated(true);
        RQNotificationCenter::postNotificationName(kTripPlanChanged, billNumber);
        return;
    }
    RQProgressHUB::showWithText(error.domain());
    if (response.code == ResponseData::CodeNetworkError) {
        // No reply: the server may hold the plan; the next submit asks it first.
        if (!plan.billrecordid.isEmpty())
            TripDataBaseManager::updateFailedTripDataWithUUID(plan.billrecordid, 1);
        for (const BaseTripEntity *node : localNodes) {
            if (!node->itemrecordid.isEmpty())
                TripDataBaseManager::updateFailedTripDataWithUUID(node->itemrecordid, 1);
        }
    }
}

void TripPlanViewController::oneKeyReimburse()
{
    if (!m_dataSource)
        return;
    if (const std::optional<RQError> refusal = m_dataSource->canCompleteTrip()) {
        RQProgressHUB::showWithText(refusal->domain());
        return;
    }
    // The server first says what the bill starts with; the bill screen opens only then.
    const QString planNumber = m_dataSource->billnumber;
    RQProgressHUB::showLoadingWithText(QStringLiteral("正在加载"));
    QPointer<TripPlanViewController> self(this);
    RQCheckIsReimbursement::requestCheckIsReimbursementWithBillmainid(
        m_dataSource->billmainid, this,
        [self, planNumber](bool success, const std::optional<RQCheckIsReimbursementInfo> &info, const RQError &error) {
            if (!self)
                return;
            if (!success || !info) {
                RQProgressHUB::showWithText(error.domain());
                return;
            }
            RQProgressHUB::dismiss();
            RQCheckIsReimbursementInfo trip = *info;
            trip.trip_billnumber = planNumber;
            RQScreenRegistry::pushScreen(self->navigationController(), RQScreenRegistry::kBillReimbursement,
                                         {{QStringLiteral("tripData"), trip.jsonDictionary().toVariantMap()}});
        });
}

void TripPlanViewController::checkTripIfExistWithResponseBlock(CheckBlock block)
{
    if (!m_dataSource)
        return;
    QPointer<TripPlanViewController> self(this);
    MyTripEntityList::requestCheckTripIfExistCrossWithBeginDate(
        m_dataSource->tbegindateValue(), m_dataSource->tenddateValue(), false, this,
        [self, block](bool success, const MyTripEntityList &list, const RQError &error) {
            if (!self)
                return;
            if (!success) {
                RQProgressHUB::showWithText(error.domain());
                if (block)
                    block(false, error);
                return;
            }
            if (list.dataList.isEmpty()) {
                self->checkTripDepartmentBudgetWithResponseBlock(block);
                return;
            }
            AlertViewController *alert = AlertViewController::alertWithTitle(
                QStringLiteral("温馨提示"), QStringLiteral("该时间段,已存在行程！"), QStringLiteral("知道了"), [self, block](AlertAction *) {
                    if (self)
                        self->checkTripDepartmentBudgetWithResponseBlock(block);
                });
            alert->setObjectName(QStringLiteral("tripExistsAlert"));
            alert->show();
        });
}

void TripPlanViewController::checkTripDepartmentBudgetWithResponseBlock(CheckBlock block)
{
    if (!m_dataSource)
        return;
    m_dataSource->calculateTotalMoney();
    const QVariantMap form = m_dataSource->billSingleArea ? m_dataSource->billSingleArea->submitDictionary() : QVariantMap();
    RQBudgetIfOverData::checkTripDepartmentBudget(m_dataSource->tbegindateValue(), form, m_dataSource->totalMoney,
                                                  [block](bool pass, const RQError &error) {
                                                      if (block)
                                                          block(pass, error);
                                                  });
}

void TripPlanViewController::closeTrip()
{
    if (!m_dataSource || m_dataSource->canCloseTrip())
        return;
    const QString billNumber = m_dataSource->billnumber;
    const QString mainId = m_dataSource->billmainid;
    QPointer<TripPlanViewController> self(this);
    AlertViewController *alert = AlertViewController::alertWithTitle(
        QStringLiteral("提示"), QStringLiteral("是否需要结束当前行程? "), QStringLiteral("不结束"), QStringLiteral("结束"),
        [self, billNumber, mainId](AlertAction *) {
            RQProgressHUB::showNoInteractionsLoadingWithText(QStringLiteral("结束行程中..."));
            TripPlanRequests::requestCloseTripWithBillmainid(mainId, self, [billNumber](bool success, const RQError &error) {
                if (!success) {
                    RQProgressHUB::showWithText(error.domain());
                    return;
                }
                RQNotificationCenter::postNotificationName(kTripPlanChanged, billNumber);
                RQProgressHUB::showWithText(QStringLiteral("行程已结束"));
            });
        });
    alert->setObjectName(QStringLiteral("closeTripQuestion"));
    alert->show();
}

#include "moc_TripPlanViewController.cpp"
