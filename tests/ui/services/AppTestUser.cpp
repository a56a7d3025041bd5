#include "AppTestUser.h"

#include "LoginVIPInf.h"
#include "UserInfo.h"

namespace apptest {

void signIn(const QString &employeeId, const QString &name, const Flags &flags, const QString &pushflag)
{
    UserInfo user;
    user.employeeId = employeeId;
    user.ID = employeeId;
    user.name = name;
    user.pushflag = pushflag;
    user.accesstoken = QStringLiteral("token-") + employeeId;
    user.permissiondata.setFlightflag(flags.flight);
    user.permissiondata.setHotelflag(flags.hotel);
    user.permissiondata.setCarflag(flags.car);
    user.permissiondata.setTrainflag(flags.train);
    LoginVIPInf credentials;
    credentials.username = QStringLiteral("demo");
    credentials.setPassword(QStringLiteral("demo123"));
    user.saveUserInfoAndLoginVIPInf(credentials);
}

void signOut()
{
    UserInfo::deleteUserInfo();
    LoginVIPInf::deleteLoginVIPInf();
}

} // namespace apptest
