#include "DemoFault.h"
#include "DemoSession.h"
#include "FloodServer.h"
#include "HangUpServer.h"
#include "LogCapture.h"
#include "LoginVIPInf.h"
#include "RQHTTPManager.h"
#include "RQHTTPRequest.h"
#include "TVXSingleEntity.h"
#include "RQNotificationCenter.h"
#include "RQReachability.h"
#include "RequestCommomData.h"
#include "SanitizerAllowance.h"
#include "TestSupport.h"
#include "UserDefaultsFile.h"
#include "UserInfo.h"

#include <QCryptographicHash>
#include <QImage>
#include <QJsonArray>
#include <QPointer>
#include <QRegularExpression>
#include <QSettings>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QFile>
#include <gtest/gtest.h>

using tvx::test::waitUntil;

namespace {

// What one request's caller saw.
struct Outcome
{
    int calls = 0;
    bool success = false;
    ResponseData response;
    RQError error;
    bool onGuiThread = false;
};

// A line of /proc/self/status in kB ("VmRSS", "VmHWM"); -1 when absent.
qint64 statusKb(const QByteArray &name)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly | QIODevice::Text))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(name + ':'))
            return line.mid(name.size() + 1).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

class RequestRoadTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(session.isListening()) << qPrintable(session.backend().errorString());
        for (const char *name : {kNotificationKeyTokenInvalid, kNotificationKeyAutoLoginSuccess}) {
            RQNotificationCenter::addObserver(&observer, QString::fromLatin1(name), [this](const RQNotification &note) {
                events.append(note.name);
                if (note.name == QLatin1String(kNotificationKeyTokenInvalid))
                    tokenInvalidTexts.append(note.object.toString());
            });
        }
    }
    void TearDown() override { RQReachability::setStatusOverride(std::nullopt); }

    // The storage address as a session on the server is handed it (uploads need one).
    QString storageAddress()
    {
        return session.backend().storageUploadUrl(session.backend().signIn(QStringLiteral("demo")).value(QLatin1String("accesstoken")).toString());
    }

    std::shared_ptr<Outcome> post(const QString &action, const QVariantMap &parameters = {}, bool needSuffix = true,
                                  bool needRetry = true, const QObject *context = nullptr)
    {
        auto outcome = std::make_shared<Outcome>();
        RQHTTPManager::postURL(action, parameters, needSuffix, needRetry, context ? context : &caller,
                               [this, outcome](bool success, const ResponseData &response, const RQError &error) {
                                   ++outcome->calls;
                                   outcome->success = success;
                                   outcome->response = response;
                                   outcome->error = error;
                                   outcome->onGuiThread = QThread::currentThread() == qApp->thread();
                                   events.append(QStringLiteral("block"));
                               });
        return outcome;
    }

    bool finish(const std::shared_ptr<Outcome> &outcome, int timeoutMs = 8000)
    {
        const bool done = waitUntil([&] { return outcome->calls > 0; }, timeoutMs);
        QTest::qWait(50); // room for a second, wrong call or a late notification
        return done;
    }

    DemoSession session;
    QObject caller;
    QObject observer;
    QStringList events;
    QStringList tokenInvalidTexts;
};

TEST_F(RequestRoadTest, CommonParametersAndAuthenticator)
{
    const QString token = session.signIn();
    const auto outcome = post(QStringLiteral("getUploadStorageURLApp"),
                              {{"platform", "CALLER"}, {"note", "a&b=c+d 中文 ' OR 1=1"}, {"rows", QVariantList{1, 2}},
                               {"filter", QVariantMap{{"k", "v"}}}, {"flag", true}});
    ASSERT_TRUE(finish(outcome));
    EXPECT_EQ(outcome->calls, 1);
    EXPECT_TRUE(outcome->success) << qPrintable(outcome->error.domain());
    EXPECT_TRUE(outcome->onGuiThread);
    EXPECT_EQ(outcome->response.rspData.toString(), session.backend().storageUploadUrl(token));

    const DemoRequestRecord request = session.backend().lastRequest(QStringLiteral("getUploadStorageURLApp"));
    EXPECT_EQ(request.path, "/APPGateway/getUploadStorageURLApp.app");
    const auto user = UserInfo::userInfo();
    ASSERT_TRUE(user);
    EXPECT_EQ(request.field("accesstoken"), token);
    EXPECT_EQ(request.field("employeeId"), user->employeeId);
    EXPECT_EQ(request.field("corpid"), user->corpid);
    EXPECT_EQ(request.hasField("depatementId"), !user->depatementId.isNull());
    EXPECT_TRUE(QRegularExpression("^[0-9a-f]{16}$").match(request.field("machinecode")).hasMatch());
    EXPECT_FALSE(request.field("version").isEmpty());
    EXPECT_EQ(request.field("channelcode"), "APP");
    EXPECT_EQ(request.field("terminalcode"), "iOS");
    EXPECT_EQ(request.field("platform"), "CALLER") << "the caller's key wins";
    EXPECT_EQ(request.field("account"), "demo");
    EXPECT_EQ(request.field("sign"), LoginVIPInf::share()->passwordRSA);
    const QString currentTime = request.field("currenttime");
    EXPECT_TRUE(QRegularExpression("^[0-9]{17}$").match(currentTime).hasMatch());
    const QString expected = QString::fromLatin1(
        QCryptographicHash::hash(("TvxGatewaySalt!" + currentTime).toUtf8(), QCryptographicHash::Md5).toHex().toUpper());
    EXPECT_EQ(request.field("authenticator"), expected);
    EXPECT_EQ(request.field("note"), "a&b=c+d 中文 ' OR 1=1") << "values travel verbatim";
    EXPECT_EQ(request.field("flag"), "1");
    const QJsonObject structured = request.structuredFields();
    EXPECT_EQ(structured.value("rows").toArray().size(), 2);
    EXPECT_EQ(structured.value("filter").toObject().value("k").toString(), "v");
    EXPECT_TRUE(events == QStringList{"block"});
}

