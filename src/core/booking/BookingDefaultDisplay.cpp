#include "BookingDefaultDisplay.h"

#include "UserDefaultsFile.h"
#include "UserPermissionCheck.h"

#include <QSettings>

const QString BookingDefaultDisplay::kSettingsKey = QStringLiteral("RQAppSettings");

QString BookingDefaultDisplay::signedInLoginName()
{
    const auto user = UserInfo::userInfo();
    const QString name = user ? user->loginnameValue() : QString();
    return name.isNull() ? QStringLiteral("") : name;
}

int BookingDefaultDisplay::travelTripBookingDefaultDisplay()
{
    const QVariantMap pages = UserDefaultsFile::open()->value(kSettingsKey).toMap();
    const int stored = pages.value(signedInLoginName()).toInt();
    if (UserPermissionCheck::isAllPermissionNotOpen())
        return UserPermission::Supplementary;
    return stored == 0 ? int(UserPermission::Flight) : stored;
}

void BookingDefaultDisplay::setTravelTripBookingDefaultDisplay(int page)
{
    auto settings = UserDefaultsFile::open();
    QVariantMap pages = settings->value(kSettingsKey).toMap();
    pages.insert(signedInLoginName(), page);
    settings->setValue(kSettingsKey, pages);
    UserDefaultsFile::save(*settings);
}

void BookingDefaultDisplay::rederiveWithSavedUserInfo(const UserInfo &saved)
{
    const bool hasPermissions = UserPermissionCheck::hasPermissionData(saved);
    const UserPermission &permission = saved.permissiondata;
    auto opened = [hasPermissions](int type) { return !hasPermissions || type != UserPermission::NotOpened; };

    QList<int> offered;
    if (opened(permission.permissionFlightType()))
        offered.append(UserPermission::Flight);
    if (opened(permission.permissionHotelType()))
        offered.append(UserPermission::Hotel);
    if (opened(permission.permissionCarType()))
        offered.append(UserPermission::Car);
    if (opened(permission.permissionTrainType()))
        offered.append(UserPermission::Train);
    offered.append(UserPermission::Supplementary);

    const int current = travelTripBookingDefaultDisplay();
    if (offered.contains(current) && (offered.size() < 2 || current != UserPermission::Supplementary))
        return;
    setTravelTripBookingDefaultDisplay(offered.first());
}
