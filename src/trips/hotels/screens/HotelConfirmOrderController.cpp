#include "HotelConfirmOrderController.h"

#include <algorithm>
#include <memory>

#include "AlertLabelView.h"
#include "BaseNavigationController.h"
#include "BaseTableViewCell.h"
#include "HotelConfirmBottomCell.h"
#include "HotelConfirmTopCell.h"
#include "HotelDetailsViewController.h"
#include "RQCalendarViewController.h"
#include "RQCallButton.h"
#include "RQCheckInfo.h"
#include "RQColor.h"
#include "RQComfirmPriceBottomView.h"
#include "RQCommonCell.h"
#include "PlaceholderTextView.h"
#include "RQAlertTextView.h"
#include "RQCustomAlertView.h"
#include "RQFont.h"
#include "RQProgressHUB.h"
#include "RQScreenRegistry.h"
#include "RQTableView.h"
#include "TravelBookingCommonFunction.h"
#include "TripDataBaseManager.h"
#include "TripPlanViewController.h"
#include "TripPromptAlert.h"
#include "UserInfo.h"

#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

HotelConfirmOrderController::HotelConfirmOrderController(const HotelPushInformation &push, QWidget *parent)
    : BaseTableViewController(parent), m_push(push)
{
    setObjectName(kScreenName);
    if (m_push.type == 0) {
        ItineraryEntity plan;
        plan.billnumber = BaseEntity::createBillNumber();
        plan.setTbegindate(m_push.checkInDate.dateString());
        plan.setTenddate(m_push.checkOutDate.dateString());
        plan.isLocalData = true;
        m_push.setItineraryEntity(plan);
    }
    m_formRows = TripPlanFormRows(
        this, [this] { return m_push.itineraryEntity(); }, [this](const ItineraryEntity &plan) { m_push.setItineraryEntity(plan); });
}

HotelsEntity &HotelConfirmOrderController::node()
{
    if (m_push.type == 1) {
        if (m_push.editTripEntity)
            return *m_push.editTripEntity;
    } else if (m_push.hotelEntity) {
        return *m_push.hotelEntity;
    }
    return m_fallbackNode;
}

void HotelConfirmOrderController::viewDidLoad()
{
    BaseTableViewController::viewDidLoad();
    setTitle(QStringLiteral("确认信息"));
    tableView()->setSeparatorStyle(RQTableView::SeparatorStyleNone);
    setResignFirstResponderWhenTap(true);
    // "提交" rides above the keyboard's bar while the reason is typed, so one tap books.
    setBackgroundViewCoverBottomView(false);
    requestForWeiTuo();
}

void HotelConfirmOrderController::requestForWeiTuo()
{
    setTableViewBackgroundViewWithLoadingState(1);
    QPointer<HotelConfirmOrderController> self(this);
    RQQueryDelegatePerson::requestCheckExistDelegeteWithQueryType(2, this, [self](bool exists, const RQError &) {
        if (!self)
            return;
        self->m_isExistDelegate = exists;
        self->m_delegatgePersonData = RQQueryDelegatePerson::defaultDelegatePersonData();
        if (self->m_push.type != 0) {
            self->showRows();
            return;
        }
        TripPlanFormRows::loadTripForm(self, [self](const RQBillSingleAreaRef &area) {
            ItineraryEntity plan = self->m_push.itineraryEntity();
            plan.billSingleArea = area;
            self->m_push.setItineraryEntity(plan);
            self->showRows();
        });
    });
}

void HotelConfirmOrderController::showRows()
{
    if (!m_bar) {
        // Made without a parent: setting it as the bottom view takes and shows it.
        m_bar = new RQComfirmPriceBottomView();
        m_bar->setPrice(m_push.fillOrdersInfo.price.toDouble());
        m_bar->button()->setTitle(QStringLiteral("提交"));
        QPointer<HotelConfirmOrderController> self(this);
        connect(m_bar->button(), &QAbstractButton::clicked, this, [self] {
            if (self)
                self->didPressConfirmButtonWithView();
        });
        setBottomView(m_bar);
    }
    defaultCell();
    setTableViewBackgroundViewWithLoadingState(10);
}