TEST_F(RequestRoadTest, SignedOutFormLeavesUserFieldsOut)
{
    session.backend().setSessionCheckEnabled(false);
    const auto first = post(QStringLiteral("getUploadStorageURLApp"));
    ASSERT_TRUE(finish(first));
    const auto second = post(QStringLiteral("getUploadStorageURLApp"));
    ASSERT_TRUE(finish(second));
    const QList<DemoRequestRecord> requests = session.backend().requests(QStringLiteral("getUploadStorageURLApp"));
    ASSERT_EQ(requests.size(), 2);
    for (const char *absent : {"accesstoken", "depatementId", "employeeId", "corpid", "account", "sign"})
        EXPECT_FALSE(requests.first().hasField(QString::fromLatin1(absent))) << absent;
    EXPECT_TRUE(requests.first().hasField("authenticator"));
    // "currenttime" moves on, and the authenticator with it.
    QTest::qWait(5);
    if (requests.at(0).field("currenttime") != requests.at(1).field("currenttime")) {
        EXPECT_NE(requests.at(0).field("authenticator"), requests.at(1).field("authenticator"));
    }
}

TEST_F(RequestRoadTest, AuthenticatorSaltComesFromTheSettings)
{
    UserDefaultsFile::open()->setValue(RequestCommomData::kAuthenticatorSaltSettingsKey, QStringLiteral("AnotherSalt1234"));
    EXPECT_EQ(RequestCommomData::authenticatorWithCurrentTime("20260101120000000"),
              QString::fromLatin1(QCryptographicHash::hash("AnotherSalt123420260101120000000", QCryptographicHash::Md5).toHex().toUpper()));
    // The demo back end still expects its own salt, so the request is refused with its text.
    session.signIn();
    const auto outcome = post(QStringLiteral("getUploadStorageURLApp"));
    ASSERT_TRUE(finish(outcome));
    EXPECT_FALSE(outcome->success);
    EXPECT_FALSE(outcome->error.domain().isEmpty());
}

TEST_F(RequestRoadTest, MobileServiceAndSuffix)
{
    session.signIn();
    const auto mobile = post(QStringLiteral("WjrxbiLwsblwrw@getUserBusiessInfo"), {{"corpid", "TVX-C001"}});
    ASSERT_TRUE(finish(mobile));
    EXPECT_TRUE(mobile->success) << qPrintable(mobile->error.domain());
    EXPECT_EQ(session.backend().lastRequest().path, "/dvmobile/getUserBusiessInfo.app");

    const auto noSuffix = post(QStringLiteral("getUploadStorageURLApp"), {}, false);
    ASSERT_TRUE(finish(noSuffix));
    EXPECT_EQ(session.backend().lastRequest().path, "/APPGateway/getUploadStorageURLApp");
}

TEST_F(RequestRoadTest, SessionInvalidOrEndedCallsTheBlockThenAnnounces)
{
    for (const bool ended : {false, true}) {
        SCOPED_TRACE(ended);
        events.clear();
        tokenInvalidTexts.clear();
        const QString token = session.signIn();
        if (ended)
            session.backend().endSession(token);
        else
            session.backend().invalidateSession(token);
        const auto outcome = post(QStringLiteral("getUploadStorageURLApp"));
        ASSERT_TRUE(finish(outcome));
        EXPECT_FALSE(outcome->success);
        EXPECT_EQ(outcome->response.code, ended ? ResponseData::CodeTokenEnded : ResponseData::CodeTokenInvalid);
        EXPECT_EQ(events, (QStringList{"block", kNotificationKeyTokenInvalid}));
        EXPECT_EQ(tokenInvalidTexts, QStringList{outcome->error.domain()});
        EXPECT_FALSE(outcome->error.domain().isEmpty());
    }
}

