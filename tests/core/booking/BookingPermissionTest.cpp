#include "BookingDefaultDisplay.h"
#include "DemoSession.h"
#include "RQNotificationCenter.h"
#include "RQHUDPrompt.h"
#include "TestSupport.h"
#include "UserBusiessInfoRequest.h"
#include "UserInfo.h"
#include "UserPermissionCheck.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <QObject>
#include <gtest/gtest.h>

using tvx::test::waitUntil;

namespace {

// Stores a signed-in record (no server needed) with the given flags; an empty list leaves the
// record without permissions, as right after login.
void signInOffline(const QString &loginName, const QStringList &flags)
{
    UserInfo user;
    user.ID = loginName + QStringLiteral("-id");
    user.setLoginname(loginName);
    user.accesstoken = QStringLiteral("token");
    if (flags.size() == 4) {
        user.permissiondata.setFlightflag(flags.at(0));
        user.permissiondata.setHotelflag(flags.at(1));
        user.permissiondata.setCarflag(flags.at(2));
        user.permissiondata.setTrainflag(flags.at(3));
    }
    LoginVIPInf credentials;
    credentials.username = loginName;
    credentials.setPassword(QStringLiteral("demo123"));
    user.saveUserInfoAndLoginVIPInf(credentials);
}

// What the booking checks last put in front of the user (the application shows it in the HUD).
QString g_bookingPrompt;

QString hudText()
{
    return g_bookingPrompt;
}

class BookingPermissionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_bookingPrompt.clear();
        RQHUDPrompt::install({[](const QString &text) { g_bookingPrompt = text; },
                              [](const QString &text) { g_bookingPrompt = text; }, [] { g_bookingPrompt.clear(); }});
        UserBusiessInfoRequest::install();
    }
    void TearDown() override
    {
        RQHUDPrompt::install({});
        UserBusiessInfoRequest::setLoginOpener({});
    }
    QObject window;
    QObject caller;
};

TEST_F(BookingPermissionTest, NoRecordMeansEverythingOpened)
{
    EXPECT_EQ(UserPermissionCheck::permissionFlightType(), 0);
    EXPECT_EQ(UserPermissionCheck::permissionTrainType(), 0);
    EXPECT_FALSE(UserPermissionCheck::isAllPermissionNotOpen());
    EXPECT_FALSE(UserPermissionCheck::errorInfoOfCarType());
    EXPECT_FALSE(UserPermissionCheck::isValidOpenPermissonViewControllerType(8));
    signInOffline(QStringLiteral("fresh"), {});
    EXPECT_EQ(UserPermissionCheck::permissionHotelType(), 0);
    EXPECT_FALSE(UserPermissionCheck::isAllPermissionNotOpen());
}

TEST_F(BookingPermissionTest, ErrorsFollowTheFlags)
{
    // flight trial only, hotel opened, car opened ("3"), train not opened.
    signInOffline(QStringLiteral("checker"), {"1", "0", "3", "2"});
    EXPECT_EQ(UserPermissionCheck::permissionFlightType(), 1);
    EXPECT_EQ(UserPermissionCheck::permissionTrainType(), 2);

    const auto trial = UserPermissionCheck::errorInfoOfFlightType();
    ASSERT_TRUE(trial);
    EXPECT_EQ(trial->code(), 1);
    EXPECT_EQ(trial->domain(), "您的机票预订权限仅供体验，如需使用请联系管理员");
    EXPECT_FALSE(UserPermissionCheck::errorInfoOfHotelType());
    EXPECT_FALSE(UserPermissionCheck::errorInfoOfCarType());
    const auto train = UserPermissionCheck::errorInfoOfTrainType();
    ASSERT_TRUE(train);
    EXPECT_EQ(train->code(), 2);

    const auto refused = UserPermissionCheck::isValidOpenPermissonViewControllerType(8);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->code(), 2);
    EXPECT_EQ(refused->domain(), "您的火车预订权限未开通，如需使用请联系管理员");
    for (int type : {1, 2, 4, 16, 3})
        EXPECT_FALSE(UserPermissionCheck::isValidOpenPermissonViewControllerType(type)) << type;
    EXPECT_FALSE(UserPermissionCheck::isAllPermissionNotOpen());

    signInOffline(QStringLiteral("closed"), {"2", "2", "2", "2"});
    EXPECT_TRUE(UserPermissionCheck::isAllPermissionNotOpen());
    EXPECT_TRUE(UserPermissionCheck::isValidOpenPermissonViewControllerType(1));
    EXPECT_FALSE(UserPermissionCheck::isValidOpenPermissonViewControllerType(16));
}

