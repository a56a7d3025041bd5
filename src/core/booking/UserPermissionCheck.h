#pragma once

#include "RQError.h"
#include "UserInfo.h"
#include "UserPermission.h"

#include <QObject>
#include <functional>
#include <optional>


// The booking-permission checks made against the signed-in user before a booking screen
// opens: the permission type of each kind, the refusal errors, and the gate of a booking entry
// that fetches missing permissions first.
class UserPermissionCheck
{
public:
    using PermissionBlock = std::function<void(const UserPermission &permission)>;

    // The signed-in user's permission type of each kind; 0 (opened) when nobody is signed in or
    // the record carries no permissions yet.
    static int permissionCarType();
    static int permissionFlightType();
    static int permissionHotelType();
    static int permissionTrainType();

    // For the kind's type: 2 gives the not-opened error (code 2), 1 the trial-only error
    // (code 1), any other type none.
    static std::optional<RQError> errorInfoOfCarType();
    static std::optional<RQError> errorInfoOfFlightType();
    static std::optional<RQError> errorInfoOfHotelType();
    static std::optional<RQError> errorInfoOfTrainType();

    // True when flight, hotel, car and train are all not opened.
    static bool isAllPermissionNotOpen();
    // For booking type 1, 2, 4 or 8, the not-opened error of its kind when that kind is not
    // opened; none for every other type.
    static std::optional<RQError> isValidOpenPermissonViewControllerType(int type);

    // Makes sure the permissions are present, then calls the block with them whatever the
    // outcome (see UserBusiessInfoRequest::pressUserBusiessOtherInfoIfNeeded for when it runs).
    static void requestUserPermissionWithViewController(QObject *viewController, bool ifErrorNeedBlock,
                                                        const QObject *context, PermissionBlock block);
    // The gate of a booking entry of booking type `type`: the login screen when nobody is
    // signed in (and a screen is given), the block at once for supplementary items, else the
    // permissions made present and a not-opened kind refused in the HUD.
    static void requestUserPermissionWithType(int type, QObject *viewController, bool ifErrorNeedBlock,
                                              const QObject *context, PermissionBlock block);

    // Whether the record carries permissions at all (the server sends them after login).
    static bool hasPermissionData(const UserInfo &user);
    // The signed-in user's permissions; an empty record when there are none.
    static UserPermission signedInPermission();
};
