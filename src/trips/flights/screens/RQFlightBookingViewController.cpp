#include "RQFlightBookingViewController.h"

#include "BaseNavigationController.h"
#include "QrnActionSheet.h"
#include "QrnOverlay.h"
#include "RQCalendarViewController.h"
#include "RQCitySegmentViewController.h"
#include "RQCityViewController.h"
#include "RQFlightBookingAddRemoveCell.h"
#include "RQFlightBookingCell.h"
#include "RQFlightBookingCityCell.h"
#include "RQProgressHUB.h"
#include "RQScreenRegistry.h"
#include "RQTableView.h"
#include "SegmentViewController.h"

#include <QPointer>

RQScreenRegistry::Arguments RQFlightBookingViewController::screenArguments()
{
    return {RQScreenRegistry::Argument::of<std::shared_ptr<RQFlightData>>("flightData")};
}

RQFlightBookingViewController::RQFlightBookingViewController(std::shared_ptr<RQFlightData> data, QWidget *parent)
    : BaseTableViewController(parent), m_data(std::move(data))
{
    setObjectName(kScreenName);
}

SegmentViewController *RQFlightBookingViewController::segmentFlightBookingViewControllerWithFlightData(const std::optional<RQFlightData> &data)
{
    const RQFlightData state = data.value_or(RQFlightData::dataWithFlightCreateType(RQFlightData::NewTrip));
    auto oneWay = std::make_shared<RQFlightData>(state);
    oneWay->updateTripType(RQFlightData::OneWay);
    auto *first = new RQFlightBookingViewController(oneWay);
    first->setTitle(QStringLiteral("单程"));
    first->setObjectName(QStringLiteral("flightOneWayForm"));
    auto roundTrip = std::make_shared<RQFlightData>(state);
    roundTrip->updateTripType(RQFlightData::RoundTrip);
    auto *second = new RQFlightBookingViewController(roundTrip);
    second->setTitle(QStringLiteral("往返"));
    second->setObjectName(QStringLiteral("flightRoundTripForm"));

    auto *segment = new SegmentViewController();
    segment->setObjectName(kScreenName);
    segment->setTitle(QStringLiteral("机票预订"));
    segment->setSegmentDefaultGap(15);
    if (state.type == RQFlightData::ChangeTicket && oneWay->tripType == RQFlightData::RoundTrip)
        segment->setSelectedSegmentIndex(1);
    segment->setViewControllers({first, second});
    segment->setDelegateArray({second});
    if (state.type == RQFlightData::ChangeTicket) {
        // A change keeps the journey of the booking being changed.
        segment->setScrollEnable(false);
        if (segment->segmentControl())
            segment->segmentControl()->setEnabled(false);
    }
    return segment;
}

void RQFlightBookingViewController::viewDidLoad()
{
    BaseTableViewController::viewDidLoad();
    initData();
    tableView()->setSeparatorStyle(RQTableView::SeparatorStyleNone);
    QPointer<RQFlightBookingViewController> self(this);
    setTableFooterViewButtonWithTitle(QStringLiteral("查  询"), this, [self] {
        if (self)
            self->pressSearchButton();
    }, QString());
}

void RQFlightBookingViewController::viewWillAppear(bool animated)
{
    BaseTableViewController::viewWillAppear(animated);
    reloadUIData();
}

void RQFlightBookingViewController::initData()
{
    if (!m_data) {
        m_data = std::make_shared<RQFlightData>(RQFlightData::dataWithFlightCreateType(RQFlightData::NewTrip));
        m_data->updateTripType(RQFlightData::OneWay);
    }
    m_data->processEmptyOrInvalidData();
    updateCabinArray();
    updateTableViewSectionArray();
}

void RQFlightBookingViewController::updateCabinArray()
{
    m_seatTypeArray = {0, 1, 2, 3};
    if (!m_seatTypeArray.contains(m_data->seatType))
        m_data->seatType = 0;
}

void RQFlightBookingViewController::updateTableViewSectionArray()
{
    m_sectionArray.clear();
    switch (m_data->tripType) {
    case RQFlightData::OneWay:
        m_sectionArray = {{CityRow, DepartureDayRow, CabinRow}};
        break;
    case RQFlightData::RoundTrip:
        m_sectionArray = {{CityRow, DepartureDayRow, ReturnDayRow, CabinRow}};
        break;
    case RQFlightData::MultiLeg:
        for (qsizetype i = 0; i < m_data->entityList().size(); ++i) {
            QList<int> rows{CityRow, DepartureDayRow};
            if (bookingAddRemoveCellTypeWithIndex(i) != 0)
                rows.append(AddRemoveRow);
            m_sectionArray.append(rows);
        }
        m_sectionArray.append(QList<int>{CabinRow});
        break;
    default:
        break;
    }
}

