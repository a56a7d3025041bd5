#include "SingleSupplementViewController.h"

#include "AlertViewController.h"
#include "BaseNavigationController.h"
#include "RQCalendarViewController.h"
#include "RQCheckInfo.h"
#include "RQChooseContactViewController.h"
#include "RQCityListManager.h"
#include "RQCityViewController.h"
#include "RQColor.h"
#include "RQCommonCell.h"
#include "PlaceholderTextView.h"
#include "RQAlertTextView.h"
#include "RQCustomAlertView.h"
#include "RQHTTPRequestTravel.h"
#include "RQProgressHUB.h"
#include "RQScreenRegistry.h"
#include "RQSearchOtherViewController.h"
#include "RQTableView.h"
#include "RQTravelPlanDetailFiledsApp.h"
#include "QrnActionSheet.h"
#include "SingleSupplementPersonSelectCell.h"
#include "TravelBookingCommonFunction.h"
#include "UserInfo.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>

namespace {

RQDate today()
{
    return RQDate::dateWithCurrentyyyyMMddDate();
}

QString dateText(const RQDate &date)
{
    return date.hasDate() ? date.dateString() : QString();
}

// A typed amount as the row shows it: two decimals, empty while none is typed.
QString amountText(const QString &amount)
{
    if (amount.isEmpty())
        return amount;
    bool ok = false;
    const double value = amount.toDouble(&ok);
    return ok ? QString::asprintf("%.2f", value) : amount;
}

// The supplementary city list's city of that name.
std::optional<RQCityEntity> budanCity(const QString &name)
{
    return RQCityListManager::share()->budanGroupList().searchCityEntityWithCityName(name);
}

constexpr qint64 kFirstPeopleRows[] = {SingleSupplementViewController::FlightPeople, SingleSupplementViewController::TrainPeople,
                                       SingleSupplementViewController::HotelPeople};

bool isPeopleRow(qint64 preset)
{
    return std::find(std::begin(kFirstPeopleRows), std::end(kFirstPeopleRows), preset) != std::end(kFirstPeopleRows);
}

QString peopleCaption(qint64 preset)
{
    switch (preset) {
    case SingleSupplementViewController::FlightPeople:
        return QStringLiteral("乘机人员");
    case SingleSupplementViewController::TrainPeople:
        return QStringLiteral("乘坐人员");
    default:
        return QStringLiteral("入住人员");
    }
}

} // namespace

RQScreenRegistry::Arguments SingleSupplementViewController::screenArguments()
{
    return {RQScreenRegistry::Argument::of<std::shared_ptr<SingleSupplementInformation>>("information")};
}

SingleSupplementViewController::SingleSupplementViewController(std::shared_ptr<SingleSupplementInformation> information, QWidget *parent)
    : BaseTableViewController(1, parent), m_information(std::move(information))
{
    setObjectName(QStringLiteral("singleSupplementScreen"));
    if (!m_information) {
        m_information = std::make_shared<SingleSupplementInformation>();
        m_information->type = SingleSupplementInformation::NewTrip;
        m_information->tripInformation.billnumber = BaseEntity::createBillNumber();
        m_information->tripInformation.isLocalData = true;
    }
    if (m_information->type != SingleSupplementInformation::EditNode) {
        if (const std::optional<UserInfo> user = UserInfo::userInfo()) {
            const PassengerEntity me = user->convertToPassengerEntity();
            m_information->flightPerson = {me};
            m_information->trainPerson = {me};
            m_information->hotelPerson = {me};
        }
    }
    m_information->initDebugInfo();
}

void SingleSupplementViewController::viewDidLoad()
{
    BaseTableViewController::viewDidLoad();
    setTitle(QStringLiteral("补单"));
    tableView()->setSeparatorStyle(RQTableView::SeparatorStyleNone);
    // The screen's own background only: a rule without a selector would reach the list's scroll
    // bar too, which the style sheet engine then draws itself, frame and all, even at rest.
    setStyleSheet(QStringLiteral("SingleSupplementViewController { background-color: rgb(237, 237, 237); }"));
    loadTravelCodeWithSelectedRow(std::nullopt);
    requestForWeiTuo();
}

void SingleSupplementViewController::requestForWeiTuo()
{
    setTableViewBackgroundViewWithLoadingState(1);
    m_delegatgePersonData = RQQueryDelegatePerson::defaultDelegatePersonData();
    QPointer<SingleSupplementViewController> self(this);
    RQQueryDelegatePerson::requestCheckExistDelegeteWithQueryType(2, this, [self](bool exists, const RQError &) {
        if (!self)
            return;
        self->m_isExistDelegate = exists;
        if (self->m_information->type != SingleSupplementInformation::NewTrip) {
            self->showForm();
            return;
        }
        RQTravelPlanDetailFiledsApp::requestTravelPlanDetailResponseBlock(
            self, [self](bool success, const RQBillSingleAreaRef &area, const RQError &) {
                if (!self)
                    return;
                if (!success) {
                    self->setTableViewBackgroundViewWithLoadingState(9);
                    return;
                }
                self->m_information->tripInformation.billSingleArea = area;
                self->showForm();
            });
    });
}