void HotelConfirmOrderController::defaultCell()
{
    m_cellArray.clear();
    if (m_push.type == 0) {
        if (m_isExistDelegate)
            m_cellArray << ApplicantRow;
        if (m_delegatgePersonData.isMultiDepartment())
            m_cellArray << DepartmentRow;
        m_cellArray << ReasonRow << BeginDateRow << EndDateRow << BudgetDepartmentRow;
        for (qsizetype i = 0; i < m_formRows.fieldCount(); ++i)
            m_cellArray << FormFieldRow;
    } else if (m_push.itineraryEntity().canChangeTripBeginEndDate()) {
        m_cellArray = {ReasonRow, BeginDateRow, EndDateRow};
    }
    if (tableView())
        tableView()->reloadData();
}

int HotelConfirmOrderController::cellTypeAtIndex(int row) const
{
    return m_cellArray.value(row - 1);
}

qsizetype HotelConfirmOrderController::indexOfAreaDataWithRow(int row) const
{
    return row - m_cellArray.indexOf(BudgetDepartmentRow) - 2;
}

void HotelConfirmOrderController::addOrRemoveDepartment(bool add)
{
    m_cellArray.removeAll(DepartmentRow);
    if (add)
        m_cellArray.insert(qMin<qsizetype>(1, m_cellArray.size()), DepartmentRow);
}

void HotelConfirmOrderController::setShowDetail(bool show)
{
    m_showDetail = show;
    if (tableView())
        tableView()->reloadData();
}

QString HotelConfirmOrderController::contentForCellInitializationType(int kind) const
{
    const ItineraryEntity plan = m_push.itineraryEntity();
    switch (kind) {
    case ReasonRow:
        return plan.memo;
    case BeginDateRow:
        return plan.tbegindateValue();
    case EndDateRow:
        return plan.tenddateValue();
    case DepartmentRow:
        return plan.deptname;
    case ApplicantRow:
        return m_delegatgePersonData.name;
    case BudgetDepartmentRow:
        return plan.dimdeptname().value_or(QString());
    default:
        return QString(QLatin1String(""));
    }
}

void HotelConfirmOrderController::setReason(const QString &reason)
{
    ItineraryEntity plan = m_push.itineraryEntity();
    plan.memo = reason;
    m_push.setItineraryEntity(plan);
}

int HotelConfirmOrderController::numberOfSectionsInTableView(RQTableView *)
{
    return 1;
}

int HotelConfirmOrderController::tableViewNumberOfRowsInSection(RQTableView *, int)
{
    // No rows at all while there are none of the plan's: the stay, those rows, and the row of
    // "取消" and "确认".
    return m_cellArray.isEmpty() ? 0 : int(m_cellArray.size()) + 2;
}

bool HotelConfirmOrderController::isBottomRow(int row) const
{
    return !m_cellArray.isEmpty() && row == m_cellArray.size() + 1;
}

double HotelConfirmOrderController::tableViewHeightForRowAtIndexPath(RQTableView *, const RQIndexPath &indexPath)
{
    if (indexPath.row == 0)
        return m_showDetail ? HotelConfirmTopCell::kUnfoldedHeight : HotelConfirmTopCell::kFoldedHeight;
    if (isBottomRow(indexPath.row))
        return HotelConfirmBottomCell::kHeight;
    switch (cellTypeAtIndex(indexPath.row)) {
    case ReasonRow:
        return 88;
    case FormFieldRow: {
        const RQColumnInfoRef field = m_formRows.fieldAt(indexOfAreaDataWithRow(indexPath.row));
        return field && field->isShowEqual000() ? 44 : 0;
    }
    default:
        return 44;
    }
}

