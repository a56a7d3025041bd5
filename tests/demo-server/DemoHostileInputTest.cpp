// Hostile inputs to the demo back end: amounts no money holds are refused as such, and a request
// path cannot forge lines in the verbose log.
#include "DemoBackend.h"
#include "DemoTestClient.h"
#include "TestSupport.h"

#include <QTcpSocket>
#include <gtest/gtest.h>

namespace {

TEST(DemoHostileInputTest, TaxOutAmountsNoMoneyHoldsAreRefused)
{
    DemoBackend backend;
    ASSERT_TRUE(backend.listen()) << qPrintable(backend.errorString());
    DemoTestClient client{backend};
    client.setAccount(QStringLiteral("demo"), QStringLiteral("demo123"));
    client.setAccessToken(backend.signIn(QStringLiteral("demo")).value(QLatin1String("accesstoken")).toString());

    const struct {
        const char *amount;
        bool saved;
    } cases[] = {{"6.00", true},     {"0", true},      {"1e300", false}, {"1E+300", false}, {"-1e300", false},
                 {"inf", false},     {"nan", false},   {"-0.01", false}, {"abc", false},    {"", false},
                 {"99999999999999999999", false}, {"1000000000000000.01", false}, {"1000000000000000", true}};
    for (const auto &c : cases) {
        const DemoTestClient::Result reply = client.post(QStringLiteral("saveTaxOutApp"), {{QStringLiteral("taxOutAmount"), QString::fromLatin1(c.amount)}});
        ASSERT_TRUE(reply.finished) << c.amount;
        EXPECT_EQ(reply.rspCode() == QLatin1String("000000"), c.saved) << c.amount << " " << reply.body.toStdString();
        if (!c.saved) {
            EXPECT_EQ(reply.json().value(QLatin1String("rspMsg")).toString(), QStringLiteral("请填写转出金额")) << c.amount;
        }
    }
}

class VerboseLog
{
public:
    VerboseLog() { s_lines.clear(); s_previous = qInstallMessageHandler(&VerboseLog::keep); }
    ~VerboseLog() { qInstallMessageHandler(s_previous); }
    static QStringList lines() { return s_lines; }
    static void clear() { s_lines.clear(); }

private:
    static void keep(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        if (type == QtInfoMsg)
            s_lines.append(message);
        else if (s_previous)
            s_previous(type, context, message);
    }
    static inline QStringList s_lines;
    static inline QtMessageHandler s_previous = nullptr;
};

TEST(DemoHostileInputTest, ControlCharactersOfAPathAreEscapedInTheVerboseLog)
{
    DemoBackendConfig config;
    config.port = 0;
    config.verbose = true;
    DemoBackend backend(config);
    ASSERT_TRUE(backend.listen()) << qPrintable(backend.errorString());
    VerboseLog log;
    for (const char *path : {"/APPGateway/x%0A127.0.0.1%20POST%20/APPGateway/unionLoginApp.app%20->%20200%20000000.app",
                             "/APPGateway/y%0D%0Aforged%7F%25.app"}) {
        QTcpSocket socket;
        socket.connectToHost(QStringLiteral("127.0.0.1"), backend.port());
        ASSERT_TRUE(socket.waitForConnected(5000));
        socket.write(QByteArray("POST ") + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/x-www-form-urlencoded\r\n"
                                                   "Content-Length: 0\r\n\r\n");
        ASSERT_TRUE(tvx::test::waitUntil([&] { return backend.requestCount() > 0 && !VerboseLog::lines().isEmpty(); }));
        // One line for the request, with no character that could end it or start another.
        ASSERT_EQ(VerboseLog::lines().size(), 1) << VerboseLog::lines().join(QLatin1Char('|')).toStdString();
        const QString line = VerboseLog::lines().first();
        for (const QChar c : line)
            EXPECT_TRUE(c.unicode() >= 0x20 && c.unicode() != 0x7f) << line.toStdString();
        EXPECT_TRUE(line.contains(QLatin1String("%0A"))) << line.toStdString();
        if (QByteArray(path).contains("%0D")) {
            EXPECT_TRUE(line.contains(QLatin1String("/APPGateway/y%0D%0Aforged%7F%25.app"))) << line.toStdString();
        }
        backend.clearRequests();
        VerboseLog::clear();
    }
    EXPECT_EQ(DemoBackend::loggableText(u"a\u2028b%c\td"), QStringLiteral("a%u2028b%25c%09d"));
}

} // namespace