TEST_F(BookingPermissionTest, DefaultBookingPage)
{
    signInOffline(QStringLiteral("alice"), {});
    EXPECT_EQ(BookingDefaultDisplay::travelTripBookingDefaultDisplay(), 1);
    BookingDefaultDisplay::setTravelTripBookingDefaultDisplay(4);
    EXPECT_EQ(BookingDefaultDisplay::travelTripBookingDefaultDisplay(), 4);

    signInOffline(QStringLiteral("bob"), {});
    EXPECT_EQ(BookingDefaultDisplay::travelTripBookingDefaultDisplay(), 1) << "each login name keeps its own page";
    BookingDefaultDisplay::setTravelTripBookingDefaultDisplay(2);
    signInOffline(QStringLiteral("alice"), {});
    EXPECT_EQ(BookingDefaultDisplay::travelTripBookingDefaultDisplay(), 4);

    // Saving the record derives the page again from its permissions.
    struct Row
    {
        const char *name;
        int stored;
        QStringList flags; // flight, hotel, car, train
        int expected;
    };
    const QList<Row> rows = {
        {"flight only while on the supplementary page", 16, {"0", "2", "2", "2"}, 1},
        {"nothing opened stays supplementary", 16, {"2", "2", "2", "2"}, 16},
        {"car page without car permission", 4, {"2", "0", "2", "0"}, 2},
        {"offered page kept", 8, {"0", "0", "0", "0"}, 8},
        {"no permissions yet keeps the page", 4, {}, 4},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        signInOffline(QStringLiteral("carol"), {});
        BookingDefaultDisplay::setTravelTripBookingDefaultDisplay(row.stored);
        signInOffline(QStringLiteral("carol"), row.flags);
        EXPECT_EQ(BookingDefaultDisplay::travelTripBookingDefaultDisplay(), row.expected);
    }
}

class BookingFetchTest : public BookingPermissionTest
{
protected:
    void SetUp() override
    {
        BookingPermissionTest::SetUp();
        ASSERT_TRUE(session.isListening());
    }
    // Signs in on the demo back end, then drops the permissions the login reply carried.
    void signInWithoutPermissions()
    {
        session.signIn();
        auto user = UserInfo::userInfo();
        user->permissiondata = UserPermission();
        user->save();
        ASSERT_FALSE(UserPermissionCheck::hasPermissionData(*UserInfo::userInfo()));
    }
    DemoSession session;
};

TEST_F(BookingFetchTest, FetchStoresPermissionsInTheRecord)
{
    signInWithoutPermissions();
    int calls = 0;
    bool ok = false;
    UserBusiessInfoRequest::requestUserBusiessOtherInfo(&caller, [&](bool success, const RQError &) {
        ++calls;
        ok = success;
    });
    ASSERT_TRUE(waitUntil([&] { return calls > 0; }));
    EXPECT_TRUE(ok);
    const DemoRequestRecord request = session.backend().lastRequest(QStringLiteral("getUserBusiessInfo"));
    EXPECT_EQ(request.path, "/dvmobile/getUserBusiessInfo.app");
    EXPECT_EQ(request.field("corpid"), UserInfo::userInfo()->corpid);
    const auto user = UserInfo::userInfo();
    EXPECT_TRUE(UserPermissionCheck::hasPermissionData(*user));
    EXPECT_EQ(user->dvtcitycodeversion, "20261201");
    EXPECT_EQ(UserPermissionCheck::permissionFlightType(), 0);
}

