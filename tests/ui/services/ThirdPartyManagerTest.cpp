#include "AlertViewController.h"
#include "AppTestUser.h"
#include "BaseAlertView.h"
#include "BaseNavigationController.h"
#include "DemoBackend.h"
#include "DeviceManager.h"
#include "FullScreenView.h"
#include "PresentView.h"
#include "PushService.h"
#include "QrnActionSheet.h"
#include "QrnOverlay.h"
#include "QrnSelectDatePicker.h"
#include "RQAlertPopViewController.h"
#include "RQHTTPManager.h"
#include "RQLoginGate.h"
#include "RQNotificationCenter.h"
#include "RQProgressHUB.h"
#include "RQScreen.h"
#include "RQScreenRegistry.h"
#include "ScreenStandIns.h"
#include "RequestCommomData.h"
#include "TestSupport.h"
#include "ThirdPartyManager.h"
#include "TmvAlertInputView.h"
#include "UsageStatistics.h"
#include "UserDefaultsFile.h"
#include "YbPopMenuView.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonObject>
#include <QSettings>
#include <QTest>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace {
QStringList types(const QList<RQShortcutItem> &items)
{
    QStringList list;
    for (const RQShortcutItem &item : items)
        list << item.type;
    return list;
}

class Screen : public BaseViewController
{
public:
    explicit Screen(const QString &name) { setObjectName(name); }
};
} // namespace

TEST(ThirdPartyManager, EditionIsKeptOnceKnownAndAskedAgainWhileUnknown)
{
    ThirdPartyManager::setBundleIdentifier(QStringLiteral("org.example.other"));
    EXPECT_EQ(ThirdPartyManager::currentAppType(), -1);
    ThirdPartyManager::setBundleIdentifier(QStringLiteral("com.torvex.businessQDR"));
    EXPECT_EQ(ThirdPartyManager::currentAppType(), 7);
    ThirdPartyManager::setBundleIdentifier(QStringLiteral("com.Dastrel.Pemrosal"));
    EXPECT_EQ(ThirdPartyManager::currentAppType(), 7);
}

TEST(ThirdPartyManager, ServiceKeysDefaultToTheEditionTableAndFollowTheSettings)
{
    EXPECT_EQ(ThirdPartyManager::pushAppKey(7), "7f3a9c2e5b8d40167e9c3a5f");
    EXPECT_EQ(ThirdPartyManager::pushAppKey(5), "3c8e07d1a4f926b58e0d2c7a");
    EXPECT_EQ(ThirdPartyManager::pushAppKey(6), "");
    EXPECT_EQ(ThirdPartyManager::pushAppKey(-1), "");
    EXPECT_EQ(ThirdPartyManager::statisticsAppId(5), "e31c07bd52");
    EXPECT_EQ(ThirdPartyManager::statisticsAppId(6), "0d7a6c15e9");
    EXPECT_EQ(ThirdPartyManager::statisticsAppId(7), "");
    EXPECT_EQ(ThirdPartyManager::crashReporterAppId(-1), "a07e3d61fc");

    UserDefaultsFile::open()->setValue(QStringLiteral("ThirdParty/pushAppKey.7"), QStringLiteral("deployed"));
    EXPECT_EQ(ThirdPartyManager::pushAppKey(7), "deployed");
    UserDefaultsFile::open()->remove(QStringLiteral("ThirdParty/pushAppKey.7"));
}

