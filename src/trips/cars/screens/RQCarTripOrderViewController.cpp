#include "RQCarTripOrderViewController.h"

#include "BaseNavigationController.h"
#include "BottomButtonView.h"
#include "RQBillLabelImageViewCell.h"
#include "RQButton.h"
#include "PlaceholderTextView.h"
#include "RQCalendarViewController.h"
#include "RQCarTripOrderCell.h"
#include "RQClock.h"
#include "RQColor.h"
#include "RQDate.h"
#include "RQProgressHUB.h"
#include "RQReasonTextViewCell.h"
#include "RQReceiptCellHeight.h"
#include "RQScreenRegistry.h"
#include "RQTableView.h"
#include "TravelBookingCommonFunction.h"
#include "TripPromptAlert.h"
#include "TripDataBaseManager.h"
#include "TripPlanViewController.h"
#include "UserInfo.h"

#include <QLineEdit>
#include <QPointer>

namespace {

QString shownDay(const QString &day)
{
    const QDate date = QDate::fromString(day.left(10), QStringLiteral("yyyy-MM-dd"));
    return date.isValid() ? date.toString(QStringLiteral("yyyy年MM月dd日")) : QString();
}

} // namespace

RQCarTripOrderViewController::RQCarTripOrderViewController(QWidget *parent)
    : BaseTableViewController(parent)
{
    setObjectName(QStringLiteral("carTripOrder"));
    m_formRows = TripPlanFormRows(
        this, [this] { return planWithForm(); }, [this](const ItineraryEntity &plan) { takePlanWithForm(plan); });
}

void RQCarTripOrderViewController::setDataSource(const RQCarData &data)
{
    m_data = data;
}

ItineraryEntity RQCarTripOrderViewController::planWithForm() const
{
    // The fields shown are the ones handed over, whatever form the plan itself carries.
    ItineraryEntity plan = m_data.itineraryEntity;
    plan.billSingleArea = m_areaData;
    return plan;
}

void RQCarTripOrderViewController::takePlanWithForm(const ItineraryEntity &plan)
{
    const RQBillSingleAreaRef own = m_data.itineraryEntity.billSingleArea;
    m_data.itineraryEntity = plan;
    m_data.itineraryEntity.billSingleArea = own;
    m_areaData = plan.billSingleArea;
}

void RQCarTripOrderViewController::viewDidLoad()
{
    BaseTableViewController::viewDidLoad();
    initDatas();
    setTitle(QStringLiteral("确认信息"));
    setResignFirstResponderWhenTap(true);
    setTableFooterViewButtonWithTitle(QStringLiteral("确定"), this, [this] { confirmBtnClick(); }, QString());
    if (RQButton *button = confirmButton())
        button->setVisible(false);
    requestDelegatePersonData();
}

void RQCarTripOrderViewController::initDatas()
{
    ItineraryEntity &trip = m_data.itineraryEntity;
    const QString pickupDay = m_data.carEntity.beginDate().dateString();
    if (trip.tbegindateValue().isEmpty())
        trip.setTbegindate(pickupDay);
    if (trip.tenddateValue().isEmpty())
        trip.setTenddate(pickupDay);
    if (m_type != 0)
        return;
    trip.isLocalData = true;
    // The plan takes an applicant only when the user picks one (the store names the employee
    // otherwise); it keeps the department of the employee (the default acting-for person).
    const RQQueryDelegatePerson self = RQQueryDelegatePerson::defaultDelegatePersonData();
    if (trip.deptid.isEmpty() && trip.deptname.isEmpty()) {
        trip.deptid = self.deptId;
        trip.deptname = self.deptName;
    }
}

void RQCarTripOrderViewController::requestDelegatePersonData()
{
    setTableViewBackgroundViewWithLoadingState(1);
    m_isRequestOver = false;
    QPointer<RQCarTripOrderViewController> self(this);
    // A failed check counts as nobody to book for: the form then shows its rows without one.
    RQQueryDelegatePerson::requestCheckExistDelegeteWithQueryType(2, this, [self](bool exists, const RQError &) {
        if (!self)
            return;
        self->m_isRequestOver = true;
        if (RQButton *button = self->confirmButton())
            button->setVisible(true);
        self->setTableViewBackgroundViewWithLoadingState(10);
        self->m_isShowApplicant = exists;
        self->m_delegatgePersonData = RQQueryDelegatePerson::defaultDelegatePersonData();
        self->loadDataArray();
    });
}

