#include "RQCarRecentViewController.h"

#include "AlertViewController.h"
#include "RQAlertView.h"
#include "CarFareText.h"
#include "BaiduMapManager.h"
#include "BaiduMapViewManager.h"
#include "BaseNavigationController.h"
#include "MapPoi.h"
#include "MyTripEntityList.h"
#include "MyTripEntityParam.h"
#include "PassengerEntity.h"
#include "QrnSelectDatePicker.h"
#include "RQButton.h"
#include "RQCarAddressViewController.h"
#include "RQCarCancelCount.h"
#include "RQCarChooseViewController.h"
#include "RQCarCostEntity.h"
#include "RQCarEditViewCell.h"
#include "RQCarNodeEdit.h"
#include "RQCarLevelViewCell.h"
#include "RQCarRentCell.h"
#include "RQCarTripOrderViewController.h"
#include "RQTravelPlanDetailFiledsApp.h"
#include "RQChooseContactViewController.h"
#include "RQClock.h"
#include "RQCityListManager.h"
#include "RQFont.h"
#include "RQProgressHUB.h"
#include "RQScreenRegistry.h"
#include "RQTableView.h"
#include "TravelBookingCommonFunction.h"
#include "TripScreens.h"
#include "TripPlanViewController.h"
#include "TripPromptAlert.h"
#include "UserInfo.h"

#include "RQGeoCoordinate.h"
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace {

std::optional<RQCityEntity> carCityNamed(const QString &name)
{
    if (name.trimmed().isEmpty())
        return std::nullopt;
    return RQCityListManager::share()->carGroupList().searchCityEntityWithCityName(name);
}

QString coordinateText(double value)
{
    return QString::asprintf("%f", value);
}

} // namespace

RQScreenRegistry::Arguments RQCarRecentViewController::screenArguments()
{
    return {RQScreenRegistry::Argument::of<std::shared_ptr<ItineraryEntity>>("itinerary"),
            RQScreenRegistry::Argument::of<std::shared_ptr<BaseTripEntity>>("node")};
}

BaseViewController *RQCarRecentViewController::makeWithArguments(const QVariantMap &arguments)
{
    auto *form = new RQCarRecentViewController();
    // From a trip plan: the plan (a copy, without the node being changed) and the node.
    const auto trip = arguments.value(QStringLiteral("itinerary")).value<std::shared_ptr<ItineraryEntity>>();
    if (trip) {
        RQCarData data;
        data.itineraryEntity = *trip;
        const auto node = arguments.value(QStringLiteral("node")).value<std::shared_ptr<BaseTripEntity>>();
        if (const auto *car = dynamic_cast<const CarEntity *>(node.get())) {
            data.carEntity = *car;
            data.hasCarEntity = true;
        }
        form->setDataSource(data);
    }
    return form;
}

void RQCarRecentViewController::registerScreen()
{
    RQScreenRegistry::registerScreen(kScreenName, screenArguments(), &RQCarRecentViewController::makeWithArguments);
}

RQCarRecentViewController::RQCarRecentViewController(QWidget *parent)
    : BaseTableViewController(parent)
{
    setObjectName(QStringLiteral("carRecent"));
}

RQCarRecentViewController::~RQCarRecentViewController()
{
    if (m_baiduManager)
        m_baiduManager->setDelegate(nullptr);
    // The pickers of this form shared one map view; it goes with the form.
    BaiduMapViewManager::share()->releaseBaiduMapView();
}

void RQCarRecentViewController::setDataSource(const RQCarData &data)
{
    m_data = data;
    m_dataGiven = true;
}

void RQCarRecentViewController::viewDidLoad()
{
    BaseTableViewController::viewDidLoad();
    updateCarRecentEntityType();
    initSourceData();
    setTitle(QStringLiteral("预约用车"));
    auto *footer = new QWidget();
    footer->setFixedHeight(51);
    m_confirmBtn = RQButton::buttonWithStyle(2);
    m_confirmBtn->setParent(footer);
    m_confirmBtn->setObjectName(QStringLiteral("carConfirm"));
    m_confirmBtn->setTitle(QStringLiteral("确定"));
    m_confirmBtn->setFont(RQFont::systemFontOfSize(17));
    m_confirmBtn->setGeometry(15, 15, qMax(100, (width() > 0 ? width() : 375) - 30), 36);
    connect(m_confirmBtn, &RQButton::clicked, this, [this] { confirmBtnClick(); });
    tableView()->setTableFooterView(footer);
    updateConfirmButton();
    tableView()->reloadData();
    if (!m_data.carEntity.fromaddr.isEmpty())
        requestCarTypeData();
    else
        locationCurrentCity();
    checkCancelCount();
}