TEST(ThirdPartyManager, QuickActionsFollowLoginStateAndPermissions)
{
    apptest::signOut();
    ThirdPartyManager::open3DTtouchWithType(-9999);
    ASSERT_EQ(ThirdPartyManager::shortcutItems().size(), 1);
    EXPECT_EQ(ThirdPartyManager::shortcutItems()[0].type, "-999");
    EXPECT_EQ(ThirdPartyManager::shortcutItems()[0].localizedTitle, "快速登录");

    apptest::signIn();
    ThirdPartyManager::open3DTtouchWithType(-9999);
    EXPECT_EQ(types(ThirdPartyManager::shortcutItems()), QStringList({"1", "2", "4", "16", "32", "64"}));
    EXPECT_EQ(ThirdPartyManager::shortcutItems()[0].localizedTitle, "机票预订");
    EXPECT_EQ(ThirdPartyManager::shortcutItems()[3].iconType, "compose");

    ThirdPartyManager::open3DTtouchWithType(127);
    EXPECT_EQ(types(ThirdPartyManager::shortcutItems()), QStringList({"1", "2", "4", "8", "16", "32", "64"}));

    apptest::Flags flags;
    flags.flight = QStringLiteral("2");
    flags.train = QStringLiteral("2");
    flags.car = QStringLiteral("1"); // trial only still offers the item
    apptest::signIn(QStringLiteral("E1001"), QStringLiteral("张三"), flags);
    ThirdPartyManager::open3DTtouchWithType(1 | 2 | 4 | 8);
    EXPECT_EQ(types(ThirdPartyManager::shortcutItems()), QStringList({"2", "4"}));

    // Signed in before the permissions were fetched: nothing is refused yet, as in the booking checks.
    apptest::signIn(QStringLiteral("E1002"), QStringLiteral("李四"), apptest::Flags{QString(), QString(), QString(), QString()});
    ThirdPartyManager::open3DTtouchWithType(-9999);
    EXPECT_EQ(types(ThirdPartyManager::shortcutItems()), QStringList({"1", "2", "4", "16", "32", "64"}));

    ThirdPartyManager::open3DTtouchWithType(-999);
    EXPECT_EQ(types(ThirdPartyManager::shortcutItems()), QStringList({"-999"}));
    ThirdPartyManager::open3DTtouchWithType(0);
    EXPECT_TRUE(ThirdPartyManager::shortcutItems().isEmpty());
    apptest::signOut();
}

TEST(ThirdPartyManager, UsageEventWithoutLabelUsesItsId)
{
    ThirdPartyManager::logEventID(QStringLiteral("enter_my_billlist"), QString());
    ThirdPartyManager::logEventID(QStringLiteral("click_submitappr_btn"), QStringLiteral("提交审批"));
    const QString log = UsageStatistics::shared()->log().readAll();
    EXPECT_TRUE(log.contains("event enter_my_billlist enter_my_billlist")) << log.toStdString();
    EXPECT_TRUE(log.contains("event click_submitappr_btn 提交审批")) << log.toStdString();
}

// The map service starts at once and locates once, 2 seconds later, on the locator it started.
TEST(ThirdPartyManager, MapServiceStartsAtOnceAndLocatesTwoSecondsLater)
{
    QStringList calls;
    int starts = 0;
    ThirdPartyManager::setMapStarter([&]() -> std::function<void()> {
        const QString locator = QStringLiteral("locator%1").arg(++starts);
        calls << QStringLiteral("open ") + locator;
        return [&calls, locator] { calls << QStringLiteral("locate ") + locator; };
    });
    QElapsedTimer clock;
    clock.start();
    ThirdPartyManager::openBaiduMap();
    EXPECT_EQ(calls, QStringList{QStringLiteral("open locator1")});
    ASSERT_TRUE(tvx::test::waitUntil([&] { return calls.size() == 2; }, 20000));
    EXPECT_GE(clock.elapsed(), ThirdPartyManager::kMapLocateDelayMs * 9 / 10);
    EXPECT_EQ(calls, (QStringList{QStringLiteral("open locator1"), QStringLiteral("locate locator1")}));
    QCoreApplication::processEvents();
    EXPECT_EQ(calls.size(), 2);
    ThirdPartyManager::setMapStarter({});
    ThirdPartyManager::openBaiduMap(); // without a map service nothing happens
    EXPECT_EQ(calls.size(), 2);
}