QList<int> RQCarTripOrderViewController::rowKinds(bool applicantShown, bool multiDepartment, quint64 type)
{
    if (applicantShown) {
        QList<int> kinds{ApplicantRow};
        if (multiDepartment)
            kinds << DepartmentRow;
        kinds << ReasonRow << BeginDateRow << EndDateRow;
        if (type == 3)
            kinds << DelayReasonRow;
        return kinds;
    }
    if (type == 0)
        return {ReasonRow, BeginDateRow, EndDateRow, DepartmentRow};
    if (type == 3)
        return {ReasonRow, BeginDateRow, EndDateRow, DelayReasonRow};
    return {ReasonRow, BeginDateRow, EndDateRow};
}

void RQCarTripOrderViewController::loadDataArray()
{
    if (!m_isRequestOver)
        return;
    m_dataArray = rowKinds(m_isShowApplicant, m_delegatgePersonData.isMultiDepartment(), m_type);
    for (qsizetype i = 0; i < m_formRows.fieldCount(); ++i)
        m_dataArray << FormFieldRow;
    reloadTable();
}

void RQCarTripOrderViewController::reloadTable()
{
    if (tableView())
        tableView()->reloadData();
}

qsizetype RQCarTripOrderViewController::fieldIndexAtRow(int row) const
{
    return row - m_dataArray.size() + m_formRows.fieldCount();
}

RQButton *RQCarTripOrderViewController::confirmButton() const
{
    auto *footer = qobject_cast<BottomButtonView *>(const_cast<RQCarTripOrderViewController *>(this)->tableView()->tableFooterView());
    return footer ? footer->button() : nullptr;
}

void RQCarTripOrderViewController::setReason(const QString &reason)
{
    m_data.itineraryEntity.memo = reason;
}

QString RQCarTripOrderViewController::checkInputData(const ItineraryEntity &trip, const RQBillSingleAreaRef &area)
{
    if (trip.memo.trimmed().isEmpty())
        return kNoReasonText;
    if (trip.memo.size() > kMaxReasonLength)
        return kLongReasonText;
    return area ? area->errorMessage() : QString();
}

void RQCarTripOrderViewController::confirmBtnClick()
{
    setFocus();
    const QString wrong = checkInputData(m_data.itineraryEntity, m_areaData);
    if (!wrong.isEmpty()) {
        RQProgressHUB::showWithText(wrong);
        return;
    }
    checkTripPeriod();
}

void RQCarTripOrderViewController::checkTripPeriod()
{
    ItineraryEntity &trip = m_data.itineraryEntity;
    const RQDate pickup = m_data.carEntity.beginDate();
    const RQDate begin = RQDate::dateWithDoBestRecognizedDateString(trip.tbegindateValue());
    const RQDate end = RQDate::dateWithDoBestRecognizedDateString(trip.tenddateValue());
    if (!begin.date().isValid() || !end.date().isValid() || !pickup.date().isValid()) {
        checkOverStandard();
        return;
    }
    const qint64 afterBegin = qint64(pickup.timeIntervalIgnoreTimeSinceDate(begin) / 86400);
    const qint64 beforeEnd = qint64(end.timeIntervalIgnoreTimeSinceDate(pickup) / 86400);
    if (afterBegin >= 0 && beforeEnd >= 0) {
        checkOverStandard();
        return;
    }
    // "是" moves the date the pickup day lies beyond; "否" leaves the form open.
    QPointer<RQCarTripOrderViewController> self(this);
    TripPromptAlert::ask(QStringLiteral("carTripPeriodAlert"), QStringLiteral("行程提醒"), QStringLiteral("节点已超出当前行程单日期，是否修改行程单日期？"),
                         QStringLiteral("否"), QStringLiteral("是"), this, [self, afterBegin, pickup](bool yes) {
                             if (!self || !yes)
                                 return;
                             const QString day = pickup.dateString();
                             if (afterBegin < 0)
                                 self->m_data.itineraryEntity.setTbegindate(day);
                             else
                                 self->m_data.itineraryEntity.setTenddate(day);
                             self->reloadTable();
                             self->checkOverStandard();
                         });
}

