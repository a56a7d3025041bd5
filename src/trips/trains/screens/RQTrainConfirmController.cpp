#include "RQTrainConfirmController.h"

#include "BaseSectionHeaderView.h"

#include "AlertViewController.h"
#include "RQAlertView.h"
#include "BaseNavigationController.h"
#include "PassengerCheckEntityListRequest.h"
#include "BaseSectionHeaderView.h"
#include "RQAddPassgerCell.h"
#include "RQFlightComfirmInfoCell.h"
#include "RQBillLabelImageViewCell.h"
#include "RQColor.h"
#include "RQComfirmPriceBottomView.h"
#include "RQCalendarViewController.h"
#include "RQCheckInfo.h"
#include "RQContactCertificatesController.h"
#include "PlaceholderTextView.h"
#include "RQAlertTextView.h"
#include "RQAlertView.h"
#include "RQCustomAlertView.h"
#include "RQIntlContactController.h"
#include "RQNotificationCenter.h"
#include "RQFlightComfirmInfoReasonCell.h"
#include "RQHTTPRequestTravel.h"
#include "RQPassengerCell.h"
#include "RQProgressHUB.h"
#include "RQReceiptCellHeight.h"
#include "RQScreenRegistry.h"
#include "RQTableView.h"
#include "RQTrainConfirmHeadView.h"
#include "RQTrainTipsBottomView.h"
#include "RQTrainTipsViewController.h"
#include "TravelBookingCommonFunction.h"
#include "TripScreens.h"
#include "UserInfo.h"

#include <QLabel>
#include <QPushButton>

namespace {

const QString kChecking = QStringLiteral("校验数据中...");
constexpr quint64 kMaxReasonLength = 100;

// A row with a caption on the left and a value on the right, as the bill forms draw it.
BaseTableViewCell *labelRow(const QString &name, const QString &caption, const QString &value)
{
    auto *cell = new RQBillLabelImageViewCell();
    cell->setObjectName(name);
    cell->setLeftContent(caption);
    // An empty choice asks for its value ("请选择返程日期").
    cell->setRightContent(value, QStringLiteral("请选择") + caption);
    return cell;
}

// The chooser's colleagues carry their identity card as their numbers, not as a chosen document.
PassengerEntity withTrainDocument(PassengerEntity person)
{
    if (person.certificateEntity.idNumber.isEmpty() && !person.passengerID().isEmpty()) {
        person.certificateEntity.idNumber = person.passengerID();
        person.certificateEntity.type = person.idtype.isEmpty() || person.idtype == QLatin1String("0") ? QStringLiteral("6") : person.idtype;
    }
    if (person.passengerName().isEmpty())
        person.setPassengerName(person.name);
    return person;
}

// The document number as a traveller row shows it: in full only for someone from outside the
// company (no login name); an employee's, also the traveller a rebooked ticket brings, masked.
QString documentText(const PassengerEntity &traveller)
{
    const QString number = traveller.certificateEntity.idNumber.isEmpty() ? traveller.passengerID() : traveller.certificateEntity.idNumber;
    return traveller.isCompanyOutPassenger() ? number : RQCertificateEntity::maskedIdentityNumber(number);
}

} // namespace

RQTrainConfirmController::RQTrainConfirmController(const RQTrainData &dataSource, QWidget *parent)
    : BaseTableViewController(1, parent), m_dataSource(dataSource)
{
    setObjectName(kScreenName);
    m_formRows = TripPlanFormRows(
        this, [this] { return trip(); }, [this](const ItineraryEntity &plan) { m_dataSource.setItineraryEntity(plan); });
    ItineraryEntity plan = m_dataSource.itineraryEntity();
    if (plan.billnumber.isEmpty() && m_dataSource.createType == 0) {
        // A new trip starts on the train's day (else the trip-period question would make it
        // today); its return day is the user's to choose on the form.
        plan.isLocalData = true;
        if (m_dataSource.entity && plan.tbegindateValue().isEmpty())
            plan.setTbegindate(m_dataSource.entity->beginDate().dateString());
    }
    m_dataSource.setItineraryEntity(plan);
    m_comfirmData.trainData = m_dataSource;
    if (m_dataSource.createType == 2 && m_dataSource.oldEntity) {
        if (const auto traveller = m_dataSource.oldEntity->passengerEntity())
            m_comfirmData.passengerEntityArray.append(*traveller);
        m_comfirmData.updateObjectID();
        m_dataSource.entity = m_comfirmData.trainData.entity;
    }
}