TEST_F(RequestRoadTest, ExpiredSessionIsRenewedAndRepeatedOnce)
{
    const QString token = session.signIn();
    session.backend().expireSession(token);
    const auto outcome = post(QStringLiteral("getUploadStorageURLApp"), {{"mine", "1"}});
    ASSERT_TRUE(finish(outcome));
    EXPECT_EQ(outcome->calls, 1);
    EXPECT_TRUE(outcome->success) << qPrintable(outcome->error.domain());
    const QList<DemoRequestRecord> requests = session.backend().requests(QStringLiteral("getUploadStorageURLApp"));
    ASSERT_EQ(requests.size(), 2);
    const QString renewed = session.backend().renewedToken(token);
    EXPECT_FALSE(renewed.isEmpty());
    EXPECT_EQ(requests.at(1).field("accesstoken"), renewed);
    EXPECT_EQ(requests.at(1).field("mine"), "1") << "the repeat carries the caller's own parameters";
    EXPECT_EQ(DemoSession::currentToken(), renewed);
    EXPECT_EQ(events.count(kNotificationKeyAutoLoginSuccess), 1);
    EXPECT_EQ(events.count("block"), 1);
    EXPECT_EQ(events.count(kNotificationKeyTokenInvalid), 0);
}

TEST_F(RequestRoadTest, SecondExpiryEndsTheSession)
{
    session.signIn();
    QJsonObject expired{{"msgType", "E"}, {"rspCode", "AK3333"}, {"rspMsg", "会话已过期"},
                        {"rspData", QJsonObject{{"userInfo", session.backend().signIn("demo")}}}};
    session.backend().scriptReply(QStringLiteral("getUploadStorageURLApp"), expired, 2);
    const auto outcome = post(QStringLiteral("getUploadStorageURLApp"));
    ASSERT_TRUE(finish(outcome));
    EXPECT_EQ(outcome->calls, 1);
    EXPECT_FALSE(outcome->success);
    EXPECT_EQ(session.backend().requestCount(QStringLiteral("getUploadStorageURLApp")), 2);
    EXPECT_EQ(events, (QStringList{kNotificationKeyAutoLoginSuccess, "block", kNotificationKeyTokenInvalid}));
}

TEST_F(RequestRoadTest, ExpiryWithoutRenewalAnnouncesTheEnd)
{
    struct Row
    {
        const char *name;
        bool signedIn;
        bool needRetry;
        bool userInReply;
    };
    for (const Row &row : {Row{"no retry", true, false, true}, Row{"signed out", false, true, true},
                           Row{"no user in reply", true, true, false}}) {
        SCOPED_TRACE(row.name);
        events.clear();
        session.backend().reset();
        DemoSession::signOut();
        if (row.signedIn)
            session.signIn();
        QJsonObject expired{{"msgType", "E"}, {"rspCode", "AK3333"}, {"rspMsg", "会话已过期"}};
        if (row.userInReply)
            expired.insert("userInfo", session.backend().signIn("demo"));
        session.backend().setSessionCheckEnabled(false);
        session.backend().scriptReply(QStringLiteral("getUploadStorageURLApp"), expired, 1);
        const auto outcome = post(QStringLiteral("getUploadStorageURLApp"), {}, true, row.needRetry);
        ASSERT_TRUE(finish(outcome));
        EXPECT_FALSE(outcome->success);
        EXPECT_EQ(session.backend().requestCount(QStringLiteral("getUploadStorageURLApp")), 1);
        EXPECT_EQ(events, (QStringList{"block", kNotificationKeyTokenInvalid}));
    }
}

TEST_F(RequestRoadTest, ParallelExpiriesRenewOnce)
{
    const QString token = session.signIn();
    session.backend().expireSession(token);
    QList<std::shared_ptr<Outcome>> outcomes;
    for (int i = 0; i < 6; ++i)
        outcomes.append(post(QStringLiteral("getUploadStorageURLApp"), {{"n", i}}));
    ASSERT_TRUE(waitUntil([&] {
        return std::all_of(outcomes.cbegin(), outcomes.cend(), [](const auto &o) { return o->calls > 0; });
    }, 15000));
    QTest::qWait(100);
    const QString renewed = session.backend().renewedToken(token);
    for (const auto &outcome : outcomes) {
        EXPECT_EQ(outcome->calls, 1);
        EXPECT_TRUE(outcome->success) << qPrintable(outcome->error.domain());
    }
    EXPECT_EQ(events.count(kNotificationKeyAutoLoginSuccess), 1);
    EXPECT_EQ(events.count(kNotificationKeyTokenInvalid), 0);
    EXPECT_EQ(DemoSession::currentToken(), renewed);
    EXPECT_EQ(session.backend().sessionState(renewed), DemoSessionStore::State::Active);
}

TEST_F(RequestRoadTest, MyBatisFailureAnnouncesOnlyForServerReplies)
{
    session.signIn();
    session.backend().scriptReply(QStringLiteral("getUploadStorageURLApp"),
                                  QJsonObject{{"msgType", "E"}, {"rspCode", "X1"}, {"rspMsg", "org.MyBatisSystemException: boom"}}, 1);
    const auto outcome = post(QStringLiteral("getUploadStorageURLApp"));
    ASSERT_TRUE(finish(outcome));
    EXPECT_FALSE(outcome->success);
    EXPECT_EQ(events, (QStringList{"block", kNotificationKeyTokenInvalid}));

    events.clear();
    session.backend().scriptRawReply(QStringLiteral("getUploadStorageURLApp"), "MyBatisSystemException", 500, "text/html", 1);
    const auto network = post(QStringLiteral("getUploadStorageURLApp"));
    ASSERT_TRUE(finish(network));
    EXPECT_EQ(network->response.code, ResponseData::CodeNetworkError);
    EXPECT_EQ(events, QStringList{"block"});
}