void RQCarTripOrderViewController::checkOverStandard()
{
    RQProgressHUB::showNoInteractionsLoadingWithText(QString());
    QPointer<RQCarTripOrderViewController> self(this);
    TravelBookingCommonFunction::checkOverStandardWithTheTripEntity(
        m_data.carEntity, m_data.itineraryEntity.dimdeptid().value_or(QString()), QString(), this,
        [self](bool success, int checkType, const TravelBookingCommonFunction::Error &) {
            // A refusal has shown its own message.
            if (!self || !success)
                return;
            RQProgressHUB::dismiss();
            if (checkType == 1 && self->m_data.carEntity.overmemo.isEmpty()) {
                // Cancelling the reason stops here without a message.
                TripPromptAlert::askBookingReason(1, self, [self](const QString &reason) {
                    if (!self)
                        return;
                    self->m_data.carEntity.overmemo = reason;
                    self->m_data.carEntity.overrankflag = QStringLiteral("1");
                    self->completeTripData();
                });
                return;
            }
            self->completeTripData();
        });
}

void RQCarTripOrderViewController::completeTripData()
{
    if (m_type == 0)
        completeNewTripData();
    else
        handBack();
}

void RQCarTripOrderViewController::handBack()
{
    if (m_editedBlock)
        m_editedBlock(m_data);
    if (navigationController())
        navigationController()->popViewControllerAnimated(true);
}

void RQCarTripOrderViewController::pressLeftBarButton(QObject *sender)
{
    // A new plan's reason and budget department go; its dates and applicant stay with the booking.
    if (m_type == 0) {
        m_data.itineraryEntity.memo = QStringLiteral("");
        m_data.itineraryEntity.updateDimDeptid(QString(), QString());
        if (m_leftBlock)
            m_leftBlock(m_data);
    }
    BaseTableViewController::pressLeftBarButton(sender);
}

void RQCarTripOrderViewController::completeNewTripData()
{
    ItineraryEntity trip = m_data.itineraryEntity;
    CarEntity car = m_data.carEntity;
    car.initCreateCarNode();
    trip.createtime = RQDate(RQClock::now()).dateStringWithFormatyyyyMMddHHmmss();
    trip.billnumber = BaseEntity::createBillNumber();
    if (const auto user = UserInfo::userInfo())
        trip.uname = user->name;
    trip.isLocalData = true;
    trip.carinfoList = {car};
    trip.billSingleArea = m_areaData;
    if (const std::optional<RQError> error = TripDataBaseManager::createDataBaseWithItineraryEntity(trip)) {
        RQProgressHUB::showWithText(error->domain());
        return;
    }
    pushRootViewControllerAndViewController(TripPlanViewController::makeWithBillNumber(trip.billnumber, true), true);
}

int RQCarTripOrderViewController::tableViewNumberOfRowsInSection(RQTableView *, int)
{
    return int(m_dataArray.size());
}

BaseTableViewCell *RQCarTripOrderViewController::tableViewCellForRowAtIndexPath(RQTableView *, const RQIndexPath &indexPath)
{
    const ItineraryEntity &trip = m_data.itineraryEntity;
    const int kind = m_dataArray.value(indexPath.row);
    const auto orderCell = [](const QString &name, const QString &title, const QString &content, bool arrow) {
        auto *cell = new RQCarTripOrderCell();
        cell->setObjectName(name);
        cell->updataCelltitle(title, content, arrow);
        return cell;
    };
    switch (kind) {
    case ApplicantRow:
        return orderCell(QStringLiteral("carTripApplicant"), QStringLiteral("申请人员"), m_delegatgePersonData.name, m_type == 0);
    case DepartmentRow: {
        auto *cell = new RQBillLabelImageViewCell();
        cell->setObjectName(QStringLiteral("carTripDepartment"));
        cell->setLeftContent(QStringLiteral("申请部门"));
        cell->setRightContent(trip.deptname);
        cell->setShowArrow(m_type == 0);
        return cell;
    }
    case ReasonRow: {
        auto *cell = new RQReasonTextViewCell();
        cell->setObjectName(QStringLiteral("carTripReason"));
        cell->setLeftTitleText(QStringLiteral("出差事由"));
        cell->setText(trip.memo, kMaxReasonLength);
        connect(cell->textView(), &QPlainTextEdit::textChanged, this, [this, cell] { setReason(cell->textView()->toPlainText()); });
        return cell;
    }
    case BeginDateRow:
        return orderCell(QStringLiteral("carTripBeginDate"), QStringLiteral("去程日期"), shownDay(trip.tbegindateValue()), true);
    case EndDateRow:
        return orderCell(QStringLiteral("carTripEndDate"), QStringLiteral("返程日期"), shownDay(trip.tenddateValue()), true);
    case DelayReasonRow: {
        RQCarTripOrderCell *cell = orderCell(QStringLiteral("carTripDelayReason"), QStringLiteral("延误事由"), m_data.carEntity.delaymemo, false);
        cell->leftTitleLabel()->setStyleSheet(QStringLiteral("color: %1;").arg(RQColor::importantOrangeColor().name()));
        QPointer<RQCarTripOrderViewController> self(this);
        QLineEdit *field = cell->rightField();
        connect(field, &QLineEdit::editingFinished, this, [self, field] {
            if (!self || !field)
                return;
            self->m_data.carEntity.delaymemo = field->text();
            self->m_data.carEntity.delayflag = QStringLiteral("1");
        });
        return cell;
    }
    case FormFieldRow: {
        const qsizetype index = fieldIndexAtRow(indexPath.row);
        return m_formRows.cellForField(index, QStringLiteral("carTripField%1").arg(index));
    }
    default:
        return new BaseTableViewCell();
    }
}

