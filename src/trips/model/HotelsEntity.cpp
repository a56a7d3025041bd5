#include "HotelsEntity.h"

#include "RQServerTime.h"

TVX_REGISTER_RECORD(HotelsEntity)

QString HotelsEntity::statusNameWithStatus(qint64 status, bool used)
{
    switch (status) {
    case -1: return QStringLiteral("已取消");
    case 0: return QStringLiteral("确认中");
    case 1: return used ? QStringLiteral("已使用") : QStringLiteral("已预订");
    case 2: return QStringLiteral("预订失败");
    case 3: return QStringLiteral("已支付");
    case 4: return QStringLiteral("支付失败");
    case 5: return QStringLiteral("已退订");
    case 6: return QStringLiteral("退订失败");
    case 9: return QStringLiteral("预订中");
    default: return QString(QLatin1String(""));
    }
}

QString HotelsEntity::statusNameDescription() const
{
    if (const auto shared = sharedBookingStatusName())
        return *shared;
    return statusNameWithStatus(status, status == 1 && isLaterCurrentDate());
}

bool HotelsEntity::isLaterCurrentDate() const
{
    RQDate checkOutDay = endDate();
    if (!checkOutDay.hasDate())
        return false;
    checkOutDay.removeTime();
    return RQServerTime::timeIntervalSinceDate(checkOutDay) >= 0;
}

RQDate HotelsEntity::beginDate() const
{
    return parsedDate(intime + latearrivetime);
}

RQDate HotelsEntity::endDate() const
{
    return parsedDate(outtime);
}

double HotelsEntity::displayMoney() const
{
    if (isCancelUseFlagType())
        return 0.0;
    // A supplementary node counts as status 0 (its stored status is left as it is).
    const qint64 counted = isBudanFlag() ? 0 : status;
    switch (counted) {
    case 0: case 1: case 3: case 4: case 6: case 9:
        return number(amount);
    default:
        return 0.0;
    }
}

bool HotelsEntity::isCancelStatus() const
{
    return isCancelUseFlagType() || status == -1;
}

bool HotelsEntity::isCancelOrFailedStatus() const
{
    return isCancelStatus() || status == 2 || status == 4 || status == 6;
}

bool HotelsEntity::isShareNode() const
{
    if (isMyself())
        return false;
    const QString mine = signedInPassengerID();
    if (mine.isEmpty())
        return false;
    for (const PassengerEntity &guest : passengerEntityList()) {
        const QString id = guest.passengerID();
        if (!id.isEmpty() && id == mine)
            return true;
    }
    return false;
}

bool HotelsEntity::canMoveNodeStatus() const
{
    if (isLocalData)
        return false;
    if (isCancelUseFlagType())
        return true;
    return status == -1 || status == 1 || status == 2 || isBudanFlag();
}

bool HotelsEntity::canCloseNodeStatus() const
{
    if (isLocalData)
        return false;
    if (isCancelUseFlagType() && isBudanFlag())
        return true;
    return status == -1 || status == 2;
}

bool HotelsEntity::canCancelNodeStatus() const
{
    return isLocalData || isBudanFlag() || status == 9;
}

bool HotelsEntity::isCompelteNodeStatus() const
{
    return isLocalData || isBudanFlag() || status == -1 || status == 1 || status == 2;
}

std::optional<RQError> HotelsEntity::canCompelteNode() const
{
    if (isLocalData || isCancelOrFailedStatus())
        return std::nullopt;
    const QString day = beginDate().dateString();
    if (isLaterCurrentDate()) {
        if (isBudanFlag() || status == 1)
            return std::nullopt;
        return RQError::errorWithCode(-1, QStringLiteral("存在未完成的酒店行程\n原因: %1 %2 \"%3\"状态不能完成行程")
                                              .arg(day, hotelname, statusNameDescription()));
    }
    return RQError::errorWithCode(-1, QStringLiteral("存在未完成的酒店行程\n原因: %1 %2 不能完成行程").arg(day, hotelname));
}

QString HotelsEntity::stayDays() const
{
    const qint64 days = qint64(endDate().timeIntervalIgnoreTimeSinceDate(beginDate()) / 86400);
    return QStringLiteral("%1天").arg(std::max<qint64>(days, 1));
}

QString HotelsEntity::arriveUITime() const
{
    const QString day = parsedDate(intime).dateString();
    const RQDate latest = RQDate::dateWithDateString(latearrivetime, QStringLiteral("HHmm"));
    return QStringLiteral("%1 %2 以前").arg(day, latest.hasDate() ? latest.dateStringWithDateFormat(QStringLiteral("HH:mm")) : QString());
}

QList<PassengerEntity> HotelsEntity::passengerEntityList() const
{
    return guestinfoarray.isEmpty() ? guestsarray : guestinfoarray;
}

#include "moc_HotelsEntity.cpp"
