/*
 * Asks UserInfo who is signed in and judges a reply by that before its own result.
 */
#include "ApprovalSession.h"

#include "UserInfo.h"

QString ApprovalSession::owner()
{
    return UserInfo::signedInOwner();
}

bool ApprovalSession::stillSignedInAs(const QString &owner)
{
    return UserInfo::stillSignedInAs(owner);
}

std::optional<RQError> ApprovalSession::replyRefusal(const QString &owner, bool success, const RQError &error)
{
    // Tested first, so even a successful reply is refused after a change of user.
    if (!stillSignedInAs(owner))
        return RQError::errorWithCode(-999, QString());
    if (!success)
        return error;
    return std::nullopt;
}
