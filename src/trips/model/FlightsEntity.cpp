#include "FlightsEntity.h"

#include <algorithm>

#include "RQHTTPManager.h"
#include "RQNumber.h"
#include "RQServerTime.h"
#include "RequestCommomData.h"
#include "UserInfo.h"

#include <QJsonArray>
#include <QRegularExpression>
#include <QUrl>

TVX_REGISTER_RECORD(FlightsEntity)

// Every node built from a reply takes the shapes of an international order or offer, however it
// was read: on its own, as a row of a list or inside a trip plan.
static const bool tvx_flightShapesRegistered = [] {
    RQEntityMapper::registerAfterRead(&FlightsEntity::staticMetaObject,
                                      {FlightsEntity::replyShapeKeys(), [](void *gadget, const QJsonObject &members) {
                                           static_cast<FlightsEntity *>(gadget)->applyReplyShapes(members);
                                       }});
    return true;
}();

namespace {

// The whole number a text starts with ("13h" gives 13); 0 when it starts with none.
qint64 leadingNumber(const QString &text)
{
    static const QRegularExpression digits(QStringLiteral("^\\s*([+-]?\\d+)"));
    const auto match = digits.match(text);
    return match.hasMatch() ? match.captured(1).toLongLong() : 0;
}

QString ruleOrDefault(const QString &text)
{
    return text.isEmpty() ? QStringLiteral("请参考航空公司相关规定。") : text;
}

} // namespace

FlightsEntity FlightsEntity::flightWithDictionary(const QJsonObject &dictionary)
{
    FlightsEntity flight;
    flight.mapJsonDictionary(dictionary);
    return flight;
}

QList<QByteArray> FlightsEntity::replyShapeKeys()
{
    return {"flightDetails", "issueat", "birthday", "familyname", "englishname", "validitydate", "gender", "availableJourney"};
}

void FlightsEntity::applyReplyShapes(const QJsonObject &dictionary)
{
    if (takeFlightDetails(dictionary) || dictionary.contains(QStringLiteral("availableJourney")))
        processChinaOutStopOverData();
}

bool FlightsEntity::takeFlightDetails(const QJsonObject &dictionary)
{
    const QJsonValue details = dictionary.value(QStringLiteral("flightDetails"));
    if (!details.isArray() || details.toArray().isEmpty())
        return false;
    orderchannel = 6;
    cabingroups = _flightDetailsObjectArrayWithKeyValuesArray(details.toArray());
    const auto take = [&dictionary](QString &field, const char *key) {
        const QJsonValue value = dictionary.value(QLatin1String(key));
        if (value.isString())
            field = value.toString();
    };
    take(certificateCountry, "issueat");
    take(birth, "birthday");
    take(surName, "familyname");
    take(givenName, "englishname");
    take(identityVaildDate, "validitydate");
    take(sex, "gender");
    return true;
}

QList<FlightsEntity> FlightsEntity::_flightDetailsObjectArrayWithKeyValuesArray(const QJsonArray &array)
{
    QList<FlightsEntity> legs;
    for (const QJsonValue &element : array) {
        if (!element.isObject())
            continue;
        const QJsonObject object = element.toObject();
        FlightsEntity leg;
        leg.mapJsonDictionary(object);
        if (!object.value(QStringLiteral("baggages")).isObject())
            leg.baggages = FlightsXingliEntity::baggageWithDictionary(object);
        legs.append(leg);
    }
    return legs;
}

QList<FlightsEntity> FlightsEntity::stopOverFlights() const
{
    return cabingroups.isEmpty() ? QList<FlightsEntity>{*this} : cabingroups;
}

QString FlightsEntity::flightdateValue() const
{
    if (flightdate.isEmpty()) {
        const QString day = parsedDate(takeofftime).dateString();
        if (!day.isEmpty())
            flightdate = day;
    }
    return flightdate;
}

RQDate FlightsEntity::flightDate() const
{
    return parsedDate(flightdateValue());
}

RQDate FlightsEntity::beginDate() const
{
    return parsedDate(takeofftime);
}

RQDate FlightsEntity::endDate() const
{
    return parsedDate(landingtime);
}

int FlightsEntity::orderType() const
{
    if (ordertype == QLatin1String("T"))
        return 1;
    if (ordertype == QLatin1String("G"))
        return 2;
    return 0;
}

