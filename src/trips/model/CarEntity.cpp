#include "CarEntity.h"

#include "RQClock.h"
#include "RQServerTime.h"
#include "UserInfo.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <cmath>

TVX_REGISTER_RECORD(CarEntity)

QString CarEntity::statusNameWithStatus(qint64 status)
{
    switch (status) {
    case -1: return QStringLiteral("已取消");
    case 0: return QStringLiteral("预订中");
    case 1: return QStringLiteral("等待用户付款");
    case 2: return QStringLiteral("等待选择车辆");
    case 3: return QStringLiteral("等待司机确认");
    case 4: return QStringLiteral("司机已确认");
    case 5: return QStringLiteral("司机已到达");
    case 6: return QStringLiteral("服务开始");
    case 7: return QStringLiteral("服务结束");
    case 8: return QStringLiteral("已取消");
    case 9: return QStringLiteral("预订失败");
    case 10: return QStringLiteral("已取消");
    default: return QString(QLatin1String(""));
    }
}

qint64 CarEntity::currentStatus() const
{
    if (isLocalData && status != 9 && !isBudanFlag()) {
        const RQDate pickup = beginDate();
        if (pickup.hasDate() && RQServerTime::timeIntervalSinceDate(pickup) > 0)
            return 9;
    }
    return status;
}

QString CarEntity::expectstarttimeValue() const
{
    return m_expectstarttime.isEmpty() ? gettime : m_expectstarttime;
}

QString CarEntity::expectstartlongitudeValue() const
{
    return m_expectstartlongitude.isEmpty() ? startlongitude : m_expectstartlongitude;
}

QString CarEntity::expectstartlatitudeValue() const
{
    return m_expectstartlatitude.isEmpty() ? startlatitude : m_expectstartlatitude;
}

std::optional<QString> CarEntity::cartypeIdName() const
{
    switch (cartypeid.trimmed().toLongLong()) {
    case 1: return QStringLiteral("经济型");
    case 2: return QStringLiteral("舒适型");
    case 3: return QStringLiteral("豪华型");
    case 5: return QStringLiteral("商务型");
    default: return std::nullopt;
    }
}

bool CarEntity::canMoveNodeStatus() const
{
    if (isLocalData)
        return false;
    const qint64 now = currentStatus();
    return now == -1 || now == 7 || now == 8 || now == 10 || isBudanFlag();
}

bool CarEntity::isCompelteNodeStatus() const
{
    if (isLocalData || isBudanFlag())
        return true;
    const qint64 now = currentStatus();
    return now == -1 || now == 7 || now == 8 || now == 9 || now == 10;
}

bool CarEntity::canCloseNodeStatus() const
{
    if (isLocalData)
        return false;
    if (isBudanFlag() && isCancelUseFlagType())
        return true;
    const qint64 now = currentStatus();
    return now == -1 || now == 8 || now == 9;
}

bool CarEntity::canCancelNodeStatus() const
{
    return isLocalData || isBudanFlag() || currentStatus() == 0;
}

std::optional<RQError> CarEntity::canCompelteNode() const
{
    if (isLocalData)
        return std::nullopt;
    if (status == -1 || status == 7 || status == 8 || status == 9 || status == 10 || isCancelOrFailedStatus())
        return std::nullopt;
    const QString day = beginDate().dateString();
    if (isLaterCurrentDate()) {
        if (isBudanFlag())
            return std::nullopt;
        return RQError::errorWithCode(-1, QStringLiteral("存在未完成的租车行程\n原因: %1 \"%2\"状态不能完成行程").arg(day, statusNameDescription()));
    }
    return RQError::errorWithCode(-1, QStringLiteral("存在未完成的租车行程\n原因: %1 不能完成行程").arg(day));
}

bool CarEntity::isLaterCurrentDate() const
{
    return RQServerTime::timeIntervalSinceDate(beginDate()) >= 0;
}

QString CarEntity::statusNameDescription() const
{
    if (const auto shared = sharedBookingStatusName())
        return *shared;
    return statusNameWithStatus(currentStatus());
}

