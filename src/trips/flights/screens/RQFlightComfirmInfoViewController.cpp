#include "RQFlightComfirmInfoViewController.h"

#include "BaseNavigationController.h"
#include "FlightChangeRequest.h"
#include "BaseSectionHeaderView.h"
#include "RQAddPassgerCell.h"
#include "RQBillLabelImageViewCell.h"
#include "RQCalendarViewController.h"
#include "RQChooseContactViewController.h"
#include "RQColor.h"
#include "RQComfirmPriceBottomView.h"
#include "RQContactCertificatesController.h"
#include "RQFlightComfirmInfoCell.h"
#include "RQFlightComfirmInfoHeaderView.h"
#include "RQFlightComfirmInfoReasonCell.h"
#include "RQIntlContactController.h"
#include "RQNotificationCenter.h"
#include "RQPassengerCell.h"
#include "RQProgressHUB.h"
#include "RQReceiptCellHeight.h"
#include "RQScreenRegistry.h"
#include "RQTableView.h"
#include "RQTravelPlanDetailFiledsApp.h"
#include "TravelBookingCommonFunction.h"
#include "TripScreens.h"
#include "UserInfo.h"

#include <QTimer>

RQFlightComfirmInfoViewController::RQFlightComfirmInfoViewController(QWidget *parent) : BaseTableViewController(1, parent)
{
    setObjectName(QStringLiteral("RQFlightComfirmInfoViewController"));
    m_formRows = TripPlanFormRows(
        this, [this] { return trip(); }, [this](const ItineraryEntity &plan) { setTrip(plan); });
}

void RQFlightComfirmInfoViewController::setDataSource(const RQFlightData &data)
{
    RQFlightData copy = data;
    ItineraryEntity plan = copy.itineraryEntity();
    if (plan.billnumber.isEmpty())
        plan.isLocalData = true;
    const auto &legs = copy.entityList();
    const std::optional<FlightsEntity> first = legs.isEmpty() ? std::nullopt : legs.first()->entity();
    const std::optional<FlightsEntity> last = legs.isEmpty() ? std::nullopt : legs.last()->entity();
    if (plan.tbegindateValue().isEmpty() && first)
        plan.setTbegindate(first->flightDate().dateString());
    // A new trip's return day is the user's to choose.
    if (plan.tenddateValue().isEmpty() && copy.type != RQFlightData::NewTrip && last)
        plan.setTenddate(last->endDate().dateString());
    copy.RQItineraryEntity::setItineraryEntity(plan);
    m_comfirmData = RQFlightComfirmData();
    m_comfirmData.flightData = copy;
    std::optional<PassengerEntity> traveller;
    if (copy.oldEntity)
        traveller = copy.oldEntity->passengerEntity();
    else if (first)
        traveller = first->passengerEntity();
    if (traveller) {
        m_comfirmData.passengerEntityArray.append(*traveller);
    } else if (!copy.isChinaOutFlight()) {
        if (const auto user = UserInfo::userInfo())
            m_comfirmData.passengerEntityArray.append(user->convertToPassengerEntity());
    }
    if (isViewLoaded())
        updateSectionCellData();
}

void RQFlightComfirmInfoViewController::viewDidLoad()
{
    BaseTableViewController::viewDidLoad();
    tableView()->setRowHeight(45);
    // The price bar stands above the keyboard's bar while a row is typed, so one tap acts.
    setBackgroundViewCoverBottomView(false);
    tableView()->setBackgroundColor(RQColor::viewBackgroundColor());
    setTitle(QStringLiteral("确认信息"));
    RQNotificationCenter::addObserver(this, &RQFlightComfirmInfoViewController::selectIntlPassengerNote,
                                      QString::fromLatin1(kSelectIntlPassengerNote));
    requestData();
}

