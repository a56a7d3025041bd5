/*
 * Tests the car data without any screen. The plain tests feed JSON text or hand-filled entities to
 * the list of classes, the cost estimate and the cancel count, and check the values that come out.
 * CarRequestTest sends real requests through a signed-in DemoSession, waits for the callbacks and
 * then looks at the fields the backend received.
 */
#include "DemoBackend.h"
#include "DemoSession.h"
#include "RQCarCancelCount.h"
#include "RQCarCostEntity.h"
#include "RQCarSelectEntityList.h"
#include "RQCityListManager.h"
#include "TestSupport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

namespace {

ResponseData replyWith(const char *rspData)
{
    ResponseData response;
    response.rspData = tvx::test::parseJson(rspData);
    return response;
}

} // namespace

TEST(CarModelTest, OnlyClassesOneTwoThreeAndFiveAreOffered)
{
    struct Case
    {
        const char *reply;
        QStringList kept;
    };
    // Both a bare array and an object holding it under data are read. The type is matched as exact
    // text, so "01" and " 3" are dropped although they read as 1 and 3 as numbers. An empty or
    // null reply gives an empty list.
    const Case cases[] = {
        {R"([{"typeId":"1","type":"经济型"},{"typeId":"4"},{"typeId":"5","type":"商务型"}])", {"1", "5"}},
        {R"({"data":[{"typeId":"01"},{"typeId":"2"},{"typeId":" 3"},{"typeId":"3"}]})", {"2", "3"}},
        {R"([])", {}},
        {R"(null)", {}},
    };
    for (const Case &c : cases) {
        const RQCarSelectEntityList list = RQCarSelectEntityList::offeredClasses(replyWith(c.reply));
        QStringList kept;
        for (const RQCarSelectEntity &entity : list.dataList)
            kept.append(entity.typeId);
        EXPECT_EQ(kept, c.kept) << c.reply;
    }
    // The older reply form keeps the same classes and refuses a failed reply.
    RQError error;
    // Result 0 marks success: class 7 is filtered out and class 3 is left. Result 1 below yields
    // no list at all, and the reply's msg becomes the error's domain.
    const auto older = RQCarSelectEntityList::dataWithJavaJsonDictonary(
        tvx::test::parseJson(R"({"result":"0","data":[{"typeId":"3"},{"typeId":"7"}]})").toObject(), &error);
    ASSERT_TRUE(older);
    ASSERT_EQ(older->dataList.size(), 1);
    EXPECT_FALSE(RQCarSelectEntityList::dataWithJavaJsonDictonary(
        tvx::test::parseJson(R"({"result":"1","msg":"无车"})").toObject(), &error));
    EXPECT_EQ(error.domain(), QStringLiteral("无车"));
}

TEST(CarModelTest, FeesArriveInFenAndShowInYuan)
{
    RQCarSelectEntity economy;
    economy.typeId = QStringLiteral("1");
    economy.startFee = QStringLiteral("1000");
    economy.feePerKm = QStringLiteral("250");
    economy.feePerMinute = QStringLiteral("55");
    // A hundred fen make a yuan: 1000 becomes 10 and 250 becomes 2.5, while 55 is 0.55, which one
    // decimal turns into 0.6.
    EXPECT_EQ(economy.startFeeText(), QStringLiteral("10"));
    EXPECT_EQ(economy.feePerKmText(), QStringLiteral("2.5"));
    EXPECT_EQ(economy.feePerMinuteText(), QStringLiteral("0.6"));
    EXPECT_TRUE(economy.carTypeURL().endsWith(QStringLiteral("/dvmobile/userpic/carpng/image1.png")));
}

