// The demo back end's side of the request road: paths, envelope, authenticator and the
// actions that need no login.
#include "DemoBackend.h"
#include "DemoEnvelope.h"
#include "DemoTestClient.h"
#include "TestSupport.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Each test starts with its own listening backend and an empty request log, which the tests that
// count requests rely on. The client is declared after the backend it is built from.
class DemoProtocolTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(backend.listen()) << qPrintable(backend.errorString()); }

    DemoBackend backend;
    DemoTestClient client{backend};
};

// Two servers run at the same time, so a default backend cannot be using one fixed port.
TEST_F(DemoProtocolTest, ListensOnAFreeLoopbackPort)
{
    EXPECT_NE(backend.port(), 0);
    EXPECT_EQ(backend.baseUrl(), QStringLiteral("http://127.0.0.1:%1").arg(backend.port()));
    DemoBackend second;
    ASSERT_TRUE(second.listen());
    EXPECT_NE(second.port(), backend.port());
}

TEST_F(DemoProtocolTest, SuccessEnvelopeCarriesTypeCodeMessageDataAndServerTime)
{
    // The server's time must fall between two readings of the same clock, taken before the request
    // and after the reply. Milliseconds since 1970 fit exactly into a double, so the comparison
    // loses nothing.
    const qint64 before = QDateTime::currentMSecsSinceEpoch();
    const auto result = client.post(QStringLiteral("queryAppVersionApp"),
                                    {{QStringLiteral("apptype"), QStringLiteral("1")}, {QStringLiteral("loginname"), QString()}});
    ASSERT_TRUE(result.finished);
    EXPECT_EQ(result.status, 200);
    const QJsonObject envelope = result.json();
    EXPECT_EQ(envelope.value(QLatin1String("msgType")).toString(), QStringLiteral("N"));
    // Written out here, and not taken from DemoEnvelope, so that a change of the constant cannot
    // silently change what is sent over the wire.
    EXPECT_EQ(envelope.value(QLatin1String("rspCode")).toString(), QStringLiteral("000000"));
    EXPECT_FALSE(envelope.value(QLatin1String("rspMsg")).toString().isEmpty());
    const double rspTime = envelope.value(QLatin1String("rspTime")).toDouble();
    EXPECT_GE(rspTime, double(before));
    EXPECT_LE(rspTime, double(QDateTime::currentMSecsSinceEpoch()));
    // The version reply is the fixture the tests can read too.
    EXPECT_EQ(result.rspData(), backend.fixture(QStringLiteral("app-version-latest.json")).value(QLatin1String("rspData")).toObject());
    EXPECT_EQ(result.rspData().value(QLatin1String("vesion")).toString(), QStringLiteral("1.0.0"));
}

// The last argument of post chooses the mobile path. The same action is then reached under two
// services, and the log is read in the order of arrival.
TEST_F(DemoProtocolTest, GatewayAndMobilePathsNameTheActionAndService)
{
    client.post(QStringLiteral("queryAppVersionApp"));
    client.post(QStringLiteral("queryAppVersionApp"), {}, true);
    const QList<DemoRequestRecord> log = backend.requests(QStringLiteral("queryAppVersionApp"));
    ASSERT_EQ(log.size(), 2);
    EXPECT_EQ(log.at(0).service, QStringLiteral("APPGateway"));
    EXPECT_EQ(log.at(0).path, QStringLiteral("/APPGateway/queryAppVersionApp.app"));
    EXPECT_EQ(log.at(1).service, QStringLiteral("dvmobile"));
    EXPECT_EQ(log.at(1).path, QStringLiteral("/dvmobile/queryAppVersionApp.app"));
    // A log entry also holds the result code that was answered, not only what was received.
    EXPECT_EQ(log.at(1).rspCode, QStringLiteral("000000"));
}

