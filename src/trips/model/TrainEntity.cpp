#include "TrainEntity.h"

#include "RQServerTime.h"
#include "UserInfo.h"

#include <QRegularExpression>
#include <algorithm>
#include <limits>
#include <cmath>

TVX_REGISTER_RECORD(TrainEntity)

namespace {

qint64 wholeNumber(const QString &text)
{
    return text.trimmed().toLongLong();
}

// The date moved by a count of days, forward or back; a count beyond the day steps' range
// stays at its end instead of wrapping round to a near day.
RQDate movedByDays(const RQDate &date, qint64 days)
{
    constexpr qint64 limit = std::numeric_limits<quint32>::max();
    if (days > 0)
        return date.nextDays(quint32(std::min(days, limit)));
    if (days < 0)
        return date.previousDays(quint32(-std::max(days, -limit)));
    return date;
}

// Tickets on these codes are settled: they no longer keep a trip from ending.
bool isSettledTrainStatus(qint64 status)
{
    switch (status) {
    case -2: case 2: case 4: case 5: case 6: case 8: case 9: case 10: case 11: case 13: case 14: case 15: case 16:
        return true;
    default:
        return false;
    }
}

// The cheapest offer of the list; a tie keeps the earlier one.
std::optional<RQTrainInfo> cheapest(const QList<RQTrainInfo> &offers)
{
    if (offers.isEmpty())
        return std::nullopt;
    RQTrainInfo current = offers.first();
    for (const RQTrainInfo &offer : offers) {
        if (offer.price < current.price)
            current = offer;
    }
    return current;
}

} // namespace

QString TrainEntity::displayNameWithTrainType(qint64 trainType)
{
    switch (trainType) {
    case 2: return QStringLiteral("火车         软卧");
    case 3: return QStringLiteral("火车         硬卧");
    case 4: return QStringLiteral("高铁     一等座");
    case 5: return QStringLiteral("高铁     二等座");
    case 6: return QStringLiteral("动车     一等座");
    case 7: return QStringLiteral("动车     二等座");
    default: return QString(QLatin1String(""));
    }
}

QString TrainEntity::statusNameWithOrderStatus(qint64 orderStatus)
{
    switch (orderStatus) {
    case -2: return QStringLiteral("已取消");
    case -1: return QStringLiteral("未提交");
    case 0:
    case 1: return QStringLiteral("预定中");
    case 2: return QStringLiteral("预订失败");
    case 3: return QStringLiteral("出票中");
    case 4: return QStringLiteral("已出票");
    case 5: return QStringLiteral("出票失败");
    case 6: return QStringLiteral("票已售罄");
    case 7: return QStringLiteral("改签中");
    case 8: return QStringLiteral("改签已取消");
    case 9: return QStringLiteral("取消改签失败");
    case 10: return QStringLiteral("已改签");
    case 11: return QStringLiteral("改签失败");
    case 12: return QStringLiteral("退票中");
    case 13: return QStringLiteral("已线上退票");
    case 14: return QStringLiteral("退票失败");
    case 15: return QStringLiteral("已线下退票");
    case 16: return QStringLiteral("已线下改签");
    default: return QString(QLatin1String(""));
    }
}

RQDate TrainEntity::beginDate() const
{
    if (isBudanFlag() || begintime.size() == 16)
        return parsedDate(begintime);
    return parsedDate(textOrEmpty(trainstartdate) + textOrEmpty(begintime));
}

RQDate TrainEntity::endDate() const
{
    if (isBudanFlag() || endtime.size() == 16)
        return parsedDate(endtime.isNull() ? begintime : endtime);
    return movedByDays(parsedDate(textOrEmpty(trainstartdate) + textOrEmpty(endtime)), wholeNumber(arrivedays));
}

RQDate TrainEntity::arriveDate() const
{
    return movedByDays(parsedDate(trainstartdate), wholeNumber(arrivedays));
}

QString TrainEntity::beginDateAndWeekday() const
{
    const RQDate date = parsedDate(begintime);
    return date.dateStringWithDateFormat(QStringLiteral("MM-dd  ")) + date.weekday();
}

QString TrainEntity::endateAndWeekday() const
{
    const RQDate date = parsedDate(endtime);
    return date.dateStringWithDateFormat(QStringLiteral("MM-dd  ")) + date.weekday();
}

QString TrainEntity::yyMMddWTime() const
{
    const RQDate date = parsedDate(trainstartdate);
    return date.dateStringWithDateFormat(QStringLiteral("yyyy-MM-dd  ")) + date.weekday();
}

QString TrainEntity::timeIntervalDescriptionWithBeginDateAndEndDate() const
{
    return endDate().descriptionTimeIntervalSinceDate(beginDate());
}