void SingleSupplementViewController::showForm()
{
    defaultsCell();
    if (!m_formShown) {
        m_formShown = true;
        setTableFooterViewButtonWithTitle(QStringLiteral("确定"), this, [this] { commit(); }, QString());
    }
    setTableViewBackgroundViewWithLoadingState(10);
    tableView()->reloadData();
}

void SingleSupplementViewController::defaultsCell()
{
    const SingleSupplementInformation &info = *m_information;
    m_topCells.clear();
    m_cellsArray.clear();
    if (info.type == SingleSupplementInformation::NewTrip) {
        if (m_isExistDelegate)
            m_topCells << Applicant;
        if (m_delegatgePersonData.isMultiDepartment())
            m_topCells << Department;
        m_topCells << TripReason << BeginDate << EndDate << FieldsMarker;
        if (info.tripInformation.billSingleArea) {
            for (qsizetype i = 0; i < info.tripInformation.billSingleArea->areaArray().size(); ++i)
                m_topCells << TripField;
        }
        m_topCells << Reason;
        m_cellsArray << ItemType;
        return;
    }
    if (info.tripInformation.approvalflag != 2)
        m_topCells << TripReason << BeginDate << EndDate;
    m_topCells << Reason;
    if (info.type == SingleSupplementInformation::EditNode) {
        m_cellsArray << FixedItemType << itemRowsOfType(info.tripType);
    } else {
        m_cellsArray << ItemType;
        m_cellsArray << itemRowsOfType(info.tripType);
    }
}

QList<qint64> SingleSupplementViewController::itemRowsOfType(quint32 tripType) const
{
    auto people = [](qsizetype count, qint64 row) {
        return QList<qint64>(std::max<qsizetype>(count, 1), row);
    };
    const SingleSupplementInformation &info = *m_information;
    switch (tripType) {
    case 1:
        return QList<qint64>{FlightNumber, Cabin} + people(info.flightPerson.size(), FlightPeople)
               + QList<qint64>{FlightFrom, FlightTo, FlightDate, FlightAmount};
    case 2:
        return QList<qint64>{TrainNumber, Seat} + people(info.trainPerson.size(), TrainPeople)
               + QList<qint64>{TrainFrom, TrainTo, TrainDate, TrainAmount};
    case 4:
        return QList<qint64>{HotelName, HotelCity} + people(info.hotelPerson.size(), HotelPeople)
               + QList<qint64>{CheckIn, CheckOut, HotelAmount};
    case 8:
        return {CarKind, CarPerson, CarDate, CarFrom, CarTo, CarAmount};
    case 16:
        return {OtherDate, OtherAmount};
    default:
        return {};
    }
}

void SingleSupplementViewController::chooseItemType(quint32 tripType)
{
    if (m_information->type == SingleSupplementInformation::NewTrip && tripType == m_information->tripType)
        return;
    addCellsWithSelectItemType(tripType);
}

void SingleSupplementViewController::addCellsWithSelectItemType(quint32 tripType)
{
    // The item rows follow the item type row; the other types' fields stay as typed.
    const qsizetype typeRow = m_cellsArray.indexOf(ItemType) >= 0 ? m_cellsArray.indexOf(ItemType) : m_cellsArray.indexOf(FixedItemType);
    m_cellsArray = m_cellsArray.mid(0, typeRow + 1);
    m_information->tripType = tripType;
    m_cellsArray << itemRowsOfType(tripType);
    tableView()->reloadData();
}

void SingleSupplementViewController::removeAndAddCellsWithSelectPeople(qint64 peopleRow)
{
    Q_UNUSED(peopleRow);
    addCellsWithSelectItemType(m_information->tripType);
}

QList<PassengerEntity> *SingleSupplementViewController::travellersOfRow(qint64 preset)
{
    switch (preset) {
    case FlightPeople:
        return &m_information->flightPerson;
    case TrainPeople:
        return &m_information->trainPerson;
    case HotelPeople:
        return &m_information->hotelPerson;
    default:
        return nullptr;
    }
}

qint64 SingleSupplementViewController::presetAt(const RQIndexPath &indexPath) const
{
    const QList<qint64> &rows = indexPath.section == 0 ? m_topCells : m_cellsArray;
    return rows.value(indexPath.row, -1);
}