// Three levels of failure: an unknown action is a normal HTTP 200 with an error envelope, an
// unknown path is a 404 that still carries an envelope, and a wrong method is a 405.
TEST_F(DemoProtocolTest, UnknownActionAndUnknownPathFailWithAClearMessage)
{
    const auto unknown = client.post(QStringLiteral("noSuchActionApp"));
    EXPECT_EQ(unknown.status, 200);
    EXPECT_EQ(unknown.json().value(QLatin1String("msgType")).toString(), QStringLiteral("E"));
    EXPECT_EQ(unknown.rspCode(), DemoEnvelope::UnknownAction);
    EXPECT_TRUE(unknown.json().value(QLatin1String("rspMsg")).toString().contains(QLatin1String("noSuchActionApp")));

    // start takes a full address, which is needed here because post builds its address from the
    // action name.
    const auto wrongPath = client.wait(client.start(backend.baseUrl() + QStringLiteral("/elsewhere/x.app"), client.commonFields()));
    EXPECT_EQ(wrongPath.status, 404);
    EXPECT_EQ(wrongPath.rspCode(), DemoEnvelope::UnknownAction);

    const auto get = client.get(backend.gatewayUrl(QStringLiteral("queryAppVersionApp")));
    EXPECT_EQ(get.status, 405);
}

// The expected value is computed here from the literal text: salt and time joined without a
// separator, hashed, and written as 32 upper-case hex digits. Anything else that signs requests
// has to follow the same order and case.
TEST_F(DemoProtocolTest, AuthenticatorIsUpperCaseMd5OfSaltAndCurrentTime)
{
    const QString time = QStringLiteral("20261213093015123");
    const QByteArray expected = QCryptographicHash::hash("TvxGatewaySalt!20261213093015123", QCryptographicHash::Md5).toHex().toUpper();
    EXPECT_EQ(backend.authenticatorFor(time), QString::fromLatin1(expected));
    // Fifteen characters include the closing exclamation mark, which is part of the salt and easy
    // to lose when copying it.
    EXPECT_EQ(DemoBackendConfig::defaultSalt().size(), 15);
}

