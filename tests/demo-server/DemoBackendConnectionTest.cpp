// Connections to the demo back end: pipelined requests answered in order, silent and slow
// clients dropped after their time, and a cap on open connections that queues the next client.
#include "DemoBackend.h"
#include "DemoTestClient.h"
#include "TestSupport.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTcpSocket>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using tvx::test::waitUntil;

struct RawReply
{
    QByteArray statusLine;
    QByteArray body;
};

// The replies in the bytes, each ended by its Content-Length.
QList<RawReply> splitReplies(const QByteArray &bytes)
{
    QList<RawReply> replies;
    qsizetype at = 0;
    while (at < bytes.size()) {
        const qsizetype headEnd = bytes.indexOf("\r\n\r\n", at);
        if (headEnd < 0)
            break;
        const QByteArray head = bytes.mid(at, headEnd - at);
        const qsizetype lengthAt = head.toLower().indexOf("content-length:");
        const qsizetype length = lengthAt < 0 ? 0 : head.mid(lengthAt + 15, head.indexOf("\r\n", lengthAt) - lengthAt - 15).trimmed().toLongLong();
        replies.append({head.left(head.indexOf("\r\n")), bytes.mid(headEnd + 4, length)});
        at = headEnd + 4 + length;
    }
    return replies;
}

// Reads what the server sends until it closes the connection.
QByteArray demoPage(const QString &name)
{
    QFile file(DemoBackend::fixturePath(QStringLiteral("pages/") + name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray readUntilClosed(QTcpSocket &socket, int timeoutMs = 5000)
{
    QByteArray bytes;
    waitUntil([&] {
        bytes += socket.readAll();
        return socket.state() == QAbstractSocket::UnconnectedState;
    }, timeoutMs);
    return bytes + socket.readAll();
}

class DemoConnectionTest : public ::testing::Test
{
protected:
    void start(const DemoBackendConfig &config)
    {
        backend = std::make_unique<DemoBackend>(config);
        ASSERT_TRUE(backend->listen()) << qPrintable(backend->errorString());
        client = std::make_unique<DemoTestClient>(*backend);
    }

    static DemoBackendConfig config()
    {
        DemoBackendConfig config;
        config.port = 0;
        return config;
    }

    QByteArray versionPost(const QByteArray &connection) const
    {
        DemoTestClient::Fields fields = client->commonFields();
        fields.append({QStringLiteral("apptype"), QStringLiteral("1")});
        const QByteArray form = DemoTestClient::encodeForm(fields);
        return "POST /APPGateway/queryAppVersionApp.app HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: " + connection
               + "\r\nContent-Type: application/x-www-form-urlencoded\r\nContent-Length: " + QByteArray::number(form.size())
               + "\r\n\r\n" + form;
    }

    std::unique_ptr<QTcpSocket> connected()
    {
        auto socket = std::make_unique<QTcpSocket>();
        socket->connectToHost(QStringLiteral("127.0.0.1"), backend->port());
        EXPECT_TRUE(socket->waitForConnected(5000));
        return socket;
    }

    std::unique_ptr<DemoBackend> backend;
    std::unique_ptr<DemoTestClient> client;
};

TEST_F(DemoConnectionTest, PipelinedRequestsAreAnsweredInOrder)
{
    start(config());
    // The first is answered late, so the others arrive while it is handled.
    backend->injectFault(QStringLiteral("queryAppVersionApp"), DemoFault::delay(300), 1);
    const auto socket = connected();
    socket->write(versionPost("keep-alive") + "GET /p2.html HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: keep-alive\r\n\r\n"
                  + "GET /p1.html HTTP/1.1\nHost: 127.0.0.1\n\n");
    const QList<RawReply> replies = splitReplies(readUntilClosed(*socket));
    ASSERT_EQ(replies.size(), 3);
    for (const RawReply &reply : replies)
        EXPECT_EQ(reply.statusLine, "HTTP/1.1 200 OK");
    EXPECT_TRUE(replies.at(0).body.contains("\"rspCode\":\"000000\""));
    EXPECT_EQ(replies.at(1).body, demoPage(QStringLiteral("p2.html")));
    EXPECT_EQ(replies.at(2).body, demoPage(QStringLiteral("p1.html")));
}

TEST_F(DemoConnectionTest, SilentAndSlowClientsAreDroppedAfterTheirTime)
{
    DemoBackendConfig limits = config();
    limits.idleTimeoutMs = 300;
    limits.requestTimeoutMs = 900;
    start(limits);

    // Silent from the start, and silent after a reply on a kept-alive connection.
    QElapsedTimer clock;
    clock.start();
    const auto silent = connected();
    EXPECT_TRUE(readUntilClosed(*silent).isEmpty());
    EXPECT_GE(clock.elapsed(), 250);
    const auto kept = connected();
    kept->write(versionPost("keep-alive"));
    const QList<RawReply> keptReplies = splitReplies(readUntilClosed(*kept));
    ASSERT_EQ(keptReplies.size(), 1);
    EXPECT_EQ(keptReplies.first().statusLine, "HTTP/1.1 200 OK");

    // One byte at a time, each before the idle time is up: the request's own time ends it.
    const auto slow = connected();
    const QByteArray head = "POST /APPGateway/queryAppVersionApp.app HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 10\r\n\r\n";
    qsizetype sent = 0;
    QTimer drip;
    QObject::connect(&drip, &QTimer::timeout, [&] {
        if (sent < head.size() && slow->state() == QAbstractSocket::ConnectedState)
            slow->write(head.mid(sent++, 1));
    });
    drip.start(100);
    clock.restart();
    const QList<RawReply> slowReplies = splitReplies(readUntilClosed(*slow));
    drip.stop();
    ASSERT_EQ(slowReplies.size(), 1);
    EXPECT_EQ(slowReplies.first().statusLine, "HTTP/1.1 408 Request Timeout");
    EXPECT_LT(sent, head.size());
    EXPECT_LT(clock.elapsed(), 4000);
    EXPECT_EQ(backend->requestCount(), 1); // only the kept-alive one reached the back end

    const auto next = client->post(QStringLiteral("queryAppVersionApp"), {{QStringLiteral("apptype"), QStringLiteral("1")}});
    EXPECT_EQ(next.rspCode(), QStringLiteral("000000"));
    EXPECT_TRUE(waitUntil([&] { return backend->connectionCount() <= 1; }));
}

TEST_F(DemoConnectionTest, ConnectionsOverTheCapWaitTheirTurn)
{
    DemoBackendConfig limits = config();
    limits.maxConnections = 3;
    limits.idleTimeoutMs = 0;
    start(limits);
    std::vector<std::unique_ptr<QTcpSocket>> held;
    for (int i = 0; i < 3; ++i)
        held.push_back(connected());
    ASSERT_TRUE(waitUntil([&] { return backend->connectionCount() == 3; }));

    // The fourth is queued by the system, not accepted, while the three are held.
    const auto waiting = connected();
    waiting->write(versionPost("close"));
    QByteArray early;
    waitUntil([&] {
        early += waiting->readAll();
        return !early.isEmpty();
    }, 300);
    EXPECT_TRUE(early.isEmpty());
    EXPECT_EQ(backend->connectionCount(), 3);

    held.front()->close();
    QByteArray reply;
    ASSERT_TRUE(waitUntil([&] {
        reply += waiting->readAll();
        return reply.contains("\r\n\r\n");
    }, 1000)) << "not answered within a second of a connection closing";
    EXPECT_TRUE(reply.startsWith("HTTP/1.1 200 OK"));
    EXPECT_LE(backend->connectionCount(), 3);
}

} // namespace
