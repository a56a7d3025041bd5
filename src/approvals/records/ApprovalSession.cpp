#include "ApprovalSession.h"

#include "UserInfo.h"

QString ApprovalSession::owner()
{
    if (!UserInfo::isLogin())
        return QString();
    const auto user = UserInfo::userInfo();
    if (!user)
        return QString();
    return user->employeeId + QLatin1Char('@') + user->corpid;
}

bool ApprovalSession::stillSignedInAs(const QString &owner)
{
    return !owner.isEmpty() && ApprovalSession::owner() == owner;
}

std::optional<RQError> ApprovalSession::replyRefusal(const QString &owner, bool success, const RQError &error)
{
    if (!stillSignedInAs(owner))
        return RQError::errorWithCode(-999, QString());
    if (!success)
        return error;
    return std::nullopt;
}