// Every refused row departs from the valid one in a single point. The time is a fixed text and not
// the current moment, so the valid row must be accepted whatever the clock says.
TEST_F(DemoProtocolTest, RequestsWithoutAValidAuthenticatorAreRejected)
{
    const QString time = QStringLiteral("20261213093015123");
    const QString good = backend.authenticatorFor(time);
    // Built just like a valid authenticator, with the same time, hash and case, so only the salt
    // can be the reason for the refusal.
    const QString otherSalt = QString::fromLatin1(
        QCryptographicHash::hash("OtherGatewaySalt" + time.toLatin1(), QCryptographicHash::Md5).toHex().toUpper());
    struct Row {
        const char *name;
        DemoTestClient::Fields fields;
        bool accepted;
    };
    // "other time" differs by one millisecond, ending in 124 instead of 123. That is enough to
    // change the hash, which ties an authenticator to exactly the time sent with it.
    const Row rows[] = {
        {"valid", {{"currenttime", time}, {"authenticator", good}}, true},
        {"missing authenticator", {{"currenttime", time}}, false},
        {"missing time", {{"authenticator", good}}, false},
        {"lower case", {{"currenttime", time}, {"authenticator", good.toLower()}}, false},
        {"other time", {{"currenttime", QStringLiteral("20261213093015124")}, {"authenticator", good}}, false},
        {"other salt", {{"currenttime", time}, {"authenticator", otherSalt}}, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // Sends only the fields of the row. post would add the common fields, and those already
        // carry a valid time and authenticator.
        const auto result = client.wait(client.start(backend.gatewayUrl(QStringLiteral("queryAppVersionApp")), row.fields));
        ASSERT_TRUE(result.finished);
        if (row.accepted) {
            EXPECT_EQ(result.rspCode(), DemoEnvelope::Success);
        } else {
            EXPECT_EQ(result.json().value(QLatin1String("msgType")).toString(), QStringLiteral("E"));
            EXPECT_EQ(result.rspCode(), DemoEnvelope::AuthenticatorRejected);
        }
    }
}

// Two backends with different salts run side by side. A client signs with the salt of the backend
// it was built from, but start can send its request to the other one.
TEST_F(DemoProtocolTest, SaltComesFromTheConfiguration)
{
    DemoBackendConfig config;
    config.salt = QStringLiteral("AnotherSalt1234");
    DemoBackend other(config);
    ASSERT_TRUE(other.listen());
    DemoTestClient otherClient(other);
    const QString time = QStringLiteral("20261213093015123");
    EXPECT_NE(other.authenticatorFor(time), backend.authenticatorFor(time));
    // Succeeds only if the client takes the salt from its backend and does not assume the default.
    EXPECT_EQ(otherClient.post(QStringLiteral("queryAppVersionApp")).rspCode(), DemoEnvelope::Success);

    // The same address with an authenticator made from the default salt must fail, so the
    // configured salt replaces the default and is not merely accepted next to it.
    const auto withDefaultSalt = client.wait(client.start(other.gatewayUrl(QStringLiteral("queryAppVersionApp")),
                                                          {{"currenttime", time}, {"authenticator", backend.authenticatorFor(time)}}));
    EXPECT_EQ(withDefaultSalt.rspCode(), DemoEnvelope::AuthenticatorRejected);

    other.setAuthenticatorCheckEnabled(false);
    // With the check switched off even a request without any fields gets through, which lets other
    // tests send bodies written by hand.
    const auto unchecked = client.wait(client.start(other.gatewayUrl(QStringLiteral("queryAppVersionApp")), {}));
    EXPECT_EQ(unchecked.rspCode(), DemoEnvelope::Success);
}

// Nobody is signed in here. The Chinese texts must come out of the log exactly as they went in, so
// encoding and decoding have to agree on UTF-8.
TEST_F(DemoProtocolTest, OperationLogIsAcceptedWithoutSessionAndLogged)
{
    const auto result = client.post(QStringLiteral("logOperationApp"),
                                    {{"typeCode", "L00001"}, {"typeName", "登录"}, {"reportValue", "张伟登录系统"}});
    EXPECT_EQ(result.rspCode(), DemoEnvelope::Success);
    const DemoRequestRecord record = backend.lastRequest(QStringLiteral("logOperationApp"));
    EXPECT_EQ(record.field(QStringLiteral("typeCode")), QStringLiteral("L00001"));
    EXPECT_EQ(record.field(QStringLiteral("typeName")), QStringLiteral("登录"));
    EXPECT_EQ(record.field(QStringLiteral("reportValue")), QStringLiteral("张伟登录系统"));
    // Not passed in this call: it comes from the common fields that post adds to every request.
    EXPECT_EQ(record.field(QStringLiteral("terminalcode")), QStringLiteral("iOS"));
    EXPECT_TRUE(record.receivedAt.isValid());
    EXPECT_EQ(record.method, QByteArray("POST"));
}

TEST_F(DemoProtocolTest, FormValuesAreDecodedFromPlusAndPercentForms)
{
    // The body below has no authenticator and would otherwise be refused.
    backend.setAuthenticatorCheckEnabled(false);
    // A bare '+' stands for a space and "%2B" for a real plus, so "a+b%2Bc" must become "a b+c".
    // Decoding the percent forms first would turn both into spaces. "empty=" and "flag" test a
    // field with an empty value and one with no '=' at all.
    const QByteArray body = "typeName=%E7%99%BB%E5%BD%95&reportValue=a+b%2Bc&empty=&flag";
    QNetworkRequest request{QUrl(backend.gatewayUrl(QStringLiteral("logOperationApp")))};
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
    // Goes through the network manager directly, because the client's own encoding would rewrite
    // the very forms under test.
    client.wait(client.network().post(request, body));
    const DemoRequestRecord record = backend.lastRequest();
    EXPECT_EQ(record.field(QStringLiteral("typeName")), QStringLiteral("登录"));
    EXPECT_EQ(record.field(QStringLiteral("reportValue")), QStringLiteral("a b+c"));
    EXPECT_TRUE(record.hasField(QStringLiteral("empty")));
    EXPECT_TRUE(record.hasField(QStringLiteral("flag")));
    // Neither the empty field nor the bare one may be dropped, and nothing may be added.
    EXPECT_EQ(record.fieldList.size(), 4);
}

// A client that asks to keep its connection (the application's network session does) sends its
// next request on it; any other client, and a closed server, end the connection.
TEST_F(DemoProtocolTest, KeptAliveConnectionsCarryTheNextRequestUntilTheServerCloses)
{
    // Built once and sent in all the requests below, so the same time and authenticator must be
    // accepted again and again.
    const QByteArray body = DemoTestClient::encodeForm(client.commonFields());
    // connectionHeader is either empty or a complete header line with its own line end. Without
    // that line end it would run into Content-Length.
    const auto post = [&body](const QByteArray &connectionHeader) {
        return "POST /APPGateway/queryAppVersionApp.app HTTP/1.1\r\nHost: 127.0.0.1\r\n"
               "Content-Type: application/x-www-form-urlencoded\r\n"
               + connectionHeader + "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
    };
    // Reads one whole reply (its head and as many body bytes as it announces).
    const auto reply = [](QTcpSocket &socket) {
        // A kept connection never signals the end of a reply by closing, so the announced length
        // has to decide when the reply is complete.
        QByteArray bytes;
        tvx::test::waitUntil([&] {
            bytes += socket.readAll();
            const qsizetype headEnd = bytes.indexOf("\r\n\r\n");
            // Until the whole head has arrived there is no length to go by, and only a disconnect
            // can end the wait.
            if (headEnd < 0)
                return socket.state() == QAbstractSocket::UnconnectedState;
            const qsizetype length = bytes.indexOf("Content-Length: ");
            const qsizetype lengthEnd = bytes.indexOf("\r\n", length);
            // 16 is the length of "Content-Length: ". For "Content-Length: 120" the text from
            // there to the line end is "120".
            const qsizetype announced = bytes.mid(length + 16, lengthEnd - length - 16).toLongLong();
            // The 4 covers the blank line after the head. With the head ending at 150 and 120
            // announced bytes, the reply is complete at 274 bytes.
            return bytes.size() >= headEnd + 4 + announced;
        });
        return bytes;
    };

    QTcpSocket kept;
    kept.connectToHost(QStringLiteral("127.0.0.1"), backend.port());
    ASSERT_TRUE(kept.waitForConnected(5000));
    // The second round reuses the socket of the first, which is the point of the test: the server
    // must find the next request on the same connection.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        kept.write(post("Connection: Keep-Alive\r\n"));
        const QByteArray answer = reply(kept);
        EXPECT_TRUE(answer.startsWith("HTTP/1.1 200 OK\r\n"));
        EXPECT_FALSE(answer.contains("Connection: close"));
        EXPECT_TRUE(answer.contains("\"msgType\":\"N\""));
        EXPECT_EQ(kept.state(), QAbstractSocket::ConnectedState);
    }
    // Both requests were logged as separate ones although they shared a connection.
    EXPECT_EQ(backend.requestCount(QStringLiteral("queryAppVersionApp")), 2);

    // Without the wish, and for a fault, the reply ends the connection as before.
    QTcpSocket once;
    once.connectToHost(QStringLiteral("127.0.0.1"), backend.port());
    ASSERT_TRUE(once.waitForConnected(5000));
    once.write(post(QByteArray()));
    EXPECT_TRUE(reply(once).contains("Connection: close\r\n"));
    EXPECT_TRUE(tvx::test::waitUntil([&] { return once.state() == QAbstractSocket::UnconnectedState; }));
    // The fault is set for one request of this action. It goes out on the kept socket and asks for
    // keep-alive again, so the disconnect that follows is due to the fault and not to the header.
    backend.injectFault(QStringLiteral("queryAppVersionApp"), DemoFault::httpError(), 1);
    kept.write(post("Connection: Keep-Alive\r\n"));
    EXPECT_TRUE(reply(kept).startsWith("HTTP/1.1 500"));
    EXPECT_TRUE(tvx::test::waitUntil([&] { return kept.state() == QAbstractSocket::UnconnectedState; }));

    // A closed server takes nothing more on a connection it kept either.
    QTcpSocket idle;
    idle.connectToHost(QStringLiteral("127.0.0.1"), backend.port());
    ASSERT_TRUE(idle.waitForConnected(5000));
    idle.write(post("Connection: keep-alive\r\n"));
    EXPECT_TRUE(reply(idle).startsWith("HTTP/1.1 200 OK\r\n"));
    // Closing has to end connections that are open and waiting, not only stop new ones from being
    // accepted.
    backend.close();
    EXPECT_TRUE(tvx::test::waitUntil([&] { return idle.state() == QAbstractSocket::UnconnectedState; }));
}

