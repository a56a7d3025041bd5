/*
 * Tests the home page's data against the demo server held by DemoSession, with replies, delays and
 * faults scripted per action. A refresh sends queryMainPageDataApp and then
 * queryNoReadNoticeMessageCount, fills the one record behind UserMainPageData::share() and hands
 * it to the caller's block. That record outlives each test, so the fixture signs out and clears it
 * first. Server replies arrive while the event loop runs, so the tests wait for a flag or a
 * request count before they look at results.
 */
#include "DemoEnvelope.h"
#include "DemoSession.h"
#include "RQHTTPRequestHome.h"
#include "RQNotificationCenter.h"
#include "TestSupport.h"
#include "TripRemindInformation.h"
#include "UserInfo.h"
#include "UserMainPageData.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

using tvx::test::waitUntil;

namespace {

// The value under test is wrapped as "v" because a JSON document is parsed here as an object; this
// way a bare string such as "F" or a list can be passed too. Text that does not parse yields an
// undefined value.
QJsonValue json(const char *text)
{
    return QJsonDocument::fromJson(text).object().value(QLatin1String("v"));
}

// Counts posts of the home notifications.
struct NotificationLog
{
    // Both registrations capture this, so the log has to stay at its address while it listens; the
    // QObject member already rules out copying it. Names are appended in the order they are
    // posted, which lets tests compare sequences and not just counts.
    NotificationLog()
    {
        for (const QString &name : {QString::fromLatin1(kHomeViewMyMessageStatusRefresh),
                                    QString::fromLatin1(kNotificationMainPageDataDidUpdate)})
            RQNotificationCenter::addObserver(&context, name, [this](const RQNotification &note) { names << note.name; });
    }
    QObject context;
    QStringList names;
};

class HomeDataTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes gtest skip the test body, so no test goes on without a
        // listening server.
        ASSERT_TRUE(session.isListening());
        DemoSession::signOut();
        UserMainPageData::notificationLoginOut();
        UserMainPageData::share()->recordsTotal = 0;
    }
    void TearDown() override { DemoSession::signOut(); }

    // Runs one refresh; answers whether the block ran, and with which record.
    bool refresh(const UserMainPageData **received = nullptr, int timeoutMs = 5000)
    {
        bool called = false;
        UserMainPageData::requestMainPageDataWithCompleteBlock([&](const UserMainPageData *data) {
            called = true;
            if (received)
                *received = data;
        });
        // The wait's own answer is dropped because called says the same. After a timeout *received
        // is as the caller left it. Tests that expect silence pass a shorter limit, since they
        // have to sit out the whole wait.
        waitUntil([&] { return called; }, timeoutMs);
        return called;
    }

    DemoSession session;
};

TEST(TripRemindInformationTest, TypeLettersBecomeBits)
{
    struct Row
    {
        const char *types;
        qint64 type;
    };
    // Each letter sets one bit: F is 2, H is 4, C is 8 and N is 16, so F with H gives 6 and C with
    // N gives 24. An unknown, lower-case or absent letter gives 1, while an empty or null list
    // gives 0. Three H entries stay at 4 and not 12, which tells combining bits from adding them.
    const Row rows[] = {
        {R"([{"type":"F"}])", 2},
        {R"([{"type":"F"},{"type":"H"}])", 6},
        {R"([{"type":"C"},{"type":"N"}])", 24},
        {R"([{"type":"T"}])", 1},
        {R"([{"type":"f"}])", 1},
        {R"([{"type":"H"},{"type":"H"},{"type":"H"}])", 4},
        {R"([{}])", 1},
        {R"([])", 0},
        {R"(null)", 0},
    };
    for (const Row &row : rows) {
        // The row's types are spliced in as raw JSON, so null and lists both fit; the tail closes
        // the record, the list and the outer object.
        const QByteArray text = QByteArray(R"({"v":[{"billnumber":"SQ1","billmainid":"M1","types":)") + row.types + "}]}";
        const auto records = TripRemindInformation::modelArrayWithJavaJsonArray(json(text.constData()));
        ASSERT_TRUE(records) << row.types;
        ASSERT_EQ(records->size(), 1);
        EXPECT_EQ(records->first().type, row.type) << row.types;
        EXPECT_EQ(records->first().billnumber, "SQ1");
        EXPECT_EQ(records->first().billmainid, "M1");
        EXPECT_TRUE(records->first().badgeString.isEmpty());
    }
    // Not a list: no records at all; the order of the reply is kept.
    EXPECT_FALSE(TripRemindInformation::modelArrayWithJavaJsonArray(json(R"({"v":{"billnumber":"x"}})")));
    EXPECT_FALSE(TripRemindInformation::modelArrayWithJavaJsonArray(json(R"({"v":"F"})")));
    const auto ordered = TripRemindInformation::modelArrayWithJavaJsonArray(
        json(R"({"v":[{"billnumber":"B"},{"billnumber":"A"},{"billnumber":"C"}]})"));
    ASSERT_TRUE(ordered);
    ASSERT_EQ(ordered->size(), 3);
    EXPECT_EQ(ordered->at(0).billnumber, "B");
    EXPECT_EQ(ordered->at(2).billnumber, "C");
}

