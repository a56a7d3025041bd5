#include <QCoreApplication>
#include "TestSupport.h"
#include "TripDataBaseManager.h"
#include "TripNodeDeletion.h"
#include "TripPlanRequests.h"
#include "TripRequestsFixture.h"

using namespace triptest;
using tvx::test::waitUntil;

namespace {

struct Deleted {
    bool done = false;
    bool success = false;
    int wholePlan = -1;
    TripNodeDeletion::DeletedBlock block()
    {
        return [this](bool ok, int whole, const RQError &) {
            done = true;
            success = ok;
            wholePlan = whole;
        };
    }
};

class TripNodeDeletionTest : public TripRequestsFixture
{
protected:
    void SetUp() override
    {
        TripRequestsFixture::SetUp();
        TripDataBaseManager::setOperationLogger([this](const QString &code, const QString &name, const QString &description) {
            logged.append(code + QLatin1Char('|') + name + QLatin1Char('|') + description);
        });
    }
    void TearDown() override { TripDataBaseManager::setOperationLogger({}); }

    // A server plan being carried out, with one booked node of the kind.
    ItineraryEntity serverPlanWith(const BaseTripEntity &node)
    {
        ItineraryEntity plan = localTrip(QStringLiteral("A202612000001"), QStringLiteral("2026-12-10"), QStringLiteral("2026-12-15"));
        plan.isLocalData = false;
        plan.billmainid = QStringLiteral("DM100001");
        plan.finishflag = 2;
        plan.addEntity(node);
        return plan;
    }