void RQFlightComfirmInfoViewController::requestData()
{
    if (m_comfirmData.flightData.type != RQFlightData::NewTrip) {
        requestDelegatePersonData();
        return;
    }
    setTableViewBackgroundViewWithLoadingState(1);
    QPointer<RQFlightComfirmInfoViewController> self(this);
    RQTravelPlanDetailFiledsApp::requestTravelPlanDetailResponseBlock(this, [self](bool success, const RQBillSingleAreaRef &area, const RQError &error) {
        if (!self)
            return;
        if (!success) {
            const QString message = error.domain();
            QTimer::singleShot(500, self, [self, message] {
                RQProgressHUB::showWithText(message);
                self->setTableViewBackgroundViewWithLoadingState(9);
            });
            return;
        }
        ItineraryEntity plan = self->trip();
        plan.billSingleArea = area;
        self->setTrip(plan);
        self->requestDelegatePersonData();
    });
}

void RQFlightComfirmInfoViewController::requestDelegatePersonData()
{
    setTableViewBackgroundViewWithLoadingState(1);
    QPointer<RQFlightComfirmInfoViewController> self(this);
    RQQueryDelegatePerson::requestCheckExistDelegeteWithQueryType(2, this, [self](bool exists, const RQError &) {
        if (!self)
            return;
        self->m_isExistDelegate = exists;
        self->m_headerView = new RQFlightComfirmInfoHeaderView(self->tableView());
        self->m_headerView->setDataSource(self->dataSource());
        self->tableView()->setTableHeaderView(self->m_headerView);
        self->m_bottomView = new RQComfirmPriceBottomView();
        connect(self->m_bottomView->button(), &QAbstractButton::clicked, self, [self] {
            if (self)
                self->pressSubmitButton();
        });
        self->m_bottomView->setFlightDataSource(self->dataSource());
        self->setBottomView(self->m_bottomView);
        self->m_delegatgePersonData = RQQueryDelegatePerson::defaultDelegatePersonData();
        self->setResignFirstResponderWhenTap(true);
        self->updateSectionCellData();
        self->setTableViewBackgroundViewWithLoadingState(10);
    });
}

void RQFlightComfirmInfoViewController::updateSectionCellData()
{
    m_sectionArray1.clear();
    m_sectionArray2.clear();
    const ItineraryEntity plan = trip();
    const bool localLegs = dataSource().isLocalDataInEntityLsit();
    if (dataSource().type != RQFlightData::NewTrip) {
        if (plan.approvalflag != 2 && localLegs && plan.canChangeTripBeginEndDate())
            m_sectionArray1 << Reason << BeginDate << EndDate;
    } else {
        if (m_isExistDelegate)
            m_sectionArray1 << Applicant;
        if (m_delegatgePersonData.isMultiDepartment())
            m_sectionArray1 << Department;
        m_sectionArray1 << Reason << BeginDate << EndDate;
        if (plan.billSingleArea) {
            for (qsizetype i = 0; i < plan.billSingleArea->areaArray().size(); ++i)
                m_sectionArray1 << TripField + i;
        }
    }
    for (qsizetype i = 0; i < m_comfirmData.passengerEntityArray.size(); ++i)
        m_sectionArray2 << Traveller;
    if (localLegs && m_comfirmData.passengerEntityArray.size() < 3)
        m_sectionArray2 << AddTraveller;
    if (m_sectionArray1.isEmpty())
        m_sectionArray1 << Placeholder;
    tableView()->reloadData();
}

void RQFlightComfirmInfoViewController::reloadUIData()
{
    if (m_headerView) {
        m_headerView->setDataSource(dataSource());
        tableView()->setTableHeaderView(m_headerView);
    }
    tableView()->reloadData();
}

qint64 RQFlightComfirmInfoViewController::cellTypeWithIndexPath(const RQIndexPath &indexPath) const
{
    const QList<qint64> &kinds = indexPath.section == 0 ? m_sectionArray1 : m_sectionArray2;
    return kinds.value(indexPath.row, Placeholder);
}