TEST_F(HomeDataTest, SignedOutAnswersAtOnceWithoutAsking)
{
    NotificationLog log;
    bool called = false;
    // A non-null start value that is only compared, not dereferenced. It makes the null check
    // below prove that the block was handed null, and not that the variable was left untouched.
    const UserMainPageData *received = reinterpret_cast<const UserMainPageData *>(1);
    UserMainPageData::requestMainPageDataWithCompleteBlock([&](const UserMainPageData *data) {
        called = true;
        received = data;
    });
    // Checked before the event loop has run again, so the block must have been called inside the
    // request itself.
    EXPECT_TRUE(called);
    EXPECT_EQ(received, nullptr);
    // The condition cannot become true, so this is a plain 100 ms pause in which a stray request
    // would reach the server and be counted.
    waitUntil([] { return false; }, 100);
    EXPECT_EQ(session.backend().requestCount(), 0);
    EXPECT_TRUE(log.names.isEmpty());
}

TEST_F(HomeDataTest, RefreshFillsTheSharedRecordFromTheServer)
{
    session.signIn();
    NotificationLog log;
    const UserMainPageData *received = nullptr;
    ASSERT_TRUE(refresh(&received));
    ASSERT_EQ(received, UserMainPageData::share());
    // Three colleagues' bills wait for the demo employee.
    EXPECT_EQ(received->missionCount, 3);
    // The count is a figure of its own and not the length of the list: 5 notices are counted while
    // 3 are listed.
    EXPECT_EQ(received->noticeCount, 5);
    ASSERT_EQ(received->noticeList.size(), 3);
    EXPECT_EQ(received->noticeList.first().ID, "TVX-N0101");
    EXPECT_EQ(received->noticeList.first().title, "关于2026年度差旅标准调整的通知");
    EXPECT_EQ(received->noticeList.at(2).readFlag, 1u);
    ASSERT_EQ(received->tripRemindArray.size(), 2);
    EXPECT_EQ(received->tripRemindArray.at(0).billnumber, "A202406000118");
    // The employee's approved plans: flights, a stay, a car and an item; then a stay and cars.
    EXPECT_EQ(received->tripRemindArray.at(0).type, 2 | 4 | 8 | 16);
    EXPECT_EQ(received->tripRemindArray.at(1).billnumber, "A202406000305");
    EXPECT_EQ(received->tripRemindArray.at(1).type, 4 | 8);
    // This total belongs to the second action; the values above come from the first.
    EXPECT_EQ(received->recordsTotal, 2);
    // The message tile hears first; the personal centre after the caller.
    EXPECT_EQ(log.names, QStringList({"kHomeViewMyMessageStatusRefresh", "kNotificationMainPageDataDidUpdate"}));

    const auto first = session.backend().lastRequest(QStringLiteral("queryMainPageDataApp"));
    EXPECT_EQ(first.field(QStringLiteral("deptid")), "TVX-D101");
    EXPECT_EQ(session.backend().requestCount(QStringLiteral("queryNoReadNoticeMessageCount")), 1);

    // Logout clears counts, lists and the unread-message total, and tells the message tile.
    RQNotificationCenter::postNotificationName(QString::fromLatin1(kNotificationKeyLoginOut));
    EXPECT_EQ(UserMainPageData::share()->missionCount, 0);
    EXPECT_EQ(UserMainPageData::share()->noticeCount, 0);
    EXPECT_TRUE(UserMainPageData::share()->noticeList.isEmpty());
    EXPECT_TRUE(UserMainPageData::share()->tripRemindArray.isEmpty());
    EXPECT_EQ(UserMainPageData::share()->recordsTotal, 0);
    EXPECT_EQ(log.names.last(), "kHomeViewMyMessageStatusRefresh");
}