void RQCarRecentViewController::updateCarRecentEntityType()
{
    if (!m_dataGiven || m_data.itineraryEntity.billnumber.isEmpty())
        m_carRecentEntityType = NewTrip;
    else if (!m_data.hasCarEntity)
        m_carRecentEntityType = AddToTrip;
    else
        m_carRecentEntityType = m_data.carEntity.isLocalData ? EditLocalNode : EditServerNode;
}

void RQCarRecentViewController::initSourceData()
{
    if (!m_dataGiven)
        m_data = RQCarData::dataWithCarCreateType(0);
    if (!m_data.hasCarEntity && m_dataGiven) {
        m_data.carEntity = CarEntity();
        m_data.carEntity.isLocalData = true;
        m_data.carEntity.cartypeid = QStringLiteral("0");
    }
    m_editShow = m_data.itineraryEntity.approvalflag != 2 && m_carRecentEntityType != NewTrip;
    CarEntity &car = m_data.carEntity;
    if (!car.gettime.isEmpty())
        m_selectDate = RQDate::dateWithDoBestRecognizedDateString(car.gettime);
    if (car.startlatitude.isEmpty() || car.startlongitude.isEmpty())
        car.fromaddr.clear();
    if (car.endlatitude.isEmpty() || car.endlongitude.isEmpty())
        car.toaddr.clear();
    if (car.createtime.isEmpty())
        car.createtime = RQDate(RQClock::now()).dateStringWithFormatyyyyMMddHHmmss();
    // A changed node keeps its passenger: a colleague's car stays the colleague's.
    const bool edit = m_carRecentEntityType == EditLocalNode || m_carRecentEntityType == EditServerNode;
    if (const auto user = UserInfo::userInfo()) {
        const auto fill = [edit](QString &field, const QString &value) {
            if (!edit || field.isEmpty())
                field = value;
        };
        fill(car.passengername, user->name);
        fill(car.personname, user->name);
        fill(car.passengermobile, user->empMobileNo);
        fill(car.passengerphone, user->empMobileNo);
        if (car.loginname.isEmpty())
            car.loginname = user->loginnameValue();
    }
    bool amountOk = false;
    const double amount = car.amount.toDouble(&amountOk);
    if (!amountOk || amount < 1)
        car.amount = QStringLiteral("0");
    // A changed node arrives with the estimate it was booked with.
    m_isCostEstimate = !car.fromaddr.isEmpty() && !car.toaddr.isEmpty() && amountOk && amount >= 1 && m_selectDate.date().isValid();
    m_cancelType = CancelUnknown;
}

void RQCarRecentViewController::updateConfirmButton()
{
    if (!m_confirmBtn)
        return;
    const CarEntity &car = m_data.carEntity;
    bool amountOk = false;
    const double amount = car.amount.toDouble(&amountOk);
    m_confirmBtn->setEnabled(!car.fromaddr.isEmpty() && !car.toaddr.isEmpty() && amountOk && amount >= 1
                             && m_selectDate.date().isValid() && m_isCostEstimate);
}

void RQCarRecentViewController::locationCurrentCity()
{
    BaiduMapManager::replaceLocator(m_baiduManager, this, this)->startLocationAndCheckLocationService();
}

void RQCarRecentViewController::startLocationWithResult(const RQReverseGeoCodeResult &result)
{
    if (result.addressDetail.city.isEmpty())
        return;
    CarEntity &car = m_data.carEntity;
    const auto city = carCityNamed(result.addressDetail.city);
    car.city = city ? city->name : QString();
    m_locCurrentCity = car.city;
    if (!result.address.isEmpty()) {
        car.fromaddr = result.address;
        car.startlatitude = coordinateText(result.location.latitude());
        car.startlongitude = coordinateText(result.location.longitude());
        tableView()->reloadData();
    }
    if (!car.city.isEmpty()) {
        m_startCity = car.city;
    } else {
        RQProgressHUB::showWithText(QStringLiteral("当前定位城市:\"%1\"不支持预约用车, \n请选择其他城市预订").arg(result.addressDetail.city));
    }
    requestCarTypeData();
}