bool CarEntity::isCancelStatus() const
{
    const qint64 now = currentStatus();
    return isCancelUseFlagType() || now == -1 || now == 8 || now == 10;
}

bool CarEntity::isCancelOrFailedStatus() const
{
    return isCancelStatus() || currentStatus() == 9;
}

bool CarEntity::isShareNode() const
{
    if (isMyself())
        return false;
    const QString mine = signedInPassengerID();
    if (mine.isEmpty() || idcard.isEmpty())
        return false;
    // Whole numbers only: the user's number inside a longer one is someone else's.
    for (const QString &part : idcard.split(QLatin1Char(','))) {
        if (part.trimmed() == mine)
            return true;
    }
    return false;
}

RQDate CarEntity::beginDate() const
{
    return parsedDate(gettime);
}

double CarEntity::displayMoney() const
{
    // A supplementary node counts as status 0, and an unsent car whose pickup has passed as
    // failed; neither changes the node.
    const qint64 counted = isBudanFlag() ? 0 : currentStatus();
    double money = 0;
    if (!isCancelUseFlagType() && counted != -1 && counted != 8 && counted != 9 && counted != 10)
        money = number(amount);
    return money + number(cancelfee);
}

void CarEntity::initCreateCarNode()
{
    const auto setIfNull = [](QString &field, const char *value) {
        if (field.isNull())
            field = QString::fromLatin1(value);
    };
    setIfNull(delayflag, "0");
    setIfNull(rflag, "N");
    setIfNull(overrankflag, "0");
    setIfNull(useflag, "0");
    setIfNull(amount, "0");
    if (createtime.isEmpty())
        createtime = RQClock::now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    const RQDate pickup = beginDate();
    m_expectstarttime = pickup.hasDate() ? QString::number(qint64(std::floor(pickup.timeIntervalSince1970()))) : QStringLiteral("0");
    m_expectstartlatitude = startlatitude;
    m_expectstartlongitude = startlongitude;
    startdetailaddr = fromaddr;
    enddetailaddr = toaddr;
    fromaddressdetail = fromaddr;
    toaddressdetail = toaddr;
    const auto user = UserInfo::userInfo();
    passengerphone = user ? user->empMobileNo : QString();
    idcard = user ? user->empIdCardNo : QString();
    telephone = user ? user->empMobileNo : QString();
    cityname = city;
}

bool CarEntity::canBookTryAgainWithFinishType(qint64 finishType) const
{
    return !isLaterCurrentDate() && !isLocalData && status == 9 && finishType == 2;
}

bool CarEntity::canCancelOrder() const
{
    return !isLocalData && status == 4 && useflag != QLatin1String("1");
}

bool CarEntity::canSeeDetailPrice() const
{
    return !isLocalData && status == 7;
}

QVariantMap CarEntity::cancelOrderParameters() const
{
    QVariantMap parameters;
    const auto put = [&parameters](const char *key, const QString &value) {
        if (!value.isNull())
            parameters.insert(QString::fromLatin1(key), value);
    };
    put("channelcarid", channelcarid);
    put("order_id", orderid);
    put("billnumber", billnumber);
    parameters.insert(QStringLiteral("reason_id"), QStringLiteral("58"));
    put("amount", amount);
    return parameters;
}

QVariantMap CarEntity::tryAgainParameters() const
{
    const CarEntity copy = dataCopyWithNilStringToEmptyString(*this);
    const QJsonArray nodes{copy.jsonDictionary()};
    return {{QStringLiteral("billnumber"), billnumber.isNull() ? QString(QLatin1String("")) : billnumber},
            {QStringLiteral("carinfo"), QString::fromUtf8(QJsonDocument(nodes).toJson(QJsonDocument::Compact))}};
}

QVariantMap CarEntity::orderCostParameters() const
{
    QVariantMap parameters;
    if (!orderid.isNull())
        parameters.insert(QStringLiteral("order_id"), orderid);
    return parameters;
}

#include "moc_CarEntity.cpp"