void RQTrainConfirmController::viewDidLoad()
{
    BaseTableViewController::viewDidLoad();
    setTitle(QStringLiteral("订单填写"));
    // The way home, asked first.
    setRightBarButtonWithTitle(QString(), QStringLiteral("public_home_btu_normal"));
    tableView()->setBackgroundColor(RQColor::viewBackgroundColor());
    setResignFirstResponderWhenTap(true);
    // The price bar stands above the keyboard's bar while a row is typed, so one tap acts.
    setBackgroundViewCoverBottomView(false);
    // Observed while the form lives: the frequent-traveller list answers with this notification.
    RQNotificationCenter::addObserver(this, &RQTrainConfirmController::selectIntlPassengerNote,
                                      QString::fromLatin1(kSelectIntlPassengerNote));
    requestData();
}

void RQTrainConfirmController::requestData()
{
    QPointer<RQTrainConfirmController> self(this);
    if (m_dataSource.createType != 0) {
        checkDelegate();
        return;
    }
    TripPlanFormRows::loadTripForm(this, [self](const RQBillSingleAreaRef &area) {
        self->editTrip([&area](ItineraryEntity &plan) { plan.billSingleArea = area; });
        self->checkDelegate();
    });
}

void RQTrainConfirmController::checkDelegate()
{
    QPointer<RQTrainConfirmController> self(this);
    RQQueryDelegatePerson::requestCheckExistDelegeteWithQueryType(2, this, [self](bool exists, const RQError &) {
        if (!self)
            return;
        self->m_isExistDelegate = exists;
        self->showForm();
    });
}

void RQTrainConfirmController::showForm()
{
    m_delegatgePersonData = RQQueryDelegatePerson::defaultDelegatePersonData();
    m_headView = new RQTrainConfirmHeadView();
    m_headView->resize(width() > 0 ? width() : 375, m_headView->height());
    m_headView->setTrain(m_dataSource.entity.value_or(TrainEntity()));
    QPointer<RQTrainConfirmController> self(this);
    connect(m_headView->tipsBtn(), &QPushButton::clicked, this, [self] {
        if (self)
            self->headViewTipsBtnClick();
    });
    tableView()->setTableHeaderView(m_headView);
    auto *footer = new RQTrainTipsBottomView();
    footer->resize(width() > 0 ? width() : 375, 90);
    tableView()->setTableFooterView(footer);

    auto *bottom = new RQComfirmPriceBottomView(this);
    bottom->setObjectName(QStringLiteral("trainPriceBottomView"));
    m_priceLabel = bottom->priceLabel();
    m_priceLabel->setObjectName(QStringLiteral("totalPriceLabel"));
    bottom->setTrainDataSource(m_dataSource);
    m_submitButton = bottom->button();
    m_submitButton->setTitle(isGaiqan() ? QStringLiteral("申请改签") : QStringLiteral("提交订单"));
    m_submitButton->setObjectName(QStringLiteral("submitButton"));
    connect(m_submitButton, &QAbstractButton::clicked, this, [self] {
        if (self)
            self->pressSubmitButton();
    });
    setBottomView(bottom);
    // The form arrives after the screen appeared: lay the price bar out now.
    updateSubviews();
    bottom->show();
    m_formShown = true;
    updateSectionCellData();
    setTableViewBackgroundViewWithLoadingState(10);
}

