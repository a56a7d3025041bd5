#include "DemoSession.h"

#include "LoginVIPInf.h"
#include "RQHTTPManager.h"
#include "RequestCommomData.h"
#include "UserInfo.h"

DemoSession::DemoSession() : m_backend(std::make_unique<DemoBackend>())
{
    if (!m_backend->listen(0))
        return;
    const QString host = QStringLiteral("http://127.0.0.1");
    const QString port = QString::number(m_backend->port());
    RequestCommomData::saveAndUpdateGatewayIP(host, port, host, port);
    RQHTTPManager::shareManager()->setTimeoutInterval(10);
}

DemoSession::~DemoSession()
{
    m_backend->close();
}

QString DemoSession::signIn(const QString &loginName, const QString &password)
{
    const QJsonObject record = m_backend->signIn(loginName);
    UserInfo user;
    user.mapJsonDictionary(record);
    LoginVIPInf credentials;
    credentials.username = loginName;
    credentials.setPassword(password);
    user.saveUserInfoAndLoginVIPInf(credentials);
    return currentToken();
}

QString DemoSession::currentToken()
{
    const auto user = UserInfo::userInfo();
    return user ? user->accesstoken : QString();
}

void DemoSession::signOut()
{
    UserInfo::deleteUserInfo();
    LoginVIPInf::deleteLoginVIPInf();
}
