#include "DemoSession.h"

#include "LoginVIPInf.h"
#include "RQHTTPManager.h"
#include "RequestCommomData.h"
#include "RQReachability.h"
#include "TestReset.h"
#include "UserInfo.h"
#include "_UserPrivateInfo.h"

#include <QJsonObject>

#include <optional>

namespace {

// What the request road keeps for the whole process goes between tests, as in a new process:
// requests still under way (their blocks uncalled) and timers tied to the manager, the
// timeout set here, the remembered user and credentials, and the addresses worked out from
// the settings (the profile itself is emptied after the hooks).
const tvx::test::ResetHookRegistration demoSessionRoadReset([] {
    RQHTTPManager::resetShareManager();
    RQReachability::setStatusOverride(std::nullopt);
    _UserPrivateInfo::reset();
    RequestCommomData::reloadShare();
});

} // namespace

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

QString DemoSession::fileApprovingBill(const QString &amount)
{
    DemoBillLedger::Bill bill;
    bill.billInfoId = QStringLiteral("BT-301");
    bill.loginName = QStringLiteral("demo");
    bill.corpId = QStringLiteral("TVX-C001");
    bill.status = QStringLiteral("approving");
    bill.data = QJsonObject{{QStringLiteral("billName"), QStringLiteral("差旅费报销单")},
                            {QStringLiteral("amount"), amount},
                            {QStringLiteral("memo"), QStringLiteral("杭州合作伙伴签约")},
                            {QStringLiteral("createTime"), QStringLiteral("2026-12-14 09:30:00")}};
    return m_backend->bills().store(bill);
}