TEST_F(RequestRoadTest, EveryServerFaultEndsInOneClearFailure)
{
    session.signIn();
    RQHTTPManager::shareManager()->setTimeoutInterval(0.4);
    struct Row
    {
        const char *name;
        DemoFault fault;
        qint64 code;
        QString message; // empty: any non-empty text
    };
    const QString timeout = QStringLiteral("请求超时，请检查网络设置");
    const QString serverFailed = QStringLiteral("请求服务器失败, 请重试");
    const QString callFailed = QStringLiteral("接口调用失败，请稍后重试");
    const QList<Row> rows = {
        {"delay past the timeout", DemoFault::delay(2000), ResponseData::CodeNetworkError, timeout},
        {"HTTP 500", DemoFault::httpError(), ResponseData::CodeNetworkError, serverFailed},
        {"connection closed", DemoFault::closeWithoutReply(), ResponseData::CodeNetworkError, serverFailed},
        // A body that is not JSON fails in the client, as the network does.
        {"malformed JSON", DemoFault::malformedJson(), ResponseData::CodeNetworkError, serverFailed},
        {"JSON array", DemoFault::jsonArray(), ResponseData::CodeUnknownType, callFailed},
        {"empty body", DemoFault::emptyBody(), ResponseData::CodeUnknownType, callFailed},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        events.clear();
        session.backend().clearFaults();
        session.backend().injectFault(QStringLiteral("getUploadStorageURLApp"), row.fault, 1);
        const auto outcome = post(QStringLiteral("getUploadStorageURLApp"));
        ASSERT_TRUE(finish(outcome, 6000));
        EXPECT_EQ(outcome->calls, 1);
        EXPECT_FALSE(outcome->success);
        EXPECT_EQ(outcome->response.code, row.code);
        EXPECT_EQ(outcome->error.domain(), row.message);
        if (row.code == ResponseData::CodeNetworkError) {
            EXPECT_EQ(outcome->response.rspMsg, row.message);
        }
        EXPECT_EQ(events, QStringList{"block"});
    }
    // A gateway's page in place of the reply (200, HTML) is no reply either.
    session.backend().clearFaults();
    events.clear();
    session.backend().scriptRawReply(QStringLiteral("getUploadStorageURLApp"), "<html><body>维护中</body></html>", 200,
                                     "text/html", 1);
    const auto page = post(QStringLiteral("getUploadStorageURLApp"));
    ASSERT_TRUE(finish(page));
    EXPECT_FALSE(page->success);
    EXPECT_EQ(page->response.code, ResponseData::CodeNetworkError);
    EXPECT_EQ(page->error.domain(), serverFailed);
    EXPECT_EQ(events, QStringList{"block"});

    // Wrong value types still end in exactly one call, with a text whenever it failed.
    session.backend().clearFaults();
    RQHTTPManager::shareManager()->setTimeoutInterval(10);
    session.backend().injectFault(QStringLiteral("getUserBusiessInfo"), DemoFault::wrongTypes(), 1);
    const auto wrong = post(QStringLiteral("WjrxbiLwsblwrw@getUserBusiessInfo"), {{"corpid", "TVX-C001"}});
    ASSERT_TRUE(finish(wrong));
    EXPECT_EQ(wrong->calls, 1);
    if (!wrong->success) {
        EXPECT_FALSE(wrong->error.domain().isEmpty());
    }
}

TEST_F(RequestRoadTest, NetworkFailureMessages)
{
    // Nothing listens on the port once the back end is closed.
    session.backend().close();
    const auto refused = post(QStringLiteral("getUploadStorageURLApp"));
    ASSERT_TRUE(finish(refused));
    EXPECT_EQ(refused->error.domain(), "请求服务器失败, 请重试");
    EXPECT_EQ(refused->response.msgType, "E");
    EXPECT_EQ(refused->response.code, ResponseData::CodeNetworkError);

    RQReachability::setStatusOverride(RQReachability::Status::NotReachable);
    const auto offline = post(QStringLiteral("getUploadStorageURLApp"));
    ASSERT_TRUE(finish(offline));
    EXPECT_EQ(offline->error.code(), -1009);
    EXPECT_EQ(offline->error.domain(), "当前网络状况不佳，请检查网络设置");
    EXPECT_EQ(events, (QStringList{"block", "block"})) << "network failures announce nothing";

    struct Row
    {
        QNetworkReply::NetworkError error;
        bool timedOut;
        int code;
    };
    RQReachability::setStatusOverride(RQReachability::Status::Reachable);
    for (const Row &row : {Row{QNetworkReply::OperationCanceledError, true, -1001}, Row{QNetworkReply::TimeoutError, false, -1001},
                           Row{QNetworkReply::TemporaryNetworkFailureError, false, -1009},
                           Row{QNetworkReply::ConnectionRefusedError, false, -1004},
                           Row{QNetworkReply::InternalServerError, false, -1011}}) {
        EXPECT_EQ(RQHTTPManager::networkErrorCode(row.error, row.timedOut, false), row.code) << row.error;
    }
}