QString FlightsEntity::timeIntervalDescriptionWithBeginDateAndEndDate() const
{
    if (!isChinaOutFlight())
        return endDate().descripHourAndMinuteSinceDate(beginDate());
    QString text = textOrEmpty(duration);
    text.replace(QStringLiteral("小时"), QStringLiteral("h"))
        .replace(QStringLiteral("时"), QStringLiteral("h"))
        .replace(QStringLiteral(":"), QStringLiteral("h"))
        .replace(QStringLiteral("分钟"), QStringLiteral("m"))
        .replace(QStringLiteral("分"), QStringLiteral("m"))
        .replace(QStringLiteral("hm"), QStringLiteral("h"));
    if (!text.isEmpty() && !text.contains(QLatin1Char('m')) && !text.endsWith(QLatin1Char('h')))
        text.append(QLatin1Char('m'));
    text.remove(QStringLiteral("00m"));
    return text;
}

double FlightsEntity::timeIntervalWithBeginDateAndEndDate() const
{
    const QString text = timeIntervalDescriptionWithBeginDateAndEndDate();
    const qsizetype h = text.indexOf(QLatin1Char('h'));
    if (h >= 0) {
        double seconds = double(leadingNumber(text.left(h))) * 3600;
        const QString rest = text.mid(h + 1);
        if (!rest.isEmpty())
            seconds += double(leadingNumber(rest)) * 60;
        return seconds;
    }
    const qsizetype m = text.indexOf(QLatin1Char('m'));
    if (m >= 0)
        return double(leadingNumber(text.left(m))) * 60;
    return double(leadingNumber(text));
}

qint64 FlightsEntity::daysBetweenTakeoffTimeAndLandingTime() const
{
    const RQDate takeoff = beginDate();
    const RQDate landing = endDate();
    if (!takeoff.hasDate() || !landing.hasDate())
        return 0;
    return qint64(landing.timeIntervalIgnoreTimeSinceDate(takeoff) / 86400);
}

QString FlightsEntity::daysStringBetweenTakeoffTimeAndLandingTime() const
{
    const qint64 days = daysBetweenTakeoffTimeAndLandingTime();
    if (days == 0)
        return QString(QLatin1String(""));
    return days > 0 ? QStringLiteral("+%1").arg(days) : QString::number(days);
}

QString FlightsEntity::transitStopTimeStrWithPreviousFlightsEntity(const FlightsEntity &previous) const
{
    return beginDate().descripHourAndMinuteSinceDate(previous.endDate());
}

std::optional<QString> FlightsEntity::transferCityName() const
{
    const QList<FlightsEntity> legs = stopOverFlights();
    if (legs.size() < 2)
        return std::nullopt;
    if (legs.size() == 2)
        return legs.first().tocityname;
    return QStringLiteral("%1次").arg(legs.size() - 1);
}

QString FlightsEntity::transferCityString() const
{
    if (!isChinaOutFlight())
        return QString(QLatin1String(""));
    const QString city = transferCityName().value_or(QString());
    return city.isEmpty() ? QStringLiteral("直飞") : QStringLiteral("中转 %1").arg(city);
}

QString FlightsEntity::jingtingCityString() const
{
    if (stopinfolist.isEmpty())
        return QString(QLatin1String(""));
    QStringList cities;
    for (const FlightsJingtingEntity &stop : stopinfolist) {
        if (!stop.stopcityname.isEmpty())
            cities.append(stop.stopcityname);
    }
    return QStringLiteral("经停%1").arg(cities.join(QStringLiteral(", ")));
}

QString FlightsEntity::flightnumString() const
{
    QStringList numbers;
    for (const FlightsEntity &leg : stopOverFlights())
        numbers.append(textOrEmpty(leg.flightnum));
    return numbers.join(QLatin1Char(','));
}

QString FlightsEntity::fromPortFullName() const
{
    return textOrEmpty(takeoffportname) + textOrEmpty(fromterminal);
}

QString FlightsEntity::toPortFullName() const
{
    return textOrEmpty(landingportname) + textOrEmpty(toterminal);
}

QString FlightsEntity::fromPortName() const
{
    return fromPortFullName().remove(QStringLiteral("机场"));
}

QString FlightsEntity::toPortName() const
{
    return toPortFullName().remove(QStringLiteral("机场"));
}

