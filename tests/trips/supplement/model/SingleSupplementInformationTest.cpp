#include "SingleSupplementInformation.h"

#include "CoreDataManager.h"
#include "DemoSession.h"
#include "TripDataBaseManager.h"
#include "TripScreenTest.h"
#include "UserInfo.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <functional>
#include <gtest/gtest.h>

namespace {

RQCityEntity city(const QString &name, const QString &key = QString())
{
    RQCityEntity value;
    value.name = name;
    value.key = key;
    return value;
}

DimensionInformation option(const QString &key, const QString &name)
{
    DimensionInformation value;
    value.datakey = key;
    value.name = name;
    return value;
}

PassengerEntity person(const QString &name, const QString &id)
{
    PassengerEntity value;
    value.setPassengerName(name);
    value.setPassengerID(id);
    return value;
}

// An item of that type whose every field passes.
SingleSupplementInformation validItem(quint32 type)
{
    SingleSupplementInformation info;
    info.tripInformation.billnumber = QStringLiteral("DEZ_SUPP");
    info.tripInformation.memo = QStringLiteral("客户拜访");
    info.tripInformation.setTbegindate(QStringLiteral("2027-03-01"));
    info.tripInformation.setTenddate(QStringLiteral("2027-03-03"));
    info.reason = QStringLiteral("线下预订");
    info.tripType = type;
    const RQDate day = RQDate::dateWithDoBestRecognizedDateString(QStringLiteral("2027-03-02"));
    info.flightNumber = QStringLiteral("CA1234");
    info.coachType = option(QStringLiteral("Y"), QStringLiteral("经济舱"));
    info.flightPerson = {person(QStringLiteral("张三"), QStringLiteral("110101199001011234"))};
    info.flightStartCity = city(QStringLiteral("北京"));
    info.flightReachCity = city(QStringLiteral("上海"));
    info.flightStartTime = day;
    info.flightTotalAmount = QStringLiteral("880");
    info.trainNumber = QStringLiteral("G101");
    info.trainSeatType = option(QStringLiteral("O"), QStringLiteral("二等座"));
    info.trainPerson = info.flightPerson;
    info.trainStartCity = city(QStringLiteral("北京"));
    info.trainReachCity = city(QStringLiteral("天津"));
    info.trainStartTime = day;
    info.trainTotalAmount = QStringLiteral("54.5");
    info.hotelName = QStringLiteral("锦江饭店");
    info.hotelStayCity = city(QStringLiteral("上海"), QStringLiteral("SHA"));
    info.hotelPerson = info.flightPerson;
    info.inHotelTime = day;
    info.outHotelTime = RQDate::dateWithDoBestRecognizedDateString(QStringLiteral("2027-03-03"));
    info.hotelTotalAmount = QStringLiteral("460");
    info.carType = option(QStringLiteral("1"), QStringLiteral("经济型"));
    info.carPerson = QStringLiteral("张三");
    info.carStartTime = day;
    info.carStartArea = QStringLiteral("浦东机场");
    info.carReachArea = QStringLiteral("锦江饭店");
    info.carTotalAmount = QStringLiteral("150");
    info.otherItemTime = day;
    info.otherTotalAmount = QStringLiteral("120");
    return info;
}

struct CommitCase
{
    const char *name;
    quint32 type;
    std::function<void(SingleSupplementInformation &)> change;
    QString message; // empty: passes
};

TEST(SingleSupplementInformationTest, CouldCommitDatasNamesTheFirstFailingCheck)
{
    const QString hundred(100, QChar(u'差'));
    const QString more(101, QChar(u'差'));
    const QList<CommitCase> cases = {
        {"every type valid: flight", 1, [](auto &) {}, {}},
        {"train", 2, [](auto &) {}, {}},
        {"hotel", 4, [](auto &) {}, {}},
        {"car", 8, [](auto &) {}, {}},
        {"other", 16, [](auto &) {}, {}},
        {"no trip reason", 16, [](auto &i) { i.tripInformation.memo.clear(); }, "请填写出差事由"},
        {"#:= in the trip reason", 16, [](auto &i) { i.tripInformation.memo = "出差#:=北京"; }, "出差事由中不能包含特殊字符"},
        {"@:= in the trip reason", 16, [](auto &i) { i.tripInformation.memo = "会议@:=上海"; }, "出差事由中不能包含特殊字符"},
        {"the markers apart pass", 16, [](auto &i) { i.tripInformation.memo = "会议#:上海=@"; }, {}},
        {"line feeds only", 16, [](auto &i) { i.tripInformation.memo = "\n\n"; }, "出差事由中不能全为回车符号"},
        {"trip reason of 100", 16, [&](auto &i) { i.tripInformation.memo = hundred; }, {}},
        {"trip reason of 101", 16, [&](auto &i) { i.tripInformation.memo = more; }, "出差事由不能超过100字符"},
        {"no begin date", 16, [](auto &i) { i.tripInformation.setTbegindate(QString()); }, "请选择去程日期"},
        {"no end date", 16, [](auto &i) { i.tripInformation.setTenddate(QString()); }, "请选择返程日期"},
        {"no reason", 16, [](auto &i) { i.reason.clear(); }, "请填写补单事由"},
        {"reason of line feeds", 16, [](auto &i) { i.reason = "\n"; }, "出差事由中不能全为回车符号"},
        {"reason of 100", 16, [&](auto &i) { i.reason = hundred; }, {}},
        {"reason of 101", 16, [&](auto &i) { i.reason = more; }, "补单事由不能超过100字符"},
        {"markers in the reason pass", 16, [](auto &i) { i.reason = "线下#:=预订"; }, {}},
        {"no item type", 0, [](auto &) {}, "请选择事项类型"},
        {"an unknown item type skips the type checks", 3, [](auto &) {}, {}},
        {"no amount", 16, [](auto &i) { i.otherTotalAmount.clear(); }, "请填写金额"},
        {"amount 0", 16, [](auto &i) { i.otherTotalAmount = "0"; }, "金额需大于0"},
        {"amount 0.00", 16, [](auto &i) { i.otherTotalAmount = "0.00"; }, "金额需大于0"},
        {"amount -0.5", 16, [](auto &i) { i.otherTotalAmount = "-0.5"; }, "金额需大于0"},
        {"amount -3", 16, [](auto &i) { i.otherTotalAmount = "-3"; }, "金额需大于0"},
        {"amount not a number", 16, [](auto &i) { i.otherTotalAmount = "abc"; }, "金额需大于0"},
        {"amount inf", 16, [](auto &i) { i.otherTotalAmount = "inf"; }, "金额需大于0"},
        {"amount of 12 characters", 16, [](auto &i) { i.otherTotalAmount = "123456789.12"; }, {}},
        {"amount of 13 characters", 16, [](auto &i) { i.otherTotalAmount = "1234567890.12"; }, "金额数不能大于12位"},
        {"no other date", 16, [](auto &i) { i.otherItemTime = RQDate(); }, "请选择日期"},
        {"no flight number", 1, [](auto &i) { i.flightNumber.clear(); }, "请填写航班班号"},
        {"eleven letters", 1, [](auto &i) { i.flightNumber = "ABCDEFGHIJK"; }, "航班班号长度不能大于10位"},
        {"CA-123", 1, [](auto &i) { i.flightNumber = "CA-123"; }, "航班班号只能由字母或数字组成"},
        {"no cabin", 1, [](auto &i) { i.coachType.reset(); }, "请选择舱位等级"},
        {"no flight traveller", 1, [](auto &i) { i.flightPerson.clear(); }, "请选择乘机人员"},
        {"no departure city", 1, [](auto &i) { i.flightStartCity.reset(); }, "请选择出发城市"},
        {"no arrival city", 1, [](auto &i) { i.flightReachCity.reset(); }, "请选择到达城市"},
        {"a flight between equal names passes", 1, [](auto &i) { i.flightReachCity = city("北京"); }, {}},
        {"no flight date", 1, [](auto &i) { i.flightStartTime = RQDate(); }, "请选择出发日期"},
        {"flight amount 0", 1, [](auto &i) { i.flightTotalAmount = "0"; }, "金额需大于0"},
        {"no train number", 2, [](auto &i) { i.trainNumber.clear(); }, "请填写火车车次"},
        {"train number with a dash", 2, [](auto &i) { i.trainNumber = "G-1"; }, "火车车次只能由字母或数字组成"},
        {"no seat", 2, [](auto &i) { i.trainSeatType.reset(); }, "请选择乘坐席别"},
        {"no train traveller", 2, [](auto &i) { i.trainPerson.clear(); }, "请选择乘坐人员"},
        {"no train departure", 2, [](auto &i) { i.trainStartCity.reset(); }, "请填写出发城市"},
        {"departure of 33", 2, [](auto &i) { i.trainStartCity = city(QString(33, QChar(u'城'))); }, "出发城市长度不能超过32位"},
        {"arrival of 33", 2, [](auto &i) { i.trainReachCity = city(QString(33, QChar(u'城'))); }, "到达城市长度不能超过32位"},
        {"equal train cities", 2, [](auto &i) { i.trainReachCity = city("北京"); }, "出发城市不能与到达城市相同"},
        {"no train date", 2, [](auto &i) { i.trainStartTime = RQDate(); }, "请选择日期"},
        {"no hotel name", 4, [](auto &i) { i.hotelName.clear(); }, "请填写酒店名称"},
        {"hotel name of 61", 4, [](auto &i) { i.hotelName = QString(61, QChar(u'店')); }, "酒店名称长度不能超过60位"},
        {"no stay city", 4, [](auto &i) { i.hotelStayCity.reset(); }, "请选择入住城市"},
        {"stay city of spaces", 4, [](auto &i) { i.hotelStayCity = city("   "); }, "入住城市不能为空"},
        {"no guest", 4, [](auto &i) { i.hotelPerson.clear(); }, "请选择入住人员"},
        {"no check-out", 4, [](auto &i) { i.outHotelTime = RQDate(); }, "请选择日期"},
        {"no car type", 8, [](auto &i) { i.carType.reset(); }, "请选择汽车类型"},
        {"no car passenger", 8, [](auto &i) { i.carPerson.clear(); }, "请填写乘坐人员"},
        {"passenger of 61", 8, [](auto &i) { i.carPerson = QString(61, QChar(u'张')); }, "乘坐人员名字长度不能超过60位"},
        {"passenger with a digit", 8, [](auto &i) { i.carPerson = "张三1"; }, "乘坐人员由汉字或字母组合"},
        {"no ride date", 8, [](auto &i) { i.carStartTime = RQDate(); }, "请选择日期"},
        {"no departure place", 8, [](auto &i) { i.carStartArea.clear(); }, "请填写出发地点"},
        {"no arrival place", 8, [](auto &i) { i.carReachArea.clear(); }, "请填写到达地点"},
        {"place with a digit", 8, [](auto &i) { i.carStartArea = "T2航站楼"; }, "出发地点或到达地点只能为汉字或字母"},
        {"arrival with a digit", 8, [](auto &i) { i.carReachArea = "3号门"; }, "出发地点或到达地点只能为汉字或字母"},
        {"equal places", 8, [](auto &i) { i.carReachArea = "浦东机场"; }, "出发地点不能与到达地点相同"},
        {"car amount of 13", 8, [](auto &i) { i.carTotalAmount = "1234567890.12"; }, "金额数不能大于12位"},
    };
    for (const CommitCase &each : cases) {
        SingleSupplementInformation info = validItem(each.type);
        each.change(info);
        EXPECT_EQ(info.couldCommitDatas().value_or(QString()), each.message) << each.name;
    }
}

TEST(SingleSupplementInformationTest, TravellersResultsCombineWithANeededReasonFirst)
{
    struct Case
    {
        QList<qint64> results;
        int combined;
    };
    const QList<Case> cases = {{{}, 0}, {{0}, 0}, {{0, 1}, 1}, {{1, 0}, 1}, {{0, 2}, 2}, {{2, 1}, 1}, {{2, 2}, 2}};
    for (const Case &each : cases)
        EXPECT_EQ(SingleSupplementInformation::combinedCheckType(each.results), each.combined) << each.results.size();
}

// An edit answered "over, with a reason stored" asks nothing and saves the node within the
// standard, its stored flag and reason cleared.
TEST(SingleSupplementInformationTest, AnEditAnsweredTwoIsSavedWithoutItsOverStandardReason)
{
    struct Case
    {
        qint64 mode;
        int code;
        bool asks;
        const char *flag; // after an answer that asks nothing
    };
    const QList<Case> cases = {
        {SingleSupplementInformation::EditNode, 2, false, "0"}, {SingleSupplementInformation::EditNode, 0, false, "0"},
        {SingleSupplementInformation::EditNode, 1, true, "1"},  {SingleSupplementInformation::AddToTrip, 2, true, "1"},
        {SingleSupplementInformation::NewTrip, 2, true, "1"},   {SingleSupplementInformation::AddToTrip, 0, false, "0"},
    };
    for (const Case &each : cases) {
        SingleSupplementInformation item = validItem(8);
        item.type = each.mode;
        item.checkTripItemExistApprovedAndGiveValueToModel();
        item.checkOver(true, QStringLiteral("旺季"));
        EXPECT_EQ(item.needsOverStandardReason(each.code), each.asks) << each.mode << ',' << each.code;
        if (each.asks)
            continue;
        item.applyStandardResultWithoutReason(each.code);
        EXPECT_EQ(item.currentEntity()->overrankflag, QString::fromLatin1(each.flag)) << each.mode << ',' << each.code;
        EXPECT_EQ(item.currentEntity()->overmemo.isEmpty(), QLatin1String(each.flag) == QLatin1String("0"));
    }
}

TEST(SingleSupplementInformationTest, EachTypeBuildsItsNodeFromTheFields)
{
    SingleSupplementInformation flight = validItem(1);
    flight.flightPerson << person(QStringLiteral("李四"), QStringLiteral("110101199202021234"));
    flight.checkTripItemExistApprovedAndGiveValueToModel();
    const auto *node = dynamic_cast<const FlightsEntity *>(flight.currentEntity());
    ASSERT_TRUE(node);
    EXPECT_EQ(node->rflag, "Y");
    EXPECT_EQ(node->memo, "线下预订");
    EXPECT_TRUE(node->isLocalData);
    EXPECT_EQ(node->flightdateValue(), "2027-03-02");
    EXPECT_EQ(node->takeofftime, node->flightdateValue());
    EXPECT_EQ(node->landingtime, node->flightdateValue());
    EXPECT_EQ(node->passengername, "张三,李四");
    EXPECT_EQ(node->idnumber, "110101199001011234,110101199202021234");
    EXPECT_EQ(node->basecabin, "Y");
    EXPECT_EQ(node->basecabinname, "经济舱");
    EXPECT_EQ(node->finallyprice, "880");
    EXPECT_EQ(node->dimaccountcode, "3");
    // Only the current type is built.
    EXPECT_FALSE(flight.trainInformation);
    EXPECT_FALSE(flight.otherInformation);

    // The hotel names the signed-in user, whoever the guests are.
    DemoSession session;
    session.signIn(QStringLiteral("demo"));
    const std::optional<UserInfo> user = UserInfo::userInfo();
    ASSERT_TRUE(user);
    SingleSupplementInformation hotel = validItem(4);
    hotel.hotelPerson = {person(QStringLiteral("王五"), QStringLiteral("310101198001011234"))};
    hotel.checkTripItemExistApprovedAndGiveValueToModel();
    const auto *stay = dynamic_cast<const HotelsEntity *>(hotel.currentEntity());
    ASSERT_TRUE(stay);
    EXPECT_EQ(stay->personname, user->name);
    EXPECT_EQ(stay->idcard, user->empIdCardNo);
    EXPECT_EQ(stay->citycode, "SHA");
    EXPECT_EQ(stay->guestinfoarray.size(), 1);

    SingleSupplementInformation car = validItem(8);
    car.checkTripItemExistApprovedAndGiveValueToModel();
    const auto *ride = dynamic_cast<const CarEntity *>(car.currentEntity());
    ASSERT_TRUE(ride);
    EXPECT_EQ(ride->cartypeid, "1");
    EXPECT_EQ(ride->cartypename, "经济型");
    EXPECT_EQ(ride->gettime, "2027-03-02");
    EXPECT_EQ(ride->passengername, "张三");
}

TEST(SingleSupplementInformationTest, AStoredNodeLoadsBackIntoTheFields)
{
    // A car keeps its class through a load and a build.
    SingleSupplementInformation car = validItem(8);
    car.checkTripItemExistApprovedAndGiveValueToModel();
    SingleSupplementInformation edit;
    edit.setModel(*car.currentEntity());
    EXPECT_EQ(edit.tripType, 8u);
    EXPECT_EQ(edit.reason, "线下预订");
    EXPECT_EQ(edit.carStartTime.dateString(), "2027-03-02");
    edit.checkTripItemExistApprovedAndGiveValueToModel();
    EXPECT_EQ(dynamic_cast<const CarEntity *>(edit.currentEntity())->cartypeid, "1");

    // Unknown city names: a flight leaves its cities empty, a train and a hotel keep the name.
    SingleSupplementInformation flight = validItem(1);
    flight.checkTripItemExistApprovedAndGiveValueToModel();
    const auto nowhere = [](const QString &) { return std::optional<RQCityEntity>(); };
    SingleSupplementInformation flightEdit;
    flightEdit.setModel(*flight.currentEntity(), nowhere);
    EXPECT_FALSE(flightEdit.flightStartCity);
    EXPECT_FALSE(flightEdit.flightReachCity);
    ASSERT_EQ(flightEdit.flightPerson.size(), 1);
    EXPECT_EQ(flightEdit.flightPerson.first().passengerID(), "110101199001011234");

    SingleSupplementInformation train = validItem(2);
    train.checkTripItemExistApprovedAndGiveValueToModel();
    SingleSupplementInformation trainEdit;
    trainEdit.setModel(*train.currentEntity(), nowhere);
    ASSERT_TRUE(trainEdit.trainStartCity);
    EXPECT_EQ(trainEdit.trainStartCity->name, "北京");
    EXPECT_EQ(trainEdit.trainSeatType->name, "二等座");

    SingleSupplementInformation hotel = validItem(4);
    hotel.checkTripItemExistApprovedAndGiveValueToModel();
    SingleSupplementInformation hotelEdit;
    hotelEdit.setModel(*hotel.currentEntity(), nowhere);
    ASSERT_TRUE(hotelEdit.hotelStayCity);
    EXPECT_EQ(hotelEdit.hotelStayCity->name, "上海");
    EXPECT_EQ(hotelEdit.hotelStayCity->key, "SHA");
}

TEST(SingleSupplementInformationTest, AnEditedNodeIsSentAsAOneElementJsonArrayOfItsKind)
{
    SingleSupplementInformation other = validItem(16);
    EXPECT_TRUE(other.decode().isEmpty());
    other.reason = QStringLiteral("停车#:=费");
    other.checkTripItemExistApprovedAndGiveValueToModel();
    other.currentEntity()->objectID = QStringLiteral("row-7");
    other.currentEntity()->ID = QStringLiteral("O5501");
    other.tripInformation.billmainid = QStringLiteral("M1");
    EXPECT_FALSE(other.decode().contains(QStringLiteral("objectID")));

    const QVariantMap parameters = other.updateTripPlanParameters();
    EXPECT_EQ(parameters.value(QStringLiteral("billnumber")).toString(), "DEZ_SUPP");
    EXPECT_EQ(parameters.value(QStringLiteral("billmainid")).toString(), "M1");
    const QJsonDocument sent = QJsonDocument::fromJson(parameters.value(QStringLiteral("otherinfo")).toString().toUtf8());
    ASSERT_TRUE(sent.isArray());
    ASSERT_EQ(sent.array().size(), 1);
    const QJsonObject node = sent.array().first().toObject();
    // Texts other than the trip reason travel as typed.
    EXPECT_EQ(node.value(QStringLiteral("memo")).toString(), "停车#:=费");
    EXPECT_EQ(node.value(QStringLiteral("amount")).toString(), "120");
    EXPECT_EQ(node.value(QStringLiteral("rflag")).toString(), "Y");
    EXPECT_FALSE(node.contains(QStringLiteral("objectID")));

    // One key of the node, written and read by name; nothing without an item type.
    other.setModelValueForKey(QStringLiteral("88"), QStringLiteral("amount"));
    EXPECT_EQ(other.modelValueForKey(QStringLiteral("amount")).toString(), "88");
    SingleSupplementInformation none;
    EXPECT_EQ(none.modelValueForKey(QStringLiteral("amount")).toString(), "");
    EXPECT_EQ(SingleSupplementInformation::itemTypeNameWithTripType(4), "酒店");
    EXPECT_EQ(SingleSupplementInformation::itemTypeNameWithTripType(3), "");
}

// The store: the signed-in demo user and a trip store of the test's own.
class SupplementStoreTest : public tvx::test::TripScreenTest
{
protected:
    void SetUp() override
    {
        TripScreenTest::SetUp();
        m_session.signIn(QStringLiteral("demo"));
    }
    static QList<TripDataBaseManager::NodeRef> others(const QString &billNumber)
    {
        return TripDataBaseManager::dataTripEntityListWithBillNumber(billNumber, 16).value_or(QList<TripDataBaseManager::NodeRef>());
    }
};

TEST_F(SupplementStoreTest, EachEntryModeStoresTheNodeAndAnEditReplacesItWhole)
{
    // A new trip with its node; the trip's dates and reason as typed.
    SingleSupplementInformation item = validItem(16);
    item.type = SingleSupplementInformation::NewTrip;
    item.tripInformation.isLocalData = true;
    item.checkTripItemExistApprovedAndGiveValueToModel();
    item.checkOver(true, QStringLiteral("旺季"));
    item.checkDelay(false, QString());
    ASSERT_FALSE(item.insertToDataBaseWithUpdateTime(false));
    ASSERT_EQ(others(QStringLiteral("DEZ_SUPP")).size(), 1);
    const TripDataBaseManager::NodeRef stored = others(QStringLiteral("DEZ_SUPP")).first();
    EXPECT_EQ(stored->rflag, "Y");
    EXPECT_EQ(stored->overrankflag, "1");
    EXPECT_EQ(stored->overmemo, "旺季");
    EXPECT_EQ(TripDataBaseManager::dataItineraryEntityWithBillNumber(QStringLiteral("DEZ_SUPP"))->memo, "客户拜访");

    // Another item added to the same trip, a day after its end: the trip widens to it.
    SingleSupplementInformation added = validItem(16);
    added.type = SingleSupplementInformation::AddToTrip;
    added.tripInformation = *TripDataBaseManager::dataItineraryEntityWithBillNumber(QStringLiteral("DEZ_SUPP"));
    added.otherItemTime = RQDate::dateWithDoBestRecognizedDateString(QStringLiteral("2027-03-05"));
    added.checkTripItemExistApprovedAndGiveValueToModel();
    EXPECT_EQ(added.checkTripItemTimeDelayOrNot(), 1);
    ASSERT_FALSE(added.insertToDataBaseWithUpdateTime(true));
    EXPECT_EQ(others(QStringLiteral("DEZ_SUPP")).size(), 2);
    EXPECT_EQ(TripDataBaseManager::dataItineraryEntityWithBillNumber(QStringLiteral("DEZ_SUPP"))->tenddateValue(), "2027-03-05");

    // An edit of the first node replaces it.
    SingleSupplementInformation edit;
    edit.type = SingleSupplementInformation::EditNode;
    edit.tripInformation = *TripDataBaseManager::dataItineraryEntityWithBillNumber(QStringLiteral("DEZ_SUPP"));
    edit.setModel(*stored);
    EXPECT_TRUE(edit.isLocalData);
    EXPECT_FALSE(edit.savesOnServer());
    edit.otherTotalAmount = QStringLiteral("99");
    edit.checkTripItemExistApprovedAndGiveValueToModel();
    ASSERT_FALSE(edit.insertToDataBaseWithUpdateTime(false));
    QStringList amounts;
    for (const TripDataBaseManager::NodeRef &node : others(QStringLiteral("DEZ_SUPP")))
        amounts << dynamic_cast<const OtherEntity &>(*node).amount;
    amounts.sort();
    EXPECT_EQ(amounts, QStringList({"120", "99"}));

    // A node that is no longer stored is not replaced: the error comes back and nothing changes.
    edit.objectID = QStringLiteral("gone");
    edit.otherTotalAmount = QStringLiteral("77");
    edit.checkTripItemExistApprovedAndGiveValueToModel();
    EXPECT_TRUE(edit.insertToDataBaseWithUpdateTime(false));
    EXPECT_EQ(others(QStringLiteral("DEZ_SUPP")).size(), 2);

    // A server node's edit goes to the server instead.
    SingleSupplementInformation server;
    server.type = SingleSupplementInformation::EditNode;
    OtherEntity serverNode;
    serverNode.rflag = QStringLiteral("Y");
    server.setModel(serverNode);
    EXPECT_TRUE(server.savesOnServer());
}

} // namespace
