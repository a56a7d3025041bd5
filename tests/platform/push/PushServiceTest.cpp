#include "PushService.h"
#include "TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QSignalSpy>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {
QString socketName(const char *suffix)
{
    return tvx::test::profileDir() + QStringLiteral("/push-%1.sock").arg(QLatin1String(suffix));
}

void send(const QString &name, const QByteArray &bytes)
{
    QLocalSocket socket;
    socket.connectToServer(name);
    ASSERT_TRUE(socket.waitForConnected(2000));
    socket.write(bytes);
    ASSERT_TRUE(socket.waitForBytesWritten(2000));
    tvx::test::waitUntil([] { return false; }, 200);
    socket.disconnectFromServer();
}
} // namespace

TEST(PushService, SocketLinesReachTheirSignals)
{
    PushService push;
    ASSERT_TRUE(push.listen(socketName("lines")));
    QSignalSpy notices(&push, &PushService::remoteNotificationReceived);
    QSignalSpy responses(&push, &PushService::notificationResponseReceived);
    QSignalSpy messages(&push, &PushService::customMessageReceived);

    send(push.serverName(),
         "{\"type\":\"notification\",\"userInfo\":{\"notiType\":\"F\",\"aps\":{\"badge\":3}}}\n"
         "{\"type\":\"response\",\"userInfo\":{\"notiType\":\"A\"}}\n"
         "{\"type\":\"message\",\"content\":{\"msgtype\":\"loginout\",\"machinecode\":\"AB\"}}\n");

    ASSERT_TRUE(tvx::test::waitUntil([&] { return messages.size() == 1; }));
    ASSERT_EQ(notices.size(), 1);
    EXPECT_EQ(notices[0][0].toMap().value("notiType").toString(), "F");
    EXPECT_EQ(notices[0][0].toMap().value("aps").toMap().value("badge").toInt(), 3);
    ASSERT_EQ(responses.size(), 1);
    EXPECT_EQ(responses[0][0].toMap().value("notiType").toString(), "A");
    EXPECT_EQ(messages[0][0].toMap().value("content").toMap().value("msgtype").toString(), "loginout");
    EXPECT_FALSE(messages[0][0].toMap().contains("type"));
}

TEST(PushService, MalformedAndUnknownLinesAreDropped)
{
    PushService push;
    ASSERT_TRUE(push.listen(socketName("bad")));
    QSignalSpy notices(&push, &PushService::remoteNotificationReceived);
    QSignalSpy messages(&push, &PushService::customMessageReceived);

    const QByteArray tooLong = "{\"type\":\"notification\",\"userInfo\":{\"x\":\"" +
                               QByteArray(PushService::kMaxMessageBytes + 10, 'a') + "\"}}\n";
    send(push.serverName(), "not json\n[1,2]\n{\"type\":\"wipe\",\"userInfo\":{}}\n"
                            "{\"type\":\"notification\",\"userInfo\":\"text\"}\n{\"type\":\"message\"}\n");
    send(push.serverName(), tooLong);
    // A good line after all that still arrives.
    send(push.serverName(), "{\"type\":\"notification\",\"userInfo\":{\"notiType\":\"D\"}}\n");

    ASSERT_TRUE(tvx::test::waitUntil([&] { return notices.size() == 1; }));
    EXPECT_EQ(notices[0][0].toMap().value("notiType").toString(), "D");
    EXPECT_EQ(messages.size(), 0);
}

TEST(PushService, OverlongLineIsDroppedWholeAndTheNextOneArrives)
{
    PushService push;
    ASSERT_TRUE(push.listen(socketName("overlong")));
    QSignalSpy notices(&push, &PushService::remoteNotificationReceived);

    // The tail of the over-long line is a valid message by itself: it must not arrive.
    const QByteArray overlong = QByteArray(PushService::kMaxMessageBytes, ' ')
                                + "{\"type\":\"notification\",\"userInfo\":{\"notiType\":\"TAIL\"}}\n";
    send(push.serverName(), overlong + "{\"type\":\"notification\",\"userInfo\":{\"notiType\":\"D\"}}\n");

    ASSERT_TRUE(tvx::test::waitUntil([&] { return notices.size() == 1; }));
    EXPECT_EQ(notices[0][0].toMap().value("notiType").toString(), "D");
}

