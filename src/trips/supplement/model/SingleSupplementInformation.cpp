#include "SingleSupplementInformation.h"

#include "CoreDataManager.h"
#include "RQStringCheck.h"
#include "TravelBookingCommonFunction.h"
#include "TripDataBaseManager.h"
#include "UserInfo.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QMetaProperty>
#include <cmath>

namespace {

constexpr int kMaxReason = 100;

QString withoutLineFeeds(const QString &text)
{
    QString plain = text;
    plain.remove(QLatin1Char('\n'));
    plain.remove(QLatin1Char('\r'));
    return plain;
}

// The amount checks every item type ends with.
std::optional<QString> amountMessage(const QString &amount)
{
    if (amount.isEmpty())
        return QStringLiteral("请填写金额");
    bool ok = false;
    double value = amount.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        value = 0;
    if (!(value > 0))
        return QStringLiteral("金额需大于0");
    if (amount.size() > 12)
        return QStringLiteral("金额数不能大于12位");
    return std::nullopt;
}

QString joined(const QList<PassengerEntity> &people, QString (PassengerEntity::*field)() const)
{
    QStringList parts;
    for (const PassengerEntity &person : people)
        parts << (person.*field)();
    return parts.join(QLatin1Char(','));
}

QString dateText(const RQDate &date)
{
    return date.hasDate() ? date.dateString() : QString();
}

PassengerEntity traveller(const QString &name, const QString &id)
{
    PassengerEntity person;
    person.setPassengerName(name);
    person.setPassengerID(id);
    return person;
}

// A city of the list by its name; none when the name is empty or unknown.
std::optional<RQCityEntity> foundCity(const SingleSupplementInformation::CityFinder &findCity, const QString &name)
{
    if (name.isEmpty() || !findCity)
        return std::nullopt;
    return findCity(name);
}

RQCityEntity cityNamed(const QString &name, const QString &key = QString())
{
    RQCityEntity city;
    city.name = name;
    city.key = key;
    return city;
}

DimensionInformation option(const QString &key, const QString &name)
{
    DimensionInformation value;
    value.datakey = key;
    value.name = name;
    return value;
}

} // namespace

QString SingleSupplementInformation::itemTypeNameWithTripType(quint32 tripType)
{
    switch (tripType) {
    case 1:
        return QStringLiteral("飞机");
    case 2:
        return QStringLiteral("火车");
    case 4:
        return QStringLiteral("酒店");
    case 8:
        return QStringLiteral("汽车");
    case 16:
        return QStringLiteral("其他");
    default:
        return QStringLiteral("");
    }
}

QString SingleSupplementInformation::dataKeyWithTripType(quint32 tripType)
{
    switch (tripType) {
    case 1:
        return QStringLiteral("flightinfo");
    case 2:
        return QStringLiteral("traininfo");
    case 4:
        return QStringLiteral("hotelinfo");
    case 8:
        return QStringLiteral("carinfo");
    case 16:
        return QStringLiteral("otherinfo");
    default:
        return QStringLiteral("");
    }
}

void SingleSupplementInformation::initDebugInfo()
{
    const std::optional<UserInfo> user = UserInfo::userInfo();
    if (!user)
        return;
    if (tripInformation.deptid.isEmpty() || tripInformation.deptname.isEmpty()) {
        tripInformation.deptid = user->depatementId;
        tripInformation.deptname = user->depatementName;
    }
    if (tripInformation.reqUser.isEmpty() || tripInformation.reqUserId.isEmpty()) {
        tripInformation.reqUser = user->name;
        tripInformation.reqUserId = user->employeeId;
    }
}