RQColumnInfoRef RQFlightComfirmInfoViewController::dataDynamicParamWithCellType(qint64 type) const
{
    const ItineraryEntity plan = trip();
    if (type < TripField || type > 9999 || !plan.billSingleArea)
        return nullptr;
    return plan.billSingleArea->columnInfoAtIndex(type - TripField);
}

QString RQFlightComfirmInfoViewController::travellerDocumentText(const PassengerEntity &traveller) const
{
    if (!dataSource().isChinaOutFlight())
        return traveller.secretPassengerIDValue();
    // A traveller from outside the company shows the number the user typed in.
    return traveller.isCompanyOutPassenger() ? traveller.certificateEntity.idNumber : traveller.certificateEntity.secretIdNumber();
}

int RQFlightComfirmInfoViewController::numberOfSectionsInTableView(RQTableView *)
{
    return m_sectionArray2.isEmpty() ? 1 : 2;
}

int RQFlightComfirmInfoViewController::tableViewNumberOfRowsInSection(RQTableView *, int section)
{
    return int(section == 0 ? m_sectionArray1.size() : m_sectionArray2.size());
}

BaseTableViewCell *RQFlightComfirmInfoViewController::tableViewCellForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath)
{
    const qint64 type = cellTypeWithIndexPath(indexPath);
    const ItineraryEntity plan = trip();
    QPointer<RQFlightComfirmInfoViewController> self(this);
    const auto labelCell = [](const QString &name, const QString &title, const QString &value) {
        auto *cell = new RQBillLabelImageViewCell();
        cell->setObjectName(name);
        cell->setLeftContent(title);
        // An empty row asks for its value ("请选择返程日期").
        cell->setRightContent(value, QStringLiteral("请选择") + title);
        return cell;
    };
    switch (type) {
    case Reason: {
        auto *cell = new RQFlightComfirmInfoReasonCell();
        cell->setObjectName(QStringLiteral("reasonRow"));
        cell->setText(plan.memo, kMaxReasonLength);
        cell->setTextDidChange([self](const QString &text) {
            if (!self)
                return;
            ItineraryEntity edited = self->trip();
            edited.memo = text;
            self->setTrip(edited);
        });
        return cell;
    }
    case BeginDate:
        return labelCell(QStringLiteral("beginDateRow"), QStringLiteral("去程日期"), plan.tbegindateValue());
    case EndDate:
        return labelCell(QStringLiteral("endDateRow"), QStringLiteral("返程日期"), plan.tenddateValue());
    case Applicant:
        return labelCell(QStringLiteral("applicantRow"), QStringLiteral("申请人"), plan.reqUser);
    case Department:
        return labelCell(QStringLiteral("departmentRow"), QStringLiteral("申请部门"), plan.deptname);
    case Traveller: {
        const int row = indexPath.row;
        RQPassengerCell *cell = RQPassengerCell::xibWithContainingTableView(tableView, QStringLiteral("kPassengerCellIdentifier"),
                                                                            dataSource().isLocalDataInEntityLsit());
        cell->setObjectName(QStringLiteral("passengerRow%1").arg(row));
        cell->setProperty("tag", row);
        cell->setDelegate(this);
        if (row < m_comfirmData.passengerEntityArray.size()) {
            const PassengerEntity &traveller = m_comfirmData.passengerEntityArray.at(row);
            cell->leftLabel()->setText(traveller.passengerName());
            cell->rightLabel()->setText(travellerDocumentText(traveller));
        }
        return cell;
    }
    case AddTraveller: {
        auto *cell = new RQAddPassgerCell();
        cell->setObjectName(QStringLiteral("addPassengerRow"));
        return cell;
    }
    case Placeholder: {
        auto *cell = new RQFlightComfirmInfoCell();
        cell->setObjectName(QStringLiteral("placeholderRow"));
        return cell;
    }
    default:
        break;
    }
    if (type < TripField || type > 9999)
        return new BaseTableViewCell();
    return m_formRows.cellForField(type - TripField, QStringLiteral("tripFieldRow%1").arg(type - TripField));
}