void RQTrainConfirmController::editTrip(const std::function<void(ItineraryEntity &)> &edit)
{
    ItineraryEntity plan = m_dataSource.itineraryEntity();
    edit(plan);
    m_dataSource.setItineraryEntity(plan);
}

void RQTrainConfirmController::updateSectionCellData()
{
    m_sectionArray1.clear();
    m_sectionArray2.clear();
    const ItineraryEntity plan = trip();
    if (m_dataSource.createType == 0) {
        if (m_isExistDelegate)
            m_sectionArray1.append(ApplicantRow);
        if (m_delegatgePersonData.isMultiDepartment())
            m_sectionArray1.append(DepartmentRow);
        m_sectionArray1 << ReasonRow << BeginDateRow << EndDateRow;
        if (plan.billSingleArea) {
            for (qsizetype i = 0; i < plan.billSingleArea->areaArray().size(); ++i)
                m_sectionArray1.append(FormFieldRow + int(i));
        }
    } else if (plan.canChangeTripBeginEndDate()) {
        m_sectionArray1 << ReasonRow << BeginDateRow << EndDateRow;
    }
    if (m_sectionArray1.isEmpty())
        m_sectionArray1.append(PlaceholderRow);
    for (qsizetype i = 0; i < m_comfirmData.passengerEntityArray.size(); ++i)
        m_sectionArray2.append(PassengerRow);
    if (!isGaiqan() && m_comfirmData.passengerEntityArray.size() < RQTrainComfirmData::kMaxPassengerCount)
        m_sectionArray2.append(AddPassengerRow);
    reloadUIData();
}

void RQTrainConfirmController::reloadUIData()
{
    if (m_headView)
        m_headView->setTrain(m_dataSource.entity.value_or(TrainEntity()));
    if (tableView())
        tableView()->reloadData();
}

const QList<int> &RQTrainConfirmController::sectionAt(int section) const
{
    return section == 0 ? m_sectionArray1 : m_sectionArray2;
}

int RQTrainConfirmController::numberOfSectionsInTableView(RQTableView *)
{
    if (!m_formShown)
        return 0;
    return m_sectionArray2.isEmpty() ? 1 : 2;
}

int RQTrainConfirmController::tableViewNumberOfRowsInSection(RQTableView *, int section)
{
    return int(sectionAt(section).size());
}

double RQTrainConfirmController::tableViewHeightForHeaderInSection(RQTableView *, int section)
{
    if (section == 1)
        return BaseSectionHeaderView::defaultHeight();
    return m_sectionArray1 == QList<int>{PlaceholderRow} ? 0.01 : 10;
}

QWidget *RQTrainConfirmController::tableViewViewForHeaderInSection(RQTableView *, int section)
{
    if (section != 1)
        return nullptr;
    auto *header = new BaseSectionHeaderView();
    header->setObjectName(QStringLiteral("passengerSectionHeader"));
    header->leftLabel()->setText(QStringLiteral("乘车人信息"));
    QPalette background = header->palette();
    background.setColor(QPalette::Window, RQColor::viewBackgroundColor());
    header->setPalette(background);
    return header;
}

double RQTrainConfirmController::tableViewHeightForRowAtIndexPath(RQTableView *, const RQIndexPath &indexPath)
{
    const QList<int> &rows = sectionAt(indexPath.section);
    const int kind = rows.value(indexPath.row);
    if (kind == ReasonRow)
        return 90;
    if (kind == PlaceholderRow)
        return 0.01;
    if (kind >= FormFieldRow)
        return m_formRows.heightForField(kind - FormFieldRow);
    const ItineraryEntity plan = trip();
    switch (kind) {
    case BeginDateRow:
        return RQReceiptCellHeight::cellHeightWithTailText(plan.tbegindateValue(), 1);
    case EndDateRow:
        return RQReceiptCellHeight::cellHeightWithTailText(plan.tenddateValue(), 1);
    case ApplicantRow:
        return RQReceiptCellHeight::cellHeightWithTailText(plan.reqUser, 1);
    case DepartmentRow:
        return RQReceiptCellHeight::cellHeightWithTailText(plan.deptname, 1);
    default:
        return 45;
    }
}