std::optional<QString> SingleSupplementInformation::couldCommitDatas() const
{
    const QString &memo = tripInformation.memo;
    if (memo.isEmpty())
        return QStringLiteral("请填写出差事由");
    // Only the trip reason is refused these markers: the server splits the plan's header texts
    // at them. Every other text travels JSON-encoded as typed.
    if (memo.contains(QLatin1String("#:=")) || memo.contains(QLatin1String("@:=")))
        return QStringLiteral("出差事由中不能包含特殊字符");
    if (withoutLineFeeds(memo).isEmpty())
        return QStringLiteral("出差事由中不能全为回车符号");
    if (memo.size() > kMaxReason)
        return QStringLiteral("出差事由不能超过100字符");
    if (tripInformation.tbegindateValue().isEmpty())
        return QStringLiteral("请选择去程日期");
    if (tripInformation.tenddateValue().isEmpty())
        return QStringLiteral("请选择返程日期");
    if (tripInformation.billSingleArea) {
        const QString message = tripInformation.billSingleArea->errorMessage();
        if (!message.isEmpty())
            return message;
    }

    if (reason.isEmpty())
        return QStringLiteral("请填写补单事由");
    if (withoutLineFeeds(reason).isEmpty())
        return QStringLiteral("出差事由中不能全为回车符号");
    if (reason.size() > kMaxReason)
        return QStringLiteral("补单事由不能超过100字符");

    switch (tripType) {
    case 0:
        return QStringLiteral("请选择事项类型");
    case 1:
        if (flightNumber.isEmpty())
            return QStringLiteral("请填写航班班号");
        if (flightNumber.size() > 10)
            return QStringLiteral("航班班号长度不能大于10位");
        if (!RQStringCheck::isAlphanumeric(flightNumber))
            return QStringLiteral("航班班号只能由字母或数字组成");
        if (!coachType)
            return QStringLiteral("请选择舱位等级");
        if (flightPerson.isEmpty())
            return QStringLiteral("请选择乘机人员");
        if (!flightStartCity)
            return QStringLiteral("请选择出发城市");
        if (!flightReachCity)
            return QStringLiteral("请选择到达城市");
        if (!flightStartTime.hasDate())
            return QStringLiteral("请选择出发日期");
        return amountMessage(flightTotalAmount);
    case 2:
        if (trainNumber.isEmpty())
            return QStringLiteral("请填写火车车次");
        if (trainNumber.size() > 10)
            return QStringLiteral("火车车次长度不能大于10位");
        if (!RQStringCheck::isAlphanumeric(trainNumber))
            return QStringLiteral("火车车次只能由字母或数字组成");
        if (!trainSeatType)
            return QStringLiteral("请选择乘坐席别");
        if (trainPerson.isEmpty())
            return QStringLiteral("请选择乘坐人员");
        if (!trainStartCity)
            return QStringLiteral("请填写出发城市");
        if (trainStartCity->name.size() > 32)
            return QStringLiteral("出发城市长度不能超过32位");
        if (!trainReachCity)
            return QStringLiteral("请填写到达城市");
        if (trainReachCity->name.size() > 32)
            return QStringLiteral("到达城市长度不能超过32位");
        if (trainStartCity->name == trainReachCity->name)
            return QStringLiteral("出发城市不能与到达城市相同");
        if (!trainStartTime.hasDate())
            return QStringLiteral("请选择日期");
        return amountMessage(trainTotalAmount);
    case 4: {
        if (hotelName.isEmpty())
            return QStringLiteral("请填写酒店名称");
        if (hotelName.size() > 60)
            return QStringLiteral("酒店名称长度不能超过60位");
        if (!hotelStayCity)
            return QStringLiteral("请选择入住城市");
        QString city = hotelStayCity->name;
        city.remove(QLatin1Char(' '));
        if (city.isEmpty())
            return QStringLiteral("入住城市不能为空");
        if (hotelPerson.isEmpty())
            return QStringLiteral("请选择入住人员");
        if (!inHotelTime.hasDate() || !outHotelTime.hasDate())
            return QStringLiteral("请选择日期");
        return amountMessage(hotelTotalAmount);
    }
    case 8:
        if (!carType)
            return QStringLiteral("请选择汽车类型");
        if (carPerson.isEmpty())
            return QStringLiteral("请填写乘坐人员");
        if (carPerson.size() > 60)
            return QStringLiteral("乘坐人员名字长度不能超过60位");
        if (!RQStringCheck::isChineseAlphabet(carPerson))
            return QStringLiteral("乘坐人员由汉字或字母组合");
        if (!carStartTime.hasDate())
            return QStringLiteral("请选择日期");
        if (carStartArea.isEmpty())
            return QStringLiteral("请填写出发地点");
        if (carReachArea.isEmpty())
            return QStringLiteral("请填写到达地点");
        if (!RQStringCheck::isChineseAlphabet(carStartArea) || !RQStringCheck::isChineseAlphabet(carReachArea))
            return QStringLiteral("出发地点或到达地点只能为汉字或字母");
        if (carStartArea == carReachArea)
            return QStringLiteral("出发地点不能与到达地点相同");
        return amountMessage(carTotalAmount);
    case 16:
        if (!otherItemTime.hasDate())
            return QStringLiteral("请选择日期");
        return amountMessage(otherTotalAmount);
    default:
        return std::nullopt;
    }
}