BaseTableViewCell *HotelConfirmOrderController::topCell()
{
    auto *cell = new HotelConfirmTopCell(m_push);
    // Shown folded first, as the screen opens.
    if (m_showDetail)
        cell->setShowDetail(true);
    cell->setLineStyle(CommonTableViewCell::LineStyleNone);
    QPointer<HotelConfirmOrderController> self(this);
    connect(cell, &HotelConfirmTopCell::didPressFunctionButton, this, [self](int tag) {
        if (self)
            self->commonViewDidPressFunctionButton(tag);
    });
    return cell;
}

void HotelConfirmOrderController::commonViewDidPressFunctionButton(int tag)
{
    switch (tag) {
    case HotelConfirmTopCell::MoreButton:
        setShowDetail(!m_showDetail);
        break;
    case HotelConfirmTopCell::CallButton:
        dialHotel();
        break;
    case HotelConfirmTopCell::MapButton:
        openByName(HotelDetailsViewController::kMapScreenName);
        break;
    case HotelConfirmTopCell::IntroductionButton:
        openByName(HotelDetailsViewController::kIntroductionScreenName);
        break;
    case HotelConfirmTopCell::CancelRulesButton:
        showCancelRules();
        break;
    default:
        break;
    }
}

void HotelConfirmOrderController::didPressCancelButtonWithView()
{
    if (navigationController())
        navigationController()->popViewControllerAnimated(true);
}

BaseTableViewCell *HotelConfirmOrderController::tableViewCellForRowAtIndexPath(RQTableView *, const RQIndexPath &indexPath)
{
    if (indexPath.row == 0)
        return topCell();
    if (isBottomRow(indexPath.row)) {
        auto *cell = new HotelConfirmBottomCell();
        QPointer<HotelConfirmOrderController> self(this);
        connect(cell, &HotelConfirmBottomCell::didPressCancelButtonWithView, this, [self] {
            if (self)
                self->didPressCancelButtonWithView();
        });
        connect(cell, &HotelConfirmBottomCell::didPressConfirmButtonWithView, this, [self] {
            if (self)
                self->didPressConfirmButtonWithView();
        });
        return cell;
    }
    const int kind = cellTypeAtIndex(indexPath.row);
    if (kind == FormFieldRow) {
        const qsizetype index = indexOfAreaDataWithRow(indexPath.row);
        // Drawn as the rows above it are: one caption style down the whole form.
        auto *cell = new RQCommonCell();
        cell->setObjectName(QStringLiteral("hotelConfirmField%1").arg(index));
        cell->setLineStyle(indexPath.row == m_cellArray.size() ? CommonTableViewCell::LineStyleNone : CommonTableViewCell::LineStyleInset);
        cell->setInitializationType(FormFieldRow);
        const RQColumnInfoRef field = m_formRows.fieldAt(index);
        if (field)
            TripPlanFormRows::presentField(cell, *field);
        cell->setEnabled(field && field->isEditEqual000());
        cell->setProperty("tag", indexPath.row);
        cell->setDelegate(this);
        return cell;
    }
    auto *cell = new RQCommonCell();
    cell->setObjectName(QStringLiteral("hotelConfirmRow%1").arg(kind));
    cell->setLineStyle(indexPath.row == m_cellArray.size() ? CommonTableViewCell::LineStyleNone : CommonTableViewCell::LineStyleInset);
    cell->setInitializationType(kind);
    if (kind == ReasonRow)
        cell->setMaxLength(kMaxReasonLength);
    cell->setContent(contentForCellInitializationType(kind));
    cell->setDelegate(this);
    return cell;
}

void HotelConfirmOrderController::tableViewCellTextChanged(RQCommonCell *cell, const QString &text)
{
    if (cell && cell->initializationType() == ReasonRow)
        setReason(text);
    else if (cell && cell->initializationType() == FormFieldRow)
        m_formRows.typeText(indexOfAreaDataWithRow(cell->property("tag").toInt()), text);
}