TEST(PushService, RecordsRegistrationAliasTagsAndBadge)
{
    PushService push;
    QSignalSpy badge(&push, &PushService::badgeChanged);
    push.registerForRemoteNotificationTypes(7);
    push.start(QStringLiteral("key"), QString(), true);
    push.registerDeviceToken("token");
    push.setTags({QStringLiteral("t1")}, 1);
    push.setAlias(QStringLiteral("a1"), 2);
    push.setBadge(5);
    push.setBadge(5);

    EXPECT_EQ(push.registeredTypes(), 7);
    EXPECT_TRUE(push.isStarted());
    EXPECT_EQ(push.appKey(), "key");
    EXPECT_EQ(push.deviceToken(), "token");
    EXPECT_EQ(push.tags(), QSet<QString>{QStringLiteral("t1")});
    EXPECT_EQ(push.alias(), "a1");
    EXPECT_EQ(push.lastSequence(), 2);
    EXPECT_EQ(push.badge(), 5);
    EXPECT_EQ(badge.size(), 1);
}

// A second copy never takes the socket from a copy that listens on it, and a socket file left by a
// copy that ended is replaced: for a socket given by its path and for one given by a bare name,
// which the socket classes keep in the temp folder.
TEST(PushService, ALiveSocketStaysItsOwnersAndALeftOneIsReplaced)
{
    const QString bare = QStringLiteral("torvex-push-owner-%1.sock").arg(QCoreApplication::applicationPid());
    const struct
    {
        QString name;
        QString file;
    } cases[] = {{socketName("owner"), socketName("owner")}, {bare, QDir::tempPath() + QLatin1Char('/') + bare}};
    for (const auto &socket : cases) {
        SCOPED_TRACE(socket.name.toStdString());
        PushService first;
        ASSERT_TRUE(first.listen(socket.name));
        PushService second;
        EXPECT_FALSE(second.listen(socket.name));
        EXPECT_FALSE(second.isListening());
        QSignalSpy notices(&first, &PushService::remoteNotificationReceived);
        send(socket.name, "{\"type\":\"notification\",\"userInfo\":{\"notiType\":\"F\"}}\n");
        EXPECT_TRUE(tvx::test::waitUntil([&] { return notices.size() == 1; }));
        first.close();

        // What a process that ended without closing leaves: the file, with nobody behind it.
        const QByteArray path = QFile::encodeName(socket.file);
        const int left = ::socket(AF_UNIX, SOCK_STREAM, 0);
        ASSERT_GE(left, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        ASSERT_LT(size_t(path.size()), sizeof address.sun_path);
        std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
        ASSERT_EQ(::bind(left, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
        ::close(left);
        ASSERT_TRUE(QFile::exists(socket.file));
        EXPECT_TRUE(second.listen(socket.name));
        EXPECT_TRUE(second.isListening());
        second.close();
    }
}

// Nobody but this user reaches the socket: either its folder is theirs alone (the runtime
// folder), or the socket's own permissions shut the others out.
TEST(PushService, OnlyThisUserReachesTheSocket)
{
    const struct
    {
        const char *folder;
        mode_t mode;
    } cases[] = {{"private", 0700}, {"shared", 0755}, {"open", 0777}};
    for (const auto &entry : cases) {
        SCOPED_TRACE(entry.folder);
        const QString folder = tvx::test::profileDir() + QStringLiteral("/push-") + QLatin1String(entry.folder);
        ASSERT_TRUE(QDir().mkpath(folder));
        ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), entry.mode), 0);
        const QString name = folder + QStringLiteral("/push.sock");
        PushService push;
        ASSERT_TRUE(push.listen(name));
        struct stat folderStatus{};
        struct stat socketStatus{};
        ASSERT_EQ(::stat(QFile::encodeName(folder).constData(), &folderStatus), 0);
        ASSERT_EQ(::stat(QFile::encodeName(name).constData(), &socketStatus), 0);
        const mode_t others = S_IRWXG | S_IRWXO;
        EXPECT_TRUE((folderStatus.st_mode & others) == 0 || (socketStatus.st_mode & others) == 0)
            << std::oct << folderStatus.st_mode << " " << socketStatus.st_mode;
        QSignalSpy notices(&push, &PushService::remoteNotificationReceived);
        send(name, "{\"type\":\"notification\",\"userInfo\":{\"notiType\":\"F\"}}\n");
        EXPECT_TRUE(tvx::test::waitUntil([&] { return notices.size() == 1; }));
        push.close();
    }
}
