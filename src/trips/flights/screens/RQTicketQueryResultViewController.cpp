#include "RQTicketQueryResultViewController.h"

#include "BaseNavigationController.h"
#include "FlightFilterView.h"
#include "FlightOrderPrompts.h"
#include "RQCalendarViewController.h"
#include "RQFlightEntityList.h"
#include "RQProgressHUB.h"
#include "RQResultTopView.h"
#include "RQTopTipsView.h"
#include "RQTicketListBottomView.h"
#include "RQScreenRegistry.h"
#include "RQTableView.h"
#include "RQTicketQueryResultCell.h"
#include "ThirdPartyManager.h"

#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>

RQTicketQueryResultViewController::RQTicketQueryResultViewController(std::shared_ptr<RQFlightData> data, int tag, QWidget *parent)
    : BaseTableViewController(parent), m_data(std::move(data)), m_tag(tag)
{
    setObjectName(kScreenName);
}

void RQTicketQueryResultViewController::viewDidLoad()
{
    BaseTableViewController::viewDidLoad();
    if (m_data && m_tag >= 0 && m_tag < m_data->entityList().size())
        m_tripData = m_data->entityList().at(m_tag);
    initViews();
    // The failure view's retry searches again.
    setReloadCallBack([this] { requestFlyListData(); });
    requestFlyListData();
}

void RQTicketQueryResultViewController::initViews()
{
    if (m_tripData) {
        const QString from = m_tripData->fromCityEntity.name;
        const QString to = m_tripData->toCityEntity.name;
        if (m_data->tripType == RQFlightData::RoundTrip)
            setTitle(m_tag == 0 ? QStringLiteral("第一步:去程") : QStringLiteral("第二步:返程"));
        else if (m_data->tripType == RQFlightData::MultiLeg)
            setTitle(QStringLiteral("%1 - %2 (%3/%4)").arg(from, to).arg(m_tag + 1).arg(m_data->entityList().size()));
        else
            setTitle(QStringLiteral("%1 - %2").arg(from, to));
    }

    auto *top = new RQResultTopView(QStringLiteral("flightResultTopView"), this);
    connect(top, &RQResultTopView::previousDayTapped, this, &RQTicketQueryResultViewController::pressPreviousDay);
    connect(top, &RQResultTopView::dayTapped, this, &RQTicketQueryResultViewController::centerDateBtnClick);
    connect(top, &RQResultTopView::nextDayTapped, this, &RQTicketQueryResultViewController::pressNextDay);
    m_dayBar = top;
    m_centerBtn = top->centerBtn();
    if (m_data->isChinaOutFlight()) {
        auto *strip = new QWidget(this);
        auto *column = new QVBoxLayout(strip);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        top->setParent(strip);
        column->addWidget(top);
        auto *tips = new RQTopTipsView(QStringLiteral("国际机票价格均为含税总价"), strip);
        tips->setObjectName(QStringLiteral("flightResultTips"));
        column->addWidget(tips);
        strip->setFixedHeight(RQResultTopView::kHeight + RQTopTipsView::kHeight);
        m_topView = strip;
    } else {
        m_topView = top;
    }
    setTopView(m_topView);
    updataCenterBtnTitle();
    setRightBarButtonWithTitle(QString(), QStringLiteral("public_home_btu_normal"));

    auto *bottom = BaseView::xibView<RQTicketListBottomView>(this);
    connect(bottom->priceBtn(), &QPushButton::clicked, this, &RQTicketQueryResultViewController::priceBtnClick);
    connect(bottom->timeBtn(), &QPushButton::clicked, this, &RQTicketQueryResultViewController::timeBtnClick);
    connect(bottom->costTimeBtn(), &QPushButton::clicked, this, &RQTicketQueryResultViewController::costTimeBtnClick);
    connect(bottom->filterBtn(), &QPushButton::clicked, this, &RQTicketQueryResultViewController::siftBtnClick);
    m_bottomView = bottom;
    setBottomView(bottom);
}

void RQTicketQueryResultViewController::pressRightBarButton(QObject *)
{
    FlightOrderPrompts::askReturnHome(this);
}

void RQTicketQueryResultViewController::updataCenterBtnTitle()
{
    if (m_dayBar && m_tripData)
        m_dayBar->setDate(m_tripData->flightdate);
}

void RQTicketQueryResultViewController::setBarsEnabled(bool enabled)
{
    if (m_topView)
        m_topView->setEnabled(enabled);
    if (m_bottomView)
        m_bottomView->setEnabled(enabled);
}