double RQFlightComfirmInfoViewController::tableViewHeightForRowAtIndexPath(RQTableView *, const RQIndexPath &indexPath)
{
    const qint64 type = cellTypeWithIndexPath(indexPath);
    const ItineraryEntity plan = trip();
    switch (type) {
    case Reason:
        return 90;
    case BeginDate:
        return RQReceiptCellHeight::cellHeightWithTailText(plan.tbegindateValue(), 1);
    case EndDate:
        return RQReceiptCellHeight::cellHeightWithTailText(plan.tenddateValue(), 1);
    case Applicant:
        return RQReceiptCellHeight::cellHeightWithTailText(plan.reqUser, 1);
    case Department:
        return RQReceiptCellHeight::cellHeightWithTailText(plan.deptname, 1);
    case Traveller:
    case AddTraveller:
        return 45;
    case Placeholder:
        return 0.01;
    default:
        break;
    }
    return type >= TripField && type <= 9999 ? m_formRows.heightForField(type - TripField) : 45;
}

double RQFlightComfirmInfoViewController::tableViewHeightForHeaderInSection(RQTableView *, int section)
{
    if (section == 0)
        return m_sectionArray1 == QList<qint64>{Placeholder} ? 0.01 : 10;
    return BaseSectionHeaderView::defaultHeight();
}

QWidget *RQFlightComfirmInfoViewController::tableViewViewForHeaderInSection(RQTableView *, int section)
{
    if (section == 0)
        return nullptr;
    auto *header = new BaseSectionHeaderView();
    header->setObjectName(QStringLiteral("passengerSectionHeader"));
    header->leftLabel()->setText(QStringLiteral("乘机人信息"));
    // On the screen's own background.
    QPalette background = header->palette();
    background.setColor(QPalette::Window, RQColor::viewBackgroundColor());
    header->setPalette(background);
    return header;
}

void RQFlightComfirmInfoViewController::tableViewDidSelectRowAtIndexPath(RQTableView *, const RQIndexPath &indexPath)
{
    const qint64 type = cellTypeWithIndexPath(indexPath);
    switch (type) {
    case BeginDate:
    case EndDate:
        openCalendar(type);
        return;
    case Applicant:
        chooseApplicant();
        return;
    case Department:
        chooseDepartment();
        return;
    case AddTraveller:
        addTraveller();
        return;
    default:
        break;
    }
    if (type >= TripField && type <= 9999)
        chooseTripField(type);
}

void RQFlightComfirmInfoViewController::openCalendar(qint64 type)
{
    if (!navigationController())
        return;
    const ItineraryEntity plan = trip();
    RQDate earliest = plan.earliestDate(0);
    RQDate latest = plan.latestDate(0);
    QString selected = plan.tbegindateValue();
    QString title = QStringLiteral("去程日期");
    if (type == EndDate) {
        title = QStringLiteral("返程日期");
        selected = plan.tenddateValue();
        // The return day lies on or after every node of the plan and the arrival of the booked
        // journey (its first and last leg).
        QList<const BaseTripEntity *> booked;
        const auto &legs = dataSource().entityList();
        if (!legs.isEmpty() && legs.first()->entity())
            booked.append(&*legs.first()->entity());
        if (legs.size() >= 2 && legs.last()->entity())
            booked.append(&*legs.last()->entity());
        earliest = plan.earliestDateWithNewEntityList(booked, 1);
        latest = plan.latestDate(1);
    }
    QVariantMap arguments{{QStringLiteral("earliestDate"), earliest.dateString()},
                          {QStringLiteral("latestDate"), latest.dateString()},
                          {QStringLiteral("title"), title}};
    if (!selected.isEmpty())
        arguments.insert(QStringLiteral("beginDate"), RQDate::dateWithDoBestRecognizedDateString(selected).dateString());
    QPointer<RQFlightComfirmInfoViewController> self(this);
    RQScreenRegistry::pushScreen(navigationController(), RQCalendarViewController::kScreenName, arguments, [self, type](const QVariant &result) {
        const QString day = result.toMap().value(QStringLiteral("beginDate")).toString();
        if (!self || day.isEmpty())
            return;
        ItineraryEntity edited = self->trip();
        if (type == BeginDate)
            edited.setTbegindate(day);
        else
            edited.setTenddate(day);
        self->setTrip(edited);
        self->reloadUIData();
    });
}