QString FlightsEntity::detailFlightInfo() const
{
    QString text = QStringLiteral("%1 %2").arg(textOrEmpty(airlinename), textOrEmpty(flightnum));
    if (!planetype.isEmpty())
        text += QStringLiteral(" | %1").arg(planetype);
    if (!punctualityrate.isEmpty())
        text += QStringLiteral(" | 准点率%1%").arg(punctualityrate);
    return text;
}

QString FlightsEntity::plainCompanyLogoURL() const
{
    // The carrier code comes from the server and ends up in a path: it is percent-encoded, so it
    // names a file and never another path.
    const QString code = QString::fromLatin1(QUrl::toPercentEncoding(airline.toLower()));
    return QStringLiteral("%1%2/dvmobile/userpic/airpng/image%3.png")
        .arg(RQHTTPManager::requestHttpHead(), RequestCommomData::share()->serviceDvmobileURL, code);
}

double FlightsEntity::otherPirce() const
{
    if (isChinaOutFlight())
        return number(taxamount);
    const double sum = number(airportprice) + number(fuelprice);
    return sum == 0 ? number(adultairportprice) + number(adultfuelprice) : sum;
}

double FlightsEntity::displayMoney() const
{
    if (isCancelUseFlagType())
        return status == 50202 ? number(refundamount) + number(fee) : 0.0;
    if (isBudanFlag() && !amount.isNull())
        return number(amount);
    const double ticket = number(finallyprice) + otherPirce();
    switch (status) {
    case 0:
    case 20200:
    case 31000:
    case 40000:
    case 50201:
    case 50301:
    case 80000:
        return orderType() != 0 ? ticket + number(fee) : ticket;
    case 10000:
    case 20000:
    case 40100:
        return orderType() == 2 ? 0.0 : ticket;
    case 50202:
        return number(refundamount) + number(fee);
    default:
        return 0.0;
    }
}

quint32 FlightsEntity::seatType() const
{
    const QString code = basecabin.isEmpty() ? type : basecabin;
    if (code == QLatin1String("Y"))
        return 1;
    if (code == QLatin1String("C") || code == QLatin1String("D") || code == QLatin1String("J"))
        return 2;
    if (code == QLatin1String("F"))
        return 3;
    return 0;
}

void FlightsEntity::setSeatType(quint32 seatType)
{
    basecabin = seatTypeCodeWithSeatType(seatType);
}

QString FlightsEntity::seatTypeCodeWithSeatType(quint32 seatType)
{
    switch (seatType) {
    case 1:
        return QStringLiteral("Y");
    case 2:
        return QStringLiteral("C");
    case 3:
        return QStringLiteral("F");
    default:
        return QStringLiteral("A");
    }
}

QString FlightsEntity::seatTypeNameWithSeatType(quint32 seatType)
{
    switch (seatType) {
    case 3:
        return QStringLiteral("头等舱");
    case 2:
        return QStringLiteral("商务舱");
    case 1:
        return QStringLiteral("经济舱");
    default:
        return QStringLiteral("不限");
    }
}

QString FlightsEntity::tuiGaiQianRole() const
{
    if (isChinaOutFlight()) {
        return QStringLiteral("退票规定：%1\n\n改签规定：%2\n\n误机规程：%3\n\n行李限制：%4")
            .arg(ruleOrDefault(backpolicy), ruleOrDefault(changepolicy), ruleOrDefault(noshowRules),
                 ruleOrDefault(xilingLimitRole()));
    }
    return QStringLiteral("退票规定：%1\n\n改期规定：%2\n\n转签规定：%3")
        .arg(ruleOrDefault(backpolicy), ruleOrDefault(changepolicy), ruleOrDefault(signpolicy));
}

QString FlightsEntity::xilingLimitRole() const
{
    // Counts read as the platform reads an integer: the number a text begins with ("23KG" is 23).
    QString text;
    const qint64 pieces = RQNumber::integerValue(baggages.baggagepieces);
    if (pieces >= 1)
        text += QStringLiteral("最多允许携带%1件行李。").arg(pieces);
    const qint64 weight = RQNumber::integerValue(baggages.baggageweight);
    if (weight >= 1) {
        const QString unit = baggages.baggageweightunit.isEmpty() ? QStringLiteral("kg") : baggages.baggageweightunit;
        text += QStringLiteral("行李的重量每件不能超过%1%2。").arg(weight).arg(unit);
    }
    return text.isEmpty() ? QStringLiteral("无") : text;
}