    QStringList logged;
};

TEST_F(TripNodeDeletionTest, LastNodeOfALocalPlanTakesThePlanWithIt)
{
    const ItineraryEntity plan = storedTrip(QStringLiteral("DEZ_IOS_D1"), QStringLiteral("2026-12-10"), QStringLiteral("2026-12-15"),
                                            {flightNode(QStringLiteral("2026-12-10"))});
    logged.clear();
    Deleted declined;
    TripNodeDeletion::deleteDataBaseWithEntity(plan, plan.flightinfoList.first(), nullptr, declined.block());
    EXPECT_EQ(alertMessage(QStringLiteral("deleteNodeAlert")), QStringLiteral("删除该节点后行程规划单将一并删除，是否确认删除？"));
    ASSERT_TRUE(answerAlert(QStringLiteral("deleteNodeAlert"), QStringLiteral("不删除")));
    QCoreApplication::processEvents();
    EXPECT_FALSE(declined.done);
    EXPECT_TRUE(TripDataBaseManager::dataItineraryEntityWithBillNumber(plan.billnumber).has_value());

    Deleted deleted;
    TripNodeDeletion::deleteDataBaseWithEntity(plan, plan.flightinfoList.first(), nullptr, deleted.block());
    ASSERT_TRUE(answerAlert(QStringLiteral("deleteNodeAlert"), QStringLiteral("删除")));
    ASSERT_TRUE(waitUntil([&] { return deleted.done; }));
    EXPECT_EQ(deleted.wholePlan, 1);
    EXPECT_FALSE(TripDataBaseManager::dataItineraryEntityWithBillNumber(plan.billnumber).has_value());
    ASSERT_EQ(logged.size(), 1);
    // A local plan has no bill number to name yet.
    EXPECT_EQ(logged.first(), QStringLiteral("T00002|删除|将行程规划单中张伟的20261210北京到上海的机票预订节点删除"));
}

TEST_F(TripNodeDeletionTest, OneLegOfARoundTripDeletesBothLegs)
{
    const auto legs = roundTrip(QStringLiteral("20261201093000123-0"), QStringLiteral("张伟"), kDemoIdCard);
    const ItineraryEntity plan = storedTrip(QStringLiteral("DEZ_IOS_D2"), QStringLiteral("2026-12-09"), QStringLiteral("2026-12-15"),
                                            {legs.at(0), legs.at(1), hotelNode(QStringLiteral("2026-12-09"), QStringLiteral("2026-12-10"))});
    ASSERT_EQ(plan.flightinfoList.size(), 2);
    logged.clear();
    Deleted deleted;
    TripNodeDeletion::deleteDataBaseWithEntity(plan, plan.flightinfoList.at(1), nullptr, deleted.block());
    EXPECT_EQ(alertMessage(QStringLiteral("deleteNodeAlert")), QStringLiteral("您是否删除当前行程节点? "));
    ASSERT_TRUE(answerAlert(QStringLiteral("deleteNodeAlert"), QStringLiteral("删除")));
    // Only the hotel is left: the plan may shrink to its days.
    ASSERT_TRUE(answerAlert(QStringLiteral("changeTripPeriodAlert"), QStringLiteral("是")));
    ASSERT_TRUE(waitUntil([&] { return deleted.done; }));
    EXPECT_EQ(deleted.wholePlan, 0);
    EXPECT_TRUE(TripDataBaseManager::dataTripEntityListWithBillNumber(plan.billnumber, 1).value_or(QList<TripDataBaseManager::NodeRef>()).isEmpty());
    EXPECT_EQ(TripDataBaseManager::dataTripEntityListWithBillNumber(plan.billnumber, 4).value_or(QList<TripDataBaseManager::NodeRef>()).size(), 1);
    EXPECT_EQ(logged.size(), 2) << logged.join(QLatin1Char('\n')).toStdString();
    const auto narrowed = TripDataBaseManager::dataItineraryEntityWithBillNumber(plan.billnumber);
    ASSERT_TRUE(narrowed);
    EXPECT_EQ(narrowed->tbegindateValue(), QStringLiteral("2026-12-09"));
    EXPECT_EQ(narrowed->tenddateValue(), QStringLiteral("2026-12-10"));
}

TEST_F(TripNodeDeletionTest, BookedNodesAreCancelledByTheirKindAfterTheUserAgrees)
{
    struct Case {
        const char *name;
        std::function<std::shared_ptr<BaseTripEntity>()> node;
        const char *action;
    };
    const Case cases[] = {
        {"international flight before approval",
         [] {
             auto f = internationalFlight();
             f->status = 10000;
             return std::shared_ptr<BaseTripEntity>(f);
         },
         "cancelInterFlightBeforeApprovalApp"},
        {"international flight issued",
         [] {
             auto f = internationalFlight();
             f->status = 40000;
             return std::shared_ptr<BaseTripEntity>(f);
         },
         "cancelInterFlightApp"},
        {"domestic flight", [] { return std::shared_ptr<BaseTripEntity>(flightNode(QStringLiteral("2026-12-11"))); }, "flightOrderCancelApp"},
        {"hotel", [] { return std::shared_ptr<BaseTripEntity>(hotelNode(QStringLiteral("2026-12-11"), QStringLiteral("2026-12-12"))); },
         "cancelHotelBeforeApp"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto node = c.node();
        node->isLocalData = false;
        node->ID = QStringLiteral("N1");
        ItineraryEntity plan = serverPlanWith(*node);
        // A plan being carried out may not change its dates: the question is still asked.
        plan.finishflag = 7;
        const int before = session.backend().requestCount(QString::fromLatin1(c.action));
        Answer declined;
        TripNodeDeletion::requestDeleteTripNodeEntity(plan, *plan.allEntityList().first(), nullptr, declined.block());
        EXPECT_EQ(alertMessage(QStringLiteral("cancelNodeAlert")), QStringLiteral("您确定取消当前节点？"));
        ASSERT_TRUE(answerAlert(QStringLiteral("cancelNodeAlert"), QStringLiteral("否")));
        QCoreApplication::processEvents();
        EXPECT_FALSE(declined.done);

        Answer cancelled;
        TripNodeDeletion::requestDeleteTripNodeEntity(plan, *plan.allEntityList().first(), nullptr, cancelled.block());
        ASSERT_TRUE(answerAlert(QStringLiteral("cancelNodeAlert"), QStringLiteral("是")));
        ASSERT_TRUE(wait(cancelled));
        EXPECT_EQ(session.backend().requestCount(QString::fromLatin1(c.action)), before + 1);
        const DemoRequestRecord sent = session.backend().lastRequest(QString::fromLatin1(c.action));
        EXPECT_EQ(sent.field(QStringLiteral("billnumber")), plan.billnumber);
        EXPECT_EQ(sent.field(QStringLiteral("billmainid")), plan.billmainid);
    }
}

TEST_F(TripNodeDeletionTest, CancellationOnTheServerAndItsNewPeriod)
{
    // A plan sent and booked on the demo back end.
    auto first = flightNode(QStringLiteral("2026-12-10"));
    auto last = flightNode(QStringLiteral("2026-12-15"), QStringLiteral("MU5138"));
    ItineraryEntity local = localTrip(QStringLiteral("DEZ_IOS_D3"), QStringLiteral("2026-12-10"), QStringLiteral("2026-12-15"));
    local.billrecordid = BaseEntity::createBillRecordId();
    local.addEntity(*first);
    local.addEntity(*last);
    const Answer created = create(local);
    ASSERT_TRUE(created.success);
    const QString billNumber = created.response.rspData.toObject().value(QLatin1String("billnumber")).toString();
    // Withdrawn from approval, its dates may change again.
    ItineraryEntity sent;
    sent.billnumber = billNumber;
    Answer withdrawn;
    TripPlanRequests::requestChehuiWithResponseBlock(sent, nullptr, withdrawn.block());
    ASSERT_TRUE(wait(withdrawn));

    std::optional<ItineraryEntity> plan;
    TripPlanRequests::requestDataWithBillNumber(billNumber, 1, QString(), nullptr,
                                                [&](bool, const std::optional<ItineraryEntity> &read, const RQError &) { plan = read; });
    ASSERT_TRUE(waitUntil([&] { return plan.has_value(); }));
    ASSERT_EQ(plan->flightinfoList.size(), 2);
    ASSERT_TRUE(plan->canChangeTripBeginEndDate());

    // The last flight is cancelled; the plan is offered the remaining day.
    Answer cancelled;
    TripNodeDeletion::requestDeleteTripNodeEntity(*plan, plan->flightinfoList.at(1), nullptr, cancelled.block());
    ASSERT_TRUE(answerAlert(QStringLiteral("cancelNodeAlert"), QStringLiteral("是")));
    ASSERT_TRUE(answerAlert(QStringLiteral("changeTripPeriodAlert"), QStringLiteral("是")));
    ASSERT_TRUE(wait(cancelled));
    EXPECT_TRUE(cancelled.success) << cancelled.error.domain().toStdString();
    const QJsonObject after = serverPlan(billNumber);
    EXPECT_EQ(after.value(QLatin1String("flightinfoList")).toArray().at(1).toObject().value(QLatin1String("useflag")).toString(),
              QStringLiteral("1"));
    const auto edit = TripDataBaseManager::dataItineraryUpdateEntityWithBillNumber(billNumber);
    ASSERT_TRUE(edit);
    EXPECT_EQ(edit->tenddateValue(), QStringLiteral("2026-12-10"));

    // A second cancellation of the same node fails: no new period is recorded for it.
    TripDataBaseManager::deleteItineraryUpdateEntityWithBillNumber(billNumber);
    Answer again;
    TripNodeDeletion::requestDeleteTripNodeEntity(*plan, plan->flightinfoList.at(1), nullptr, again.block());
    ASSERT_TRUE(answerAlert(QStringLiteral("cancelNodeAlert"), QStringLiteral("是")));
    ASSERT_TRUE(answerAlert(QStringLiteral("changeTripPeriodAlert"), QStringLiteral("是")));
    ASSERT_TRUE(wait(again));
    EXPECT_FALSE(again.success);
    EXPECT_FALSE(TripDataBaseManager::dataItineraryUpdateEntityWithBillNumber(billNumber).has_value());
    EXPECT_TRUE(hud.contains(again.error.domain()));
}

TEST_F(TripNodeDeletionTest, OtherNodeThatIsNotSupplementaryCannotBeCancelled)
{
    OtherEntity other;
    other.ID = QStringLiteral("O1");
    other.rflag = QStringLiteral("N");
    other.begintime = QStringLiteral("2026-12-11");
    const ItineraryEntity plan = serverPlanWith(other);
    Answer refused;
    TripNodeDeletion::requestDeleteBookingTripNodeEntity(plan, plan.otherList.first(), nullptr, refused.block());
    ASSERT_TRUE(refused.done);
    EXPECT_FALSE(refused.success);
    EXPECT_EQ(refused.error.domain(), QStringLiteral("不支持节点类型"));
}

} // namespace
