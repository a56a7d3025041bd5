#include "OtherEntity.h"

#include "RQServerTime.h"

TVX_REGISTER_RECORD(OtherEntity)

bool OtherEntity::canMoveNodeStatus() const
{
    if (isLocalData)
        return false;
    return isCancelUseFlagType() || isBudanFlag();
}

bool OtherEntity::canCloseNodeStatus() const
{
    return !isLocalData && isCancelUseFlagType();
}

std::optional<RQError> OtherEntity::canCompelteNode() const
{
    if (isLocalData || isCancelUseFlagType())
        return std::nullopt;
    const QString day = beginDate().dateString();
    if (isLaterCurrentDate()) {
        if (isBudanFlag())
            return std::nullopt;
        return RQError::errorWithCode(-1, QStringLiteral("存在未完成的其他行程\n原因:%1 暂不支持当前类型行程").arg(day));
    }
    return RQError::errorWithCode(-1, QStringLiteral("存在未完成的其他行程\n原因: %1 大于当前时间").arg(day));
}

bool OtherEntity::isLaterCurrentDate() const
{
    return RQServerTime::timeIntervalSinceDate(beginDate()) >= 0;
}

QString OtherEntity::statusNameDescription() const
{
    if (const auto processing = processingStatusName())
        return *processing;
    if (isLocalData)
        return QStringLiteral("未提交");
    if (isCancelUseFlagType())
        return QStringLiteral("已取消");
    return QString(QLatin1String(""));
}

RQDate OtherEntity::beginDate() const
{
    return parsedDate(begintime);
}

double OtherEntity::displayMoney() const
{
    return isCancelUseFlagType() ? 0.0 : number(amount);
}

#include "moc_OtherEntity.cpp"