// A reply past the road's cap ends the request with the road's clear error and is not held:
// the process grows by less than 120 MB (the cap and the buffers on its way) while a reply
// announcing 1 GB, or one without end, comes in. A gigabyte, so that the loopback's socket
// buffers (tens of megabytes) never take the whole body.
TEST_F(RequestRoadTest, AReplyPastTheCapEndsInTheClearErrorAndIsNotHeld)
{
    struct Row
    {
        const char *name;
        qint64 length; // -1: never ends
    };
    for (const Row &row : {Row{"1 GB", 1024LL * 1024 * 1024}, Row{"never ends", -1}}) {
        SCOPED_TRACE(row.name);
        tvx::test::FloodServer server(row.length);
        ASSERT_TRUE(server.isListening());
        // The peak of the resident memory starts again from now ("5" to clear_refs), and is
        // also sampled in case the kernel does not take it.
        QFile clear(QStringLiteral("/proc/self/clear_refs"));
        const bool peakCleared = clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
        clear.close();
        const qint64 startKb = statusKb("VmRSS");
        qint64 sampledPeak = startKb;
        QTimer sampler;
        QObject::connect(&sampler, &QTimer::timeout, [&] { sampledPeak = qMax(sampledPeak, statusKb("VmRSS")); });
        sampler.start(5);
        tvx::test::LogCapture log;

        const auto outcome = post(QStringLiteral("http://127.0.0.1:%1/flood").arg(server.serverPort()));
        ASSERT_TRUE(finish(outcome, 30000));
        sampler.stop();
        EXPECT_EQ(outcome->calls, 1);
        EXPECT_FALSE(outcome->success);
        EXPECT_EQ(outcome->error.code(), -1103);
        EXPECT_EQ(outcome->error.domain(), "请求服务器失败, 请重试");
        EXPECT_EQ(outcome->response.code, ResponseData::CodeNetworkError);
        EXPECT_EQ(outcome->response.rspMsg, "请求服务器失败, 请重试");
        EXPECT_TRUE(log.lines().filter(QStringLiteral("was cut off")).size() == 1) << log.lines().join('\n').toStdString();
        const qint64 boundKb = 120 * 1024 + tvx::test::sanitizerQuarantineBytes() / 1024;
        EXPECT_LT(sampledPeak - startKb, boundKb) << "from " << startKb << " kB";
        if (peakCleared) {
            EXPECT_LT(statusKb("VmHWM") - startKb, boundKb) << "from " << startKb << " kB";
        }
        if (row.length > 0) {
            EXPECT_LT(server.sent(), row.length) << "refused at its announced length, not read to its end";
        } else {
            EXPECT_GT(server.sent(), RQHTTPManager::kMaxReplyBytes);
        }
        EXPECT_EQ(events, QStringList{"block"});
        events.clear();
    }
}