void HotelConfirmOrderController::tableViewDidSelectRowAtIndexPath(RQTableView *, const RQIndexPath &indexPath)
{
    const int kind = cellTypeAtIndex(indexPath.row);
    QPointer<HotelConfirmOrderController> self(this);
    const auto reload = [self] {
        if (self && self->tableView())
            self->tableView()->reloadData();
    };
    switch (kind) {
    case BeginDateRow:
    case EndDateRow:
        openCalendar(kind == EndDateRow);
        break;
    case DepartmentRow:
        m_formRows.chooseDepartment(m_delegatgePersonData.deptList, reload);
        break;
    case ApplicantRow:
        m_formRows.chooseApplicant([self](const RQQueryDelegatePerson &person) {
            if (!self)
                return;
            self->m_delegatgePersonData = person;
            self->addOrRemoveDepartment(person.isMultiDepartment());
            if (self->tableView())
                self->tableView()->reloadData();
        });
        break;
    case BudgetDepartmentRow:
        m_formRows.chooseBudgetDepartment(reload);
        break;
    case FormFieldRow: {
        const qsizetype index = indexOfAreaDataWithRow(indexPath.row);
        const RQColumnInfoRef field = m_formRows.fieldAt(index);
        // Every field its row shows as a choice opens the lookup, whatever its kind.
        if (field && field->isEditEqual000())
            m_formRows.openFieldLookup(index, m_delegatgePersonData.deptId, reload, TripPlanFormRows::LookupFields::ShownAsChoice);
        break;
    }
    default:
        break;
    }
}

RQDate HotelConfirmOrderController::earliestDateWithItinerary(const ItineraryEntity &plan, const QList<const BaseTripEntity *> &newEntityList,
                                                              int type)
{
    const RQDate today = RQDate::dateWithCurrentyyyyMMddDate();
    if (type == 0)
        return today.previousDays(365);
    QList<const BaseTripEntity *> nodes = plan.allEntityList();
    nodes << newEntityList;
    if (const auto last = ItineraryEntity::maxDateWithNodeDataList(nodes))
        return *last;
    if (!plan.tbegindateValue().isEmpty())
        return RQDate::dateWithDoBestRecognizedDateString(plan.tbegindateValue());
    return today.previousDays(365);
}

RQDate HotelConfirmOrderController::latestDateWithItinerary(const ItineraryEntity &plan, int type)
{
    const RQDate today = RQDate::dateWithCurrentyyyyMMddDate();
    if (type != 0)
        return today.nextDays(365);
    if (const auto first = ItineraryEntity::minDateWithNodeDataList(plan.allEntityList()))
        return *first;
    if (!plan.tenddateValue().isEmpty())
        return RQDate::dateWithDoBestRecognizedDateString(plan.tenddateValue());
    return today.nextDays(365);
}

void HotelConfirmOrderController::openCalendar(bool endDate)
{
    if (!navigationController())
        return;
    const ItineraryEntity plan = m_push.itineraryEntity();
    // The plan may begin up to its first node (or its own end) and end from its last node on,
    // this stay included.
    const RQDate earliest = endDate ? earliestDateWithItinerary(plan, {&node()}, 1) : earliestDateWithItinerary(plan, {}, 0);
    const RQDate latest = latestDateWithItinerary(plan, endDate ? 1 : 0);
    QPointer<HotelConfirmOrderController> self(this);
    RQScreenRegistry::pushScreen(navigationController(), RQCalendarViewController::kScreenName,
                                 {{QStringLiteral("earliestDate"), earliest.dateString()},
                                  {QStringLiteral("latestDate"), latest.dateString()},
                                  {QStringLiteral("beginDate"), endDate ? plan.tenddateValue() : plan.tbegindateValue()},
                                  {QStringLiteral("title"), endDate ? QStringLiteral("返程日期") : QStringLiteral("去程日期")}},
                                 [self, endDate](const QVariant &result) {
                                     const QString day = result.toMap().value(QStringLiteral("beginDate")).toString();
                                     if (!self || day.isEmpty())
                                         return;
                                     ItineraryEntity changed = self->m_push.itineraryEntity();
                                     if (endDate)
                                         changed.setTenddate(day);
                                     else
                                         changed.setTbegindate(day);
                                     self->m_push.setItineraryEntity(changed);
                                     if (self->tableView())
                                         self->tableView()->reloadData();
                                 });
}