void RQCarRecentViewController::requestCarTypeData()
{
    const QString cityName = m_data.carEntity.city;
    if (cityName.isEmpty())
        return;
    const auto city = carCityNamed(cityName);
    QPointer<RQCarRecentViewController> self(this);
    RQCarSelectEntityList::requestCarInfosWithCityKey(
        city ? city->key : QString(), this, [self](bool success, const RQCarSelectEntityList &list, const RQError &) {
            if (!self)
                return;
            if (!success) {
                self->m_isInitSuccess = false;
                RQProgressHUB::showWithText(kClassesFailedText);
                return;
            }
            self->m_isInitSuccess = true;
            *self->m_carSelectEntityList = list;
            self->m_startFeeDict.clear();
            for (const RQCarSelectEntity &entity : list.dataList)
                self->m_startFeeDict.insert(entity.typeId, entity.startFee);
            QString chosen;
            for (const RQCarSelectEntity &entity : list.dataList) {
                if (entity.typeId == self->m_data.carEntity.cartypeid)
                    chosen = entity.typeId;
            }
            if (chosen.isEmpty() && !list.dataList.isEmpty())
                chosen = list.dataList.first().typeId;
            self->tableView()->reloadData();
            if (!chosen.isEmpty())
                self->carClassClick(chosen.toULongLong());
        });
}

void RQCarRecentViewController::carClassClick(quint64 carClass)
{
    if (RQCarData::carTypeName(carClass).isEmpty())
        return;
    m_data.carSelectType = carClass;
    m_data.carEntity.cartypeid = QString::number(carClass);
    m_data.carEntity.cartype = RQCarData::carTypeName(carClass);
    requestCarCost();
    tableView()->reloadData();
}

double RQCarRecentViewController::carStartFeeMoney() const
{
    for (const RQCarSelectEntity &entity : m_carSelectEntityList->dataList) {
        if (entity.typeId == QString::number(m_data.carSelectType))
            return entity.startFee.toDouble() / 100.0;
    }
    return 0;
}

void RQCarRecentViewController::requestCarCost()
{
    const CarEntity &car = m_data.carEntity;
    if (!m_isInitSuccess || car.gettime.isEmpty() || car.fromaddr.isEmpty() || car.toaddr.isEmpty())
        return;
    RQProgressHUB::showLoadingWithText(QStringLiteral("计算价格中..."));
    const quint64 request = ++m_costRequest;
    QPointer<RQCarRecentViewController> self(this);
    RQCarCostEntity::requestCarCostWithCarEntity(car, this, [self, request](bool success, const RQCarCostEntity &cost, const RQError &) {
        if (!self || self->m_costRequest != request)
            return;
        // No total, or less than a yuan, is no estimate: the booking cannot go on with it.
        if (success && cost.isUsableEstimate()) {
            RQProgressHUB::dismiss();
            self->m_data.carEntity.amount = CarFareText::fixed(cost.total_fee.toDouble(), 2);
            self->m_data.carEntity.startfee = self->m_startFeeDict.value(QString::number(self->m_data.carSelectType));
            self->m_isCostEstimate = true;
        } else {
            RQProgressHUB::showWithText(RQCarCostEntity::kEstimateFailedText);
            self->m_data.carEntity.amount = QStringLiteral("0");
            self->m_isCostEstimate = false;
        }
        self->updateConfirmButton();
        self->tableView()->reloadData();
    });
}

void RQCarRecentViewController::setPickupTime(const QDateTime &time)
{
    // The time as picked: the earliest one keeps the seconds of the moment the picker opened, so
    // it never lies before one hour from then.
    m_selectDate = RQDate(time);
    m_data.carEntity.gettime = m_selectDate.dateStringWithFormatyyyyMMddHHmmss();
    tableView()->reloadData();
    requestCarCost();
    updateConfirmButton();
}