// What the server sends under "permissiondata" decides every check: an object without flags is
// a permissions record whose every kind reads as not opened, never "no record".
TEST_F(BookingFetchTest, PermissionsAsTheServerSentThem)
{
    struct Row
    {
        const char *name;
        const char *permissiondata; // nullptr: the key is absent
        QList<int> types;           // flight, hotel, car, train
        bool allClosed;
        int page;
        bool checkFetchesAgain;
    };
    const QList<Row> rows = {
        {"no permissions record", nullptr, {0, 0, 0, 0}, false, 1, true},
        {"an empty record", "{}", {2, 2, 2, 2}, true, 16, false},
        {"flight closed, the rest missing", R"({"flightflag":"2"})", {2, 2, 2, 2}, true, 16, false},
        {"trial flight, hotel opened", R"({"flightflag":"1","hotelflag":"0"})", {1, 0, 2, 2}, false, 1, false},
        {"all opened", R"({"flightflag":"0","hotelflag":"0","carflag":"0","trainflag":"0"})", {0, 0, 0, 0}, false, 1, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        signInWithoutPermissions();
        QJsonObject data{{QStringLiteral("dvtcitycodeversion"), QStringLiteral("20261201")}};
        if (row.permissiondata)
            data.insert(QStringLiteral("permissiondata"), QJsonDocument::fromJson(row.permissiondata).object());
        session.backend().scriptReply(QStringLiteral("getUserBusiessInfo"),
                                      {{QStringLiteral("msgType"), QStringLiteral("N")},
                                       {QStringLiteral("rspCode"), QStringLiteral("000000")},
                                       {QStringLiteral("rspMsg"), QStringLiteral("操作成功")},
                                       {QStringLiteral("rspData"), data}});
        bool fetched = false;
        UserBusiessInfoRequest::requestUserBusiessOtherInfo(&caller, [&](bool success, const RQError &) { fetched = success; });
        ASSERT_TRUE(waitUntil([&] { return fetched; }));

        EXPECT_EQ(QList<int>({UserPermissionCheck::permissionFlightType(), UserPermissionCheck::permissionHotelType(),
                              UserPermissionCheck::permissionCarType(), UserPermissionCheck::permissionTrainType()}),
                  row.types);
        EXPECT_EQ(UserPermissionCheck::isAllPermissionNotOpen(), row.allClosed);
        EXPECT_EQ(BookingDefaultDisplay::travelTripBookingDefaultDisplay(), row.page);
        const auto flight = UserPermissionCheck::isValidOpenPermissonViewControllerType(UserPermission::Flight);
        EXPECT_EQ(flight ? flight->domain() : QString(),
                  row.types.first() == 2 ? QStringLiteral("您的机票预订权限未开通，如需使用请联系管理员") : QString());

        // The permissions stay as stored through a restart's read of the record.
        UserInfo::_updateUserInfo(std::nullopt);
        EXPECT_EQ(UserPermissionCheck::isAllPermissionNotOpen(), row.allClosed);

        // A check with the record present answers at once; without one it fetches again.
        const int before = session.backend().requestCount(QStringLiteral("getUserBusiessInfo"));
        bool answered = false;
        UserBusiessInfoRequest::pressUserBusiessOtherInfoIfNeeded(nullptr, true, &caller,
                                                                  [&](bool, const QString &) { answered = true; });
        if (row.checkFetchesAgain) {
            EXPECT_FALSE(answered);
            ASSERT_TRUE(waitUntil([&] { return answered; }));
            EXPECT_EQ(session.backend().requestCount(QStringLiteral("getUserBusiessInfo")), before + 1);
        } else {
            EXPECT_TRUE(answered);
            QTest::qWait(50);
            EXPECT_EQ(session.backend().requestCount(QStringLiteral("getUserBusiessInfo")), before);
        }
        session.backend().clearScriptedReplies();
    }
}

TEST_F(BookingFetchTest, FailedFetchLeavesTheRecordAlone)
{
    signInWithoutPermissions();
    session.backend().injectFault(QStringLiteral("getUserBusiessInfo"), DemoFault::httpError());
    bool called = false;
    bool ok = true;
    QString message;
    UserBusiessInfoRequest::pressUserBusiessOtherInfoIfNeeded(nullptr, true, &caller, [&](bool success, const QString &text) {
        called = true;
        ok = success;
        message = text;
    });
    EXPECT_EQ(hudText(), "获取商旅权限中...");
    ASSERT_TRUE(waitUntil([&] { return called; }));
    EXPECT_FALSE(ok);
    EXPECT_EQ(message, "商旅权限获取失败");
    EXPECT_EQ(hudText(), "商旅权限获取失败");
    EXPECT_FALSE(UserPermissionCheck::hasPermissionData(*UserInfo::userInfo()));
}

TEST_F(BookingFetchTest, EntryGate)
{
    signInWithoutPermissions();
    session.backend().scriptFixtureReply(QStringLiteral("getUserBusiessInfo"), QStringLiteral("business-info-train-not-opened.json"));

    // Missing permissions with F NO: fetched, the entry is not opened this time.
    int opened = 0;
    UserPermissionCheck::requestUserPermissionWithType(1, &window, false, &caller, [&](const UserPermission &) { ++opened; });
    ASSERT_TRUE(waitUntil([&] { return UserPermissionCheck::hasPermissionData(*UserInfo::userInfo()); }));
    QTest::qWait(100);
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(session.backend().requestCount(QStringLiteral("getUserBusiessInfo")), 1);

    // Present now: a flight entry opens at once, a train entry is refused in the HUD.
    UserPermissionCheck::requestUserPermissionWithType(1, &window, false, &caller, [&](const UserPermission &) { ++opened; });
    EXPECT_EQ(opened, 1);
    UserPermissionCheck::requestUserPermissionWithType(8, &window, false, &caller, [&](const UserPermission &) { ++opened; });
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(hudText(), "您的火车预订权限未开通，如需使用请联系管理员");
    UserPermissionCheck::requestUserPermissionWithType(16, &window, false, &caller, [&](const UserPermission &) { ++opened; });
    EXPECT_EQ(opened, 2);
    EXPECT_EQ(session.backend().requestCount(QStringLiteral("getUserBusiessInfo")), 1);
}

TEST_F(BookingFetchTest, SignedOutEntries)
{
    int opened = 0;
    int loginOpened = 0;
    UserPermissionCheck::requestUserPermissionWithType(1, nullptr, true, &caller, [&](const UserPermission &) { ++opened; });
    EXPECT_EQ(hudText(), "您尚未登录");
    UserBusiessInfoRequest::setLoginOpener([&](QObject *over) {
        EXPECT_EQ(over, &window);
        ++loginOpened;
    });
    UserPermissionCheck::requestUserPermissionWithType(16, &window, true, &caller, [&](const UserPermission &) { ++opened; });
    EXPECT_EQ(loginOpened, 1);
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(session.backend().requestCount(QStringLiteral("getUserBusiessInfo")), 0);
}

TEST_F(BookingFetchTest, LoginAndAutoLoginFetchPermissions)
{
    signInWithoutPermissions();
    RQNotificationCenter::postNotificationName(QString::fromLatin1(kNotificationKeyLoginSuccess));
    ASSERT_TRUE(waitUntil([&] { return UserPermissionCheck::hasPermissionData(*UserInfo::userInfo()); }));
    RQNotificationCenter::postNotificationName(QString::fromLatin1(kNotificationKeyAutoLoginSuccess));
    ASSERT_TRUE(waitUntil([&] { return session.backend().requestCount(QStringLiteral("getUserBusiessInfo")) == 2; }));
}

TEST_F(BookingFetchTest, PermissionsOfAnotherUserAreNotStored)
{
    signInWithoutPermissions();
    session.backend().injectFault(QStringLiteral("getUserBusiessInfo"), DemoFault::delay(300), 1);
    bool called = false;
    bool ok = true;
    UserBusiessInfoRequest::requestUserBusiessOtherInfo(&caller, [&](bool success, const RQError &) {
        called = true;
        ok = success;
    });
    QTest::qWait(50);
    signInOffline(QStringLiteral("someone-else"), {});
    ASSERT_TRUE(waitUntil([&] { return called; }));
    EXPECT_FALSE(ok);
    EXPECT_FALSE(UserPermissionCheck::hasPermissionData(*UserInfo::userInfo()));
}

} // namespace
