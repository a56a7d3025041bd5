#include "RQPersonSettingEntity.h"

#include "UserInfo.h"

RQPersonSettingEntity::RQPersonSettingEntity()
{
    const std::optional<UserInfo> user = UserInfo::userInfo();
    if (!user)
        return;
    photoUrl = user->imgUrl;
    email = user->email;
    userName = user->name;
    phone = user->empMobileNo;
    idCard = user->empIdCardNo;
    deptName = user->depatementName;
    firstName = user->firstName;
    secondName = user->secondName;
    nationality = user->nationality;
    // The code goes with the name, so that a later request never pairs a name with no code.
    nationalityKey = user->nationalityKey;
    birthday = user->birthday;
    gender = user->gender;
}

QString RQPersonSettingEntity::genderText(const QString &gender)
{
    return gender == QLatin1String("M") || gender == QStringLiteral("男") ? QStringLiteral("男") : QStringLiteral("女");
}