void RQCarRecentViewController::mapViewDidSelectedWithMapPoi(quint64 selectedtype, const QString &selectedCity, const MapPoi &poi)
{
    CarEntity &car = m_data.carEntity;
    if (car.city != selectedCity) {
        car.city = selectedCity;
        car.toaddr.clear();
        car.endlatitude.clear();
        car.endlongitude.clear();
        m_stopCity.clear();
        requestCarTypeData();
    } else if (m_carSelectEntityList->dataList.isEmpty()) {
        requestCarTypeData();
    }
    if (selectedtype == 0) {
        car.fromaddr = poi.name;
        car.startlatitude = coordinateText(poi.pt.latitude());
        car.startlongitude = coordinateText(poi.pt.longitude());
        m_startCity = selectedCity;
    } else {
        car.toaddr = poi.name;
        car.endlatitude = coordinateText(poi.pt.latitude());
        car.endlongitude = coordinateText(poi.pt.longitude());
        m_stopCity = selectedCity;
    }
    if (!car.fromaddr.isEmpty() && !car.toaddr.isEmpty()) {
        const bool bothKnown = !m_startCity.isEmpty() && !m_stopCity.isEmpty();
        const bool noneKnown = m_startCity.isEmpty() && m_stopCity.isEmpty();
        if ((bothKnown && m_startCity != m_stopCity) || noneKnown) {
            RQProgressHUB::showWithText(kCrossCityText);
            car.toaddr.clear();
            m_isCostEstimate = false;
        } else if (!car.gettime.isEmpty()) {
            requestCarCost();
        }
    }
    updateConfirmButton();
    tableView()->reloadData();
}

void RQCarRecentViewController::checkCancelCount()
{
    QPointer<RQCarRecentViewController> self(this);
    RQCarCancelCount::requestCarCheckCancelCount(this, [self](bool success, const QString &count, const RQError &) {
        if (self && success)
            self->m_cancelType = count.toLongLong() < RQCarCancelCount::kMaxCancellations ? CancelAllowed : CancelRefused;
    });
}

void RQCarRecentViewController::confirmBtnClick()
{
    const CarEntity &car = m_data.carEntity;
    if (car.gettime.isEmpty()) {
        RQProgressHUB::showWithText(QStringLiteral("请选择租车时间"));
        return;
    }
    if (car.fromaddr.isEmpty()) {
        RQProgressHUB::showWithText(QStringLiteral("请选择出发地"));
        return;
    }
    if (car.toaddr.isEmpty()) {
        RQProgressHUB::showWithText(QStringLiteral("请选择目的地"));
        return;
    }
    // Without today's count the booking waits: the user is told, the count is asked again, and
    // the next tap goes on once it has arrived.
    if (m_cancelType == CancelUnknown) {
        RQProgressHUB::showWithText(RQCarCancelCount::kFailedText);
        checkCancelCount();
        return;
    }
    if (m_cancelType == CancelRefused) {
        RQProgressHUB::showWithText(RQCarCancelCount::kTooManyText);
        return;
    }
    if (m_carRecentEntityType == NewTrip && !m_data.didChooseTrip)
        creatNewTrip();
    else
        checkCarRecentOrder();
}

QString RQCarRecentViewController::pickupDay() const
{
    return m_data.carEntity.beginDate().dateString();
}

void RQCarRecentViewController::creatNewTrip()
{
    if (m_data.carEntity.fromaddr.isEmpty() || m_data.carEntity.toaddr.isEmpty()) {
        RQProgressHUB::showWithText(QStringLiteral("出发地或目的地不能为空"));
        return;
    }
    RQProgressHUB::showNoInteractionsLoadingWithText(QStringLiteral("加载中..."));
    QPointer<RQCarRecentViewController> self(this);
    const QString day = pickupDay();
    MyTripEntityList::requestCheckTripIfExistCrossWithBeginDate(
        day, day, true, this, [self](bool success, const MyTripEntityList &list, const RQError &error) {
            if (!RQProgressHUB::endRequest(success, error))
                return;
            if (!self || !self->navigationController())
                return;
            if (list.dataList.isEmpty()) {
                self->pushNewTravelPlanController();
                return;
            }
            QList<AlertAction *> actions;
            actions << AlertAction::actionWithTitle(QStringLiteral("否"), AlertAction::StyleGray, [self](AlertAction *) {
                if (self)
                    self->pushNewTravelPlanController();
            });
            actions << AlertAction::actionWithTitle(QStringLiteral("是"), AlertAction::StylePlain, [self](AlertAction *) {
                if (self)
                    self->chooseTripWithPushController();
            });
            AlertViewController *alert = AlertViewController::alertWithTitle(QStringLiteral("提示"), QStringLiteral("放入已存在的行程规划单"), actions);
            alert->setObjectName(QStringLiteral("carExistingTripAlert"));
            alert->show();
        });
}