quint32 RQFlightBookingViewController::bookingAddRemoveCellTypeWithIndex(qsizetype legIndex) const
{
    const qsizetype last = m_data->entityList().size() - 1;
    if (legIndex >= 4)
        return 2;
    if (legIndex < last)
        return legIndex <= 1 ? 0 : 2;
    return legIndex <= 1 ? 1 : 3;
}

int RQFlightBookingViewController::cellTypeWithIndexPath(const RQIndexPath &indexPath) const
{
    if (indexPath.section < 0 || indexPath.section >= m_sectionArray.size())
        return -1;
    const QList<int> &rows = m_sectionArray.at(indexPath.section);
    return indexPath.row >= 0 && indexPath.row < rows.size() ? rows.at(indexPath.row) : -1;
}

RQFlightData::Leg RQFlightBookingViewController::dataAtIndexPath(const RQIndexPath &indexPath) const
{
    const auto &legs = m_data->entityList();
    return indexPath.section >= 0 && indexPath.section < legs.size() ? legs.at(indexPath.section) : nullptr;
}

void RQFlightBookingViewController::reloadUIData()
{
    if (tableView())
        tableView()->reloadData();
}

int RQFlightBookingViewController::numberOfSectionsInTableView(RQTableView *)
{
    return int(m_sectionArray.size());
}

int RQFlightBookingViewController::tableViewNumberOfRowsInSection(RQTableView *, int section)
{
    return section < m_sectionArray.size() ? int(m_sectionArray.at(section).size()) : 0;
}

double RQFlightBookingViewController::tableViewHeightForRowAtIndexPath(RQTableView *, const RQIndexPath &indexPath)
{
    return cellTypeWithIndexPath(indexPath) == CityRow ? 75 : 44;
}

double RQFlightBookingViewController::tableViewHeightForHeaderInSection(RQTableView *, int)
{
    return 10;
}

BaseTableViewCell *RQFlightBookingViewController::tableViewCellForRowAtIndexPath(RQTableView *, const RQIndexPath &indexPath)
{
    const int kind = cellTypeWithIndexPath(indexPath);
    const RQFlightData::Leg leg = dataAtIndexPath(indexPath);
    const bool multi = m_data->tripType == RQFlightData::MultiLeg;
    const int section = indexPath.section;
    QPointer<RQFlightBookingViewController> self(this);
    switch (kind) {
    case CityRow: {
        auto *cell = new RQFlightBookingCityCell();
        cell->setObjectName(QStringLiteral("flightCityCell%1").arg(section));
        cell->setIsExistIndex(multi);
        cell->setSwitchImageName(m_data->tripType == RQFlightData::RoundTrip ? QStringLiteral("arrow-goBack") : QStringLiteral("arrow-go"));
        if (leg) {
            cell->fromCityLabel()->setText(leg->fromCityEntity.name);
            cell->toCityLabel()->setText(leg->toCityEntity.name);
            cell->setEnabled(leg->isLocalData);
            cell->indexLabel()->setText(multi ? QString::number(leg->ticketIndex + 1) : QString());
        }
        connect(cell->fromCityButton(), &QPushButton::clicked, this, [self, section] {
            if (self)
                self->pressFromCityButton(section);
        });
        connect(cell->toCityButton(), &QPushButton::clicked, this, [self, section] {
            if (self)
                self->pressToCityButton(section);
        });
        cell->switchButton()->setEnabled(!m_switchingCities);
        connect(cell->switchButton(), &QPushButton::clicked, this, [self, section] {
            if (self)
                self->pressSwitchCityButton(section);
        });
        return cell;
    }
    case DepartureDayRow:
    case ReturnDayRow: {
        auto *cell = new RQFlightBookingCell();
        cell->setObjectName(kind == DepartureDayRow ? QStringLiteral("flightDepartureDayCell%1").arg(section)
                                                    : QStringLiteral("flightReturnDayCell"));
        cell->setIsExistIndex(multi);
        cell->setIconName(QStringLiteral("travel_date_icon"));
        cell->leftLabel()->setText(kind == DepartureDayRow ? QStringLiteral("去程日期") : QStringLiteral("返程日期"));
        const RQFlightData::Leg shown = kind == DepartureDayRow ? leg : (m_data->entityList().isEmpty() ? nullptr : m_data->entityList().last());
        cell->setDate(shown ? shown->flightdate : RQDate());
        return cell;
    }
    case CabinRow: {
        auto *cell = new RQFlightBookingCell();
        cell->setObjectName(QStringLiteral("flightCabinCell"));
        cell->setIsExistIndex(multi);
        cell->setIconName(QStringLiteral("travel_berth_icon"));
        cell->leftLabel()->setText(QStringLiteral("舱位等级"));
        cell->rightLabel()->setText(m_data->seatTypeName());
        return cell;
    }
    case AddRemoveRow: {
        auto *cell = new RQFlightBookingAddRemoveCell();
        cell->setObjectName(QStringLiteral("flightAddRemoveCell%1").arg(section));
        cell->setCellType(bookingAddRemoveCellTypeWithIndex(section), multi);
        connect(cell->addButton(), &QPushButton::clicked, this, [self, section] {
            if (self)
                self->pressAddOneTripButton(section);
        });
        connect(cell->removeButton(), &QPushButton::clicked, this, [self, section] {
            if (self)
                self->pressRemoveOneTripButton(section);
        });
        return cell;
    }
    default:
        return new BaseTableViewCell();
    }
}

