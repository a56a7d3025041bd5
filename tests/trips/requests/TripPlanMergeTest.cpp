#include "DemoEnvelope.h"
#include "DemoFault.h"
#include "TestSupport.h"
#include "TripDataBaseManager.h"
#include "TripPlanRequests.h"
#include "TripRequestsFixture.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

using namespace triptest;
using tvx::test::waitUntil;

namespace {

QJsonObject planReply(qint64 finishflag, const QString &version, const QJsonArray &flights)
{
    return DemoEnvelope::success(QJsonObject{{QStringLiteral("billnumber"), QStringLiteral("A100")},
                                             {QStringLiteral("billmainid"), QStringLiteral("900100")},
                                             {QStringLiteral("loginname"), QStringLiteral("demo")},
                                             {QStringLiteral("finishflag"), finishflag},
                                             {QStringLiteral("version"), version},
                                             {QStringLiteral("tbegindate"), QStringLiteral("2026-12-10")},
                                             {QStringLiteral("tenddate"), QStringLiteral("2026-12-15")},
                                             {QStringLiteral("flightinfoList"), flights}});
}

class TripPlanMergeTest : public TripRequestsFixture
{
protected:
    // Local nodes X and Y added on the phone to the server plan "A100".
    void storeLocalNodes()
    {
        x = flightNode(QStringLiteral("2026-12-11"), QStringLiteral("MU5101"));
        y = flightNode(QStringLiteral("2026-12-12"), QStringLiteral("MU5103"));
        ASSERT_FALSE(TripDataBaseManager::insertDataBaseNodeWithBillNumber(QStringLiteral("A100"), *x, false).has_value());
        ASSERT_FALSE(TripDataBaseManager::insertDataBaseNodeWithBillNumber(QStringLiteral("A100"), *y, false).has_value());
    }

    QJsonArray serverX() const
    {
        QJsonObject node = x->jsonDictionary();
        node.remove(QStringLiteral("objectID"));
        node.insert(QStringLiteral("id"), QStringLiteral("F9001"));
        node.insert(QStringLiteral("status"), 40000);
        return QJsonArray{node};
    }

    std::optional<ItineraryEntity> read()
    {
        bool done = false;
        std::optional<ItineraryEntity> plan;
        TripPlanRequests::requestDataWithBillNumber(QStringLiteral("A100"), 1, QStringLiteral("900100"), nullptr,
                                                    [&](bool, const std::optional<ItineraryEntity> &read, const RQError &) {
                                                        plan = read;
                                                        done = true;
                                                    });
        EXPECT_TRUE(waitUntil([&] { return done; }));
        return plan;
    }

    QStringList storedFlightNumbers() const
    {
        QStringList numbers;
        for (const auto &node : TripDataBaseManager::dataTripEntityListWithBillNumber(QStringLiteral("A100"), 1)
                                    .value_or(QList<TripDataBaseManager::NodeRef>()))
            numbers.append(static_cast<const FlightsEntity &>(*node).flightnum);
        return numbers;
    }