void RQCarRecentViewController::pushNewTravelPlanController()
{
    if (!navigationController())
        return;
    // The new plan's own form fields come first, so the form opens with them.
    RQProgressHUB::showNoInteractionsLoadingWithText(QStringLiteral("加载中..."));
    QPointer<RQCarRecentViewController> self(this);
    RQTravelPlanDetailFiledsApp::requestTravelPlanDetailResponseBlock(this, [self](bool success, const RQBillSingleAreaRef &area, const RQError &error) {
        if (!RQProgressHUB::endRequest(success, error))
            return;
        if (!self || !self->navigationController())
            return;
        auto *form = new RQCarTripOrderViewController();
        form->setDataSource(self->m_data);
        form->setType(self->m_data.type);
        form->setAreaData(area);
        // Leaving it by back keeps the new plan's dates and applicant for the next "确定".
        form->setLeftBlock([self](const RQCarData &left) {
            if (self)
                self->m_data.itineraryEntity = left.itineraryEntity;
        });
        self->navigationController()->pushViewController(form, true);
    });
}

void RQCarRecentViewController::chooseTripWithPushController()
{
    if (!navigationController())
        return;
    MyTripEntityParam param;
    param.beginDate = pickupDay();
    param.endDate = param.beginDate;
    param.needLocalData = true;
    QPointer<RQCarRecentViewController> self(this);
    TripScreens::pushTripPlanChooser(navigationController(), 2, param, m_data.itineraryEntity,
                                     [self](TripPlanListViewController *screen, const QList<MyTripEntity> &chosen) {
        if (!self || chosen.isEmpty())
            return;
        // Back on the form; the next "确定" puts the car into the chosen plan. The form may be a
        // page of the booking container, not a screen of the stack: the chooser itself leaves.
        self->m_data.itineraryEntity = chosen.first().itineraryEntity;
        self->m_data.didChooseTrip = true;
        if (BaseNavigationController *navigation = screen ? screen->navigationController() : nullptr) {
            if (navigation->topViewController() == screen)
                navigation->popViewControllerAnimated(true);
        }
    });
}

void RQCarRecentViewController::checkCarRecentOrder()
{
    if (m_data.didChooseTrip)
        m_carRecentEntityType = AddToTrip;
    // The pickup day against the plan first: outside a plan under way the delay reason is asked
    // once; then the travel standard, and only then whether the plan's dates should change.
    const int code = TravelBookingCommonFunction::checkDelayWithItineraryEntity(&m_data.itineraryEntity, &m_data.carEntity, {});
    QPointer<RQCarRecentViewController> self(this);
    if (code == 3 && !m_isUpDelayReason) {
        TripPromptAlert::askBookingReason(0, this,
                                   [self](const QString &reason) {
                                       if (!self)
                                           return;
                                       self->m_data.carEntity.delaymemo = reason;
                                       self->m_data.carEntity.delayflag = QStringLiteral("1");
                                       self->m_isUpDelayReason = true;
                                       self->checkCarRecentOrder();
                                   });
        return;
    }
    RQProgressHUB::showLoadingWithText(QString());
    TravelBookingCommonFunction::checkOverStandardWithTheTripEntity(
        m_data.carEntity, m_data.itineraryEntity.dimdeptid().value_or(QString()), QString(), this,
        [self](bool success, int checkType, const TravelBookingCommonFunction::Error &) {
            // A refusal has shown its own message.
            if (!self || !success)
                return;
            RQProgressHUB::dismiss();
            CarEntity &car = self->m_data.carEntity;
            if (checkType == 1 && car.overmemo.isEmpty()) {
                TripPromptAlert::askBookingReason(1, self, [self](const QString &reason) {
                                               if (!self)
                                                   return;
                                               self->m_data.carEntity.overmemo = reason;
                                               self->m_data.carEntity.overrankflag = QStringLiteral("1");
                                               self->checkItineraryTime();
                                           });
                return;
            }
            if (checkType == 0) {
                car.overrankflag = QStringLiteral("0");
                car.overmemo = QStringLiteral("");
            }
            self->checkItineraryTime();
        });
}