void RQTicketQueryResultViewController::requestFlyListData()
{
    if (!m_tripData)
        return;
    setTableViewBackgroundViewWithLoadingState(1);
    setBarsEnabled(false);
    QPointer<RQTicketQueryResultViewController> self(this);
    const auto done = [self](bool success, const CabinInfoEntityList &list, const RQError &error) {
        if (!self)
            return;
        if (success) {
            ++self->m_generation;
            self->m_entityList = list;
            self->m_displayList = list;
            self->m_displayRows.clear();
            for (qsizetype position = 0; position < list.dataList.size(); ++position)
                self->m_displayRows.append(position);
            self->setTableViewBackgroundViewWithLoadingState(list.dataList.isEmpty() ? 9 : 10);
        } else {
            self->setTableViewBackgroundViewWithError(error);
            RQProgressHUB::showWithText(error.domain());
        }
        self->setBarsEnabled(true);
        self->tableView()->reloadData();
    };
    if (m_data->isChinaOutFlight())
        RQFlightEntityList::requestIntlFlyListWithFlightsEntity(*m_tripData, QString(), *m_data, this, done);
    else
        RQFlightEntityList::requestFlyListWithFlightsEntity(*m_tripData, *m_data, this, done);
}

void RQTicketQueryResultViewController::refreshViewBeginRefreshingAction(qint64 action)
{
    if (action == 0)
        requestFlyListData();
}

void RQTicketQueryResultViewController::deleteTableViewDatas()
{
    ++m_generation;
    m_entityList = CabinInfoEntityList();
    m_displayList = CabinInfoEntityList();
    m_displayRows.clear();
    m_selectedIndexs.clear();
    tableView()->reloadData();
}

void RQTicketQueryResultViewController::pressPreviousDay()
{
    if (!m_tripData)
        return;
    const RQDate candidate = m_tripData->flightdate.previousDays(1);
    if (const auto error = m_data->canPressPreviousDayWithData(m_tripData, candidate)) {
        RQProgressHUB::showWithText(error->domain());
        return;
    }
    deleteTableViewDatas();
    m_tripData->flightdate = candidate;
    requestFlyListData();
    updataCenterBtnTitle();
}

void RQTicketQueryResultViewController::pressNextDay()
{
    if (!m_tripData)
        return;
    deleteTableViewDatas();
    m_tripData->flightdate = m_tripData->flightdate.nextDays(1);
    m_data->processDateTimeAtFlightSingleTripData(m_tripData);
    requestFlyListData();
    updataCenterBtnTitle();
}

void RQTicketQueryResultViewController::centerDateBtnClick()
{
    if (!m_tripData || !navigationController())
        return;
    const auto previous = m_data->previousFlightDateWithData(m_tripData);
    const RQDate earliest = previous.value_or(RQDate::today());
    const QVariantMap arguments{
        {QStringLiteral("earliestDate"), earliest.dateString()},
        {QStringLiteral("latestDate"), RQDate::today().nextDays(365).dateString()},
        {QStringLiteral("beginDate"), m_tripData->flightdate.dateString()},
        {QStringLiteral("title"), QStringLiteral("选择日期")},
    };
    QPointer<RQTicketQueryResultViewController> self(this);
    RQScreenRegistry::pushScreen(navigationController(), RQCalendarViewController::kScreenName, arguments, [self](const QVariant &result) {
        const QString day = result.toMap().value(QStringLiteral("beginDate")).toString();
        if (!self || day.isEmpty())
            return;
        self->deleteTableViewDatas();
        self->m_tripData->flightdate = RQDate::dateWithDateString(day, QStringLiteral("yyyy-MM-dd"));
        self->m_data->processDateTimeAtFlightSingleTripData(self->m_tripData);
        self->requestFlyListData();
        self->updataCenterBtnTitle();
    });
}

void RQTicketQueryResultViewController::rebuildDisplayList()
{
    QList<CabinInfoEntity> shown;
    shown.reserve(m_displayRows.size());
    for (const qsizetype position : std::as_const(m_displayRows))
        shown.append(m_entityList.dataList.at(position));
    m_displayList.dataList = shown;
}

void RQTicketQueryResultViewController::sortDisplayList(bool descending, const std::function<double(const CabinInfoEntity &)> &key)
{
    const QList<CabinInfoEntity> &flights = m_entityList.dataList;
    std::stable_sort(m_displayRows.begin(), m_displayRows.end(), [&](qsizetype a, qsizetype b) {
        const double left = key(flights.at(a));
        const double right = key(flights.at(b));
        return descending ? left > right : left < right;
    });
    rebuildDisplayList();
    tableView()->reloadData();
}

void RQTicketQueryResultViewController::priceBtnClick()
{
    m_isPrice = !m_isPrice;
    sortDisplayList(m_isPrice, [](const CabinInfoEntity &flight) { return flight.pricenum.toDouble(); });
}

void RQTicketQueryResultViewController::timeBtnClick()
{
    m_isTime = !m_isTime;
    sortDisplayList(m_isTime, [](const CabinInfoEntity &flight) {
        return RQDate::dateWithDoBestRecognizedDateString(flight.takeofftime).timeIntervalSince1970();
    });
}

void RQTicketQueryResultViewController::costTimeBtnClick()
{
    m_isTimeLong = !m_isTimeLong;
    sortDisplayList(m_isTimeLong, [](const CabinInfoEntity &flight) { return flight.timeIntervalWithBeginDateAndEndDate(); });
}