// The server took the request and hung up before answering: the network does not send it again
// by itself (the server may have carried it out), the request arrives once, and its caller
// hears the road's failure and decides. On a new connection or one kept alive from an answered
// request, closed or reset, for a form post and an upload alike.
TEST_F(RequestRoadTest, ARequestTheServerHungUpOnArrivesOnceAndFails)
{
    QImage picture(16, 16, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    for (const bool upload : {false, true}) {
        for (const bool keptAlive : {false, true}) {
            for (const HangUpServer::HangUp hangUp : {HangUpServer::HangUp::Close, HangUpServer::HangUp::Reset}) {
                SCOPED_TRACE(std::string(upload ? "upload" : "post") + (keptAlive ? ", kept-alive connection" : ", new connection")
                             + (hangUp == HangUpServer::HangUp::Reset ? ", reset" : ", closed"));
                HangUpServer server(keptAlive ? 1 : 0, hangUp);
                ASSERT_TRUE(server.isListening());
                if (keptAlive) {
                    const auto answered = post(server.baseUrl() + QStringLiteral("/APPGateway/queryAppVersionApp.app"));
                    ASSERT_TRUE(finish(answered));
                    ASSERT_TRUE(answered->success) << qPrintable(answered->error.domain());
                }
                auto outcome = std::make_shared<Outcome>();
                if (upload) {
                    RQHTTPManager::postAbsoluteURL(server.baseUrl() + QStringLiteral("/storage/upload?token=t"), picture, &caller,
                                                   [outcome](bool success, const ResponseData &response, const RQError &error) {
                                                       ++outcome->calls;
                                                       outcome->success = success;
                                                       outcome->response = response;
                                                       outcome->error = error;
                                                   });
                } else {
                    outcome = post(server.baseUrl() + QStringLiteral("/APPGateway/creatTripPlanApp.app"), {{"tripname", "杭州客户拜访"}});
                }
                ASSERT_TRUE(finish(outcome));
                // Room for a repeat that comes late.
                QTest::qWait(200);
                EXPECT_EQ(outcome->calls, 1);
                EXPECT_FALSE(outcome->success);
                EXPECT_EQ(outcome->response.code, ResponseData::CodeNetworkError);
                EXPECT_EQ(outcome->error.domain(), "请求服务器失败, 请重试");
                const QList<HangUpServer::Arrival> arrivals = server.arrivals();
                ASSERT_EQ(arrivals.size(), keptAlive ? 2 : 1);
                EXPECT_EQ(arrivals.last().method, "POST");
                EXPECT_EQ(arrivals.last().path, upload ? "/storage/upload?token=t" : "/APPGateway/creatTripPlanApp.app");
                EXPECT_EQ(arrivals.last().connection, 1) << "sent on the connection the first reply kept alive";
                EXPECT_EQ(server.connectionCount(), 1);
            }
        }
    }
    // A request after the failures still goes out and is answered.
    HangUpServer answering(1, HangUpServer::HangUp::Close);
    const auto after = post(answering.baseUrl() + QStringLiteral("/APPGateway/queryAppVersionApp.app"));
    ASSERT_TRUE(finish(after));
    EXPECT_TRUE(after->success) << qPrintable(after->error.domain());
}

TEST_F(RequestRoadTest, GoneCallerIsNotCalled)
{
    session.signIn();
    session.backend().injectFault(QStringLiteral("getUploadStorageURLApp"), DemoFault::delay(300), 1);
    auto screen = std::make_unique<QObject>();
    const auto outcome = post(QStringLiteral("getUploadStorageURLApp"), {}, true, true, screen.get());
    screen.reset();
    EXPECT_FALSE(waitUntil([&] { return outcome->calls > 0; }, 1200));
    EXPECT_EQ(session.backend().requestCount(QStringLiteral("getUploadStorageURLApp")), 1);
}

TEST_F(RequestRoadTest, CancelEndsInOneFailure)
{
    session.signIn();
    session.backend().injectFault(QStringLiteral("getUploadStorageURLApp"), DemoFault::delay(2000), 1);
    auto outcome = std::make_shared<Outcome>();
    QPointer<RQHTTPTask> task = RQHTTPManager::postURL(QStringLiteral("getUploadStorageURLApp"), {}, &caller,
                                                       [outcome](bool success, const ResponseData &, const RQError &error) {
                                                           ++outcome->calls;
                                                           outcome->success = success;
                                                           outcome->error = error;
                                                       });
    ASSERT_TRUE(task);
    QTest::qWait(100);
    task->cancel();
    ASSERT_TRUE(finish(outcome));
    EXPECT_EQ(outcome->calls, 1);
    EXPECT_FALSE(outcome->success);
    EXPECT_FALSE(outcome->error.domain().isEmpty());
}

TEST_F(RequestRoadTest, PostFromAnotherThreadCompletesOnTheGuiThread)
{
    session.signIn();
    auto outcome = std::make_shared<Outcome>();
    QThread *worker = QThread::create([this, outcome] {
        RQHTTPManager::postURL(QStringLiteral("getUploadStorageURLApp"), {}, &caller,
                               [outcome](bool success, const ResponseData &, const RQError &) {
                                   ++outcome->calls;
                                   outcome->success = success;
                                   outcome->onGuiThread = QThread::currentThread() == qApp->thread();
                               });
    });
    worker->start();
    ASSERT_TRUE(finish(outcome));
    worker->wait();
    delete worker;
    EXPECT_TRUE(outcome->success);
    EXPECT_TRUE(outcome->onGuiThread);
}

TEST_F(RequestRoadTest, ImageUploadAsMultipartWithWholeProgress)
{
    QImage image(900, 700, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb((x * 7 + y) % 256, (y * 13) % 256, (x ^ y) % 256)); // noise keeps the JPEG large
    auto outcome = std::make_shared<Outcome>();
    QList<double> progress;
    RQHTTPManager::postAbsoluteURL(
        storageAddress(), image, &caller,
        [outcome](bool success, const ResponseData &response, const RQError &error) {
            ++outcome->calls;
            outcome->success = success;
            outcome->response = response;
            outcome->error = error;
        },
        [&progress](double percent) { progress.append(percent); });
    ASSERT_TRUE(finish(outcome));
    EXPECT_EQ(outcome->calls, 1);
    EXPECT_TRUE(outcome->success) << qPrintable(outcome->error.domain());
    EXPECT_EQ(outcome->response.code, ResponseData::CodeSuccess);

    const DemoRequestRecord request = session.backend().lastRequest(DemoBackend::StorageUploadAction);
    const DemoHttpRequest::Part *part = request.part(QStringLiteral("qdr_storage_file"));
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->fileName, "iOS.jpeg");
    EXPECT_EQ(part->contentType, "image/jpeg");
    EXPECT_TRUE(part->data.startsWith("\xFF\xD8"));
    EXPECT_FALSE(request.hasField("accesstoken")) << "no common parameters on the storage road";

    ASSERT_FALSE(progress.isEmpty());
    EXPECT_EQ(progress.last(), 100.0);
    for (qsizetype i = 0; i < progress.size(); ++i) {
        EXPECT_EQ(progress.at(i), std::floor(progress.at(i)));
        // Every report of the network is passed on, a repeated whole percentage too.
        if (i > 0) {
            EXPECT_GE(progress.at(i), progress.at(i - 1));
        }
    }
}