int SingleSupplementViewController::travellerIndexAt(const RQIndexPath &indexPath) const
{
    const qint64 preset = presetAt(indexPath);
    const QList<qint64> &rows = indexPath.section == 0 ? m_topCells : m_cellsArray;
    return int(indexPath.row - rows.indexOf(preset));
}

RQColumnInfoRef SingleSupplementViewController::tripFieldAt(const RQIndexPath &indexPath) const
{
    const RQBillSingleAreaRef &area = m_information->tripInformation.billSingleArea;
    if (indexPath.section != 0 || !area)
        return {};
    return area->columnInfoAtIndex(indexPath.row - m_topCells.indexOf(FieldsMarker) - 1);
}

RQIndexPath SingleSupplementViewController::indexPathOfRow(qint64 preset) const
{
    if (const qsizetype at = m_topCells.indexOf(preset); at >= 0)
        return RQIndexPath::indexPathForRow(int(at), 0);
    if (const qsizetype at = m_cellsArray.indexOf(preset); at >= 0)
        return RQIndexPath::indexPathForRow(int(at), 1);
    return RQIndexPath::indexPathForRow(-1, -1);
}

QString SingleSupplementViewController::valueOfRow(qint64 preset, int travellerIndex) const
{
    const SingleSupplementInformation &info = *m_information;
    auto cityName = [](const std::optional<RQCityEntity> &city) { return city ? city->name : QString(); };
    auto optionName = [](const std::optional<DimensionInformation> &value) { return value ? value->name : QString(); };
    switch (preset) {
    case TripReason:
        return info.tripInformation.memo;
    case BeginDate:
        return info.tripInformation.tbegindateValue();
    case EndDate:
        return info.tripInformation.tenddateValue();
    case Department:
        return info.tripInformation.deptname;
    case Applicant:
        return m_delegatgePersonData.name;
    case FieldsMarker:
        return info.tripInformation.dimdeptname().value_or(QString());
    case Reason:
        return info.reason;
    case ItemType:
    case FixedItemType:
        return SingleSupplementInformation::itemTypeNameWithTripType(info.tripType);
    case FlightNumber:
        return info.flightNumber;
    case Cabin:
        return optionName(info.coachType);
    case FlightPeople:
        return info.flightPerson.value(travellerIndex).passengerName();
    case FlightFrom:
        return cityName(info.flightStartCity);
    case FlightTo:
        return cityName(info.flightReachCity);
    case FlightDate:
        return dateText(info.flightStartTime);
    case FlightAmount:
        return amountText(info.flightTotalAmount);
    case TrainNumber:
        return info.trainNumber;
    case Seat:
        return optionName(info.trainSeatType);
    case TrainPeople:
        return info.trainPerson.value(travellerIndex).passengerName();
    case TrainFrom:
        return cityName(info.trainStartCity);
    case TrainTo:
        return cityName(info.trainReachCity);
    case TrainDate:
        return dateText(info.trainStartTime);
    case TrainAmount:
        return amountText(info.trainTotalAmount);
    case CarPerson:
        return info.carPerson;
    case CarDate:
        return dateText(info.carStartTime);
    case CarFrom:
        return info.carStartArea;
    case CarTo:
        return info.carReachArea;
    case CarAmount:
        return amountText(info.carTotalAmount);
    case CarKind:
        return optionName(info.carType);
    case HotelName:
        return info.hotelName;
    case HotelCity:
        return cityName(info.hotelStayCity);
    case HotelPeople:
        return info.hotelPerson.value(travellerIndex).passengerName();
    case CheckIn:
        return dateText(info.inHotelTime);
    case CheckOut:
        return dateText(info.outHotelTime);
    case HotelAmount:
        if (info.hotelTotalAmount.isNull())
            return QString();
        return info.hotelTotalAmount.isEmpty() ? QStringLiteral("0.00") : amountText(info.hotelTotalAmount);
    case OtherDate:
        return dateText(info.otherItemTime);
    case OtherAmount:
        return amountText(info.otherTotalAmount);
    default:
        return QString();
    }
}

int SingleSupplementViewController::numberOfSectionsInTableView(RQTableView *)
{
    return 2;
}

int SingleSupplementViewController::tableViewNumberOfRowsInSection(RQTableView *, int section)
{
    return int(section == 0 ? m_topCells.size() : m_cellsArray.size());
}

double SingleSupplementViewController::tableViewHeightForRowAtIndexPath(RQTableView *, const RQIndexPath &indexPath)
{
    const qint64 preset = presetAt(indexPath);
    if (preset == TripReason || preset == Reason)
        return 88;
    if (preset == FieldsMarker)
        return 0;
    if (preset == TripField) {
        const RQColumnInfoRef field = tripFieldAt(indexPath);
        return field && !field->hidden ? 44 : 0;
    }
    return 44;
}

