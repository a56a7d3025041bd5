#include "RQCarTripOrderViewController.h"

#include "BaseNavigationController.h"
#include "BottomButtonView.h"
#include "RQButton.h"
#include "PlaceholderTextView.h"
#include "RQClock.h"
#include "RQDate.h"
#include "RQProgressHUB.h"
#include "RQReasonTextViewCell.h"
#include "RQTableView.h"
#include "TravelBookingCommonFunction.h"
#include "TripPlanViewController.h"
#include "UserInfo.h"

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
}

void RQCarTripOrderViewController::setDataSource(const RQCarData &data)
{
    m_data = data;
}

void RQCarTripOrderViewController::viewDidLoad()
{
    BaseTableViewController::viewDidLoad();
    initDatas();
    setTitle(QStringLiteral("确认信息"));
    setResignFirstResponderWhenTap(true);
    setTableFooterViewButtonWithTitle(QStringLiteral("确定"), this, [this] { confirmBtnClick(); }, QString());
    tableView()->reloadData();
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
    // The applicant is the signed-in user unless the plan already names one; the plan keeps
    // that applicant's department.
    if (const auto user = UserInfo::userInfo()) {
        if (trip.reqUserId.isEmpty()) {
            trip.reqUser = user->name;
            trip.reqUserId = user->ID;
        }
        if (trip.deptid.isEmpty() && trip.deptname.isEmpty()) {
            trip.deptid = user->depatementId;
            trip.deptname = user->depatementName;
        }
    }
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

QString RQCarTripOrderViewController::checkInputData(const ItineraryEntity &trip)
{
    if (trip.memo.trimmed().isEmpty())
        return kNoReasonText;
    if (trip.memo.size() > kMaxReasonLength)
        return kLongReasonText;
    return {};
}

void RQCarTripOrderViewController::confirmBtnClick()
{
    setFocus();
    const QString wrong = checkInputData(m_data.itineraryEntity);
    if (!wrong.isEmpty()) {
        RQProgressHUB::showWithText(wrong);
        return;
    }
    if (m_type != 0) {
        if (m_editedBlock)
            m_editedBlock(m_data);
        if (navigationController())
            navigationController()->popViewControllerAnimated(true);
        return;
    }
    completeNewTripData();
}

void RQCarTripOrderViewController::completeNewTripData()
{
    ItineraryEntity trip = m_data.itineraryEntity;
    auto car = std::make_shared<CarEntity>(m_data.carEntity);
    car->initCreateCarNode();
    trip.createtime = RQDate(RQClock::now()).dateStringWithFormatyyyyMMddHHmmss();
    trip.billnumber = BaseEntity::createBillNumber();
    if (const auto user = UserInfo::userInfo())
        trip.uname = user->name;
    trip.isLocalData = true;
    const QString budgetDeptid = trip.dimdeptid().value_or(QString());
    // The booking rules ask for the period, the standard and its reason, then create the plan
    // with the car in one go.
    QPointer<RQCarTripOrderViewController> self(this);
    TravelBookingCommonFunction::saveNodeWithBookingRules(trip, car, QString(), budgetDeptid, this,
                                                          [self, billNumber = trip.billnumber](bool stored, const TravelBookingCommonFunction::Error &) {
                                                              if (!self || !stored)
                                                                  return;
                                                              self->pushRootViewControllerAndViewController(
                                                                  TripPlanViewController::tripPlanWithBillNumber(billNumber, true), true);
                                                          });
}

int RQCarTripOrderViewController::tableViewNumberOfRowsInSection(RQTableView *, int)
{
    return 3;
}

BaseTableViewCell *RQCarTripOrderViewController::tableViewCellForRowAtIndexPath(RQTableView *, const RQIndexPath &indexPath)
{
    const ItineraryEntity &trip = m_data.itineraryEntity;
    if (indexPath.row == Reason) {
        auto *cell = new RQReasonTextViewCell();
        cell->setObjectName(QStringLiteral("carTripReason"));
        cell->setLeftTitleText(QStringLiteral("出差事由"));
        cell->setText(trip.memo, kMaxReasonLength);
        connect(cell->textView(), &QPlainTextEdit::textChanged, this, [this, cell] { setReason(cell->textView()->toPlainText()); });
        return cell;
    }
    auto *cell = new BaseTableViewCell();
    const bool begin = indexPath.row == BeginDate;
    cell->textLabel()->setText(begin ? QStringLiteral("去程日期") : QStringLiteral("返程日期"));
    cell->detailTextLabel()->setText(shownDay(begin ? trip.tbegindateValue() : trip.tenddateValue()));
    return cell;
}

double RQCarTripOrderViewController::tableViewHeightForRowAtIndexPath(RQTableView *, const RQIndexPath &indexPath)
{
    return indexPath.row == Reason ? 90 : 44;
}

#include "moc_RQCarTripOrderViewController.cpp"