BaseTableViewCell *RQTrainConfirmController::tableViewCellForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath)
{
    const QList<int> &rows = sectionAt(indexPath.section);
    const int kind = rows.value(indexPath.row);
    const ItineraryEntity plan = trip();
    QPointer<RQTrainConfirmController> self(this);
    switch (kind) {
    case ReasonRow: {
        auto *cell = new RQFlightComfirmInfoReasonCell();
        cell->setObjectName(QStringLiteral("tripReasonCell"));
        cell->textView()->setObjectName(QStringLiteral("tripReasonEdit"));
        cell->setText(plan.memo, kMaxReasonLength);
        cell->setTextDidChange([self](const QString &text) {
            if (self)
                self->setTripReason(text);
        });
        return cell;
    }
    case BeginDateRow:
        return labelRow(QStringLiteral("beginDateCell"), QStringLiteral("去程日期"), plan.tbegindateValue());
    case EndDateRow:
        return labelRow(QStringLiteral("endDateCell"), QStringLiteral("返程日期"), plan.tenddateValue());
    case ApplicantRow:
        return labelRow(QStringLiteral("applicantCell"), QStringLiteral("申请人"), plan.reqUser);
    case DepartmentRow:
        return labelRow(QStringLiteral("departmentCell"), QStringLiteral("申请部门"), plan.deptname);
    case PassengerRow: {
        // A rebooked ticket keeps its one traveller: no swipe to delete.
        RQPassengerCell *cell = RQPassengerCell::xibWithContainingTableView(tableView, QStringLiteral("kPassengerCellIdentifier"), !isGaiqan());
        cell->setObjectName(QStringLiteral("passengerRow%1").arg(indexPath.row));
        cell->setProperty("tag", indexPath.row);
        cell->setDelegate(this);
        const PassengerEntity traveller = m_comfirmData.passengerEntityArray.value(indexPath.row);
        cell->leftLabel()->setText(traveller.passengerName().isEmpty() ? traveller.name : traveller.passengerName());
        cell->rightLabel()->setText(documentText(traveller));
        return cell;
    }
    case AddPassengerRow: {
        auto *cell = new RQAddPassgerCell();
        cell->setObjectName(QStringLiteral("addPassengerRow"));
        cell->contentButton()->setText(QStringLiteral("添加乘车人"));
        return cell;
    }
    case PlaceholderRow: {
        // The plain form row with nothing in it.
        auto *cell = new RQFlightComfirmInfoCell();
        cell->setObjectName(QStringLiteral("placeholderRow"));
        cell->leftLabel()->clear();
        cell->rightLabel()->clear();
        cell->rightTextField()->clear();
        cell->rightTextField()->setPlaceholderText(QString());
        return cell;
    }
    default:
        break;
    }
    if (kind >= FormFieldRow)
        return m_formRows.cellForField(kind - FormFieldRow, QStringLiteral("formFieldRow%1").arg(kind - FormFieldRow));
    return new BaseTableViewCell();
}

void RQTrainConfirmController::tableViewDidSelectRowAtIndexPath(RQTableView *, const RQIndexPath &indexPath)
{
    switch (sectionAt(indexPath.section).value(indexPath.row)) {
    case BeginDateRow:
        openCalendar(false);
        break;
    case EndDateRow:
        openCalendar(true);
        break;
    case ApplicantRow: {
        // Booking for a colleague: the trip becomes the colleague's, in the colleague's department.
        QPointer<RQTrainConfirmController> self(this);
        m_formRows.chooseApplicant([self](const RQQueryDelegatePerson &person) {
            if (!self)
                return;
            self->m_delegatgePersonData = person;
            self->updateSectionCellData();
        });
        break;
    }
    case DepartmentRow: {
        QPointer<RQTrainConfirmController> self(this);
        m_formRows.chooseDepartment(m_delegatgePersonData.deptList, [self] {
            if (self)
                self->reloadUIData();
        });
        break;
    }
    case AddPassengerRow:
        openPassengerChooser();
        break;
    default: {
        const int kind = sectionAt(indexPath.section).value(indexPath.row);
        if (kind < FormFieldRow || kind == PlaceholderRow)
            break;
        QPointer<RQTrainConfirmController> self(this);
        m_formRows.openFieldLookup(kind - FormFieldRow, m_delegatgePersonData.deptId, [self] {
            if (self)
                self->reloadUIData();
        });
        break;
    }
    }
}