QString TrainEntity::runtimeFormat() const
{
    const QStringList parts = textOrEmpty(runtime).split(QLatin1Char(':'));
    return QStringLiteral("%1时%2分").arg(wholeNumber(parts.first())).arg(wholeNumber(parts.last()));
}

QString TrainEntity::trainCodeFirstLetterDescription() const
{
    const QString number = trainnumber.toUpper();
    if (number.isEmpty())
        return QString(QLatin1String(""));
    static const std::pair<QChar, const char16_t *> classes[] = {
        {QLatin1Char('L'), u"临时列车"}, {QLatin1Char('K'), u"快速"},    {QLatin1Char('T'), u"特快"},
        {QLatin1Char('Z'), u"直达特快"}, {QLatin1Char('D'), u"动车"},    {QLatin1Char('G'), u"高速动车"},
        {QLatin1Char('C'), u"城际快速"}, {QLatin1Char('Y'), u"旅游列车"}, {QLatin1Char('S'), u"城郊专运客车"},
    };
    for (const auto &[letter, name] : classes) {
        if (number.startsWith(letter))
            return QString::fromUtf16(name);
    }
    static const QRegularExpression digitsOnly(QStringLiteral("^[0-9]+$"));
    if (digitsOnly.match(number).hasMatch()) {
        const qint64 value = number.toLongLong();
        if (value >= 1001 && value <= 5998)
            return QStringLiteral("普通旅客快车（普快）");
        if (value >= 6001 && value <= 7598)
            return QStringLiteral("普通旅客慢车（普客、普慢）");
        if (value >= 7601 && value <= 8998)
            return QStringLiteral("通勤列车");
    }
    return QString(QLatin1String(""));
}

quint32 TrainEntity::seatType() const
{
    return quint32(wholeNumber(traintype));
}

int TrainEntity::orderType() const
{
    if (ordertype == QLatin1String("T"))
        return 1;
    if (ordertype == QLatin1String("G"))
        return 2;
    return 0;
}

bool TrainEntity::isGDTrainType() const
{
    return trainleveltype == QLatin1String("G") || trainleveltype == QLatin1String("D") || trainleveltype == QLatin1String("C");
}

std::optional<RQTrainInfo> TrainEntity::lowestTrainInfo() const
{
    if (train.isEmpty())
        return std::nullopt;
    QList<RQTrainInfo> available;
    for (const RQTrainInfo &offer : train) {
        if (offer.ticketsLeft() >= 1)
            available.append(offer);
    }
    if (available.isEmpty())
        return cheapest(train);
    RQTrainInfo current = available.first();
    for (const RQTrainInfo &offer : available) {
        if (offer.type == QLatin1String("wz"))
            continue;
        if (offer.price < current.price)
            current = offer;
    }
    return current;
}

std::optional<RQTrainInfo> TrainEntity::lowestTrainOutWZ() const
{
    for (const RQTrainInfo &standing : train) {
        if (standing.type != QLatin1String("wz"))
            continue;
        for (const RQTrainInfo &offer : train) {
            if (offer.price == standing.price)
                return offer;
        }
    }
    return cheapest(train);
}

bool TrainEntity::isHaveTicket() const
{
    const auto lowest = lowestTrainInfo();
    return lowest && lowest->ticketsLeft() > 0;
}

double TrainEntity::otherPirce() const
{
    return isBudanFlag() ? 0.0 : number(orderfee);
}

double TrainEntity::displayMoney() const
{
    const double ticket = price + otherPirce();
    if (isLocalData)
        return isBudanFlag() && !amount.isNull() ? number(amount) : ticket;
    if (isCancelUseFlagType()) {
        double money = otherPirce();
        if (orderstatus == 13 || orderstatus == 15)
            money += number(refundamount) + number(fee);
        return money;
    }
    if (isBudanFlag() && !amount.isNull())
        return number(amount);
    switch (orderstatus) {
    case -1:
    case 4:
    case 7:
    case 12:
        return orderType() != 0 ? ticket + number(fee) : ticket;
    case 0:
    case 1:
    case 3:
        return orderType() == 2 ? 0.0 : ticket;
    case 13:
    case 15:
        return number(refundamount) + number(fee) + otherPirce();
    default:
        return 0.0;
    }
}

bool TrainEntity::isGreatThan48h() const
{
    const double seconds = RQServerTime::timeIntervalSinceDate(beginDate()) + 172800;
    return std::trunc(seconds) < 0;
}

bool TrainEntity::isLaterCurrentDate() const
{
    return RQServerTime::timeIntervalSinceDate(endDate()) >= 0;
}