    std::shared_ptr<FlightsEntity> x;
    std::shared_ptr<FlightsEntity> y;
};

TEST_F(TripPlanMergeTest, ServerCopyReplacesTheLocalNodeAndANewVersionDropsTheRest)
{
    storeLocalNodes();
    session.backend().scriptReply(QStringLiteral("queryTripPlanApp"), planReply(2, QStringLiteral("3"), serverX()), 1);
    const auto plan = read();
    ASSERT_TRUE(plan);
    ASSERT_EQ(plan->flightinfoList.size(), 2);
    EXPECT_EQ(plan->flightinfoList.at(0).ID, QStringLiteral("F9001"));
    EXPECT_FALSE(plan->flightinfoList.at(0).isLocalData);
    EXPECT_EQ(plan->flightinfoList.at(1).flightnum, QStringLiteral("MU5103"));
    EXPECT_TRUE(plan->flightinfoList.at(1).isLocalData);
    EXPECT_EQ(storedFlightNumbers(), QStringList{QStringLiteral("MU5103")});

    // The plan changed on the server meanwhile: the phone's unsent node for it is dropped.
    session.backend().scriptReply(QStringLiteral("queryTripPlanApp"), planReply(2, QStringLiteral("4"), serverX()), 1);
    const auto changed = read();
    ASSERT_TRUE(changed);
    EXPECT_TRUE(storedFlightNumbers().isEmpty());
    // The plan is shown as the server holds it, and the dropped node is named.
    ASSERT_EQ(changed->flightinfoList.size(), 1);
    EXPECT_EQ(changed->flightinfoList.first().ID, QStringLiteral("F9001"));
    ASSERT_EQ(changed->droppedLocalNodes.size(), 1);
    EXPECT_TRUE(changed->droppedLocalNodes.first().contains(QStringLiteral("机票"))) << changed->droppedLocalNodes.first().toStdString();
    EXPECT_EQ(TripDataBaseManager::versionOfServerItineraryEntityWithBillnumber(QStringLiteral("A100")).value_or(QString()), QStringLiteral("4"));
}

// After a withdrawn plan is sent again with a new node, the server holds that node and raises
// its version; a plan under approval brings no stored node in, so only the version step meets
// the stored copy. A node the server holds is not named as dropped; the store is emptied.
TEST_F(TripPlanMergeTest, ANewVersionNamesOnlyTheNodesTheServerDoesNotHold)
{
    storeLocalNodes();
    ASSERT_FALSE(TripDataBaseManager::updateServerItineraryVersionToLocalWithBillnumber(QStringLiteral("A100"), QStringLiteral("3")));
    session.backend().scriptReply(QStringLiteral("queryTripPlanApp"), planReply(1, QStringLiteral("4"), serverX()), 1);
    const auto plan = read();
    ASSERT_TRUE(plan);
    ASSERT_EQ(plan->droppedLocalNodes.size(), 1) << plan->droppedLocalNodes.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(plan->droppedLocalNodes.first().contains(QStringLiteral("20261212"))) << plan->droppedLocalNodes.first().toStdString();
    EXPECT_TRUE(storedFlightNumbers().isEmpty());
    ASSERT_EQ(plan->flightinfoList.size(), 1);
    EXPECT_EQ(plan->flightinfoList.first().ID, QStringLiteral("F9001"));
}

// A new server version takes the unsent nodes together with storing the version: a write that
// fails half-way keeps all of them. The user's edit of the period and reason (here the one a
// node cancellation records) is kept through it, shown on the plan, and goes out later.
TEST_F(TripPlanMergeTest, ANewVersionDropsTheUnsentNodesInOneTransactionAndKeepsTheUsersEdit)
{
    storeLocalNodes();
    ASSERT_FALSE(TripDataBaseManager::updateServerItineraryWithBillNumber(QStringLiteral("A100"), QStringLiteral("2026-12-09"),
                                                                          QStringLiteral("2026-12-16"), QStringLiteral("改期拜访"), true));
    ASSERT_FALSE(TripDataBaseManager::updateServerItineraryVersionToLocalWithBillnumber(QStringLiteral("A100"), QStringLiteral("3")));

    QSqlDatabase store;
    for (const QString &name : QSqlDatabase::connectionNames())
        if (name.startsWith(QStringLiteral("tvx-store-")))
            store = QSqlDatabase::database(name);
    ASSERT_TRUE(store.isOpen());
    QSqlQuery refuse(store);
    ASSERT_TRUE(refuse.exec(QStringLiteral("CREATE TRIGGER keep_nodes BEFORE DELETE ON \"Flights\" BEGIN SELECT RAISE(ABORT, 'disk full'); END")))
        << refuse.lastError().text().toStdString();
    session.backend().scriptReply(QStringLiteral("queryTripPlanApp"), planReply(2, QStringLiteral("4"), QJsonArray()), 1);
    auto plan = read();
    ASSERT_TRUE(plan);
    // Nothing went: the nodes and the old version, which the next reading compares again.
    EXPECT_TRUE(plan->droppedLocalNodes.isEmpty());
    EXPECT_EQ(storedFlightNumbers().size(), 2);
    EXPECT_EQ(TripDataBaseManager::versionOfServerItineraryEntityWithBillnumber(QStringLiteral("A100")).value_or(QString()), QStringLiteral("3"));
    ASSERT_TRUE(refuse.exec(QStringLiteral("DROP TRIGGER keep_nodes")));

    session.backend().scriptReply(QStringLiteral("queryTripPlanApp"), planReply(2, QStringLiteral("4"), QJsonArray()), 1);
    plan = read();
    ASSERT_TRUE(plan);
    EXPECT_EQ(plan->droppedLocalNodes.size(), 2);
    EXPECT_TRUE(storedFlightNumbers().isEmpty());
    EXPECT_EQ(TripDataBaseManager::versionOfServerItineraryEntityWithBillnumber(QStringLiteral("A100")).value_or(QString()), QStringLiteral("4"));
    EXPECT_TRUE(plan->flightinfoList.isEmpty());
    // The edit stays in the store and on the plan the screen shows.
    const auto edit = TripDataBaseManager::dataItineraryUpdateEntityWithBillNumber(QStringLiteral("A100"));
    ASSERT_TRUE(edit);
    EXPECT_EQ(edit->tbegindateValue().left(10), QStringLiteral("2026-12-09"));
    EXPECT_EQ(edit->tenddateValue().left(10), QStringLiteral("2026-12-16"));
    EXPECT_EQ(plan->tbegindateValue().left(10), QStringLiteral("2026-12-09"));
    EXPECT_EQ(plan->tenddateValue().left(10), QStringLiteral("2026-12-16"));
    EXPECT_EQ(plan->memo, QStringLiteral("改期拜访"));
}

TEST_F(TripPlanMergeTest, PlanStateDecidesWhatTheStoreKeeps)
{
    struct Case {
        qint64 finishflag;
        int shownLocal;
        int keptStored;
    } cases[] = {{1, 0, 2}, {3, 2, 2}, {4, 0, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.finishflag);
        TripDataBaseManager::deleteDataBaseWithBillNumber(QStringLiteral("A100"));
        storeLocalNodes();
        // Same version as stored, so only the state matters.
        TripDataBaseManager::updateServerItineraryVersionToLocalWithBillnumber(QStringLiteral("A100"), QStringLiteral("7"));
        session.backend().scriptReply(QStringLiteral("queryTripPlanApp"), planReply(c.finishflag, QStringLiteral("7"), QJsonArray()), 1);
        const auto plan = read();
        ASSERT_TRUE(plan);
        EXPECT_EQ(plan->flightinfoList.size(), c.shownLocal);
        EXPECT_EQ(storedFlightNumbers().size(), c.keptStored);
    }
}

TEST_F(TripPlanMergeTest, MissingBillNumberFailsAtOnce)
{
    std::optional<QString> error;
    TripPlanRequests::requestDataWithBillNumber(QString(), 1, QString(), nullptr,
                                                [&](bool ok, const auto &, const RQError &failure) {
                                                    EXPECT_FALSE(ok);
                                                    error = failure.domain();
                                                });
    EXPECT_EQ(error, QStringLiteral("行程规划单号不能为空"));
}

// A reply that arrives after the screen that asked is gone changes nothing on the phone.
TEST_F(TripPlanMergeTest, ReplyAfterTheCallerIsGoneChangesNothing)
{
    storeLocalNodes();
    TripDataBaseManager::updateServerItineraryVersionToLocalWithBillnumber(QStringLiteral("A100"), QStringLiteral("3"));
    session.backend().scriptReply(QStringLiteral("queryTripPlanApp"), planReply(2, QStringLiteral("4"), serverX()), 1);
    session.backend().injectFault(QStringLiteral("queryTripPlanApp"), DemoFault::delay(300), 1);
    auto *screen = new QObject;
    bool answered = false;
    TripPlanRequests::requestDataWithBillNumber(QStringLiteral("A100"), 1, QStringLiteral("900100"), screen,
                                                [&](bool, const auto &, const RQError &) { answered = true; });
    delete screen;
    ASSERT_TRUE(waitUntil([&] { return session.backend().lastRequest(QStringLiteral("queryTripPlanApp")).rspCode == DemoEnvelope::Success; }));
    QTest::qWait(100);
    EXPECT_FALSE(answered);
    EXPECT_EQ(storedFlightNumbers().size(), 2);
    EXPECT_EQ(TripDataBaseManager::versionOfServerItineraryEntityWithBillnumber(QStringLiteral("A100")).value_or(QString()), QStringLiteral("3"));
}

} // namespace