TEST_F(HomeDataTest, TheApprovalCountIsWhatWaitsForTheSignedInUser)
{
    session.signIn(QStringLiteral("manager"));
    const UserMainPageData *received = nullptr;
    ASSERT_TRUE(refresh(&received));
    EXPECT_EQ(received->missionCount, 43);

    // A bill the approver handled no longer counts; one submitted since does.
    ASSERT_TRUE(session.backend().bills().find(QStringLiteral("WF300000")));
    session.backend().bills().find(QStringLiteral("WF300000"))->status = QStringLiteral("approved");
    session.backend().bills().find(QStringLiteral("WF300050"))->status = QStringLiteral("approving");
    session.backend().bills().find(QStringLiteral("WF300001"))->workflow.insert(QStringLiteral("approver"), QStringLiteral("demo"));
    ASSERT_TRUE(refresh(&received));
    // From 43, the approved bill takes one away, the bill now in approval adds one, and the bill
    // handed to "demo" takes one away: 43 - 1 + 1 - 1 = 42.
    EXPECT_EQ(received->missionCount, 42);

    DemoSession::signOut();
    session.signIn(QStringLiteral("demo"));
    ASSERT_TRUE(refresh(&received));
    // The demo user's 3 waiting bills plus the one handed over above.
    EXPECT_EQ(received->missionCount, 4);
}

TEST_F(HomeDataTest, FailuresKeepWhatWasThere)
{
    session.signIn();
    ASSERT_TRUE(refresh());
    // Created after the first good refresh, so the notifications of that refresh are not in the
    // log.
    NotificationLog log;

    // The first action fails: nobody is called and nothing changes.
    session.backend().scriptReply(QStringLiteral("queryMainPageDataApp"), DemoEnvelope::failure(QStringLiteral("E001"), QStringLiteral("查询失败")), 1);
    EXPECT_FALSE(refresh(nullptr, 1500));
    EXPECT_EQ(UserMainPageData::share()->missionCount, 3);
    EXPECT_TRUE(log.names.isEmpty());

    // The second fails: the caller still hears, with the old unread total and no tile refresh.
    session.backend().scriptReply(QStringLiteral("queryMainPageDataApp"),
                                  DemoEnvelope::success(QJsonObject{{"missionCount", "12"}, {"noticeCount", 1}}), 1);
    session.backend().injectFault(QStringLiteral("queryNoReadNoticeMessageCount"), DemoFault::httpError(), 1);
    const UserMainPageData *received = nullptr;
    ASSERT_TRUE(refresh(&received));
    // A count sent as the text "12" is read as the number 12.
    EXPECT_EQ(received->missionCount, 12);
    EXPECT_EQ(received->noticeCount, 1);
    // The scripted reply has no lists, and the 3 notices and 2 trips of the earlier refresh are
    // gone: a successful reply replaces the lists instead of merging into them.
    EXPECT_TRUE(received->noticeList.isEmpty());
    EXPECT_TRUE(received->tripRemindArray.isEmpty());
    EXPECT_EQ(received->recordsTotal, 2);
    EXPECT_EQ(log.names, QStringList({"kNotificationMainPageDataDidUpdate"}));
}