void RQCarRecentViewController::checkItineraryTime()
{
    const int code = TravelBookingCommonFunction::checkDelayWithItineraryEntity(&m_data.itineraryEntity, &m_data.carEntity, {});
    if (code != 1 && code != 2) {
        completeCarRecentNodeData();
        return;
    }
    // "是" opens the plan's dates ("确认信息"); the node is stored once the user confirmed them.
    QPointer<RQCarRecentViewController> self(this);
    TripPromptAlert::ask(QStringLiteral("tripPeriodAlert"), QStringLiteral("行程提醒"), QStringLiteral("节点已超出当前行程单日期，是否修改行程单日期？"),
                         QStringLiteral("否"), QStringLiteral("是"), this, [self](bool yes) {
                             if (self && yes)
                                 self->editBtnClick(true);
                         });
}

void RQCarRecentViewController::completeCarRecentNodeData()
{
    // Dates edited on "确认信息" are kept with the node, also as the edit of a server plan.
    const bool widen = m_reasonChanged;
    // The form's own copy gets the derived fields; the passenger of a changed node stays.
    CarEntity node = m_data.carEntity;
    const QString phone = node.passengerphone;
    const QString idcard = node.idcard;
    const QString telephone = node.telephone;
    node.initCreateCarNode();
    if (!phone.isEmpty())
        node.passengerphone = phone;
    if (!idcard.isEmpty())
        node.idcard = idcard;
    if (!telephone.isEmpty())
        node.telephone = telephone;
    const ItineraryEntity &trip = m_data.itineraryEntity;
    if (m_carRecentEntityType == AddToTrip) {
        // A plan picked in the chooser keeps its dates and reason; the plan the form was opened
        // on takes them as they stand now (changed through "确认信息" or not). A plan on the
        // server keeps them as its stored edit only when they were changed here.
        const bool writePlan = !m_data.didChooseTrip && (trip.isLocalData || m_reasonChanged);
        if (const std::optional<RQError> error = RQCarNodeEdit::addNode(trip, node, writePlan)) {
            RQProgressHUB::showWithText(error->domain());
            return;
        }
        RQProgressHUB::dismiss();
        showTripPlan();
        return;
    }
    if (m_carRecentEntityType == EditLocalNode) {
        if (const std::optional<RQError> error = RQCarNodeEdit::replaceLocalNode(trip, node, widen)) {
            RQProgressHUB::showWithText(error->domain());
            return;
        }
        RQProgressHUB::dismiss();
        showTripPlan();
        return;
    }
    RQProgressHUB::showNoInteractionsLoadingWithText(QStringLiteral("正在修改行程单节点"));
    QPointer<RQCarRecentViewController> self(this);
    RQCarNodeEdit::updateServerNode(trip, node, widen, m_reasonChanged, this, [self](const std::optional<RQError> &error) {
        if (!self)
            return;
        if (error) {
            RQProgressHUB::showWithText(error->domain().isEmpty() ? QStringLiteral("修改失败,请重试") : error->domain());
            return;
        }
        RQProgressHUB::showWithText(QStringLiteral("修改成功"));
        self->showTripPlan();
    });
}

void RQCarRecentViewController::showTripPlan()
{
    const ItineraryEntity &trip = m_data.itineraryEntity;
    pushRootViewControllerAndViewController(TripPlanViewController::makeWithBillNumber(trip.billnumber, trip.isLocalData), true);
}

