// The desktop entry that carries the quick actions, and the hand-off of a chosen action from a
// second start to the running application.
#include "DesktopQuickActions.h"
#include "PushService.h"
#include "TestSupport.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(DesktopQuickActions, ExecArgumentsAreQuotedAsDesktopEntriesRequire)
{
    const struct
    {
        const char *argument;
        const char *exec;
    } rows[] = {
        {"/usr/bin/torvex", "/usr/bin/torvex"},
        {"--quick-action", "--quick-action"},
        {"-999", "-999"},
        {"/home/李 雷/build/torvex", "\"/home/李 雷/build/torvex\""},
        {"50%", "50%%"},
        {"a\"b", "\"a\\\"b\""},
        {"$HOME", "\"\\$HOME\""},
        {"back\\slash", "\"back\\\\slash\""},
        {"", "\"\""},
    };
    for (const auto &row : rows)
        EXPECT_EQ(DesktopQuickActions::execArgument(QString::fromUtf8(row.argument)), QString::fromUtf8(row.exec)) << row.argument;
}

TEST(DesktopQuickActions, LaterStartsRepeatThisRunsOptionsButNoQuickActionOfItsOwn)
{
    const struct
    {
        QStringList arguments;
        QStringList command;
    } rows[] = {
        {{"/opt/torvex", "--shell", "side"}, {"/opt/torvex", "--shell", "side"}},
        {{"/opt/torvex", "--quick-action", "64", "--size", "375x667"}, {"/opt/torvex", "--size", "375x667"}},
        {{"/opt/torvex", "--quick-action=-999", "--push-socket", "/run/p.sock"}, {"/opt/torvex", "--push-socket", "/run/p.sock"}},
        {{"/opt/torvex", "--launch-probe"}, {"/opt/torvex"}},
    };
    for (const auto &row : rows)
        EXPECT_EQ(DesktopQuickActions::launchCommandFrom(row.arguments), row.command) << row.arguments.join(' ').toStdString();
}

TEST(DesktopQuickActions, TheEntryListsTheActionsOfferedNowAndEachStartsTheApplicationWithIt)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString path = home.filePath(QStringLiteral("applications/torvex.desktop"));
    const DesktopQuickActions entry(path, {QStringLiteral("/home/李 雷/torvex"), QStringLiteral("--shell"), QStringLiteral("tab")},
                                    QStringLiteral("Torvex"), QStringLiteral(":/no-such-picture.svg"));
    const QList<RQShortcutItem> signedIn = {
        {QStringLiteral("1"), QStringLiteral("机票预订"), QStringLiteral("单程、往返机票方便快捷"), QStringLiteral("search")},
        {QStringLiteral("64"), QStringLiteral("我的单据"), QStringLiteral("查看我报销的单据"), QStringLiteral("search")},
    };
    ASSERT_TRUE(entry.publish(signedIn));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    file.close();
    EXPECT_EQ(lines.first(), QStringLiteral("[Desktop Entry]"));
    EXPECT_TRUE(lines.contains(QStringLiteral("Exec=\"/home/李 雷/torvex\" --shell tab")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Actions=quick-1;quick-64;")));
    const int flight = int(lines.indexOf(QStringLiteral("[Desktop Action quick-1]")));
    ASSERT_GT(flight, 0);
    EXPECT_EQ(lines.value(flight + 1), QStringLiteral("Name=机票预订"));
    EXPECT_EQ(lines.value(flight + 2), QStringLiteral("Exec=\"/home/李 雷/torvex\" --shell tab --quick-action 1"));
    const int bills = int(lines.indexOf(QStringLiteral("[Desktop Action quick-64]")));
    ASSERT_GT(bills, flight);
    EXPECT_EQ(lines.value(bills + 1), QStringLiteral("Name=我的单据"));

    // Signed out, the one action left is the quick login; no action at all lists none.
    ASSERT_TRUE(entry.publish({{QStringLiteral("-999"), QStringLiteral("快速登录"), QString(), QStringLiteral("contact")}}));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QString text = QString::fromUtf8(file.readAll());
    file.close();
    EXPECT_TRUE(text.contains(QStringLiteral("Actions=quick-minus999;\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("[Desktop Action quick-minus999]\nName=快速登录\nExec=\"/home/李 雷/torvex\" --shell tab --quick-action -999\n")));
    EXPECT_FALSE(text.contains(QStringLiteral("quick-64")));
    ASSERT_TRUE(entry.publish({}));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    text = QString::fromUtf8(file.readAll());
    EXPECT_FALSE(text.contains(QStringLiteral("Actions=")));
    EXPECT_FALSE(text.contains(QStringLiteral("[Desktop Action")));
}

TEST(DesktopQuickActions, ASecondStartHandsTheChosenActionToTheRunningApplication)
{
    PushService service;
    const QString name = tvx::test::profileDir() + QStringLiteral("/quick-actions.sock");
    ASSERT_TRUE(service.listen(name));
    QSignalSpy chosen(&service, &PushService::quickActionReceived);
    ASSERT_TRUE(DesktopQuickActions::handToRunningApplication(service.serverName(), QStringLiteral("64")));
    ASSERT_TRUE(tvx::test::waitUntil([&] { return chosen.size() == 1; }));
    EXPECT_EQ(chosen.first().first().toString(), QStringLiteral("64"));

    // Nobody listens: the caller starts the application itself.
    service.close();
    EXPECT_FALSE(DesktopQuickActions::handToRunningApplication(name, QStringLiteral("64"), 500));
    // A line without an item is no action.
    EXPECT_FALSE(service.deliver(QJsonObject{{"type", "quickAction"}}));
}

} // namespace