void RQTrainConfirmController::openCalendar(bool endDay)
{
    if (!navigationController())
        return;
    const ItineraryEntity plan = trip();
    QVariantMap arguments{{QStringLiteral("title"), endDay ? QStringLiteral("返程日期") : QStringLiteral("去程日期")}};
    if (endDay) {
        // The trip ends no earlier than its nodes and the train.
        QList<const BaseTripEntity *> booked;
        if (m_dataSource.entity)
            booked.append(&*m_dataSource.entity);
        arguments.insert(QStringLiteral("earliestDate"), plan.earliestDateWithNewEntityList(booked, 1).dateString());
        arguments.insert(QStringLiteral("latestDate"), plan.latestDate(1).dateString());
        if (!plan.tenddateValue().isEmpty())
            arguments.insert(QStringLiteral("beginDate"), plan.endDate().dateString());
    } else {
        // It begins no later than the train leaves.
        const RQDate departure = m_dataSource.entity ? m_dataSource.entity->beginDate() : plan.latestDate(0);
        arguments.insert(QStringLiteral("earliestDate"), plan.earliestDate(0).dateString());
        arguments.insert(QStringLiteral("latestDate"), departure.dateString());
        if (!plan.tbegindateValue().isEmpty())
            arguments.insert(QStringLiteral("beginDate"), plan.beginDate().dateString());
    }
    QPointer<RQTrainConfirmController> self(this);
    RQScreenRegistry::pushScreen(navigationController(), RQCalendarViewController::kScreenName, arguments, [self, endDay](const QVariant &result) {
        const QString day = result.toMap().value(QStringLiteral("beginDate")).toString();
        if (!self || day.isEmpty())
            return;
        self->editTrip([&](ItineraryEntity &plan) {
            if (endDay)
                plan.setTenddate(day);
            else
                plan.setTbegindate(day);
        });
        self->reloadUIData();
    });
}

void RQTrainConfirmController::setTripReason(const QString &memo)
{
    editTrip([&memo](ItineraryEntity &plan) { plan.memo = memo; });
}

void RQTrainConfirmController::addPassengers(const QList<PassengerEntity> &people)
{
    QList<PassengerEntity> list;
    for (const PassengerEntity &person : people)
        list.append(withTrainDocument(person));
    m_comfirmData.passengerEntityArray = list.mid(0, RQTrainComfirmData::kMaxPassengerCount);
    updateSectionCellData();
}

void RQTrainConfirmController::removePassengerAtIndex(qsizetype index)
{
    if (isGaiqan() || index < 0 || index >= m_comfirmData.passengerEntityArray.size())
        return;
    m_comfirmData.passengerEntityArray.removeAt(index);
    updateSectionCellData();
}

void RQTrainConfirmController::swippableTableViewCellDidTriggerRightUtilityButtonWithIndex(NqTableViewCell *cell, qint64)
{
    removePassengerAtIndex(cell ? cell->property("tag").toInt() : -1);
}

void RQTrainConfirmController::openPassengerChooser()
{
    if (!navigationController() || isGaiqan() || m_comfirmData.passengerEntityArray.size() >= RQTrainComfirmData::kMaxPassengerCount)
        return;
    // The frequent train travellers; the one chosen there, with a document, comes back through
    // "kSelectIntlPassengerNote" addressed to this form.
    RQScreenRegistry::pushScreen(navigationController(), RQIntlContactController::kScreenName, {{QStringLiteral("type"), 2}});
}