TEST(ThirdPartyManager, OperationLogReachesTheServer)
{
    DemoBackend backend;
    ASSERT_TRUE(backend.listen(0));
    const QString host = QStringLiteral("http://127.0.0.1");
    RequestCommomData::saveAndUpdateGatewayIP(host, QString::number(backend.port()), host, QString::number(backend.port()));
    apptest::signIn(QStringLiteral("E1001"), QStringLiteral("张三"));

    ThirdPartyManager::logEventID(QStringLiteral("L00001"), QStringLiteral("登录"), QStringLiteral("成功"), true);
    ThirdPartyManager::logEventID(QStringLiteral("L00003"), QStringLiteral("查看"), QStringLiteral("单据"), false);
    ThirdPartyManager::logEventID(QString(), QString(), QString(), false);
    ASSERT_TRUE(tvx::test::waitUntil([&] { return backend.requests(QStringLiteral("logOperationApp")).size() == 3; }, 10000));

    QList<DemoRequestRecord> records = backend.requests(QStringLiteral("logOperationApp"));
    std::sort(records.begin(), records.end(), [](const auto &a, const auto &b) {
        return a.field("typeCode") < b.field("typeCode");
    });
    EXPECT_FALSE(records[0].hasField("typeCode"));
    EXPECT_FALSE(records[0].hasField("typeName"));
    EXPECT_TRUE(records[0].hasField("reportValue"));
    EXPECT_EQ(records[1].field("typeCode"), "L00001");
    EXPECT_EQ(records[1].field("typeName"), "登录");
    EXPECT_EQ(records[1].field("reportValue"), "张三成功");
    EXPECT_EQ(records[2].field("reportValue"), "单据");

    // A user without a name sends the description alone.
    apptest::signIn(QStringLiteral("E1002"), QString());
    ThirdPartyManager::logEventID(QStringLiteral("L00004"), QStringLiteral("x"), QStringLiteral("D"), true);
    ASSERT_TRUE(tvx::test::waitUntil([&] { return backend.requests(QStringLiteral("logOperationApp")).size() == 4; }, 10000));
    EXPECT_EQ(backend.lastRequest(QStringLiteral("logOperationApp")).field("reportValue"), "D");
    apptest::signOut();
}

// A "loginout" message, as text or as a dictionary, signs this device out unless it names this
// device's own machine code; a dictionary that names no machine code came from another device.
TEST(ThirdPartyManager, ForcedLogoutOnlyForAnotherDevicesLoginoutMessage)
{
    const QString mine = DeviceManager::share()->deviceUUID();
    ASSERT_FALSE(mine.isEmpty());
    const struct
    {
        const char *name;
        QVariant content;
        bool signedIn;
        bool posts;
    } rows[] = {
        {"dictionary from another device", QVariantMap{{"msgtype", "LoginOut"}, {"machinecode", "0123456789abcdef0"}}, true, true},
        {"dictionary from this device", QVariantMap{{"msgtype", "LOGINOUT"}, {"machinecode", mine.toLower()}}, true, false},
        {"dictionary without machine code", QVariantMap{{"msgtype", "loginout"}}, true, true},
        {"dictionary of another type", QVariantMap{{"msgtype", "notice"}, {"machinecode", "XYZ"}}, true, false},
        {"plain text with the word", QStringLiteral("loginout ABCDEF0123"), true, true},
        {"plain text with the word in capitals", QStringLiteral("LOGINOUT"), true, true},
        {"plain text without the word", QStringLiteral("logout ABCDEF0123"), true, false},
        {"plain text with the word and this device", QStringLiteral("loginout ") + mine.toLower(), true, false},
        {"JSON text from another device", QStringLiteral("{\"msgtype\":\"loginout\",\"machinecode\":\"XYZ\"}"), true, true},
        {"number", 5, true, false},
        {"signed out", QVariantMap{{"msgtype", "loginout"}, {"machinecode", "XYZ"}}, false, false},
    };
    QObject observer;
    int posted = 0;
    RQNotificationCenter::addObserver(&observer, QString::fromLatin1(kNotificationTickOffUser),
                                      [&posted](const RQNotification &) { ++posted; });
    for (const auto &row : rows) {
        if (row.signedIn)
            apptest::signIn();
        else
            apptest::signOut();
        posted = 0;
        ThirdPartyManager::share()->notificationTickOffUser({{"content", row.content}});
        EXPECT_EQ(posted, row.posts ? 1 : 0) << row.name;
    }
    apptest::signOut();
}

TEST(ThirdPartyManager, CustomMessagesOfThePushLayerReachTheListener)
{
    PushService push;
    PushService::setShared(&push);
    ThirdPartyManager::openRemoteNotificationWithLaunchingWithOptions({});
    EXPECT_EQ(push.registeredTypes(), 7);
    EXPECT_TRUE(push.isStarted());

    apptest::signIn();
    QObject observer;
    int posted = 0;
    RQNotificationCenter::addObserver(&observer, QString::fromLatin1(kNotificationTickOffUser),
                                      [&posted](const RQNotification &) { ++posted; });
    push.deliver(QJsonObject{{"type", "message"}, {"content", QJsonObject{{"msgtype", "loginout"}, {"machinecode", "FFFF"}}}});
    EXPECT_EQ(posted, 1);
    PushService::setShared(nullptr);
    apptest::signOut();
}