void HotelConfirmOrderController::dialHotel()
{
    RQCallButton::showCallNumber(m_push.singleHotelInfo.telephone, window());
}

void HotelConfirmOrderController::showCancelRules()
{
    AlertLabelView::showWithTitle(QStringLiteral("退订规则"), QStringLiteral("预订成功后不可更改,如未入住扣除全额房费。\n"));
}

void HotelConfirmOrderController::openByName(const QString &name)
{
    if (!navigationController())
        return;
    RQScreenRegistry::pushScreen(navigationController(), name,
                                 {{QStringLiteral("hotel"),
                                   RQEntityMapper::toJson(&SingleHotel::staticMetaObject, &m_push.singleHotelInfo).toVariantMap()}});
}

void HotelConfirmOrderController::didPressConfirmButtonWithView()
{
    resignViewFirstResponder();
    const ItineraryEntity plan = m_push.itineraryEntity();
    if (plan.memo.isEmpty()) {
        RQProgressHUB::showWithText(QStringLiteral("请填写出差事由"));
        return;
    }
    if (plan.memo.size() > kMaxReasonLength) {
        RQProgressHUB::showWithText(QStringLiteral("出差事由不能超过100字符"));
        return;
    }
    if (plan.billSingleArea) {
        const QString wrong = plan.billSingleArea->errorMessage();
        if (!wrong.isEmpty()) {
            RQProgressHUB::showWithText(wrong);
            return;
        }
    }
    // A node the server already holds cannot be changed from here: nothing would reach the server.
    if (m_push.type == 1 && !node().isLocalData) {
        RQProgressHUB::showWithText(QStringLiteral("已提交的酒店节点不能在此修改"));
        return;
    }
    if (m_push.type == 0 || m_push.type == 2)
        node().hotelinfoList = plan.billnumber;
    RQProgressHUB::showNoInteractionsLoadingWithText(QStringLiteral("请等待..."));
    const UserInfo user = UserInfo::userInfo().value_or(UserInfo());
    QStringList ranks, departments;
    for (const PassengerEntity &guest : m_push.fillOrdersInfo.guestinfoarray) {
        ranks << (guest.rank.isEmpty() ? user.rank : guest.rank);
        departments << (guest.deptid.isEmpty() ? user.depatementId : guest.deptid);
    }
    const HotelsEntity &checked = node();
    QList<const BaseTripEntity *> nodes;
    for (qsizetype i = 0; i < ranks.size(); ++i)
        nodes << &checked;
    const QList<RQCheckInfo> items = RQCheckInfo::checkInfosWithTripEntitys(nodes, ranks, departments);
    QPointer<HotelConfirmOrderController> self(this);
    TravelBookingCommonFunction::checkOverStandardWithCheckInformations(
        items, this, [self](bool success, const QList<RQCheckResult> &results, const TravelBookingCommonFunction::Error &) {
            if (!self || !success)
                return;
            RQProgressHUB::dismiss();
            self->handleCheckResults(results);
        });
}

void HotelConfirmOrderController::handleCheckResults(const QList<RQCheckResult> &results)
{
    bool withinWithoutType = false, reasonGiven = false, reasonNeeded = false;
    for (const RQCheckResult &result : results) {
        if (result.checkType == 0 && result.type.isEmpty())
            withinWithoutType = true;
        if (result.checkType == 2)
            reasonGiven = true;
        if (result.checkType == 1)
            reasonNeeded = true;
    }
    if (withinWithoutType && !reasonNeeded && !reasonGiven) {
        unOverStandardSetModelValue();
        checkDelay();
    } else if (reasonGiven) {
        checkDelay();
    } else if (reasonNeeded) {
        askReason(1);
    } else {
        unOverStandardSetModelValue();
        checkDelay();
    }
}

