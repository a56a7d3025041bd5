#include "DemoSession.h"
#include "RQTrainComfirmData.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

using tvx::test::waitUntil;

namespace {

PassengerEntity traveller(const QString &name, const QString &mobile, const QString &idNumber = QStringLiteral("110101199001011234"))
{
    PassengerEntity passenger;
    passenger.name = name;
    passenger.setPassengerName(name);
    passenger.setMobileNumber(mobile);
    passenger.certificateEntity.type = QStringLiteral("1");
    passenger.certificateEntity.idNumber = idNumber;
    return passenger;
}

TrainEntity g101(const QString &day)
{
    TrainEntity train;
    train.trainnumber = QStringLiteral("G101");
    train.trainstartdate = day;
    train.begintime = QStringLiteral("06:36");
    train.endtime = QStringLiteral("12:40");
    train.arrivedays = QStringLiteral("0");
    train.price = 553;
    train.orderfee = QStringLiteral("5");
    train.zwname = QStringLiteral("二等座");
    train.train.append(RQTrainInfo());
    return train;
}

RQTrainComfirmData filledForm()
{
    RQTrainComfirmData data;
    ItineraryEntity trip;
    trip.memo = QStringLiteral("拜访客户");
    trip.deptid = QStringLiteral("D01");
    trip.deptname = QStringLiteral("销售部");
    trip.setTbegindate(QStringLiteral("2027-01-10"));
    trip.setTenddate(QStringLiteral("2027-01-12"));
    data.trainData.setItineraryEntity(trip);
    data.trainData.entity = g101(QStringLiteral("2027-01-10"));
    data.passengerEntityArray = {traveller(QStringLiteral("张三"), QStringLiteral("13800000001"))};
    return data;
}

TEST(TrainComfirmData, InputIsCheckedInOrderFirstFaultWins)
{
    struct Case {
        const char *name;
        std::function<void(RQTrainComfirmData &)> change;
        std::optional<QString> message;
    };
    auto trip = [](RQTrainComfirmData &d, const std::function<void(ItineraryEntity &)> &edit) {
        ItineraryEntity t = d.trainData.itineraryEntity();
        edit(t);
        d.trainData.setItineraryEntity(t);
    };
    const PassengerEntity a = traveller(QStringLiteral("A"), QStringLiteral("13800000001"));
    const PassengerEntity b = traveller(QStringLiteral("B"), QStringLiteral("13800000002"));
    const Case cases[] = {
        {"complete", [](RQTrainComfirmData &) {}, std::nullopt},
        {"no reason", [&](RQTrainComfirmData &d) { trip(d, [](ItineraryEntity &t) { t.memo.clear(); }); }, QStringLiteral("请输入出差事由")},
        {"reason of 100", [&](RQTrainComfirmData &d) { trip(d, [](ItineraryEntity &t) { t.memo = QString(100, QChar(u'差')); }); },
         std::nullopt},
        {"reason of 101", [&](RQTrainComfirmData &d) { trip(d, [](ItineraryEntity &t) { t.memo = QString(101, QChar(u'差')); }); },
         QStringLiteral("出差事由不能超过100个字")},
        {"no return day", [&](RQTrainComfirmData &d) { trip(d, [](ItineraryEntity &t) { t.setTenddate(QString()); }); },
         QStringLiteral("请选择返程日期")},
        {"no traveller", [](RQTrainComfirmData &d) { d.passengerEntityArray.clear(); }, QStringLiteral("请至少添加一位乘车人")},
        {"A, A", [&](RQTrainComfirmData &d) { d.passengerEntityArray = {a, a}; }, QStringLiteral("乘车人:A 重复")},
        // Only neighbours are compared.
        {"A, B, A", [&](RQTrainComfirmData &d) { d.passengerEntityArray = {a, b, a}; }, std::nullopt},
        {"B, A, A", [&](RQTrainComfirmData &d) { d.passengerEntityArray = {b, a, a}; }, QStringLiteral("乘车人:A 重复")},
        {"A, incomplete, A", [&](RQTrainComfirmData &d) {
             d.passengerEntityArray = {a, traveller(QStringLiteral("X"), QStringLiteral("2"), QString()), a};
         }, QStringLiteral("乘车人: \"X\" \n证件资料不全(如:证件号码等), 请补全后重新添加。")},
        {"same name, other mobile", [&](RQTrainComfirmData &d) {
             d.passengerEntityArray = {a, traveller(QStringLiteral("A"), QStringLiteral("13900000009"))};
         }, std::nullopt},
        // An incomplete traveller stops the walk before a later duplicate is looked at.
        {"incomplete before duplicate", [&](RQTrainComfirmData &d) {
             d.passengerEntityArray = {traveller(QStringLiteral("C"), QStringLiteral("1"), QString()), b, b};
         }, QStringLiteral("乘车人: \"C\" \n证件资料不全(如:证件号码等), 请补全后重新添加。")},
    };
    for (const Case &c : cases) {
        RQTrainComfirmData data = filledForm();
        c.change(data);
        EXPECT_EQ(data.submitInputError(), c.message) << c.name;
    }
}

TEST(TrainComfirmData, TheServerIsAskedAboutEachTravellersTicket)
{
    struct Case {
        QList<PassengerEntity> travellers;
        QString traininfo;
    };
    const Case cases[] = {
        {{traveller(QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("110101199001010011"))},
         QStringLiteral(R"([{"begintime":"06:36","idcard":"110101199001010011","rflag":"N","trainnumber":"G101","trainstartdate":"2027-01-10"}])")},
        {{traveller(QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("110101199001010011")),
          traveller(QStringLiteral("B"), QStringLiteral("2"), QStringLiteral("110101199001010022"))},
         QStringLiteral(R"([{"begintime":"06:36","idcard":"110101199001010011","rflag":"N","trainnumber":"G101","trainstartdate":"2027-01-10"},)"
                        R"({"begintime":"06:36","idcard":"110101199001010022","rflag":"N","trainnumber":"G101","trainstartdate":"2027-01-10"}])")},
    };
    for (const Case &c : cases) {
        RQTrainComfirmData data = filledForm();
        data.passengerEntityArray = c.travellers;
        const QVariantMap parameters = data.serverCheckParameters();
        EXPECT_EQ(parameters.keys(), QStringList{QStringLiteral("traininfo")});
        EXPECT_EQ(parameters.value(QStringLiteral("traininfo")).toString(), c.traininfo);
    }
}

TEST(TrainComfirmData, OneNodePerTravellerWithFlagsFromTheChecks)
{
    RQTrainComfirmData data = filledForm();
    data.passengerEntityArray = {traveller(QStringLiteral("A"), QStringLiteral("1")), traveller(QStringLiteral("B"), QStringLiteral("2")),
                                 traveller(QStringLiteral("C"), QStringLiteral("3"))};
    data.overStandardReason = QStringLiteral("会议需要");
    data.delayReason = QStringLiteral("延期");
    ASSERT_EQ(data.nodeDataList().size(), 3);
    data.nodeDataList()[0].overStandardType = 1;
    data.nodeDataList()[1].delayType = 3;
    data.nodeDataList()[2].overStandardType = 2;
    data.nodeDataList()[2].delayType = 4;
    data.nodeDataList()[2].entity.overrankflag = QStringLiteral("1");
    data.nodeDataList()[2].entity.delayflag = QStringLiteral("1");

    const QList<TrainEntity> nodes = data.trainInfoList();
    ASSERT_EQ(nodes.size(), 3);
    QSet<QString> ids;
    for (const TrainEntity &node : nodes) {
        EXPECT_EQ(node.trainnumber, QStringLiteral("G101"));
        EXPECT_EQ(node.zwname, QStringLiteral("二等座"));
        EXPECT_EQ(node.rflag, QStringLiteral("N"));
        EXPECT_TRUE(node.train.isEmpty());
        ids.insert(node.itemrecordid);
    }
    EXPECT_EQ(ids.size(), 3);
    EXPECT_EQ(nodes.at(0).passengername, QStringLiteral("A"));
    EXPECT_EQ(nodes.at(2).passengername, QStringLiteral("C"));
    EXPECT_EQ(nodes.at(0).overrankflag, QStringLiteral("1"));
    EXPECT_EQ(nodes.at(0).overmemo, QStringLiteral("会议需要"));
    EXPECT_EQ(nodes.at(0).delayflag, QStringLiteral("0"));
    EXPECT_EQ(nodes.at(1).delayflag, QStringLiteral("1"));
    EXPECT_EQ(nodes.at(1).delaymemo, QStringLiteral("延期"));
    EXPECT_EQ(nodes.at(1).overrankflag, QStringLiteral("0"));
    EXPECT_EQ(nodes.at(2).overrankflag, QStringLiteral("1")) << "code 2 keeps the recorded reason";
    EXPECT_EQ(nodes.at(2).delayflag, QStringLiteral("1")) << "code 4 keeps the flag";
}

TEST(TrainComfirmData, DayBoundsTakeTheArrivalDay)
{
    RQTrainComfirmData data = filledForm();
    TrainEntity night = g101(QStringLiteral("2027-01-12"));
    night.arrivedays = QStringLiteral("1");
    data.trainData.entity = night;
    EXPECT_EQ(data.maxDateInNodeDataList().dateString(), QStringLiteral("2027-01-13"));
    EXPECT_EQ(data.minDateInNodeDataList().dateString(), QStringLiteral("2027-01-10"));

    RQTrainComfirmData early = filledForm();
    early.trainData.entity = g101(QStringLiteral("2027-01-08"));
    EXPECT_EQ(early.minDateInNodeDataList().dateString(), QStringLiteral("2027-01-08"));
    EXPECT_EQ(early.maxDateInNodeDataList().dateString(), QStringLiteral("2027-01-12"));
}

TEST(TrainComfirmData, RebookApplicationNamesTheReplacedTicket)
{
    RQTrainData oldData;
    ItineraryEntity oldTrip;
    oldTrip.billnumber = QStringLiteral("TP001");
    oldTrip.deptid = QStringLiteral("D01");
    oldTrip.deptname = QStringLiteral("销售部");
    oldData.setItineraryEntity(oldTrip);
    TrainEntity old = g101(QStringLiteral("2027-01-10"));
    old.ID = QStringLiteral("9");
    old.orderid = QStringLiteral("OR9");
    old.ticketno = QStringLiteral("E9");
    old.zwcode = QStringLiteral("O");
    old.passengername = QStringLiteral("张三");
    old.fromtrainno = QStringLiteral("ignored");
    oldData.oldEntity = old;

    RQTrainComfirmData data = filledForm();
    ItineraryEntity target = oldTrip;
    target.billmainid = QStringLiteral("M1");
    data.trainData.setItineraryEntity(target);
    TrainEntity fresh = g101(QStringLiteral("2027-01-10"));
    fresh.trainnumber = QStringLiteral("G103");
    fresh.train.clear();
    data.trainData.entity = fresh;

    const QVariantMap body = data.rebookParametersWithOldTrainData(oldData);
    EXPECT_EQ(body.value(QStringLiteral("fromtrainnum")).toString(), QStringLiteral("G101"));
    EXPECT_EQ(body.value(QStringLiteral("trainnumber")).toString(), QStringLiteral("G103"));
    EXPECT_EQ(body.value(QStringLiteral("passengertype")).toString(), QStringLiteral("1"));
    EXPECT_EQ(body.value(QStringLiteral("amount")).toString(), QStringLiteral("558.000000"));
    EXPECT_EQ(body.value(QStringLiteral("oldid")).toString(), QStringLiteral("9"));
    EXPECT_EQ(body.value(QStringLiteral("orderid")).toString(), QStringLiteral("OR9"));
    EXPECT_EQ(body.value(QStringLiteral("oldzwcode")).toString(), QStringLiteral("O"));
    EXPECT_EQ(body.value(QStringLiteral("frombillnumber")).toString(), QStringLiteral("TP001"));
    EXPECT_EQ(body.value(QStringLiteral("tobillnumber")).toString(), QStringLiteral("TP001"));
    EXPECT_EQ(body.value(QStringLiteral("billmainid")).toString(), QStringLiteral("M1"));
    EXPECT_EQ(body.value(QStringLiteral("rflag")).toString(), QStringLiteral("N"));
}

} // namespace