void RQTrainConfirmController::selectIntlPassengerNote(const RQNotification &note)
{
    const QVariantMap info = note.object.toMap();
    // Only the traveller chosen for this form: another booking's choice is not ours.
    if (info.value(RQContactCertificatesController::kOpenerKey).value<QObject *>() != this)
        return;
    if (isGaiqan() || m_comfirmData.passengerEntityArray.size() >= RQTrainComfirmData::kMaxPassengerCount)
        return;
    const QString key = QString::fromLatin1(kSelectIntlPassengerNote);
    const auto traveller = BaseEntity::dataWithJsonDictonary<PassengerEntity>(info.value(key).toMap());
    if (!traveller)
        return;
    m_comfirmData.passengerEntityArray.append(withTrainDocument(*traveller));
    updateSectionCellData();
}

void RQTrainConfirmController::headViewTipsBtnClick()
{
    if (!navigationController() || !m_dataSource.entity)
        return;
    auto *rules = new RQTrainTipsViewController();
    rules->setUrlString(m_dataSource.entity->rule);
    rules->setTitle(RQTrainTipsViewController::Title);
    navigationController()->pushViewController(rules, true);
}

void RQTrainConfirmController::pressRightBarButton(QObject *)
{
    QPointer<RQTrainConfirmController> self(this);
    AlertViewController *alert = AlertViewController::alertWithTitle(
        QStringLiteral("提示"), QStringLiteral("确定要直接退回首页"), QStringLiteral("取消"), QStringLiteral("确定"), [self](AlertAction *) {
            if (self && self->navigationController())
                self->navigationController()->popToRootViewControllerAnimated(true);
        });
    alert->setObjectName(QStringLiteral("goHomeQuestion"));
    alert->show();
}

// ---- submission ----

void RQTrainConfirmController::pressSubmitButton()
{
    // A field being typed hands its value over when its editing ends; the button takes no focus.
    BaseViewController::resignViewFirstResponder();
    m_comfirmData.trainData.setItineraryEntity(trip());
    if (const auto message = m_comfirmData.submitInputError()) {
        RQProgressHUB::showWithText(*message);
        return;
    }
    RQProgressHUB::showNoInteractionsLoadingWithText(kChecking);
    QPointer<RQTrainConfirmController> self(this);
    PassengerCheckEntityListRequest::requestCheckPassengerEntityArray(
        m_comfirmData.passengerEntityArray, this, [self](bool success, const QString &message, const RQError &error) {
            if (!self)
                return;
            if (!success) {
                RQProgressHUB::showWithText(error.domain());
                return;
            }
            if (!message.isEmpty()) {
                RQProgressHUB::showWithText(message);
                return;
            }
            auto run = std::make_shared<RQTrainComfirmData>(self->m_comfirmData);
            if (self->isGaiqan())
                self->chooseRebookTrip(run);
            else
                self->runBookingRules(run);
        });
}

void RQTrainConfirmController::chooseRebookTrip(const Run &run)
{
    RQProgressHUB::dismiss();
    if (!navigationController())
        return;
    MyTripEntityParam param;
    param.beginDate = run->trainData.entity ? run->trainData.entity->beginDate().dateString() : QString();
    param.billnumber = trip().billnumber;
    QPointer<RQTrainConfirmController> self(this);
    TripScreens::pushTripPlanChooser(navigationController(), 3, param, trip(),
                                     [self, run](TripPlanListViewController *screen, const QList<MyTripEntity> &chosen) {
        if (!self || chosen.isEmpty())
            return;
        run->trainData.setItineraryEntity(chosen.first().itineraryEntity);
        if (BaseNavigationController *navigation = self->navigationController()) {
            if (navigation->viewControllers().contains(screen))
                navigation->popToViewController(self, true);
        }
        self->runBookingRules(run);
    });
}