FlightFilterView *RQTicketQueryResultViewController::siftBtnClick()
{
    ThirdPartyManager::logEventID(QStringLiteral("click_screening_btn"), QStringLiteral("点击筛选按钮"));
    auto *filter = new FlightFilterView();
    QPointer<RQTicketQueryResultViewController> self(this);
    filter->setDelegate([self](const QList<qsizetype> &positions, const FlightFilterOptions::Selection &choices) {
        if (self)
            self->didFilterResult(positions, choices);
    });
    QList<FlightsEntity> all;
    for (const CabinInfoEntity &flight : m_entityList.dataList)
        all.append(flight);
    filter->showWithSelectIndexs(m_selectedIndexs, all);
    return filter;
}

void RQTicketQueryResultViewController::didFilterResult(const QList<qsizetype> &positions, const FlightFilterOptions::Selection &choices)
{
    m_selectedIndexs = choices;
    m_displayRows.clear();
    for (const qsizetype position : positions) {
        if (position >= 0 && position < m_entityList.dataList.size())
            m_displayRows.append(position);
    }
    rebuildDisplayList();
    setTableViewBackgroundViewWithLoadingState(m_displayRows.isEmpty() ? 9 : 10);
    tableView()->reloadData();
}

void RQTicketQueryResultViewController::takeFetchedOffers(quint64 generation, qsizetype position, const CabinInfoEntity &flight)
{
    if (generation != m_generation || position < 0 || position >= m_entityList.dataList.size())
        return;
    CabinInfoEntity &record = m_entityList.dataList[position];
    record.cabininfo = flight.cabininfo;
    record.isRequestMoreChinaOutFlights = flight.isRequestMoreChinaOutFlights;
    rebuildDisplayList();
}

bool RQTicketQueryResultViewController::checkTakeOffTimeIsAfterPreFlightLandingTimeWithSelectedFlightEntity(const FlightsEntity &flight) const
{
    const RQFlightData::Leg previous = m_data->previousFlightDataWithData(m_tripData);
    if (!previous || !previous->entity())
        return true;
    const RQDate landing = RQDate::dateWithDoBestRecognizedDateString(previous->entity()->landingtime);
    const RQDate takeoff = RQDate::dateWithDoBestRecognizedDateString(flight.takeofftime);
    return takeoff.timeIntervalNotIgnoreTimeSinceDate(landing) >= 0;
}

void RQTicketQueryResultViewController::chooseFlightAtRow(int row)
{
    if (!m_tripData || row < 0 || row >= m_displayList.dataList.size())
        return;
    const qsizetype position = m_displayRows.value(row, -1);
    CabinInfoEntity flight = m_displayList.dataList.at(row);
    flight.setFlightdate(m_tripData->flightdate.dateString());
    m_tripData->setEntity(flight);
    if (!m_data->entityList().isEmpty() && !checkTakeOffTimeIsAfterPreFlightLandingTimeWithSelectedFlightEntity(flight)) {
        if (m_data->tripType == RQFlightData::RoundTrip)
            RQProgressHUB::showWithText(QStringLiteral("返程时间不能早于去程时间"));
        else if (m_data->tripType == RQFlightData::MultiLeg)
            RQProgressHUB::showWithText(QStringLiteral("起飞时间不能早于上一程机票降落时间"));
        return;
    }
    // The cabin screen hands back the offers it fetched, so that the flight is fetched once.
    QPointer<RQTicketQueryResultViewController> self(this);
    const quint64 generation = m_generation;
    RQScreenRegistry::pushScreen(navigationController(), kCabinScreenName,
                                 {{QStringLiteral("flightData"), QVariant::fromValue(m_data)},
                                  {QStringLiteral("tag"), m_tag},
                                  {QStringLiteral("flight"), QVariant::fromValue(flight)}},
                                 [self, generation, position](const QVariant &result) {
                                     if (self && result.canConvert<CabinInfoEntity>())
                                         self->takeFetchedOffers(generation, position, result.value<CabinInfoEntity>());
                                 });
}

int RQTicketQueryResultViewController::tableViewNumberOfRowsInSection(RQTableView *, int)
{
    return int(m_displayList.dataList.size());
}

BaseTableViewCell *RQTicketQueryResultViewController::tableViewCellForRowAtIndexPath(RQTableView *, const RQIndexPath &indexPath)
{
    auto *cell = new RQTicketQueryResultCell();
    cell->setObjectName(QStringLiteral("flightResultRow%1").arg(indexPath.row));
    if (indexPath.row < m_displayList.dataList.size())
        cell->setEntity(m_displayList.dataList.at(indexPath.row), m_data->isChinaOutFlight());
    return cell;
}

double RQTicketQueryResultViewController::tableViewHeightForRowAtIndexPath(RQTableView *, const RQIndexPath &)
{
    return 90;
}

void RQTicketQueryResultViewController::tableViewDidSelectRowAtIndexPath(RQTableView *, const RQIndexPath &indexPath)
{
    chooseFlightAtRow(indexPath.row);
}

#include "moc_RQTicketQueryResultViewController.cpp"