void RQCarRecentViewController::editBtnClick(bool continueConfirm)
{
    BaseNavigationController *navigation = navigationController();
    if (!navigation)
        return;
    auto *form = new RQCarTripOrderViewController();
    form->setDataSource(m_data);
    form->setType(m_carRecentEntityType);
    QPointer<RQCarRecentViewController> self(this);
    QPointer<BaseNavigationController> nav(navigation);
    form->setEditedBlock([self, nav, continueConfirm](const RQCarData &edited) {
        if (!self)
            return;
        // The plan's reason and dates come back, and the reasons the form asked for the car; the
        // rest of the car stays as this form has it.
        self->m_data.itineraryEntity = edited.itineraryEntity;
        CarEntity &car = self->m_data.carEntity;
        car.delaymemo = edited.carEntity.delaymemo;
        car.delayflag = edited.carEntity.delayflag;
        car.overmemo = edited.carEntity.overmemo;
        car.overrankflag = edited.carEntity.overrankflag;
        if (car.delayflag == QLatin1String("1"))
            self->m_isUpDelayReason = true;
        self->m_reasonChanged = true;
        if (!continueConfirm || !nav)
            return;
        // Back on this form (a screen of its own or a page of the booking screen), the date check
        // runs again on the confirmed dates.
        auto resume = std::make_shared<QMetaObject::Connection>();
        *resume = QObject::connect(nav, &BaseNavigationController::didShowViewController, self,
                                   [self, resume](BaseViewController *shown) {
                                       if (!self || (shown != self && !shown->isAncestorOf(self)))
                                           return;
                                       QObject::disconnect(*resume);
                                       // After the navigation has settled: the road may open the plan.
                                       QTimer::singleShot(0, self, [self] {
                                           if (self)
                                               self->checkItineraryTime();
                                       });
                                   });
    });
    navigation->pushViewController(form, true);
}

int RQCarRecentViewController::tableViewNumberOfRowsInSection(RQTableView *, int)
{
    // A new trip has no reason row.
    return m_editShow ? 6 : 5;
}

BaseTableViewCell *RQCarRecentViewController::tableViewCellForRowAtIndexPath(RQTableView *, const RQIndexPath &indexPath)
{
    const CarEntity &car = m_data.carEntity;
    if (indexPath.row == CarClass) {
        auto *row = new RQCarLevelViewCell();
        m_carLevelViewCell = row;
        row->updateUIWithCarSelectEntityList(*m_carSelectEntityList);
        row->arrowImageView()->setVisible(!m_carSelectEntityList->dataList.isEmpty());
        if (QPushButton *chosen = row->buttonForTypeId(QString::number(m_data.carSelectType))) {
            switch (m_data.carSelectType) {
            case 1:
                row->economyCarClick();
                break;
            case 2:
                row->cosyCarClick();
                break;
            case 3:
                row->luxuryCarClick();
                break;
            case 5:
                row->commerceCarClick();
                break;
            }
            Q_UNUSED(chosen)
        }
        const bool estimated = !car.fromaddr.isEmpty() && !car.toaddr.isEmpty() && m_isCostEstimate;
        row->priceLabel()->setText(CarFareText::fixed(estimated ? car.amount.toDouble() : carStartFeeMoney(), 0));
        QPointer<RQCarRecentViewController> self(this);
        connect(row->topBtn(), &QPushButton::clicked, this, [this] {
            // The fare rules need at least one class.
            if (m_carSelectEntityList->dataList.isEmpty() || !navigationController())
                return;
            auto *rules = new RQCarChooseViewController();
            rules->setCarLevelList(m_carSelectEntityList);
            navigationController()->pushViewController(rules, true);
        });
        connect(row->economyCarBtn(), &QPushButton::clicked, this, [this] { carClassClick(1); });
        connect(row->cosyCarBtn(), &QPushButton::clicked, this, [this] { carClassClick(2); });
        connect(row->luxuryCarBtn(), &QPushButton::clicked, this, [this] { carClassClick(3); });
        connect(row->commerceCarBtn(), &QPushButton::clicked, this, [this] { carClassClick(5); });
        return row;
    }
    if (indexPath.row == Reason)
        return new RQCarEditViewCell();
    auto *cell = new RQCarRentCell();
    switch (indexPath.row) {
    case Traveller:
        cell->setHead(QStringLiteral("乘 车 人"), QStringLiteral("icon_head"));
        cell->setValue(car.passengername);
        break;
    case Time:
        cell->setHead(QStringLiteral("时    间"), QStringLiteral("icon_time"));
        cell->setValue(m_selectDate.date().isValid() ? m_selectDate.date().toString(QStringLiteral("MM月dd日 HH:mm")) : QString(),
                       QStringLiteral("请选择租车时间"));
        break;
    case Pickup:
        cell->setHead(QStringLiteral("出 发 地"), QStringLiteral("icon_location"));
        cell->setValue(car.fromaddr, QStringLiteral("请选择上车地点"));
        break;
    case DropOff:
        cell->setHead(QStringLiteral("目 的 地"), QStringLiteral("icon_location"));
        cell->setValue(car.toaddr, QStringLiteral("请选择下车地点"));
        break;
    default:
        break;
    }
    return cell;
}