double RQCarTripOrderViewController::tableViewHeightForRowAtIndexPath(RQTableView *, const RQIndexPath &indexPath)
{
    switch (m_dataArray.value(indexPath.row)) {
    case ReasonRow:
        return 90;
    case DepartmentRow:
        return RQReceiptCellHeight::cellHeightWithTailText(m_data.itineraryEntity.deptname, 1);
    case FormFieldRow:
        return m_formRows.heightForField(fieldIndexAtRow(indexPath.row));
    default:
        return 44;
    }
}

double RQCarTripOrderViewController::tableViewHeightForHeaderInSection(RQTableView *, int)
{
    return 15;
}

QWidget *RQCarTripOrderViewController::tableViewViewForHeaderInSection(RQTableView *, int)
{
    auto *header = new QWidget();
    header->setAutoFillBackground(true);
    QPalette palette = header->palette();
    palette.setColor(QPalette::Window, RQColor::weakWeakColor());
    header->setPalette(palette);
    return header;
}

void RQCarTripOrderViewController::tableViewDidSelectRowAtIndexPath(RQTableView *, const RQIndexPath &indexPath)
{
    resignViewFirstResponder();
    QPointer<RQCarTripOrderViewController> self(this);
    const auto reload = [self] {
        if (self)
            self->reloadTable();
    };
    switch (m_dataArray.value(indexPath.row)) {
    case ApplicantRow:
        if (m_type != 0)
            return;
        m_formRows.chooseApplicant([self](const RQQueryDelegatePerson &person) {
            if (!self)
                return;
            self->m_delegatgePersonData = person;
            // Whether the department row shows follows the new applicant's departments.
            self->loadDataArray();
        });
        return;
    case DepartmentRow:
        if (m_type == 0)
            m_formRows.chooseDepartment(m_delegatgePersonData.deptList, reload);
        return;
    case BeginDateRow:
        openCalendar(false);
        return;
    case EndDateRow:
        openCalendar(true);
        return;
    case FormFieldRow:
        m_formRows.openFieldLookup(fieldIndexAtRow(indexPath.row), m_delegatgePersonData.deptId, reload);
        return;
    default:
        return;
    }
}

void RQCarTripOrderViewController::openCalendar(bool endDate)
{
    if (!navigationController())
        return;
    const ItineraryEntity &trip = m_data.itineraryEntity;
    const RQDate today = RQDate::today();
    const QString pickupDay = m_data.carEntity.beginDate().dateString();
    // The trip begins no later and ends no earlier than the pickup day.
    const QString earliest = endDate ? pickupDay : today.previousDays(365).dateString();
    const QString latest = endDate ? today.nextDays(365).dateString() : pickupDay;
    const QString selected = endDate ? trip.tenddateValue() : trip.tbegindateValue();
    QVariantMap arguments{{QStringLiteral("earliestDate"), earliest},
                          {QStringLiteral("latestDate"), latest},
                          {QStringLiteral("title"), endDate ? QStringLiteral("返程日期") : QStringLiteral("去程日期")}};
    if (!selected.isEmpty())
        arguments.insert(QStringLiteral("beginDate"), selected);
    QPointer<RQCarTripOrderViewController> self(this);
    RQScreenRegistry::pushScreen(navigationController(), RQCalendarViewController::kScreenName, arguments, [self, endDate](const QVariant &result) {
        const QString day = result.toMap().value(QStringLiteral("beginDate")).toString();
        if (!self || day.isEmpty())
            return;
        if (endDate)
            self->m_data.itineraryEntity.setTenddate(day);
        else
            self->m_data.itineraryEntity.setTbegindate(day);
        self->reloadTable();
    });
}

#include "moc_RQCarTripOrderViewController.cpp"