double SingleSupplementViewController::tableViewHeightForHeaderInSection(RQTableView *, int)
{
    return 15;
}

BaseTableViewCell *SingleSupplementViewController::tableViewCellForRowAtIndexPath(RQTableView *, const RQIndexPath &indexPath)
{
    const qint64 preset = presetAt(indexPath);
    if (isPeopleRow(preset)) {
        const QList<PassengerEntity> *people = travellersOfRow(preset);
        const int index = travellerIndexAt(indexPath);
        if (people && !people->isEmpty()) {
            auto *cell = new SingleSupplementPersonSelectCell(tableView(), true);
            cell->setTag(int(preset));
            cell->setTravellerIndex(index);
            cell->setDelegate(this);
            cell->setLeftContent(index == 0 ? peopleCaption(preset) : QString(), people->value(index).passengerName(), index == 0);
            return cell;
        }
    }
    auto *cell = new RQCommonCell(QStringLiteral("commonCellIdentifier"));
    cell->setObjectName(QStringLiteral("supplementRow%1").arg(preset));
    if (preset == TripField) {
        cell->setInitializationType(TripField);
        if (const RQColumnInfoRef field = tripFieldAt(indexPath))
            TripPlanFormRows::presentField(cell, *field);
    } else {
        cell->setInitializationType(preset);
        cell->setContent(valueOfRow(preset));
    }
    cell->setDelegate(this);
    return cell;
}

void SingleSupplementViewController::tableViewDidSelectRowAtIndexPath(RQTableView *, const RQIndexPath &indexPath)
{
    if (QWidget *focus = QApplication::focusWidget())
        focus->clearFocus();
    const qint64 preset = presetAt(indexPath);
    switch (preset) {
    case BeginDate:
    case EndDate:
    case FlightDate:
    case TrainDate:
    case CarDate:
    case OtherDate:
    case CheckIn:
    case CheckOut:
        chooseDate(preset);
        break;
    case Department:
        chooseDepartment();
        break;
    case Applicant:
        chooseApplicant();
        break;
    case TripField:
        chooseTripField(indexPath);
        break;
    case ItemType: {
        QrnActionSheet *sheet = QrnActionSheet::initSheetWithTitle(QString(), QrnActionSheet::StyleDefault,
                                                                   {QStringLiteral("飞机"), QStringLiteral("火车"), QStringLiteral("酒店"),
                                                                    QStringLiteral("汽车"), QStringLiteral("其他")});
        sheet->setObjectName(QStringLiteral("supplementItemTypeSheet"));
        QPointer<SingleSupplementViewController> self(this);
        sheet->didFinishSelectIndex([self](qint64 index, const QString &) {
            static const quint32 kTypes[] = {1, 2, 4, 8, 16};
            if (self && index >= 0 && index < 5)
                self->chooseItemType(kTypes[index]);
        });
        sheet->show();
        break;
    }
    case Cabin:
    case Seat:
    case CarKind:
        chooseDimension(preset);
        break;
    case FlightPeople:
    case TrainPeople:
    case HotelPeople:
        chooseTravellers(preset);
        break;
    case FlightFrom:
    case FlightTo:
    case TrainFrom:
    case TrainTo:
    case HotelCity:
        chooseCity(preset);
        break;
    default:
        break;
    }
}

void SingleSupplementViewController::tableViewCellTextChanged(RQCommonCell *cell, const QString &text)
{
    SingleSupplementInformation &info = *m_information;
    switch (cell->initializationType()) {
    case TripReason:
        info.tripInformation.memo = text;
        break;
    case Reason:
        info.reason = text;
        break;
    case FlightNumber:
        info.flightNumber = text;
        break;
    case TrainNumber:
        info.trainNumber = text;
        break;
    case CarPerson:
        info.carPerson = text;
        break;
    case CarFrom:
        info.carStartArea = text;
        break;
    case CarTo:
        info.carReachArea = text;
        break;
    case HotelName:
        info.hotelName = text;
        break;
    case FlightAmount:
        info.flightTotalAmount = text;
        break;
    case TrainAmount:
        info.trainTotalAmount = text;
        break;
    case CarAmount:
        info.carTotalAmount = text;
        break;
    case HotelAmount:
        // An amount typed and then cleared is kept as a cleared text (it shows 0.00), unlike one
        // never typed.
        info.hotelTotalAmount = text.isEmpty() ? QStringLiteral("") : text;
        break;
    case OtherAmount:
        info.otherTotalAmount = text;
        break;
    case FlightFrom:
    case FlightTo:
    case TrainFrom:
    case TrainTo:
    case HotelCity: {
        // A city typed by hand: the list's city of that name, else a city of just that name.
        const QString name = text.trimmed();
        std::optional<RQCityEntity> city = budanCity(name);
        if (!city) {
            city = RQCityEntity();
            city->name = name;
        }
        const qint64 preset = cell->initializationType();
        (preset == FlightFrom   ? info.flightStartCity
         : preset == FlightTo   ? info.flightReachCity
         : preset == TrainFrom  ? info.trainStartCity
         : preset == TrainTo    ? info.trainReachCity
                                : info.hotelStayCity) = city;
        break;
    }
    case TripField: {
        const RQBillSingleAreaRef &area = info.tripInformation.billSingleArea;
        if (!area)
            break;
        // The field is found from the row the cell sits in.
        for (int row = 0; row < m_topCells.size(); ++row) {
            const RQIndexPath at = RQIndexPath::indexPathForRow(row, 0);
            if (tableView()->cellForRowAtIndexPath(at) == cell) {
                if (RQColumnInfoRef field = tripFieldAt(at)) {
                    RQSearchFieldOther value;
                    value.name = text;
                    area->updateTripDetailAreaWithInfo(*field, value);
                }
                break;
            }
        }
        break;
    }
    default:
        break;
    }
}