void SingleSupplementInformation::checkTripItemExistApprovedAndGiveValueToModel()
{
    auto prepare = [this](auto &slot) -> auto & {
        if (!slot) {
            slot.emplace();
            slot->isLocalData = true;
        }
        slot->rflag = QStringLiteral("Y");
        slot->memo = reason;
        return *slot;
    };
    switch (tripType) {
    case 1: {
        FlightsEntity &node = prepare(flightsInformation);
        node.orderchannel = 0;
        node.fromcityname = flightStartCity ? flightStartCity->name : QString();
        node.tocityname = flightReachCity ? flightReachCity->name : QString();
        node.amount = flightTotalAmount;
        node.finallyprice = flightTotalAmount;
        node.setFlightdate(dateText(flightStartTime));
        node.landingtime = node.flightdateValue();
        node.takeofftime = node.flightdateValue();
        node.dimaccountcode = QStringLiteral("3");
        const QString cabin = coachType ? coachType->datakey : QString();
        node.basecabin = cabin;
        node.cabin = cabin;
        node.type = cabin;
        node.basecabinname = coachType ? coachType->name : QString();
        node.flightnum = flightNumber;
        node.passengername = joined(flightPerson, &PassengerEntity::passengerName);
        node.idnumber = joined(flightPerson, &PassengerEntity::passengerID);
        break;
    }
    case 2: {
        TrainEntity &node = prepare(trainInformation);
        node.amount = trainTotalAmount;
        node.fromcityname = trainStartCity ? trainStartCity->name : QString();
        node.tocityname = trainReachCity ? trainReachCity->name : QString();
        node.begintime = dateText(trainStartTime);
        const QString seat = trainSeatType ? trainSeatType->datakey : QString();
        node.traintype = seat;
        node.traintypeid = seat;
        node.type = seat;
        node.traintypename = trainSeatType ? trainSeatType->name : QString();
        node.trainnumber = trainNumber;
        node.passengername = joined(trainPerson, &PassengerEntity::passengerName);
        node.idcard = joined(trainPerson, &PassengerEntity::passengerID);
        break;
    }
    case 4: {
        HotelsEntity &node = prepare(hotelInformation);
        const std::optional<UserInfo> user = UserInfo::userInfo();
        node.bookingchannel = QStringLiteral("0");
        node.supplier = QStringLiteral("0");
        node.amount = hotelTotalAmount;
        node.hotelname = hotelName;
        node.cityname = hotelStayCity ? hotelStayCity->name : QString();
        node.hoteladdr = node.cityname;
        node.citycode = hotelStayCity ? hotelStayCity->key : QString();
        node.dimaccountcode = QStringLiteral("1");
        node.intime = dateText(inHotelTime);
        node.outtime = dateText(outHotelTime);
        node.idcard = user ? user->empIdCardNo : QString();
        node.personname = user ? user->name : QString();
        node.guestinfoarray = hotelPerson;
        break;
    }
    case 8: {
        CarEntity &node = prepare(carInformation);
        node.amount = carTotalAmount;
        node.fromaddr = carStartArea;
        node.toaddr = carReachArea;
        node.gettime = dateText(carStartTime);
        node.type = QStringLiteral("1");
        node.cartypeid = carType ? carType->datakey : QString();
        node.cartype = carType ? carType->name : QString();
        node.cartypename = node.cartype;
        node.personname = carPerson;
        node.passengername = carPerson;
        break;
    }
    case 16: {
        OtherEntity &node = prepare(otherInformation);
        node.amount = otherTotalAmount;
        node.begintime = dateText(otherItemTime);
        break;
    }
    default:
        break;
    }
}

BaseTripEntity *SingleSupplementInformation::currentEntity()
{
    return const_cast<BaseTripEntity *>(std::as_const(*this).currentEntity());
}

const BaseTripEntity *SingleSupplementInformation::currentEntity() const
{
    switch (tripType) {
    case 1:
        return flightsInformation ? &*flightsInformation : nullptr;
    case 2:
        return trainInformation ? &*trainInformation : nullptr;
    case 4:
        return hotelInformation ? &*hotelInformation : nullptr;
    case 8:
        return carInformation ? &*carInformation : nullptr;
    case 16:
        return otherInformation ? &*otherInformation : nullptr;
    default:
        return nullptr;
    }
}