TEST_F(HomeDataTest, EmptyOrOddRepliesStopNothing)
{
    session.signIn();
    // In turn: no data at all, a list where an object belongs, fields of the wrong type, and a
    // notice list in which one of three entries is an object.
    const QList<QJsonObject> replies = {
        QJsonObject{{"msgType", "N"}, {"rspCode", "000000"}, {"rspMsg", "操作成功"}},
        DemoEnvelope::success(QJsonArray{1, 2}),
        DemoEnvelope::success(QJsonObject{{"missionCount", QJsonObject()}, {"noticeList", "none"}, {"travelList", 5}}),
        DemoEnvelope::success(QJsonObject{{"noticeList", QJsonArray{1, "x", QJsonObject{{"title", "仅标题"}}}}}),
    };
    for (const QJsonObject &reply : replies) {
        session.backend().scriptReply(QStringLiteral("queryMainPageDataApp"), reply, 1);
        // The second action gets the same odd reply, so both steps of the refresh are put to the
        // test.
        session.backend().scriptReply(QStringLiteral("queryNoReadNoticeMessageCount"), reply, 1);
        const UserMainPageData *received = nullptr;
        ASSERT_TRUE(refresh(&received));
        EXPECT_EQ(received->missionCount, 0);
        EXPECT_TRUE(received->tripRemindArray.isEmpty());
        EXPECT_LE(received->noticeList.size(), 1);
    }
    // Left by the last reply, where the number and the text were dropped and the object was kept.
    // value(0) gives an empty notice instead of asserting if the list has none.
    EXPECT_EQ(UserMainPageData::share()->noticeList.value(0).title, "仅标题");
    // An empty body is a failed request: nothing runs.
    session.backend().injectFault(QStringLiteral("queryMainPageDataApp"), DemoFault::emptyBody(), 1);
    EXPECT_FALSE(refresh(nullptr, 1500));
}

// A refresh asked while another is on its way sends its own pair; the reply that comes last is kept.
TEST_F(HomeDataTest, ARefreshWhileAnotherIsOnItsWayAsksAgain)
{
    session.signIn();
    session.backend().injectFault(QStringLiteral("queryMainPageDataApp"), DemoFault::delay(600), 1);
    session.backend().scriptReply(QStringLiteral("queryMainPageDataApp"), DemoEnvelope::success(QJsonObject{{"missionCount", 7}}), 1);
    session.backend().scriptReply(QStringLiteral("queryMainPageDataApp"), DemoEnvelope::success(QJsonObject{{"missionCount", 8}}), 1);
    QList<qint64> seen;
    // Stores the count and not the pointer, because both blocks receive the same shared record and
    // the later reply overwrites it.
    UserMainPageData::requestMainPageDataWithCompleteBlock([&](const UserMainPageData *data) { seen << data->missionCount; });
    // The server must have taken the first request before the second is sent; otherwise it would
    // be open which of them gets the delay and the 7.
    ASSERT_TRUE(waitUntil([&] { return session.backend().requestCount(QStringLiteral("queryMainPageDataApp")) == 1; }));
    UserMainPageData::requestMainPageDataWithCompleteBlock([&](const UserMainPageData *data) { seen << data->missionCount; });
    ASSERT_TRUE(waitUntil([&] { return seen.size() == 2; }, 10000));
    EXPECT_EQ(session.backend().requestCount(QStringLiteral("queryMainPageDataApp")), 2);
    EXPECT_EQ(session.backend().requestCount(QStringLiteral("queryNoReadNoticeMessageCount")), 2);
    // The second pair answers first; the delayed first reply lands last and wins.
    EXPECT_EQ(seen, (QList<qint64>{8, 7}));
    EXPECT_EQ(UserMainPageData::share()->missionCount, 7);
}