void SingleSupplementViewController::chooseDate(qint64 preset)
{
    SingleSupplementInformation &info = *m_information;
    ItineraryEntity &trip = info.tripInformation;
    RQDate earliest = today().previousDays(365);
    RQDate latest = today().nextDays(365);
    RQDate selected;
    QString title;
    switch (preset) {
    case BeginDate: {
        const std::optional<RQDate> first = trip.minDateInNodeDataList();
        latest = first ? *first : (trip.endDate().hasDate() ? trip.endDate() : latest);
        selected = trip.beginDate();
        title = QStringLiteral("去程日期");
        break;
    }
    case EndDate: {
        const std::optional<RQDate> last = trip.maxDateInNodeDataList();
        earliest = last ? *last : (trip.beginDate().hasDate() ? trip.beginDate() : earliest);
        selected = trip.endDate();
        title = QStringLiteral("返程日期");
        break;
    }
    case CheckIn:
        if (info.outHotelTime.hasDate())
            latest = info.outHotelTime;
        selected = info.inHotelTime;
        title = QStringLiteral("入住日期");
        break;
    case CheckOut:
        if (info.inHotelTime.hasDate())
            earliest = info.inHotelTime;
        selected = info.outHotelTime;
        title = QStringLiteral("离店日期");
        break;
    default:
        // 730 days from a year back.
        latest = today().nextDays(364);
        selected = preset == FlightDate  ? info.flightStartTime
                   : preset == TrainDate ? info.trainStartTime
                   : preset == CarDate   ? info.carStartTime
                                         : info.otherItemTime;
        title = QStringLiteral("选择出发时间");
        break;
    }
    QPointer<SingleSupplementViewController> self(this);
    RQCalendarViewController::pushDayCalendar(navigationController(), earliest, latest, selected, title, [self, preset](const RQDate &day) {
        if (!self)
            return;
        SingleSupplementInformation &model = *self->m_information;
        switch (preset) {
        case BeginDate:
            model.tripInformation.setTbegindate(day.dateString());
            break;
        case EndDate:
            model.tripInformation.setTenddate(day.dateString());
            break;
        case CheckIn:
            model.inHotelTime = day;
            break;
        case CheckOut:
            model.outHotelTime = day;
            break;
        case FlightDate:
            model.flightStartTime = day;
            break;
        case TrainDate:
            model.trainStartTime = day;
            break;
        case CarDate:
            model.carStartTime = day;
            break;
        default:
            model.otherItemTime = day;
            break;
        }
        self->tableView()->reloadData();
    });
}

void SingleSupplementViewController::chooseDepartment()
{
    QPointer<SingleSupplementViewController> self(this);
    tripFormRows().chooseDepartment(m_delegatgePersonData.deptList, [self] {
        if (self)
            self->tableView()->reloadData();
    });
}

void SingleSupplementViewController::chooseApplicant()
{
    QPointer<SingleSupplementViewController> self(this);
    tripFormRows().chooseApplicant([self](const RQQueryDelegatePerson &person) {
        if (!self)
            return;
        self->m_delegatgePersonData = person;
        // The department row follows the applicant's departments; the item rows stay.
        const QList<qint64> items = self->m_cellsArray;
        self->defaultsCell();
        self->m_cellsArray = items;
        self->tableView()->reloadData();
    });
}

TripPlanFormRows SingleSupplementViewController::tripFormRows()
{
    // The item's plan is read and written in place: the choosers change it as they do on the
    // booking confirmations.
    const std::shared_ptr<SingleSupplementInformation> information = m_information;
    return TripPlanFormRows(
        this, [information] { return information->tripInformation; },
        [information](const ItineraryEntity &plan) { information->tripInformation = plan; });
}