void RQFlightBookingViewController::openCalendar(const RQFlightData::Leg &leg, bool returnDay, const RQFlightData::Leg &start)
{
    if (!leg || !navigationController())
        return;
    const RQDate first = returnDay && start ? start->flightdate : RQDate::today();
    const QVariantMap arguments{
        {QStringLiteral("earliestDate"), first.dateString()},
        {QStringLiteral("latestDate"), first.nextDays(364).dateString()},
        {QStringLiteral("beginDate"), leg->flightdate.dateString()},
        {QStringLiteral("title"), returnDay ? QStringLiteral("返程日期") : QStringLiteral("去程日期")},
    };
    QPointer<RQFlightBookingViewController> self(this);
    RQScreenRegistry::pushScreen(navigationController(), RQCalendarViewController::kScreenName, arguments,
                                 [self, leg, returnDay](const QVariant &result) {
                                     const QString day = result.toMap().value(QStringLiteral("beginDate")).toString();
                                     if (!self || day.isEmpty())
                                         return;
                                     leg->flightdate = RQDate::dateWithDateString(day, QStringLiteral("yyyy-MM-dd"));
                                     if (!returnDay)
                                         self->m_data->processDateTimeAtFlightSingleTripData(leg);
                                     self->reloadUIData();
                                 });
}

void RQFlightBookingViewController::tableViewDidSelectRowAtIndexPath(RQTableView *, const RQIndexPath &indexPath)
{
    switch (cellTypeWithIndexPath(indexPath)) {
    case DepartureDayRow:
        openCalendar(dataAtIndexPath(indexPath), false, nullptr);
        break;
    case ReturnDayRow:
        if (!m_data->entityList().isEmpty())
            openCalendar(m_data->entityList().last(), true, dataAtIndexPath(indexPath));
        break;
    case CabinRow: {
        QStringList names;
        for (const quint32 grade : m_seatTypeArray)
            names.append(FlightsEntity::seatTypeNameWithSeatType(grade));
        auto *sheet = QrnActionSheet::initSheetWithTitle(QString(), 0, names);
        sheet->setObjectName(QStringLiteral("flightCabinSheet"));
        QPointer<RQFlightBookingViewController> self(this);
        sheet->didFinishSelectIndex([self](qint64 index, const QString &) {
            if (!self || index < 0 || index >= self->m_seatTypeArray.size())
                return;
            self->m_data->seatType = self->m_seatTypeArray.at(index);
            self->reloadUIData();
        });
        sheet->show();
        break;
    }
    default:
        break;
    }
}

bool RQFlightBookingViewController::checkIsSameCity(const RQCityEntity &city, int section, bool isSelectedFromCity)
{
    const RQFlightData::Leg leg = dataAtIndexPath(RQIndexPath::indexPathForRow(0, section));
    if (!leg)
        return false;
    const QString other = isSelectedFromCity ? leg->toCityEntity.name : leg->fromCityEntity.name;
    if (city.name == other) {
        RQProgressHUB::showWithText(QStringLiteral("出发城市不能与到达城市相同"));
        return true;
    }
    return false;
}

bool RQFlightBookingViewController::chooseCity(const RQCityEntity &city, int section, bool isSelectedFromCity)
{
    const RQFlightData::Leg leg = dataAtIndexPath(RQIndexPath::indexPathForRow(0, section));
    if (!leg || checkIsSameCity(city, section, isSelectedFromCity))
        return false;
    if (isSelectedFromCity)
        leg->fromCityEntity = city;
    else
        leg->toCityEntity = city;
    if (m_data->tripType == RQFlightData::RoundTrip && m_data->entityList().size() > 1) {
        const auto &legs = m_data->entityList();
        const RQFlightData::Leg other = leg == legs.first() ? legs.last() : legs.first();
        if (isSelectedFromCity)
            other->toCityEntity = city;
        else
            other->fromCityEntity = city;
    }
    reloadUIData();
    return true;
}

void RQFlightBookingViewController::pressFromCityButton(int section)
{
    openCityPicker(section, true);
}

void RQFlightBookingViewController::pressToCityButton(int section)
{
    openCityPicker(section, false);
}