QList<PassengerEntity> SingleSupplementInformation::checkedTravellers() const
{
    switch (tripType) {
    case 1:
        return flightPerson;
    case 2:
        return trainPerson;
    case 4:
        return hotelPerson;
    default:
        return {};
    }
}

int SingleSupplementInformation::combinedCheckType(const QList<qint64> &checkTypes)
{
    // The trip may only go over the standard with a reason for every traveller who needs one.
    if (checkTypes.contains(1))
        return 1;
    if (checkTypes.contains(2))
        return 2;
    return 0;
}

void SingleSupplementInformation::applyStandardResultWithoutReason(int)
{
    checkOver(false, QString());
}

void SingleSupplementInformation::checkOver(bool over, const QString &memo)
{
    if (BaseTripEntity *node = currentEntity()) {
        node->overrankflag = over ? QStringLiteral("1") : QStringLiteral("0");
        node->overmemo = over ? memo : QStringLiteral("");
    }
}

void SingleSupplementInformation::checkDelay(bool delay, const QString &memo)
{
    if (BaseTripEntity *node = currentEntity()) {
        node->delayflag = delay ? QStringLiteral("1") : QStringLiteral("0");
        node->delaymemo = delay ? memo : QStringLiteral("");
    }
}

int SingleSupplementInformation::checkTripItemTimeDelayOrNot() const
{
    return TravelBookingCommonFunction::checkDelayWithItineraryEntity(&tripInformation, currentEntity(), {});
}

std::optional<RQError> SingleSupplementInformation::insertToDataBaseWithUpdateTime(bool)
{
    BaseTripEntity *node = currentEntity();
    const QString billNumber = tripInformation.billnumber;
    if (!node || billNumber.isEmpty())
        return RQError::errorWithErrorInf(QStringLiteral("保存失败"));
    if (auto *flight = dynamic_cast<FlightsEntity *>(node); flight && type != EditNode)
        flight->paymentflag = QStringLiteral("N");
    const QString listKey = TripDataBaseManager::tablePrimaryKeyWithTripType(node->tripType());
    const int keyIndex = node->recordMetaObject()->indexOfProperty(listKey.toLatin1().constData());
    if (keyIndex >= 0)
        node->recordMetaObject()->property(keyIndex).writeOnGadget(dynamic_cast<void *>(node), billNumber);

    // The node and the plan's dates and reason are written together: a failed write leaves
    // neither.
    std::optional<RQError> error;
    ItineraryEntity trip = tripInformation;
    const QString storedObjectID = node->objectID;
    const bool saved = CoreDataManager::sharedInstance()->performTransaction([&] {
        if (type == NewTrip) {
            trip.removeAllEntityList();
            trip.addEntity(*node);
            trip.isLocalData = true;
            error = TripDataBaseManager::createDataBaseWithItineraryEntity(trip);
        } else if (type == AddToTrip) {
            error = TripDataBaseManager::insertDataBaseNodeWithBillNumber(billNumber, *node, true);
        } else {
            error = TripDataBaseManager::replaceDataBaseNodeWithObjectID(objectID, billNumber, *node);
        }
        if (!error)
            error = trip.updateItineraryWithNodeDataList({node}, trip.memo);
        return !error;
    });
    if (!saved) {
        node->objectID = storedObjectID;
        return error.value_or(RQError::errorWithErrorInf(QStringLiteral("保存失败")));
    }
    if (type == NewTrip)
        tripInformation = trip;
    return std::nullopt;
}