TEST_F(RequestRoadTest, AnUploadWhoseCallerWentReportsNoMoreProgressNorItsEnd)
{
    QImage image(900, 700, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb((x * 7 + y) % 256, (y * 13) % 256, (x ^ y) % 256)); // noise keeps the JPEG large
    // The caller goes at the first progress, as a screen closed while its pictures upload.
    auto *leaving = new QObject;
    int progressCalls = 0;
    int endCalls = 0;
    RQHTTPManager::postAbsoluteURL(
        storageAddress(), image, leaving,
        [&endCalls](bool, const ResponseData &, const RQError &) { ++endCalls; },
        [&progressCalls, &leaving](double) {
            ++progressCalls;
            delete leaving;
            leaving = nullptr;
        });
    ASSERT_TRUE(tvx::test::waitUntil([&] { return session.backend().requestCount(DemoBackend::StorageUploadAction) == 1; }));
    // A second upload sent after it has ended once the first one's reply is in.
    auto after = std::make_shared<Outcome>();
    RQHTTPManager::postAbsoluteURL(storageAddress(), QImage(2, 2, QImage::Format_RGB32), &caller,
                                   [after](bool success, const ResponseData &, const RQError &) {
                                       ++after->calls;
                                       after->success = success;
                                   });
    ASSERT_TRUE(finish(after));
    EXPECT_TRUE(after->success);
    EXPECT_EQ(progressCalls, 1);
    EXPECT_EQ(endCalls, 0);
}

TEST_F(RequestRoadTest, UploadFailures)
{
    struct Row
    {
        const char *name;
        QString url;
    };
    for (const Row &row : {Row{"empty", QString()}, Row{"relative", "storage/upload"}}) {
        SCOPED_TRACE(row.name);
        auto outcome = std::make_shared<Outcome>();
        EXPECT_EQ(RQHTTPManager::postAbsoluteURL(row.url, QImage(2, 2, QImage::Format_RGB32), &caller,
                                                 [outcome](bool success, const ResponseData &response, const RQError &error) {
                                                     ++outcome->calls;
                                                     outcome->success = success;
                                                     outcome->response = response;
                                                     outcome->error = error;
                                                 }),
                  nullptr);
        ASSERT_TRUE(finish(outcome));
        EXPECT_EQ(outcome->calls, 1);
        EXPECT_FALSE(outcome->success);
        EXPECT_EQ(outcome->response.code, 0);
        EXPECT_EQ(outcome->response.msgType, "E");
        EXPECT_EQ(outcome->error.code(), -1);
        EXPECT_EQ(outcome->error.domain(), "参数异常");
    }

    session.backend().scriptRawReply(DemoBackend::StorageUploadAction, R"({"code":"500","msg":"failed"})", 200,
                                     "application/json", 1);
    auto refused = std::make_shared<Outcome>();
    RQHTTPManager::postAbsoluteURL(storageAddress(), QImage(2, 2, QImage::Format_RGB32), &caller,
                                   [refused](bool success, const ResponseData &response, const RQError &error) {
                                       ++refused->calls;
                                       refused->success = success;
                                       refused->response = response;
                                       refused->error = error;
                                   });
    ASSERT_TRUE(finish(refused));
    EXPECT_FALSE(refused->success);
    EXPECT_EQ(refused->response.rspCode, "500");
    EXPECT_EQ(refused->error.domain(), "failed");
}

TEST_F(RequestRoadTest, LogsCarryNoSecrets)
{
    const QString token = session.signIn();
    session.backend().expireSession(token);
    // Everything the road logs while a signed-in user's session is renewed.
    QStringList log;
    {
        const tvx::test::LogCapture capture;
        const auto outcome = post(QStringLiteral("getUploadStorageURLApp"), {{"password", "demo123"}});
        const bool done = finish(outcome);
        log = capture.lines();
        ASSERT_TRUE(done);
    }
    const DemoRequestRecord request = session.backend().lastRequest(QStringLiteral("getUploadStorageURLApp"));
    const QStringList secrets = {token, DemoSession::currentToken(), request.field("sign"), request.field("authenticator"),
                                 QStringLiteral("demo123"), QStringLiteral("TvxGatewaySalt!")};
    ASSERT_FALSE(log.isEmpty()) << "the road logs each request";
    for (const QString &line : std::as_const(log)) {
        for (const QString &secret : secrets)
            EXPECT_FALSE(!secret.isEmpty() && line.contains(secret)) << qPrintable(line);
    }
}