void RQFlightBookingViewController::openCityPicker(int section, bool isFromCity)
{
    if (!navigationController())
        return;
    // A round trip is domestic; the other kinds offer the domestic and international tabs.
    QVariantMap arguments{{QStringLiteral("cityType"), quint64(RQCityTypeFlight)}};
    if (m_data->tripType == RQFlightData::RoundTrip)
        arguments.insert(QStringLiteral("cityStyle"), quint64(RQCityStyleChinaIn));
    QPointer<RQFlightBookingViewController> self(this);
    RQCityViewController::pushCityPicker(navigationController(), arguments, [self, section, isFromCity](const RQCityEntity &city) {
        if (self)
            self->chooseCity(city, section, isFromCity);
    });
}

void RQFlightBookingViewController::pressSwitchCityButton(int section)
{
    // One exchange at a time: the button stays off until the labels have crossed.
    if (m_switchingCities)
        return;
    auto *cell = qobject_cast<RQFlightBookingCityCell *>(
        tableView()->cellForRowAtIndexPath(RQIndexPath::indexPathForRow(0, section)));
    if (cell)
        cell->switchButton()->setEnabled(false);
    if (m_data->tripType == RQFlightData::RoundTrip) {
        m_data->switchFromCityAndToCity();
    } else if (const RQFlightData::Leg leg = dataAtIndexPath(RQIndexPath::indexPathForRow(0, section))) {
        leg->switchFromCityAndToCity();
    }
    if (!cell) {
        reloadUIData();
        return;
    }
    // The departure moves to the destination's place and the destination back; at the end both
    // labels are in their own places again, showing the exchanged names.
    m_switchingCities = true;
    QPointer<RQFlightBookingCityCell> moving(cell);
    const QRect fromPlace = cell->fromCityLabel()->geometry();
    const QRect toPlace = cell->toCityLabel()->geometry();
    QPointer<RQFlightBookingViewController> self(this);
    QrnOverlay::animate(
        this, kSwitchCitiesMs,
        [moving, fromPlace, toPlace](double t) {
            if (!moving)
                return;
            moving->fromCityLabel()->setGeometry(QrnOverlay::lerp(fromPlace, toPlace, t));
            moving->toCityLabel()->setGeometry(QrnOverlay::lerp(toPlace, fromPlace, t));
        },
        [self] {
            if (!self)
                return;
            self->m_switchingCities = false;
            self->reloadUIData();
        });
}

void RQFlightBookingViewController::pressAddOneTripButton(int)
{
    if (m_data->entityList().isEmpty())
        return;
    m_data->addFlightSingleTripData(std::make_shared<RQFlightSingleTripData>(*m_data->entityList().last()));
    updateTableViewSectionArray();
    reloadUIData();
}

void RQFlightBookingViewController::pressRemoveOneTripButton(int section)
{
    m_data->removeFlightSingleTripDataAtIndex(section);
    updateTableViewSectionArray();
    reloadUIData();
}

void RQFlightBookingViewController::pressSearchButton()
{
    for (const RQFlightData::Leg &leg : m_data->entityList()) {
        QString message;
        if (!leg->flightdate.hasDate())
            message = QStringLiteral("请选择去程日期");
        else if (leg->fromCityEntity.key.isEmpty())
            message = QStringLiteral("请选择出发城市");
        else if (leg->toCityEntity.key.isEmpty())
            message = QStringLiteral("请选择到达城市");
        else if (leg->fromCityEntity.key == leg->toCityEntity.key)
            message = QStringLiteral("出发城市不能与到达城市相同");
        if (!message.isEmpty()) {
            RQProgressHUB::showWithText(message);
            return;
        }
    }
    switch (m_data->tripType) {
    case RQFlightData::OneWay:
    case RQFlightData::RoundTrip:
        m_data->saveDataHistory();
        popToSearchViewControllerWithNeedCacheData(false);
        return;
    case RQFlightData::MultiLeg:
        if (const auto message = m_data->isExistSameFlightTrip()) {
            RQProgressHUB::showWithText(*message);
            return;
        }
        if (m_data->isChinaOutFlight())
            popToSearchViewControllerWithNeedCacheData(false);
        else
            RQProgressHUB::showWithText(QStringLiteral("至少包含一程国际行程"));
        return;
    default:
        RQProgressHUB::showWithText(QStringLiteral("未知类型"));
        return;
    }
}

void RQFlightBookingViewController::popToSearchViewControllerWithNeedCacheData(bool needCacheData)
{
    RQFlightData copy = *m_data;
    copy.debugNeedCacheData = needCacheData;
    RQScreenRegistry::pushScreen(navigationController(), kResultScreenName,
                                 {{QStringLiteral("flightData"), QVariant::fromValue(std::make_shared<RQFlightData>(copy))},
                                  {QStringLiteral("tag"), 0}});
}

#include "moc_RQFlightBookingViewController.cpp"
