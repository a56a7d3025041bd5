#include "RQEditTripPlanViewController.h"

#include "BaseSectionHeaderView.h"
#include "BaseNavigationController.h"
#include "BaseTableViewCell.h"
#include "RQCalendarViewController.h"
#include "RQBillLabelImageViewCell.h"
#include "RQFlightComfirmInfoReasonCell.h"
#include "RQProgressHUB.h"
#include "RQTableView.h"
#include "TripDataBaseManager.h"

namespace {

RQDate today()
{
    return RQDate::dateWithCurrentyyyyMMddDate();
}

} // namespace

RQEditTripPlanViewController::RQEditTripPlanViewController(QWidget *parent) : BaseTableViewController(1, parent)
{
    setObjectName(QStringLiteral("editTripPlanScreen"));
}

void RQEditTripPlanViewController::setDataSource(const ItineraryEntity &plan)
{
    m_dataSource = plan;
    m_cellTypeArray.clear();
    if (m_dataSource.canChangeTripBeginEndDate())
        m_cellTypeArray << BeginDate << EndDate;
    m_cellTypeArray << Reason;
}

void RQEditTripPlanViewController::viewDidLoad()
{
    BaseTableViewController::viewDidLoad();
    setTitle(QStringLiteral("修改"));
    setResignFirstResponderWhenTap(true);
    setTableFooterViewButtonWithTitle(QStringLiteral("确   定"), this, [this] { pressOKButton(); }, QString());
    tableView()->reloadData();
}

int RQEditTripPlanViewController::tableViewNumberOfRowsInSection(RQTableView *, int)
{
    return int(m_cellTypeArray.size());
}

double RQEditTripPlanViewController::tableViewHeightForRowAtIndexPath(RQTableView *, const RQIndexPath &indexPath)
{
    return m_cellTypeArray.value(indexPath.row) == Reason ? 90 : 44;
}

double RQEditTripPlanViewController::tableViewHeightForHeaderInSection(RQTableView *, int)
{
    return 15;
}

QWidget *RQEditTripPlanViewController::tableViewViewForHeaderInSection(RQTableView *table, int)
{
    auto *header = new BaseSectionHeaderView;
    header->resize(table->width(), 15);
    return header;
}

BaseTableViewCell *RQEditTripPlanViewController::tableViewCellForRowAtIndexPath(RQTableView *, const RQIndexPath &indexPath)
{
    const qint64 type = m_cellTypeArray.value(indexPath.row);
    if (type == Reason) {
        // The row is made again at every reload; the text lives in the plan.
        auto *cell = new RQFlightComfirmInfoReasonCell();
        cell->textView()->setObjectName(QStringLiteral("tripReasonEdit"));
        cell->setText(m_dataSource.memo, kMaxMemoLength);
        cell->setTextDidChange([this](const QString &text) { textViewDidChange(text); });
        m_reasonView = cell->textView();
        return cell;
    }
    auto *cell = new RQBillLabelImageViewCell();
    cell->setObjectName(type == BeginDate ? QStringLiteral("tripBeginDateRow") : QStringLiteral("tripEndDateRow"));
    cell->setLeftContent(type == BeginDate ? QStringLiteral("去程日期") : QStringLiteral("返程日期"));
    cell->setRightContent(type == BeginDate ? m_dataSource.tbegindateValue() : m_dataSource.tenddateValue());
    return cell;
}

void RQEditTripPlanViewController::textViewDidChange(const QString &text)
{
    m_dataSource.memo = text;
}

void RQEditTripPlanViewController::tableViewDidSelectRowAtIndexPath(RQTableView *, const RQIndexPath &indexPath)
{
    const qint64 type = m_cellTypeArray.value(indexPath.row);
    if (type == BeginDate || type == EndDate)
        openCalendar(type);
}