void SingleSupplementViewController::chooseTripField(const RQIndexPath &indexPath)
{
    RQColumnInfoRef field = tripFieldAt(indexPath);
    const RQBillSingleAreaRef &area = m_information->tripInformation.billSingleArea;
    if (!field || !area || field->billShowType == RQColumnInfo::ShowTypeText || field->billShowType == RQColumnInfo::ShowTypeAmount)
        return;
    area->updateParameterAtColumnInfo(*field);
    field->reqDeptId = m_delegatgePersonData.deptId;
    auto *lookup = new RQSearchOtherViewController(*field);
    lookup->setTitle(field->fieldName);
    QPointer<SingleSupplementViewController> self(this);
    lookup->setBlock([self, area, field](const RQSearchFieldOther &value) {
        if (!self)
            return;
        area->updateTripDetailAreaWithInfo(*field, value);
        self->tableView()->reloadData();
    });
    pushOrDiscard(lookup);
}

void SingleSupplementViewController::loadTravelCodeWithSelectedRow(std::optional<qint64> preset)
{
    QPointer<SingleSupplementViewController> self(this);
    RQHTTPRequestTravel::queryTravelCodeWithResponseBlock(this, [self, preset](bool success, const ResponseData &response, const RQError &error) {
        if (!self)
            return;
        if (!success) {
            if (preset)
                RQProgressHUB::showWithText(error.domain());
            return;
        }
        self->m_dimensionGroup = DimensionGroup::dimensionGroupWithData(response.rspData);
        if (preset)
            self->chooseDimension(*preset);
    });
}

void SingleSupplementViewController::chooseDimension(qint64 preset)
{
    if (!m_dimensionGroup) {
        RQProgressHUB::showWithText(QStringLiteral("正在获取维度信息"));
        loadTravelCodeWithSelectedRow(preset);
        return;
    }
    const QList<DimensionInformation> &options = preset == Cabin ? m_dimensionGroup->flightArray
                                                 : preset == Seat ? m_dimensionGroup->trainArray
                                                                  : m_dimensionGroup->carArray;
    if (options.isEmpty()) {
        RQProgressHUB::showWithText(preset == Cabin ? QStringLiteral("您的企业暂无机票舱位信息,请联系管理员配置维度")
                                    : preset == Seat ? QStringLiteral("您的企业暂无火车坐席信息,请联系管理员配置维度")
                                                     : QStringLiteral("您的企业暂无汽车类型信息,请联系管理员配置维度"));
        return;
    }
    RQProgressHUB::dismiss();
    QStringList names;
    for (const DimensionInformation &value : options)
        names << value.name;
    QrnActionSheet *sheet = QrnActionSheet::initSheetWithTitle(QString(), QrnActionSheet::StyleDefault, names);
    sheet->setObjectName(QStringLiteral("supplementDimensionSheet"));
    QPointer<SingleSupplementViewController> self(this);
    sheet->didFinishSelectIndex([self, preset, options](qint64 index, const QString &) {
        if (!self || index < 0 || index >= options.size())
            return;
        SingleSupplementInformation &info = *self->m_information;
        (preset == Cabin ? info.coachType : preset == Seat ? info.trainSeatType : info.carType) = options.at(index);
        self->tableView()->reloadData();
    });
    sheet->show();
}

void SingleSupplementViewController::swippableTableViewCellDidTriggerRightUtilityButtonWithIndex(NqTableViewCell *cell, qint64)
{
    auto *row = qobject_cast<SingleSupplementPersonSelectCell *>(cell);
    QList<PassengerEntity> *people = row ? travellersOfRow(row->tag()) : nullptr;
    if (!people || row->travellerIndex() < 0 || row->travellerIndex() >= people->size())
        return;
    people->removeAt(row->travellerIndex());
    removeAndAddCellsWithSelectPeople(row->tag());
}

void SingleSupplementViewController::chooseTravellers(qint64 preset)
{
    QList<PassengerEntity> *people = travellersOfRow(preset);
    if (!people)
        return;
    const qint64 kind = preset == FlightPeople ? 1 : preset == TrainPeople ? 3 : 2;
    QPointer<SingleSupplementViewController> self(this);
    RQScreenRegistry::pushScreen(navigationController(), RQChooseContactViewController::kScreenName,
                                 {{QStringLiteral("passengers"), RQChooseContactViewController::resultOfPeople(*people)},
                                  {QStringLiteral("maxSelectedCount"), 3},
                                  {QStringLiteral("chooseType"), kind}},
                                 [self, preset](const QVariant &result) {
                                     if (!self)
                                         return;
                                     if (QList<PassengerEntity> *list = self->travellersOfRow(preset))
                                         *list = RQChooseContactViewController::peopleOfResult(result);
                                     self->removeAndAddCellsWithSelectPeople(preset);
                                 });
}

