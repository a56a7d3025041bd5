#include "UserPermissionCheck.h"

#include "RQHUDPrompt.h"
#include "UserBusiessInfoRequest.h"

#include <QPointer>
#include <QObject>

namespace {

std::optional<UserPermission> signedInPermissionData()
{
    const auto user = UserInfo::userInfo();
    if (!user || !UserPermissionCheck::hasPermissionData(*user))
        return std::nullopt;
    return user->permissiondata;
}

std::optional<RQError> errorForType(int permissionType, int bookingType)
{
    if (permissionType == UserPermission::NotOpened)
        return RQError::errorWithCode(2, UserPermission::notOpenedMessage(bookingType));
    if (permissionType == UserPermission::TrialOnly)
        return RQError::errorWithCode(1, UserPermission::trialOnlyMessage(bookingType));
    return std::nullopt;
}

} // namespace

bool UserPermissionCheck::hasPermissionData(const UserInfo &user)
{
    return user.permissiondata.isPresent();
}

UserPermission UserPermissionCheck::signedInPermission()
{
    return signedInPermissionData().value_or(UserPermission());
}

int UserPermissionCheck::permissionCarType()
{
    const auto permission = signedInPermissionData();
    return permission ? permission->permissionCarType() : 0;
}

int UserPermissionCheck::permissionFlightType()
{
    const auto permission = signedInPermissionData();
    return permission ? permission->permissionFlightType() : 0;
}

int UserPermissionCheck::permissionHotelType()
{
    const auto permission = signedInPermissionData();
    return permission ? permission->permissionHotelType() : 0;
}

int UserPermissionCheck::permissionTrainType()
{
    const auto permission = signedInPermissionData();
    return permission ? permission->permissionTrainType() : 0;
}

std::optional<RQError> UserPermissionCheck::errorInfoOfCarType()
{
    return errorForType(permissionCarType(), UserPermission::Car);
}

std::optional<RQError> UserPermissionCheck::errorInfoOfFlightType()
{
    return errorForType(permissionFlightType(), UserPermission::Flight);
}

std::optional<RQError> UserPermissionCheck::errorInfoOfHotelType()
{
    return errorForType(permissionHotelType(), UserPermission::Hotel);
}

std::optional<RQError> UserPermissionCheck::errorInfoOfTrainType()
{
    return errorForType(permissionTrainType(), UserPermission::Train);
}

bool UserPermissionCheck::isAllPermissionNotOpen()
{
    return permissionFlightType() == UserPermission::NotOpened && permissionHotelType() == UserPermission::NotOpened
        && permissionCarType() == UserPermission::NotOpened && permissionTrainType() == UserPermission::NotOpened;
}

std::optional<RQError> UserPermissionCheck::isValidOpenPermissonViewControllerType(int type)
{
    int permissionType = 0;
    switch (type) {
    case UserPermission::Flight:
        permissionType = permissionFlightType();
        break;
    case UserPermission::Hotel:
        permissionType = permissionHotelType();
        break;
    case UserPermission::Car:
        permissionType = permissionCarType();
        break;
    case UserPermission::Train:
        permissionType = permissionTrainType();
        break;
    default:
        return std::nullopt;
    }
    if (permissionType != UserPermission::NotOpened)
        return std::nullopt;
    return errorForType(permissionType, type);
}

void UserPermissionCheck::requestUserPermissionWithViewController(QObject *viewController, bool ifErrorNeedBlock,
                                                                  const QObject *context, PermissionBlock block)
{
    UserBusiessInfoRequest::pressUserBusiessOtherInfoIfNeeded(
        viewController, ifErrorNeedBlock, context, [block = std::move(block)](bool, const QString &) {
            if (block)
                block(signedInPermission());
        });
}

void UserPermissionCheck::requestUserPermissionWithType(int type, QObject *viewController, bool ifErrorNeedBlock,
                                                        const QObject *context, PermissionBlock block)
{
    if (viewController && !UserInfo::isLogin()) {
        UserBusiessInfoRequest::openLogin(viewController);
        return;
    }
    if (type == UserPermission::Supplementary) {
        if (block)
            block(signedInPermission());
        return;
    }
    requestUserPermissionWithViewController(viewController, ifErrorNeedBlock, context,
                                            [type, block = std::move(block)](const UserPermission &permission) {
                                                const auto refused = isValidOpenPermissonViewControllerType(type);
                                                if (refused && refused->code() == 2) {
                                                    RQHUDPrompt::showText(refused->domain());
                                                    return;
                                                }
                                                if (block)
                                                    block(permission);
                                            });
}