TEST(DemoBackendConfigTest, ArgumentsOverrideDefaults)
{
    DemoBackendConfig config;
    // This is the port of a plain configuration. A DemoBackend made without one picks a free port
    // instead, as the tests above rely on.
    EXPECT_EQ(config.port, 8686);
    EXPECT_EQ(config.salt, QStringLiteral("TvxGatewaySalt!"));
    QString error;
    // The first entry is the program name, as in argv, and is not read as an option.
    ASSERT_TRUE(config.parseArguments({"torvex-demo-server", "--port", "9100", "--salt", "S", "--fixtures", "/tmp/f",
                                       "--private-key", "/tmp/k.pem", "--session-lifetime", "60", "--verbose"},
                                      &error))
        << qPrintable(error);
    EXPECT_EQ(config.port, 9100);
    EXPECT_EQ(config.salt, QStringLiteral("S"));
    EXPECT_EQ(config.fixturesDir, QStringLiteral("/tmp/f"));
    EXPECT_EQ(config.privateKeyPath, QStringLiteral("/tmp/k.pem"));
    EXPECT_EQ(config.sessionLifetimeSeconds, 60);
    EXPECT_TRUE(config.verbose);

    // In order: a port above 65535, an option without its value, an unknown option, a negative
    // lifetime and a file that does not exist. Each must fail with a message.
    const QStringList bad[] = {{"x", "--port", "70000"}, {"x", "--port"}, {"x", "--bogus", "1"},
                                {"x", "--session-lifetime", "-1"}, {"x", "--config", "/nonexistent.json"}};
    for (const QStringList &arguments : bad) {
        // A new object for each line, so that nothing set by one bad line can influence the next.
        DemoBackendConfig other;
        QString message;
        EXPECT_FALSE(other.parseArguments(arguments, &message)) << qPrintable(arguments.join(' '));
        EXPECT_FALSE(message.isEmpty());
    }
}

