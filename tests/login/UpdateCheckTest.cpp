#include "LoginTestFixture.h"

#include "AlertViewController.h"
#include "RQAlertView.h"
#include "DemoEnvelope.h"
#include "LoginManager.h"
#include "RQLinkOpener.h"
#include "RQError.h"
#include "RQLoginGate.h"
#include "TestSupport.h"

#include <QAbstractButton>
#include <QJsonObject>
#include <QLabel>
#include <QUrl>

using tvx::test::waitUntil;

namespace {

struct Hooks {
    QList<QUrl> opened;
    int terminated = 0;
    Hooks()
    {
        RQLinkOpener::setHandler([this](const QUrl &url) { opened << url; return true; });
        LoginManager::setTerminateHandler([this] { ++terminated; });
    }
    ~Hooks()
    {
        RQLinkOpener::setHandler({});
        LoginManager::setTerminateHandler({});
    }
};

QStringList buttonTitles(AlertViewController *alert)
{
    QStringList titles;
    for (QAbstractButton *button : alert->buttons())
        titles << button->text();
    return titles;
}

} // namespace

TEST_F(LoginTest, VersionReplyFlagsDecideThePrompt)
{
    Hooks hooks;
    const struct {
        const char *label;
        QJsonObject reply;
        QStringList buttons; // empty: no prompt
        bool blockCalled;
    } rows[] = {
        {"forced wins", {{"vesion", "999.0"}, {"forceflag", "0"}, {"tipflag", "0"}, {"userupdateflag", "1"}}, {"退出程序", "现在升级"}, false},
        {"tip", {{"vesion", "999.0"}, {"forceflag", "1"}, {"tipflag", "0"}}, {"暂不升级", "现在升级"}, false},
        {"user flag", {{"vesion", "999.0"}, {"userupdateflag", "0"}}, {"暂不升级", "现在升级"}, false},
        {"no flag set", {{"vesion", "999.0"}, {"forceflag", "1"}, {"tipflag", "1"}, {"userupdateflag", "1"}}, {}, false},
        {"numbers are no flags", {{"vesion", "999.0"}, {"forceflag", 0}, {"tipflag", 0}, {"userupdateflag", 0}}, {}, false},
        {"not newer", {{"vesion", "0.0.1"}, {"forceflag", "0"}}, {}, true},
        {"outside the range", {{"vesion", "999.0"}, {"maxversion", "0.0.1"}, {"forceflag", "0"}}, {}, true},
    };
    for (const auto &row : rows) {
        m_session->backend().clearScriptedReplies();
        QJsonObject reply = row.reply;
        reply.insert(QStringLiteral("remark"), QStringLiteral("修复若干问题"));
        reply.insert(QStringLiteral("fromurl"), QStringLiteral("https://download.example/torvex"));
        m_session->backend().scriptReply(QStringLiteral("queryAppVersionApp"), DemoEnvelope::success(reply));
        std::optional<std::pair<bool, QString>> result;
        const int before = m_session->backend().requests(QStringLiteral("queryAppVersionApp")).size();
        LoginManager::checkUpdateWithLoginName(QStringLiteral("demo"), [&result](bool success, const RQError &error) {
            result = std::make_pair(success, error.domain());
        });
        ASSERT_TRUE(waitUntil([&] {
            return m_session->backend().requests(QStringLiteral("queryAppVersionApp")).size() > before
                && (result.has_value() || shownAlert(QStringLiteral("版本更新提示")) || !row.blockCalled);
        })) << row.label;
        waitUntil([&] { return result.has_value() || shownAlert(QStringLiteral("版本更新提示")); }, 800);
        const DemoRequestRecord request = m_session->backend().lastRequest(QStringLiteral("queryAppVersionApp"));
        EXPECT_EQ(request.field(QStringLiteral("apptype")), "1") << row.label;
        EXPECT_EQ(request.field(QStringLiteral("loginname")), "demo") << row.label;

        AlertViewController *alert = shownAlert(QStringLiteral("版本更新提示"));
        EXPECT_EQ(alert ? buttonTitles(alert) : QStringList(), row.buttons) << row.label;
        EXPECT_EQ(result.has_value(), row.blockCalled) << row.label;
        if (result) {
            EXPECT_TRUE(result->first) << row.label;
            EXPECT_EQ(result->second, "当前已是最新版本") << row.label;
        }
        if (alert) {
            EXPECT_TRUE(alert->messageLabel()->text().contains("新版本999.0\n修复若干问题")) << row.label;
            alert->dismiss();
            flush();
        }
    }
    EXPECT_TRUE(hooks.opened.isEmpty());
    EXPECT_EQ(hooks.terminated, 0);
}