void SingleSupplementViewController::chooseCity(qint64 preset)
{
    QPointer<SingleSupplementViewController> self(this);
    auto chosen = [self, preset](const RQCityEntity &city) {
        if (!self)
            return;
        SingleSupplementInformation &info = *self->m_information;
        const std::optional<RQCityEntity> *other = preset == FlightFrom ? &info.flightReachCity
                                                   : preset == FlightTo ? &info.flightStartCity
                                                   : preset == TrainFrom ? &info.trainReachCity
                                                   : preset == TrainTo   ? &info.trainStartCity
                                                                         : nullptr;
        if (other && *other && (*other)->name == city.name) {
            RQProgressHUB::showWithText(QStringLiteral("出发城市不能与到达城市相同"));
            return;
        }
        (preset == FlightFrom   ? info.flightStartCity
         : preset == FlightTo   ? info.flightReachCity
         : preset == TrainFrom  ? info.trainStartCity
         : preset == TrainTo    ? info.trainReachCity
                                : info.hotelStayCity) = city;
        self->tableView()->reloadData();
    };
    // Flights: the domestic and international tabs; the others: the supplementary list.
    const QVariantMap arguments = preset == FlightFrom || preset == FlightTo
                                      ? QVariantMap{{QStringLiteral("cityType"), quint64(RQCityTypeFlight)}}
                                      : QVariantMap{{QStringLiteral("cityType"), quint64(RQCityTypeBudan)},
                                                    {QStringLiteral("cityStyle"), quint64(RQCityStyleChinaIn)},
                                                    {QStringLiteral("budanCityType"), quint64(preset == HotelCity ? 2 : 8)}};
    RQCityViewController::pushCityPicker(navigationController(), arguments, chosen);
}

// ---- "确定" ------------------------------------------------------------------------------------

void SingleSupplementViewController::commit()
{
    if (QWidget *focus = QApplication::focusWidget())
        focus->clearFocus();
    RQProgressHUB::showNoInteractionsLoadingWithText(QStringLiteral("请等待..."));
    if (const std::optional<QString> message = m_information->couldCommitDatas()) {
        RQProgressHUB::showWithText(*message);
        return;
    }
    m_information->checkTripItemExistApprovedAndGiveValueToModel();
    QPointer<SingleSupplementViewController> self(this);
    TravelBookingCommonFunction::checkLocalProccessingTripIfExistInServerWithResponseBlock(
        this, [self](bool success, const TravelBookingCommonFunction::Error &error) {
            if (!self)
                return;
            if (!success) {
                RQProgressHUB::showWithText(error ? error->domain() : QStringLiteral("请求服务器失败, 请重试"));
                return;
            }
            self->checkExist();
        });
}

void SingleSupplementViewController::checkExist()
{
    const BaseTripEntity *node = m_information->currentEntity();
    if (!node)
        return;
    if (node->tripType() != 1 && node->tripType() != 2) {
        checkStandard();
        return;
    }
    QPointer<SingleSupplementViewController> self(this);
    TravelBookingCommonFunction::checkExistTripEntity(*node, this, [self](bool success, bool exists, const TravelBookingCommonFunction::Error &) {
        if (self && success && !exists)
            self->checkStandard();
    });
}

void SingleSupplementViewController::checkStandard()
{
    const BaseTripEntity *node = m_information->currentEntity();
    if (!node)
        return;
    const ItineraryEntity &trip = m_information->tripInformation;
    QPointer<SingleSupplementViewController> self(this);
    if (node->tripType() == 8 || node->tripType() == 16) {
        TravelBookingCommonFunction::checkOverStandardWithTheTripEntity(
            *node, trip.dimdeptid().value_or(QString()), QString(), this,
            [self](bool success, int code, const TravelBookingCommonFunction::Error &) {
                if (self && success)
                    self->afterStandard(code);
            });
        return;
    }
    const std::optional<UserInfo> user = UserInfo::userInfo();
    QList<const BaseTripEntity *> nodes;
    QStringList ranks;
    QStringList departments;
    for (const PassengerEntity &person : m_information->checkedTravellers()) {
        nodes << node;
        ranks << (person.rank.isEmpty() && user ? user->rank : person.rank);
        departments << (person.deptid.isEmpty() && user ? user->depatementId : person.deptid);
    }
    const QList<RQCheckInfo> items = RQCheckInfo::checkInfosWithTripEntitys(nodes, ranks, departments);
    TravelBookingCommonFunction::checkOverStandardWithCheckInformations(
        items, this, [self](bool success, const QList<RQCheckResult> &results, const TravelBookingCommonFunction::Error &error) {
            if (!self)
                return;
            if (!success) {
                RQProgressHUB::showWithText(error ? error->domain() : QStringLiteral("请求服务器失败, 请重试"));
                return;
            }
            RQProgressHUB::dismiss();
            QList<qint64> types;
            for (const RQCheckResult &result : results)
                types << result.checkType;
            self->afterStandard(SingleSupplementInformation::combinedCheckType(types));
        });
}