double RQCarRecentViewController::tableViewHeightForRowAtIndexPath(RQTableView *, const RQIndexPath &indexPath)
{
    return indexPath.row == CarClass ? 125 : 44;
}

void RQCarRecentViewController::tableViewDidSelectRowAtIndexPath(RQTableView *, const RQIndexPath &indexPath)
{
    if (!BaiduMapManager::isOpenUserDeviceLocation()) {
        RQProgressHUB::showWithText(kLocationOffText);
        return;
    }
    switch (indexPath.row) {
    case Traveller:
        openTravellerChooser();
        break;
    case Time:
        openTimePicker();
        break;
    case Pickup:
        openPicker(0);
        break;
    case DropOff:
        openPicker(1);
        break;
    case Reason:
        editBtnClick();
        break;
    default:
        break;
    }
}

void RQCarRecentViewController::openPicker(quint64 selectedtype)
{
    if (!navigationController())
        return;
    const CarEntity &car = m_data.carEntity;
    QVariantMap arguments{{QStringLiteral("selectedtype"), selectedtype},
                          {QStringLiteral("selectedCity"), car.city},
                          {QStringLiteral("seachType"), quint64(!m_locCurrentCity.isEmpty() && m_locCurrentCity == car.city ? 1 : 0)}};
    const QString latitude = selectedtype == 0 ? car.startlatitude : car.endlatitude;
    const QString longitude = selectedtype == 0 ? car.startlongitude : car.endlongitude;
    if (longitude.toDouble() > 0) {
        arguments.insert(QStringLiteral("centerCoordinate"), QVariant::fromValue(RQGeoCoordinate(latitude.toDouble(), longitude.toDouble())));
    }
    QPointer<RQCarRecentViewController> self(this);
    RQScreenRegistry::pushScreen(navigationController(), RQCarAddressViewController::kScreenName, arguments, [self](const QVariant &result) {
        const QVariantMap chosen = result.toMap();
        if (self)
            self->mapViewDidSelectedWithMapPoi(chosen.value(QStringLiteral("selectedtype")).toULongLong(),
                                               chosen.value(QStringLiteral("selectedCity")).toString(),
                                               chosen.value(QStringLiteral("poi")).value<MapPoi>());
    });
}

void RQCarRecentViewController::openTimePicker()
{
    auto *picker = new QrnSelectDatePicker();
    picker->setObjectName(QStringLiteral("carTimePicker"));
    picker->setDatePickerMode(QrnSelectDatePicker::ModeDateAndTime);
    // No earlier than an hour from the moment the picker opens, and it starts there.
    const QDateTime earliest = RQClock::now().addSecs(3600);
    picker->setMinSelectDate(earliest);
    picker->setSelectDate(earliest);
    QPointer<RQCarRecentViewController> self(this);
    picker->didFinishSelectedDate([self](const QDateTime &date) {
        if (self)
            self->setPickupTime(date);
    });
    picker->pushDatePicker();
}

void RQCarRecentViewController::openTravellerChooser()
{
    if (!navigationController())
        return;
    QPointer<RQCarRecentViewController> self(this);
    RQScreenRegistry::pushScreen(navigationController(), RQChooseContactViewController::kScreenName,
                                 {{QStringLiteral("maxSelectedCount"), 1}, {QStringLiteral("chooseType"), 3}},
                                 [self](const QVariant &result) {
                                     const QList<PassengerEntity> people = RQChooseContactViewController::peopleOfResult(result);
                                     if (!self || people.isEmpty())
                                         return;
                                     // Only the passenger changes; the phone numbers stay the user's.
                                     self->m_data.carEntity.passengername = people.first().passengerName();
                                     self->tableView()->reloadData();
                                 });
}

#include "moc_RQCarRecentViewController.cpp"