// Relative paths in the file count from the folder of the file, so a configuration works from
// whatever directory the server is started in.
TEST(DemoBackendConfigTest, ConfigurationFileSetsSaltAndPathsRelativeToItself)
{
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("server.json")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"({"port": 0, "salt": "FileSalt", "privateKey": "keys/k.pem", "fixtures": "data"})");
    // Closing writes out the buffered text; the parser opens the file by name and could otherwise
    // find it empty.
    file.close();
    DemoBackendConfig config;
    QString error;
    ASSERT_TRUE(config.parseArguments({"x", "--config", file.fileName()}, &error)) << qPrintable(error);
    EXPECT_EQ(config.port, 0);
    EXPECT_EQ(config.salt, QStringLiteral("FileSalt"));
    EXPECT_EQ(config.privateKeyPath, dir.filePath(QStringLiteral("keys/k.pem")));
    EXPECT_EQ(config.fixturesDir, dir.filePath(QStringLiteral("data")));
}

// A server that could not decrypt any password must refuse to start, with a message that names the
// private key, and not fail later at the first login.
TEST(DemoBackendConfigTest, MissingKeyStopsTheServerFromListening)
{
    DemoBackendConfig config;
    config.privateKeyPath = QStringLiteral("/nonexistent/private_key.pem");
    DemoBackend backend(config);
    EXPECT_FALSE(backend.listen());
    EXPECT_TRUE(backend.errorString().contains(QLatin1String("private key")));
}

} // namespace