TEST_F(HomeDataTest, RepliesAfterLogoutNeverRefillTheRecord)
{
    session.signIn();
    // Sign-out while the first action is on its way.
    session.backend().injectFault(QStringLiteral("queryMainPageDataApp"), DemoFault::delay(300), 1);
    bool called = false;
    UserMainPageData::requestMainPageDataWithCompleteBlock([&](const UserMainPageData *) { called = true; });
    ASSERT_TRUE(waitUntil([&] { return session.backend().requestCount(QStringLiteral("queryMainPageDataApp")) == 1; }));
    DemoSession::signOut();
    RQNotificationCenter::postNotificationName(QString::fromLatin1(kNotificationKeyLoginOut));
    // Waits well past the 300 ms delay, so the late reply has had its chance to arrive before
    // silence is accepted.
    waitUntil([&] { return called; }, 1200);
    EXPECT_FALSE(called);
    EXPECT_EQ(UserMainPageData::share()->missionCount, 0);
    EXPECT_TRUE(UserMainPageData::share()->tripRemindArray.isEmpty());

    // Another user signs in while the unread count of the first is on its way.
    session.signIn();
    session.backend().injectFault(QStringLiteral("queryNoReadNoticeMessageCount"), DemoFault::delay(300), 1);
    session.backend().scriptReply(QStringLiteral("queryNoReadNoticeMessageCount"),
                                  DemoEnvelope::success(QJsonObject{{"recordsTotal", 9}}), 1);
    called = false;
    UserMainPageData::requestMainPageDataWithCompleteBlock([&](const UserMainPageData *) { called = true; });
    // A count of exactly 1 also shows that the refresh cut off above did not go on to its second
    // action.
    ASSERT_TRUE(waitUntil([&] { return session.backend().requestCount(QStringLiteral("queryNoReadNoticeMessageCount")) == 1; }));
    session.signIn(QStringLiteral("twocorp"));
    waitUntil([&] { return called; }, 1200);
    EXPECT_FALSE(called);
    // 9 was scripted for the first user's reply alone, so finding it here would mean that it
    // leaked into the next user's record.
    EXPECT_NE(UserMainPageData::share()->recordsTotal, 9);
}

TEST_F(HomeDataTest, NoticeCountAndTheTwoFurtherActions)
{
    NotificationLog log;
    // Works without a session and posts only the page update; the message tile is not told, as its
    // unread total has not changed.
    UserMainPageData::share()->updateNoticeCount(7);
    EXPECT_EQ(UserMainPageData::share()->noticeCount, 7);
    EXPECT_EQ(log.names, QStringList({"kNotificationMainPageDataDidUpdate"}));

    session.signIn();
    QObject context;
    bool tripsDone = false;
    QJsonValue trips;
    RQHTTPRequestHome::requestUserTripItemWithResponseBlock(&context, [&](bool success, const QJsonValue &data, const RQError &) {
        EXPECT_TRUE(success);
        trips = data;
        tripsDone = true;
    });
    ASSERT_TRUE(waitUntil([&] { return tripsDone; }));
    // The action's data can go straight into the converter, which gives no value unless it gets a
    // list.
    const auto records = TripRemindInformation::modelArrayWithJavaJsonArray(trips);
    ASSERT_TRUE(records);
    EXPECT_EQ(records->size(), 2);
    EXPECT_EQ(session.backend().lastRequest(QStringLiteral("queryUserTripItemApp")).field(QStringLiteral("deptid")), "TVX-D101");

    bool countDone = false;
    QJsonValue total;
    RQHTTPRequestHome::requestUnReadNotificationCountWithResponseBlock(&context, [&](bool success, const QJsonValue &data, const RQError &) {
        EXPECT_TRUE(success);
        total = data;
        countDone = true;
    });
    ASSERT_TRUE(waitUntil([&] { return countDone; }));
    EXPECT_EQ(total.toInt(), 5);

    // Without a session the demo server refuses them, as the real one does.
    DemoSession::signOut();
    countDone = false;
    // Starts as true, so the false expected below can only come from the block.
    bool succeeded = true;
    RQHTTPRequestHome::requestUnReadNotificationCountWithResponseBlock(&context, [&](bool success, const QJsonValue &, const RQError &) {
        succeeded = success;
        countDone = true;
    });
    // A refused request still calls its block, with success false, unlike a refresh whose first
    // action fails and stays silent.
    ASSERT_TRUE(waitUntil([&] { return countDone; }));
    EXPECT_FALSE(succeeded);
}

} // namespace