void HotelConfirmOrderController::askReason(qint64 type)
{
    auto *alert = new RQCustomAlertView();
    alert->setObjectName(type == 1 ? QStringLiteral("overStandardReasonAlert") : QStringLiteral("delayReasonAlert"));
    QPointer<HotelConfirmOrderController> self(this);
    alert->setAlertViewBlock([self](qint64 kind, qint64, const QString &text) {
        if (!self)
            return;
        if (kind == 1) {
            self->node().overrankflag = QStringLiteral("1");
            self->node().overmemo = text;
            self->checkDelay();
        } else {
            self->node().delayflag = QStringLiteral("1");
            self->node().delaymemo = text;
            self->insertToDataBase(false);
        }
    });
    alert->showWithType(type);
}

void HotelConfirmOrderController::unOverStandardSetModelValue()
{
    node().overrankflag = QStringLiteral("0");
    node().overmemo = QString(QLatin1String(""));
}

void HotelConfirmOrderController::unDelaySetModelValue()
{
    node().delayflag = QStringLiteral("0");
    node().delaymemo = QString(QLatin1String(""));
}

void HotelConfirmOrderController::checkDelay()
{
    RQProgressHUB::dismiss();
    const ItineraryEntity plan = m_push.itineraryEntity();
    const int answer = TravelBookingCommonFunction::checkDelayWithItineraryEntity(&plan, &node(), {});
    QPointer<HotelConfirmOrderController> self(this);
    switch (answer) {
    case 0:
        unDelaySetModelValue();
        insertToDataBase(false);
        break;
    case 1:
    case 2:
        TripPromptAlert::ask(QStringLiteral("tripPeriodAlert"), QStringLiteral("行程提醒"),
                             QStringLiteral("节点已超出当前行程单日期，是否修改行程单日期？"), QStringLiteral("否"), QStringLiteral("是"), this,
                             [self](bool yes) {
                                 if (!self || !yes)
                                     return;
                                 self->unDelaySetModelValue();
                                 self->insertToDataBase(true);
                             });
        break;
    case 3:
        askReason(0);
        break;
    default:
        insertToDataBase(false);
        break;
    }
}

void HotelConfirmOrderController::insertToDataBase(bool widenAfter)
{
    ItineraryEntity plan = m_push.itineraryEntity();
    HotelsEntity &stored = node();
    std::optional<RQError> error;
    if (m_push.type == 0) {
        error = TripDataBaseManager::createDataBaseWithItineraryEntity(plan);
        if (!error)
            error = TripDataBaseManager::insertDataBaseNodeWithBillNumber(plan.billnumber, stored, true);
    } else if (m_push.type == 1 && !stored.objectID.isEmpty()) {
        // The old node and its replacement go in one transaction, so a failure loses neither.
        error = TripDataBaseManager::replaceDataBaseNodeWithObjectID(stored.objectID, plan.billnumber, stored);
    } else {
        error = TripDataBaseManager::insertDataBaseNodeWithBillNumber(plan.billnumber, stored, m_push.type != 1);
    }
    if (error) {
        RQProgressHUB::showWithText(error->domain());
        return;
    }
    // The plan takes its reason, and its dates where they may still change; "是" on the date
    // question then widens them to the stay.
    std::optional<RQError> planError;
    if (plan.canChangeTripBeginEndDate())
        planError = plan.updateItineraryWithNodeDataList({&stored}, plan.memo);
    if (!planError && widenAfter)
        planError = plan.updateItineraryTimeWithNodeDataList({&stored});
    // The stay is stored: the plan opens either way, with the message.
    if (planError)
        RQProgressHUB::showWithText(planError->domain());
    pushVC();
}

void HotelConfirmOrderController::pushVC()
{
    const ItineraryEntity plan = m_push.itineraryEntity();
    BaseViewController *screen = TripPlanViewController::makeWithBillNumber(plan.billnumber, plan.isLocalData || m_push.type == 0);
    pushRootViewControllerAndViewController(screen, true);
}

#include "moc_HotelConfirmOrderController.cpp"