TEST(ThirdPartyManager, QuickActionOpensItsScreenOnTheNavigation)
{
    BaseNavigationController::setTransitionDuration(0);
    RQScreenRegistry::registerScreen(RQScreenRegistry::kBillList, tvx::test::standInArguments(RQScreenRegistry::kBillList), [](const QVariantMap &) { return new Screen("bills"); });
    RQScreenRegistry::registerScreen(RQScreenRegistry::kBookingContainer, tvx::test::standInArguments(RQScreenRegistry::kBookingContainer), [](const QVariantMap &arguments) {
        return new Screen(QStringLiteral("booking-%1").arg(arguments.value("type").toInt()));
    });
    RQScreenRegistry::registerScreen(RQScreenRegistry::kLogin, tvx::test::standInArguments(RQScreenRegistry::kLogin), [](const QVariantMap &) { return new Screen("login"); });
    RQScreenRegistry::unregisterScreen(RQScreenRegistry::kTripPlanList);

    QWidget window;
    window.resize(375, 667);
    auto *navigation = new BaseNavigationController(new Screen("home"), &window);
    navigation->pushViewController(new Screen("detail"), false);
    auto names = [navigation] {
        QStringList list;
        for (BaseViewController *screen : navigation->viewControllers())
            list << screen->objectName();
        return list;
    };

    const struct
    {
        const char *type;
        bool opened;
        QStringList stack;
    } rows[] = {
        {"64", true, {"home", "bills"}},
        {"2", true, {"home", "booking-2"}},
        {"32", false, {"home", "booking-2"}},  // nothing registered: a fault, and nothing opens
        {"7", false, {"home", "booking-2"}},   // not a quick action
    };
    for (const auto &row : rows) {
        std::optional<bool> result;
        const QStringList failures = tvx::test::failuresWhile([&] {
            ThirdPartyManager::performActionForShortcutItem({row.type, {}, {}, {}}, &window, [&result](bool ok) { result = ok; });
        });
        EXPECT_EQ(failures.size(), QByteArray(row.type) == "32" ? 1 : 0) << row.type;
        ASSERT_TRUE(result.has_value()) << row.type;
        EXPECT_EQ(*result, row.opened) << row.type;
        EXPECT_EQ(names(), row.stack) << row.type;
    }

    // The login subsystem installs the gate's sign-out; this stands in for it.
    RQLoginGate::setLoginOutHandler([] { apptest::signOut(); });
    apptest::signIn();
    std::optional<bool> result;
    ThirdPartyManager::performActionForShortcutItem({"-999", {}, {}, {}}, &window, [&result](bool ok) { result = ok; });
    EXPECT_TRUE(result.value_or(false));
    EXPECT_FALSE(RQLoginGate::isLogin());
    EXPECT_EQ(names(), QStringList({"home", "login"}));
    RQLoginGate::setLoginOutHandler({});
    RQScreenRegistry::clear();
}

TEST(ThirdPartyManager, ClearingTheWindowRemovesOverlaysOnly)
{
    QWidget window;
    auto *overlay = new QWidget(&window);
    overlay->setProperty("tag", 12345);
    auto *popup = new QWidget(&window);
    popup->setProperty("tag", 10000);
    auto *content = new QWidget(&window);
    content->setProperty("tag", 99);
    QPointer<QWidget> overlayGuard(overlay), popupGuard(popup), contentGuard(content);

    ThirdPartyManager::removeAlertViewFromWindow(&window);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(overlayGuard.isNull());
    EXPECT_TRUE(popupGuard.isNull());
    EXPECT_FALSE(contentGuard.isNull());
}