TEST_F(RequestRoadTest, RequestLogIsOffUntilARuleTurnsItOn)
{
    if (qEnvironmentVariableIsSet("QT_LOGGING_RULES"))
        GTEST_SKIP() << "QT_LOGGING_RULES decides the log here";
    for (const bool turnedOn : {false, true}) {
        SCOPED_TRACE(turnedOn);
        const tvx::test::LogCapture capture(turnedOn ? QStringLiteral("tvx.network.info=true") : QString());
        const auto outcome = post(QStringLiteral("queryAppVersionApp"));
        ASSERT_TRUE(finish(outcome));
        const QStringList lines = capture.lines("tvx.network");
        if (turnedOn) {
            ASSERT_EQ(lines.size(), 1);
            EXPECT_TRUE(lines.first().startsWith(QStringLiteral("queryAppVersionApp code"))) << qPrintable(lines.first());
        } else {
            EXPECT_TRUE(lines.isEmpty()) << qPrintable(lines.join(QLatin1Char(10)));
        }
    }
}


TEST_F(RequestRoadTest, CancelAllEndsQueuedAndWaitingRequestsOnceAndLaterPostsStillWork)
{
    session.signIn();
    session.backend().injectFault(QStringLiteral("queryAppVersionApp"), DemoFault::delay(3000));
    const auto first = post(QStringLiteral("queryAppVersionApp"));
    const auto second = post(QStringLiteral("queryAppVersionApp"));
    ASSERT_TRUE(waitUntil([this] { return session.backend().requests(QStringLiteral("queryAppVersionApp")).size() == 2; }));

    RQHTTPManager::shareManager()->cancelAllOperations();
    ASSERT_TRUE(finish(first, 1000));
    ASSERT_TRUE(finish(second, 1000));
    for (const auto &outcome : {first, second}) {
        EXPECT_EQ(outcome->calls, 1);
        EXPECT_FALSE(outcome->success);
        EXPECT_EQ(outcome->error.code(), -999);
    }
    EXPECT_FALSE(events.contains(QString::fromLatin1(kNotificationKeyTokenInvalid)));

    // Nothing left to cancel: a second call is harmless, and the road carries on.
    RQHTTPManager::shareManager()->cancelAllOperations();
    session.backend().clearFaults();
    const auto after = post(QStringLiteral("logOperationApp"));
    ASSERT_TRUE(finish(after));
    EXPECT_EQ(after->calls, 1);
    EXPECT_EQ(after->error.code() == -999, false);
}

TEST_F(RequestRoadTest, ResetManagerDropsItsRequestsAndTimersUncalled)
{
    session.backend().injectFault(QStringLiteral("queryAppVersionApp"), DemoFault::delay(3000), 1);
    const auto dropped = post(QStringLiteral("queryAppVersionApp"));
    ASSERT_TRUE(waitUntil([this] { return !session.backend().requests(QStringLiteral("queryAppVersionApp")).isEmpty(); }));
    QPointer<RQHTTPManager> ended = RQHTTPManager::shareManager();
    bool timerFired = false;
    QTimer::singleShot(0, ended.data(), [&timerFired] { timerFired = true; });

    RQHTTPManager::resetShareManager();
    EXPECT_FALSE(ended);
    EXPECT_EQ(dropped.use_count(), 1) << "the caller's block is gone with its request";
    QCoreApplication::processEvents();
    EXPECT_FALSE(timerFired);
    EXPECT_EQ(dropped->calls, 0);

    // The next manager starts with the default settings and carries on.
    EXPECT_EQ(RQHTTPManager::shareManager()->timeoutInterval(), RQHTTPManager::kDefaultTimeoutInterval);
    const auto after = post(QStringLiteral("queryAppVersionApp"));
    ASSERT_TRUE(finish(after));
    EXPECT_EQ(after->calls, 1);
    EXPECT_TRUE(after->success) << qPrintable(after->error.domain());
    EXPECT_EQ(dropped->calls, 0);
}

TEST_F(RequestRoadTest, ImageUploadToTheStorageAddressGivesTheFileCode)
{
    std::optional<std::pair<bool, UploadImageResponseData>> result;
    std::optional<QString> refusal;
    RQHTTPRequest::requestUpLoadImage(QImage(), &caller, [&refusal](bool success, const UploadImageResponseData &, const RQError &error) {
        refusal = success ? QString() : error.domain();
    });
    EXPECT_EQ(refusal.value_or(QString()), "传入参数错误");

    TVXSingleEntity::share().setStorageUrlString(storageAddress());
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    RQHTTPRequest::requestUpLoadImage(image, &caller, [&result](bool success, const UploadImageResponseData &data, const RQError &) {
        result = std::make_pair(success, data);
    });
    ASSERT_TRUE(waitUntil([&] { return result.has_value(); }));
    EXPECT_TRUE(result->first);
    EXPECT_TRUE(result->second.fileCode.startsWith("TVXF"));
    EXPECT_TRUE(result->second.fileUrl.endsWith(result->second.fileCode));
    ASSERT_EQ(session.backend().storedFiles().size(), 1);
    EXPECT_TRUE(session.backend().storedFiles().first().data.startsWith("\xFF\xD8")); // JPEG
}

} // namespace