TEST(CarModelTest, AnEstimateWithoutATotalOrBelowOneYuanIsNoEstimate)
{
    struct Case
    {
        const char *total;
        bool usable;
    };
    // The limit of one yuan is included. Empty text and text that holds no number count as no
    // estimate.
    const Case cases[] = {{"56.8", true}, {"1", true}, {"0.99", false}, {"0", false}, {"", false}, {"abc", false}, {"-5", false}};
    for (const Case &c : cases) {
        RQCarCostEntity cost;
        cost.total_fee = QString::fromUtf8(c.total);
        EXPECT_EQ(cost.isUsableEstimate(), c.usable) << c.total;
    }
    // A successful reply without rspData is an empty estimate, which is no estimate either.
    const auto empty = BaseEntity::dataWithResponseData<RQCarCostEntity>(ResponseData());
    // The entity exists even though it is empty, so a non-null pointer does not mean there is a
    // fare; isUsableEstimate has to be asked.
    ASSERT_TRUE(empty);
    EXPECT_FALSE(empty->isUsableEstimate());
    // total_fee arrives as a number and is kept as text, and kilo_fee is lifted out of the nested
    // estimated_price_detail.
    const RQCarCostEntity older = RQCarCostEntity::dataWithJavaJsonDictonary(
        tvx::test::parseJson(R"({"result":"0","data":{"total_fee":45.5,"distance":"12.3","estimated_price_detail":{"kilo_fee":"30"}}})").toObject());
    EXPECT_EQ(older.total_fee, QStringLiteral("45.5"));
    EXPECT_EQ(older.kilo_fee, QStringLiteral("30"));
}

TEST(CarModelTest, CancelCountsNoWholeNumberHoldsAreNoCount)
{
    // Zero and no count are different answers: text without a number gives 0, while null, an
    // object, an array or a number too large gives nothing. 9.3e18 is just past the largest
    // qint64, about 9.22e18, and converting such a double unchecked would be undefined.
    const struct {
        const char *rspData; // the reply's rspData as JSON text
        std::optional<qint64> count;
    } cases[] = {
        {"3", 3}, {"\"4\"", 4}, {"5.0", 5}, {"\"abc\"", 0}, {"null", std::nullopt}, {"1e30", std::nullopt},
        {"-1e300", std::nullopt}, {"\"1e30\"", std::nullopt}, {"9.3e18", std::nullopt}, {"{}", std::nullopt}, {"[]", std::nullopt},
    };
    for (const auto &c : cases) {
        // QJsonDocument::fromJson wants an array or object at the top, so the value is wrapped in
        // brackets and taken out again.
        const QJsonValue rspData = QJsonDocument::fromJson(QByteArray("[") + c.rspData + "]").array().first();
        EXPECT_EQ(RQCarCancelCount::countOfReply(rspData), c.count) << c.rspData;
    }
}

TEST(CarModelTest, TheEstimateNamesItsCityByTheFlightCitiesKeyAndLeavesOutWhatIsMissing)
{
    CarEntity car;
    car.city = QStringLiteral("北京");
    car.cartypeid = QStringLiteral("1");
    car.startlatitude = QStringLiteral("39.908");
    car.startlongitude = QStringLiteral("116.446");
    car.gettime = QStringLiteral("2026-12-15 10:00:00");
    const QVariantMap parameters = RQCarCostEntity::estimateParameters(car);
    const auto beijing = RQCityListManager::share()->flightGroupList().searchCityEntityWithCityName(QStringLiteral("北京"));
    ASSERT_TRUE(beijing);
    EXPECT_EQ(parameters.value(QStringLiteral("city")).toString(), beijing->key);
    // The same name has another key in the car list. Checking that the two differ proves that the
    // comparison with the flight key could not pass by chance.
    const auto carCity = RQCityListManager::share()->carGroupList().searchCityEntityWithCityName(QStringLiteral("北京"));
    ASSERT_TRUE(carCity);
    EXPECT_NE(parameters.value(QStringLiteral("city")).toString(), carCity->key);
    EXPECT_EQ(parameters.value(QStringLiteral("car_type_id")).toString(), QStringLiteral("1"));
    EXPECT_EQ(parameters.value(QStringLiteral("expect_start_latitude")).toString(), QStringLiteral("39.908"));
    // No end point was set on the car; the field is left out rather than sent empty.
    EXPECT_FALSE(parameters.contains(QStringLiteral("expect_end_latitude")));
    EXPECT_EQ(parameters.value(QStringLiteral("time")).toString(), QStringLiteral("2026-12-15 10:00:00"));
    EXPECT_EQ(parameters.value(QStringLiteral("type")).toString(), QStringLiteral("1"));
    EXPECT_EQ(parameters.value(QStringLiteral("map_type")).toString(), QStringLiteral("1"));

    // A name the city list lacks gives no city field at all, not the raw name.
    car.city = QStringLiteral("没有这座城");
    EXPECT_FALSE(RQCarCostEntity::estimateParameters(car).contains(QStringLiteral("city")));
}