TEST_F(LoginTest, AFailedVersionRequestReachesTheBlock)
{
    m_session->backend().scriptReply(QStringLiteral("queryAppVersionApp"),
                                     DemoEnvelope::failure(QStringLiteral("9999"), QStringLiteral("版本服务不可用")));
    std::optional<std::pair<bool, QString>> result;
    LoginManager::checkUpdateWithLoginName(QString(), [&result](bool success, const RQError &error) {
        result = std::make_pair(success, error.domain());
    });
    ASSERT_TRUE(waitUntil([&] { return result.has_value(); }));
    EXPECT_FALSE(result->first);
    EXPECT_EQ(result->second, "版本服务不可用");
    EXPECT_EQ(m_session->backend().lastRequest(QStringLiteral("queryAppVersionApp")).field(QStringLiteral("loginname")), "");
}

TEST_F(LoginTest, OnlyWebDownloadAddressesAreOpened)
{
    const struct {
        const char *url;
        bool openable;
    } rows[] = {
        {"https://download.example/torvex.ipa", true},
        {"http://10.0.0.8:8080/app", true},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"itms-services://?action=download-manifest", false},
        {"", false},
        {"https://", false},
    };
    for (const auto &row : rows)
        EXPECT_EQ(LoginManager::isOpenableUpdateURL(QString::fromLatin1(row.url)), row.openable) << row.url;

    // An address that is no web address is not handed on; the process ends all the same.
    for (bool forced : {true, false}) {
        for (const QString &address : {QStringLiteral("file:///tmp/x"), QString()}) {
            Hooks hooks;
            LoginManager::showUpdateWindowWithMessage(QStringLiteral("新版本"), address, forced);
            AlertViewController *alert = shownAlert(QStringLiteral("版本更新提示"));
            ASSERT_TRUE(alert);
            alert->pressButton(alert->buttons().at(1));
            flush();
            EXPECT_TRUE(hooks.opened.isEmpty());
            EXPECT_EQ(hooks.terminated, 1);
            EXPECT_EQ(hudText(), "");
            if (AlertViewController *open = shownAlert(QStringLiteral("版本更新提示")))
                open->dismiss();
            flush();
        }
    }

    Hooks hooks;
    LoginManager::showUpdateWindowWithMessage(QStringLiteral("新版本"), QStringLiteral("https://download.example/torvex"), true);
    AlertViewController *alert = shownAlert(QStringLiteral("版本更新提示"));
    ASSERT_TRUE(alert);
    alert->pressButton(alert->buttons().at(1));
    EXPECT_EQ(hooks.opened, QList<QUrl>({QUrl(QStringLiteral("https://download.example/torvex"))}));
    EXPECT_EQ(hooks.terminated, 1);
    flush();
}

TEST_F(LoginTest, TheLaunchUpdateCheckGoesThroughTheGate)
{
    m_session->backend().scriptReply(QStringLiteral("queryAppVersionApp"),
                                     DemoEnvelope::success(QJsonObject{{"vesion", "999.0"}, {"forceflag", "0"}}));
    RQLoginGate::checkUpdateWithLoginName(QStringLiteral("demo"));
    EXPECT_TRUE(waitUntil([] { return shownAlert(QStringLiteral("版本更新提示")) != nullptr; }));
}