void SingleSupplementInformation::setModel(const BaseTripEntity &node, const CityFinder &findCity)
{
    objectID = node.objectID;
    if (const auto *flight = dynamic_cast<const FlightsEntity *>(&node)) {
        tripType = 1;
        flightsInformation = *flight;
        flightStartCity = foundCity(findCity, flight->fromcityname);
        flightReachCity = foundCity(findCity, flight->tocityname);
        reason = flight->memo;
        flightTotalAmount = flight->finallyprice;
        flightStartTime = RQDate::dateWithDoBestRecognizedDateString(flight->flightdateValue());
        coachType = option(flight->basecabin, flight->basecabinname);
        flightNumber = flight->flightnum;
        flightPerson.clear();
        const QStringList names = flight->passengername.split(QLatin1Char(','), Qt::SkipEmptyParts);
        const QStringList ids = flight->idnumber.split(QLatin1Char(','));
        for (qsizetype i = 0; i < names.size(); ++i)
            flightPerson << traveller(names.at(i), ids.value(i));
    } else if (const auto *train = dynamic_cast<const TrainEntity *>(&node)) {
        tripType = 2;
        trainInformation = *train;
        trainTotalAmount = train->amount;
        trainStartCity = foundCity(findCity, train->fromcityname);
        if (!trainStartCity && !train->fromcityname.isEmpty())
            trainStartCity = cityNamed(train->fromcityname);
        trainReachCity = foundCity(findCity, train->tocityname);
        if (!trainReachCity && !train->tocityname.isEmpty())
            trainReachCity = cityNamed(train->tocityname);
        trainStartTime = RQDate::dateWithDoBestRecognizedDateString(train->begintime);
        trainSeatType = option(train->traintype, train->traintypename);
        reason = train->memo;
        trainNumber = train->trainnumber;
        trainPerson.clear();
        const QStringList ids = train->idcard.split(QLatin1Char(','), Qt::SkipEmptyParts);
        const QStringList names = train->passengername.split(QLatin1Char(','));
        for (qsizetype i = 0; i < ids.size(); ++i)
            trainPerson << traveller(names.value(i), ids.at(i));
    } else if (const auto *hotel = dynamic_cast<const HotelsEntity *>(&node)) {
        tripType = 4;
        hotelInformation = *hotel;
        hotelTotalAmount = hotel->amount;
        hotelName = hotel->hotelname;
        hotelStayCity = foundCity(findCity, hotel->cityname);
        if (!hotelStayCity)
            hotelStayCity = cityNamed(hotel->cityname, hotel->citycode);
        inHotelTime = RQDate::dateWithDoBestRecognizedDateString(hotel->intime);
        outHotelTime = RQDate::dateWithDoBestRecognizedDateString(hotel->outtime);
        reason = hotel->memo;
        hotelPerson = hotel->passengerEntityList();
    } else if (const auto *car = dynamic_cast<const CarEntity *>(&node)) {
        tripType = 8;
        carInformation = *car;
        carType = option(car->cartypeid, car->cartypename);
        carTotalAmount = car->amount;
        carStartArea = car->fromaddr;
        carReachArea = car->toaddr;
        carStartTime = RQDate::dateWithDoBestRecognizedDateString(car->gettime);
        reason = car->memo;
        carPerson = car->personname;
    } else if (const auto *other = dynamic_cast<const OtherEntity *>(&node)) {
        tripType = 16;
        otherInformation = *other;
        otherTotalAmount = other->amount;
        otherItemTime = RQDate::dateWithDoBestRecognizedDateString(other->begintime);
        reason = other->memo;
    }
    isLocalData = node.isLocalData;
}

QVariantMap SingleSupplementInformation::decode() const
{
    const BaseTripEntity *node = currentEntity();
    if (!node)
        return {};
    QVariantMap map = node->jsonDictionary().toVariantMap();
    map.remove(QStringLiteral("objectID"));
    return map;
}

void SingleSupplementInformation::setModelValueForKey(const QVariant &value, const QString &key)
{
    BaseTripEntity *node = currentEntity();
    if (!node)
        return;
    const QMetaObject *meta = node->recordMetaObject();
    const int index = meta->indexOfProperty(key.toLatin1().constData());
    if (index >= 0)
        meta->property(index).writeOnGadget(dynamic_cast<void *>(node), value);
}

QVariant SingleSupplementInformation::modelValueForKey(const QString &key) const
{
    const BaseTripEntity *node = currentEntity();
    if (!node)
        return QStringLiteral("");
    const QMetaObject *meta = node->recordMetaObject();
    const int index = meta->indexOfProperty(key.toLatin1().constData());
    if (index < 0)
        return QStringLiteral("");
    return meta->property(index).readOnGadget(dynamic_cast<const void *>(node));
}

QVariantMap SingleSupplementInformation::updateTripPlanParameters() const
{
    QVariantMap parameters;
    parameters.insert(QStringLiteral("billnumber"), tripInformation.billnumber.isNull() ? QStringLiteral("") : tripInformation.billnumber);
    parameters.insert(QStringLiteral("billmainid"), tripInformation.billmainid.isNull() ? QStringLiteral("") : tripInformation.billmainid);
    const QString key = dataKeyWithTripType(tripType);
    if (!key.isEmpty()) {
        const QJsonArray nodes{QJsonObject::fromVariantMap(decode())};
        parameters.insert(key, QString::fromUtf8(QJsonDocument(nodes).toJson(QJsonDocument::Compact)));
    }
    return parameters;
}