void RQEditTripPlanViewController::openCalendar(qint64 type)
{
    // A begin day never after the first node, an end day never before the last one.
    const std::optional<RQDate> firstNode = m_dataSource.minDateInNodeDataList();
    const std::optional<RQDate> lastNode = m_dataSource.maxDateInNodeDataList();
    RQDate earliest;
    RQDate latest;
    if (type == BeginDate) {
        earliest = today().previousDays(365);
        latest = firstNode ? *firstNode : (m_dataSource.endDate().hasDate() ? m_dataSource.endDate() : today().nextDays(365));
    } else {
        earliest = lastNode ? *lastNode
                            : (m_dataSource.beginDate().hasDate() ? m_dataSource.beginDate() : today().previousDays(365));
        latest = today().nextDays(365);
    }
    const RQDate selected = type == BeginDate ? m_dataSource.beginDate() : m_dataSource.endDate();
    QPointer<RQEditTripPlanViewController> self(this);
    RQCalendarViewController::pushDayCalendar(navigationController(), earliest, latest, selected,
                                              type == BeginDate ? QStringLiteral("去程日期") : QStringLiteral("返程日期"),
                                              [self, type](const RQDate &day) {
                                                  if (self)
                                                      self->chooseDate(type, day);
                                              });
}

void RQEditTripPlanViewController::chooseDate(qint64 type, const RQDate &date)
{
    if (type == BeginDate)
        m_dataSource.setTbegindate(date.dateString());
    else
        m_dataSource.setTenddate(date.dateString());
    tableView()->reloadData();
}

std::optional<RQError> RQEditTripPlanViewController::store()
{
    const QString billNumber = m_dataSource.billnumber;
    if (m_dataSource.isLocalData) {
        if (auto error = TripDataBaseManager::updateDataBaseItineraryWithBillNumber(
                billNumber, m_dataSource.tbegindateValue(), m_dataSource.tenddateValue(), m_dataSource.memo))
            return error;
        if (const std::optional<ItineraryEntity> stored = TripDataBaseManager::dataItineraryEntityWithBillNumber(billNumber)) {
            m_dataSource.setTbegindate(stored->tbegindateValue());
            m_dataSource.setTenddate(stored->tenddateValue());
            m_dataSource.memo = stored->memo;
        }
        return std::nullopt;
    }
    const bool dates = m_dataSource.canChangeTripBeginEndDate();
    // The plan's stored edit only ever widens: dates inside it leave it as it is.
    if (auto error = TripDataBaseManager::updateServerItineraryWithBillNumber(
            billNumber, dates ? std::optional<QString>(m_dataSource.tbegindateValue()) : std::nullopt,
            dates ? std::optional<QString>(m_dataSource.tenddateValue()) : std::nullopt, m_dataSource.memo, false))
        return error;
    // The plan shows what the store holds.
    if (const std::optional<ItineraryEntity> stored = TripDataBaseManager::dataItineraryUpdateEntityWithBillNumber(billNumber)) {
        if (!stored->tbegindateValue().isEmpty())
            m_dataSource.setTbegindate(stored->tbegindateValue());
        if (!stored->tenddateValue().isEmpty())
            m_dataSource.setTenddate(stored->tenddateValue());
        m_dataSource.memo = stored->memo;
    }
    return std::nullopt;
}

void RQEditTripPlanViewController::pressOKButton()
{
    const QString memo = m_dataSource.memo;
    if (memo.isEmpty()) {
        RQProgressHUB::showWithText(QStringLiteral("请填写出差事由"));
        return;
    }
    if (memo.size() > kMaxMemoLength) {
        RQProgressHUB::showWithText(QStringLiteral("出差事由不能大于100个字"));
        return;
    }
    if (const std::optional<RQError> error = store()) {
        RQProgressHUB::showWithText(error->domain());
        return;
    }
    if (m_dismissBlock)
        m_dismissBlock(m_dataSource);
    RQProgressHUB::showWithText(QStringLiteral("修改成功"));
    if (BaseNavigationController *navigation = navigationController())
        navigation->popViewControllerAnimated(true);
}

#include "moc_RQEditTripPlanViewController.cpp"