void SingleSupplementViewController::afterStandard(int code)
{
    if (m_information->needsOverStandardReason(code)) {
        RQProgressHUB::dismiss();
        auto *alert = new RQCustomAlertView();
        alert->setObjectName(QStringLiteral("overStandardReasonInput"));
        alert->setMDelegate(this);
        alert->showWithType(1);
        return;
    }
    m_information->applyStandardResultWithoutReason(code);
    checkDelay();
}

void SingleSupplementViewController::customAlertViewDidFillInText(const QString &text, qint64, qint64 type)
{
    if (type == 1) {
        m_information->checkOver(true, text);
        checkDelay();
    } else if (type == 0) {
        m_information->checkDelay(true, text);
        save(false);
    }
}

void SingleSupplementViewController::customAlertViewDidSelectCancelButtonWithType(qint64 type)
{
    if (type == 1)
        m_information->checkOver(false, QString());
    else if (type == 0)
        m_information->checkDelay(false, QString());
    RQProgressHUB::dismiss();
}

void SingleSupplementViewController::checkDelay()
{
    switch (m_information->checkTripItemTimeDelayOrNot()) {
    case 0:
        m_information->checkDelay(false, QString());
        save(false);
        return;
    case 1:
    case 2: {
        RQProgressHUB::dismiss();
        QPointer<SingleSupplementViewController> self(this);
        AlertViewController *alert = AlertViewController::alertWithTitle(
            QStringLiteral("行程提醒"), QStringLiteral("节点已超出当前行程单日期，是否修改行程单日期？"), QStringLiteral("否"),
            [self](AlertAction *) {
                if (self)
                    self->m_information->checkDelay(false, QString());
            },
            QStringLiteral("是"),
            [self](AlertAction *) {
                if (self)
                    self->save(true);
            });
        alert->setObjectName(QStringLiteral("supplementTripDateQuestion"));
        alert->show();
        return;
    }
    case 3: {
        RQProgressHUB::dismiss();
        auto *alert = new RQCustomAlertView();
        alert->setObjectName(QStringLiteral("delayReasonInput"));
        alert->setMDelegate(this);
        alert->showWithType(0);
        return;
    }
    default:
        save(false);
        return;
    }
}

void SingleSupplementViewController::save(bool updateTime)
{
    if (m_information->savesOnServer()) {
        updateOnServer(updateTime);
        return;
    }
    if (const std::optional<RQError> error = m_information->insertToDataBaseWithUpdateTime(updateTime)) {
        RQProgressHUB::showWithText(error->domain());
        return;
    }
    RQProgressHUB::dismiss();
    QPointer<SingleSupplementViewController> self(this);
    QTimer::singleShot(100, this, [self] {
        if (self)
            self->pushVC();
    });
}

void SingleSupplementViewController::updateOnServer(bool updateTime)
{
    RQProgressHUB::showNoInteractionsLoadingWithText(QStringLiteral("正在修改行程单节点"));
    QPointer<SingleSupplementViewController> self(this);
    RQHTTPRequestTravel::updateTripPlan(m_information->updateTripPlanParameters(), this,
                                        [self, updateTime](bool success, const ResponseData &, const RQError &error) {
                                            if (!self)
                                                return;
                                            if (!success) {
                                                RQProgressHUB::showWithText(error.domain());
                                                return;
                                            }
                                            // The plan's widened dates count only once the server took the node.
                                            if (updateTime) {
                                                const SingleSupplementInformation &info = *self->m_information;
                                                if (const std::optional<RQError> stored =
                                                        info.tripInformation.updateItineraryTimeWithNodeDataList({info.currentEntity()})) {
                                                    RQProgressHUB::showWithText(stored->domain());
                                                    return;
                                                }
                                            }
                                            RQProgressHUB::showWithText(QStringLiteral("修改成功"));
                                            QTimer::singleShot(100, self, [self] {
                                                if (self)
                                                    self->pushVC();
                                            });
                                        });
}

void SingleSupplementViewController::pushVC()
{
    const ItineraryEntity &trip = m_information->tripInformation;
    BaseViewController *plan = RQScreenRegistry::makeScreen(
        RQScreenRegistry::kTripPlan,
        {{QStringLiteral("billNumber"), trip.billnumber}, {QStringLiteral("isLocalData"), trip.isLocalData}, {QStringLiteral("mode"), 0}});
    if (plan)
        pushRootViewControllerAndViewController(plan, true);
}

#include "moc_SingleSupplementViewController.cpp"
