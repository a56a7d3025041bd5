#include "BaseTripEntity.h"

#include "RQClock.h"
#include "UserInfo.h"

#include <cmath>

BaseTripEntity::BaseTripEntity()
    : overrankflag(QStringLiteral("0"))
    , delayflag(QStringLiteral("0"))
{
}

const QMetaObject *BaseTripEntity::recordMetaObject() const
{
    return &staticMetaObject;
}

quint32 BaseTripEntity::userFlagType() const
{
    if (useflag.isNull())
        return 3;
    if (useflag == QLatin1String("0"))
        return 1;
    if (useflag == QLatin1String("1"))
        return 2;
    return 0;
}

quint32 BaseTripEntity::rFlagTypeWithRFlag(const QString &rflag)
{
    if (rflag.isEmpty())
        return 2;
    if (rflag == QLatin1String("Y"))
        return 1;
    if (rflag == QLatin1String("N"))
        return 0;
    return 3;
}

bool BaseTripEntity::isMoveNodeFlag() const
{
    return !frombillmainid.isEmpty() && frombillmainid != (billmainid.isNull() ? QString(QLatin1String("")) : billmainid);
}

bool BaseTripEntity::isMyself() const
{
    if (isLocalData)
        return true;
    if (loginname == signedInLoginName())
        return true;
    return isDelegateTask;
}

bool BaseTripEntity::modifyTimeGreaterThan5Minutes() const
{
    const RQDate modified = parsedDate(modifyTimeUI);
    if (!modified.hasDate())
        return false;
    const double seconds = modified.date().secsTo(RQClock::now());
    return std::fabs(seconds) > 300;
}

QString BaseTripEntity::signedInLoginName()
{
    const auto user = UserInfo::userInfo();
    return user ? user->loginnameValue() : QString(QLatin1String(""));
}

QString BaseTripEntity::signedInPassengerID()
{
    const auto user = UserInfo::userInfo();
    return user ? user->convertToPassengerEntity().passengerID() : QString();
}

std::optional<QString> BaseTripEntity::sharedBookingStatusName() const
{
    if (const auto processing = processingStatusName())
        return processing;
    if (isLocalData)
        return QStringLiteral("未提交");
    if (isBudanFlag())
        return isCancelUseFlagType() ? QStringLiteral("已取消") : QString(QLatin1String(""));
    return std::nullopt;
}

std::optional<QString> BaseTripEntity::processingStatusName() const
{
    if (!isProccessing)
        return std::nullopt;
    return modifyTimeGreaterThan5Minutes() ? QStringLiteral("处理失败") : QStringLiteral("处理中");
}

RQDate BaseTripEntity::parsedDate(const QString &text)
{
    return RQDate::dateWithBestRecognizedDateStringIfAny(text);
}

double BaseTripEntity::number(const QString &text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0.0;
}

#include "moc_BaseTripEntity.cpp"