QString FlightsEntity::tuigaiqianDisplayText() const
{
    return isChinaOutFlight() ? QStringLiteral(" 退改及行李") : QStringLiteral(" 退改签规则");
}

QString FlightsEntity::statusNameWithStatus(quint32 status)
{
    switch (status) {
    case 0: return QStringLiteral("未提交");
    case 10000: return QStringLiteral("预订中");
    case 20000: return QStringLiteral("预定中");
    case 20100: return QStringLiteral("预订失败");
    case 20200: return QStringLiteral("已预订");
    case 30000: return QStringLiteral("已取消");
    case 31000: return QStringLiteral("取消中");
    case 40000: return QStringLiteral("已出票");
    case 40100: return QStringLiteral("出票中");
    case 50201: return QStringLiteral("退票中");
    case 50202: return QStringLiteral("已退票");
    case 50301: return QStringLiteral("改期中");
    case 50302: return QStringLiteral("已改期");
    case 50303: return QStringLiteral("改签失败");
    case 80000: return QStringLiteral("已使用");
    case 90000: return QStringLiteral("票已售罄");
    default: return QString(QLatin1String(""));
    }
}

QString FlightsEntity::statusNameDescription() const
{
    if (const auto shared = sharedBookingStatusName())
        return *shared;
    return statusNameWithStatus(status);
}

bool FlightsEntity::isCancelStatus() const
{
    return isCancelUseFlagType() || status == 30000;
}

bool FlightsEntity::isCancelOrFailedStatus() const
{
    return isCancelStatus() || status == 20100 || status == 50303 || status == 90000;
}

namespace {
bool isSettledFlightStatus(quint32 status)
{
    switch (status) {
    case 20100: case 30000: case 40000: case 50202: case 50302: case 80000: case 90000:
        return true;
    default:
        return false;
    }
}
} // namespace

bool FlightsEntity::canMoveNodeStatus() const
{
    if (isLocalData)
        return false;
    return isCancelUseFlagType() || isSettledFlightStatus(status) || isBudanFlag();
}

bool FlightsEntity::canCloseNodeStatus() const
{
    if (isLocalData)
        return false;
    return (isCancelUseFlagType() && isBudanFlag()) || status == 30000 || status == 90000 || status == 20100;
}

bool FlightsEntity::canCancelNodeStatus() const
{
    if (isLocalData || isBudanFlag())
        return true;
    if (orderType() == 2)
        return false;
    return status == 10000 || status == 20000 || status == 20200;
}

bool FlightsEntity::isCompelteNodeStatus() const
{
    if (isLocalData || isBudanFlag())
        return true;
    return status == 30000 || status == 50202 || status == 50302 || status == 80000;
}

std::optional<RQError> FlightsEntity::canCompelteNode() const
{
    if (isLocalData || isCancelOrFailedStatus())
        return std::nullopt;
    const QString day = flightDate().dateString();
    if (isLaterCurrentDate()) {
        if (isBudanFlag() || isSettledFlightStatus(status))
            return std::nullopt;
        return RQError::errorWithCode(-1, QStringLiteral("存在未完成的飞机行程\n原因: %1 %2航班 \"%3\"状态不能完成行程")
                                              .arg(day, textOrEmpty(flightnum), statusNameDescription()));
    }
    return RQError::errorWithCode(-1, QStringLiteral("存在未完成的飞机行程\n原因: %1 %2航班 不能完成行程").arg(day, textOrEmpty(flightnum)));
}

bool FlightsEntity::isLaterCurrentDate() const
{
    return RQServerTime::timeIntervalSinceDate(endDate()) >= 0;
}

bool FlightsEntity::isShareNode() const
{
    if (isMyself() || idnumber.isEmpty())
        return false;
    // Whole document numbers are compared: one number never matches inside a longer one.
    const QString mine = signedInPassengerID();
    if (!mine.isEmpty()) {
        for (const QString &part : idnumber.split(QLatin1Char(','))) {
            if (part.trimmed() == mine)
                return true;
        }
    }
    if (isChinaOutFlight()) {
        if (const auto user = UserInfo::userInfo()) {
            for (const RQCertificateEntity &certificate : user->certificates) {
                if (!certificate.idNumber.isEmpty() && certificate.idNumber == idnumber)
                    return true;
            }
        }
    }
    return false;
}