// Before a forced navigation every overlay the user may have left open goes, unanswered: none
// stays over the screen that opens, and none answers for the screen it was asked over.
TEST(ThirdPartyManager, AForcedNavigationSweepsEveryOverlayUnanswered)
{
    RQScreen::setMainScreenSize(QSizeF(375, 667));
    QrnOverlay::setDurationScale(0);
    QWidget window;
    window.resize(375, 667);
    window.show();
    RQProgressHUB::setMainWindow(&window);
    QStringList answers;
    const auto answered = [&answers](const QString &kind) { return [&answers, kind](auto &&...) { answers << kind; }; };
    // An overlay whose owner hid something for it (the booking screen's floating "+" under its
    // grid menu) tells the owner it has gone, so the owner shows it again; nothing is answered.
    int restored = 0;
    const auto restore = [&restored] { ++restored; };

    const struct
    {
        const char *kind;
        std::function<void()> open;
        int restores = 0;
    } kinds[] = {
        {"action sheet", [&] {
             QrnActionSheet *sheet = QrnActionSheet::initSheetWithTitle(QString(), 0, {QStringLiteral("男"), QStringLiteral("女")});
             sheet->didFinishSelectIndex(answered("action sheet"));
             sheet->show();
         }},
        {"alert", [&] {
             AlertViewController::alertWithTitle(QStringLiteral("提示"), QStringLiteral("是否将此单据存为草稿？"),
                                                 QStringLiteral("取消"), answered("alert"), QStringLiteral("确定"),
                                                 answered("alert"))
                 ->show();
         }},
        {"input alert", [&] {
             (new TmvAlertInputView(QStringLiteral("警告！"), QStringLiteral("请输入超标原因"), 0, answered("input alert")))->show();
         }},
        {"notice", [&] { (new BaseAlertView())->show(); }},
        {"text popup", [&] { FullScreenView::showWithText(QStringLiteral("说明")); }},
        {"panel", [&] { (new PresentView(QRect(0, 0, 375, 200)))->show(); }},
        {"date picker", [&] {
             auto *picker = new QrnSelectDatePicker();
             picker->didFinishSelectedDate(answered("date picker"));
             picker->pushDatePicker();
         }},
        {"grid menu", [&] {
             auto *menu = new YbPopMenuView(window.rect());
             menu->addMenuItemWithTitle(QStringLiteral("飞机"), QString(), answered("grid menu"));
             menu->setDismissBlock(restore);
             menu->setTag(YbPopMenuView::kTag); // as the booking screen gives it
             menu->show();
         }, 1},
        {"grid menu while it leaves after a tap on an item", [&] {
             auto *menu = new YbPopMenuView(window.rect());
             menu->addMenuItemWithTitle(QStringLiteral("飞机"), QString(), answered("grid menu"));
             menu->setDismissBlock(restore);
             menu->setTag(YbPopMenuView::kTag);
             menu->show();
             menu->buttonTapped(menu->buttons().first());
         }, 1},
        {"arrow menu", [&] { RQAlertPopViewController::showPopViewWithTag(RQAlertPopViewController::FlagCopyTo, answered("arrow menu")); }},
    };
    for (const auto &row : kinds) {
        SCOPED_TRACE(row.kind);
        restored = 0;
        const QList<QWidget *> before = window.findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
        row.open();
        QList<QPointer<QWidget>> opened;
        for (QWidget *child : window.findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (!before.contains(child) && child->isVisible())
                opened << child;
        }
        ASSERT_FALSE(opened.isEmpty());

        ThirdPartyManager::removeAlertViewFromWindow(nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QTest::qWait(50); // what a slide or fade still had to do
        for (const QPointer<QWidget> &overlay : opened)
            EXPECT_TRUE(overlay.isNull() || !overlay->isVisible()) << overlay->objectName().toStdString();
        EXPECT_TRUE(answers.isEmpty()) << answers.join(',').toStdString();
        EXPECT_EQ(restored, row.restores);
    }

    // The environment dialog's sheets carry tags below the sweep's: they stay, as the tags say.
    QrnActionSheet *environments = QrnActionSheet::initSheetWithTitle(QStringLiteral("正使用 测试"), 0, {QStringLiteral("测试")});
    environments->setTag(1);
    environments->show();
    QPointer<QrnActionSheet> kept(environments);
    ThirdPartyManager::removeAlertViewFromWindow(nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(kept.isNull());
    EXPECT_TRUE(kept->isVisible());
    delete environments;
    RQProgressHUB::setMainWindow(nullptr);
    QrnOverlay::setDurationScale(1);
}