void RQFlightComfirmInfoViewController::chooseApplicant()
{
    QPointer<RQFlightComfirmInfoViewController> self(this);
    m_formRows.chooseApplicant([self](const RQQueryDelegatePerson &person) {
        if (!self)
            return;
        self->m_delegatgePersonData = person;
        self->updateSectionCellData();
    });
}

void RQFlightComfirmInfoViewController::chooseDepartment()
{
    QPointer<RQFlightComfirmInfoViewController> self(this);
    m_formRows.chooseDepartment(m_delegatgePersonData.deptList, [self] {
        if (self)
            self->reloadUIData();
    });
}

void RQFlightComfirmInfoViewController::addTraveller()
{
    if (dataSource().isChinaOutFlight()) {
        RQScreenRegistry::pushScreen(navigationController(), RQIntlContactController::kScreenName, {{QStringLiteral("type"), 1}});
        return;
    }
    QPointer<RQFlightComfirmInfoViewController> self(this);
    RQScreenRegistry::pushScreen(navigationController(), RQChooseContactViewController::kScreenName,
                                 {{QStringLiteral("passengers"), RQChooseContactViewController::resultOfPeople(m_comfirmData.passengerEntityArray)},
                                  {QStringLiteral("maxSelectedCount"), 3},
                                  {QStringLiteral("chooseType"), 1}},
                                 [self](const QVariant &result) {
                                     if (!self)
                                         return;
                                     const QList<PassengerEntity> chosen = RQChooseContactViewController::peopleOfResult(result);
                                     if (!chosen.isEmpty())
                                         self->m_comfirmData.passengerEntityArray = chosen;
                                     self->updateSectionCellData();
                                 });
}

void RQFlightComfirmInfoViewController::chooseTripField(qint64 type)
{
    QPointer<RQFlightComfirmInfoViewController> self(this);
    m_formRows.openFieldLookup(type - TripField, m_delegatgePersonData.deptId, [self] {
        if (self)
            self->reloadUIData();
    });
}

void RQFlightComfirmInfoViewController::selectIntlPassengerNote(const RQNotification &note)
{
    const QVariantMap info = note.object.toMap();
    // Only the traveller chosen for this screen: another booking's choice is not ours.
    if (info.value(RQContactCertificatesController::kOpenerKey).value<QObject *>() != this)
        return;
    const QString key = QString::fromLatin1(kSelectIntlPassengerNote);
    if (auto traveller = BaseEntity::dataWithJsonDictonary<PassengerEntity>(info.value(key).toMap()))
        m_comfirmData.passengerEntityArray.append(*traveller);
    updateSectionCellData();
}

void RQFlightComfirmInfoViewController::swippableTableViewCellDidTriggerRightUtilityButtonWithIndex(NqTableViewCell *cell, qint64)
{
    const int row = cell ? cell->property("tag").toInt() : -1;
    if (row < 0 || row >= m_comfirmData.passengerEntityArray.size())
        return;
    m_comfirmData.passengerEntityArray.removeAt(row);
    updateSectionCellData();
}