QString TrainEntity::statusNameDescription() const
{
    if (const auto shared = sharedBookingStatusName())
        return *shared;
    return statusNameWithOrderStatus(orderstatus);
}

bool TrainEntity::isCancelStatus() const
{
    return isCancelUseFlagType() || orderstatus == -2 || orderstatus == 8;
}

bool TrainEntity::isCancelOrFailedStatus() const
{
    if (isCancelStatus())
        return true;
    switch (orderstatus) {
    case 2: case 5: case 9: case 11: case 14:
        return true;
    default:
        return false;
    }
}

bool TrainEntity::isCompelteNodeStatus() const
{
    return isLocalData || isBudanFlag() || isSettledTrainStatus(orderstatus);
}

bool TrainEntity::canMoveNodeStatus() const
{
    if (isLocalData)
        return false;
    return isCancelUseFlagType() || isBudanFlag() || isSettledTrainStatus(orderstatus);
}

bool TrainEntity::canCloseNodeStatus() const
{
    if (isLocalData)
        return false;
    if (isCancelUseFlagType() && isBudanFlag())
        return true;
    switch (orderstatus) {
    case -2: case 2: case 5: case 8: case 9: case 11: case 14:
        return true;
    default:
        return false;
    }
}

bool TrainEntity::canCancelNodeStatus() const
{
    if (isLocalData || isBudanFlag())
        return true;
    if (orderType() == 2)
        return false;
    return orderstatus == 0;
}

std::optional<RQError> TrainEntity::canCompelteNode() const
{
    if (isLocalData || isCancelOrFailedStatus())
        return std::nullopt;
    if (isLaterCurrentDate()) {
        if (isBudanFlag() || isSettledTrainStatus(orderstatus))
            return std::nullopt;
        return RQError::errorWithCode(-1, QStringLiteral("存在未完成的火车行程\n原因: %1 %2列车 \"%3\"状态不能完成行程")
                                              .arg(beginDate().dateString(), textOrEmpty(trainnumber), statusNameDescription()));
    }
    return RQError::errorWithCode(
        -1, QStringLiteral("存在未完成的火车行程\n原因: %1 %2列车 不能完成行程").arg(endDate().dateString(), textOrEmpty(trainnumber)));
}

bool TrainEntity::isShareNode() const
{
    if (isMyself())
        return false;
    const QString mine = signedInPassengerID();
    if (mine.isEmpty())
        return false;
    for (const QString &part : idcard.split(QLatin1Char(','))) {
        if (!part.isEmpty() && part == mine)
            return true;
    }
    return false;
}

std::optional<PassengerEntity> TrainEntity::passengerEntity() const
{
    if (passengername.isNull() || idcard.isNull())
        return std::nullopt;
    PassengerEntity passenger;
    passenger.loginname = personloginname;
    passenger.setPassengerName(passengername);
    passenger.setPassengerID(idcard);
    passenger.setMobileNumber(orderpersonmobile);
    passenger.idtype = passporttypeseid;
    RQCertificateEntity certificate;
    certificate.type = passporttypeseid;
    certificate.idNumber = idcard;
    passenger.certificateEntity = certificate;
    return passenger;
}

void TrainEntity::setPassengerEntity(const PassengerEntity &passenger)
{
    passengername = passenger.passengerName();
    idcard = passenger.passengerID().isEmpty() ? passenger.certificateEntity.idNumber : passenger.passengerID();
    passporttypeseid = passenger.certificateEntity.type;
    const auto user = UserInfo::userInfo();
    orderpersonname = user ? user->name : QString();
    orderpersonmobile = passenger.mobilenumber();
    telephone = user ? user->empMobileNo : QString();
    personloginname = passenger.loginname;
}

void TrainEntity::updateDataWithSelectTrainInfo(const RQTrainInfo &info)
{
    price = double(info.price);
    zwcode = info.zwcode;
    zwname = info.seatname;
    traintype = info.traintype;
}

QVariantMap TrainEntity::tuipiaoParametersWithReason(const std::optional<QString> &reason) const
{
    QVariantMap parameters;
    if (!orderid.isNull())
        parameters.insert(QStringLiteral("orderid"), orderid);
    parameters.insert(QStringLiteral("explain"), reason.value_or(QStringLiteral("火车票退票")));
    if (!ticketno.isNull())
        parameters.insert(QStringLiteral("ticketno"), ticketno);
    return parameters;
}

QVariantMap TrainEntity::cancelGaiqianParameters() const
{
    QVariantMap parameters;
    if (!orderid.isNull())
        parameters.insert(QStringLiteral("orderid"), orderid);
    if (!ticketno.isNull())
        parameters.insert(QStringLiteral("ticketno"), ticketno);
    return parameters;
}

#include "moc_TrainEntity.cpp"