void RQTrainConfirmController::runBookingRules(const Run &run)
{
    if (run->nodeDataList().isEmpty()) {
        RQProgressHUB::showWithText(QStringLiteral("节点数据不能为空"));
        return;
    }
    QPointer<RQTrainConfirmController> self(this);
    TravelBookingCommonFunction::checkLocalProccessingTripIfExistInServerWithResponseBlock(this, [self, run](bool, const TravelBookingCommonFunction::Error &error) {
        if (!self)
            return;
        if (error) {
            RQProgressHUB::showWithText(error->domain());
            return;
        }
        self->localStep(run);
    });
}

void RQTrainConfirmController::localStep(const Run &run)
{
    for (const RQTrainSumbitNodeData &entry : run->nodeDataList()) {
        if (TravelBookingCommonFunction::checkLocalExistTripEntity(entry.entity)) {
            RQProgressHUB::showWithText(QStringLiteral("%1 %2 已有相同车次的火车节点!")
                                            .arg(entry.entity.passengername,
                                                 entry.entity.beginDate().dateStringWithDateFormat(QStringLiteral("yyyy-MM-dd HH:mm"))));
            return;
        }
    }
    QPointer<RQTrainConfirmController> self(this);
    delayStep(run, [self, run] {
        if (!self)
            return;
        // The form shows the dates the trip-period question may have widened.
        const ItineraryEntity widened = run->trainData.itineraryEntity();
        self->editTrip([&widened](ItineraryEntity &plan) {
            plan.setTbegindate(widened.tbegindateValue());
            plan.setTenddate(widened.tenddateValue());
        });
        self->reloadUIData();
        self->serverStep(run);
    });
}

void RQTrainConfirmController::delayStep(const Run &run, const std::function<void()> &next)
{
    const ItineraryEntity plan = run->trainData.itineraryEntity();
    const TrainEntity train = run->trainData.entity.value_or(TrainEntity());
    const int code = TravelBookingCommonFunction::checkDelayWithItineraryEntity(&plan, &train, {});
    for (RQTrainSumbitNodeData &entry : run->nodeDataList())
        entry.delayType = code;
    QPointer<RQTrainConfirmController> self(this);
    if (code == 3) {
        auto *alert = new RQCustomAlertView();
        alert->setObjectName(QStringLiteral("delayReasonAlert"));
        alert->setAlertViewBlock([self, run, next](qint64, qint64, const QString &reason) {
            if (!self)
                return;
            run->delayReason = reason;
            RQProgressHUB::showNoInteractionsLoadingWithText(kChecking);
            next();
        });
        alert->showWithType(0);
        return;
    }
    if (code == 1 || code == 2) {
        RQProgressHUB::dismiss();
        AlertViewController *alert = AlertViewController::alertWithTitle(
            QStringLiteral("行程提醒"), QStringLiteral("节点已超出当前行程单日期，是否修改行程单日期？"), QStringLiteral("否"), QStringLiteral("是"),
            [self, run, next, code](AlertAction *) {
                if (!self)
                    return;
                if (code == 1) {
                    ItineraryEntity widened = run->trainData.itineraryEntity();
                    widened.setTbegindate(run->minDateInNodeDataList().dateString());
                    widened.setTenddate(run->maxDateInNodeDataList().dateString());
                    run->trainData.setItineraryEntity(widened);
                }
                RQProgressHUB::showNoInteractionsLoadingWithText(kChecking);
                next();
            });
        alert->setObjectName(QStringLiteral("tripPeriodAlert"));
        alert->show();
        return;
    }
    next();
}

void RQTrainConfirmController::serverStep(const Run &run)
{
    if (isGaiqan()) {
        standardStep(run);
        return;
    }
    // One question for all the travellers' nodes; a failed one says why and ends the submission.
    QPointer<RQTrainConfirmController> self(this);
    RQHTTPRequestTravel::checkTripItemExist(run->serverCheckParameters(), this,
                                            [self, run](bool success, const ResponseData &, const RQError &error) {
                                                if (!self)
                                                    return;
                                                if (!success) {
                                                    RQProgressHUB::showWithText(error.domain());
                                                    return;
                                                }
                                                self->standardStep(run);
                                            });
}