std::optional<PassengerEntity> FlightsEntity::passengerEntity() const
{
    if (passengername.isNull() || idnumber.isNull())
        return std::nullopt;
    PassengerEntity passenger;
    passenger.setPassengerName(passengername);
    passenger.setPassengerID(idnumber);
    passenger.idtype = idtype;
    passenger.setMobileNumber(passengermobile);
    passenger.loginname = personloginname;
    passenger.birthday = birth;
    passenger.gender = sex;
    passenger.nationalityKey = nationality;
    passenger.familyName = surName;
    passenger.englishName = givenName;
    RQCertificateEntity certificate;
    certificate.type = idtype;
    certificate.idNumber = idnumber;
    certificate.setNationality(certificateCountry);
    certificate.validityDate = identityVaildDate;
    passenger.certificateEntity = certificate;
    return passenger;
}

void FlightsEntity::setPassengerEntity(const PassengerEntity &passenger)
{
    passengername = passenger.passengerName();
    passengermobile = passenger.mobilenumber();
    passengertype = passenger.contacttypeValue();
    personloginname = passenger.loginname;
    if (isChinaOutFlight()) {
        idnumber = passenger.certificateEntity.idNumber;
        idtype = passenger.certificateEntity.type;
    } else {
        idnumber = passenger.passengerID();
        idtype = passenger.idtype;
    }
    birth = passenger.birthday;
    sex = passenger.gender;
    identityVaildDate = passenger.certificateEntity.validityDate;
    nationality = passenger.nationalityKey;
    identity = passenger.certificateEntity.idNumber.isEmpty() ? idnumber : passenger.certificateEntity.idNumber;
    surName = passenger.familyName;
    givenName = passenger.englishName;
    certificateCountry = passenger.certificateEntity.nationalityKeyValue();
}

void FlightsEntity::switchFromCityAndToCity()
{
    std::swap(fromcity, tocity);
    std::swap(fromcityname, tocityname);
}

void FlightsEntity::processChinaOutStopOverData()
{
    summarizeLegs(nullptr);
}

