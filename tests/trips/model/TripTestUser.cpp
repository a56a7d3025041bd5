#include "TripTestUser.h"

#include "RQClock.h"
#include "RQServerTime.h"
#include "UserInfo.h"

void signInTripUser(const QString &loginName, const QString &idCard)
{
    UserInfo user;
    user.ID = loginName + QStringLiteral("-id");
    user.setLoginname(loginName);
    user.name = QStringLiteral("张三");
    user.employeeId = loginName + QStringLiteral("-emp");
    user.empIdCardNo = idCard;
    user.empMobileNo = QStringLiteral("13800138000");
    user.depatementId = QStringLiteral("D01");
    user.depatementName = QStringLiteral("市场部");
    user.accesstoken = QStringLiteral("token");
    LoginVIPInf credentials;
    credentials.username = loginName;
    credentials.setPassword(QStringLiteral("demo123"));
    user.saveUserInfoAndLoginVIPInf(credentials);
}

void pinClocks(const QDateTime &moment)
{
    RQClock::setFixedNow(moment);
    RQServerTime::updateServerTime(moment);
}

void unpinClocks()
{
    RQClock::reset();
    RQServerTime::updateServerTime();
}