// googletest builds a new fixture object for each test, so each gets its own DemoSession. A failed
// assertion in SetUp keeps the test body from running.
class CarRequestTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(session.isListening());
        ASSERT_FALSE(session.signIn().isEmpty());
    }

    DemoSession session;
};

TEST_F(CarRequestTest, TheDemoCitysClassesAndAFareFromTheDistance)
{
    bool done = false;
    RQCarSelectEntityList classes;
    // The callback raises done last, so the wait cannot end before classes is filled.
    RQCarSelectEntityList::requestCarInfosWithCityKey(QStringLiteral("110000"), nullptr,
                                                      [&](bool success, const RQCarSelectEntityList &list, const RQError &) {
                                                          EXPECT_TRUE(success);
                                                          classes = list;
                                                          done = true;
                                                      });
    ASSERT_TRUE(tvx::test::waitUntil([&] { return done; }));
    ASSERT_EQ(classes.dataList.size(), 2);
    EXPECT_EQ(classes.dataList[0].typeId, QStringLiteral("1"));
    EXPECT_EQ(classes.dataList[1].typeId, QStringLiteral("5"));
    EXPECT_EQ(session.backend().lastRequest(QStringLiteral("getCarBaseInfo")).field(QStringLiteral("type")), QStringLiteral("1"));

    CarEntity car;
    car.city = QStringLiteral("北京");
    car.cartypeid = QStringLiteral("1");
    car.startlatitude = QStringLiteral("40.079900");
    car.startlongitude = QStringLiteral("116.603100");
    car.endlatitude = QStringLiteral("39.908800");
    car.endlongitude = QStringLiteral("116.459000");
    car.gettime = QStringLiteral("2026-12-15 10:00:00");
    // Lowered before the second request, or the wait would end at once on the first one's flag.
    done = false;
    RQCarCostEntity cost;
    RQCarCostEntity::requestCarCostWithCarEntity(car, nullptr, [&](bool success, const RQCarCostEntity &answer, const RQError &) {
        EXPECT_TRUE(success);
        cost = answer;
        done = true;
    });
    ASSERT_TRUE(tvx::test::waitUntil([&] { return done; }));
    EXPECT_TRUE(cost.isUsableEstimate());
    // The straight 20 km from the airport to Guomao, as road.
    EXPECT_NEAR(cost.distance.toDouble(), 29, 3);
    // The car says 北京 and the backend receives BJS: the name was turned into a key on the way out.
    EXPECT_EQ(session.backend().lastRequest(QStringLiteral("getEstimate")).field(QStringLiteral("city")), QStringLiteral("BJS"));

    // A class the city does not offer is refused, and the caller hears it.
    car.cartypeid = QStringLiteral("2");
    done = false;
    // Starts as true, so the final check passes only if the callback reported a failure. Class 2
    // is not among the city's 1 and 5.
    bool succeeded = true;
    RQCarCostEntity::requestCarCostWithCarEntity(car, nullptr, [&](bool success, const RQCarCostEntity &, const RQError &) {
        succeeded = success;
        done = true;
    });
    ASSERT_TRUE(tvx::test::waitUntil([&] { return done; }));
    EXPECT_FALSE(succeeded);
}