void FlightsEntity::summarizeLegs(const CabinOfferItems *offer)
{
    // Without legs of its own the node is its single leg.
    const bool selfIsLeg = cabingroups.isEmpty();
    const qsizetype legCount = selfIsLeg ? 1 : cabingroups.size();
    const auto leg = [&](qsizetype k) -> FlightsEntity & { return selfIsLeg ? *this : cabingroups[k]; };

    QStringList basecabins;
    QStringList cabins;
    QStringList cabingrades;
    if (offer) {
        for (qsizetype k = 0; k < legCount && k < offer->legItems.size(); ++k) {
            QList<FlightsEntity> *items = offer->legItems.at(k);
            if (!items)
                continue;
            FlightsEntity &each = leg(k);
            for (FlightsEntity &item : *items) {
                item.finallyprice = finallyprice;
                item.seating = seating;
                item.orderchannel = orderchannel;
                each.cabin = item.cabin;
                each.basecabin = item.basecabin;
                each.cabingrade = item.cabingrade;
                basecabins.append(item.basecabin.isNull() ? QStringLiteral("") : item.basecabin);
                cabins.append(item.cabin.isNull() ? QStringLiteral("") : item.cabin);
                cabingrades.append(item.cabingrade.isNull() ? QStringLiteral("") : item.cabingrade);
            }
            each.availableJourney = availableJourney;
        }
    }
    if (!selfIsLeg) {
        for (FlightsEntity &each : cabingroups) {
            each.orderchannel = orderchannel;
            each.ticketrulerq = ticketrulerq;
            each.ticketingcarrier = ticketingcarrier;
        }
    }

    // Copies: with no legs of its own the node reads from itself.
    const FlightsEntity first = leg(0);
    flightnum = first.flightnum;
    flightdate = first.flightdateValue();
    airlinename = first.airlinename;
    airline = first.airline;
    planetype = first.planetype;
    if (fromcity.isEmpty())
        fromcity = first.fromcity;
    if (fromcityname.isEmpty())
        fromcityname = first.fromcityname;
    takeoffport = first.takeoffport;
    takeofftime = first.takeofftime;
    takeoffportname = first.takeoffportname;
    fromterminal = first.fromterminal;

    if (!basecabins.isEmpty()) {
        basecabin = basecabins.join(QLatin1Char('+'));
        cabin = cabins.join(QLatin1Char('+'));
        cabingrade = cabingrades.join(QLatin1Char('+'));
    }

    const FlightsEntity last = leg(legCount - 1);
    if (tocity.isEmpty())
        tocity = last.tocity;
    if (tocityname.isEmpty())
        tocityname = last.tocityname;
    landingport = last.landingport;
    landingtime = last.landingtime;
    landingportname = last.landingportname;
    toterminal = last.toterminal;

    if (cabingroups.size() >= 2) {
        bool sameAirline = true;
        bool anyCodeshare = false;
        for (qsizetype i = 0; i < cabingroups.size(); ++i) {
            if (i + 1 < cabingroups.size() && cabingroups.at(i).airlinename != cabingroups.at(i + 1).airlinename)
                sameAirline = false;
            if (cabingroups.at(i).codeshare.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
                anyCodeshare = true;
        }
        if (!sameAirline)
            airlinename = QStringLiteral("多个航空公司");
        flightnum = QString(QLatin1String(""));
        planetype = QString(QLatin1String(""));
        codeshare = anyCodeshare ? QStringLiteral("true") : QStringLiteral("false");
    }
}

#include "moc_FlightsEntity.cpp"

void FlightsEntity::setTripType(quint32 tripType, quint32 ticketIndex, const QString &ticketTypeNumber)
{
    tripTypeUI = tripType;
    ticketIndexUI = ticketIndex;
    ticketTypeNumberUI = tripType == 0 ? QStringLiteral("") : ticketTypeNumber;
}

bool FlightsEntity::isAssociationFlightEntity(const BaseTripEntity &other) const
{
    const auto *flight = dynamic_cast<const FlightsEntity *>(&other);
    if (!flight || flight->tripType() != tripTypeValue(TripNodeType::Flight) || !flight->isLocalData)
        return false;
    if (tripTypeUI != flight->tripTypeUI || (tripTypeUI != 100 && tripTypeUI != 200))
        return false;
    if (ticketTypeNumberUI.isEmpty() || ticketTypeNumberUI != flight->ticketTypeNumberUI)
        return false;
    return textOrEmpty(passengername) == textOrEmpty(flight->passengername);
}

QList<const FlightsEntity *> FlightsEntity::searchAssociationFlightEntityInEntityList(const QList<const FlightsEntity *> &list) const
{
    QList<const FlightsEntity *> legs{this};
    if (tripTypeUI != 0 && !ticketTypeNumberUI.isEmpty()) {
        for (const FlightsEntity *other : list) {
            if (other && other != this && isAssociationFlightEntity(*other))
                legs.append(other);
        }
    }
    // Stable: legs of equal position keep their order instead of depending on the sort.
    if (legs.size() >= 2)
        std::stable_sort(legs.begin(), legs.end(),
                         [](const FlightsEntity *a, const FlightsEntity *b) { return a->ticketIndexUI < b->ticketIndexUI; });
    return legs;
}

QList<QList<const FlightsEntity *>> FlightsEntity::sortFlightEntityArrayInEntityList(const QList<const FlightsEntity *> &list)
{
    QList<QList<const FlightsEntity *>> groups;
    QList<const FlightsEntity *> rest = list;
    rest.removeAll(nullptr);
    while (!rest.isEmpty()) {
        const QList<const FlightsEntity *> group = rest.first()->searchAssociationFlightEntityInEntityList(rest);
        for (const FlightsEntity *leg : group)
            rest.removeAll(leg);
        groups.append(group);
    }
    return groups;
}

QJsonObject FlightsEntity::flightEntityDictionary() const
{
    const QJsonObject dictionary = jsonDictionary();
    if (tripTypeUI != 100 || ticketIndexUI == 0)
        return dictionary;
    QJsonObject suffixed;
    for (auto it = dictionary.begin(); it != dictionary.end(); ++it) {
        if (it.key() != QLatin1String("objectID"))
            suffixed.insert(it.key() + QLatin1Char('1'), it.value());
    }
    return suffixed;
}