void RQFlightComfirmInfoViewController::pressSubmitButton()
{
    // A field being typed hands its value over when its editing ends; the button takes no focus.
    BaseViewController::resignViewFirstResponder();
    if (m_comfirmData.processSubmitStepIsValidSubmitData())
        return;
    m_comfirmData.processSubmitStepInitItineraryEntity();
    auto copy = std::make_shared<RQFlightComfirmData>(m_comfirmData);
    if (dataSource().isLocalDataInEntityLsit()) {
        checkFlightDataWithConfirmData(copy);
        return;
    }
    // A ticket the server holds is changed into a trip the user picks first.
    MyTripEntityParam param;
    const auto &first = dataSource().entityList().first()->entity();
    param.beginDate = first ? first->takeofftime : QString();
    param.billnumber = trip().billnumber;
    QPointer<RQFlightComfirmInfoViewController> self(this);
    TripScreens::pushTripPlanChooser(navigationController(), 3, param, trip(),
                                     [self, copy](TripPlanListViewController *screen, const QList<MyTripEntity> &chosen) {
        if (!self || chosen.isEmpty())
            return;
        copy->flightData.RQItineraryEntity::setItineraryEntity(chosen.first().itineraryEntity);
        self->checkFlightDataWithConfirmData(copy);
        if (screen && screen->navigationController())
            screen->navigationController()->popViewControllerAnimated(true);
    });
}

void RQFlightComfirmInfoViewController::checkFlightDataWithConfirmData(std::shared_ptr<RQFlightComfirmData> copy)
{
    if (copy->nodeDataList().isEmpty()) {
        RQProgressHUB::showWithText(QStringLiteral("节点数据不能为空"));
        return;
    }
    RQProgressHUB::showNoInteractionsLoadingWithText(QStringLiteral("校验数据中..."));
    QPointer<RQFlightComfirmInfoViewController> self(this);
    TravelBookingCommonFunction::checkLocalProccessingTripIfExistInServerWithResponseBlock(this, [self, copy](bool success, const TravelBookingCommonFunction::Error &error) {
        if (!self)
            return;
        if (!success) {
            RQProgressHUB::showWithText(error ? error->domain() : QString());
            return;
        }
        copy->processSubmitStepByLocalCheckWithResponseBlock(self, [self, copy](bool passed, const QString &) {
            if (!self)
                return;
            self->tableView()->reloadData();
            if (!passed)
                return;
            copy->processSubmitStepByServerCheckWithResponseBlock(self, [self, copy](bool allowed, const QString &) {
                if (self && allowed)
                    self->createItineraryEntityAndNodeWithFlightComfirmData(copy);
            });
        });
    });
}

void RQFlightComfirmInfoViewController::createItineraryEntityAndNodeWithFlightComfirmData(const std::shared_ptr<RQFlightComfirmData> &copy)
{
    const quint32 type = copy->flightData.type;
    if (type > RQFlightData::ChangeTicket) {
        RQProgressHUB::showWithText(QStringLiteral("异常数据 请重试"));
        pushToTripViewControllerWithFlightData(copy->flightData);
        return;
    }
    // A ticket the server holds is changed on the server, in its own trip or the one chosen.
    if (type == RQFlightData::ChangeTicket && !copy->flightData.isLocalDataInEntityLsit()) {
        const bool isInTrip = copy->flightData.itineraryEntity().billnumber == dataSource().oldBillnumber;
        QPointer<RQFlightComfirmInfoViewController> self(this);
        FlightChangeRequest::flightChangedIsInTrip(*copy, isInTrip, dataSource(), this, [self, copy](bool success) {
            if (self && success)
                self->pushToTripViewControllerWithFlightData(copy->flightData);
        });
        return;
    }
    QString billNumber;
    if (const auto error = copy->storeCheckedNodes(&billNumber)) {
        RQProgressHUB::showWithText(error->domain());
        return;
    }
    RQProgressHUB::dismiss();
    pushToTripViewControllerWithFlightData(copy->flightData);
}

void RQFlightComfirmInfoViewController::pushToTripViewControllerWithFlightData(const RQFlightData &data)
{
    const ItineraryEntity plan = data.itineraryEntity();
    BaseViewController *screen = RQScreenRegistry::makeScreen(
        RQScreenRegistry::kTripPlan, {{QStringLiteral("billNumber"), plan.billnumber}, {QStringLiteral("isLocalData"), plan.isLocalData}});
    if (screen)
        pushRootViewControllerAndViewController(screen, true);
}

#include "moc_RQFlightComfirmInfoViewController.cpp"