void RQTrainConfirmController::standardStep(const Run &run)
{
    const auto user = UserInfo::userInfo();
    QStringList ranks;
    QStringList departments;
    QList<const BaseTripEntity *> nodes;
    for (const PassengerEntity &traveller : std::as_const(run->passengerEntityArray)) {
        // Each traveller is judged by the traveller's own rank.
        ranks.append(!traveller.rank.isEmpty() ? traveller.rank : (user ? user->rank : QString(QLatin1String(""))));
        departments.append(!traveller.deptid.isEmpty() ? traveller.deptid : (user ? user->depatementId : QString()));
    }
    for (const RQTrainSumbitNodeData &entry : run->nodeDataList())
        nodes.append(&entry.entity);
    const QList<RQCheckInfo> items = RQCheckInfo::checkInfosWithTripEntitys(nodes, ranks, departments);
    QPointer<RQTrainConfirmController> self(this);
    TravelBookingCommonFunction::checkOverStandardWithCheckInformations(
        items, this, [self, run](bool success, const QList<RQCheckResult> &results, const TravelBookingCommonFunction::Error &error) {
            if (!self)
                return;
            if (!success) {
                RQProgressHUB::showWithText(error ? error->domain() : QString());
                return;
            }
            bool needsReason = false;
            for (qsizetype i = 0; i < results.size() && i < run->nodeDataList().size(); ++i) {
                run->nodeDataList()[i].overStandardType = results.at(i).checkType;
                needsReason = needsReason || results.at(i).checkType == 1;
            }
            if (!needsReason) {
                self->storeOrSend(run);
                return;
            }
            auto *alert = new RQCustomAlertView();
            alert->setObjectName(QStringLiteral("overStandardReasonAlert"));
            alert->setAlertViewBlock([self, run](qint64, qint64, const QString &reason) {
                if (!self)
                    return;
                run->overStandardReason = reason;
                RQProgressHUB::showNoInteractionsLoadingWithText(kChecking);
                self->storeOrSend(run);
            });
            alert->showWithType(1);
        });
}

void RQTrainConfirmController::storeOrSend(const Run &run)
{
    if (isGaiqan()) {
        const QList<TrainEntity> nodes = run->trainInfoList();
        if (!nodes.isEmpty())
            run->trainData.entity = nodes.first();
        const ItineraryEntity chosen = run->trainData.itineraryEntity();
        const bool inTrip = chosen.billnumber == trip().billnumber;
        QPointer<RQTrainConfirmController> self(this);
        run->requestTrainChange(inTrip, m_dataSource, this, [self, chosen](bool success, const RQError &error) {
            if (!self)
                return;
            if (!RQProgressHUB::endRequest(success, error))
                return;
            AlertViewController *done = AlertViewController::alertWithTitle(QStringLiteral("申请改签成功"), QString(), QStringLiteral("确定"),
                                                                             [self, chosen](AlertAction *) {
                                                                                 if (self)
                                                                                     self->pushToTripViewController(chosen);
                                                                             });
            done->setObjectName(QStringLiteral("rebookDoneAlert"));
            done->show();
        });
        return;
    }
    ItineraryEntity stored;
    if (const auto error = run->storeNodes(&stored)) {
        RQProgressHUB::showWithText(error->domain());
        if (run->trainData.createType > 2)
            pushToTripViewController(stored);
        return;
    }
    RQProgressHUB::dismiss();
    pushToTripViewController(stored);
}

void RQTrainConfirmController::pushToTripViewController(const ItineraryEntity &plan)
{
    BaseViewController *screen = RQScreenRegistry::makeScreen(RQScreenRegistry::kTripPlan,
                                                              {{QStringLiteral("billNumber"), plan.billnumber},
                                                               {QStringLiteral("isLocalData"), plan.isLocalData}});
    if (screen)
        pushRootViewControllerAndViewController(screen, true);
}

#include "moc_RQTrainConfirmController.cpp"
